#include "keytrim/keytrim_window.h"

#include <gtest/gtest.h>

#include <QTest>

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

using namespace keytrim;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// Every three-position row over 1..5 and one of them twice, out of order.
const QStringList kKey{"003 004 005", "001 002 003", "", "002 003 004 ", "001 002 004", "001 002 005",
                       "001 003 004", "001 003 005", "001 004 005", "002 003 004", "002 003 005",
                       "002 004 005"};

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<hibasak> w;

    void SetUp() override {
        w = std::make_unique<hibasak>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    void load(const QString& name) {
        DialogScript::queueFileName(name.isEmpty() ? QString() : folder.file(name));
        QTest::mouseClick(w->Command3D23, Qt::LeftButton);
    }
    void loadRows(const QStringList& rows) {
        folder.write("key.txt", rows);
        load("key.txt");
    }
    void reduce(int k) {
        QTest::mouseClick(w->findChild<QPushButton*>(kReduceButtons[std::size_t(k - 3)].name), Qt::LeftButton);
    }
    QStringList figures() {
        return {w->Label6->text(), w->Label5->text(), w->Label1->text(), w->Label7->text(), w->Label2->text()};
    }
};

TEST_F(Window, OpensEmptyWithEveryCaptionInsideItsControl) {
    EXPECT_EQ(w->windowTitle(), " Kalvex-kulcsok optimalizálása" + QString(31, ' ') + "Dorvak-Soft/2010");
    for (const ReduceButton& b : kReduceButtons) {
        auto* button = w->findChild<QPushButton*>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), QString::number(b.k));
    }
    EXPECT_FALSE(w->List2->isVisibleTo(w.get()));
    EXPECT_EQ(figures(), QStringList(5));
    EXPECT_EQ(testing_support::captionsOutside(*w), QStringList());
}

TEST_F(Window, LoadsReducesAndSavesTheRowsThatRemain) {
    loadRows(kKey);
    EXPECT_EQ(w->List1->ListCount(), 11);  // the empty line is no row
    EXPECT_EQ(w->List1->List(0), "001 002 003");
    EXPECT_EQ(w->positionCount(), 5);
    EXPECT_EQ(figures(), (QStringList{"11", "", "", "", ""}));

    reduce(3);
    EXPECT_EQ(figures(), (QStringList{"11", "3", "10", "1", "00:00:00"}));
    EXPECT_EQ(w->List1->ListCount(), 10);
    EXPECT_EQ(w->List1->items().count("002 003 004"), 1);
    ASSERT_TRUE(w->Picture2->shown());
    EXPECT_EQ(w->Picture2->shown()->text, "100%");

    // the next run works on what the last one left; Label7 counts both
    reduce(4);
    const int left = w->List1->ListCount();
    EXPECT_LT(left, 10);
    EXPECT_EQ(figures(), (QStringList{"11", "4", QString::number(left), QString::number(11 - left), "00:00:00"}));

    // the save dialog proposes the file loaded last and asks before overwriting it
    DialogScript::queueFileName(folder.file("key.txt"));
    QTest::mouseClick(w->Command3D11, Qt::LeftButton);
    EXPECT_TRUE(w->CMDialog1.OverwritePrompt);
    EXPECT_EQ(w->CMDialog1.FileName, QDir::toNativeSeparators(folder.file("key.txt")));
    const QStringList saved = *folder.lines("key.txt");
    ASSERT_EQ(saved.size(), left);
    EXPECT_EQ(saved[0], '"' + w->List1->List(0) + '"');

    const QStringList rows = w->List1->items();
    load("key.txt");
    EXPECT_EQ(w->List1->items(), rows);
    EXPECT_EQ(figures(), (QStringList{QString::number(left), "", "", "", ""}));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Window, KeepsTheKeyWhenTheLoadIsCancelledOrFails) {
    loadRows(kKey);
    reduce(3);
    const QStringList before = figures();
    load(QString());
    load("missing.txt");
    EXPECT_EQ(w->List1->ListCount(), 10);
    EXPECT_EQ(figures(), before);
    EXPECT_TRUE(DialogScript::boxes().empty());
    // a file that is there and cannot be read whole is no key either, and says so
    const QString path = folder.file("bad.txt");
    for (const auto& bad : testing_support::unreadableFiles(kKey, kx::file_limits::kKey)) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(path);
        load("bad.txt");
        testing_support::removeUnreadable(path);
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        // an endless line is refused as the line too long it is, past a row's length
        const kx::ReadFailure why =
            bad.why == kx::ReadFailure::TooLarge && !bad.refusedAtOpen ? kx::ReadFailure::LineTooLong : bad.why;
        EXPECT_EQ(DialogScript::boxes()[0].text, kx::readFailed(path, why, "Dorvak-Soft/2010").text);
        EXPECT_EQ(DialogScript::boxes()[0].title, "Dorvak-Soft/2010");
        EXPECT_EQ(w->List1->ListCount(), 10);
        EXPECT_EQ(figures(), before);
    }
}

