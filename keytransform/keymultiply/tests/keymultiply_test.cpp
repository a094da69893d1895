#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <random>

#include "keytransform/keymultiply/keymultiply_window.h"
#include "common/largest_key.h"
#include "keytransform/keymultiply/key_product.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/controls.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct KeyMultiplyFixture : ::testing::Test {
    AppFolder folder;
    keymultiply::Form1 w{folder.path()};

    void load(QPushButton* button, const QByteArray& bytes) {
        folder.writeRaw("k.txt", bytes);
        DialogScript::queueFileName(folder.file("k.txt"));
        button->click();
    }
    void keys(const QByteArray& one, const QByteArray& two) {
        load(w.Command3D1, one);
        load(w.Command3D2, two);
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const auto& b : DialogScript::boxes()) out << b.text + u'|' + b.title;
        return out;
    }
};

QByteArray rows(int count, int firstSerial) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(firstSerial + i % 300).rightJustified(3, '0') + ":" + "HDV"[i / 300 % 3] + " \r\n";
    return bytes;
}

}  // namespace

TEST_F(KeyMultiplyFixture, ProductsAsTheirLabelsSay) {
    struct Case {
        const char* what;
        QByteArray one, two;
        bool skip;
        QStringList result;
        const char *label3, *label6;
        QStringList boxes;
    };
    const QString overlap = QStringLiteral("HIBA - átfedő kulcsok !|KALVEX");
    const Case cases[] = {
        {"cells sorted by event", "001:H 002:D\r\n", "005:V\r\n003:H\r\n", false,
         {"001:H 002:D 003:H ", "001:H 002:D 005:V "}, "2", "3", {}},
        {"a shared event stops the product", "004:H\r\n", "004:D\r\n", false, {}, "", "", {overlap}},
        {"or is skipped", "004:H\r\n", "004:D\r\n", true, {}, "0", "0", {}},
        {"skipped pairs and repeats go", "001:H\r\n002:H\r\n", "002:H\r\n001:H\r\n", true, {"001:H 002:H "}, "1",
         "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        keys(c.one, c.two);
        w.Check1->setChecked(c.skip);
        w.Command3D3->click();
        EXPECT_EQ(w.List3->items(), c.result);
        EXPECT_EQ(w.Label3->text(), QString::fromLatin1(c.label3));
        EXPECT_EQ(w.Label6->text(), QString::fromLatin1(c.label6));
        EXPECT_EQ(boxTexts(), c.boxes);
    }
}

TEST_F(KeyMultiplyFixture, LoadsShowKeysAndRefuseBadLines) {
    keys("001:H 002:D \r\n003:V 004:V\r\n", "005:H\r\n006:H 007:D\r\n");
    EXPECT_EQ(w.List1->items(), (QStringList{" 001:H 002:D", " 003:V 004:V"}));
    EXPECT_EQ(w.List2->items(), (QStringList{"005:H", "006:H 007:D"}));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("2"));  // the last row's type
    // an empty line, a quoted row: the format message, that list emptied, its labels kept
    for (const QByteArray& bad : {QByteArray("005:H\r\n\r\n006:H\r\n"), QByteArray("\"005:H\"\r\n")}) {
        DialogScript::reset();
        load(w.Command3D2, bad);
        EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("Hibás kulcs-formátum !|Kalvex")}));
        EXPECT_EQ(w.List2->ListCount(), 0);
        EXPECT_EQ(w.Label2->text(), QStringLiteral("2"));
    }
    // tabs round a row go like blanks
    load(w.Command3D2, "\t005:H 006:D\t\r\n");
    EXPECT_EQ(w.List2->items(), QStringList{QStringLiteral("005:H 006:D")});
    // loading key I empties key II
    load(w.Command3D2, "005:H\r\n");
    load(w.Command3D1, "001:H\r\n");
    EXPECT_EQ(w.List2->ListCount(), 0);
    EXPECT_EQ(testing_support::layoutFaults(w), "");
}

