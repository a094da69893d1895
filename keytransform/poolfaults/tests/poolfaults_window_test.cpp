#include "keytransform/poolfaults/poolfaults_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "common/key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/largest_key.h"
#include "common/read_failed_message.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/window_walk.h"
#include "tests/support/file_failures.h"
#include "tests/support/unreadable_loads.h"

namespace poolfaults {
namespace {

using plat::DialogScript;

class Poolfaults : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(folder.path()).mkpath(QStringLiteral("Totoi"));
        folder.write(QStringLiteral("Totoi/totoi.inf"), {"13_02_02.txt ket alapsor", "xx/../a.txt rossz"});
        folder.write(QStringLiteral("Totoi/13_02_02.txt"), {"01 02 ", "03 01 "});
        folder.write(QStringLiteral("key.txt"), {"001:H 002:D 003:V ", "001:D 002:D 004:H "});
        w = std::make_unique<Form1>(folder.path());
    }
    void chooseLine(int line) {
        DialogScript::queueFormAction([line](QDialog& d) {
            auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
            cat.List1->setListIndex(line);
            cat.List1_Click();
            cat.Command3D1_Click();
        });
        w->Command3D2_Click();
    }
    testing_support::AppFolder folder;
    std::unique_ptr<Form1> w;
};

TEST_F(Poolfaults, CaptionsFit) {
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // the keys load without a limit of their own: the largest key of the
    // suite, and the substitution stops there; the events 1 to 999
    const QString rows = figure(kx::kLargestDerivedKey);
    const std::vector<testing_support::CountBox> counts{
        {"Label1", rows},        {"Label2", rows},        {"Label3", rows},
        {"Label8", figure(999)}, {"Label9", figure(999)}, {"Label11", figure(999)},
    };
    EXPECT_EQ(testing_support::countsCut(*w, counts), "");
}

// The base key list is narrower than a long base row: every line shows whole
// and scrolls into view, the widest not being the last.
TEST_F(Poolfaults, EveryLineOfTheListsIsShownWhole) {
    folder.write(QStringLiteral("Totoi/13_02_02.txt"),
                 {"01 02 ", "03 01 ", "01 02 03 04 05 06 07 08 09 10 11 12 ", "03 01 "});
    DialogScript::queueFileName(folder.path() + "/key.txt");
    w->Command3D1_Click();
    chooseLine(0);
    w->Command3D3_Click();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(testing_support::linesPaintedShort(*w), "");
}

TEST_F(Poolfaults, LoadsSubstitutesAndSaves) {
    DialogScript::queueFileName(folder.path() + "/key.txt");
    w->Command3D1_Click();
    EXPECT_EQ(w->List1->ListCount(), 2);
    EXPECT_EQ(w->Label7->text(), " 3");
    EXPECT_EQ(w->Label8->text(), " 1");
    EXPECT_EQ(w->Label9->text(), " 0");
    EXPECT_EQ(w->Label11->text(), " 3");
    EXPECT_EQ(w->Label1->text(), " 2");

    chooseLine(0);
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_EQ(w->Label2->text(), " 2");
    EXPECT_EQ(w->List2->toolTip(), " 13_02_02.txt ");

    w->Command3D3_Click();
    EXPECT_EQ(w->List3->items(),
              (QStringList{"001:D 002:D ", "001:H 002:D ", "003:V 001:H ", "004:H 001:D "}));
    EXPECT_EQ(w->Label3->text(), " 4");

    DialogScript::queueFileName(folder.path() + "/out.txt");
    w->Command3D5_Click();
    const auto saved = folder.lines("out.txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, w->List3->items());
}

TEST_F(Poolfaults, NothingIsSavedWithoutAResultAndABadKeyLeavesNone) {
    chooseLine(0);
    w->Command3D5_Click();  // no dialog queued: a save would show it
    EXPECT_TRUE(DialogScript::boxes().empty());

    folder.write(QStringLiteral("bad.txt"), {"001:H 002:D 003:V ", ""});
    DialogScript::queueFileName(folder.path() + "/bad.txt");
    w->Command3D1_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes().back().text, "Hibás KALVEX-kukcs formátum !");
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->Label1->text(), "");
}

