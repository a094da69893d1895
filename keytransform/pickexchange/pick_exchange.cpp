#include "keytransform/pickexchange/pick_exchange.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <compare>
#include <iterator>
#include <span>
#include <unordered_set>

#include "common/flat_buffer.h"
#include "common/key_file.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace pickexchange {

namespace {

const QString kExchangeTitle = QStringLiteral("KALVEX csere");
constexpr int kMaxRowCells = 14;

int cellIndex(int serial, int column) { return 3 * (serial - 1) + column; }

// The serial of cell j, when its three characters are a number.
std::optional<int> serialOf(QStringView row, int j) {
    const QStringView digits = row.mid(6 * j, 3).trimmed();
    if (digits.isEmpty() || !kx::IsNumber(digits)) return std::nullopt;
    const auto value = kx::CheckedTrunc(kx::Val(digits), -999999, 999999);
    if (!value) return std::nullopt;
    return int(*value);
}

// A cell of a new row: blanks off both ends.
QString cellOf(QStringView row, int j) { return row.mid(6 * j, 6).trimmed().toString(); }

// The cells of a new row in text order, each with its blank; false when two
// cells stand on one event.
struct NewRow {
    QString text;
    int cells = 0;
    bool twoOfOneEvent = false;
};

NewRow joinCells(std::vector<QString>& cells) {
    std::sort(cells.begin(), cells.end());
    NewRow row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && QStringView(cells[i]).left(3) == QStringView(cells[i - 1]).left(3)) row.twoOfOneEvent = true;
        row.text += cells[i];
        row.text += u' ';
    }
    row.cells = kx::cellCount(row.text);
    return row;
}

}  // namespace

QString pickText(int serial, int column) {
    static const QChar letters[] = {u'H', u'H', u'D', u'V'};
    return kx::pickCell(serial, letters[std::clamp(column, 0, 3)]).left(5);
}

int pickColumn(QChar letter) {
    if (letter == u'D') return 2;
    if (letter == u'V') return 3;
    return 1;
}

QStringList PickMarks::replacementTexts() const {
    QStringList texts;
    for (int i = 1; i <= cellCount() && i < kCellTable; ++i)
        if (replacement[i] == 1) texts << pickText((i - 1) / 3 + 1, i - 3 * ((i - 1) / 3));
    std::sort(texts.begin(), texts.end());
    return texts;
}

void PickMarks::clearExchangeMarks() {
    std::fill(swap.begin(), swap.end(), 0);
    std::fill(replacement.begin(), replacement.end(), 0);
    swapText.clear();
}

std::vector<PictureChange> clickCell(PickMarks& marks, int event, int column, float odds, bool swapMode) {
    if (event < 1 || event > marks.eventCount || column < 1 || column > 3 || odds == 0) return {};
    const int k = cellIndex(event, column);
    if (swapMode) {
        if (marks.keyPick[k] != 1) return {};
        if (marks.swap[k] == 1) {
            marks.swap[k] = 0;
            marks.swapText.clear();
            return {{k, CellPicture::KeyPick}};
        }
        std::vector<PictureChange> changes;
        marks.swap[k] = 1;
        const QString previous = marks.swapText.trimmed();
        if (!previous.isEmpty()) {
            const auto serial = serialOf(previous, 0);
            const int old = cellIndex(serial.value_or(0), pickColumn(previous.back()));
            if (old >= 1 && old < kCellTable && old != k) {
                marks.swap[old] = 0;
                changes.push_back({old, CellPicture::KeyPick});
            }
        }
        changes.push_back({k, CellPicture::Swap});
        marks.swapText = pickText(event, column);
        return changes;
    }
    if (marks.replacement[k] == 1) {
        marks.replacement[k] = 0;
        const CellPicture picture = marks.keyPick[k] == 0 ? CellPicture::None
                                    : marks.swap[k] == 1  ? CellPicture::Swap
                                                          : CellPicture::KeyPick;
        return {{k, picture}};
    }
    marks.replacement[k] = 1;
    const CellPicture picture =
        marks.keyPick[k] == 1 && marks.swap[k] == 1 ? CellPicture::SwapReplacement : CellPicture::Replacement;
    return {{k, picture}};
}