// A key that is there and cannot be read whole changes nothing, as a file
// that does not open, and says so: both keys stay, with their figures.
TEST_F(KeyMultiplyFixture, AKeyThatCannotBeReadWholeChangesNothingAndSaysSo) {
    const auto shown = [this] {
        return w.List1->items() + w.List2->items() +
               QStringList{w.Label1->text(), w.Label4->text(), w.Label2->text(), w.Label5->text()};
    };
    keys("001:H 002:D \r\n003:V 004:V\r\n", "005:H\r\n");
    const QStringList before = shown();
    ASSERT_EQ(before, (QStringList{" 001:H 002:D", " 003:V 004:V", "005:H", "2", "2", "1", "1"}));
    for (QPushButton* button : {w.Command3D1, w.Command3D2}) {
        SCOPED_TRACE(button->text().toStdString());
        DialogScript::reset();
        DialogScript::queueFileName(folder.file("none.txt"));
        button->click();
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(boxTexts(), QStringList{});
        testing_support::forEachUnreadableLoad(
            {folder.file("unread.txt"), {"006:H"}, "Kalvex"}, [] {}, [button] { button->click(); },
            [&](const testing_support::UnreadableFile&) { EXPECT_EQ(shown(), before); });
    }
}

namespace {

// Both loads of a key no reader may hold (lines of NUL bytes up to a key's
// limit): its first line is a bad row, said as any.
struct JunkLoads {
    AppFolder folder;
    keymultiply::Form1 w{folder.path()};
    bool start() { return testing_support::writeNulLines(folder.file("junk.txt")); }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    return {
        {"I kulcs betöltése", QStringLiteral("Hibás kulcs-formátum ! [Kalvex]"),
         [=] { return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->w.Command3D1->click(); }); }},
        {"II kulcs betöltése", QStringLiteral("Hibás kulcs-formátum ! [Kalvex]"),
         [=] { return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->w.Command3D2->click(); }); }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("keymultiply's loads in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(KeyMultiplyJunk, EveryLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("keymultiply's loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(KeyMultiplyFixture, TheTypeGuardAddsEachKeysLongestRow) {
    const auto row = [](int first, int cells) {
        QByteArray bytes;
        for (int e = first; e < first + cells; ++e) bytes += QByteArray::number(e).rightJustified(3, '0') + ":H ";
        return bytes + "\r\n";
    };
    const QString tooWide = QStringLiteral("14-s típusnál nagyobb lenne az összeszorzott kulcs !|KALVEX");
    keys(row(1, 7), row(21, 7));
    w.Command3D3->click();
    EXPECT_TRUE(boxTexts().isEmpty());  // 7 and 7
    EXPECT_EQ(w.Label6->text(), QStringLiteral("14"));
    keys(row(1, 7), row(21, 8));
    w.Command3D3->click();
    EXPECT_EQ(boxTexts(), (QStringList{tooWide}));
    // key II's last row is short, its first has 8 cells: still refused
    DialogScript::reset();
    keys(row(1, 7), row(21, 8) + row(40, 1));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("1"));
    w.Command3D3->click();
    EXPECT_EQ(boxTexts(), (QStringList{tooWide}));
}

TEST_F(KeyMultiplyFixture, TheListFillsAtItsLimitKeepingTheRowsSoFar) {
    const QString full = QStringLiteral("Lista betelt (maximum 32736 sor) !|Dorvak-Soft/2010");
    // 200 x 164 = 32 800 pairs, most skipped as overlapping
    keys(rows(200, 1), rows(164, 1));
    w.Check1->setChecked(true);
    w.Command3D3->click();
    EXPECT_EQ(boxTexts(), (QStringList{full}));
    EXPECT_GT(w.List3->ListCount(), 0);
    EXPECT_EQ(w.Label3->text(), QString());  // not updated
    DialogScript::reset();
    keys(rows(32000, 1), rows(737, 301));
    w.Command3D6->click();
    EXPECT_EQ(boxTexts(), (QStringList{full}));
    EXPECT_EQ(w.List3->ListCount(), 32736);
}

