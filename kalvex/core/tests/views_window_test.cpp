#include <gtest/gtest.h>

#include <QDateTime>
#include <QScrollBar>
#include <QTest>
#include <utility>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "common/read_failed_message.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"
#include "tests/support/fixed_pitch.h"
#include "tests/support/window_walk.h"

using namespace kalvex;
using testing_support::AppFolder;

namespace {

struct ViewsWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    ViewsWindow() { kx::SetSystemIniValue("intl", "sdecimal", "."); }
    ~ViewsWindow() override { kx::ResetSystemIniValues(); }
    void open(int events) {
        folder.writeOffer(events);
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    bool marked(int row, int col) const { return w->Grid1->hasPictureAt(row, col); }
    // "dec. 15" for a date, as the programme writes it
    static QString dayText(const QDate& d) {
        static const char* months[] = {"jan.", "febr.", "már.", "ápr.", "máj.", "jún.",
                                       "júl.", "aug.",  "sze.", "okt.", "nov.", "dec."};
        return QString::fromUtf8(months[d.month() - 1]) + QStringLiteral(" %1").arg(d.day(), 2, 10, QChar(u'0'));
    }
};

}  // namespace

TEST_F(ViewsWindow, ProgrammePictureShowsTheFileUnchangedAndTheListScrollsTheGrid) {
    folder.write("reszlet.txt", {"MŰSOR", "  10055 Győr - Pécs", "11045 Fradi - Újpest", "no identifier"});
    open(100);
    EXPECT_TRUE(w->List7->isHidden());
    w->Picture1_DblClick();
    EXPECT_FALSE(w->List7->isHidden());
    EXPECT_EQ(w->List7->items(), (QStringList{"MŰSOR", "  10055 Győr - Pécs", "11045 Fradi - Újpest", "no identifier"}));

    w->List7->userClick(1);
    EXPECT_EQ(w->Grid1->topRow(), 5);
    w->List7->userClick(2);
    EXPECT_EQ(w->Grid1->topRow(), 87);  // the last 14 rows fill the grid
    w->List7->userClick(3);
    w->List7->userClick(0);
    EXPECT_EQ(w->Grid1->topRow(), 87);

    w->List7->userDoubleClick(0);
    EXPECT_TRUE(w->List7->isHidden());
}

TEST_F(ViewsWindow, PreviousOddsViewLoadsThePreviousProgrammeAndAMissingOneKeepsTheList) {
    folder.write("reszlet.txt", {"current"});
    open(4);
    w->Picture1_DblClick();
    w->state.OddsView = -1;
    w->Picture1_DblClick();  // no reszlet.old yet
    EXPECT_EQ(w->List7->items(), QStringList{"current"});
    folder.write("reszlet.old", {"previous"});
    w->Picture1_DblClick();
    EXPECT_EQ(w->List7->items(), QStringList{"previous"});
}

TEST_F(ViewsWindow, WOpensTheProgrammeInTheWordProcessorAndWaits) {
    open(4);
    w->List7->show();
    QTest::keyClick(w->List7, Qt::Key_W, Qt::ShiftModifier);
    QTest::keyClick(w->List7, Qt::Key_W);
    QTest::keyClick(w->List7, Qt::Key_Q);
    const auto& starts = plat::ProcessScript::starts();
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& s : starts) {
        EXPECT_EQ(s.kind, plat::StartRecord::Cmd);  // ExecCmd: waits for the editor
        EXPECT_EQ(s.target, QStringLiteral("write.exe"));
        EXPECT_EQ(s.arguments, QStringList{folder.file("reszlet.txt")});
    }
}

TEST_F(ViewsWindow, EscMarksTheEventsWhoseStartHasPassed) {
    const QDate today = QDate::currentDate();
    folder.write("reszlet.txt", {"MŰSOR", "001 Győr - Pécs      12:00 " + dayText(today.addDays(-1)),
                                 "002 Fradi - Újpest   12:00 " + dayText(today.addDays(3)) + " Stat."});
    open(4);
    w->Picture1_DblClick();
    QTest::keyClick(w->List7, Qt::Key_Escape);
    EXPECT_TRUE(marked(1, 1) && marked(1, 2) && marked(1, 3));
    EXPECT_FALSE(marked(2, 1) || marked(2, 2) || marked(2, 3));
}

