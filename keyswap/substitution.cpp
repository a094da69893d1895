#include "keyswap/substitution.h"

#include <algorithm>
#include <span>

#include "common/flat_buffer.h"
#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/run_state.h"

namespace keyswap {

namespace {

const QString kTitle = QStringLiteral("KALVEX");

// Field i (from 0) of a row: the number in its four characters. Three digits
// and a blank (or the row's end) are read at once; anything else as any
// number in a text is read.
int fieldValue(const QString& row, int i) {
    const QStringView f = QStringView(row).mid(4 * i, 4);
    if (f.size() >= 3 && f[0].isDigit() && f[1].isDigit() && f[2].isDigit() && (f.size() == 3 || f[3] == u' '))
        return (f[0].unicode() - '0') * 100 + (f[1].unicode() - '0') * 10 + (f[2].unicode() - '0');
    return int(kx::CheckedTrunc(kx::Val(f), -1, 1001).value_or(-1));
}

}  // namespace

const kx::RowOddsForm& rowOddsForm() {
    static const kx::RowOddsForm form{QStringLiteral("######.00"), 10};
    return form;
}

std::optional<MarkedEvents> markedEvents(const kx::OddsSheet& sheet) {
    MarkedEvents m;
    for (int s = 1; s <= sheet.EventCount && s <= 1000; ++s) {
        int picks = 0, column = 0;
        for (int j = 1; j <= 3; ++j)
            if (sheet.PickFlag[std::size_t(kx::cellIndex(s, j))] == 1) {
                ++picks;
                column = j;
            }
        if (picks > 1) return std::nullopt;
        if (picks == 0) continue;
        m.event[std::size_t(++m.count)] = qint16(s);
        m.letter[std::size_t(s)] = kx::columnLetter(column);
        m.odds[std::size_t(s)] = sheet.Odds[std::size_t(kx::cellIndex(s, column))];
    }
    return m;
}

std::optional<kx::Message> substitutionRefusal(int keyRows, double elementCount, double pickCount) {
    if (keyRows == 0) return kx::critical(QStringLiteral("Nincs GENERÁLT kulcs betöltve !"), kTitle);
    if (elementCount != pickCount)
        return kx::critical(QStringLiteral("Nem ") + kx::Format(elementCount, u"###") +
                                QStringLiteral(" számú esemény van kiválasztva !"),
                            kTitle);
    return std::nullopt;
}

kx::Message badPicksMessage() { return kx::critical(QStringLiteral("Hibás tippelés !"), kTitle); }

kx::Message overCapMessage() {
    return kx::critical(
        QStringLiteral("HIBA -> van olyan tippsor, amely a maximális nyereségnél többet fizetne !"), kTitle);
}

namespace {

// The new key's rows of cells, written a block of rows of one length at a
// time where the key rows keep them (into a block of its own where the rows
// are of another kind) and handed over whole; the last block when flushed.
class CodeRowBlock {
public:
    // rows: the most rows to come, for which the key rows have room already
    CodeRowBlock(kx::KeyRows& rows, std::size_t rowsToCome) : rows_(rows), toCome_(rowsToCome) {}
    CodeRowBlock(const CodeRowBlock&) = delete;
    CodeRowBlock& operator=(const CodeRowBlock&) = delete;
    // Room for the codes of the next row, of length cells.
    quint16* room(std::size_t length) {
        if (length != length_ || held_ == block_) newBlock(length);
        return room_ + held_ * length_;
    }
    // The row in the room is kept.
    void keep(bool marked) {
        if (length_ == 0) {
            // a row of no cells is a row all the same
            rows_.appendRow({}, marked);
            return;
        }
        marks_[held_++] = marked;
        anyMarked_ = anyMarked_ || marked;
        toCome_ -= toCome_ > 0 ? 1 : 0;
    }
    void flush() {
        if (held_ > 0) {
            const std::span<const bool> marks = anyMarked_ ? std::span<const bool>(marks_.data(), held_)
                                                           : std::span<const bool>();
            if (room_ == own_.data())
                rows_.appendCodeRows(std::span(room_, held_ * length_), length_, true, marks);
            else
                rows_.takeWrittenRows(held_, length_, true, marks);
        }
        held_ = 0;
        anyMarked_ = false;
    }

private:
    static constexpr std::size_t kBlockRows = 4096;
    // out of the rows' way: once a block
    [[gnu::noinline]] void newBlock(std::size_t length) {
        flush();
        length_ = length;
        // no more room than the rows to come take: room past what the key
        // rows hold would move them all
        block_ = std::clamp<std::size_t>(toCome_, 1, kBlockRows);
        room_ = length > 0 ? rows_.codeRowRoom(block_, length, true) : nullptr;
        if (room_) return;
        own_.resize(std::max(own_.size(), kBlockRows * std::max<std::size_t>(length, 1)));
        room_ = own_.data();
    }
    kx::KeyRows& rows_;
    std::size_t toCome_;
    std::size_t block_ = kBlockRows;  // the rows the room takes
    quint16* room_ = nullptr;
    std::vector<quint16> own_;
    std::array<bool, kBlockRows> marks_{};
    std::size_t length_ = 0, held_ = 0;
    bool anyMarked_ = false;
};

// The substitution over rows 0 to rowCount - 1: fieldsOf(r) gives a row's
// elements, textOf(r) its text for the message of a bad row.
template <class FieldsOf, class TextOf>
std::optional<NewKey> substituteRows(int rowCount, FieldsOf fieldsOf, TextOf textOf, const ElementTable& elements,
                                     const MarkedEvents& marked, qint32 maximumOdds, QString* badRow,
                                     const std::function<void()>& working = {}) {
    NewKey key;
    kx::RowPoll poll(working);
    kx::reserveLarge(key.odds, std::size_t(std::max(rowCount, 0)));
    // by element: the cell of the event it stands for and the odds picked
    // there, made once; an element without an event (one without an
    // ordinal, or any number beyond the elements) has none. A four-digit
    // serial has no cell code, so with one the rows go in as their texts.
    constexpr std::size_t kNone = 1023;
    std::array<quint16, kNone + 1> codeOf{};
    std::array<float, kNone + 1> oddsOf{};
    std::array<bool, kNone + 1> hasEvent{};
    std::array<QString, kNone + 1> cellText;
    const bool asText = marked.count > 0 && marked.event[std::size_t(marked.count)] > 999;
    for (int e = 0; e <= ElementTable::kLast; ++e) {
        const int ordinal = elements.number[std::size_t(e)];
        const int s = ordinal >= 1 && ordinal <= marked.count ? marked.event[std::size_t(ordinal)] : 0;
        if (s == 0) continue;
        const QChar letter = marked.letter[std::size_t(s)];
        const int column = letter == u'H' ? 1 : letter == u'D' ? 2 : 3;
        hasEvent[std::size_t(e)] = true;
        codeOf[std::size_t(e)] = quint16(s * 4 + column - 1);
        oddsOf[std::size_t(e)] = marked.odds[std::size_t(s)];
        if (asText) cellText[std::size_t(e)] = kx::Format(double(s), u"000") + u':' + letter + u' ';
    }
    CodeRowBlock block(key.rows, std::size_t(std::max(rowCount, 0)));
    std::vector<quint16> textCodes;
    QString line;
    for (int r = 0; r < rowCount; ++r) {
        poll.row();
        const std::span<const int> fields = fieldsOf(r);
        if (r == 0) key.rows.reserve(std::size_t(rowCount), fields.size());
        // rows that go in as their texts take no room of the key rows'
        if (asText && textCodes.size() < fields.size()) textCodes.resize(fields.size());
        quint16* const codes = asText ? textCodes.data() : block.room(fields.size());
        float p = 1;
        bool bad = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int f = fields[i];
            const std::size_t e = unsigned(f) <= unsigned(ElementTable::kLast) ? std::size_t(f) : kNone;
            codes[i] = codeOf[e];
            p *= oddsOf[e];
            bad |= !hasEvent[e];
        }
        if (bad) {
            // an element without an event would make a cell "000:" and a product of 0
            if (badRow) *badRow = textOf(r);
            return std::nullopt;
        }
        const bool over = double(p) > double(maximumOdds);
        key.overCap = key.overCap || over;
        if (asText) {
            line.clear();
            for (const int f : fields) line += cellText[std::size_t(f)];
            key.rows.addLine(over ? kx::kOverMaxMark.toString() + line : line);
        } else {
            block.keep(over);
        }
        key.odds.push_back(p);
        key.total += double(p);
    }
    block.flush();
    return key;
}

// The elements of a row's text, four characters a field.
void textFields(const QString& text, std::vector<int>& out) {
    out.resize(std::size_t((text.size() + 1) / 4));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = fieldValue(text, int(i));
}

}  // namespace

