#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "evaluation/keymap_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/caption_fit.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using keymap::Form1;
using plat::DialogScript;
using testing_support::AppFolder;
using testing_support::LaidOver;

namespace {

void writePicture(const AppFolder& folder, const char* name) {
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(folder.file(QString::fromLatin1(name)), "BMP");
}

struct Offer {
    AppFolder folder;
    explicit Offer(int events = 50) {
        folder.writeOffer(events);
        writePicture(folder, "talal.bmp");
        writePicture(folder, "zoldp.bmp");
    }
};

struct KeyMapWindow : ::testing::Test {
    Offer offer;
    AppFolder& folder = offer.folder;
    Form1 w{folder.path()};
    KeyMapWindow() { EXPECT_TRUE(w.Form_Load()); }

    void load(const QStringList& rows, const QString& name = QStringLiteral("k.txt")) {
        folder.write(name, rows);
        DialogScript::queueFileName(folder.file(name));
        w.Command3D1_Click();
    }
    void header(int col, int row = 0) { w.Grid1->userClick(row, col); }
    QStringList list2() const { return w.List2->items(); }
    QStringList counters() const {
        return {w.Label8->text(), w.Label21->text(), w.Label25->text(), w.Label26->text()};
    }
    int boxCount() const { return int(DialogScript::boxes().size()); }
};

// Three rows over events 1 (columns 1-3), 2 (4-6) and 3 (7-9).
const QStringList kKey{"001:H 002:H 003:H ", "001:H 002:D 003:V ", "001:D 002:H 003:H "};

}  // namespace

TEST(KeyMapStart, TheOffersCountsAreChecked) {
    struct Case {
        const char* count;  // recorded in kalvex.dat
        int lines;          // of azonosito.txt
        const char* message;
    } cases[] = {
        {"40", 50, nullptr},
        {"1000", 999, nullptr},
        {"1", 50, "Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!"},
        {"1001", 50, "Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!"},
        {"1000", 1000, "Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!"},
        {"40", 1, "Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!"},
    };
    for (const Case& c : cases) {
        DialogScript::reset();
        AppFolder folder;
        folder.writeOffer(c.lines);
        folder.write(QStringLiteral("kalvex.dat"), {QStringLiteral("\"Maximum odds\",2000"),
                                                   QStringLiteral("\"Events\",") + QString::fromLatin1(c.count)});
        Form1 w(folder.path());
        EXPECT_EQ(w.Form_Load(), c.message == nullptr) << c.count << " " << c.lines;
        if (!c.message) {
            EXPECT_EQ(w.EventCount, c.lines);
            continue;
        }
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2010"));
        EXPECT_TRUE(w.programEnded());
    }
}

TEST(KeyMapStart, MissingOfferFilesEndTheProgram) {
    {
        AppFolder folder;
        Form1 w(folder.path());
        EXPECT_FALSE(w.Form_Load());
        EXPECT_EQ(DialogScript::boxes().back().text,
                  QStringLiteral("Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!"));
    }
    AppFolder folder;
    folder.writeOffer(4);
    folder.remove(QStringLiteral("azonosito.txt"));
    Form1 w(folder.path());
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("Nincs AZONOSÍTÓ file !"));
    EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("Dorvak-Soft/2015"));
}

TEST_F(KeyMapWindow, StartsWithTheEmptyMapAndItsCaptionsFit) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("  Behelyettesített kalvex-kulcsok térképszerű megjelenítése, ellenőrzése."));
    EXPECT_EQ(w.Grid1->rows(), 3);
    EXPECT_EQ(w.Grid1->cols(), 2);
    EXPECT_EQ(w.Grid1->fixedRows(), 2);
    EXPECT_EQ(w.Grid1->textAt(0, 0), QString());
    EXPECT_EQ(w.Text1->text(), QString());
    EXPECT_EQ(testing_support::layoutFaults(w), "");
}

TEST_F(KeyMapWindow, ALoadShowsTheMapAndSetsTheRangeToTheKeysType) {
    load({"012:H 003:D 045:V ", "003:H 012:D 045:V ", "045:D 003:V 012:H "});
    EXPECT_EQ(w.Grid1->rows(), 5);
    EXPECT_EQ(w.Grid1->cols(), 10);
    EXPECT_EQ(w.Grid1->textAt(0, 0), QStringLiteral("Ssz."));
    EXPECT_EQ(w.Grid1->textAt(1, 0), QStringLiteral("Tipp"));
    EXPECT_EQ(w.Grid1->textAt(0, 5), QStringLiteral("1"));
    EXPECT_EQ(w.Grid1->textAt(0, 6), QStringLiteral("2"));
    EXPECT_EQ(w.Grid1->textAt(1, 9), QStringLiteral("V"));
    EXPECT_EQ(w.Grid1->textAt(3, 1), QStringLiteral("*"));
    EXPECT_EQ(w.Grid1->textAt(4, 0), QStringLiteral("3"));
    EXPECT_EQ(w.Grid1->colWidth(1), 220);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Label11->text(), folder.file(QStringLiteral("k.txt")) + QStringLiteral(" - 3"));
}

