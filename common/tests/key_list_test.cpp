#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "common/numbers.h"
#include "common/key_list.h"
#include "common/text_file.h"

using namespace kx;

TEST(KeyList, OddsTextIsTheMaskRightAlignedInTenCharacters) {
    struct Case {
        double odds;
        const char* text;
    };
    const Case cases[] = {
        {4.0, "      4.00"},         {0.5, "       .50"},         {0.0, "       .00"},
        {2.675, "      2.68"},       {1234567.891, "1234567.89"}, {9999999.994, "9999999.99"},
        {12345678.0, "12345678.00"},  // too wide for the field: the whole value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odds);
        EXPECT_EQ(rowOddsText(c.odds), QString::fromLatin1(c.text));
    }
}

TEST(KeyList, FastOddsTextAgreesWithTheMask) {
    // products of real odds, halves of a cent included
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cents(101, 5000);
    for (int i = 0; i < 20000; ++i) {
        double product = 1;
        const int picks = 1 + i % 6;
        for (int k = 0; k < picks; ++k) product *= cents(random) / 100.0;
        const QString mask = kx::Format(product, u"######.00");
        ASSERT_EQ(rowOddsText(product), mask.rightJustified(10, u' ')) << product;
        ASSERT_EQ(roundedRowOdds(product), kx::Val(mask)) << product;
    }
    // a single's product rounds as the single's own text does
    EXPECT_EQ(rowOddsText(oddsFromSingle(2.675f)), QStringLiteral("      2.68"));
    EXPECT_EQ(rowOddsText(oddsFromSingle(1.5f * 2.1f)), kx::Format(1.5f * 2.1f, u"######.00").rightJustified(10, u' '));
}

TEST(KeyList, AProgramsOwnOddsFormWritesAndSortsItsTexts) {
    // a wider field for a program with a higher maximum: its texts still sort
    // as their values, and a product too wide even for it keeps its place
    KeyList list;
    list.setRowOddsForm({QStringLiteral("########.00"), 12});
    for (double odds : {123456789.0, 40000000.5, 2.0, 99999.99}) list.addRow(std::vector<KeyCell>{{1, 1}}, odds, false);
    EXPECT_EQ(list.odds.line(1), QStringLiteral(" 40000000.50"));
    const QStringList sorted{list.sorted.line(0), list.sorted.line(1), list.sorted.line(2), list.sorted.line(3)};
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("        2.00"), QStringLiteral("    99999.99"),
                                   QStringLiteral(" 40000000.50"), QStringLiteral("123456789.00")}));
    // a text in the form is taken back as its value, not as a free line
    list.sorted.addLine(QStringLiteral("        1.50"));
    EXPECT_TRUE(list.sorted.holdsOddsOnly());
    EXPECT_EQ(list.sorted.line(0), QStringLiteral("        1.50"));
    // other masks than '#' digits and ".00" go through the mask
    EXPECT_EQ(rowOddsText(2.5, {QStringLiteral("0.000"), 8}), QStringLiteral("   2.500"));
}

TEST(KeyList, RowsComeBackAsTheirText) {
    KeyRows rows;
    const std::vector<KeyCell> cells{{2, 1}, {5, 2}, {120, 3}};
    rows.addRow(cells, false);
    rows.addRow(cells, true);
    rows.addRow(cells, false, false);
    for (const char* line : {"001:H 002:D ", "* 001:V ", "001:H 002:D", "  1  1.40  *", "001:X ", "01:H ", ""})
        rows.addLine(QString::fromLatin1(line));
    const QStringList expected{"002:H 005:D 120:V ", "* 002:H 005:D 120:V ", "002:H 005:D 120:V",
                               "001:H 002:D ",       "* 001:V ",             "001:H 002:D",
                               "  1  1.40  *",       "001:X ",               "01:H ",
                               ""};
    ASSERT_EQ(rows.count(), expected.size());
    for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.line(i), expected[i]) << i;
    EXPECT_TRUE(rows.holdsCells(3));
    EXPECT_FALSE(rows.holdsCells(6));
    EXPECT_TRUE(rows.beginsWithMark(1));
    EXPECT_TRUE(rows.beginsWithMark(4));
    EXPECT_FALSE(rows.beginsWithMark(0));
}