TEST_F(ViewsWindow, ResultsAlternateCurrentAndPreviousAndClearPicksFirst) {
    folder.write("eredmeny.akt", {"H", "T", "\"V\"", "h"});
    folder.write("eredmeny.txt", {"D", "", "H"});  // fewer lines than events
    open(5);
    w->Grid1->userClick(2, 1);
    ASSERT_EQ(w->state.PickTotal, 1);

    w->Command3D37->click();
    EXPECT_EQ(w->Command3D37->toolTip(), QStringLiteral(" aktuális "));
    EXPECT_EQ(w->state.PickTotal, 0);
    EXPECT_EQ(w->Label1->text(), QString());
    EXPECT_TRUE(marked(1, 1));
    EXPECT_FALSE(marked(2, 1) || marked(2, 2) || marked(2, 3));  // the pick went, "T" marks nothing
    EXPECT_TRUE(marked(3, 3));
    EXPECT_FALSE(marked(4, 1) || marked(4, 2) || marked(4, 3));
    EXPECT_EQ(w->Grid1->topRow(), 1);
    EXPECT_EQ(w->Grid1->row(), 1);
    EXPECT_EQ(w->Grid1->col(), 1);

    w->Command3D37->click();
    EXPECT_EQ(w->Command3D37->toolTip(), QStringLiteral(" előző "));
    EXPECT_FALSE(marked(1, 1) || marked(3, 3));  // the earlier marks are gone
    EXPECT_TRUE(marked(1, 2));
    EXPECT_TRUE(marked(3, 1));
    EXPECT_FALSE(marked(5, 1) || marked(5, 2) || marked(5, 3));
}

TEST_F(ViewsWindow, AMissingResultsFileLeavesThePicksClearedAndTheToggleFlipped) {
    open(4);
    w->Grid1->userClick(1, 1);
    w->Command3D37->click();
    EXPECT_EQ(w->state.ResultView, -1);
    EXPECT_EQ(w->state.PickTotal, 0);
    EXPECT_FALSE(marked(1, 1));
}

// A results file that is there and cannot be read whole marks nothing, as a
// missing one, and says so.
TEST_F(ViewsWindow, AResultsFileThatCannotBeReadWholeMarksNothingAndSaysSo) {
    open(4);
    const QString path = folder.file("eredmeny.akt");
    for (const auto& bad : testing_support::unreadableFiles({"H", "D", "V", "H"})) {
        SCOPED_TRACE(bad.what);
        w->state.ResultView = 1;  // the press turns to the current results
        plat::DialogScript::reset();
        bad.make(path);
        w->Command3D37->click();
        testing_support::removeUnreadable(path);
        EXPECT_EQ(plat::DialogScript::boxTexts(), QStringList{kx::readFailed(path, bad.why, kx::kBanner).text});
        for (int event = 1; event <= 4; ++event)
            EXPECT_FALSE(marked(event, 1) || marked(event, 2) || marked(event, 3)) << event;
    }
}

TEST_F(ViewsWindow, IdentifierListScrollsTheGridAndRendezSwitchesItsOrder) {
    open(60);
    EXPECT_EQ(w->List11->List(4), QStringLiteral("005  10055"));
    w->List11->userClick(4);
    EXPECT_EQ(w->Grid1->topRow(), 5);
    w->List11->userClick(54);
    EXPECT_EQ(w->Grid1->topRow(), 48);  // 60 - 12
}

