#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "common/key_list.h"

#include "platform/printer.h"
#include "platform/ui.h"
#include "slipprint/key_listing.h"
#include "common/row_odds.h"
#include "slipprint/row_odds.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "slipprint/slip_run.h"

using namespace slipprint;
using plat::PrinterScript;

namespace {
IdentifierTable identifiers() {
    IdentifierTable t(1001);
    for (int s = 1; s <= 30; ++s) t[std::size_t(s)] = QStringLiteral("%1").arg(s * 7, 5, 10, QChar(u'0'));
    t[5] = QStringLiteral("123");
    return t;
}
QString row(int events) {
    QString r;
    for (int i = 1; i <= events; ++i) r += QStringLiteral("%1:H ").arg(i, 3, 10, QChar(u'0'));
    return r;
}
// more digits than a double can hold
const std::string tooLarge(400, '9');
// the window's own font, which places the line numbers
QFont windowFont() {
    QFont f = QApplication::font();
    f.setBold(true);
    return f;
}
double numberWidth(const QString& number) {
    return double(plat::toTwips(QFontMetrics(windowFont()).horizontalAdvance(number)));
}
}  // namespace

TEST(RowRange, EndsAreCheckedAsTheyReadAndTheStartMustHoldARow) {
    struct Case {
        const char* from;
        const char* to;
        int rows;
        bool ok;
        int first, last;
        const char* shown;  // Text4 afterwards, nullptr: untouched
    };
    const Case cases[] = {
        {"", "5", 10, false, 0, -1, nullptr},
        {"0", "5", 10, false, 0, -1, nullptr},
        {"abc", "5", 10, false, 0, -1, nullptr},
        {"2", "", 10, false, 0, -1, nullptr},
        {"3abc", "5", 10, true, 2, 4, nullptr},
        {"4", "4", 10, true, 3, 3, nullptr},
        {"20", "99", 25, true, 19, 24, "25"},
        {"30", "40", 25, false, 0, -1, "25"},
        {"7", "3", 10, false, 0, -1, nullptr},
        {"1", "5", 0, false, 0, -1, "0"},
        {"2.5", "4.5", 10, true, 2, 4, nullptr},
        {"1.5", "3", 10, true, 0, 2, nullptr},
        {"0.3", "3", 10, false, 0, -1, nullptr},  // would start before the first row
        {"-2", "3", 10, false, 0, -1, nullptr},
        {"1", tooLarge.c_str(), 10, false, 0, -1, nullptr},  // too large to read: 0
    };
    for (const Case& c : cases) {
        const RowRange r = checkRowRange(QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.rows);
        const std::string what = std::string(c.from) + ".." + c.to;
        EXPECT_EQ(r.ok, c.ok) << what;
        if (c.ok) {
            EXPECT_EQ(r.first, c.first) << what;
            EXPECT_EQ(r.last, c.last) << what;
        }
        EXPECT_EQ(r.toShown.has_value(), c.shown != nullptr) << what;
        if (c.shown && r.toShown) {
            EXPECT_EQ(*r.toShown, QString::fromUtf8(c.shown)) << what;
        }
    }
    EXPECT_EQ(rangeMessage().text, QStringLiteral("Hibás *tól-ig* beállítás!"));
}

