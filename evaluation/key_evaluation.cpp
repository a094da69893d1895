#include "evaluation/key_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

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
    KeyLoadTarget(kx::KeyRows& rows, int eventCount, const std::function<void()>& working)
        : kx::KeyRowsTarget(rows, working),
          eventCount_(std::max(eventCount, 0)),
          unseen_(std::size_t(std::max(eventCount_, kx::kMaxSerial) + 1) * 4, 0) {
        for (int event = 1; event <= eventCount_; ++event)
            for (int column = 1; column <= 3; ++column) unseen_[place(event, column)] = 1;
    }

    void addCodes(std::span<const quint16> codes, bool trailingBlank) override {
        if (cellCount_ < 0) cellCount_ = int(codes.size());
        const std::size_t n = std::min(codes.size(), std::size_t(cellCount_));
        // a code is its pick's place: after the first rows every pick has
        // been seen, and a row asks that in one pass without a branch a cell
        std::uint8_t fresh = 0;
        for (std::size_t c = 0; c < n; ++c) fresh |= unseen_[codes[c]];
        if (fresh)
            for (std::size_t c = 0; c < n; ++c) mark(kx::KeyRows::codeSerial(codes[c]), kx::KeyRows::codeColumn(codes[c]));
        kx::KeyRowsTarget::addCodes(codes, trailingBlank);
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
        std::uint8_t& unseen = unseen_[place(event, column)];
        if (!unseen) return;
        unseen = 0;
        marks.push_back({event, column});
    }

    // where a pick is in unseen_: its cell code, serial * 4 + column - 1
    static std::size_t place(int event, int column) { return std::size_t(event) * 4 + std::size_t(column) - 1; }

    int eventCount_;
    // 1 for a pick of the events not yet marked; room for every cell code
    std::vector<std::uint8_t> unseen_;
    int cellCount_ = -1;  // the first row's
};

}  // namespace

KeyLoad loadKey(const QString& path, int eventCount, kx::KeyRows& rows, const std::function<void()>& working) {
    KeyLoad key;
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::Item;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;  // an empty line is no item with a ":"
    // the old key goes only once the new file is read: a file that cannot be
    // read whole (a read failing, no regular file, too large) leaves it as a
    // file that cannot be opened does
    kx::KeyRows read;
    KeyLoadTarget target(read, eventCount, working);
    const kx::KeyReadReport report = kx::readKeyRows(path, rules, target, read);
    if (report.problem == kx::KeyReadProblem::Unreadable) {
        key.failure = report.failure;
        return key;
    }
    key.opened = true;
    rows.swapRows(read);
    key.badFormat = report.problem == kx::KeyReadProblem::FormatError;
    key.cellCount = target.cellCount();
    key.marks = std::move(target.marks);
    return key;
}