std::optional<NewKey> substituteByOrder(int rowCount, const std::function<QString(int)>& row,
                                        const ElementTable& elements, const MarkedEvents& marked,
                                        qint32 maximumOdds, QString* badRow) {
    QString text;
    std::vector<int> fields;
    return substituteRows(
        rowCount,
        [&](int r) {
            text = row(r);
            textFields(text, fields);
            return std::span<const int>(fields);
        },
        [&](int) { return text; }, elements, marked, maximumOdds, badRow);
}

std::optional<NewKey> substituteByOrder(const kx::PositionRowList& rows, const ElementTable& elements,
                                        const MarkedEvents& marked, qint32 maximumOdds, QString* badRow,
                                        const std::function<void()>& working) {
    // a row held as numbers is read as them, not made a text first; a row
    // as long as the first is read where it is held
    kx::PositionRowList::Fields held;
    std::vector<int> fields;
    rows.settle(working);
    const int length = rows.count() > 0 ? rows.fields(0, held) : -1;
    return substituteRows(
        rows.count(),
        [&](int r) {
            if (rows.heldRun(r, length, held.data())) return std::span<const int>(held.data(), std::size_t(length));
            const int n = rows.fields(r, held);
            if (n >= 0) return std::span<const int>(held.data(), std::size_t(n));
            textFields(rows.line(r), fields);
            return std::span<const int>(fields);
        },
        [&](int r) { return rows.line(r); }, elements, marked, maximumOdds, badRow, working);
}