TEST(KeyList, SortedListOrdersOddsAndTakesFreeLines) {
    KeyList list;
    for (double v : {12.0, 3.5, 100.0, 0.5, 7.0}) list.addRow(std::vector<KeyCell>{{1, 1}}, v, false);
    EXPECT_EQ(list.sorted.line(0), QStringLiteral("       .50"));
    EXPECT_EQ(list.sorted.line(4), QStringLiteral("    100.00"));
    EXPECT_EQ(list.odds.line(0), QStringLiteral("     12.00"));  // List3 keeps the row order
    const KeyListStatistics s = list.statistics();
    EXPECT_EQ(s.count, QStringLiteral("5"));
    EXPECT_EQ(s.minimum, QStringLiteral("0.10"));
    EXPECT_EQ(s.maximum, QStringLiteral("20.00"));

    // a stake table: free lines sorted as text, not numbers
    list.sorted.clear();
    list.sorted.addLine("  2  100");
    list.sorted.addLine("  1   50");
    EXPECT_FALSE(list.sorted.holdsOddsOnly());
    EXPECT_EQ(list.sorted.line(0), QStringLiteral("  1   50"));
    list.rebuildSorted();
    EXPECT_TRUE(list.sorted.holdsOddsOnly());
    EXPECT_EQ(list.sorted.count(), 5);
}

TEST(KeyList, StatisticsSkipWhatCannotBeMade) {
    const KeyListStatistics empty = keyListStatistics(0, {}, {});
    EXPECT_EQ(empty.count, QStringLiteral("0"));
    EXPECT_FALSE(empty.minimum);
    EXPECT_FALSE(empty.maximum);
    const KeyListStatistics text = keyListStatistics(2, u"  1  Tét", u"     10.00");
    EXPECT_FALSE(text.minimum);
    EXPECT_EQ(text.maximum, QStringLiteral("5.00"));
}

TEST(KeyList, DeletingARowKeepsTheListsTogether) {
    KeyList list;
    list.addRow(std::vector<KeyCell>{{1, 1}}, 4.0, false);
    list.addRow(std::vector<KeyCell>{{2, 1}}, 2.0, false);
    list.addRow(std::vector<KeyCell>{{3, 1}}, 3.0, false);
    EXPECT_FALSE(deleteKeyRow(list, 3));
    ASSERT_TRUE(deleteKeyRow(list, 1));
    EXPECT_EQ(list.rows.line(1), QStringLiteral("003:H "));
    EXPECT_EQ(list.odds.line(1), QStringLiteral("      3.00"));
    EXPECT_EQ(list.sorted.line(0), QStringLiteral("      3.00"));
    EXPECT_EQ(list.sorted.count(), 2);
}

TEST(KeyList, FixedPickExtendsEveryRowInEventOrder) {
    KeyList list;
    list.rows.addLine("002:H 005:D ");
    list.odds.addLine("      4.00");
    list.rows.addLine("001:D 002:H ");
    list.odds.addLine("      6.40");
    list.rebuildSorted();
    ASSERT_EQ(extendByFixedPick(list, {3, 3, 2.5}), FixedPickResult::Extended);
    EXPECT_EQ(list.rows.line(0), QStringLiteral("002:H 003:V 005:D "));
    EXPECT_EQ(list.rows.line(1), QStringLiteral("001:D 002:H 003:V "));
    EXPECT_EQ(list.odds.line(0), QStringLiteral("     10.00"));
    EXPECT_EQ(list.odds.line(1), QStringLiteral("     16.00"));
    EXPECT_EQ(list.sorted.line(1), QStringLiteral("     16.00"));
    // the fixed pick's event in any row, any letter: nothing changes
    for (int serial : {5, 2, 3}) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(extendByFixedPick(list, {serial, 1, 2.0}), FixedPickResult::Overlap);
        EXPECT_EQ(list.rows.line(0), QStringLiteral("002:H 003:V 005:D "));
    }
}

