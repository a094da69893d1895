#include <QTest>
#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/number_format_start.h"

using namespace kalvex;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {
struct StartupFixture : ::testing::Test {
    AppFolder folder;
    StartupFixture() { kx::SetSystemIniValue("intl", "sdecimal", "."); }
    ~StartupFixture() override { kx::ResetSystemIniValues(); }
};
}  // namespace

TEST_F(StartupFixture, EachUnusableOfferShowsItsOneMessageAndEndsTheProgram) {
    struct Case {
        const char* what;
        std::function<void(AppFolder&)> prepare;
        QString text;
        QString title;
    };
    const Case cases[] = {
        {"no parameter file", [](AppFolder& f) { f.writeOffer(); f.remove("kalvex.dat"); },
         "Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!", "Dorvak-Soft/2010"},
        {"no identifier file", [](AppFolder& f) { f.writeOffer(); f.remove("azonosito.txt"); },
         "Nincs AZONOSÍTÓ file !\rA PAGEREADER programmal rögzitse az aktuális ajánlatot!", "Dorvak-Soft/2015"},
        {"one event", [](AppFolder& f) { f.writeOffer(1); },
         "Minimum 2, maximum 999 fogadás lehet !\rHibás kézi (vagy teletext) rögzítés!", "Dorvak-Soft/2010"},
        {"empty identifier file", [](AppFolder& f) { f.writeOffer(); f.write("azonosito.txt", {}); },
         "Minimum 2, maximum 999 fogadás lehet !\rHibás kézi (vagy teletext) rögzítés!", "Dorvak-Soft/2010"},
    };
    for (const Case& c : cases) {
        AppFolder f;
        c.prepare(f);
        DialogScript::reset();
        KALVEX w(f.path());
        EXPECT_FALSE(w.Form_Load()) << c.what;
        EXPECT_TRUE(w.programEnded()) << c.what;
        ASSERT_EQ(DialogScript::boxes().size(), 1u) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].text, c.text) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical) << c.what;
    }
}

TEST_F(StartupFixture, LineCountWinsOverTheRecordedCount) {
    folder.writeOffer(300);
    KALVEX w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.state.EventCount, 300);
    EXPECT_EQ(w.state.CellCount, 900);
    EXPECT_EQ(w.Grid1->rows(), 301);
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(StartupFixture, OfferReachesGridListsAndEditor) {
    folder.writeOffer(3, "abc");
    folder.write("azonosito.txt", {"001 04711", "002 00042", "003 00043"});
    folder.write("kalvex.txt", {"0 3.2 1.45", "1.45,3.2,0"});
    folder.write("reszlet.txt", {"  Hétfő  ", "04711 Győri ETO - Újpest", "x", "y", "z"});
    KALVEX w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.state.MaxOdds, 0.0f);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(w.state.SerialByIdentifier[4711], 1);
    EXPECT_EQ(w.List11->List(0), QStringLiteral("001  04711"));
    EXPECT_EQ(w.Grid1->textAt(0, 0), QStringLiteral("Ssz."));
    EXPECT_EQ(w.Grid1->textAt(0, 2), QStringLiteral("döntetlen"));
    EXPECT_EQ(w.Grid1->textAt(1, 0), QStringLiteral("04711"));
    EXPECT_EQ(w.Grid1->textAt(1, 2), QStringLiteral("3.20"));
    EXPECT_EQ(w.Grid1->textAt(2, 3), QString());
    EXPECT_EQ(w.Grid1->textAt(3, 1), QString());  // no odds line: blank
    // event 1 has no home odds: the editor's "0.00" is copied into the cell
    EXPECT_EQ(w.Text1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.Grid1->textAt(1, 1), QStringLiteral("0.00"));
    EXPECT_EQ(w.Label1->text(), QString());
    EXPECT_EQ(w.List7->items(), (QStringList{"Hétfő", "     04711 Győri ETO - Újpest", "x", "     y", "z"}));
    EXPECT_TRUE(w.List7->isHidden());
    EXPECT_TRUE(w.Option3D1[1]->isChecked());
    EXPECT_FALSE(w.oddsEntryMode());
    EXPECT_EQ(w.windowTitle().left(13), QStringLiteral("Kalvex  v15.5"));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Dorvak-Soft/2015")));
}

TEST_F(StartupFixture, MaximumOddsTooLargeForASingleLeaveTheCapAtZero) {
    folder.writeOffer(2, QStringLiteral("1") + QString(39, u'0'));
    KALVEX w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.state.MaxOdds, 0.0f);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("0"));
}

TEST_F(StartupFixture, MissingOddsAndProgrammeFilesStillOpenTheWindow) {
    folder.writeOffer(2);
    folder.remove("kalvex.txt");
    KALVEX w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.state.Odds[1], 0.0f);
    EXPECT_EQ(w.Grid1->textAt(2, 2), QString());
    EXPECT_EQ(w.List7->ListCount(), 0);
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(StartupFixture, DecimalWarningOnceAndTheLoadGoesOn) {
    folder.writeOffer(2);
    kx::SetSystemIniValue("intl", "sdecimal", ",");
    KALVEX w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::None);
    EXPECT_EQ(DialogScript::boxes()[0].title, QString());
    EXPECT_EQ(w.state.DecimalChar, 44);
}

TEST_F(StartupFixture, ExitAsksOnlyWithUnsavedOdds) {
    folder.writeOffer(2);
    KALVEX w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    w.state.OddsChanged = 1;
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w.Command3D1->click();
    EXPECT_FALSE(w.programEnded());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Mentés nélkül lép ki ?"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Question);
    EXPECT_EQ(DialogScript::boxes()[0].buttons, kx::MsgButtons::OkCancel);
    w.Command3D1->click();  // OK
    EXPECT_TRUE(w.programEnded());

    KALVEX saved(folder.path());
    ASSERT_TRUE(saved.Form_Load());
    DialogScript::reset();
    saved.Command3D1->click();
    EXPECT_TRUE(saved.programEnded());
    EXPECT_TRUE(DialogScript::boxes().empty());
}

// A desktop's number format is read by a program when it starts, from the
// environment the desktop gives it: the step starts the main window in a
// process of its own and types odds into the grid's editor there.
namespace {
const testing_support::ChildStep kalvexOnADesktop("kalvex types odds", [] {
    AppFolder folder;
    folder.writeOffer(2);
    KALVEX w(folder.path());
    if (!w.Form_Load()) return QStringList{QStringLiteral("no start")};
    const QStringList boxes = testing_support::shownBoxTexts();
    w.selectOddsEntryMode();
    w.Grid1->userClick(1, 1);
    for (const char* odds : {"2.5", "2,75"}) {
        w.Text1->setText(QString());
        QTest::keyClicks(w.Text1, QString::fromLatin1(odds));
        QTest::keyClick(w.Text1, Qt::Key_Return);
    }
    return testing_support::desktopStartReport({boxes, {w.Grid1->textAt(1, 1), w.Grid1->textAt(1, 2)}});
});
}  // namespace

TEST(StartupInANumberFormat, AHungarianDesktopNeitherWarnsNorDropsTheDecimalPoint) {
    testing_support::expectEveryDesktopStartsAsAPointDesktop("kalvex types odds", {"2.50", "2.75"});
}
