#include "slipprint/slip_run.h"

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/printer.h"

namespace slipprint {

namespace {
const QString kHeaderFont = QStringLiteral("times new roman");
const QString kMarkFont = QStringLiteral("arial black");

QString identifierOf(const IdentifierTable& identifiers, int serial) {
    if (serial < 0 || std::size_t(serial) >= identifiers.size()) return {};
    return identifiers[std::size_t(serial)];
}

bool isPick(const QString& pick) {
    return pick == QLatin1String("H") || pick == QLatin1String("D") || pick == QLatin1String("V");
}

// Header and continuation mark set Y first, every other mark X first; both
// are set before each text, so what a text does to the position never
// matters.
void printAt(plat::Printer& p, MarkPlace place, const QString& text, bool yFirst = false) {
    if (yFirst) {
        p.CurrentY = place.y;
        p.CurrentX = place.x;
    } else {
        p.CurrentX = place.x;
        p.CurrentY = place.y;
    }
    p.Print(text);
}

void printSlip(plat::Printer& p, const SlipMarks& marks, int rowNumber, const std::vector<SlipCell>& cells,
               int firstEvent, int lastEvent, const IdentifierTable& identifiers, const StakeTicks& stake,
               bool continues) {
    const SlipGeometry& g = marks.geometry;
    p.FontName = kHeaderFont;
    printAt(p, bannerPlace(g), kBanner + u' ' + kContactText, true);
    printAt(p, rowNumberPlace(g), kx::Format(double(rowNumber), u"###0"), true);
    p.FontName = kMarkFont;
    for (int e = firstEvent; e <= lastEvent; ++e) {
        const SlipCell& cell = cells[std::size_t(e - 1)];
        const int slot = slotOfEvent(e - firstEvent + 1);
        const std::array<int, 5> digits = identifierDigits(identifierOf(identifiers, cell.serial));
        for (int k = 1; k <= 5; ++k) printAt(p, digitPlace(g, slot, k, digits[std::size_t(k - 1)]), marks.markText);
        printAt(p, pickPlace(g, slot, cell.pick), marks.markText);
    }
    for (int j = 0; j < int(cells.size()) && j < int(marks.combinations.size()); ++j)
        if (marks.combinations[std::size_t(j)]) printAt(p, combinationPlace(g, j), marks.markText);
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j)
            if (stake[std::size_t(r)][std::size_t(j)]) printAt(p, stakePlace(g, r, j), marks.markText);
    if (continues) printAt(p, continuationPlace(g), marks.markText, true);
}
}  // namespace

std::vector<SlipCell> rowCells(const QString& row) {
    std::vector<SlipCell> cells;
    const int n = kx::cellCount(row);
    cells.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // a line too short for its last letter gives that cell no pick
        const QChar letter = kx::cellLetter(row, i);
        cells.push_back({kx::cellSerial(row, i), letter.isNull() ? QString() : QString(letter)});
    }
    return cells;
}

RowProblem rowProblem(const std::vector<SlipCell>& cells, const IdentifierTable& identifiers) {
    if (cells.size() > std::size_t(kMaxEventsPerRow)) return RowProblem::TooManyEvents;
    for (const SlipCell& cell : cells) {
        // such a cell would be marked as a bet that was never made (as H, or
        // as event 00000)
        if (!isPick(cell.pick) || kx::trimBlanks(identifierOf(identifiers, cell.serial)).isEmpty())
            return RowProblem::NotABet;
    }
    return RowProblem::None;
}

kx::Message rowQuestion(RowProblem problem) {
    const QString text = problem == RowProblem::TooManyEvents
                             ? QStringLiteral("20-nál több esemény nem lehet ! OK -> kihagy, Mégsem -> kilép")
                             : QStringLiteral("Hibás tipp vagy ismeretlen esemény a sorban ! OK -> kihagy, Mégsem -> kilép");
    return {text, kx::MsgIcon::Critical, kBanner, kx::MsgButtons::OkCancel};
}