TEST_F(KeyMultiplyFixture, UnionBackCopyAndSaveMultiplyAgain) {
    keys("002:H\r\n001:D\r\n", "001:D\r\n");
    w.Command3D6->click();
    EXPECT_EQ(w.List3->items(), (QStringList{"001:D", "002:H"}));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Label6->text(), QString());
    DialogScript::queueFileName(folder.file("union.txt"));
    w.Command3D4->click();
    EXPECT_EQ(folder.lines("union.txt"), (QStringList{"001:D", "002:H"}));
    EXPECT_TRUE(folder.exists("filenev.txt"));

    w.Command3D7->click();
    EXPECT_EQ(w.List1->items(), (QStringList{"001:D", "002:H"}));  // no blank in front
    EXPECT_EQ(w.Label4->text(), QStringLiteral("1"));
    EXPECT_EQ(w.List3->ListCount(), 0);
    EXPECT_EQ(w.Label2->text(), QString());
    load(w.Command3D2, "005:V\r\n");
    w.Command3D3->click();
    EXPECT_EQ(w.List3->items(), (QStringList{"001:D 005:V ", "002:H 005:V "}));
    DialogScript::queueFileName(folder.file("product.txt"));
    w.Command3D4->click();
    EXPECT_EQ(folder.lines("product.txt"), (QStringList{"001:D 005:V ", "002:H 005:V "}));
    // "Dupla ki." without repeats changes only the count
    w.SSCommand1->click();
    EXPECT_EQ(w.List3->ListCount(), 2);

    // a save that cannot write says so
    DialogScript::reset();
    DialogScript::queueFileName(folder.file("no/such/folder/x.txt"));
    w.Command3D4->click();
    EXPECT_EQ(DialogScript::boxes().size(), 1u);
}

// Every figure stands after its caption, and the tick box reads as one
// phrase with the label that goes on from it.
TEST_F(KeyMultiplyFixture, FiguresHaveCaptionsAndTheTickBoxReadsOnIntoItsLabel) {
    keys(rows(20, 1), rows(20, 400));
    w.Command3D3->click();
    w.show();
    // a loaded key is a key of the suite; the product and the union stop at
    // their list's limit
    const QString loaded = QString::number(kx::kLargestDerivedKey);
    const std::vector<testing_support::CountBox> counts{
        {"Label1", loaded},
        {"Label2", loaded},
        {"Label3", QString::number(keymultiply::kMaxResultRows)},
    };
    for (const auto& [name, largest] : counts) testing_support::control<QLabel>(w, name)->setText(largest);
    testing_support::savePicture(w, QStringLiteral("keymultiply"));
    EXPECT_EQ(testing_support::layoutFaults(w), "");
    EXPECT_EQ(testing_support::countsCut(w, counts), "");

    const struct {
        QLabel* figure;
        const char* caption;
        const char* text;
    } figures[] = {{w.Label1, "Label11", "Sorok:"}, {w.Label4, "Label12", "Típus:"}, {w.Label2, "Label13", "Sorok:"},
                   {w.Label5, "Label14", "Típus:"}, {w.Label3, "Label15", "Sorok:"}, {w.Label6, "Label16", "Típus:"}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.caption);
        const QLabel* caption = testing_support::control<QLabel>(w, QString::fromLatin1(f.caption));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(caption->y(), f.figure->y());
        EXPECT_EQ(caption->x() + caption->width(), f.figure->x());
        EXPECT_FALSE(f.figure->text().isEmpty());
    }

    EXPECT_EQ(w.Check1->text(), QStringLiteral(" Hiba"));
    EXPECT_EQ(w.Label10->text(), QStringLiteral("esetén sort kihagy"));
    // where the box's caption ends as the style draws it
    QStyleOptionButton option;
    option.initFrom(w.Check1);
    option.text = w.Check1->text();
    const QRect contents = w.Check1->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, w.Check1);
    const int captionEnd = w.Check1->x() + contents.x() + w.Check1->fontMetrics().horizontalAdvance(option.text);
    const int gap = w.Label10->x() - captionEnd;
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, w.Label10->fontMetrics().horizontalAdvance(u' ') + 1);
}