TEST(KeyList, FixedPickOnMarkedShortAndOtherRows) {
    KeyList list;
    list.rows.addLine("* 004:H 001:V ");  // marked: extended behind its mark
    list.rows.addLine("002:D 001:H");     // no blank after the last cell
    list.odds.add(3.0);                   // List3 shorter than List2: the second row's odds read 0
    list.rebuildSorted();
    ASSERT_EQ(extendByFixedPick(list, {3, 1, 2.0}), FixedPickResult::Extended);
    EXPECT_EQ(list.rows.line(0), QStringLiteral("* 001:V 003:H 004:H "));
    EXPECT_EQ(list.rows.line(1), QStringLiteral("001:H 002:D 003:H "));
    EXPECT_EQ(list.odds.line(0), QStringLiteral("      6.00"));
    EXPECT_EQ(list.odds.line(1), QStringLiteral("       .00"));
    EXPECT_EQ(list.odds.count(), 2);
    // a line that is no key row is cut into cells as it stands; it never stops the run
    list.rows.addLine("  9  1.40  *");
    EXPECT_EQ(extendByFixedPick(list, {6, 2, 1.5}), FixedPickResult::Extended);
    EXPECT_EQ(list.rows.count(), 3);
    EXPECT_EQ(list.odds.count(), 3);
    EXPECT_EQ(extendByFixedPick(list, {9, 2, 1.5}), FixedPickResult::Overlap);
}

namespace {

// "II" as it was first written, row by row on cells and texts: what the step
// must still give on keys of every form.
QStringView referenceWithoutMark(QStringView text, bool& marked) {
    marked = text.startsWith(kOverMaxMark);
    return marked ? text.mid(2) : text;
}

QString referenceExtendedText(QStringView row, const QString& cell) {
    const QString extended = trimBlanks(row.toString()) + u' ' + cell;
    QStringList cells;
    for (int j = 0, n = cellCount(extended); j < n; ++j) cells.append(cellText(extended, j));
    std::sort(cells.begin(), cells.end(), [](const QString& a, const QString& b) { return compareCp1250(a, b) < 0; });
    QString out;
    for (const QString& c : cells) out += c + u' ';
    return out;
}

FixedPickResult referenceFixedPick(KeyList& list, const FixedPick& pick) {
    const int rowCount = list.rows.count();
    for (int i = 0; i < rowCount; ++i) {
        if (list.rows.holdsCells(i)) {
            for (const KeyCell& c : list.rows.cells(i))
                if (c.serial == pick.serial) return FixedPickResult::Overlap;
            continue;
        }
        bool marked = false;
        const QString text = list.rows.line(i);
        const QStringView body = referenceWithoutMark(text, marked);
        for (int j = 0, n = cellCount(body); j < n; ++j)
            if (cellSerial(body, j) == pick.serial) return FixedPickResult::Overlap;
    }
    const KeyCell fixed{qint16(pick.serial), qint8(pick.column)};
    const QString fixedCell = pickCell(pick.serial, columnLetter(pick.column));
    const auto cellBefore = [](const KeyCell& a, const KeyCell& b) {
        return a.serial != b.serial ? a.serial < b.serial
                                    : compareCp1250(QString(columnLetter(a.column)), QString(columnLetter(b.column))) < 0;
    };
    std::vector<QString> lines;
    std::vector<bool> marks;
    std::vector<std::vector<KeyCell>> rows;
    std::vector<double> odds;
    for (int i = 0; i < rowCount; ++i) {
        odds.push_back((i < list.odds.count() ? roundedRowOdds(list.odds.value(i)) : 0.0) * pick.odds);
        if (list.rows.holdsCells(i)) {
            std::vector<KeyCell> cells = list.rows.cells(i);
            cells.push_back(fixed);
            std::stable_sort(cells.begin(), cells.end(), cellBefore);
            rows.push_back(cells);
            marks.push_back(list.rows.marked(i));
            lines.emplace_back();
        } else {
            bool marked = false;
            const QString text = list.rows.line(i);
            const QString extended = referenceExtendedText(referenceWithoutMark(text, marked), fixedCell);
            rows.emplace_back();
            marks.push_back(false);
            lines.push_back(marked ? kOverMaxMark.toString() + extended : extended);
        }
    }
    list.clear();
    for (int i = 0; i < rowCount; ++i) {
        list.odds.add(odds[std::size_t(i)]);
        list.sorted.add(odds[std::size_t(i)]);
        if (rows[std::size_t(i)].empty()) {
            list.rows.addLine(lines[std::size_t(i)]);
        } else {
            list.rows.addRow(rows[std::size_t(i)], marks[std::size_t(i)], true);
        }
    }
    return FixedPickResult::Extended;
}

enum class KeyForm { Generated, GeneratedUnordered, Doubles, Marked, MixedLengths, WithTextLines, TrimmedFirst, FewerOdds };

// A random key of the given form, the same for the same seed; serials 1..12
// and 20..30, so that a fix on 13..19 extends it and one on 1..12 may not.
void fillKey(KeyList& list, KeyForm form, unsigned seed) {
    std::mt19937 random(seed);
    const auto pickOf = [&](int n) { return int(random() % unsigned(n)); };
    const int rows = 1 + pickOf(300);
    const int length = 1 + pickOf(8);
    KeyListAppender appender(list);
    for (int i = 0; i < rows; ++i) {
        int cells = length;
        if (form == KeyForm::MixedLengths) cells = 1 + pickOf(8);
        std::vector<KeyCell> row;
        std::vector<int> serials;
        for (int s = 1; s <= 12; ++s) serials.push_back(s);
        for (int s = 20; s <= 30; ++s) serials.push_back(s);
        std::shuffle(serials.begin(), serials.end(), random);
        for (int j = 0; j < cells; ++j) row.push_back({qint16(serials[std::size_t(j)]), qint8(1 + pickOf(3))});
        const bool unordered = form == KeyForm::GeneratedUnordered && pickOf(3) == 0;
        if (!unordered) std::sort(row.begin(), row.end(), [](const KeyCell& a, const KeyCell& b) { return a.serial < b.serial; });
        // now and then one event twice, by another letter, out of letter order
        if (form == KeyForm::GeneratedUnordered && cells > 1 && pickOf(4) == 0)
            row[1] = {row[0].serial, qint8(1 + (row[0].column + pickOf(2)) % 3)};
        float single = 1.0f;
        for (const KeyCell& c : row) single *= 1.1f + 0.01f * float((c.serial * 7 + c.column) % 37);
        const double value = double(pickOf(1000000)) / 1000.0;
        switch (form) {
            case KeyForm::Generated:
            case KeyForm::GeneratedUnordered:
            case KeyForm::MixedLengths: appender.add(row, single, false); break;
            case KeyForm::Marked: appender.add(row, single, pickOf(5) == 0); break;
            case KeyForm::TrimmedFirst: appender.add(row, single, false, i > 0); break;
            case KeyForm::Doubles:
            case KeyForm::FewerOdds:
                list.rows.appendRow(row, false);
                if (form == KeyForm::Doubles || i % 3 != 2) list.odds.add(value);
                break;
            case KeyForm::WithTextLines:
                if (pickOf(10) == 0) {
                    list.rows.addLine(QStringLiteral("  %1  1.40  *").arg(pickOf(30)));
                } else {
                    list.rows.appendRow(row, false);
                }
                list.odds.add(value);
                break;
        }
    }
    if (form == KeyForm::Doubles || form == KeyForm::FewerOdds || form == KeyForm::WithTextLines) list.rebuildSorted();
}

}  // namespace