// A key that is there and cannot be read whole says so and changes nothing:
// the key shown stays with its figures, also where a read fails after rows.
TEST_F(Poolfaults, AKeyOrABaseKeyThatCannotBeReadWholeSaysSo) {
    const auto figures = [this] {
        return QStringList{w->Label1->text(), w->Label7->text(), w->Label8->text(), w->Label9->text(),
                           w->Label11->text()};
    };
    DialogScript::queueFileName(folder.file("key.txt"));
    w->Command3D1_Click();
    const QStringList shown = figures();
    ASSERT_EQ(shown, (QStringList{" 2", " 3", " 1", " 0", " 3"}));
    testing_support::forEachUnreadableLoad(
        {folder.file("unread.txt"), {"001:H 002:D 003:V "}, kTitle},
        [this] {
            DialogScript::queueFileName(folder.file("key.txt"));
            w->Command3D1_Click();
        },
        [this] { w->Command3D1_Click(); },
        [&](const testing_support::UnreadableFile&) {
            EXPECT_EQ(w->List1->items(), (QStringList{"001:H 002:D 003:V ", "001:D 002:D 004:H "}));
            EXPECT_EQ(figures(), shown);
        });
#ifndef Q_OS_WIN
    DialogScript::reset();
    const QString base = folder.file("Totoi/13_02_02.txt");
    testing_support::removeUnreadable(base);
    ASSERT_EQ(::mkfifo(QFile::encodeName(base).constData(), 0600), 0);
    chooseLine(0);
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, kx::readFailed(base, kx::ReadFailure::NotAFile, kTitle).text);
    EXPECT_EQ(w->List2->ListCount(), 0);
#endif
}