// The product and the union as they were first written (every row of both
// keys taken as a factor up front, each pair's cells sorted together), kept
// to hold the faster way to the same rows.
namespace reference {

using namespace keymultiply;

struct Factor {
    std::vector<kx::KeyCell> cells;
    QString text;
    bool asCells = true;
};

int letterRank(qint8 column) { return column == 2 ? 0 : column == 1 ? 1 : 2; }

QString factorText(const Factor& f) {
    if (!f.asCells) return f.text;
    QString text;
    for (const kx::KeyCell& c : f.cells) text += kx::pickCell(c.serial, kx::columnLetter(c.column));
    return kx::trimBlanks(text);
}

bool joinCells(const Factor& a, const Factor& b, std::vector<kx::KeyCell>& cells) {
    cells.assign(a.cells.begin(), a.cells.end());
    cells.insert(cells.end(), b.cells.begin(), b.cells.end());
    std::sort(cells.begin(), cells.end(), [](const kx::KeyCell& x, const kx::KeyCell& y) {
        return x.serial != y.serial ? x.serial < y.serial : letterRank(x.column) < letterRank(y.column);
    });
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (cells[i].serial == cells[i - 1].serial) return false;
    return true;
}

bool joinTexts(const Factor& a, const Factor& b, QString& row) {
    const QString pair = factorText(a) + u' ' + factorText(b);
    const int n = kx::cellCount(pair);
    QStringList cells;
    for (int k = 0; k < n; ++k) cells << kx::trimBlanks(pair.mid(qsizetype(k) * 6, 6));
    std::sort(cells.begin(), cells.end(),
              [](const QString& x, const QString& y) { return kx::toCp1250(x) < kx::toCp1250(y); });
    for (qsizetype i = 1; i < cells.size(); ++i)
        if (cells[i].left(3) == cells[i - 1].left(3)) return false;
    row.clear();
    for (const QString& c : cells) row += c + u' ';
    return true;
}

ResultEnd multiply(const kx::KeyRows& one, const kx::KeyRows& two, bool skipOverlaps, kx::SortedRows& out) {
    out.clear();
    const auto factors = [](const kx::KeyRows& rows) {
        std::vector<Factor> f(std::size_t(rows.count()));
        for (int i = 0; i < rows.count(); ++i) {
            f[std::size_t(i)].asCells = rows.holdsCells(i);
            if (f[std::size_t(i)].asCells) f[std::size_t(i)].cells = rows.cells(i);
            else f[std::size_t(i)].text = kx::trimBlanks(rows.line(i));
        }
        return f;
    };
    const std::vector<Factor> first = factors(one), second = factors(two);
    std::vector<kx::KeyCell> cells;
    QString row;
    int pairs = 0;
    for (const Factor& a : first)
        for (const Factor& b : second) {
            if (++pairs > kMaxResultRows) return ResultEnd::Full;
            const bool asCells = a.asCells && b.asCells;
            if (!(asCells ? joinCells(a, b, cells) : joinTexts(a, b, row))) {
                if (skipOverlaps) continue;
                out.clear();
                return ResultEnd::Overlap;
            }
            if (asCells) out.addRow(cells, true);
            else out.addLine(row);
        }
    if (skipOverlaps) out.removeEqualNeighbours();
    return ResultEnd::Done;
}

ResultEnd unite(const kx::KeyRows& one, const kx::KeyRows& two, kx::SortedRows& out) {
    out.clear();
    const auto add = [&out](const kx::KeyRows& rows, int i) {
        if (rows.holdsCells(i)) out.addRow(rows.cells(i), false);
        else out.addLine(kx::trimBlanks(rows.line(i)));
    };
    for (int i = 0; i < one.count(); ++i) add(one, i);
    int counted = out.count();
    for (int i = 0; i < two.count(); ++i) {
        if (++counted > kMaxResultRows) return ResultEnd::Full;
        add(two, i);
    }
    return ResultEnd::Done;
}

}  // namespace reference