kx::Message badKeyFormatMessage() { return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99")); }

kx::EventResult resultOf(const std::vector<kx::EventResult>& results, int event) {
    return event >= 1 && event <= int(results.size()) ? results[std::size_t(event - 1)] : kx::EventResult();
}

// --- List4 ---

namespace {

constexpr std::size_t kCellCodes = std::size_t(kx::kMaxSerial + 1) * 4;

std::size_t cellCode(int serial, int column) { return std::size_t(serial) * 4 + std::size_t(column - 1); }

QChar codeLetter(quint16 code) { return QChar(u"HDV"[kx::KeyRows::codeColumn(code) - 1]); }

// The value of an odds text as the total adds it.
long long textHundredths(const QString& text) { return hundredths(text); }

// The two-decimal text of a product, in hundredths. Away from a half
// hundredth the product rounds as its text does (the text is within a few
// units of the product's last digit), so only a product on the edge, or a
// large or negative one, is written out.
long long productHundredths(double product) {
    if (product >= 0 && product < 1e6) {
        const double x = product * 100.0;
        const double whole = std::floor(x);
        const double fraction = x - whole;
        if (std::abs(fraction - 0.5) > 1e-6) return (long long)whole + (fraction > 0.5 ? 1 : 0);
    }
    return textHundredths(kx::Format(product, u"###0.00"));
}

// Products below this are added in hundredths; a larger one (or one of no
// finite size) by its text, whose digits a double no longer holds.
constexpr double kHundredthsExact = 1e6;

}  // namespace

void RowOddsLines::price(const kx::KeyRows& rows, const std::vector<kx::EventResult>& results,
                         const kx::OddsTable& odds) {
    rows_ = &rows;
    priced_ = rows.count();
    kept_.clear();
    texts_.clear();
    odds_ = odds;
    decided_.assign(kx::kMaxSerial + 1, 0);
    factors_.assign(kCellCodes, 1.0);
    factorsHold_ = true;
    for (int e = 1; e <= int(results.size()) && e <= kx::kMaxSerial; ++e) {
        if (undecided(results[std::size_t(e - 1)])) continue;
        decided_[std::size_t(e)] = 1;
        for (int k = 1; k <= 3; ++k) {
            const std::size_t index = std::size_t(kx::cellIndex(e, k));
            // a table too short for a pick prices its row 0: the rows' own reading knows that
            if (index >= odds.size()) factorsHold_ = false;
            else factors_[cellCode(e, k)] = double(odds[index]);
        }
    }
    reset();
}

double RowOddsLines::product(int row) const {
    if (!rows_) return kept_[std::size_t(row)];
    if (factorsHold_) {
        if (const std::span<const quint16> codes = rows_->plainCellCodes(row); !codes.empty()) {
            // a factor of 1 leaves the product as it was: the same product as
            // multiplying the decided picks' odds alone, in the same order
            double p = 1;
            for (const quint16 code : codes) p *= factors_[code];
            return p;
        }
    }
    const kx::CellRule decidedOnly = [this](int serial, QChar) {
        const bool decided = serial >= 1 && serial <= kx::kMaxSerial && decided_[std::size_t(serial)];
        return decided ? kx::CellPrice::PickOdds : kx::CellPrice::One;
    };
    return kx::rowOdds(rows_->line(row), odds_, decidedOnly);
}

void RowOddsLines::keepValues() {
    if (!rows_) return;
    std::vector<double> values(static_cast<std::size_t>(priced_));
    for (int r = 0; r < priced_; ++r) values[std::size_t(r)] = product(r);
    kept_ = std::move(values);
    rows_ = nullptr;
}

QString RowOddsLines::line(int index) const {
    if (index < 0 || index >= count()) return {};
    if (index < priced_) return kx::Format(product(index), u"###0.00");
    return texts_[index - priced_];
}

long long RowOddsLines::hundredths(int index) const {
    if (index < 0 || index >= count()) return 0;
    if (index < priced_) return productHundredths(product(index));
    return textHundredths(texts_[index - priced_]);
}

void RowOddsLines::addTo(int index, OddsTotal& total) const {
    if (index < 0 || index >= count()) return;
    if (index >= priced_) return total.addText(texts_[index - priced_]);
    const double p = product(index);
    if (p > -kHundredthsExact && p < kHundredthsExact) total.add(productHundredths(p));
    else total.addText(kx::Format(p, u"###0.00"));
}

void RowOddsLines::addLine(const QString& text) {
    texts_.append(text);
    appended();
}

void RowOddsLines::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    if (index < priced_) {
        // the priced rows become texts first
        QStringList all;
        all.reserve(count());
        for (int i = 0; i < count(); ++i) all.append(line(i));
        texts_ = std::move(all);
        rows_ = nullptr;
        kept_.clear();
        priced_ = 0;
    }
    texts_.removeAt(index - priced_);
    reset();
}

void RowOddsLines::clear() {
    rows_ = nullptr;
    priced_ = 0;
    std::vector<double>().swap(kept_);
    texts_.clear();
    reset();
}

// --- List2 ---

