#include "keytransform/bankextend/bankextend_window.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "common/largest_key.h"
#include "common/file_operations.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/read_failed_message.h"
#include "common/text_file.h"
#include "keytransform/bankextend/odds_list.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/file_failures.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/window_walk.h"
#include "tests/support/controls.h"

using bankextend::Form1;
using plat::DialogScript;
using testing_support::AppFolder;
using testing_support::control;

namespace {

const QString kCreate = QStringLiteral("Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!");
const QString kModify = QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!");

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    // Odds 1.5/3.2/(4 + i), event 7 without away odds, event 3's home odds
    // with three decimals.
    void writeOffer(int events = 20) {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",40"});
        folder.write("azonosito.txt", testing_support::descendingIdentifierLines(events));
        QStringList odds;
        for (int i = 1; i <= events; ++i)
            odds.append(i == 7 ? "1.5 3.2 0" : i == 3 ? "1.456 3.2 7" : QStringLiteral("1.5 3.2 %1").arg(4 + i));
        folder.write("kalvex.txt", odds);
    }
    bool start(int events = 20) {
        writeOffer(events);
        w = std::make_unique<Form1>(folder.path());
        return w->Form_Load();
    }
    void load(const QStringList& rows, const QString& name = QStringLiteral("base.txt")) {
        folder.write(name, rows);
        DialogScript::queueFileName(folder.file(name));
        w->Command3D2->click();
    }
    QString label(const char* name) const { return control<QLabel>(*w, QString::fromLatin1(name))->text(); }
    QStringList list(plat::KeyListBox* box) const { return box->items(); }
    // The cells with a picture in the odds columns.
    std::vector<std::pair<int, int>> marked() const {
        std::vector<std::pair<int, int>> cells;
        for (int r = 1; r <= w->sheet.EventCount; ++r)
            for (int k = 1; k <= 3; ++k)
                if (w->Grid1->hasPictureAt(r, k)) cells.emplace_back(r, k);
        return cells;
    }
    // The window as right after start, as far as the key goes.
    void expectNoKey() const {
        EXPECT_EQ(w->List1->ListCount(), 0);
        EXPECT_EQ(w->List2->ListCount(), 0);
        EXPECT_EQ(w->List3->ListCount(), 0);
        EXPECT_TRUE(marked().empty());
        EXPECT_EQ(w->base.markedCells(3000), 0);
        EXPECT_EQ(w->sheet.PickTotal, 0);
        for (const char* l : {"Label1", "Label2", "Label3", "Label9", "Label5", "Label6"})
            EXPECT_EQ(label(l), QString()) << l;
    }
};

const QStringList kBase{"001:H 002:D 003:V 004:H ", "001:D 002:D 003:V 004:H ", "005:V 002:H 003:H 004:D "};

}  // namespace

TEST_F(Window, StartUpEndsAfterItsMessageOnEveryBadOfferFile) {
    struct Case {
        const char* what;
        bool parameters;
        std::optional<int> identifierLines;
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"no parameter file", false, 5, kCreate, "Dorvak-Soft/2010"},
        {"no identifier file", true, std::nullopt, "Nincs AZONOSÍTÓ file !", "Dorvak-Soft/2015"},
        {"one identifier line", true, 1, kModify, "Dorvak-Soft/2010"},
        {"1000 identifier lines", true, 1000, kModify, "Dorvak-Soft/2010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        AppFolder f;
        // the recorded count is not checked
        if (c.parameters) f.write("kalvex.dat", {"\"Max\",2000", "\"Db\",0"});
        if (c.identifierLines) f.write("azonosito.txt", testing_support::descendingIdentifierLines(*c.identifierLines));
        Form1 window(f.path());
        EXPECT_FALSE(window.Form_Load());
        EXPECT_TRUE(window.programEnded());
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, c.message);
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title);
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
    }
}

