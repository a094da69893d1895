#include <gtest/gtest.h>

#include <QFile>

#include "common/abstract_key_grid.h"
#include "tests/support/app_folder.h"

using namespace kx;
using testing_support::AppFolder;

TEST(AbstractKeyGrid, CellValuesAscentAndRowEnd) {
    const std::pair<QString, QString> cells[] = {
        {"7", "07"}, {"05", "05"}, {"123", "123"}, {"0", ""}, {"", ""}, {"00", ""}, {"abc", ""}, {"-5", ""},
        {"99999999999999999999", ""},  // only pasting gets a text this long into the box
    };
    for (const auto& [typed, shown] : cells) EXPECT_EQ(positionCellText(typed), shown) << typed.toStdString();
    EXPECT_EQ(loadedPositionText(0), QStringLiteral("00"));  // a field without a number still shows

    struct Ascent {
        const char* cell;
        const char* left;
        bool breaks;
    };
    for (const Ascent a : {Ascent{"03", "05", true}, Ascent{"05", "05", true}, Ascent{"07", "05", false},
                           Ascent{"", "05", false}, Ascent{"03", "", false}, Ascent{"00", "05", false}})
        EXPECT_EQ(breaksAscent(QString::fromLatin1(a.cell), QString::fromLatin1(a.left)), a.breaks)
            << a.cell << " after " << a.left;

    struct RowEnd {
        const char* text;
        int rowEnd;
        bool reset;
    };
    for (const RowEnd r : {RowEnd{"6", 6, false}, RowEnd{"14", 14, false}, RowEnd{"1", 1, false},
                           RowEnd{"6.5", 6, false}, RowEnd{"20", 14, true}, RowEnd{"0", 14, true},
                           RowEnd{"", 14, true}, RowEnd{"x", 14, true}, RowEnd{"-3", 14, true}}) {
        const RowEndEntry e = readRowEnd(QString::fromLatin1(r.text));
        EXPECT_EQ(e.rowEnd, r.rowEnd) << r.text;
        EXPECT_EQ(e.reset, r.reset) << r.text;
    }
}

TEST(AbstractKeyGrid, EnterStepsToTheRowEnd) {
    struct Case {
        int col;
        bool emptied;
        int rowEnd;
        bool staysOnEmptied;
        EnterStep step;
    };
    const Case cases[] = {
        {1, false, 14, true, {2, false}},  {5, false, 6, true, {6, false}},  {6, false, 6, true, {6, true}},
        {14, false, 14, true, {14, true}}, {3, true, 14, true, {3, false}},  {3, true, 14, false, {4, false}},
        {9, false, 6, true, {6, true}},  // beyond the row end: back to it
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepAfterEnter(c.col, c.emptied, c.rowEnd, c.staysOnEmptied), c.step) << c.col << " " << c.rowEnd;
}

TEST(AbstractKeyGrid, AFileLargerThanTheGridIsRefusedWhole) {
    const QString fourteen = QStringLiteral("001 002 003 004 005 006 007 008 009 010 011 012 013 014 ");
    struct Case {
        const char* name;
        QStringList lines;
        KeyGridLoad result;
        std::size_t rows;
    };
    const Case cases[] = {
        {"999 rows", QStringList(999, "001 "), KeyGridLoad::Loaded, 999},
        {"1000 rows", QStringList(1000, "001 "), KeyGridLoad::TooLarge, 0},
        {"14 fields", {fourteen}, KeyGridLoad::Loaded, 1},
        {"15 fields", {"001 ", fourteen + "015"}, KeyGridLoad::TooLarge, 0},
        {"empty", {}, KeyGridLoad::Loaded, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFolder f;
        f.write("k.txt", c.lines);
        const KeyGridFile file = readKeyGridFile(f.file("k.txt"), FieldCountRule::Nearest);
        EXPECT_EQ(file.result, c.result);
        EXPECT_EQ(file.rows.size(), c.rows);
    }
    AppFolder f;
    EXPECT_EQ(readKeyGridFile(f.file("missing.txt"), FieldCountRule::Nearest).result, KeyGridLoad::CannotOpen);
    f.writeRaw("bytes.txt", QByteArray("\x00\xff\"\x9a\r\n,,\r", 9));
    EXPECT_EQ(readKeyGridFile(f.file("bytes.txt"), FieldCountRule::Nearest).result, KeyGridLoad::Loaded);
}

TEST(AbstractKeyGrid, ALoadedRowKeepsItsTrailingBlanksAsFieldsWithoutANumber) {
    AppFolder f;
    f.write("k.txt", {"  001 002 ", "001 002     ", "\"003 004    \""});
    const std::vector<std::vector<int>> rows{{1, 2}, {1, 2, 0}, {3, 4, 0}};
    for (const FieldCountRule rule : {FieldCountRule::Nearest, FieldCountRule::IntegerPart})
        EXPECT_EQ(readKeyGridFile(f.file("k.txt"), rule).rows, rows);
}

namespace {

// The cells of a grid given as rows of cells, "" for an empty cell.
std::function<QString(int, int)> cellsOf(const std::vector<std::vector<QString>>& grid) {
    return [&grid](int r, int c) {
        if (r > int(grid.size()) || c > int(grid[std::size_t(r - 1)].size())) return QString();
        return grid[std::size_t(r - 1)][std::size_t(c - 1)];
    };
}

}  // namespace

TEST(AbstractKeyGrid, CellsWithoutAPositionCanBeLeftOutWhileTheRowGoesOn) {
    // pasted text, a loaded "00" and a pasted negative number hold no position
    const std::vector<std::vector<QString>> grid = {
        {"00", "05", "abc", "-3", "09"}, {"00"}, {"x", "00"}, {"02"}, {}, {"04"}};
    const auto cell = cellsOf(grid);
    // rows left without a position are not written, and the key goes on
    EXPECT_EQ(keyGridRows(cell, NoPositionCell::LeftOut), (std::vector<std::vector<int>>{{5, 9}, {2}}));
}

TEST(AbstractKeyGrid, SavedRowsEndAtTheFirstEmptyCellAndTheKeyAtTheFirstEmptyRow) {
    // rows of cells, "" for an empty cell
    const std::vector<std::vector<QString>> grid = {
        {"05", "17", "123"}, {"01", "02", "", "09"}, {"7"}, {"00", "03"}, {}, {"04"}};
    const auto cell = cellsOf(grid);
    EXPECT_EQ(keyGridRows(cell), (std::vector<std::vector<int>>{{5, 17, 123}, {1, 2}, {7}, {0, 3}}));
    EXPECT_TRUE(keyGridRows([](int, int) { return QString(); }).empty());
    EXPECT_EQ(lastUsedRow([&cell](int r) { return cell(r, 1); }), 6);
    EXPECT_EQ(lastUsedRow([](int r) { return r == 999 ? QStringLiteral("01") : QString(); }), 999);
    EXPECT_EQ(lastUsedRow([](int) { return QStringLiteral("00"); }), 0);
}
