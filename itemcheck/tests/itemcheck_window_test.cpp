#include "itemcheck/itemcheck_window.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "forms/abstract_key_editor.h"
#include "forms/tests/editor_typing.h"
#include "common/guarantee_check.h"
#include "common/largest_key.h"
#include "common/read_failed_message.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/file_failures.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/limited_memory.h"
#include "tests/support/window_walk.h"

using namespace itemcheck;
using plat::DialogScript;
using testing_support::AppFolder;
using testing_support::captionsOutside;

namespace {

const QStringList kWorkedKey{"001 002 003", "001 004 005", "002 004 006", "003 005 006"};

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<hibasak> w;

    void SetUp() override {
        w = std::make_unique<hibasak>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    void load(const QString& name) {
        DialogScript::queueFileName(folder.file(name));
        QTest::mouseClick(w->Command3D2, Qt::LeftButton);
    }
    void loadRows(const QStringList& rows) {
        folder.write("key.txt", rows);
        load("key.txt");
    }
    QPushButton* checkButton(int k) { return w->findChild<QPushButton*>(kCheckButtons[std::size_t(k - 3)].name); }
    QStringList labels() { return {w->Label1->text(), w->Label2->text(), w->Label6->text()}; }
};

TEST_F(Window, OpensEmptyWithEveryCaptionInsideItsControl) {
    EXPECT_EQ(w->windowTitle(), " Tételes ellenőrzés - KalVex" + QString(19, ' ') + "Dorvak-Soft/2014");
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(labels(), (QStringList{"", "", ""}));
    for (const CheckButton& c : kCheckButtons) {
        auto* b = w->findChild<QPushButton*>(c.name);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->text(), QString::number(c.k));
    }
    EXPECT_EQ(captionsOutside(*w), QStringList());
}

namespace {

// itemcheck's load of a key no reader may hold (lines of NUL bytes up to a
// key's limit): its first line of them is no row of a position key, and the
// key is refused in the box of a bad key, as at any other such row.
struct JunkLoad {
    AppFolder folder;
    hibasak w{folder.path()};
    bool start() {
        return w.Form_Load() && testing_support::writeNulLines(folder.file("junk.txt"), kx::file_limits::kKey,
                                                               "001 002 003\r\n001 004 005\r\n");
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs betölt", QStringLiteral("Hibás KALVEX kulcsformátum ! [Dorvak-soft/2002]"), [=] {
                 DialogScript::queueFileName(j->folder.file("junk.txt"));
                 QTest::mouseClick(j->w.Command3D2, Qt::LeftButton);
                 return testing_support::boxesShown(j->folder.file("junk.txt"));
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("itemcheck's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(ItemcheckJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("itemcheck's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Window, LoadsAKeyAndListsItsGuarantee) {
    loadRows(kWorkedKey);
    EXPECT_EQ(labels(), (QStringList{"4", "6", "3"}));
    EXPECT_EQ(w->List1->items(), (QStringList{" 001 002 003", " 001 004 005", " 002 004 006", " 003 005 006"}));

    QTest::mouseClick(checkButton(3), Qt::LeftButton);
    EXPECT_EQ(w->List2->items(), (QStringList{"  3    0", "  2    2", "  1    0"}));
    EXPECT_EQ(w->List1->items().mid(4), (QStringList{"  3   ", "  2   01 02 05", "  1   "}));
    ASSERT_TRUE(w->Picture2->shown());
    EXPECT_EQ(w->Picture2->shown()->text, "100%");
    EXPECT_FALSE(w->checkRunning());

    // the next check takes the results of the one before out first
    QTest::mouseClick(checkButton(4), Qt::LeftButton);
    EXPECT_EQ(w->List2->items(), (QStringList{"  3    0", "  2    4", "  1    0"}));
    EXPECT_EQ(w->List1->items().mid(4), (QStringList{"  3   ", "  2   01 02 05 06", "  1   "}));

    // "Töröl" leaves the key's rows and the counts
    QTest::mouseClick(w->Command3D15, Qt::LeftButton);
    EXPECT_EQ(w->List1->ListCount(), 4);
    EXPECT_EQ(w->List2->ListCount(), 3);
    EXPECT_FALSE(w->Picture2->shown());

    // fewer positions than the check's size: nothing happens
    QTest::mouseClick(checkButton(7), Qt::LeftButton);
    EXPECT_EQ(w->List1->ListCount(), 4);
    EXPECT_EQ(w->List2->ListCount(), 3);
}

TEST_F(Window, KeepsTheKeyOnCancelAndLeavesNoKeyBehindARejectedFile) {
    loadRows(kWorkedKey);
    QTest::mouseClick(checkButton(3), Qt::LeftButton);

    DialogScript::queueFileName(QString());  // cancel
    QTest::mouseClick(w->Command3D2, Qt::LeftButton);
    load("missing.txt");
    EXPECT_EQ(labels(), (QStringList{"4", "6", "3"}));
    EXPECT_EQ(w->List1->ListCount(), 7);
    EXPECT_EQ(w->List2->ListCount(), 3);
    EXPECT_TRUE(DialogScript::boxes().empty());
    // a file that is there and cannot be read whole is no key either, and says so
    const QString path = folder.file("unread.txt");
    for (const auto& bad : testing_support::unreadableFiles(kWorkedKey, kx::file_limits::kKey)) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(path);
        load("unread.txt");
        testing_support::removeUnreadable(path);
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, kx::readFailed(path, bad.why, "Dorvak-soft/2002").text);
        EXPECT_EQ(labels(), (QStringList{"4", "6", "3"}));
        EXPECT_EQ(w->List1->ListCount(), 7);
        EXPECT_EQ(w->List2->ListCount(), 3);
    }
    DialogScript::reset();