struct RowLinesWriter {
    static constexpr std::uint16_t kWins = RowLines::kWins, kManyHits = RowLines::kManyHits;
    RowLines& lines;
    explicit RowLinesWriter(RowLines& l, int rows) : lines(l) {
        lines.rows_.resize(std::size_t(rows));
        lines.manyHits_.clear();
        lines.texts_.clear();
    }
    void set(int row, int hits, bool wins) {
        std::uint16_t code = wins ? RowLines::kWins : 0;
        if (hits < RowLines::kManyHits) [[likely]] {
            code |= std::uint16_t(hits);
        } else {
            code |= RowLines::kManyHits;
            lines.manyHits_.emplace_back(row, hits);
        }
        lines.rows_[std::size_t(row)] = code;
    }
    std::uint16_t* rowCodes() { return lines.rows_.data(); }
    void finish(QStringList tail) {
        lines.texts_ = std::move(tail);
        lines.reset();
    }
};

int RowLines::hits(int row) const {
    const int code = rows_[std::size_t(row)] & kManyHits;
    if (code < kManyHits) return code;
    const auto at = std::lower_bound(manyHits_.begin(), manyHits_.end(), std::pair<int, int>(row, 0));
    return at->second;
}

QString RowLines::line(int index) const {
    if (index < 0 || index >= count()) return {};
    if (index >= rowCount()) return texts_[index - rowCount()];
    return QStringLiteral("   ") + kx::SignForm(index + 1) + QStringLiteral("  ") + kx::SignForm(hits(index)) +
           (wins(index) ? QStringLiteral("  ***") : QString());
}

void RowLines::addLine(const QString& text) {
    texts_.append(text);
    appended();
}

void RowLines::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    if (index < rowCount()) {
        // the row lines become texts first
        QStringList all;
        all.reserve(count());
        for (int i = 0; i < count(); ++i) all.append(line(i));
        texts_ = std::move(all);
        std::vector<std::uint16_t>().swap(rows_);
        manyHits_.clear();
    }
    texts_.removeAt(index - rowCount());
    reset();
}

void RowLines::clear() {
    std::vector<std::uint16_t>().swap(rows_);
    manyHits_.clear();
    texts_.clear();
    reset();
}

// --- "Vizsgál" ---

namespace {

// The state of a cell code: 1 when it is hit, plus kUnpicked until a row
// picks it. A row's states add up to its hits plus kUnpicked for each of its
// cells not picked before, and a code is marked picked only by the first
// rows that pick it: a pass over millions of rows stays a pass of reads.
// (Not bytes: a store through a byte may change anything, so the pass would
// read the key's own figures again after every row.)
using CodeState = std::uint16_t;
constexpr CodeState kHit = 1, kUnpicked = 32;

template <std::size_t n>
int countHitsOf(const quint16* codes, CodeState* state) {
    static_assert(n < kUnpicked);
    int sum = 0;
    for (std::size_t j = 0; j < n; ++j) sum += state[codes[j]];
    if (sum >= kUnpicked) [[unlikely]] {
        for (std::size_t j = 0; j < n; ++j) state[codes[j]] &= CodeState(~kUnpicked);
        sum %= kUnpicked;
    }
    return sum;
}

int countHits(std::span<const quint16> codes, CodeState* state) {
    int hits = 0;
    for (const quint16 code : codes) {
        hits += state[code] & kHit;
        state[code] &= CodeState(~kUnpicked);
    }
    return hits;
}

bool isHit(const kx::EventResult& result, QChar pick) {
    return result == u"T" || (result.size() == 1 && result[0] == pick);
}

// The pass over the rows: each row's hits and whether it wins into List2's
// lines, the winners' odds added up.
struct RowPass {
    const kx::KeyRows& rows;
    const std::vector<kx::EventResult>& results;
    const RowOddsLines& rowOdds;
    RowLinesWriter& lines;
    int eventCount = int(results.size());
    // per cell code of the rows held as cells: hit by its event's result
    // (never on a serial outside the offer), and not yet picked
    std::vector<CodeState> codeState = std::vector<CodeState>(kCellCodes, kUnpicked);
    // per event 1..N: named and hit by a row held as text
    std::vector<std::uint8_t> textInKey = std::vector<std::uint8_t>(std::size_t(eventCount) + 1, 0);
    std::vector<std::uint8_t> textHit = std::vector<std::uint8_t>(std::size_t(eventCount) + 1, 0);
    int winners = 0;
    OddsTotal total = {};