namespace {

// A pick text "007:D" as a code that sorts as the text does: the serial times
// four and the letter's rank (D 0, H 1, V 2). Nothing for any other text.
std::optional<quint16> pickCode(QStringView text) {
    if (text.size() != 5 || text[3] != u':') return std::nullopt;
    int serial = 0;
    for (int d = 0; d < 3; ++d) {
        if (text[d] < u'0' || text[d] > u'9') return std::nullopt;
        serial = serial * 10 + (text[d].unicode() - u'0');
    }
    switch (text[4].unicode()) {
    case u'D': return quint16(serial * 4);
    case u'H': return quint16(serial * 4 + 1);
    case u'V': return quint16(serial * 4 + 2);
    default: return std::nullopt;
    }
}

// The text-order code (serial * 4 + D 0, H 1, V 2) of a loaded row's cell
// code (serial * 4 + column - 1); a code past the V column ranks as V.
quint16 textOrderCode(quint16 code) {
    static constexpr quint16 kRank[4] = {1, 0, 2, 2};
    return quint16((code & ~3u) | kRank[code & 3u]);
}

// The other way: a new row's text-order code as a loaded row holds it (D 0
// becomes 1, H 1 becomes 0, V 2 stays), without a branch or a look-up, so
// that a row's codes convert several at once.
quint16 columnCode(quint16 code) { return quint16(code ^ (((code >> 1) & 1u) ^ 1u)); }

// Codes for all the texts, or false when one of them is no pick text.
bool codesOf(const std::vector<QString>& texts, std::vector<quint16>& codes) {
    codes.clear();
    for (const QString& text : texts) {
        const auto code = pickCode(text);
        if (!code) return false;
        codes.push_back(*code);
    }
    return true;
}

// A row held as its cells and without the mark of a row over the maximum
// odds: a marked row's cells stand two characters further on in its text,
// where the exchange reads them, so it is taken as text.
bool plainCells(const kx::KeyRows& rows, int r) { return rows.holdsCells(r) && !rows.marked(r); }

// A loaded row's cells as codes, when each cell is a pick text; false when
// the row is taken as text.
bool rowCodes(const kx::KeyRows& rows, int r, std::vector<quint16>& codes) {
    codes.clear();
    if (const std::span<const quint16> held = rows.plainCellCodes(r); !held.empty()) {
        codes.resize(held.size());
        for (std::size_t j = 0; j < held.size(); ++j) {
            // a packed row holds serials of three digits
            if (kx::KeyRows::codeSerial(held[j]) > kx::kMaxSerial) return false;
            codes[j] = textOrderCode(held[j]);
        }
        return true;
    }
    const QString row = rows.line(r).trimmed();
    const int count = kx::cellCount(row);
    for (int j = 0; j < count; ++j) {
        const auto code = pickCode(QStringView(row).mid(6 * j, 6).trimmed());
        if (!code) return false;
        codes.push_back(*code);
    }
    return !codes.empty();
}

// The codes in text order; true when two of them stand on one event.
bool sortAndFindTwoOfOneEvent(std::vector<quint16>& codes) {
    std::sort(codes.begin(), codes.end());
    for (std::size_t i = 1; i < codes.size(); ++i)
        if (codes[i] >> 2 == codes[i - 1] >> 2) return true;
    return false;
}

// A new row (at most 14 cells, each ending with its blank) as the value the
// sorted list holds it as, which orders as its text.
using PackedRow = kx::PackedRow<3>;

PackedRow packed(std::span<const quint16> codes) {
    PackedRow row;
    kx::packCodes(codes, true, row);  // the codes of three-digit serials fit
    return row;
}

void unpack(const PackedRow& row, std::vector<quint16>& codes) {
    codes.resize(PackedRow::kCells);
    codes.resize(std::size_t(row.codes(codes.data())));
}

bool holdsCode(const PackedRow& row, quint16 code) {
    for (int j = 0; j < PackedRow::kCells; ++j) {
        const unsigned slot = row.slot(j);
        if (slot == 0) return false;
        if (slot == code + 1u) return true;
    }
    return false;
}

// The rows into the list, which sorts them on its first read.
void addInTextOrder(std::vector<PackedRow>& rows, kx::SortedRows& out) { out.addRows(std::move(rows)); }

// The column exchange's rows with equal ones taken out every so often, so
// the passes hold little more than the result.
class DistinctRows {
public:
    void add(const PackedRow& row) {
        if (pending_.empty()) pending_.reserve(limit());
        pending_.push_back(row);
    }
    bool full() const { return pending_.size() >= limit(); }
    // Takes out the equal rows; how many rows are left.
    std::size_t compact() {
        if (pending_.empty()) return rows_.size();
        std::sort(pending_.begin(), pending_.end());
        pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
        if (rows_.empty()) {
            rows_.swap(pending_);
            return rows_.size();
        }
        std::vector<PackedRow> merged;
        merged.reserve(rows_.size() + pending_.size());
        std::set_union(rows_.begin(), rows_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged));
        rows_.swap(merged);
        pending_.clear();
        return rows_.size();
    }
    std::vector<PackedRow>& rows() { return rows_; }

private:
    std::size_t limit() const { return std::max<std::size_t>(std::size_t(1) << 16, rows_.size()); }