std::optional<kx::Message> runRefusal(bool stakeFromBoxes, double stakeTotal, int rowCount) {
    if (stakeFromBoxes && stakeTotal == 0)
        return kx::Message{QStringLiteral("Nincs befizetés megadva !"), kx::MsgIcon::Critical, kBanner};
    if (rowCount == 0) return kx::Message{QStringLiteral("Nincs kulcs betöltve !"), kx::MsgIcon::Critical, kBanner};
    return std::nullopt;
}

kx::Message feedNotice() {
    return {QStringLiteral("A nyomtatás egy szelvény lap-dobásával indul !"), kx::MsgIcon::Critical, kBanner};
}

kx::Message noSelectionMessage() {
    return {QStringLiteral("Nincs listasor kiválasztva "), kx::MsgIcon::Critical, kBanner};
}

kx::Message rangeMessage() { return {QStringLiteral("Hibás *tól-ig* beállítás!"), kx::MsgIcon::Critical, kBanner}; }

RowRange checkRowRange(const QString& fromText, const QString& toText, int rowCount) {
    RowRange r;
    const double from = kx::ValChecked(fromText).value_or(0);
    double to = kx::ValChecked(toText).value_or(0);
    if (from == 0 || to == 0) return r;
    if (to > rowCount) {
        to = rowCount;
        r.toShown = QString::number(rowCount);
    }
    if (from > to) return r;
    const long long first = kx::RoundBankers(from - 1);
    const long long last = kx::RoundBankers(to - 1);
    // a start before the first row would print rows that are not there
    if (first < 0 || last >= rowCount) return r;
    r.ok = true;
    r.first = int(first);
    r.last = int(last);
    return r;
}

RunEnd printSlipRows(plat::Printer& p, const SlipMarks& marks, const QStringList& rows, int first, int last,
                     bool emptySlipFirst, const IdentifierTable& identifiers, const SlipRunHooks& hooks) {
    return printSlipRows(p, marks, [&rows](int i) { return rows[i]; }, int(rows.size()), first, last, emptySlipFirst,
                         identifiers, hooks);
}

RunEnd printSlipRows(plat::Printer& p, const SlipMarks& marks, const std::function<QString(int)>& row, int rowCount,
                     int first, int last, bool emptySlipFirst, const IdentifierTable& identifiers,
                     const SlipRunHooks& hooks) {
    p.FontName = kHeaderFont;
    p.setScale(plat::ScaleMode::Millimetres);
    p.FontBold = true;
    p.FontSize = 9;
    if (emptySlipFirst) p.NewPage();
    // A page is fed before each printed row but the first, which gives a new
    // page after every row but the last and no empty slip at the end when the
    // last row is skipped.
    bool printedRow = false;
    for (int index = std::max(first, 0); index <= last && index < rowCount; ++index) {
        if (hooks.working) hooks.working();
        const std::vector<SlipCell> cells = rowCells(row(index));
        if (const RowProblem problem = rowProblem(cells, identifiers); problem != RowProblem::None) {
            if (hooks.ask(rowQuestion(problem)) == kx::MsgAnswer::Cancel) {
                p.KillDoc();
                return RunEnd::Cancelled;
            }
            continue;
        }
        if (printedRow) p.NewPage();
        printedRow = true;
        const int count = int(cells.size());
        const StakeTicks stake = hooks.stakeForRow(index);
        const bool twoSlips = count > kEventsPerSlip;
        printSlip(p, marks, index + 1, cells, 1, std::min(count, kEventsPerSlip), identifiers, stake, twoSlips);
        if (twoSlips) {
            p.NewPage();
            printSlip(p, marks, index + 1, cells, kEventsPerSlip + 1, count, identifiers, stake, false);
        }
    }
    p.EndDoc();
    return RunEnd::Printed;
}

}  // namespace slipprint
