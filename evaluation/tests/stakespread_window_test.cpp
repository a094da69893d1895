#include "evaluation/stakespread_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/stake_line.h"
#include "platform/dialogs.h"
#include "slipprint/stake_plan.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/caption_fit.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using namespace stakespread;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    void SetUp() override {
        DialogScript::reset();
        folder.writeOffer(3);
        // home odds 2.00, 3.00 and 6.00: the worked example
        folder.write(QStringLiteral("kalvex.txt"),
                     {QStringLiteral("2.00 3.20 4.00"), QStringLiteral("3.00 3.20 4.00"), QStringLiteral("6.00 3.20 4.00")});
        folder.write(QStringLiteral("key.txt"), {QStringLiteral("001:H "), QStringLiteral("002:H "), QStringLiteral("003:H ")});
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    void load(const QString& name) {
        DialogScript::queueFileName(folder.file(name));
        QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    }
    QStringList labels() const { return {w->Label6->text(), w->Label7->text(), w->Label5->text()}; }
};

}  // namespace

TEST(StakeSpreadStart, TheRecordedCountMustLieWithin2And999) {
    for (const char* count : {"1", "2", "999", "1000"}) {
        AppFolder folder;
        folder.writeOffer(3);
        folder.write(QStringLiteral("kalvex.dat"), {QStringLiteral("\"Maximum odds\",2000"), QStringLiteral("\"Events\",") + count});
        DialogScript::reset();
        Form1 w(folder.path());
        const bool good = QByteArray(count) == "2" || QByteArray(count) == "999";
        EXPECT_EQ(w.Form_Load(), good) << count;
        if (!good) {
            ASSERT_EQ(DialogScript::boxes().size(), 1u);
            EXPECT_TRUE(DialogScript::boxes().back().text.startsWith(QStringLiteral("Hibás KALVEX paraméter file !")));
        }
    }
    AppFolder empty;
    DialogScript::reset();
    Form1 w(empty.path());
    EXPECT_FALSE(w.Form_Load());
    EXPECT_TRUE(DialogScript::boxes().back().text.startsWith(QStringLiteral("Nincs KALVEX paraméter file !")));
}

TEST_F(Window, OpensWithEveryCaptionInsideItsControl) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  OPTIMALIZÁLÁS"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(testing_support::layoutFaults(*w), std::string());
    // the rows of a key as large as the largest key, and its units after
    // the automatic search's last multiplier
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label6", " 4782969"}, {"Label6", " 100442349"}}), "");
}

TEST_F(Window, LoadsAppendAndABadLineKeepsTheRowsBeforeItPriced) {
    load(QStringLiteral("key.txt"));
    load(QStringLiteral("key.txt"));
    EXPECT_EQ(w->List1->ListCount(), 6);
    EXPECT_EQ(w->Label6->text(), QStringLiteral(" 6"));
    EXPECT_EQ(w->List3->List(5), QStringLiteral("      6.00"));
    EXPECT_EQ(w->List2->List(0), QStringLiteral("      2.00"));

    folder.write(QStringLiteral("bad.txt"), {QStringLiteral("001:V"), QStringLiteral("002:V"), QStringLiteral("03:V")});
    load(QStringLiteral("bad.txt"));
    EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("Hibás kulcsformátun !"));
    EXPECT_EQ(w->List1->ListCount(), 8);
    EXPECT_EQ(w->List3->ListCount(), 8);  // every row priced, so opti.txt gets every stake
    EXPECT_EQ(w->Label6->text(), QStringLiteral(" 8"));
}