TEST_F(ViewsWindow, RendezSortsByIdentifierTiesBySerialAndSwitchesBack) {
    folder.writeOffer(14);
    folder.write("azonosito.txt", {"001 00900", "002 00042", "003 00900", "004 01234", "005 00007", "006 00500",
                                   "007 01234", "008 00100", "009 00200", "010 00300", "011 00400", "012 00600",
                                   "013 00700", "014 00800"});
    folder.writePictures();
    w = std::make_unique<KALVEX>(folder.path());
    ASSERT_TRUE(w->Form_Load());
    const QStringList serialOrder = w->List11->items();

    w->Command1->click();
    const QStringList ids = w->List11->items();
    ASSERT_EQ(ids.size(), 14);
    EXPECT_EQ(ids[0], QStringLiteral("00007  005"));
    EXPECT_EQ(ids[1], QStringLiteral("00042  002"));
    EXPECT_EQ(ids.mid(10, 4), (QStringList{"00900  001", "00900  003", "01234  004", "01234  007"}));
    w->List11->userClick(13);
    EXPECT_EQ(w->Grid1->topRow(), 2);  // event 7 of 14: 14 - 12

    w->Command1->click();
    EXPECT_EQ(w->List11->items(), serialOrder);
}

TEST_F(ViewsWindow, ASmallOfferNeverScrolls) {
    open(10);
    w->List11->userClick(9);
    EXPECT_EQ(w->Grid1->topRow(), 1);
}

// The demo programme lines its columns up with blanks: the list draws every
// character of it equally wide, so equal places in the text stand at equal
// places on the screen.
TEST(ViewsLayout, TheDemoProgrammeStandsInColumns) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    AppFolder folder;
    const auto window = testing_support::demoWindow<KALVEX>(folder);
    KALVEX& w = *window;
    w.Picture1_DblClick();
    ASSERT_GT(w.List7->ListCount(), 3);
    w.show();
    testing_support::savePicture(w, QStringLiteral("kalvex-programme"));

    EXPECT_EQ(testing_support::unevenCharacters(*w.List7), "");
    EXPECT_EQ(testing_support::textsCut(w), "");
    kx::ResetSystemIniValues();
}

// "Számol" over five events of the demo offer, each with its "V" picked
// too: the last row, all "V", is the narrowest in the proportional face, and
// the rows above it are wider than the key list, which scrolls sideways.
TEST(ViewsLayout, TheKeyRowsOfADemoRunAreShownWhole) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    AppFolder folder;
    const auto window = testing_support::demoWindow<KALVEX>(folder);
    KALVEX& w = *window;
    for (const auto& [event, column] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 1}})
        for (const int picked : {column, 3}) w.Grid1->userClick(event, picked);
    w.Command3D3->click();
    ASSERT_EQ(w.keys->List2->ListCount(), 32);
    EXPECT_EQ(w.keys->List2->List(0), QStringLiteral("001:H 002:H 003:H 004:D 005:H "));
    EXPECT_EQ(w.keys->List2->List(31), QStringLiteral("001:V 002:V 003:V 004:V 005:V "));
    w.show();
    testing_support::savePicture(w, QStringLiteral("kalvex-keys"));
    EXPECT_EQ(testing_support::layoutFaults(w), "");
    // the full system of 14 events with three picks each, its last row
    // clicked, and the unit total "Optimalizálás" gives it at a multiplier
    // of 20, with its blank; every cell of 999 events picked; one row at the
    // largest odds its field shows, and "Totál" over the largest key of such
    // rows
    EXPECT_EQ(testing_support::countsCut(w, {{"Label6", "4782969"},
                                             {"Label4", "4782969"},
                                             {"Label6", " 100442349"},
                                             {"Label1", kx::SignForm(2997)},
                                             {"Label11", kx::SignForm(999)},
                                             {"Label7", "999999.99"},
                                             {"Label5", "999999.99"},
                                             {"Label9", kx::Format(4782969 * 999999.99, u"#####.0")}}),
              "");
    // a little to the right, the rows' ends in view
    QScrollBar& across = *w.keys->List2->horizontalScrollBar();
    across.setValue(w.keys->List2->viewport()->width() / 4);
    testing_support::savePicture(w, QStringLiteral("kalvex-keys-scrolled"));
    EXPECT_EQ(testing_support::textsCut(w), "");
    kx::ResetSystemIniValues();
}