TEST(KeyList, FixedPickGivesWhatTheRowByRowWayGaveOnKeysOfEveryForm) {
    const KeyForm forms[] = {KeyForm::Generated, KeyForm::GeneratedUnordered, KeyForm::Doubles,      KeyForm::Marked,
                             KeyForm::MixedLengths, KeyForm::WithTextLines,    KeyForm::TrimmedFirst, KeyForm::FewerOdds};
    int extended = 0, overlaps = 0;
    for (const KeyForm form : forms) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            // odd seeds a fix on an event no row has, even ones on one many rows have
            const int serial = seed % 2 ? int(13 + seed % 7) : int(1 + seed % 12);
            const FixedPick pick{serial, int(1 + seed % 3), 1.0 + 0.137 * double(seed)};
            SCOPED_TRACE(testing::Message() << "form " << int(form) << " seed " << seed << " fix " << pick.serial);
            KeyList list, reference;
            fillKey(list, form, seed);
            fillKey(reference, form, seed);
            const FixedPickResult want = referenceFixedPick(reference, pick);
            ASSERT_EQ(extendByFixedPick(list, pick), want);
            (want == FixedPickResult::Extended ? extended : overlaps) += 1;
            ASSERT_EQ(list.rows.count(), reference.rows.count());
            ASSERT_EQ(list.odds.count(), reference.odds.count());
            ASSERT_EQ(list.sorted.count(), reference.sorted.count());
            for (int i = 0; i < list.rows.count(); ++i) {
                ASSERT_EQ(list.rows.line(i), reference.rows.line(i)) << "row " << i;
                ASSERT_EQ(list.rows.marked(i), reference.rows.marked(i)) << "row " << i;
                // the very same double, not one rounded another way
                ASSERT_EQ(list.odds.value(i), reference.odds.value(i)) << "row " << i;
                ASSERT_EQ(list.odds.line(i), reference.odds.line(i)) << "row " << i;
                ASSERT_EQ(list.sorted.line(i), reference.sorted.line(i)) << "row " << i;
            }
        }
    }
    EXPECT_GE(extended, 40);
    EXPECT_GT(overlaps, 5);
}