// Each row is trimmed after it is read, a closed quote's blanks too.
TEST_F(KeyMapWindow, TheTypeIsTheTrimmedFirstRowsCellCount) {
    load({"\"001:H 002:D      \"", "\" \t003:V 004:H\t\""});
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w.KeyType(), 2);
    EXPECT_EQ(QStringList({w.Label4->text(), w.Text1->text(), w.Text2->text(), w.Label9->text()}),
              QStringList({"2", "2", "2", "4"}));
    EXPECT_EQ(w.Grid1->rows(), 4);
    EXPECT_EQ(w.Grid1->textAt(3, 9), QStringLiteral("*"));   // the second row's 003:V
    EXPECT_EQ(w.Grid1->textAt(3, 10), QStringLiteral("*"));  // and its 004:H
}

TEST_F(KeyMapWindow, SerialsAboveTheOfferAndAnEmptyKeyGetNoColumns) {
    load({"003:H 051:D ", "003:D 077:V "});
    EXPECT_EQ(w.Label9->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Grid1->cols(), 4);
    load({}, QStringLiteral("empty.txt"));
    EXPECT_EQ(w.Grid1->rows(), 2);
    EXPECT_EQ(w.Grid1->cols(), 1);
    EXPECT_EQ(QStringList({w.Label4->text(), w.Text1->text(), w.Text2->text(), w.Label9->text()}),
              QStringList({"0", "0", "0", "0"}));
    EXPECT_TRUE(w.Label11->text().endsWith(QStringLiteral(" - 0")));
}