TEST(RowOdds, ProductOfThePicksOdds) {
    kx::OddsTable odds = kx::emptyOddsTable();
    odds[1] = 1.5f;   // event 1 H
    odds[5] = 3.2f;   // event 2 D
    odds[9] = 0.0f;   // event 3 V not offered
    odds[10] = 111.11f;
    odds[13] = 111.11f;
    EXPECT_EQ(rowOddsItem(0, kx::rowOdds(QStringLiteral("001:H 002:D "), odds)), QStringLiteral("   1  4.80"));
    EXPECT_EQ(rowOddsItem(99, kx::rowOdds(QStringLiteral("001:H 003:V"), odds)), QStringLiteral("   100  0.00"));
    EXPECT_EQ(rowOddsItem(999, kx::rowOdds(QStringLiteral("004:H 005:H"), odds)), QStringLiteral("   1000  12345.43"));
    EXPECT_EQ(kx::rowOdds(QStringLiteral("001:h 002:D"), odds), 0.0);
    EXPECT_EQ(kx::rowOdds(QStringLiteral("999:H"), odds), 0.0);
    // hand-edited serials that name no event: row odds 0, never a wild index
    for (const char* row : {"000:H", "-5e:D", "   :H", "\xff\xfe\x01:H"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(kx::rowOdds(QString::fromLatin1(row), odds), 0.0);
    }
    // an exponent is no part of a number: the serial "1e9" is event 1
    EXPECT_EQ(kx::rowOdds(QStringLiteral("1e9:H 001:H"), odds), kx::rowOdds(QStringLiteral("001:H 001:H"), odds));
}

TEST(KeyListing, LinesOfIdentifiersAndPicksWithAContinuationLine) {
    EXPECT_EQ(listingLines(row(3), identifiers()), QStringList{"00007:H 00014:H 00021:H"});
    const QStringList fifteen = listingLines(row(15), identifiers());
    ASSERT_EQ(fifteen.size(), 2);
    EXPECT_EQ(fifteen[0].size(), 87);
    EXPECT_TRUE(fifteen[0].contains(QStringLiteral("00123:H")));  // identifier 123 with its zeros
    EXPECT_EQ(fifteen[1], QStringLiteral("*00084:H 00091:H 00098:H 00105:H"));
    const QStringList long25 = listingLines(row(25), identifiers());
    EXPECT_TRUE(long25[1].endsWith(QStringLiteral("00140:H")));  // cell 20 is the last
    EXPECT_EQ(listingLines(QStringLiteral("999:V"), identifiers()), QStringList{"-----:V"});

    struct Layout {
        int length, columns, width;
    };
    for (const Layout& l : {Layout{7, 6, 1560}, Layout{15, 4, 2520}, Layout{23, 3, 3480}, Layout{39, 2, 5400},
                            Layout{47, 1, 6360}, Layout{87, 0, 11160}}) {
        EXPECT_EQ(listingLayout(l.length).columns, l.columns) << l.length;
        EXPECT_EQ(listingLayout(l.length).width, l.width) << l.length;
    }
    struct Lines {
        const char* text;
        int lines;
    };
    for (const Lines& l : {Lines{"60", 60}, Lines{"2.5", 3}, Lines{"0.5", 1}, Lines{"", 60}, Lines{"0", 60},
                           Lines{"-4", 60}, Lines{tooLarge.c_str(), 60}, Lines{"100000", kListingMaxLines}}) {
        EXPECT_EQ(listingLinesPerColumn(QString::fromUtf8(l.text)), l.lines) << l.text;
    }
}

namespace {
// The listing's lines as they were made before a key's lines were written a
// buffer at a time: cells read into a list, every cell's text joined.
QStringList referenceLines(const QString& row, const IdentifierTable& identifiers) {
    const std::vector<SlipCell> cells = rowCells(row);
    auto cellText = [&](const SlipCell& c) {
        const QString id = c.serial >= 0 && std::size_t(c.serial) < identifiers.size()
                               ? identifiers[std::size_t(c.serial)]
                               : QString();
        const QString shown = kx::IsNumber(id)                ? kx::Format(kx::Val(id), u"00000")
                              : kx::trimBlanks(id).isEmpty() ? QStringLiteral("-----")
                                                             : id;
        return shown + u':' + c.pick + u' ';
    };
    QString first, more;
    const int n = std::min(int(cells.size()), kListingMaxCells);
    for (int i = 0; i < n; ++i) (i < kListingCellsPerLine ? first : more) += cellText(cells[std::size_t(i)]);
    QStringList lines{kx::trimBlanks(first)};
    if (n > kListingCellsPerLine) lines.append(kx::trimBlanks(u'*' + more));
    return lines;
}

// A key of the kinds of rows a hand-edited file holds, with an identifier
// table of odd texts and gaps, or (one key in three) of five digits and
// gaps alone, whose cells are all of one width.
struct RandomKey {
    IdentifierTable identifiers;
    QStringList rows;
};
RandomKey randomKey(std::mt19937& random) {
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    static const char* const kIdentifiers[] = {"",      "   ",   "417",   "00123", "12.5", "-3",     "1e3",   " 42 ",
                                               "ABC",   " AB ",  "x y",   "99999", "123456", "0",    "  7",   "áé",
                                               "12345678901234567890", "&H1F", "1,5", " "};
    static const char* const kSerials[] = {" 12", "7  ", "1e3", "abc", "-5 ", "000", "2.5", "   ", "1e9", "0x1"};
    static const char16_t kLetters[] = {u'H', u'D', u'V', u'X', u' ', u'1', u'h', u'\0', u'ő'};
    RandomKey key;
    key.identifiers.resize(pick(8) == 0 ? std::size_t(pick(40)) : 1001);
    const int known = 1 + pick(60);  // serials that name an event, most cells use them
    const bool oddTexts = pick(3) > 0;
    for (std::size_t s = 0; s < key.identifiers.size(); ++s)
        if (int(s) <= known || pick(50) == 0)
            key.identifiers[s] = oddTexts && pick(3) == 0
                                     ? QString::fromUtf8(kIdentifiers[pick(std::size(kIdentifiers))])
                                     : QStringLiteral("%1").arg(pick(100000), 5, 10, QChar(u'0'));
    const int rows = 1 + pick(30);
    for (int r = 0; r < rows; ++r) {
        QString row;
        const int cells = pick(5) == 0 ? pick(26) : 1 + pick(15);
        for (int c = 0; c < cells; ++c) {
            if (pick(10) == 0)
                row += QString::fromUtf8(kSerials[pick(std::size(kSerials))]);
            else
                row += QStringLiteral("%1").arg(pick(6) == 0 ? pick(1000) : pick(known + 2), 3, 10, QChar(u'0'));
            row += pick(20) == 0 ? u'.' : u':';
            row += pick(6) == 0 ? QChar(kLetters[pick(std::size(kLetters))]) : QChar(u"HDV"[pick(3)]);
            if (c + 1 < cells || pick(3) == 0) row += u' ';
        }
        if (pick(6) == 0) row.chop(pick(5));                     // a short last cell
        if (pick(10) == 0) row = QString(pick(3), u' ') + row;  // blanks before the first cell
        if (pick(12) == 0) row = QString::fromUtf8(pick(2) ? "szöveg sor" : "");
        key.rows.append(row);
    }
    return key;
}
}  // namespace

TEST(KeyListing, AKeysLinesAreTheLinesOfItsRowsOneAtATime) {
    std::mt19937 random(20261217);
    for (int k = 0; k < 400; ++k) {
        const RandomKey key = randomKey(random);
        QStringList expected;
        for (const QString& row : key.rows) expected += referenceLines(row, key.identifiers);
        const ListingLineWriter writer(key.identifiers);
        QStringList lines;
        for (const QString& row : key.rows) writer.appendLines(row, lines);
        ASSERT_EQ(lines, expected) << "key " << k << ": " << key.rows.join(u'|').toStdString();
    }
}

// A key as the window holds it: rows of one length as generated (some
// marked, or the first without its last blank as a key file's trimmed first
// row), or the random rows as a file gives them, held as cells or text.
kx::KeyRows heldRows(std::mt19937& random, const RandomKey& key) {
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    kx::KeyRows rows;
    if (pick(3) > 0) {
        for (const QString& row : key.rows) rows.addLine(row);
        return rows;
    }
    const int cells = 1 + pick(24);
    const bool trailingBlank = pick(2) == 0;
    const bool bareFirst = pick(2) == 0;
    const bool marks = pick(2) == 0;
    const int count = 1 + pick(40);
    std::vector<kx::KeyCell> generated(static_cast<std::size_t>(cells));
    for (int r = 0; r < count; ++r) {
        for (kx::KeyCell& c : generated) c = {qint16(pick(70)), qint8(1 + pick(3))};
        rows.addRow(generated, marks && pick(8) == 0, trailingBlank && !(bareFirst && r == 0));
    }
    return rows;
}

// List7's lines of a key against the old way, each row's lines made on its
// own and kept as texts; and the same printout of both.
TEST(KeyListing, TheListingsLinesAreTheRowsLinesMadeWhenRead) {
    std::mt19937 random(20261217);
    for (int k = 0; k < 300; ++k) {
        RandomKey key = randomKey(random);
        kx::KeyRows rows = heldRows(random, key);
        QStringList expected;
        for (int r = 0; r < rows.count(); ++r) expected += referenceLines(rows.line(r), key.identifiers);

        ListingLines listing;
        listing.take(rows, key.identifiers);
        // what is listed stays as it was when the key changes or the offer does
        rows.addLine(QStringLiteral("001:H 002:D"));
        rows.removeLine(0);
        for (QString& id : key.identifiers) id = QStringLiteral("77777");
        ASSERT_EQ(listing.count(), expected.size()) << "key " << k;
        for (int i = 0; i < listing.count(); ++i) {
            ASSERT_EQ(listing.line(i), expected[i]) << "key " << k << " line " << i;
            QString after = QStringLiteral("x");
            listing.appendLine(i, after);
            ASSERT_EQ(after, u'x' + expected[i]) << "key " << k << " line " << i;
        }
        // and read in any order
        std::vector<int> order(std::size_t(listing.count()));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        for (int i : order) ASSERT_EQ(listing.line(i), expected[i]) << "key " << k << " line " << i;
        EXPECT_EQ(listing.line(-1), QString());
        EXPECT_EQ(listing.line(listing.count()), QString());

        const int linesPerColumn = 1 + int(random() % 62u);
        const QDate day(2026, 12, 17);
        PrinterScript::reset();
        printListing(plat::printer(), expected, linesPerColumn, day, windowFont());
        printListing(plat::printer(), listing, linesPerColumn, day, windowFont());
        ASSERT_EQ(PrinterScript::documents().size(), 2u);
        const plat::PrintedDocument& old = PrinterScript::documents()[0];
        const plat::PrintedDocument& now = PrinterScript::documents()[1];
        ASSERT_EQ(now.pages, old.pages) << "key " << k;
        ASSERT_EQ(now.texts.size(), old.texts.size()) << "key " << k;
        for (std::size_t t = 0; t < old.texts.size(); ++t) {
            const plat::PrintedText& a = old.texts[t];
            const plat::PrintedText& b = now.texts[t];
            ASSERT_TRUE(a.page == b.page && a.text == b.text && a.fontName == b.fontName &&
                        a.fontSize == b.fontSize && a.bold == b.bold && a.x == b.x && a.y == b.y)
                << "key " << k << " text " << t << ": " << b.text.toStdString();
        }
    }
    PrinterScript::reset();
}

// Rows of their own lengths, every one its cells alone, as a key file gives
// them: listed from their cells, a row past 20 cells cut, rows removed
// before the listing leaving gaps between the others' cells.
TEST(KeyListing, RowsOfTheirOwnLengthsListEachRowsCells) {
    struct Case {
        std::vector<int> lengths;
        int removed;  // the row taken out before the listing, -1 for none
    };
    const Case cases[] = {
        {{3, 11, 12, 20}, -1}, {{25, 4}, -1},   {{5, 13, 9, 22, 1}, 1}, {{4, 9, 13, 6}, 1},
        {{11, 11}, 0},         {{14, 2, 7}, 2}, {{21, 12, 21}, -1},
    };
    IdentifierTable odd = identifiers();
    odd[3] = QStringLiteral("ABC");  // not five digits: cells of their own widths
    for (const IdentifierTable& ids : {identifiers(), odd}) {
        for (const Case& c : cases) {
            kx::KeyRows rows;
            for (int length : c.lengths) {
                std::vector<kx::KeyCell> cells;
                for (int i = 1; i <= length; ++i) cells.push_back({qint16(i % 31), qint8(1 + i % 3)});
                rows.addRow(cells, false);
            }
            if (c.removed >= 0) rows.removeLine(c.removed);
            QStringList expected;
            std::vector<std::span<const quint16>> expectedCells;
            for (int r = 0; r < rows.count(); ++r) {
                expected += referenceLines(rows.line(r), ids);
                const std::span<const quint16> codes = rows.plainCellCodes(r);
                const std::size_t n = std::min<std::size_t>(codes.size(), kListingMaxCells);
                expectedCells.push_back(codes.first(std::min<std::size_t>(n, kListingCellsPerLine)));
                if (n > std::size_t(kListingCellsPerLine))
                    expectedCells.push_back(codes.subspan(kListingCellsPerLine, n - kListingCellsPerLine));
            }
            const std::string name = QStringList(expected).join(u'|').toStdString();
            ListingLines listing;
            listing.take(rows, ids);
            ASSERT_EQ(listing.count(), expected.size()) << name;
            for (int i = 0; i < listing.count(); ++i) {
                EXPECT_EQ(listing.line(i), expected[i]) << name << " line " << i;
                std::span<const quint16> cells;
                bool continuation = false;
                ASSERT_TRUE(listing.lineCells(i, cells, continuation)) << name << " line " << i;
                const std::span<const quint16> want = expectedCells[std::size_t(i)];
                EXPECT_TRUE(std::equal(cells.begin(), cells.end(), want.begin(), want.end())) << name << " line " << i;
                EXPECT_EQ(continuation, expected[i].startsWith(u'*')) << name << " line " << i;
            }
        }
    }
}

TEST(KeyListing, ALineAddedOrRemovedTurnsTheListingIntoTexts) {
    kx::KeyRows rows;
    for (int events : {3, 14, 2}) rows.addLine(row(events));
    ListingLines listing;
    int told = 0;
    listing.changed = [&told] { ++told; };
    listing.take(rows, identifiers());
    EXPECT_EQ(told, 1);
    const QStringList all = listingLines(row(3), identifiers()) + listingLines(row(14), identifiers()) +
                            listingLines(row(2), identifiers());
    ASSERT_EQ(listing.count(), 4);
    listing.removeLine(1);
    listing.addLine(QStringLiteral("kézzel"));
    QStringList shown;
    for (int i = 0; i < listing.count(); ++i) shown << listing.line(i);
    EXPECT_EQ(shown, (QStringList{all[0], all[2], all[3], QStringLiteral("kézzel")}));
    EXPECT_EQ(told, 3);
    listing.clear();
    EXPECT_EQ(listing.count(), 0);
}

// Each number is placed by the width of its own text in the window's font,
// without the ". " printed after it.
TEST(KeyListing, LineNumbersStandRightAlignedInThreePlacesAndGrowPastThem) {
    const QStringList lines(1234, QStringLiteral("00007:H"));
    PrinterScript::reset();
    printListing(plat::printer(), lines, 62, QDate(2026, 12, 17), windowFont());
    int q = 0;
    const double column = listingLayout(7).width;
    for (const plat::PrintedText& t : PrinterScript::documents().at(0).texts) {
        if (!t.text.endsWith(QStringLiteral(". "))) continue;
        const QString number = QString::number(++q).rightJustified(3, u' ');
        ASSERT_EQ(t.text, number + QStringLiteral(". "));
        const double left = double((q - 1) / 62 % listingLayout(7).columns) * column;
        ASSERT_NEAR(t.x * 1440 / 25.4, left + 600 - numberWidth(number), 1e-6) << q;
    }
    EXPECT_EQ(q, 1234);
    PrinterScript::reset();
}

TEST(KeyListing, ColumnsPageBreaksAndHeaders) {
    QStringList lines;
    for (int i = 0; i < 7; ++i) lines << QStringLiteral("00007:H 00014:H 00021:H");  // L = 23: three columns
    const QDate day(2026, 12, 15);
    printListing(plat::printer(), lines, 2, day, windowFont());
    const double one = numberWidth(QStringLiteral("  1"));  // each number here is a digit
    ASSERT_GT(one, 0);
    ASSERT_EQ(PrinterScript::documents().size(), 1u);
    const plat::PrintedDocument& doc = PrinterScript::documents()[0];
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages, 2);  // 2 lines a column, 3 columns a page: 6 lines, then a new page
    auto twips = [](double mm) { return mm * 1440 / 25.4; };
    for (int page = 1; page <= 2; ++page) {
        const std::vector<plat::PrintedText> texts = doc.onPage(page);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, QStringLiteral("Dorvak-Soft/2015            ") + kContactText);
        EXPECT_NEAR(twips(texts[0].x), 1200, 1e-6);
        EXPECT_TRUE(texts[0].bold);
        EXPECT_EQ(texts[1].text, QStringLiteral("2026-12-15"));
        EXPECT_NEAR(twips(texts[1].x), 8400, 1e-6);
        EXPECT_NEAR(texts[1].y, texts[0].y, 1e-9);
    }
    const std::vector<plat::PrintedText> first = doc.onPage(1);
    ASSERT_EQ(first.size(), 2u + 6 * 2u);
    struct Expected {
        int item;
        const char* text;
        double x, y;  // twips
    };
    const Expected expected[] = {
        {2, "  1. ", 600 - one, 1200},        {3, "00007:H 00014:H 00021:H", -1, 1200},
        {4, "  2. ", 600 - one, 1440},        {6, "  3. ", 3480 + 600 - one, 1200},
        {10, "  5. ", 6960 + 600 - one, 1200}, {12, "  6. ", 6960 + 600 - one, 1440},
    };
    for (const Expected& e : expected) {
        const plat::PrintedText& t = first[std::size_t(e.item)];
        EXPECT_EQ(t.text, QString::fromUtf8(e.text)) << e.item;
        if (e.x >= 0) {
            EXPECT_NEAR(twips(t.x), e.x, 1e-6) << e.item;
        }
        EXPECT_NEAR(twips(t.y), e.y, 1e-6) << e.item;
        EXPECT_FALSE(t.bold) << e.item;
        EXPECT_EQ(t.fontName, QStringLiteral("times new roman"));
        EXPECT_DOUBLE_EQ(t.fontSize, 12);
    }
    // the number's text stays on the line: the listing line follows it
    EXPECT_GT(first[3].x, first[2].x);
    const std::vector<plat::PrintedText> second = doc.onPage(2);
    ASSERT_EQ(second.size(), 2u + 2u);
    EXPECT_EQ(second[2].text, QStringLiteral("  7. "));
    EXPECT_NEAR(twips(second[2].x), 600 - numberWidth(QStringLiteral("  7")), 1e-6);
}
