#include "keytransform/bankextend/base_key.h"

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "tests/support/app_folder.h"

using namespace bankextend;

namespace {

QStringList lines(const kx::LineList& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

// The key of a file's content, written as the file would hold it.
LoadedBaseKey loadContent(const QByteArray& content) {
    testing_support::AppFolder folder;
    QFile file(folder.file("key.txt"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    LoadedBaseKey loaded;
    const auto problem = loadBaseKey(folder.file("key.txt"), loaded.key);
    EXPECT_TRUE(problem.has_value());
    loaded.problem = problem.value_or(LoadProblem::None);
    return loaded;
}

}  // namespace

TEST(BaseKeyLoad, EveryFaultyFileLeavesNoKeyAndNamesItsFault) {
    struct Case {
        const char* what;
        QByteArray content;
        LoadProblem problem;
    };
    const Case cases[] = {
        {"an empty line between rows", "001:H 002:D \r\n\r\n003:V 004:H \r\n", LoadProblem::NotAKeyRow},
        {"a row without its colon", "001:H 002:D \r\n003-V 004:H \r\n", LoadProblem::NotAKeyRow},
        {"a comma leaves a piece that is no row", "001:H 002:D ,x\r\n", LoadProblem::NotAKeyRow},
        {"a letter other than H, D, V", "001:H 002:D \r\n003:V 004:X \r\n", LoadProblem::BadCell},
        {"a lower-case letter", "001:h 002:D \r\n", LoadProblem::BadCell},
        {"a serial that is no number", "001:H 0a2:D \r\n", LoadProblem::BadCell},
        {"a serial with a sign", "001:H -12:D \r\n", LoadProblem::BadCell},
        {"a row cut inside its last cell", "001:H 002:D \r\n003:V 00\r\n", LoadProblem::BadCell},
        {"a row cut after its serial", "001:H 002\r\n", LoadProblem::BadCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedBaseKey loaded = loadContent(c.content);
        EXPECT_EQ(loaded.problem, c.problem);
        EXPECT_TRUE(loaded.key.empty());
        EXPECT_EQ(loaded.key.markedCells(3000), 0);
        EXPECT_EQ(loaded.key.lastRowCells, 0);
    }
    EXPECT_EQ(loadProblemMessage(LoadProblem::NotAKeyRow).text, QStringLiteral("Hibás kulcsformátun !"));
    EXPECT_EQ(loadProblemMessage(LoadProblem::NotAKeyRow).title, QStringLiteral("KALVEX'99"));
    EXPECT_EQ(loadProblemMessage(LoadProblem::BadCell).text, QStringLiteral("Hibás kulcs formátum !"));
    EXPECT_EQ(loadProblemMessage(LoadProblem::BadCell).title, QStringLiteral("Dorvak-Soft/2015"));
}

TEST(BaseKeyLoad, RowsStandInTextOrderWithTheirCellsMarked) {
    // a quoted row keeps its last blank, unquoted rows lose theirs, a comma
    // splits rows
    const LoadedBaseKey loaded =
        loadContent("\"003:V 004:H \"\r\n001:H 002:D\r\n001:D 002:D 007:V,001:H 002:D 005:D \r\n");
    ASSERT_EQ(loaded.problem, LoadProblem::None);
    EXPECT_EQ(lines(loaded.key.rows),
              (QStringList{"001:D 002:D 007:V", "001:H 002:D", "001:H 002:D 005:D", "003:V 004:H "}));
    // event 1 marked twice (H and D): two marked cells
    for (int cell : {1, 2, 5, 9, 10, 14, 21}) EXPECT_EQ(loaded.key.flags[std::size_t(cell)], 1) << cell;
    EXPECT_EQ(loaded.key.markedCells(30), 7);
    // the cells of the last row of the list
    EXPECT_EQ(loaded.key.lastRowCells, 2);
}

TEST(BaseKeyLoad, ARowHasItsCellsWithOrWithoutItsLastBlank) {
    for (const char* row : {"001:H 002:D 003:V", "001:H 002:D 003:V "}) {
        const LoadedBaseKey loaded = baseKeyFromItems({QString::fromLatin1(row)});
        EXPECT_EQ(loaded.key.lastRowCells, 3) << row;
    }
}

TEST(BaseKeyLoad, SerialsOutsideTheOfferMarkNoVisibleCell) {
    // 500 lies beyond a 10-event offer, 000 names no event: both load
    const LoadedBaseKey loaded = baseKeyFromItems({QStringLiteral("000:H 002:D 500:V ")});
    ASSERT_EQ(loaded.problem, LoadProblem::None);
    EXPECT_EQ(loaded.key.markedCells(30), 1);
    EXPECT_EQ(loaded.key.flags[std::size_t(kx::cellIndex(500, 3))], 1);
    EXPECT_EQ(loaded.key.rows.line(0), QStringLiteral("000:H 002:D 500:V "));
}

TEST(BaseKeyLoad, AFileThatCannotBeReadIsNoLoad) {
    testing_support::AppFolder folder;
    BaseKey key = baseKeyFromItems({QStringLiteral("001:H ")}).key;
    EXPECT_FALSE(loadBaseKey(folder.file("missing.txt"), key).has_value());
    EXPECT_EQ(key.rows.count(), 1);
}

TEST(BaseKeyLoad, TakenRowsBecomeTheBaseKeyInTextOrder) {
    BaseKey key = baseKeyFromItems({QStringLiteral("009:H ")}).key;
    kx::KeyRows rows;
    rows.addLine(QStringLiteral("003:V 004:H 006:D "));
    rows.addLine(QStringLiteral("001:H 006:D "));
    takeRows(key, rows);
    EXPECT_EQ(lines(key.rows), (QStringList{"001:H 006:D ", "003:V 004:H 006:D "}));
    EXPECT_EQ(key.flags[std::size_t(kx::cellIndex(9, 1))], 0);
    EXPECT_EQ(key.markedCells(30), 4);
    // the last of the rows given, not of the sorted list
    EXPECT_EQ(key.lastRowCells, 2);
}
