#include "evaluation/key_evaluation.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/identifier_order.h"
#include "common/key_file.h"
#include "common/key_reader.h"
#include "common/numbers.h"

namespace keyeval {

namespace {

const QString kTitle2010 = QStringLiteral("Dorvak-Soft/2010");

kx::LoadOfferSpec makeSpec() {
    const kx::Message badParameters = kx::badParameterFile(kTitle2010);
    const kx::Message noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), kx::kBanner);
    kx::LoadOfferSpec spec;
    spec.noParameters = kx::noParameterFile(kTitle2010);
    spec.parameterCountCheck = kx::ParameterCountCheck::BeforeIdentifiers;
    spec.minParameterCount = 2;
    spec.maxParameterCount = 999;
    spec.badParameterCount = badParameters;
    spec.noIdentifiers = noIdentifiers;
    spec.checkCount = true;
    spec.minEvents = 2;
    spec.maxEvents = 999;
    spec.badCount = badParameters;
    spec.noIdentifiers2 = noIdentifiers;
    return spec;
}

int pickColumn(QChar letter) {
    switch (letter.unicode()) {
    case u'H': return 1;
    case u'D': return 2;
    case u'V': return 3;
    default: return 0;
    }
}

bool undecided(const kx::EventResult& result) { return result.isEmpty() || result == u"T"; }

// The leading-number value of a row odds text, in hundredths: the texts have
// two decimals, so adding hundredths gives the sum the texts show, without
// the drift of adding their binary values.
long long hundredths(const QString& oddsText) { return std::llround(kx::Val(oddsText) * 100.0); }

QString totalText(long long cents) { return u' ' + kx::Shortest(double(cents) / 100.0); }

}  // namespace

const kx::LoadOfferSpec& offerSpec() {
    static const kx::LoadOfferSpec spec = makeSpec();
    return spec;
}

int coupledTopRow(int clickedRow, int eventCount) { return kx::eventTopRow(clickedRow, eventCount, kVisibleRows); }

std::optional<kx::EventResult> typedResult(int keyCode) {
    switch (keyCode) {
    case 'T': return QStringLiteral("T");
    case 'V': return QStringLiteral("V");
    case 'H': return QStringLiteral("H");
    case 'D': return QStringLiteral("D");
    default: return std::nullopt;
    }
}

std::vector<OddsCell> resultMarks(const std::vector<kx::EventResult>& results) {
    std::vector<OddsCell> marks;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const QString upper = results[i].toUpper();
        if (upper.size() != 1) continue;
        if (const int column = pickColumn(upper[0])) marks.push_back({int(i) + 1, column});
    }
    return marks;
}

namespace {

// The rows go into the key rows as they are read, and the picks of each are
// noted on the way, so the marks need no second pass over millions of rows.
class KeyLoadTarget : public kx::KeyRowsTarget {
public:
    KeyLoadTarget(kx::KeyRows& rows, int eventCount)
        : kx::KeyRowsTarget(rows), eventCount_(std::max(eventCount, 0)), seen_(std::size_t(eventCount_ + 1) * 4, 0) {}

    void addCells(std::span<const kx::KeyCell> cells, bool trailingBlank) override {
        if (cellCount_ < 0) cellCount_ = int(cells.size());
        const std::size_t n = std::min(cells.size(), std::size_t(cellCount_));
        for (std::size_t c = 0; c < n; ++c) mark(cells[c].serial, cells[c].column);
        kx::KeyRowsTarget::addCells(cells, trailingBlank);
    }
    void addText(const QString& text) override {
        if (cellCount_ < 0) cellCount_ = kx::cellCount(text);
        for (int c = 0; c < cellCount_; ++c) mark(kx::cellSerial(text, c), pickColumn(kx::cellLetter(text, c).toUpper()));
        kx::KeyRowsTarget::addText(text);
    }

    int cellCount() const { return std::max(cellCount_, 0); }
    std::vector<OddsCell> marks;

private:
    void mark(int event, int column) {
        if (column == 0 || event < 1 || event > eventCount_) return;
        std::uint8_t& seen = seen_[std::size_t(event) * 4 + std::size_t(column)];
        if (seen) return;
        seen = 1;
        marks.push_back({event, column});
    }

