#include "keytransform/bankextend/base_key.h"

#include <gtest/gtest.h>

#include <random>

#include "common/items.h"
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

// The load as it was: the whole file decoded, its items taken one by one
// with the item reader and judged as texts.
std::optional<LoadedBaseKey> loadAsTexts(const QString& path) {
    auto content = kx::readTextFile(path);
    if (!content) return std::nullopt;
    kx::ItemReader reader(std::move(*content));
    QStringList items;
    QStringView item;
    while (reader.readTextView(item)) items.append(item.toString());
    return baseKeyFromItems(items);
}

// A random line of a key file: mostly good rows of cells, now and then a
// row with a blank too many or too few, a quoted row, two rows joined by a
// comma, a serial written short, a wrong letter, an empty line.
QByteArray randomLine(std::mt19937& random) {
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    QByteArray line;
    const int cells = 1 + pick(6);
    for (int j = 0; j < cells; ++j) {
        const int serial = 1 + pick(12);
        line += pick(40) == 0 ? QByteArray("  ") + QByteArray::number(serial % 10)
                              : QByteArray::number(serial).rightJustified(3, '0');
        line += ':';
        line += pick(60) == 0 ? 'X' : "HDV"[pick(3)];
        line += ' ';
    }
    switch (pick(12)) {
    case 0: line.chop(1); break;
    case 1: line.chop(3); break;
    case 2: line = '"' + line + '"'; break;
    case 3: line = line.trimmed() + ",004:D 009:H "; break;
    case 4: line = "  " + line; break;
    default: break;
    }
    return pick(80) == 0 ? QByteArray() : line;
}

}  // namespace

// The file read in blocks straight into the sorted rows gives what the item
// reader's texts gave: the same rows, marks, figures and problem.
TEST(BaseKeyLoad, ReadingInBlocksGivesWhatTheItemTextsGave) {
    std::mt19937 random(62);
    testing_support::AppFolder folder;
    const QString path = folder.file("key.txt");
    for (int k = 0; k < 300; ++k) {
        QByteArray content;
        const int lineCount = 1 + int(random() % 12);
        for (int i = 0; i < lineCount; ++i) content += randomLine(random) + "\r\n";
        if (random() % 4 == 0) content.chop(2);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        SCOPED_TRACE(content.toStdString());

        const std::optional<LoadedBaseKey> expected = loadAsTexts(path);
        ASSERT_TRUE(expected.has_value());
        BaseKey key = baseKeyFromItems({QStringLiteral("020:V ")}).key;
        const std::optional<LoadProblem> problem = loadBaseKey(path, key);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, expected->problem);
        EXPECT_EQ(lines(key.rows), lines(expected->key.rows));
        EXPECT_EQ(key.flags, expected->key.flags);
        EXPECT_EQ(key.lastRowCells, expected->key.lastRowCells);
    }
}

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

// Taken rows of one length, each length a packed row can hold and one past
// it, in no order, some twice, any letters: the base key the same rows
// loaded as texts give, with the length of the rows as the last row's.
TEST(BaseKeyLoad, TakenRowsOfOneLengthAreTheKeyTheirTextsLoad) {
    std::mt19937 random(88);
    for (const int length : {1, 4, 5, 6, 10, 11, 14, 15, 16}) {
        SCOPED_TRACE(length);
        QStringList texts;
        for (int r = 0; r < 200; ++r) {
            if (r > 0 && random() % 8 == 0) {
                texts.append(texts[qsizetype(random() % unsigned(r))]);
                continue;
            }
            QString row;
            for (int j = 0, serial = 0; j < length; ++j) {
                serial += 1 + int(random() % 3);
                row += kx::pickCell(serial, u"HDV"[random() % 3]);
            }
            texts.append(row);
        }
        kx::KeyRows rows;
        for (const QString& text : texts) rows.addLine(text);
        BaseKey key = baseKeyFromItems({QStringLiteral("099:V ")}).key;
        takeRows(key, rows);
        const LoadedBaseKey loaded = baseKeyFromItems(texts);
        EXPECT_EQ(lines(key.rows), lines(loaded.key.rows));
        EXPECT_EQ(key.flags, loaded.key.flags);
        EXPECT_EQ(key.lastRowCells, length);
    }
}