    void run() {
        for (int e = 1; e <= eventCount && e <= kx::kMaxSerial; ++e)
            for (int k = 1; k <= 3; ++k)
                if (isHit(results[std::size_t(e - 1)], kx::columnLetter(k))) codeState[cellCode(e, k)] |= kHit;
        // rows of one length have their cells counted by a loop of that length
        const std::span<const quint16> all = rows.uniformCellCodes();
        if (all.empty()) return anyRows();
        switch (rows.rowLength()) {
#define KALVEX_CELLS(n) \
    case n: return uniformRows<n>(all.data());
            KALVEX_CELLS(1) KALVEX_CELLS(2) KALVEX_CELLS(3) KALVEX_CELLS(4) KALVEX_CELLS(5) KALVEX_CELLS(6)
            KALVEX_CELLS(7) KALVEX_CELLS(8) KALVEX_CELLS(9) KALVEX_CELLS(10) KALVEX_CELLS(11) KALVEX_CELLS(12)
            KALVEX_CELLS(13) KALVEX_CELLS(14) KALVEX_CELLS(15) KALVEX_CELLS(16) KALVEX_CELLS(17) KALVEX_CELLS(18)
            KALVEX_CELLS(19) KALVEX_CELLS(20)
#undef KALVEX_CELLS
        default: return anyRows();
        }
    }

    // Every row n cells, one after the other: the loop of the largest keys.
    // Each length is a function of its own, so that its loop is all inlined.
    template <std::size_t n>
    Q_NEVER_INLINE void uniformRows(const quint16* codes) {
        static_assert(n < RowLinesWriter::kManyHits);
        CodeState* state = codeState.data();
        std::uint16_t* out = lines.rowCodes();
        int wins = 0;
        OddsTotal sum;
        const int rowCount = rows.count();
        // a line with the blank after its last cell has a part cell more
        const int all = rows.endsInBlank(0) ? -1 : int(n);
        for (int r = 0; r < rowCount; ++r, codes += n) {
            const int hits = countHitsOf<n>(codes, state);
            std::uint16_t code = std::uint16_t(hits);
            if (hits == all) {
                code |= RowLinesWriter::kWins;
                ++wins;
                rowOdds.addTo(r, sum);
            }
            out[r] = code;
        }
        winners = wins;
        total = std::move(sum);
    }

    // Rows of any kind.
    Q_NEVER_INLINE void anyRows() {
        CodeState* state = codeState.data();
        const int rowCount = rows.count();
        for (int r = 0; r < rowCount; ++r) {
            int hits = 0;
            bool wins = false;
            if (const std::span<const quint16> codes = rows.plainCellCodes(r); !codes.empty()) {
                hits = countHits(codes, state);
                wins = hits == int(codes.size()) && !rows.endsInBlank(r);
            } else {
                textRow(rows.line(r), hits, wins);
            }
            if (wins) {
                ++winners;
                rowOdds.addTo(r, total);
            }
            lines.set(r, hits, wins);
        }
    }

    void textRow(const QString& row, int& hits, bool& wins) {
        // a row whose length + 1 is no multiple of 6 has a part cell: it is
        // evaluated on its whole cells and can never have all its cells hit
        const bool wholeCells = (row.size() + 1) % kx::kPickCellWidth == 0;
        const int cells = kx::cellCount(row);
        for (int c = 0; c < cells; ++c) {
            const int e = kx::cellSerial(row, c);
            // no event of the offer: no result, and nothing to show
            if (e < 1 || e > eventCount) continue;
            textInKey[std::size_t(e)] = 1;
            if (isHit(results[std::size_t(e - 1)], kx::cellLetter(row, c))) {
                ++hits;
                textHit[std::size_t(e)] = 1;
            }
        }
        wins = wholeCells && hits == cells;
    }
};

}  // namespace