    int eventCount_;
    std::vector<std::uint8_t> seen_;
    int cellCount_ = -1;  // the first row's
};

}  // namespace

KeyLoad loadKey(const QString& path, int eventCount, kx::KeyRows& rows) {
    KeyLoad key;
    // the old key goes only once the new file is open
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) return key;
    key.opened = true;
    rows.clear();
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::Item;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;  // an empty line is no item with a ":"
    KeyLoadTarget target(rows, eventCount);
    const kx::KeyReadReport report = kx::readKeyRows(path, rules, target, rows);
    key.badFormat = report.problem == kx::KeyReadProblem::FormatError;
    key.cellCount = target.cellCount();
    key.marks = std::move(target.marks);
    return key;
}

kx::Message badKeyFormatMessage() { return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99")); }

kx::EventResult resultOf(const std::vector<kx::EventResult>& results, int event) {
    return event >= 1 && event <= int(results.size()) ? results[std::size_t(event - 1)] : kx::EventResult();
}

QStringList rowOddsTexts(const kx::LineList& rows, const std::vector<kx::EventResult>& results,
                         const kx::OddsTable& odds) {
    const kx::CellRule decidedOnly = [&results](int serial, QChar) {
        return undecided(resultOf(results, serial)) ? kx::CellPrice::One : kx::CellPrice::PickOdds;
    };
    QStringList texts;
    texts.reserve(rows.count());
    for (int r = 0; r < rows.count(); ++r) texts.append(kx::Format(kx::rowOdds(rows.line(r), odds, decidedOnly), u"###0.00"));
    return texts;
}

Evaluation evaluate(const kx::LineList& rows, const std::vector<kx::EventResult>& results,
                    const QStringList& rowOdds) {
    const int eventCount = int(results.size());
    // per event 1..N: its label, its result, its shown pick, and whether a
    // cell on it was hit
    struct EventSummary {
        bool inKey = false, hit = false;
        QString result;
        QChar pick;  // null until a cell on the event sets it
    };
    std::vector<EventSummary> events(std::size_t(eventCount) + 1);

    Evaluation out;
    long long totalCents = 0;
    for (int r = 0; r < rows.count(); ++r) {
        const QString row = rows.line(r);
        // a row whose length + 1 is no multiple of 6 has a part cell: it is
        // evaluated on its whole cells and can never have all its cells hit
        const bool wholeCells = (row.size() + 1) % kx::kPickCellWidth == 0;
        const int cells = kx::cellCount(row);
        int hits = 0;
        for (int c = 0; c < cells; ++c) {
            const int e = kx::cellSerial(row, c);
            const QChar pick = kx::cellLetter(row, c);
            // no event of the offer: no result, and nothing to show
            if (e < 1 || e > eventCount) continue;
            EventSummary& s = events[std::size_t(e)];
            const kx::EventResult& result = results[std::size_t(e - 1)];
            const bool hit = result == u"T" || (result.size() == 1 && result[0] == pick);
            if (hit) ++hits;
            s.inKey = true;
            s.result = result;
            if (hit) {
                s.hit = true;
                s.pick = pick;
            } else if (s.pick.isNull()) {
                s.pick = pick;
            }
        }
        const bool wins = wholeCells && hits == cells;
        if (wins) {
            ++out.winners;
            totalCents += hundredths(rowOdds.value(r));
        }
        out.rowLines.append(QStringLiteral("   ") + kx::SignForm(r + 1) + QStringLiteral("  ") + kx::SignForm(hits) +
                            (wins ? QStringLiteral("  ***") : QString()));
    }
    for (int i = 1; i <= eventCount; ++i) {
        const EventSummary& s = events[std::size_t(i)];
        if (!s.inKey) continue;
        const QString pick(s.pick);
        const QString marker = pick == s.result ? QStringLiteral("   *") : QString();
        const QString result = s.result.isEmpty() ? QStringLiteral("_") : s.result;
        out.eventLines.append(kx::SignForm(i) + QStringLiteral("  ") + result + QStringLiteral("  ") + pick + marker);
        ++out.keyEvents;
        if (s.hit) ++out.hitEvents;
    }
    out.rowLines.append(QStringLiteral(" "));
    out.rowLines.append(QStringLiteral("Össz odds:") + totalText(totalCents));
    return out;
}

}  // namespace keyeval