TEST_F(Window, StartShowsTheOfferWithItsOddsAsShown) {
    ASSERT_TRUE(start());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  FIX tippekkel történő bővítés.") + QString(59, u' ') +
                                    QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(w->List5->List(0), QStringLiteral(" 001 49993"));
    EXPECT_EQ(w->Grid1->textAt(3, 1), QStringLiteral("1.46"));
    EXPECT_FLOAT_EQ(w->sheet.Odds[std::size_t(kx::cellIndex(3, 1))], 1.46f);
    EXPECT_EQ(w->Grid1->textAt(7, 3), QString());
    expectNoKey();
}

TEST_F(Window, ALoadedKeyMarksItsPicksAndDropsTheFixPicks) {
    ASSERT_TRUE(start());
    w->Grid1->userClick(9, 1);
    EXPECT_EQ(label("Label1"), QStringLiteral(" 1"));
    load(kBase);
    EXPECT_EQ(list(w->List1), (QStringList{"001:D 002:D 003:V 004:H", "001:H 002:D 003:V 004:H",
                                           "005:V 002:H 003:H 004:D"}));
    // event 1 home and draw both count
    EXPECT_EQ(marked(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 3}, {4, 1},
                                                          {4, 2}, {5, 3}}));
    EXPECT_EQ(label("Label9"), QStringLiteral(" 9"));
    EXPECT_EQ(label("Label3"), QStringLiteral(" 3"));
    EXPECT_EQ(label("Label2"), QStringLiteral("4"));
    EXPECT_EQ(label("Label1"), QString());
    EXPECT_EQ(w->sheet.PickTotal, 0);
    w->Grid1->userClick(9, 2);
    EXPECT_EQ(label("Label1"), QStringLiteral(" 1"));
}

TEST_F(Window, EitherRefusedLoadLeavesNoKey) {
    struct Case {
        const char* what;
        QStringList rows;
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"an empty line", {"001:H 002:D ", "", "003:H 004:D "}, "Hibás kulcsformátun !", "KALVEX'99"},
        {"a letter other than H, D, V", {"001:H 002:D ", "003:H 004:X "}, "Hibás kulcs formátum !",
         "Dorvak-Soft/2015"},
        {"a serial that is no number", {"001:H 002:D ", "0x3:H 004:D "}, "Hibás kulcs formátum !",
         "Dorvak-Soft/2015"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start());
        load(kBase);
        w->Grid1->userClick(9, 1);
        w->SSCommand1->click();
        ASSERT_EQ(w->List2->ListCount(), 3);
        w->Grid1->userClick(10, 1);
        DialogScript::reset();
        load(c.rows, QStringLiteral("bad.txt"));
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, c.message);
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title);
        expectNoKey();
        // and no button works on a key that is not there
        DialogScript::reset();
        w->Grid1->userClick(9, 1);
        w->SSCommand1->click();
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Nincs GENERÁLT kulcs betöltve !"));
    }
}

TEST_F(Window, ACancelOrAnUnreadableFileChangesNothing) {
    ASSERT_TRUE(start());
    load(kBase);
    DialogScript::queueFileName(QString());
    w->Command3D2->click();
    DialogScript::queueFileName(folder.file("missing.txt"));
    w->Command3D2->click();
    EXPECT_EQ(w->List1->ListCount(), 3);
    EXPECT_EQ(marked().size(), 9u);
    EXPECT_TRUE(DialogScript::boxes().empty());
    // one that is there and cannot be read whole says so, and changes nothing:
    // also a read failing after the first rows came
    const QString path = folder.file("unread.txt");
    for (const auto& bad : testing_support::unreadableFiles(kBase, kx::file_limits::kKey)) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(path);
        DialogScript::queueFileName(path);
        w->Command3D2->click();
        testing_support::removeUnreadable(path);
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, kx::readFailed(path, bad.why).text);
        EXPECT_EQ(w->List1->ListCount(), 3);
        EXPECT_EQ(marked().size(), 9u);
        EXPECT_EQ(label("Label3"), QStringLiteral(" 3"));
    }
}