    std::vector<PackedRow> rows_;  // sorted, no two equal
    std::vector<PackedRow> pending_;
};

// How the column exchange on codes ended.
enum class CodeExchange { Done, PassesTheLargestKey, RowByRow };

// The column exchange straight from the loaded rows, each read as its codes
// where it lies: one new row per pass for a row with the swap pick, one in
// all for a row without, into room reserved once; then sorted, equal rows
// once. RowByRow when a row is refused or kept as text (the exchange is then
// judged row by row), PassesTheLargestKey when the rows before equal ones are
// taken out would pass the largest key (a key of repeated rows, which
// exchangeDistinctRows takes).
CodeExchange exchangeAllRows(const kx::KeyRows& rows, std::optional<quint16> swapCode,
                             const std::vector<quint16>& pickCodes, std::vector<PackedRow>& out) {
    const auto largest = std::size_t(kx::kLargestDerivedKey);
    kx::reserveLarge(out, std::min(std::size_t(rows.count()) * std::max<std::size_t>(pickCodes.size(), 1), largest));
    std::vector<quint16> codes;
    // pass by pass, as the rule goes: each pass's rows stand in the loaded
    // key's order, which the sort finds partly ordered
    for (std::size_t p = 0; p < std::max<std::size_t>(pickCodes.size(), 1); ++p) {
        for (int r = 0; r < rows.count(); ++r) {
            if (!rowCodes(rows, r, codes) || codes.size() > std::size_t(kMaxRowCells)) return CodeExchange::RowByRow;
            const auto swapAt = swapCode ? std::find(codes.begin(), codes.end(), *swapCode) : codes.end();
            if (swapAt == codes.end() && p > 0) continue;  // the same in every pass
            if (out.size() == largest) return CodeExchange::PassesTheLargestKey;
            if (swapAt != codes.end()) std::replace(swapAt, codes.end(), *swapCode, pickCodes[p]);
            if (sortAndFindTwoOfOneEvent(codes)) return CodeExchange::RowByRow;
            out.push_back(packed(codes));
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return CodeExchange::Done;
}

// The column exchange when every loaded row is a row of pick codes, no row is
// refused and the result cannot pass the largest key; nothing otherwise, and
// the exchange is then judged pass by pass, row by row, where the first
// refused row decides the message. Equal loaded rows give equal new rows, so
// each distinct loaded row is exchanged once, and a row without the swap pick
// (the same in every pass) once in all: the result holds little more than
// its rows.
std::optional<std::vector<PackedRow>> exchangeDistinctRows(const kx::KeyRows& rows, std::optional<quint16> swapCode,
                                                           const std::vector<quint16>& pickCodes) {
    std::vector<quint16> codes;
    std::vector<PackedRow> loaded;
    kx::reserveLarge(loaded, std::size_t(rows.count()));
    for (int r = 0; r < rows.count(); ++r) {
        if (!rowCodes(rows, r, codes) || codes.size() > std::size_t(kMaxRowCells)) return std::nullopt;
        PackedRow row;
        kx::packCodes(codes, false, row);
        loaded.push_back(row);
    }
    // equal packed rows are the same row, so the order of equal rows is
    // never seen: the sort needs no stability and no buffer of its own
    std::sort(loaded.begin(), loaded.end());
    loaded.erase(std::unique(loaded.begin(), loaded.end()), loaded.end());
    loaded.shrink_to_fit();
    const auto holdsSwap = [&](const PackedRow& row) { return swapCode && holdsCode(row, *swapCode); };
    long long most = 0;
    for (const PackedRow& row : loaded) most += holdsSwap(row) ? qsizetype(pickCodes.size()) : 1;
    if (kx::exceedsLargestKey(most)) return std::nullopt;
    std::vector<PackedRow> out;
    kx::reserveLarge(out, std::size_t(most));
    std::vector<quint16> row;
    for (const PackedRow& loadedRow : loaded) {
        unpack(loadedRow, codes);
        const bool swapped = holdsSwap(loadedRow);
        for (std::size_t p = 0; p < (swapped ? pickCodes.size() : 1); ++p) {
            row = codes;
            if (swapped) std::replace(row.begin(), row.end(), *swapCode, pickCodes[p]);
            if (sortAndFindTwoOfOneEvent(row)) return std::nullopt;
            out.push_back(packed(row));
        }
    }
    std::vector<PackedRow>().swap(loaded);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The loaded row's cells as texts with the swap pick's in place of the
// inserted ones.
void textCells(const QString& loaded, const QString& swapPick, std::span<const QString> inserted,
               std::vector<QString>& cells) {
    const QString row = loaded.trimmed();
    const int count = kx::cellCount(row);
    cells.clear();
    for (int j = 0; j < count; ++j) {
        QString cell = cellOf(row, j);
        if (cell == swapPick) cells.insert(cells.end(), inserted.begin(), inserted.end());
        else cells.push_back(std::move(cell));
    }
}

// A row kept as text passes the load when it has a cell and every serial is a number.
bool readableRow(const QString& row) {
    const int cells = kx::cellCount(row);
    bool good = cells >= 1;
    for (int j = 0; good && j < cells; ++j) good = serialOf(row, j).has_value();
    return good;
}

kx::KeyRows keyRowsOf(const QStringList& rows) {
    kx::KeyRows key;
    for (const QString& row : rows) key.addLine(row);
    return key;
}

QStringList linesOf(const kx::LineList& list) {
    QStringList lines;
    lines.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) lines << list.line(i);
    return lines;
}

}  // namespace

bool readyToExchange(const QString& swap, int loadedRows, qsizetype replacements) {
    return !swap.trimmed().isEmpty() && loadedRows > 0 && replacements > 0;
}

void decodeKey(const kx::KeyRows& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events) {
    keyPick.assign(kCellTable, 0);
    std::vector<char> used(kx::kMaxSerial + 1, 0);
    const auto mark = [&](int serial, int column) {
        if (!kx::isKnownSerial(serial)) return;
        used[std::size_t(serial)] = 1;
        const int k = cellIndex(serial, column);
        if (k < kCellTable) keyPick[std::size_t(k)] = 1;
    };
    // millions of cells hold a few thousand codes: each code is noted where
    // it stands and marked once at the end (a code past the table's serials
    // marks nothing)
    // (a note for every code there is, so that no code needs a look first)
    std::vector<char> held(std::size_t(1) << 16, 0);
    char* const notes = held.data();
    const auto note = [notes](std::span<const quint16> codes) {
        const quint16* c = codes.data();
        const quint16* const end = c + codes.size();
        // four at a time: no store waits on the loop's count
        for (; end - c >= 4; c += 4) {
            notes[c[0]] = 1;
            notes[c[1]] = 1;
            notes[c[2]] = 1;
            notes[c[3]] = 1;
        }
        for (; c != end; ++c) notes[*c] = 1;
    };
    if (const std::span<const quint16> all = rows.uniformCellCodes(); !all.empty()) {
        note(all);
    } else {
        for (int r = 0; r < rows.count(); ++r) {
            if (const std::span<const quint16> codes = rows.plainCellCodes(r); !codes.empty()) {
                note(codes);
                continue;
            }
            // a marked row is read as its text, whose cells stand after the mark
            const QString row = rows.line(r);
            const int cells = kx::cellCount(row);
            for (int j = 0; j < cells; ++j)
                mark(serialOf(row, j).value_or(0), pickColumn(row.size() > 6 * j + 4 ? row[6 * j + 4] : QChar()));
        }
    }
    for (std::size_t c = 0; c < held.size(); ++c)
        if (held[c]) mark(kx::KeyRows::codeSerial(quint16(c)), kx::KeyRows::codeColumn(quint16(c)));
    events.clear();
    for (int serial = 1; serial <= std::min(eventCount, kx::kMaxSerial); ++serial)
        if (used[std::size_t(serial)]) events.push_back(serial);
}

std::optional<KeyLoad> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle,
                                       kx::KeyRows& rows, kx::ReadFailure* failure) {
    rows.clear();
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::FirstItem;
    rules.skipBlankLines = false;  // an empty line fails the format test
    const kx::KeyReadReport read = kx::readKeyRows(path, rules, rows);
    if (failure) *failure = read.failure;
    if (read.problem == kx::KeyReadProblem::Unreadable) {
        rows.clear();
        return std::nullopt;
    }
    KeyLoad key;
    const auto refuse = [&](kx::Message message) {
        rows.clear();
        key.keyPick.assign(kCellTable, 0);
        key.failure = std::move(message);
        return key;
    };
    if (read.problem != kx::KeyReadProblem::None)
        return refuse(kx::critical(QStringLiteral("Hibás kulcs-formátun !"), QStringLiteral("Dorvak-Soft/2010")));
    // a row held as cells has numeric serials; only rows kept as text need a look
    for (int r = 0; r < rows.count(); ++r)
        if (!plainCells(rows, r) && !readableRow(rows.line(r)))
            return refuse(kx::critical(QStringLiteral("Hibás kulcs formátum !"), secondFormatTitle));
    decodeKey(rows, eventCount, key.keyPick, key.events);
    return key;
}