// A small key with one line longer than any row: its box names the line, not
// the file's size, and the key loaded before stays.
TEST_F(Window, NamesTheLineTooLongOfASmallKey) {
    loadRows(kKey);
    const QStringList rows = w->List1->items();
    const QStringList before = figures();
    folder.writeRaw("long.txt", "001 002 003\r\n" + QByteArray("004 ").repeated(20000) + "\r\n");
    DialogScript::reset();
    load("long.txt");
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text,
              QStringLiteral("A ") + folder.file("long.txt") + QStringLiteral(" egyik sora túl hosszú - sikertelen betöltés !"));
    EXPECT_EQ(DialogScript::boxes()[0].title, "Dorvak-Soft/2010");
    EXPECT_EQ(w->List1->items(), rows);
    EXPECT_EQ(figures(), before);
}

namespace {

// keytrim's load of a key no reader may hold (lines of NUL bytes up to a
// key's limit): refused at its first line as a line too long, in its box,
// the key loaded before kept.
struct JunkLoad {
    AppFolder folder;
    hibasak w{folder.path()};

    bool start() {
        if (!w.Form_Load()) return false;
        folder.write("key.txt", kKey);
        DialogScript::queueFileName(folder.file("key.txt"));
        QTest::mouseClick(w.Command3D23, Qt::LeftButton);
        return w.List1->ListCount() == 11 && testing_support::writeNulLines(folder.file("junk.txt"));
    }
    QStringList shown() const { return w.List1->items() + QStringList{w.Label6->text()}; }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs betöltése", QStringLiteral("line too long [Dorvak-Soft/2010]"), [=] {
                 const QStringList before = j->shown();
                 DialogScript::queueFileName(j->folder.file("junk.txt"));
                 QTest::mouseClick(j->w.Command3D23, Qt::LeftButton);
                 return testing_support::boxesShown(j->folder.file("junk.txt")) +
                        (j->shown() == before ? QString() : QStringLiteral(" (changed)"));
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("keytrim's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(KeytrimJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("keytrim's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Window, RunsNothingWithoutAKeyOrWithMoreEventsThanPositions) {
    reduce(3);
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Nincs kulcs betöltve !");
    EXPECT_EQ(DialogScript::boxes()[0].icon, plat::MsgIcon::Critical);
    EXPECT_EQ(DialogScript::boxes()[0].title, "Dorvak-Soft/2010");
    EXPECT_EQ(figures(), QStringList(5));

    // nothing to save or count either
    QTest::mouseClick(w->Command3D11, Qt::LeftButton);
    QTest::mouseClick(w->Command3D12, Qt::LeftButton);
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);
    EXPECT_FALSE(w->List2->isVisibleTo(w.get()));

    loadRows(kKey);
    reduce(6);
    EXPECT_EQ(w->List1->ListCount(), 11);
    EXPECT_EQ(figures(), (QStringList{"11", "", "", "", ""}));
}

TEST_F(Window, ShowsTheDistributionAndSwapsTheViews) {
    loadRows({"007 012", "007"});
    w->List1->userDoubleClick(0);  // no distribution yet
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));

    QTest::mouseClick(w->Command3D12, Qt::LeftButton);
    EXPECT_FALSE(w->List1->isVisibleTo(w.get()));
    EXPECT_EQ(w->List2->items(), (QStringList{"   Ssz.  db ", "", "   007   02", "   012   01"}));
    w->List2->userDoubleClick(0);
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));
    w->List1->userDoubleClick(0);
    EXPECT_TRUE(w->List2->isVisibleTo(w.get()));

    // a load goes to the hidden key list; the old distribution stays on top
    loadRows({"001"});
    EXPECT_TRUE(w->List2->isVisibleTo(w.get()));
    EXPECT_EQ(w->List2->ListCount(), 4);
    EXPECT_EQ(w->List1->items(), QStringList{"001"});
}

TEST_F(Window, ShowsItsLargestRowCountsWhole) {
    // the load sets no limit of its own: the largest key of the suite
    const QString rows = QString::number(kx::kLargestDerivedKey);
    const std::vector<testing_support::CountBox> counts{
        {"Label6", rows},  // loaded
        {"Label1", rows},  // left after a run
        {"Label7", rows},  // removed since the load
    };
    for (const auto& [name, largest] : counts) w->findChild<QLabel*>(name)->setText(largest);
    w->Label5->setText(QStringLiteral("20"));
    w->Label2->setText(QStringLiteral("23:59:59"));
    testing_support::savePicture(*w, QStringLiteral("keytrim-counts"));
    EXPECT_EQ(testing_support::countsCut(*w, counts), "");
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
}

}  // namespace

// A key of thousands of rows loads under the hourglass, the window painting
// meanwhile, with the file's rows.
TEST_F(Window, AKeyLoadsUnderTheHourglass) {
    QStringList rows;
    for (int r = 0; r < 10000; ++r) rows << QStringLiteral("%1 %2 007").arg(1 + r % 5, 3, 10, QChar(u'0')).arg(6, 3, 10, QChar(u'0'));
    const testing_support::HourGlassWatch watch;
    loadRows(rows);
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(w->Label6->text(), QStringLiteral("10000"));
    EXPECT_EQ(w->List1->ListCount(), 10000);
}