namespace {

// bankextend's load of a key no reader may hold (lines of NUL bytes up to a
// key's limit): its first line is a bad row, said as any.
struct JunkLoad {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    bool start() {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",40"});
        folder.write("azonosito.txt", testing_support::descendingIdentifierLines(20));
        QStringList odds;
        for (int i = 1; i <= 20; ++i) odds.append(QStringLiteral("1.5 3.2 %1").arg(4 + i));
        folder.write("kalvex.txt", odds);
        w = std::make_unique<Form1>(folder.path());
        if (!w->Form_Load()) return false;
        folder.write("base.txt", kBase);
        DialogScript::queueFileName(folder.file("base.txt"));
        w->Command3D2->click();
        return w->List1->ListCount() == 3 && testing_support::writeNulLines(folder.file("junk.txt"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Betölt", QStringLiteral("Hibás kulcsformátun ! [KALVEX'99]"), [=] {
                 return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->w->Command3D2->click(); });
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("bankextend's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(BankExtendJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("bankextend's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

// A key of several blocks whose third read fails: the rows read before it
// go, the key shown stays with its marks, figures and extension.
TEST_F(Window, AReadFailingPartWayKeepsTheKeyShown) {
    ASSERT_TRUE(start());
    load(kBase);
    w->Grid1->userClick(9, 1);
    w->SSCommand1->click();
    QStringList rows;
    for (int i = 0; i < 250000; ++i) rows.append(kx::pickCell(1 + i % 7, u'H') + kx::pickCell(10 + i / 7 % 9, u'D'));
    folder.write("long.txt", rows);
    kx::FileFailureScript::failAt(kx::FileStep::Read, kx::FileFailureScript::count(kx::FileStep::Read) + 3);
    DialogScript::reset();
    DialogScript::queueFileName(folder.file("long.txt"));
    w->Command3D2->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, kx::readFailed(folder.file("long.txt"), kx::ReadFailure::ReadError).text);
    EXPECT_EQ(list(w->List1), (QStringList{"001:D 002:D 003:V 004:H", "001:H 002:D 003:V 004:H",
                                           "005:V 002:H 003:H 004:D"}));
    EXPECT_EQ(marked().size(), 10u);  // the base key's and the fix pick
    EXPECT_EQ(w->sheet.PickTotal, 1);
    EXPECT_EQ(label("Label3"), QStringLiteral(" 3"));
    EXPECT_EQ(w->List2->ListCount(), 3);
    EXPECT_EQ(label("Label6"), QStringLiteral("3"));
    // read whole, the same file is the key
    kx::FileFailureScript::reset();
    DialogScript::queueFileName(folder.file("long.txt"));
    w->Command3D2->click();
    EXPECT_EQ(w->List1->ListCount(), 250000);
    EXPECT_EQ(w->List2->ListCount(), 0);
}

// A long load runs under the hourglass and lets the window go on painting: a
// timer comes round while the file is read (its reads of a megabyte go on
// between the turns, which come at the read's polls), not only before the
// read begins; then the key shows.
TEST_F(Window, ALongLoadShowsTheHourglassWhileTheWindowPaints) {
    ASSERT_TRUE(start());
    QByteArray key;
    for (int r = 0; r < 200000; ++r) key += r % 2 ? "001:H 002:D 003:V \r\n" : "001:D 002:V 003:H \r\n";
    folder.writeRaw(QStringLiteral("long.txt"), key);
    std::set<int> readsAtTurns;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        if (cursor && cursor->shape() == Qt::WaitCursor)
            readsAtTurns.insert(kx::FileFailureScript::count(kx::FileStep::Read));
    });
    ticks.start(0);  // at every turn of the event loop
    DialogScript::queueFileName(folder.file(QStringLiteral("long.txt")));
    {
        const testing_support::EveryPollYields every;
        w->Command3D2->click();
    }
    ticks.stop();
    EXPECT_GE(readsAtTurns.size(), 2u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->List1->ListCount(), 200000);
    EXPECT_EQ(label("Label3"), QStringLiteral(" 200000"));
    EXPECT_EQ(marked().size(), 6u);
}