Evaluation evaluate(const kx::KeyRows& rows, const std::vector<kx::EventResult>& results,
                    const RowOddsLines& rowOdds, RowLines& rowLines) {
    const int eventCount = int(results.size());
    const int rowCount = rows.count();
    RowLinesWriter lines(rowLines, rowCount);
    RowPass pass{rows, results, rowOdds, lines};
    pass.run();
    Evaluation out;
    out.winners = pass.winners;
    const std::vector<CodeState>& codeState = pass.codeState;

    // Per event, the pick its line shows: the result itself when a cell on it
    // was hit by it, the last cell's pick on a "T", else the first cell's
    // (its first letter that is not null). Only the rows up to the first or
    // from the last cell of each such event are read again.
    struct EventSummary {
        bool inKey = false, hit = false;
        bool wantFirst = false, wantLast = false;
        QChar pick;
    };
    std::vector<EventSummary> events(std::size_t(eventCount) + 1);
    int wantFirst = 0, wantLast = 0;
    for (int e = 1; e <= eventCount; ++e) {
        EventSummary& s = events[std::size_t(e)];
        s.inKey = pass.textInKey[std::size_t(e)];
        s.hit = pass.textHit[std::size_t(e)];
        for (int k = 1; k <= 3 && e <= kx::kMaxSerial; ++k) {
            const std::size_t code = cellCode(e, k);
            if (codeState[code] & kUnpicked) continue;
            s.inKey = true;
            if (codeState[code] & kHit) s.hit = true;
        }
        if (!s.inKey) continue;
        const kx::EventResult& result = results[std::size_t(e - 1)];
        if (!s.hit) {
            s.wantFirst = true;
            ++wantFirst;
        } else if (result == u"T") {
            s.wantLast = true;
            ++wantLast;
        } else {
            s.pick = result[0];
        }
    }
    // the rows' cells on an event of the offer, in the order given
    const auto visitCells = [&](int r, bool backwards, auto&& visit) {
        if (const std::span<const quint16> codes = rows.plainCellCodes(r); !codes.empty()) {
            for (std::size_t j = 0; j < codes.size(); ++j) {
                const quint16 code = codes[backwards ? codes.size() - 1 - j : j];
                const int e = kx::KeyRows::codeSerial(code);
                if (e >= 1 && e <= eventCount) visit(events[std::size_t(e)], codeLetter(code));
            }
            return;
        }
        const QString row = rows.line(r);
        const int cells = kx::cellCount(row);
        for (int j = 0; j < cells; ++j) {
            const int c = backwards ? cells - 1 - j : j;
            const int e = kx::cellSerial(row, c);
            if (e >= 1 && e <= eventCount) visit(events[std::size_t(e)], kx::cellLetter(row, c));
        }
    };
    for (int r = 0; r < rowCount && wantFirst > 0; ++r) {
        visitCells(r, false, [&](EventSummary& s, QChar pick) {
            if (!s.wantFirst || pick.isNull()) return;
            s.pick = pick;
            s.wantFirst = false;
            --wantFirst;
        });
    }
    for (int r = rowCount - 1; r >= 0 && wantLast > 0; --r) {
        visitCells(r, true, [&](EventSummary& s, QChar pick) {
            if (!s.wantLast) return;
            s.pick = pick;
            s.wantLast = false;
            --wantLast;
        });
    }

    for (int i = 1; i <= eventCount; ++i) {
        const EventSummary& s = events[std::size_t(i)];
        if (!s.inKey) continue;
        const kx::EventResult& shownResult = results[std::size_t(i - 1)];
        const QString pick(s.pick);
        const QString marker = pick == shownResult ? QStringLiteral("   *") : QString();
        const QString result = shownResult.isEmpty() ? QStringLiteral("_") : shownResult;
        out.eventLines.append(kx::SignForm(i) + QStringLiteral("  ") + result + QStringLiteral("  ") + pick + marker);
        ++out.keyEvents;
        if (s.hit) ++out.hitEvents;
    }
    lines.finish({QStringLiteral(" "), QStringLiteral("Össz odds:") + pass.total.signPlaceText()});
    return out;
}

}  // namespace keyeval