kx::Message twoPicksOfOneEvent() {
    return kx::critical(QStringLiteral("Hibás kijelölés - egy eseményből 2 odds !"), kExchangeTitle);
}
kx::Message moreThanFourteenEvents() {
    return kx::critical(QStringLiteral("Hibás kijelölés - több mint 14 esemény !"), kExchangeTitle);
}

std::optional<kx::Message> typeExchange(const kx::KeyRows& rows, const QString& swap, const QStringList& replacements,
                                        bool keepSwap, kx::SortedRows& out) {
    if (!readyToExchange(swap, rows.count(), replacements.size())) return std::nullopt;
    out.clear();
    const QString swapPick = swap.trimmed();
    std::vector<QString> inserted;
    for (const QString& pick : replacements) inserted.push_back(pick.trimmed());
    // the kept swap pick counts as one more replacement pick for this run only
    if (keepSwap) inserted.push_back(swapPick);
    // rows of pick texts are exchanged as codes; a swap pick that is no pick
    // text is in none of them
    const auto swapCode = pickCode(swapPick);
    std::vector<quint16> insertedCodes;
    const bool asCodes = codesOf(inserted, insertedCodes) || !swapCode;
    // the list stays empty until every row passed
    std::vector<PackedRow> built;
    // fresh room for millions of rows, asked for huge pages
    kx::reserveLarge(built, std::size_t(rows.count()));
    std::vector<QString> builtTexts;
    std::vector<quint16> codes, row;
    std::vector<QString> texts;
    for (int r = 0; r < rows.count(); ++r) {
        if (asCodes && rowCodes(rows, r, codes)) {
            row.clear();
            for (quint16 c : codes) {
                if (c == swapCode) row.insert(row.end(), insertedCodes.begin(), insertedCodes.end());
                else row.push_back(c);
            }
            if (sortAndFindTwoOfOneEvent(row)) return twoPicksOfOneEvent();
            if (row.size() > std::size_t(kMaxRowCells)) return moreThanFourteenEvents();
            built.push_back(packed(row));
            continue;
        }
        textCells(rows.line(r), swapPick, inserted, texts);
        NewRow joined = joinCells(texts);
        if (joined.twoOfOneEvent) return twoPicksOfOneEvent();
        if (joined.cells > kMaxRowCells) return moreThanFourteenEvents();
        builtTexts.push_back(std::move(joined.text));
    }
    addInTextOrder(built, out);
    for (const QString& text : builtTexts) out.addLine(text);
    return std::nullopt;
}