// "Fix" 1000 and rows of many cells: row odds, or their total, past the
// largest a single holds are said in a box and shown as too large, never as
// a figure; the window goes on working.
TEST_F(Window, OddsTooLargeToHoldAreSaidNotShownAsFigures) {
    struct Case {
        const char* what;
        QStringList base;
        std::vector<int> fixEvents;
        QString message;
        bool firstRowTooLarge;
    };
    // every outcome of events 1 to 6: 729 rows of 1000^6
    QStringList full;
    for (int r = 0; r < 729; ++r) {
        QString row;
        for (int e = 0, n = r; e < 6; ++e, n /= 3) row += kx::pickCell(e + 1, u"HDV"[n % 3]);
        full.append(row);
    }
    const Case cases[] = {
        {"a row of 18 cells", kBase, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
         "HIBA -> a(z) 1. sor oddsa túl nagy !", true},
        {"rows of 12 cells, 729 of them", full, {7, 8, 9, 10, 11, 12}, "HIBA -> az oddsok összege túl nagy !", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start());
        load(c.base);
        w->Text1->setText(QStringLiteral("1000"));
        w->Command3D6->click();
        for (int e : c.fixEvents) w->Grid1->userClick(e, 1);
        DialogScript::reset();
        w->SSCommand1->click();
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, c.message);
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(w->List2->ListCount(), c.base.size());
        // a row that fits shows its figure, one that does not says so
        EXPECT_EQ(w->List3->List(0), c.firstRowTooLarge ? QStringLiteral("    1 túl nagy")
                                                         : bankextend::oddsListLine(1, w->odds.value(0)));
        if (!c.firstRowTooLarge) {
            EXPECT_GT(w->odds.value(0), 1e35f);
        }
        EXPECT_EQ(label("Label5"), QStringLiteral("túl nagy"));
        EXPECT_EQ(label("Label6"), QString::number(c.base.size()));
        w->show();
        QCoreApplication::processEvents();
        testing_support::savePicture(*w, QStringLiteral("bankextend-odds-too-large"));
        // the offer's odds back, the same picks give true figures and no box
        w->Command3D3->click();
        for (int e : c.fixEvents) w->Grid1->userClick(e, 1);
        DialogScript::reset();
        w->SSCommand1->click();
        EXPECT_TRUE(DialogScript::boxes().empty());
        EXPECT_NE(label("Label5"), QStringLiteral("túl nagy"));
        EXPECT_FALSE(w->List3->List(0).contains(QStringLiteral("túl nagy")));
    }
}

TEST_F(Window, GridClicksMarkFixPicksOnlyWhereTheyMayStand) {
    ASSERT_TRUE(start());
    load(kBase);
    w->Grid1->userClick(1, 1);  // a base-key pick
    w->Grid1->userClick(7, 3);  // not offered
    EXPECT_EQ(w->sheet.PickTotal, 0);
    EXPECT_EQ(label("Label1"), QString());
    w->Grid1->userClick(3, 2);  // event 3's draw: the base key holds event 3, the click allows it
    w->Grid1->userClick(8, 1);
    EXPECT_EQ(label("Label1"), QStringLiteral(" 2"));
    w->Grid1->userClick(8, 1);
    EXPECT_EQ(label("Label1"), QStringLiteral(" 1"));
    EXPECT_FALSE(w->Grid1->hasPictureAt(8, 1));
    EXPECT_EQ(w->Grid1->textAt(8, 1), QStringLiteral("1.50"));
    // a row header toggles the row mark and nothing else
    w->Grid1->userClick(8, 0);
    EXPECT_TRUE(w->Grid1->hasPictureAt(8, 0));
    EXPECT_EQ(w->sheet.PickTotal, 1);
}