namespace {

// stakespread's key load, of a key no reader may hold (lines of NUL bytes up
// to a key's limit): its first line is a bad row, said as any, the rows and
// their spread kept.
struct JunkLoad {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    bool start() {
        folder.writeOffer(3);
        folder.write(QStringLiteral("key.txt"), {QStringLiteral("001:H "), QStringLiteral("002:H "), QStringLiteral("003:H ")});
        w = std::make_unique<Form1>(folder.path());
        if (!w->Form_Load()) return false;
        DialogScript::queueFileName(folder.file(QStringLiteral("key.txt")));
        QTest::mouseClick(w->Command3D1, Qt::LeftButton);
        return w->List1->ListCount() == 3 && testing_support::writeNulLines(folder.file(QStringLiteral("junk.txt")));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs betölt", QStringLiteral("Hibás kulcsformátun ! [KALVEX'99]"), [=] {
                 return testing_support::chosenLoad(
                     j->folder.file(QStringLiteral("junk.txt")), [=] { QTest::mouseClick(j->w->Command3D1, Qt::LeftButton); },
                     [=] { return j->w->List1->items() + j->w->List3->items() + QStringList{j->w->Label6->text()}; });
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("stakespread's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(StakeSpreadJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("stakespread's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

// A key that is there and cannot be read whole adds nothing and says so: the
// rows, their odds and the spread shown stay.
TEST_F(Window, AKeyThatCannotBeReadWholeSaysSoAndKeepsTheSpread) {
    QStringList spread;
    testing_support::forEachUnreadableLoad(
        {folder.file(QStringLiteral("unread.txt")), {QStringLiteral("001:V ")}, QStringLiteral("KALVEX'99")},
        [&] {
            QTest::mouseClick(w->Command3D4, Qt::LeftButton);
            load(QStringLiteral("key.txt"));
            QTest::mouseClick(w->Command3D3, Qt::LeftButton);
            spread = w->List2->items() + labels();
        },
        [this] { QTest::mouseClick(w->Command3D1, Qt::LeftButton); },
        [&](const testing_support::UnreadableFile&) {
            EXPECT_EQ(w->List1->items(), (QStringList{"001:H", "002:H", "003:H"}));
            EXPECT_EQ(w->List3->ListCount(), 3);
            EXPECT_EQ(w->List2->items() + labels(), spread);
        });
}

TEST_F(Window, SpreadsSearchesAndSpinsWithOptiTxtForTheSlipPrinter) {
    load(QStringLiteral("key.txt"));
    QTest::mouseClick(w->Command3D3, Qt::LeftButton);
    EXPECT_EQ(labels(), (QStringList{" 9", "0.89", "1.33"}));
    EXPECT_EQ(w->List2->items(),
              (QStringList{"      db.   odds", "   1   4    8.00", "   2   3    9.00", "   3   2   12.00"}));

    QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(labels(), (QStringList{" 12", "1.00", "1.00"}));
    const auto lines = kx::readStakeFile(folder.file(QStringLiteral("opti.txt")));
    ASSERT_TRUE(lines);
    const slipprint::StakePlan plan = slipprint::matchStakePlan(*lines, w->List1->items());
    EXPECT_EQ(plan.unitsByRow, (QStringList{"6", "4", "2"}));
    testing_support::savePicture(*w, QStringLiteral("stakespread"));

    w->Text1->setText(QStringLiteral("3.5"));
    w->Spin1->userSpinDown();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2.5"));
    EXPECT_EQ(w->Label6->text(), QStringLiteral(" 10"));  // 3 rows and 7 steps
    w->Spin1->userSpinDown();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2"));
    w->Text1->setText(QStringLiteral("20"));
    w->Spin1->userSpinUp();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("21"));
    w->Text1->setText(QStringLiteral("x"));
    QTest::mouseClick(w->Command3D3, Qt::LeftButton);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2"));
}

TEST_F(Window, ARowPricedZeroIsRefusedAndOptiTxtStaysAsItWas) {
    folder.write(QStringLiteral("opti.txt"), {QStringLiteral("régi")});
    folder.write(QStringLiteral("gap.txt"), {QStringLiteral("001:H"), QStringLiteral("004:H")});
    load(QStringLiteral("gap.txt"));
    EXPECT_EQ(w->List3->List(1), QStringLiteral("       .00"));
    QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("HIBA -> a(z) 2. sor oddsa 0 - az opti.txt nem frissült !"));
    EXPECT_EQ(*folder.lines(QStringLiteral("opti.txt")), QStringList{QStringLiteral("régi")});

    // an empty key: the search leaves 2 and writes nothing
    QTest::mouseClick(w->Command3D4, Qt::LeftButton);
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(labels(), QStringList(3));
    w->Text1->setText(QStringLiteral("7"));
    QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(*folder.lines(QStringLiteral("opti.txt")), QStringList{QStringLiteral("régi")});
}

TEST_F(Window, KulcsMentSavesTheMergedKeyAndTheNextLoadStartsThere) {
    load(QStringLiteral("key.txt"));
    load(QStringLiteral("key.txt"));
    DialogScript::queueFileName(folder.file(QStringLiteral("merged.txt")));
    QTest::mouseClick(w->Command3D6, Qt::LeftButton);
    ASSERT_TRUE(folder.lines(QStringLiteral("merged.txt")));
    EXPECT_EQ(folder.lines(QStringLiteral("merged.txt"))->size(), 6);
    EXPECT_EQ(folder.lines(QStringLiteral("merged.txt"))->front(), QStringLiteral("001:H"));
    DialogScript::queueFileName(QString());  // cancelled
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("merged.txt"));
}

TEST_F(Window, AClosedQuoteKeepsItsBlanksInTheListOptiTxtAndTheSavedKey) {
    folder.write(QStringLiteral("quoted.txt"), {QStringLiteral("\"001:H 002:D   \""), QStringLiteral("003:H")});
    load(QStringLiteral("quoted.txt"));
    EXPECT_EQ(w->List1->items(), (QStringList{"001:H 002:D   ", "003:H"}));
    EXPECT_EQ(w->List3->items(), (QStringList{"      6.40", "      6.00"}));
    QTest::mouseClick(w->Command3D3, Qt::LeftButton);
    EXPECT_EQ(folder.raw(QStringLiteral("opti.txt")),
              QByteArray("*   1   3   19.20    001:H 002:D   \r\n*   2   3   18.00    003:H\r\n"));
    DialogScript::queueFileName(folder.file(QStringLiteral("merged.txt")));
    QTest::mouseClick(w->Command3D6, Qt::LeftButton);
    EXPECT_EQ(folder.raw(QStringLiteral("merged.txt")), QByteArray("001:H 002:D   \r\n003:H\r\n"));
}