std::optional<kx::Message> columnExchange(const kx::KeyRows& rows, const QString& swap,
                                          const QStringList& replacements, kx::SortedRows& out) {
    if (!readyToExchange(swap, rows.count(), replacements.size())) return std::nullopt;
    out.clear();
    const QString swapPick = swap.trimmed();
    std::vector<QString> sortedPicks;
    for (const QString& pick : replacements) sortedPicks.push_back(pick.trimmed());
    std::sort(sortedPicks.begin(), sortedPicks.end());
    const auto swapCode = pickCode(swapPick);
    std::vector<quint16> pickCodes;
    const bool asCodes = codesOf(sortedPicks, pickCodes) || !swapCode;
    if (asCodes) {
        std::vector<PackedRow> exchanged;
        const CodeExchange done = exchangeAllRows(rows, swapCode, pickCodes, exchanged);
        if (done == CodeExchange::Done) {
            out.addRows(std::move(exchanged));
            return std::nullopt;
        }
        std::vector<PackedRow>().swap(exchanged);
        if (done == CodeExchange::PassesTheLargestKey) {
            if (auto distinct = exchangeDistinctRows(rows, swapCode, pickCodes)) {
                out.addRows(std::move(*distinct));
                return std::nullopt;
            }
        }
    }
    // The result stops at the largest derived key as soon as the distinct rows
    // pass it; they only grow, so a refused row decides only when the rows
    // before it stayed within the limit.
    DistinctRows seen;
    std::unordered_set<QString> seenTexts;
    const auto beyondLargestKey = [&] { return kx::exceedsLargestKey(qsizetype(seen.compact() + seenTexts.size())); };
    std::vector<quint16> codes;
    std::vector<QString> texts;
    for (std::size_t p = 0; p < sortedPicks.size(); ++p) {
        for (int r = 0; r < rows.count(); ++r) {
            std::optional<kx::Message> refusal;
            if (asCodes && rowCodes(rows, r, codes)) {
                if (swapCode) std::replace(codes.begin(), codes.end(), *swapCode, pickCodes[p]);
                const bool twoOfOneEvent = sortAndFindTwoOfOneEvent(codes);
                if (codes.size() > std::size_t(kMaxRowCells)) refusal = moreThanFourteenEvents();
                else if (twoOfOneEvent) refusal = twoPicksOfOneEvent();
                else seen.add(packed(codes));
            } else {
                textCells(rows.line(r), swapPick, {&sortedPicks[p], 1}, texts);
                NewRow row = joinCells(texts);
                if (row.cells > kMaxRowCells) refusal = moreThanFourteenEvents();
                else if (row.twoOfOneEvent) refusal = twoPicksOfOneEvent();
                // a row of pick texts is one of the rows held as codes
                else if (codesOf(texts, codes)) seen.add(packed(codes));
                else seenTexts.insert(std::move(row.text));
            }
            if (refusal) return beyondLargestKey() ? kx::largestKeyRefusal() : *refusal;
            if (seen.full() && beyondLargestKey()) return kx::largestKeyRefusal();
        }
    }
    if (beyondLargestKey()) return kx::largestKeyRefusal();
    // already sorted: the list's sort finds them in order
    addInTextOrder(seen.rows(), out);
    for (const QString& row : seenTexts) out.addLine(row);
    return std::nullopt;
}