TEST_F(Window, FixFillsEveryCellAndOddsBringsTheOfferBack) {
    struct Case {
        QString typed;
        QString box;
        QString cell;
    };
    const Case cases[] = {{"", "1.00", "1.00"}, {"2.5", "2.50", "2.50"}, {"1,5", "1.00", "1.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(start());
        load(kBase);
        w->Grid1->userClick(9, 1);
        w->Text1->setText(c.typed);
        w->Command3D6->click();
        EXPECT_EQ(w->Text1->text(), c.box);
        EXPECT_EQ(w->Grid1->textAt(7, 3), c.cell);
        EXPECT_EQ(w->Grid1->textAt(1, 1), c.cell);
        EXPECT_EQ(w->sheet.PickTotal, 0);
        // the base key's marks stay on their own cells
        EXPECT_TRUE(w->Grid1->hasPictureAt(3, 3));
        EXPECT_EQ(marked().size(), 9u);
        w->Command3D3->click();
        EXPECT_EQ(w->Text1->text(), QString());
        EXPECT_EQ(w->Grid1->textAt(7, 3), QString());
        // the odds as read, unrounded
        EXPECT_EQ(w->Grid1->textAt(3, 1), QStringLiteral("1.46"));
        EXPECT_FLOAT_EQ(w->sheet.Odds[std::size_t(kx::cellIndex(3, 1))], 1.456f);
        EXPECT_EQ(marked().size(), 9u);
    }
}

TEST_F(Window, TheIdentifierListScrollsTheGridAndSortsTheSameTwice) {
    ASSERT_TRUE(start(40));
    struct Case {
        int line;
        int top;
    };
    for (const Case& c : {Case{34, 28}, Case{9, 10}}) {
        w->List5->userClick(c.line);
        EXPECT_EQ(w->Grid1->topRow(), c.top) << c.line;
    }
    w->SSCommand4->click();
    const QStringList once = w->List5->items();
    w->SSCommand4->click();
    EXPECT_EQ(w->List5->items(), once);
    EXPECT_EQ(once.front(), QStringLiteral(" 040 49720"));
}

TEST_F(Window, ExtendingBuildsTheListsAndFiguresAndGoesBackToABaseKey) {
    ASSERT_TRUE(start());
    load(kBase);
    w->Grid1->userClick(9, 1);
    w->Grid1->userClick(12, 2);
    w->Command3D24->click();  // "Super Fixek hozzádása"
    EXPECT_EQ(w->List2->ListCount(), 6);
    EXPECT_EQ(w->List2->List(1), QStringLiteral("001:D 002:D 003:V 004:H 012:D "));
    EXPECT_EQ(label("Label6"), QStringLiteral("6"));
    EXPECT_EQ(w->List3->List(0), QStringLiteral("    1   161.28"));
    // 3.2 x 3.2 x 7 x 1.5 x 1.5 for the first; the total rounded down
    double total = 0;
    for (int i = 0; i < 6; ++i) total += double(w->odds.value(i));
    EXPECT_EQ(label("Label5"), QString::number(int(total)));

    w->Grid1->userClick(15, 1);
    w->Grid1->userClick(15, 3);
    EXPECT_EQ(DialogScript::boxes().size(), 0u);
    w->SSCommand2->click();  // "<- vissza"
    EXPECT_EQ(w->List1->ListCount(), 6);
    EXPECT_EQ(w->List1->List(0), QStringLiteral("001:D 002:D 003:V 004:H 009:H "));
    EXPECT_EQ(w->List2->ListCount(), 0);
    EXPECT_EQ(w->List3->ListCount(), 6);  // the odds list stays
    EXPECT_EQ(w->sheet.PickTotal, 0);
    EXPECT_EQ(label("Label1"), QString());
    EXPECT_EQ(label("Label3"), QStringLiteral(" 6"));
    EXPECT_EQ(label("Label2"), QStringLiteral("5"));
    EXPECT_TRUE(w->Grid1->hasPictureAt(9, 1));
    EXPECT_TRUE(w->Grid1->hasPictureAt(12, 2));
    EXPECT_EQ(marked().size(), 11u);

    // "<- vissza" with nothing built does nothing
    w->SSCommand2->click();
    EXPECT_EQ(w->List1->ListCount(), 6);
    w->Grid1->userClick(15, 1);
    w->Grid1->userClick(15, 3);
    w->SSCommand3->click();  // "Fix kétesély"
    EXPECT_EQ(w->List2->ListCount(), 12);
    EXPECT_EQ(w->List2->List(6), QStringLiteral("001:D 002:D 003:V 004:H 009:H 015:V "));
}

TEST_F(Window, TheExtendedKeyIsSavedWholeAndNamedForTheNextProgram) {
    ASSERT_TRUE(start());
    w->Command3D12->click();
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);

    load(kBase);
    w->Grid1->userClick(9, 1);
    w->SSCommand1->click();
    DialogScript::queueFileName(folder.file("new.txt"));
    w->Command3D12->click();
    EXPECT_EQ(folder.lines("new.txt").value_or(QStringList{}),
              (QStringList{"001:D 002:D 003:V 004:H 009:H ", "001:H 002:D 003:V 004:H 009:H ",
                           "002:H 003:H 004:D 005:V 009:H "}));
    EXPECT_EQ(kx::readLastKeyFile(folder.path()).fileName, QStringLiteral("new.txt"));

    // a save that cannot write says so
    DialogScript::reset();
    DialogScript::queueFileName(folder.file("no/such/folder/new.txt"));
    w->Command3D12->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_TRUE(DialogScript::boxes()[0].text.contains(QStringLiteral("sikertelen mentés")));
}