    folder.write("bad.txt", {"001 002 003", "004"});
    load("bad.txt");
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Hibás KALVEX kulcsformátum !");
    EXPECT_EQ(DialogScript::boxes()[0].icon, plat::MsgIcon::Information);
    EXPECT_EQ(DialogScript::boxes()[0].title, "Dorvak-soft/2002");
    EXPECT_EQ(labels(), (QStringList{"", "", ""}));
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->List2->ListCount(), 0);
    // no check runs over the key that was there before
    QTest::mouseClick(checkButton(3), Qt::LeftButton);
    EXPECT_EQ(w->List2->ListCount(), 0);

    folder.write("empty.txt", {});
    load("empty.txt");
    EXPECT_EQ(labels(), (QStringList{"0", "0", "0"}));
}

TEST_F(Window, AKeyTypedAndSavedInTheEditorIsTheKeyTheCheckLoads) {
    DialogScript::queueFormAction([this](QDialog& form) {
        auto& ed = static_cast<forms::tipprogz&>(form);
        EXPECT_EQ(ed.parentWidget(), w.get());
        ed.Text1->setText("3");
        ed.Text1_LostFocus();
        // each row typed without the mouse: digits and Enter, the row end
        // starting the next row
        editor_typing::typeRow(ed, {"1", "2", "3", "1", "4", "5", "2", "4", "6", "3", "5", "6"});
        DialogScript::queueFileName(folder.file("typed.txt"));
        ed.Command3D4->click();
    });
    QTest::mouseClick(w->Command3D11, Qt::LeftButton);
    EXPECT_EQ(DialogScript::formsShown(), std::vector<QString>{"tipprogz"});
    EXPECT_EQ(folder.lines("typed.txt"),
              (QStringList{"\"001 002 003 \"", "\"001 004 005 \"", "\"002 004 006 \"", "\"003 005 006 \""}));

    load("typed.txt");
    EXPECT_EQ(labels(), (QStringList{"4", "6", "3"}));
    QTest::mouseClick(checkButton(3), Qt::LeftButton);
    EXPECT_EQ(w->List2->items(), (QStringList{"  3    0", "  2    2", "  1    0"}));
}

TEST_F(Window, StaysLiveDuringACheckThatOnlyAlljEnds) {
    // one block of fifteen positions per row over 1..90: the check for 16
    // would run for years
    QStringList rows;
    for (int first = 1; first <= 90; first += 15) {
        QString row;
        for (int p = first; p < first + 15; ++p) row += QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0'));
        rows.append(row);
    }
    loadRows(rows);
    w->show();
    bool closed = false;
    int fileDialogs = -1;
    std::size_t editorsShown = 1;
    QTimer::singleShot(0, w.get(), [&] {
        EXPECT_TRUE(w->checkRunning());
        EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
        EXPECT_EQ(w->Command3D12->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(w->Command3D2, Qt::LeftButton);
        fileDialogs = DialogScript::fileDialogsShown();
        QTest::mouseClick(w->Command3D11, Qt::LeftButton);
        editorsShown = DialogScript::formsShown().size();
        QTest::mouseClick(checkButton(3), Qt::LeftButton);
        QTest::mouseClick(w->Command3D3, Qt::LeftButton);
        closed = w->close();
        QTest::mouseClick(w->Command3D12, Qt::LeftButton);
    });
    // should "Állj" not stop it, this ends the test all the same
    QTimer::singleShot(20000, w.get(), [&] { w->Command3D12_Click(); });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(checkButton(16), Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(fileDialogs, 1);  // the key's own load only
    EXPECT_EQ(editorsShown, 0u);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->checkRunning());
    EXPECT_EQ(w->List2->ListCount(), 0);
    EXPECT_EQ(w->List1->ListCount(), 6);
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    // idle again: the buttons work
    w->Command3D3_Click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Window, ShowsItsLargestCountsWhole) {
    // the load sets no limit of its own: the largest key of the suite, every
    // one of its rows the worst case of the check's highest level
    const std::vector<testing_support::CountBox> counts{
        {"Label1", QString::number(kx::kLargestDerivedKey)},  // rows
        {"Label2", QStringLiteral("90")},                     // positions
    };
    for (const auto& [name, largest] : counts) w->findChild<QLabel*>(name)->setText(largest);
    w->Label6->setText(QStringLiteral("17"));
    Guarantee worst;
    worst.level = 16;
    worst.rows = kx::kLargestDerivedKey;
    worst.example = {75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90};
    const GuaranteeListing listing = guaranteeListing(worst, 17);
    for (const QString& line : listing.counts) w->List2->AddItem(line);
    testing_support::savePicture(*w, QStringLiteral("itemcheck-counts"));
    EXPECT_EQ(testing_support::countsCut(*w, counts), "");
    // the seventeen levels scroll, and the count stands whole beside the bar
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    EXPECT_TRUE(w->List2->verticalScrollBar()->isVisible());
}

}  // namespace

// A key of thousands of rows loads under the hourglass, the window painting
// meanwhile, with the file's rows and figures.
TEST_F(Window, AKeyLoadsUnderTheHourglass) {
    QStringList rows;
    for (int r = 0; r < 10000; ++r) rows << kWorkedKey[r % 4];
    const testing_support::HourGlassWatch watch;
    loadRows(rows);
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(labels(), (QStringList{"10000", "6", "3"}));
    ASSERT_EQ(w->List1->ListCount(), 10000);
    EXPECT_EQ(w->List1->List(9999), u' ' + rows[9999]);
}