void takeNewKey(const kx::SortedRows& newKey, kx::KeyRows& loaded) {
    loaded.reserve(std::size_t(loaded.count() + newKey.count()), kMaxRowCells);
    // the rows go over as their codes, read where the new key holds them,
    // each ending with its blank as every new row does; the views hear of
    // them once
    std::array<quint16, kx::PackedRow<3>::kCells> codes;
    std::vector<quint16> longer;  // a row of more cells than a packed row holds
    const int before = loaded.count();
    newKey.forEachRow(
        [&](std::span<const quint16> row, bool) {
            quint16* out = codes.data();
            if (row.size() > codes.size()) {
                longer.resize(row.size());
                out = longer.data();
            }
            for (std::size_t j = 0; j < row.size(); ++j) out[j] = columnCode(row[j]);
            loaded.appendCodes({out, row.size()}, true);
        },
        [&](int index) { loaded.addLine(newKey.line(index)); });
    if (loaded.count() != before) loaded.tellAppended();
}

std::optional<LoadedKey> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle) {
    kx::KeyRows rows;
    auto load = loadExchangeKey(path, eventCount, secondFormatTitle, rows);
    if (!load) return std::nullopt;
    LoadedKey key;
    static_cast<KeyLoad&>(key) = std::move(*load);
    key.rows = linesOf(rows);
    return key;
}

void decodeRows(const QStringList& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events) {
    decodeKey(keyRowsOf(rows), eventCount, keyPick, events);
}

Exchanged typeExchange(const QStringList& rows, const QString& swap, const QStringList& replacements, bool keepSwap) {
    kx::SortedRows out;
    if (auto failure = typeExchange(keyRowsOf(rows), swap, replacements, keepSwap, out)) return {{}, failure};
    return {linesOf(out), std::nullopt};
}

Exchanged columnExchange(const QStringList& rows, const QString& swap, const QStringList& replacements) {
    kx::SortedRows out;
    if (auto failure = columnExchange(keyRowsOf(rows), swap, replacements, out)) return {{}, failure};
    return {linesOf(out), std::nullopt};
}

}  // namespace pickexchange