// A key that is no key leaves the window as it was: the map on screen, its
// type and its marks, so the range and the spins still work on what is shown.
TEST_F(KeyMapWindow, ABadKeyKeepsThePreviousMapWhole) {
    load(kKey);
    header(1);
    const QStringList listBefore = list2();
    load({"001:H 002:H 003:H 004:H 005:H ", "", "001:H "}, QStringLiteral("bad.txt"));
    ASSERT_EQ(boxCount(), 1);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás kulcsformátum !"));
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_EQ(w.KeyType(), 3);
    EXPECT_EQ(w.Grid1->cols(), 10);
    EXPECT_TRUE(w.Grid1->hasPictureAt(2, 1));
    EXPECT_EQ(list2(), listBefore);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
    w.Spin1_SpinUp();  // bounded by the type shown
    EXPECT_EQ(w.Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(w.map().eventInKey(4), false);
}

TEST_F(KeyMapWindow, ACancelledDialogOrAMissingFileChangesNothing) {
    load(kKey);
    DialogScript::queueFileName(QString());
    w.Command3D1_Click();
    DialogScript::queueFileName(folder.file(QStringLiteral("none.txt")));
    w.Command3D1_Click();
    EXPECT_EQ(w.Grid1->rows(), 5);
    EXPECT_EQ(boxCount(), 0);
}

namespace {

// keymap's key load, of a key no reader may hold (lines of NUL bytes up to a
// key's limit): its first line is a bad row, said as any, the map kept.
struct JunkLoad {
    Offer offer;
    AppFolder& folder = offer.folder;
    Form1 w{folder.path()};
    bool start() {
        if (!w.Form_Load()) return false;
        folder.write(QStringLiteral("k.txt"), kKey);
        DialogScript::queueFileName(folder.file(QStringLiteral("k.txt")));
        w.Command3D1_Click();
        return w.Grid1->cols() == 10 && testing_support::writeNulLines(folder.file(QStringLiteral("junk.txt")));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs betölt", QStringLiteral("Hibás kulcsformátum ! [Dorvak-Soft/2010]"), [=] {
                 return testing_support::chosenLoad(
                     j->folder.file(QStringLiteral("junk.txt")), [=] { j->w.Command3D1_Click(); },
                     [=] { return j->w.List2->items() + QStringList{j->w.Label8->text(), QString::number(j->w.Grid1->cols())}; });
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("keymap's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(KeyMapJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("keymap's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

// A key that is there and cannot be read whole says so; the map shown stays
// with its marks.
TEST_F(KeyMapWindow, AKeyThatCannotBeReadWholeSaysSoAndKeepsTheMap) {
    QStringList before;
    testing_support::forEachUnreadableLoad(
        {folder.file(QStringLiteral("unread.txt")), {QStringLiteral("004:H 005:H ")}, QStringLiteral("Dorvak-Soft/2010")},
        [&] {
            load(kKey);
            header(1);
            before = list2() + counters() + QStringList{w.Label11->text()};
        },
        [this] { w.Command3D1_Click(); },
        [&](const testing_support::UnreadableFile&) {
            EXPECT_EQ(w.KeyType(), 3);
            EXPECT_EQ(w.Grid1->cols(), 10);
            EXPECT_TRUE(w.Grid1->hasPictureAt(2, 1));
            EXPECT_EQ(list2() + counters() + QStringList{w.Label11->text()}, before);
        });
    EXPECT_EQ(before.last(), folder.file(QStringLiteral("k.txt")) + QStringLiteral(" - 3"));
}

TEST_F(KeyMapWindow, AHeaderClickMarksTheOutcomeAndPicksOutTheRows) {
    load(kKey);
    w.Text1->setText(QStringLiteral("2"));
    header(1);     // event 1: H
    header(4, 1);  // event 2: H, from the letter row
    EXPECT_TRUE(w.Grid1->hasPictureAt(2, 1));
    EXPECT_TRUE(w.Grid1->hasPictureAt(3, 1));
    EXPECT_FALSE(w.Grid1->hasPictureAt(4, 1));
    EXPECT_TRUE(w.Grid1->hasPictureAt(1, 1));
    EXPECT_EQ(w.Grid1->textAt(1, 1), QString());
    EXPECT_EQ(list2(), QStringList({" 1"}));
    EXPECT_TRUE(w.Grid1->hasPictureAt(2, 0));
    EXPECT_FALSE(w.Grid1->hasPictureAt(3, 0));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("1"));
    EXPECT_EQ(counters(), QStringList({"2", "2", "0", "0"}));

    header(2);  // D of the locked event 1: nothing
    EXPECT_FALSE(w.Grid1->hasPictureAt(4, 2));
    EXPECT_EQ(counters(), QStringList({"2", "2", "0", "0"}));

    header(1);  // takes H back
    EXPECT_FALSE(w.Grid1->hasPictureAt(2, 1));
    EXPECT_EQ(w.Grid1->textAt(1, 1), QStringLiteral("H"));
    EXPECT_EQ(counters(), QStringList({"1", "1", "0", "0"}));
    EXPECT_TRUE(list2().isEmpty());
    header(2);  // now event 1 takes D
    EXPECT_TRUE(w.Grid1->hasPictureAt(4, 2));
    EXPECT_EQ(list2(), QStringList({" 3"}));
}

TEST_F(KeyMapWindow, AColumnWithoutPicksLocksItsEvent) {
    load(kKey);
    header(8);  // 003 D: no row picks it
    EXPECT_EQ(counters(), QStringList({"0", "0", "0", "0"}));
    EXPECT_FALSE(w.Grid1->hasPictureAt(1, 8));
    header(7);
    EXPECT_FALSE(w.Grid1->hasPictureAt(2, 7));
    header(8);  // released
    header(7);
    EXPECT_TRUE(w.Grid1->hasPictureAt(2, 7));
}

TEST_F(KeyMapWindow, OnlyHeaderClicksOrTheOneRowsCellsMark) {
    load(kKey);
    w.Grid1->userClick(2, 1);  // a data cell of a key of three rows
    w.Grid1->userClick(0, 0);  // the corner
    w.Grid1->userClick(3, 0);  // a row number
    EXPECT_EQ(w.map().markedCount(), 0);

    load({"004:V 007:H "}, QStringLiteral("one.txt"));
    w.Grid1->userClick(2, 3);  // the one row's cell acts as its header
    EXPECT_EQ(w.map().markedCount(), 1);
    EXPECT_EQ(list2(), QStringList());  // one hit of two
    w.Grid1->userClick(2, 0);
    EXPECT_EQ(w.map().markedCount(), 1);
}

TEST_F(KeyMapWindow, TheRangeRuleRunsOnEveryClick) {
    load(kKey);
    w.Text1_DblClick();
    EXPECT_EQ(w.Text1->text(), QString());
    w.Grid1->userClick(2, 2);  // no mark, but the range is read
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2"));
    header(1);
    header(4);  // rows 1 to 3 hit 2, 1 and 1 times
    EXPECT_EQ(list2(), QStringList({" 1"}));

    w.Text2_DblClick();  // an empty maximum reads 0: below the minimum
    header(7);
    ASSERT_EQ(boxCount(), 1);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás tól-, ig- beállítás !"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
    EXPECT_FALSE(w.Grid1->hasPictureAt(2, 7));
    EXPECT_EQ(list2(), QStringList({" 1"}));
}

TEST_F(KeyMapWindow, AKeyOfOneCellPicksOutRowsWithoutHits) {
    load({"001:H ", "001:D ", "002:V "});
    w.Text1_DblClick();
    w.Text2->setText(QStringLiteral("1"));
    header(1);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(list2(), QStringList({" 1", " 2", " 3"}));
}

TEST_F(KeyMapWindow, AMissingHitPictureRefusesTheMark) {
    load(kKey);
    folder.remove(QStringLiteral("talal.bmp"));
    header(1);
    ASSERT_EQ(boxCount(), 1);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Rendszer-korlát hiba!"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Exclamation);
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_FALSE(w.Grid1->hasPictureAt(2, 1));
    EXPECT_EQ(w.Grid1->textAt(1, 1), QStringLiteral("H"));
    EXPECT_EQ(w.Label8->text(), QString());
    header(2);  // the event stayed unlocked
    EXPECT_EQ(w.map().markedCount(), 0);
    EXPECT_EQ(boxCount(), 2);
    // a missing green picture only leaves the header and row marks without one
    writePicture(folder, "talal.bmp");
    folder.remove(QStringLiteral("zoldp.bmp"));
    header(1);
    EXPECT_TRUE(w.Grid1->hasPictureAt(2, 1));
    EXPECT_FALSE(w.Grid1->hasPictureAt(1, 1));
    EXPECT_EQ(w.map().markedCount(), 1);
    EXPECT_EQ(boxCount(), 2);
}

TEST_F(KeyMapWindow, SpinsStopAtTheirBoundsAndRecount) {
    load(kKey);
    header(1);
    w.Spin1_SpinUp();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("3"));
    w.Spin2_SpinUp();
    EXPECT_EQ(w.Text2->text(), QStringLiteral("3"));
    w.Spin2_SpinDown();
    EXPECT_EQ(w.Text2->text(), QStringLiteral("3"));  // not below the minimum
    for (int i = 0; i < 4; ++i) w.Spin1_SpinDown();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(list2(), QStringList({" 1", " 2"}));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("2"));
    w.Spin2_SpinDown();
    EXPECT_EQ(w.Text2->text(), QStringLiteral("2"));

    w.Text2->setText(QStringLiteral("1"));
    w.Spin1_SpinUp();  // 2 above the maximum 1: the range message, the list as it was
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2"));
    ASSERT_EQ(boxCount(), 1);
    EXPECT_EQ(list2(), QStringList({" 1", " 2"}));
}

TEST_F(KeyMapWindow, SpinsRecountWithoutTouchingTheLetterCounters) {
    load(kKey);
    header(1);
    w.Label21->setText(QStringLiteral("x"));
    w.Spin1_SpinDown();
    EXPECT_EQ(w.Label8->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Label21->text(), QStringLiteral("x"));
}

TEST_F(KeyMapWindow, ClearingTakesEveryMarkBackAndKeepsTheCount) {
    load(kKey);
    w.Text1->setText(QStringLiteral("1"));
    header(1);
    header(4);
    ASSERT_EQ(w.Label1->text(), QStringLiteral("3"));
    QTest::mouseClick(w.Command3D3, Qt::LeftButton);
    EXPECT_TRUE(list2().isEmpty());
    EXPECT_EQ(counters(), QStringList({"", "", "", ""}));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("3"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("1"));
    for (int r = 0; r < w.Grid1->rows(); ++r)
        for (int c = 0; c < w.Grid1->cols(); ++c) EXPECT_FALSE(w.Grid1->hasPictureAt(r, c)) << r << "," << c;
    EXPECT_EQ(w.Grid1->textAt(1, 1), QStringLiteral("H"));
    header(2);  // no lock left
    EXPECT_EQ(w.map().markedCount(), 1);
}

TEST_F(KeyMapWindow, ASecondLoadStartsAfresh) {
    load(kKey);
    header(1);
    load({"002:V 003:V "}, QStringLiteral("two.txt"));
    EXPECT_EQ(w.map().markedCount(), 0);
    EXPECT_TRUE(list2().isEmpty());
    EXPECT_EQ(counters(), QStringList({"", "", "", ""}));
    EXPECT_FALSE(w.Grid1->hasPictureAt(2, 3));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("2"));
    header(3);  // event 2 now: no lock is left from the first key's click on column 1
    EXPECT_EQ(w.map().markedCount(), 1);
}

TEST_F(KeyMapWindow, TheDialogStartsAtTheLastKey) {
    folder.write(QStringLiteral("filenev.txt"), {folder.file(QStringLiteral("k.txt"))});
    load(kKey);
    EXPECT_EQ(w.CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt"));
    EXPECT_EQ(w.CMDialog1.DefaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(w.CMDialog1.InitDir.startsWith(folder.path()));
}

TEST_F(KeyMapWindow, VegeEndsTheProgram) {
    QTest::mouseClick(w.Command3D2, Qt::LeftButton);
    EXPECT_TRUE(w.programEnded());
}

// The grid and the list read the map to the last: a shown window with a
// marked map goes without touching a map that is gone.
TEST(KeyMapLifetime, AShownWindowGoesCleanly) {
    Offer offer;
    auto w = std::make_unique<Form1>(offer.folder.path());
    ASSERT_TRUE(w->Form_Load());
    offer.folder.write(QStringLiteral("k.txt"), kKey);
    DialogScript::queueFileName(offer.folder.file(QStringLiteral("k.txt")));
    w->Command3D1_Click();
    w->show();
    QCoreApplication::processEvents();
    w->Grid1->userClick(0, 1);
    w->Spin1_SpinDown();
    QCoreApplication::processEvents();
    w.reset();
}

// The demo offer with a key over its first twelve events, marked: every text
// whole, and each bar of the colour band over its event's three columns.
TEST(KeyMapWindowLayout, TheDemoMapShowsEveryTextWholeUnderItsBand) {
    AppFolder folder;
    const auto window = testing_support::demoWindow<Form1>(folder);
    Form1& w = *window;
    QStringList rows;
    for (int r = 0; r < 12; ++r) {
        QString row;
        for (int e = r + 1; e <= r + 3; ++e)
            row += QStringLiteral("%1:%2 ").arg(e, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(e + r) % 3]));
        rows << row;
    }
    folder.write(QStringLiteral("k.txt"), rows);
    DialogScript::queueFileName(folder.file(QStringLiteral("k.txt")));
    w.Command3D1_Click();
    ASSERT_GT(w.Grid1->cols(), 3 * int(w.band.size()));
    w.show();
    w.Grid1->userClick(0, 2);
    w.Grid1->userClick(0, 4);
    testing_support::savePicture(w, QStringLiteral("keymap"));

    EXPECT_EQ(testing_support::layoutFaults(w), "");
    // a key as large as the largest key, every row picked out; its path
    // and its rows head the map
    const QString path = w.Label11->text().section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(testing_support::countsCut(w, {{"Label1", "4782969"},  // winning rows
                                             {"Label11", path + QStringLiteral(" - 4782969")}}),
              "");
    const auto columnEdge = [&](int col, bool right) {
        const int x = w.Grid1->columnViewportPosition(col - 1) + (right ? w.Grid1->columnWidth(col - 1) : 0);
        return w.Grid1->viewport()->mapTo(&w, QPoint(x, 0)).x();
    };
    const int mapRight = w.Grid1->x() + w.Grid1->width() - w.Grid1->frameWidth();
    for (std::size_t i = 0; i < w.band.size(); ++i) {
        SCOPED_TRACE(i);
        const int first = 3 * int(i) + 1;
        EXPECT_EQ(w.band[i]->x(), std::min(columnEdge(first, false), mapRight));
        EXPECT_EQ(w.band[i]->x() + w.band[i]->width(), std::min(columnEdge(first + 2, true), mapRight));
    }
    EXPECT_EQ(w.Label22->x() + w.Label22->width(), columnEdge(1, false));
}

// A key of thousands of rows loads under the hourglass, the window painting
// meanwhile, into the map of its rows.
TEST_F(KeyMapWindow, AKeyLoadsUnderTheHourglass) {
    QStringList rows;
    for (int r = 0; r < 10000; ++r) rows << kKey[r % 3];
    const testing_support::HourGlassWatch watch;
    load(rows);
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(w.Label4->text(), QStringLiteral("3"));
    ASSERT_EQ(w.Grid1->rows(), 10002);
    EXPECT_EQ(w.Grid1->textAt(10001, 1), QStringLiteral("*"));
}