TEST(KeyList, AFullSystemRowTakesLittleRoom) {
    KeyList list;
    const int n = 100000;
    list.reserve(n, 14);
    std::vector<KeyCell> cells(14);
    for (int j = 0; j < 14; ++j) cells[std::size_t(j)] = {qint16(j + 1), qint8(j % 3 + 1)};
    for (int i = 0; i < n; ++i) list.addRow(cells, 1.0 + i, false);
    ASSERT_EQ(list.sorted.count(), n);
    const std::size_t bytes = list.rows.bytesUsed() + list.odds.bytesUsed() + list.sorted.bytesUsed();
    EXPECT_LE(bytes / n, 64u);
    // a generator's rows: their cells, two singles and a bit for the mark
    KeyList generated;
    generated.reserve(n, 14);
    {
        KeyListAppender rows(generated);
        for (int i = 0; i < n; ++i) rows.add(cells, 1.0f + float(i), i % 3 == 0);
    }
    const std::size_t held = generated.rows.bytesUsed() + generated.odds.bytesUsed() + generated.sorted.bytesUsed();
    EXPECT_LE(double(held) / n, 14 * 2 + 4 + 4 + 0.2);
}

namespace {

QStringList allLines(const LineList& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out.append(list.line(i));
    return out;
}

// Rows taken in blocks read as the same rows added one by one: lines, codes,
// marks and blanks.
void expectTheSameRows(const KeyRows& blocks, const KeyRows& single) {
    ASSERT_EQ(blocks.count(), single.count());
    EXPECT_EQ(allLines(blocks), allLines(single));
    const auto uniform = blocks.uniformCellCodes(), expected = single.uniformCellCodes();
    EXPECT_TRUE(std::equal(uniform.begin(), uniform.end(), expected.begin(), expected.end()));
    for (int i = 0; i < single.count(); ++i) {
        EXPECT_EQ(blocks.beginsWithMark(i), single.beginsWithMark(i)) << i;
        EXPECT_EQ(blocks.endsInBlank(i), single.endsInBlank(i)) << i;
    }
}

}  // namespace

TEST(KeyList, GeneratedRowsShowAsRowsAddedWithTheirDoubles) {
    // singles near half cents, large, tiny and equal ones: held as singles,
    // they must show and sort exactly as the doubles they stand for
    std::mt19937 random(3);
    std::uniform_int_distribution<int> cents(100, 99999);
    std::vector<float> products;
    for (int i = 0; i < 3000; ++i) products.push_back(float(cents(random)) / 100.0f * float(1 + i % 5) / 3.0f);
    for (float f : {2.675f, 2.675f, 0.005f, 1.005f, 123456.785f, 9999999.5f, 1e9f, 0.0f})
        products.push_back(f);
    KeyList generated, reference;
    const std::vector<KeyCell> cells{{1, 1}, {4, 3}};
    {
        KeyListAppender rows(generated);
        for (float f : products) rows.add(cells, f, f > 500.0f);
    }
    for (float f : products) reference.addRow(cells, oddsFromSingle(f), f > 500.0f);
    const auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(allLines(generated.rows), allLines(reference.rows));
        EXPECT_EQ(allLines(generated.odds), allLines(reference.odds));
        EXPECT_EQ(allLines(generated.sorted), allLines(reference.sorted));
        EXPECT_EQ(generated.odds.value(17), reference.odds.value(17));
    };
    expectSame("singles");
    generated.rebuildSorted();
    expectSame("List1 rebuilt");
    // a value of another kind turns the singles into their doubles, in place
    for (KeyList* list : {&generated, &reference}) {
        list->addRow(cells, 3.14159, false);
        list->odds.addLine(QStringLiteral("      7.25"));
        list->sorted.addLine(QStringLiteral("      7.25"));
    }
    expectSame("doubles added");
    {
        KeyListAppender rows(generated);
        rows.add(cells, 2.675f, false);
    }
    reference.addRow(cells, oddsFromSingle(2.675f), false);
    expectSame("a single after doubles");
}