TEST_F(Window, InfoIsShownModally) {
    ASSERT_TRUE(start());
    DialogScript::queueFormAction([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("INFORMÁCIÓ"));
        box.accept();
    });
    w->Command3D14->click();
    EXPECT_EQ(DialogScript::formsShown(), (std::vector<QString>{QStringLiteral("INFO")}));
}

TEST_F(Window, CaptionsFitTheirControls) {
    ASSERT_TRUE(start());
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // every cell of 999 events marked, a row over all of them; the largest
    // key, the base key taking it back from the extension; the largest total
    // of row odds single precision holds
    const std::vector<testing_support::CountBox> counts{
        {"Label1", kx::SignForm(2997)},
        {"Label9", kx::SignForm(2997)},
        {"Label2", QString::number(999)},
        {"Label3", kx::SignForm(kx::kLargestDerivedKey)},
        {"Label6", bankextend::rowCountText(int(kx::kLargestDerivedKey))},
        {"Label5", bankextend::totalText(std::numeric_limits<float>::max())},
    };
    EXPECT_EQ(testing_support::countsCut(*w, counts), "");
}

TEST_F(Window, AKeySavedByTheMainProgramIsExtendedAndOpensInTheSlipPrinter) {
    ASSERT_TRUE(start());
    // the main program's save: rows as they stand, filenev.txt naming them
    ASSERT_TRUE(kx::writeKeyFile(folder.file("kkulcs.txt"), {"001:H 002:D ", "001:H 002:V ", "001:D 002:V "}));
    ASSERT_TRUE(kx::writeLastKeyFile(folder.path(), folder.file("kkulcs.txt")));
    const kx::KeyDialogStart offered = kx::readLastKeyFile(folder.path());
    DialogScript::queueFileName(offered.folder + offered.fileName);
    w->Command3D2->click();
    ASSERT_EQ(w->List1->ListCount(), 3);
    w->Grid1->userClick(5, 2);
    w->Grid1->userClick(5, 3);
    w->SSCommand3->click();
    DialogScript::queueFileName(folder.file("kkulcs2.txt"));
    w->Command3D12->click();

    // the slip printer's load takes the key the dialog offers whole
    const kx::KeyDialogStart next = kx::readLastKeyFile(folder.path());
    const auto lines = kx::readLines(next.folder + next.fileName);
    ASSERT_TRUE(lines.has_value());
    const kx::CheckedKey key = kx::checkKeyLines(*lines);
    EXPECT_EQ(key.problem, kx::KeyLoadProblem::None);
    EXPECT_EQ(key.rows.size(), 6);
    EXPECT_EQ(key.cellCount, 3);
}