// The loads of files no reader may hold (lines of NUL bytes up to a key's
// limit): the key and the base key chosen in the catalogue each refuse it
// with their box.
struct JunkLoads {
    testing_support::AppFolder folder;
    Form1 w{folder.path()};
    bool start() {
        QDir(folder.path()).mkpath(QStringLiteral("Totoi"));
        folder.write(QStringLiteral("Totoi/totoi.inf"), {"13_02_02.txt ket alapsor"});
        return testing_support::writeNulLines(folder.file("junk.txt")) &&
               testing_support::writeNulLines(folder.file("Totoi/13_02_02.txt"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    return {
        {"Kalvex kulcs", QStringLiteral("Hibás KALVEX-kukcs formátum ! [Dorvak-Soft/2011]"),
         [=] { return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->w.Command3D1_Click(); }); }},
        {"Alap kulcs", QStringLiteral("too large [Dorvak-Soft/2011]"),
         [=] {
             DialogScript::queueFormAction([](QDialog& d) {
                 auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
                 cat.List1->setListIndex(0);
                 cat.List1_Click();
                 cat.Command3D1_Click();
             });
             j->w.Command3D2_Click();
             return testing_support::boxesShown(j->folder.file("Totoi/13_02_02.txt")) +
                    (j->w.List2->ListCount() == 0 ? QString() : QStringLiteral(" (changed)"));
         }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("poolfaults' loads in a limited address space", kOneGigabyte, junkLoads);

#ifndef Q_OS_WIN
TEST(PoolfaultsJunk, EveryLoadRefusesAFileNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("poolfaults' loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Poolfaults, AFailedSaveKeepsTheOldKeyAndTheNameOfTheLastKey) {
    DialogScript::queueFileName(folder.path() + "/key.txt");
    w->Command3D1_Click();
    chooseLine(0);
    w->Command3D3_Click();
    const QString path = folder.file("kulcs.txt");
    const auto saveFailed = [](const QString& p) { return "Hiba a " + p + " mentésekor - sikertelen mentés !"; };
    testing_support::FolderSnapshot before;
    const int failures = testing_support::forEachFileFailure(
        [&] {
            folder.write("kulcs.txt", {"régi sor"});
            folder.write("filenev.txt", {"/old/key.txt"});
            before = testing_support::snapshot(folder.path());
            DialogScript::reset();
            DialogScript::queueFileName(path);
        },
        [&] { w->Command3D5_Click(); },
        [&](const testing_support::FileFailure& f) {
            SCOPED_TRACE(describe(f).toStdString());
            ASSERT_EQ(DialogScript::boxes().size(), 1u);
            EXPECT_EQ(DialogScript::boxes()[0].title, "Dorvak-Soft/2011");
            EXPECT_EQ(folder.lines("filenev.txt"), QStringList{"/old/key.txt"});
            if (f.n == 1) {  // the key itself: nothing changed
                EXPECT_EQ(testing_support::snapshot(folder.path()), before);
                EXPECT_EQ(DialogScript::boxes()[0].text, saveFailed(path));
            } else {  // filenev.txt after the key was saved
                EXPECT_EQ(folder.lines("kulcs.txt"), w->List3->items());
                EXPECT_EQ(DialogScript::boxes()[0].text, saveFailed(folder.file("filenev.txt")));
            }
        });
    EXPECT_EQ(failures, 6);
}

// The whole way: a key saved as the suite saves keys, a shipped base key from
// the installed catalogue, the result saved and then read as the slip printer
// reads the key saved last.
TEST(PoolfaultsEndToEnd, AShippedBaseKeyGivesAKeyTheSlipPrinterTakesWhole) {
    testing_support::AppFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("Totoi"));
    const QDir shipped(QStringLiteral(KALVEX_DEMO_FOLDER "/Totoi"));
    for (const QString& name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), folder.file("Totoi/" + name)));
    // two rows of thirteen cells that differ in their fifth cell only
    QString first, second;
    for (int c = 1; c <= 13; ++c) {
        const QString serial = QStringLiteral("%1:").arg(c, 3, 10, QChar(u'0'));
        first += serial + QStringLiteral("HDV")[c % 3] + u' ';
        second += serial + (c == 5 ? u'H' : QStringLiteral("HDV")[c % 3]) + u' ';
    }
    ASSERT_TRUE(kx::writeKeyFile(folder.file("kkulcs.txt"), {first, second}));
    ASSERT_TRUE(kx::writeLastKeyFile(folder.path(), folder.file("kkulcs.txt")));

    Form1 w(folder.path());
    const kx::KeyDialogStart offered = kx::readLastKeyFile(folder.path());
    DialogScript::queueFileName(offered.folder + offered.fileName);
    w.Command3D1_Click();
    ASSERT_EQ(w.List1->ListCount(), 2);
    DialogScript::queueFormAction([](QDialog& d) {
        auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
        const QStringList lines = cat.List1->items();
        const auto found = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("13_12_13.txt "); });
        ASSERT_NE(found, lines.end()) << lines.join('|').toStdString();
        const int line = int(found - lines.begin());
        cat.List1->setListIndex(line);
        cat.List1_Click();
        cat.Command3D1_Click();
    });
    w.Command3D2_Click();
    ASSERT_EQ(w.List2->ListCount(), 13);
    w.Command3D3_Click();
    // thirteen sub-rows each, the one without the fifth cell shared
    EXPECT_EQ(w.Label3->text(), " 25");
    DialogScript::queueFileName(folder.file("kulcs.txt"));
    w.Command3D5_Click();

    const kx::KeyDialogStart last = kx::readLastKeyFile(folder.path());
    EXPECT_EQ(last.fileName, "kulcs.txt");
    kx::KeyRows rows;
    const kx::KeyReadReport report = kx::readKeyRows(last.folder + last.fileName, kx::wholeKeyRules(), rows);
    EXPECT_EQ(kx::wholeKeyProblem(report), kx::KeyLoadProblem::None);
    EXPECT_EQ(report.firstCellCount, 12);
    ASSERT_EQ(rows.count(), 25);
    for (int i = 0; i < rows.count(); ++i) EXPECT_EQ(rows.line(i).trimmed(), w.List3->items()[i].trimmed());
}

TEST_F(Poolfaults, ACatalogueLineThatLeavesTheFolderOpensNothing) {
    chooseLine(1);
    EXPECT_EQ(w->List2->ListCount(), 0);
    DialogScript::queueFormAction([](QDialog& d) { static_cast<forms::KeyCatalogueWindow&>(d).Kilep_Click(); });
    w->Command3D2_Click();
    EXPECT_EQ(w->List2->ListCount(), 0);
}

}  // namespace
}  // namespace poolfaults