// Random keys: rows of 1 to 7 cells on a few events (so that pairs overlap
// and rows repeat), now and then a row of another letter or one past the
// limit's pairs; in every third round each key's rows all of one length and
// letter H, D or V (the product's own way for rows of one length); the same
// end and the same rows either way.
TEST(KeyProduct, RandomKeysGiveTheRowsOfTheFirstWay) {
    std::mt19937 random(62);
    int length = 0;  // every row's cells, 0 for rows of any length
    const auto key = [&random, &length](int rows, int events) {
        kx::KeyRows out;
        for (int r = 0; r < rows; ++r) {
            const int n = length > 0 ? length : 1 + int(random() % 7);
            QString line;
            for (int c = 0; c < n; ++c)
                line += kx::pickCell(1 + int(random() % unsigned(events)),
                                     length == 0 && random() % 40 == 0 ? u'X' : u"HDV"[random() % 3]);
            out.addLine(random() % 2 ? line : kx::trimBlanks(line));
        }
        return out;
    };
    const auto texts = [](const kx::SortedRows& rows) {
        QStringList out;
        for (int i = 0; i < rows.count(); ++i) out << rows.line(i);
        return out;
    };
    for (int round = 0; round < 300; ++round) {
        const bool big = round % 50 == 0;  // a product that fills the list
        length = round % 3 == 1 ? 1 + int(random() % 7) : 0;
        const kx::KeyRows one = key(big ? 400 : 1 + int(random() % 30), 6 + int(random() % 20));
        length = length > 0 ? 1 + int(random() % 7) : 0;
        const kx::KeyRows two = key(big ? 90 : int(random() % 30), 6 + int(random() % 20));
        for (const bool skip : {false, true}) {
            kx::SortedRows now, then;
            const auto endNow = keymultiply::multiply(one, two, skip, now);
            EXPECT_EQ(endNow, reference::multiply(one, two, skip, then)) << round;
            EXPECT_EQ(texts(now), texts(then)) << round << skip;
        }
        kx::SortedRows now, then;
        EXPECT_EQ(keymultiply::unite(one, two, now), reference::unite(one, two, then)) << round;
        EXPECT_EQ(texts(now), texts(then)) << round;
        // the back-copy of the union and of the product with skipped
        // overlaps, row by row as text before
        kx::SortedRows product;
        keymultiply::multiply(one, two, true, product);
        for (const kx::SortedRows* result : {&now, &product}) {
            kx::KeyRows copied, typed;
            const int most = keymultiply::copyBack(*result, copied);
            for (int i = 0; i < result->count(); ++i) typed.addLine(result->line(i));
            QStringList a, b;
            for (int i = 0; i < copied.count(); ++i) a << copied.line(i);
            for (int i = 0; i < typed.count(); ++i) b << typed.line(i);
            EXPECT_EQ(a, b) << round;
            EXPECT_EQ(most, keymultiply::mostCells(typed)) << round;
            for (int i = 0; i < typed.count(); ++i) EXPECT_EQ(copied.holdsCells(i), typed.holdsCells(i)) << round;
        }
    }
}

