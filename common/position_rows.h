#pragma once
// The rows of a position key as a list box shows them, held compactly: a row
// that is a run of written fields ("001 014 027", three digits each, one
// blank between them) is its numbers, ten bits a field, six fields a word,
// 24 bytes a row of 14 positions; any other row (a bad row, odd blanks, a
// line added by a program) is kept as its text. Every line of the list is
// the list's lead (itemcheck's one blank) and the row.
//
// A sorted list orders its lines by their code page 1250 codes, as a sorted
// list box does, and sorts once, on the first read after rows came out of
// order. A run of fields orders as its numbers do, a shorter run before the
// longer one it begins, so runs of fields sort as numbers, not as texts.
//
// A list whose reader keeps a row's trailing blanks (keyswap's) may hold a
// run followed by one blank ("001 014 027 ", as the writers end a row) as
// its numbers too, the blank a mark beside them; it orders after the bare
// run and before any longer one, as its text does.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/flat_buffer.h"
#include "common/line_list.h"
#include "common/position_key_file.h"

namespace kx {

class PositionRowList : public LineList {
public:
    // The most fields a row held as numbers has; a longer row is text.
    static constexpr int kMaxFields = kMostWrittenFields;
    using Fields = std::array<int, kMaxFields>;

    enum class Order { AsAdded, Sorted };
    // What a run with one blank after it is: text, or its numbers and the mark.
    enum class LastBlank { Text, Held };
    // lead: "" or one blank.
    explicit PositionRowList(QString lead = {}, Order order = Order::AsAdded, LastBlank lastBlank = LastBlank::Text);

    int count() const override;
    QString line(int index) const override;
    // A whole line, its lead included.
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // A row without the lead: as read from a file (bytes of code page 1250
    // that are digits and blanks alone), or any text. Views are not told;
    // a list being filled has none yet.
    void addRow(std::string_view row);
    void addRow(QStringView row);
    void addRow(std::span<const int> fields);  // a run of written fields
    // The same with one blank after it, in a list that holds such rows.
    void addRow(std::span<const int> fields, bool lastBlank);
    void reserve(std::size_t rows);

    // How this list holds a row: the numbers of a run of written fields, how
    // many there are and whether the blank after them is held with them; -1
    // for a row it keeps as text.
    int runOf(std::string_view row, int* values, bool& lastBlank) const;
    int runOf(QStringView row, int* values, bool& lastBlank) const;

    // The numbers of a row held as numbers and how many there are; -1 for a
    // row kept as text. A run held with its last blank gives its numbers.
    int fields(int index, Fields& out) const;
    // For a pass over millions of rows, once the list is settled: whether
    // row i is a run of exactly n numbers (n from 1), which are then in out,
    // as fields gives them; read where they are held, six to a word.
    bool heldRun(int index, int n, int* out) const {
        const std::uint64_t* r = record(std::size_t(index));
        if (n < 1 || (n - 1) / 6 >= stride_ || (r[0] & kTextMark) == kTextMark) return false;
        // the run ends at n: its last field written, the one after it not
        if (slot(r, n - 1) == 0 || (n / 6 < stride_ && slot(r, n) != 0)) return false;
        for (int j = 0; j < n; ++r)
            for (int shift = shiftOf(0); shift >= 0 && j < n; shift -= kFieldBits, ++j)
                out[j] = int((*r >> shift) & kFieldMask) - 1;
        return true;
    }

    // True when every row is held as numbers.
    bool allNumbers() const { return texts_.empty(); }

    QStringList lines() const;
    const QString& lead() const { return lead_; }

    // Takes the other list's rows in place of its own (keeping its lead, its
    // order rule and its views) and tells the views; working, when given, is
    // called every few thousand rows of the look at their order.
    void take(PositionRowList&& other, const std::function<void()>& working = {});

    // A sorted list's sort, due since rows came out of order, done now,
    // calling working as it goes.
    void settle(const std::function<void()>& working) const override;

private:
    // A row held as numbers: six fields a word from the top bits down, each
    // its number + 1 in ten bits (0: no field), so that a missing field
    // orders before every written one; a first field of all ones marks a row
    // kept as text, its index in the low bits.
    static constexpr int kFieldBits = 10;
    static constexpr std::uint64_t kFieldMask = (std::uint64_t(1) << kFieldBits) - 1;
    static constexpr std::uint64_t kTextMark = kFieldMask << 54;
    static constexpr int shiftOf(int field) { return 54 - kFieldBits * (field % 6); }
    static unsigned slot(const std::uint64_t* r, int field) { return unsigned(r[field / 6] >> shiftOf(field)) & kFieldMask; }
    static constexpr int kFieldsPerWord = 6;
    static constexpr int kMaxWords = kMaxFields / kFieldsPerWord;

    void ensureSorted() const;
    void sortRows(const std::function<void()>& working = {});
    bool lessRow(std::size_t a, std::size_t b) const;
    const std::uint64_t* record(std::size_t row) const { return words_.data() + row * std::size_t(stride_); }
    std::uint64_t* newRecord(int words);
    void addFields(const int* values, int n, bool lastBlank = false);
    template <class Row>
    int runIn(Row row, int* values, bool& lastBlank) const;
    bool lastBlankAfter(const std::uint64_t* r, int fields) const;
    void noteAdded();
    void addText(QString text);
    void widen(int words);
    bool outOfOrder(const std::function<void()>& working = {}) const;

    QString lead_;
    bool sorted_ = false;
    bool holdsLastBlank_ = false;
    mutable bool unsorted_ = false;  // rows came out of order since the last sort
    int stride_ = 0;                 // words a row
    std::size_t count_ = 0;
    FlatBuffer<std::uint64_t> words_;
    std::vector<QString> texts_;
};

// Calls f with the positions of row i as positionFields reads its line by
// the rule, and whether the line is empty: a row held as numbers gives its
// numbers without a line being made (and is a run of at least one field).
template <class F>
void rowPositions(const PositionRowList& rows, int i, FieldCountRule rule, F&& f) {
    PositionRowList::Fields numbers;
    const int held = rows.fields(i, numbers);
    if (held >= 0) {
        f(std::span<const int>(numbers.data(), std::size_t(held)), false);
        return;
    }
    const QString line = rows.line(i);
    const std::vector<int> read = positionFields(line, rule);
    f(std::span<const int>(read), line.isEmpty());
}

// Calls f with the positions of every row, in list order, as rowPositions
// gives them.
template <class F>
void forEachRowPositions(const PositionRowList& rows, FieldCountRule rule, F&& f) {
    const int n = rows.count();
    for (int i = 0; i < n; ++i) rowPositions(rows, i, rule, [&](std::span<const int> fields, bool) { f(fields); });
}

}  // namespace kx