TEST(KeyList, AnAppenderTellsTheViewsOnceWhenItGoes) {
    KeyList list;
    int told[3] = {0, 0, 0};
    list.rows.changed = [&] { ++told[0]; };
    list.odds.changed = [&] { ++told[1]; };
    list.sorted.changed = [&] { ++told[2]; };
    const quint64 resets = list.sorted.resets();
    { KeyListAppender nothing(list); }
    EXPECT_EQ(told[0] + told[1] + told[2], 0);
    {
        KeyListAppender rows(list);
        for (int i = 0; i < 1000; ++i) rows.add(std::vector<KeyCell>{{1, 2}}, 1.5f + float(i), false);
        EXPECT_EQ(told[0] + told[1] + told[2], 0);
        EXPECT_EQ(list.rows.count(), 1000);
    }
    EXPECT_EQ(told[0], 1);
    EXPECT_EQ(told[1], 1);
    EXPECT_EQ(told[2], 1);
    EXPECT_GT(list.sorted.resets(), resets);  // the views rebuild the sorted list
    EXPECT_EQ(list.sorted.line(999), QStringLiteral("   1000.50"));
}

TEST(KeyList, RowsOfOneKindThenOthersKeepEveryText) {
    // rows of one length and blank are held without an index until a row of
    // another kind comes; each step is checked against the texts themselves
    const std::vector<KeyCell> three{{2, 1}, {5, 2}, {120, 3}};
    const std::vector<KeyCell> two{{7, 3}, {9, 1}};
    struct Step {
        const char* what;
        std::function<void(KeyRows&)> apply;
        std::function<void(QStringList&)> expect;
    };
    const QString a = QStringLiteral("002:H 005:D 120:V ");
    const std::vector<Step> steps{
        {"rows of one kind, some marked", [&](KeyRows& r) { for (int i = 0; i < 5; ++i) r.addRow(three, i % 2 == 1); },
         [&](QStringList& t) { for (int i = 0; i < 5; ++i) t.append(i % 2 == 1 ? "* " + a : a); }},
        {"a marked row taken out", [](KeyRows& r) { r.removeLine(1); }, [](QStringList& t) { t.removeAt(1); }},
        {"a text of the same kind", [](KeyRows& r) { r.addLine("* 001:D 002:V 003:H "); },
         [](QStringList& t) { t.append("* 001:D 002:V 003:H "); }},
        {"the first row taken out", [](KeyRows& r) { r.removeLine(0); }, [](QStringList& t) { t.removeAt(0); }},
        {"a row without its last blank", [&](KeyRows& r) { r.addRow(three, false, false); },
         [&](QStringList& t) { t.append(a.trimmed()); }},
        {"a shorter row", [&](KeyRows& r) { r.addRow(two, true); }, [](QStringList& t) { t.append("* 007:V 009:H "); }},
        {"a line that is no row", [](KeyRows& r) { r.addLine("  1  1.40  *"); },
         [](QStringList& t) { t.append("  1  1.40  *"); }},
        {"a row of the first kind again", [&](KeyRows& r) { r.addRow(three, false); },
         [&](QStringList& t) { t.append(a); }},
        {"a row in the middle taken out", [](KeyRows& r) { r.removeLine(3); }, [](QStringList& t) { t.removeAt(3); }},
    };
    KeyRows rows;
    QStringList texts;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(rows);
        step.expect(texts);
        EXPECT_EQ(allLines(rows), texts);
        const KeyRows copy = rows;
        EXPECT_EQ(allLines(copy), texts);
        for (int i = 0; i < rows.count(); ++i) {
            EXPECT_EQ(rows.beginsWithMark(i), texts[i].startsWith(u'*')) << i;
            if (rows.holdsCells(i)) {
                EXPECT_EQ(rows.marked(i), texts[i].startsWith(u'*')) << i;
            }
        }
    }
    EXPECT_FALSE(rows.holdsCells(5));
    EXPECT_EQ(rows.cells(4), two);
    rows.clear();
    rows.addRow(two, false);
    EXPECT_EQ(allLines(rows), QStringList{"007:V 009:H "});
}

