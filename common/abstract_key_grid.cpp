#include "common/abstract_key_grid.h"

#include <cmath>

#include "common/numbers.h"

namespace kx {

namespace {

const QString kEditorTitle = QStringLiteral("tipp");

// The number a text begins with as a whole number; a text too long for one
// (only pasting gets it there) counts as no number.
long long leadingWhole(QStringView text) {
    const double value = Val(text);
    return std::abs(value) < 1e9 ? RoundBankers(value) : 0;
}

}  // namespace

QString positionCellText(QStringView typed) {
    const long long value = leadingWhole(typed);
    return value < 1 ? QString() : Format(double(value), u"00");
}

QString loadedPositionText(int position) { return Format(double(position), u"00"); }

int cellPosition(QStringView cell) { return int(leadingWhole(cell)); }

bool breaksAscent(QStringView cell, QStringView left) {
    const int value = cellPosition(cell);
    return value != 0 && value <= cellPosition(left);
}

RowEndEntry readRowEnd(QStringView text) {
    const long long value = leadingWhole(text);
    if (value < 1 || value > kKeyGridPositions) return {kKeyGridPositions, true};
    return {int(value), false};
}

EnterStep stepAfterEnter(int col, bool cellEmptied, int rowEnd, bool staysOnEmptied) {
    const int next = cellEmptied && staysOnEmptied ? col : col + 1;
    if (next > rowEnd) return {rowEnd, true};
    return {next, false};
}

int lastUsedRow(const std::function<QString(int row)>& firstCell) {
    for (int r = kKeyGridRows; r >= 1; --r)
        if (cellPosition(firstCell(r)) != 0) return r;
    return 0;
}

namespace {

// The grid's rows as the file hands them out, row by row: a row of more
// fields than the grid holds stops the read at once, so a file of junk lines
// is refused at its first one and held no further; a row past the grid's
// last is only counted, the read going on to the end (a file changed while
// it is read is then said to be so) with nothing more held.
class KeyGridSink : public PositionRowSink {
public:
    explicit KeyGridSink(FieldCountRule rule) : rule_(rule) {}
    std::vector<std::vector<int>> rows;
    bool tooLarge = false;

    bool writtenRow(std::span<const int> fields) override {
        // a run of written fields reads as its numbers whatever the rule
        if (fields.size() > std::size_t(kKeyGridPositions)) return stop();
        if (!full()) rows.emplace_back(fields.begin(), fields.end());
        return true;
    }
    bool plainRow(std::string_view row) override { return textRow(QString::fromLatin1(row.data(), qsizetype(row.size()))); }
    bool textRow(const QString& row) override {
        if (positionFieldCount(row.size(), rule_) > kKeyGridPositions) return stop();
        if (!full()) rows.push_back(positionFields(row, rule_));
        return true;
    }

private:
    bool stop() {
        tooLarge = true;
        return false;
    }
    bool full() {
        if (rows.size() >= std::size_t(kKeyGridRows)) tooLarge = true;
        return tooLarge;
    }
    FieldCountRule rule_;
};

}  // namespace

KeyGridFile readKeyGridFile(const QString& path, FieldCountRule rule) {
    KeyGridFile file;
    // both editors take a row as its item, up to the comma or the line end
    KeyGridSink sink(rule);
    if (!readPositionRows(path, RowEnds::TrailingKept, sink, &file.failure)) return file;
    if (sink.tooLarge) {
        file.result = KeyGridLoad::TooLarge;
        return file;
    }
    file.rows = std::move(sink.rows);
    file.result = KeyGridLoad::Loaded;
    return file;
}

std::vector<std::vector<int>> keyGridRows(const std::function<QString(int row, int col)>& cellText,
                                          NoPositionCell noPosition) {
    const bool leaveOut = noPosition == NoPositionCell::LeftOut;
    std::vector<std::vector<int>> rows;
    for (int r = 1; r <= kKeyGridRows; ++r) {
        if (cellText(r, 1).isEmpty()) break;
        std::vector<int> row;
        for (int c = 1; c <= kKeyGridPositions; ++c) {
            const QString text = cellText(r, c);
            if (text.isEmpty()) break;
            const int position = cellPosition(text);
            if (leaveOut && position < 1) continue;
            row.push_back(position);
        }
        if (leaveOut && row.empty()) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

Message keyGridTooLarge() {
    return critical(QStringLiteral("A táblázatba legfeljebb 999 sor és soronként 14 szám fér !"), kEditorTitle);
}

Message noRowSelected() { return critical(QStringLiteral("Nincs sor kíválasztva !"), kEditorTitle); }

}  // namespace kx