std::optional<NewKey> substituteByOrder(const QStringList& rows, const ElementTable& elements,
                                        const MarkedEvents& marked, qint32 maximumOdds, QString* badRow) {
    return substituteByOrder(
        int(rows.size()), [&rows](int r) { return rows[r]; }, elements, marked, maximumOdds, badRow);
}

QString RowOddsLines::line(int index) const {
    if (index < 0 || index >= count()) return {};
    if (std::size_t(index) < sorted_.size())
        return kx::rowOddsText(kx::oddsFromSingle(sorted_[std::size_t(index)]), rowOddsForm());
    return after_[std::size_t(index) - sorted_.size()];
}

void RowOddsLines::addLine(const QString& text) {
    after_.push_back(text);
    appended();
}

void RowOddsLines::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    if (std::size_t(index) < sorted_.size())
        sorted_.erase(sorted_.begin() + index);
    else
        after_.erase(after_.begin() + (std::size_t(index) - sorted_.size()));
    reset();
}

void RowOddsLines::clear() {
    std::vector<float>().swap(sorted_);
    after_.clear();
    reset();
}

void RowOddsLines::fill(std::vector<float> odds, double total, const std::function<void()>& working) {
    sorted_ = std::move(odds);
    kx::sortAndMergePolling(sorted_.begin(), sorted_.begin(), sorted_.end(), std::less<>(), working);
    after_.assign(1, QStringLiteral("T:  ") + kx::Format(total, u"######.00"));
    reset();
}

NewKeyFigures newKeyFigures(const NewKey& key) {
    const int n = int(key.odds.size());
    NewKeyFigures f;
    f.rows = QString::number(n);
    if (n == 0) return f;
    const auto [lo, hi] = std::minmax_element(key.odds.begin(), key.odds.end());
    f.minimum = kx::Format(kx::roundedRowOdds(kx::oddsFromSingle(*lo)) / n, u"###0.00");
    f.maximum = kx::Format(kx::roundedRowOdds(kx::oddsFromSingle(*hi)) / n, u"###0.00");
    return f;
}

}  // namespace keyswap

namespace keyswap {

bool keyFitsPairing(const ElementTable& elements, int markedCount) {
    if (markedCount < 1 || markedCount > 99 || elements.count != markedCount) return false;
    for (int e = 1; e <= ElementTable::kLast; ++e) {
        const bool used = elements.used[std::size_t(e)] == 1;
        if (used != (e <= markedCount)) return false;
    }
    return true;
}

std::optional<NewKey> substituteByPairs(const QStringList& rows, const std::vector<QString>& pairCells,
                                        const kx::OddsSheet& sheet, qint32 maximumOdds, QString* badRow) {
    NewKey key;
    key.odds.reserve(std::size_t(rows.size()));
    std::vector<QString> cells;
    for (const QString& row : rows) {
        const int n = int((row.size() + 1) / 4);
        cells.clear();
        float p = 1;
        for (int i = 0; i < n; ++i) {
            const int e = fieldValue(row, i);
            const QString cell = e >= 1 && e < int(pairCells.size()) ? pairCells[std::size_t(e)] : QString();
            const int s = int(kx::CheckedTrunc(kx::Val(QStringView(cell).left(3)), 1, sheet.EventCount).value_or(0));
            const int column = cell.endsWith(u'H') ? 1 : cell.endsWith(u'D') ? 2 : cell.endsWith(u'V') ? 3 : 0;
            if (s == 0 || column == 0) {
                if (badRow) *badRow = row;
                return std::nullopt;
            }
            cells.push_back(cell);
            p *= sheet.Odds[std::size_t(kx::cellIndex(s, column))];
        }
        // the cells' serials are three digits, so their text order is event order
        std::sort(cells.begin(), cells.end());
        QString text;
        for (const QString& c : cells) text += c + u' ';
        const bool over = double(p) > double(maximumOdds);
        key.overCap = key.overCap || over;
        key.rows.addLine(over ? kx::kOverMaxMark.toString() + text : text);
        key.odds.push_back(p);
        key.total += double(p);
    }
    return key;
}

}  // namespace keyswap