// A key whose first line was trimmed: its first row alone lacks the last
// blank, which the rows keep without an index, through every change.
TEST(KeyList, AFirstRowWithoutTheBlankOfTheOthersKeepsEveryText) {
    const std::vector<quint16> codes{1 * 4 + 0, 2 * 4 + 1, 3 * 4 + 2};  // 001:H 002:D 003:V
    const QString row = QStringLiteral("001:H 002:D 003:V ");
    struct Step {
        const char* what;
        std::function<void(KeyRows&)> apply;
        std::function<void(QStringList&)> expect;
        bool uniform;  // all rows' codes at once
    };
    const std::vector<Step> steps{
        {"the first row without its blank", [&](KeyRows& r) { r.appendCodes(codes, false); },
         [&](QStringList& t) { t.append(row.trimmed()); }, true},
        {"the others with it", [&](KeyRows& r) { for (int i = 0; i < 3; ++i) r.appendCodes(codes, true); },
         [&](QStringList& t) { for (int i = 0; i < 3; ++i) t.append(row); }, false},
        {"the first row taken out", [](KeyRows& r) { r.removeLine(0); }, [](QStringList& t) { t.removeAt(0); }, true},
        {"all but the first taken out", [](KeyRows& r) { while (r.count() > 1) r.removeLine(1); },
         [](QStringList& t) { while (t.size() > 1) t.removeAt(1); }, true},
        {"a second row without the blank", [&](KeyRows& r) { r.appendCodes(codes, false); },
         [&](QStringList& t) { t.append(row.trimmed()); }, false},
        {"a third with it", [&](KeyRows& r) { r.appendCodes(codes, true); }, [&](QStringList& t) { t.append(row); },
         false},
    };
    KeyRows rows;
    QStringList texts;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(rows);
        step.expect(texts);
        EXPECT_EQ(allLines(rows), texts);
        EXPECT_EQ(rows.uniformCellCodes().empty(), !step.uniform);
        for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.endsInBlank(i), texts[i].endsWith(u' ')) << i;
    }
    // a row of another length gives every row its place, texts kept
    rows.clear();
    rows.appendCodes(codes, false);
    rows.appendCodes(codes, true);
    rows.appendCodes({codes.data(), 2}, true);
    EXPECT_EQ(allLines(rows), (QStringList{row.trimmed(), row, QStringLiteral("001:H 002:D ")}));

    // the rows taken from another list, whose views hear nothing
    KeyRows other;
    other.appendCodes(codes, true);
    int heard = 0, otherHeard = 0;
    rows.changed = [&] { ++heard; };
    other.changed = [&] { ++otherHeard; };
    rows.swapRows(other);
    EXPECT_EQ(allLines(rows), QStringList{row});
    EXPECT_EQ(allLines(other).size(), 3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(otherHeard, 0);
}