// Keys of every form the rows take: one row length with or without the
// closing blank (the first row trimmed alone, too), rows of one, two or three
// packed words, lengths mixed, a row of other letters, a marked row and rows
// too long to pack, thousands of them so that the back-copy goes over in
// several blocks; the same rows as the first way gives, and the back-copy as
// the result's lines typed in.
TEST(KeyProduct, KeysOfEveryFormGiveTheRowsOfTheFirstWay) {
    enum Form { Blank, NoBlank, FirstTrimmed, Mixed, OtherLetter, Marked, TooLong };
    struct Case {
        const char* what;
        int rows, cells;
        Form form;
    };
    const Case cases[] = {
        {"one length, closing blank", 5000, 14, Blank},
        {"one length, no closing blank", 4500, 7, NoBlank},
        {"the first row trimmed alone", 4200, 3, FirstTrimmed},
        {"lengths mixed", 4300, 9, Mixed},
        {"a row of other letters", 4400, 5, OtherLetter},
        {"a marked row", 4100, 4, Marked},
        {"rows too long to pack", 300, 16, TooLong},
    };
    std::mt19937 random(74);
    const auto key = [&random](const Case& c, int firstSerial) {
        kx::KeyRows out;
        std::vector<kx::KeyCell> cells;
        for (int r = 0; r < c.rows; ++r) {
            const int n = c.form == Mixed ? 1 + int(random() % unsigned(c.cells)) : c.cells;
            cells.clear();
            // events in no order, so that the product sorts them
            for (int e = 0; e < n; ++e)
                cells.push_back({qint16(firstSerial + (e * 5 + r) % n), qint8(1 + random() % 3)});
            if (c.form == OtherLetter && r == c.rows / 2) {
                out.addLine(QStringLiteral("%1:X").arg(firstSerial, 3, 10, QChar(u'0')));
                continue;
            }
            const bool blank = c.form == Blank || (c.form == FirstTrimmed && r > 0) || c.form == Mixed;
            out.addRow(cells, c.form == Marked && r == 7, blank);
        }
        return out;
    };
    const auto texts = [](const kx::LineList& rows) {
        QStringList out;
        for (int i = 0; i < rows.count(); ++i) out << rows.line(i);
        return out;
    };
    const auto backCopied = [&texts](const kx::SortedRows& result, const char* what) {
        kx::KeyRows copied, typed;
        const int most = keymultiply::copyBack(result, copied);
        for (int i = 0; i < result.count(); ++i) typed.addLine(result.line(i));
        EXPECT_EQ(texts(copied), texts(typed)) << what;
        EXPECT_EQ(most, keymultiply::mostCells(typed)) << what;
        for (int i = 0; i < typed.count(); ++i) {
            EXPECT_EQ(copied.holdsCells(i), typed.holdsCells(i)) << what << i;
            EXPECT_EQ(copied.endsInBlank(i), typed.endsInBlank(i)) << what << i;
        }
    };
    for (const Case& c : cases) {
        const kx::KeyRows one = key(c, 1), two = key(c, c.form == TooLong ? 17 : 40);
        kx::SortedRows now, then;
        EXPECT_EQ(keymultiply::unite(one, two, now), reference::unite(one, two, then)) << c.what;
        ASSERT_EQ(texts(now), texts(then)) << c.what;
        backCopied(now, c.what);
        now.removeEqualNeighbours();
        then.removeEqualNeighbours();
        EXPECT_EQ(texts(now), texts(then)) << c.what;
        // key II cut to the rows the type guard lets through with key I
        kx::KeyRows shortTwo;
        for (int i = 0; i < two.count(); ++i)
            if (two.holdsCells(i) && two.cells(i).size() <= 5) shortTwo.addLine(two.line(i));
        for (const bool skip : {false, true}) {
            kx::SortedRows product, first;
            EXPECT_EQ(keymultiply::multiply(one, shortTwo, skip, product), reference::multiply(one, shortTwo, skip, first))
                << c.what;
            EXPECT_EQ(texts(product), texts(first)) << c.what << skip;
            backCopied(product, c.what);
        }
    }
}

// The type guard takes each key's longest row from its load and from the
// back-copy, and counts again once the rows change.
TEST_F(KeyMultiplyFixture, TheTypeGuardKnowsTheLongestRowAfterEveryChange) {
    const QString tooWide = QStringLiteral("14-s típusnál nagyobb lenne az összeszorzott kulcs !|KALVEX");
    keys("001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:H \r\n001:H\r\n", "021:H 022:H 023:H 024:H 025:H 026:H 027:H \r\n");
    w.Command3D3->click();
    EXPECT_EQ(boxTexts(), (QStringList{tooWide}));  // 8 and 7
    DialogScript::reset();
    w.KeyI.removeLine(0);  // now 1 and 7
    w.Command3D3->click();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(w.Label6->text(), QStringLiteral("8"));
    w.Command3D7->click();  // key I: one row of 8
    load(w.Command3D2, "031:V 032:V 033:V 034:V 035:V 036:V 037:V \r\n");
    w.Command3D3->click();
    EXPECT_EQ(boxTexts(), (QStringList{tooWide}));  // 8 and 7
    DialogScript::reset();
    load(w.Command3D2, "031:V 032:V 033:V 034:V 035:V 036:V \r\n");
    w.Command3D3->click();
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(w.Label6->text(), QStringLiteral("14"));
}