// Rows appended as one block of codes come out as the same rows appended one
// by one, whatever the rows before them: none, the same kind, one row
// without the blank of the others, another length, a text.
TEST(KeyList, ABlockOfCodeRowsIsItsRowsOneByOne) {
    const std::vector<quint16> three{1 * 4 + 0, 2 * 4 + 1, 3 * 4 + 2, 7 * 4 + 2, 8 * 4 + 0, 9 * 4 + 1};  // 2 rows of 3
    const std::vector<quint16> two{4 * 4 + 1, 5 * 4 + 0};
    struct Block {
        std::vector<quint16> codes;
        std::size_t length;
        bool blank;
    };
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        const char* text = nullptr;  // a line added before the last block
    };
    const Case cases[] = {
        {"into empty rows", {{three, 3, true}}},
        {"after rows of its kind", {{three, 3, false}, {three, 3, false}}},
        {"the first row alone without the blank", {{{1 * 4, 2 * 4, 3 * 4}, 3, false}, {three, 3, true}}},
        {"a blank that differs from the rows'", {{three, 3, true}, {three, 3, false}}},
        {"another length", {{three, 3, true}, {two, 2, true}, {three, 3, true}}},
        {"after a text", {{three, 3, true}, {three, 3, true}}, "  1  1.40  *"},
        {"an empty block", {{three, 3, true}, {{}, 3, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyRows blocks, single;
        for (std::size_t b = 0; b < c.blocks.size(); ++b) {
            if (c.text && b + 1 == c.blocks.size()) {
                blocks.addLine(QString::fromLatin1(c.text));
                single.addLine(QString::fromLatin1(c.text));
            }
            const Block& block = c.blocks[b];
            blocks.appendCodeRows(block.codes, block.length, block.blank);
            for (std::size_t at = 0; at < block.codes.size(); at += block.length)
                single.appendCodes(std::span(block.codes).subspan(at, block.length), block.blank);
        }
        EXPECT_EQ(allLines(blocks), allLines(single));
        EXPECT_EQ(blocks.count(), single.count());
        const auto uniform = blocks.uniformCellCodes(), same = single.uniformCellCodes();
        EXPECT_TRUE(std::equal(uniform.begin(), uniform.end(), same.begin(), same.end()));
        for (int i = 0; i < single.count(); ++i) {
            EXPECT_EQ(blocks.marked(i), false) << i;
            if (single.holdsCells(i)) {
                EXPECT_EQ(blocks.endsInBlank(i), single.endsInBlank(i)) << i;
            }
        }
    }
}

// Rows of several lengths written in the list's own room and taken a block
// at a time read as the same rows added one by one, whatever the list held
// before (nothing, rows of one length, a first row without its blank,
// marked rows, rows of several lengths) and whatever the block's rows are
// (all of the list's length, one of another, none).
TEST(KeyList, RowsOfSeveralLengthsWrittenInTheRoomAreTheRowsAddedOneByOne) {
    std::mt19937 random(91);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        KeyRows blocks, single;
        const std::size_t length = std::size_t(1 + pick(14));
        for (int step = pick(6) + 1; step > 0; --step) {
            const bool blank = pick(4) != 0;
            std::vector<quint8> lengths(std::size_t(pick(7)));
            for (quint8& n : lengths) n = quint8(pick(5) == 0 ? 1 + pick(14) : int(length));
            const bool alone = pick(4) == 0;  // a row of its own, now and then marked
            std::vector<quint16> codes;
            for (const quint8 n : lengths) {
                std::vector<KeyCell> cells;
                for (int c = 0; c < n; ++c) {
                    const KeyCell cell{qint16(1 + pick(999)), qint8(1 + pick(3))};
                    cells.push_back(cell);
                    codes.push_back(quint16(cell.serial * 4 + cell.column - 1));
                }
                const bool marked = alone && pick(2) == 0;
                single.appendRow(cells, marked, blank);
                if (alone) blocks.appendRow(cells, marked, blank);
            }
            if (alone) continue;
            std::copy(codes.begin(), codes.end(), blocks.rowRoom(codes.size()));
            blocks.takeWrittenRows(lengths, blank);
        }
        expectTheSameRows(blocks, single);
    }
}

// Rows handed over a block at a time, or written in the list's own room,
// read as the same rows added one by one, whatever the list held before:
// nothing, rows of the block's kind, a first row without its blank, rows of
// another length, marked rows.
TEST(KeyList, ABlockOfCodeRowsIsItsRowsAddedOneByOne) {
    std::mt19937 random(74);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        KeyRows blocks, single;
        for (int step = pick(5) + 1; step > 0; --step) {
            const std::size_t length = std::size_t(1 + (pick(3) == 0 ? pick(4) : 2));
            const bool blank = pick(4) != 0;
            const bool withMarks = pick(2) == 0;
            const std::size_t rows = std::size_t(pick(6));
            std::vector<quint16> codes;
            std::unique_ptr<bool[]> marks(new bool[rows + 1]);
            for (std::size_t r = 0; r < rows; ++r) {
                std::vector<KeyCell> cells;
                for (std::size_t c = 0; c < length; ++c) {
                    const KeyCell cell{qint16(1 + pick(999)), qint8(1 + pick(3))};
                    cells.push_back(cell);
                    codes.push_back(quint16(cell.serial * 4 + cell.column - 1));
                }
                marks[r] = withMarks && pick(3) == 0;
                single.appendRow(cells, marks[r], blank);
            }
            // rows now and then written in the list's own room
            const std::span<const bool> marked = withMarks ? std::span<const bool>(marks.get(), rows) : std::span<const bool>();
            quint16* room = pick(2) == 0 ? nullptr : blocks.codeRowRoom(rows + 2, length, blank);
            if (room) {
                std::copy(codes.begin(), codes.end(), room);
                blocks.takeWrittenRows(rows, length, blank, marked);
            } else {
                blocks.appendCodeRows(codes, length, blank, marked);
            }
        }
        expectTheSameRows(blocks, single);
    }
}
