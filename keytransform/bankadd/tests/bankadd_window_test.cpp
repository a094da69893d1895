#include "keytransform/bankadd/bankadd_window.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include "common/key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/largest_key.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"
#include "tests/support/controls.h"

using bankadd::Form1;
using plat::DialogScript;
using testing_support::AppFolder;
using testing_support::control;

namespace {

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    bool start(int events = 20, const QString& count = QStringLiteral("20")) {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\"," + count});
        folder.write("azonosito.txt", testing_support::descendingIdentifierLines(events));
        w = std::make_unique<Form1>(folder.path());
        return w->Form_Load();
    }
    void load(const QStringList& rows, const QString& name = QStringLiteral("key.txt")) {
        folder.write(name, rows);
        DialogScript::queueFileName(folder.file(name));
        w->Command3D4->click();
    }
    void add(const QString& serial, int option) {
        w->Text1->setText(serial);
        w->Option1[std::size_t(option)]->setChecked(true);
        w->Command3D1->click();
    }
    QString lastBox() const { return DialogScript::boxes().empty() ? QString() : DialogScript::boxes().back().text; }
};

const QStringList kKey{"001:H 002:D ", "001:D 003:V ", "002:V 004:H "};

TEST_F(Window, StartsWithTheIdentifiersAndTheProgrammeHidden) {
    folder.write("reszlet.txt", {"első sor, vesszővel", "\"idézet\""});
    ASSERT_TRUE(start(3));
    EXPECT_EQ(w->List5->items(), (QStringList{" 001 49993", " 002 49986", " 003 49979"}));
    EXPECT_EQ(w->EventCount, 3);
    EXPECT_EQ(w->ActiveList, 1);
    EXPECT_EQ(w->List3->items(), (QStringList{"első sor, vesszővel", "\"idézet\""}));
    EXPECT_FALSE(w->List3->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Label4->text(), QString());
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Window, StartUpFailuresEndTheProgramWithTheirMessages) {
    const QString create = QStringLiteral("Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!");
    const QString modify = QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!");
    struct Case {
        const char* what;
        bool dat, identifiers;
        QString count;
        QString text, title;
    } cases[] = {
        {"no kalvex.dat", false, true, "20", create, "Dorvak-Soft/2010"},
        {"no azonosito.txt", true, false, "20", "Nincs AZONOSÍTÓ file !", "Dorvak-Soft/2015"},
        {"a count of 1000", true, true, "1000", modify, "Dorvak-Soft/2010"},
        {"a count of 1", true, true, "1", modify, "Dorvak-Soft/2010"},
        {"a count that is no number", true, true, "\"sok\"", modify, "Dorvak-Soft/2010"},
    };
    for (const Case& c : cases) {
        DialogScript::reset();
        AppFolder f;
        if (c.dat) f.write("kalvex.dat", {"\"Max\",2000", "\"Db\"," + c.count});
        if (c.identifiers) f.write("azonosito.txt", testing_support::descendingIdentifierLines(4));
        Form1 window(f.path());
        EXPECT_FALSE(window.Form_Load()) << c.what;
        EXPECT_TRUE(window.programEnded()) << c.what;
        ASSERT_EQ(DialogScript::boxes().size(), 1u) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].text, c.text) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].icon, plat::MsgIcon::Critical) << c.what;
    }
}

TEST_F(Window, AcceptsAOneLineIdentifierFile) {
    ASSERT_TRUE(start(1, "14"));
    EXPECT_EQ(w->EventCount, 1);
}

TEST_F(Window, LoadsAppendAndABadRowAddsNothing) {
    ASSERT_TRUE(start());
    load(kKey);
    load(kKey);
    EXPECT_EQ(w->List1->ListCount(), 6);
    EXPECT_EQ(w->Label4->text(), " 6");
    w->Command3D5->click();  // "töröl": the key went, ActiveList 2
    EXPECT_EQ(w->ActiveList, 2);
    load(kKey);
    EXPECT_EQ(w->ActiveList, 1);
    w->ActiveList = 2;
    load(kKey + QStringList{""});
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás kulcsformátun !"));
    EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("KALVEX'99"));
    EXPECT_EQ(w->List1->ListCount(), 3);
    EXPECT_EQ(w->Label4->text(), " 3");
    EXPECT_EQ(w->ActiveList, 2);
}

// A key that is there and cannot be read whole appends nothing and says so;
// the rows, the count and the list worked on stay.
TEST_F(Window, AKeyThatCannotBeReadWholeAppendsNothingAndSaysSo) {
    ASSERT_TRUE(start());
    testing_support::forEachUnreadableLoad(
        {folder.file("unread.txt"), {"005:H "}, "KALVEX'99"},
        [this] {
            w->Command3D5->click();
            load(kKey);
            w->ActiveList = 2;
        },
        [this] { w->Command3D4->click(); },
        [this](const testing_support::UnreadableFile&) {
            EXPECT_EQ(w->List1->items(), (QStringList{"001:H 002:D", "001:D 003:V", "002:V 004:H"}));
            EXPECT_EQ(w->Label4->text(), " 3");
            EXPECT_EQ(w->ActiveList, 2);
        });
}

// Each line is one item: blanks and tabs round it and the quotes round it go,
// a quote that does not close alone.
namespace {

// bankadd's load of a key no reader may hold (lines of NUL bytes up to a
// key's limit): its first line is a bad row, said as any, List1 kept.
struct JunkLoad {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    bool start() {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",20"});
        folder.write("azonosito.txt", testing_support::descendingIdentifierLines(20));
        w = std::make_unique<Form1>(folder.path());
        if (!w->Form_Load()) return false;
        folder.write("key.txt", kKey);
        DialogScript::queueFileName(folder.file("key.txt"));
        w->Command3D4->click();
        return w->List1->ListCount() == 3 && testing_support::writeNulLines(folder.file("junk.txt"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs választás", QStringLiteral("Hibás kulcsformátun ! [KALVEX'99]"), [=] {
                 return testing_support::chosenLoad(
                     j->folder.file("junk.txt"), [=] { j->w->Command3D4->click(); },
                     [=] { return j->w->List1->items() + QStringList{j->w->Label4->text()}; });
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("bankadd's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(BankAddJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("bankadd's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Window, EachLineLoadsAsOneItem) {
    ASSERT_TRUE(start());
    struct Case {
        const char* what;
        QString line;
    } const cases[] = {
        {"a quote that does not close", "\"001:H 002:D   "},
        {"a closed quote", " \"001:H 002:D \" "},
        {"tabs round it", "\t001:H 002:D \t"},
        {"tabs round a quote that does not close", "\t\"001:H 002:D\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        w->Command3D5->click();
        load({c.line});
        EXPECT_TRUE(DialogScript::boxes().empty());
        EXPECT_EQ(w->List1->items(), QStringList{QStringLiteral("001:H 002:D")});
        EXPECT_EQ(w->Label4->text(), QStringLiteral(" 1"));
    }
}

TEST_F(Window, TheDoubleChanceRoadPassesTheKeyBetweenTheLists) {
    ASSERT_TRUE(start());
    load(kKey);
    // extend by event 5 home: List1 -> List2
    add("5", 0);
    EXPECT_EQ(w->List2->items(), (QStringList{"001:H 002:D 005:H ", "001:D 003:V 005:H ", "002:V 004:H 005:H "}));
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->ActiveList, 2);
    EXPECT_EQ(w->Label4->text(), " 3");
    // a double chance on event 7: source kept, H then V
    w->Check1->setChecked(false);
    add("7", 0);
    EXPECT_EQ(w->ActiveList, 2);
    EXPECT_EQ(w->Text1->text(), "7");
    w->Option1[2]->setChecked(true);
    w->Command3D1->click();
    EXPECT_EQ(w->List1->ListCount(), 6);
    EXPECT_EQ(w->List1->List(0), "001:H 002:D 005:H 007:H ");
    EXPECT_EQ(w->List1->List(3), "001:H 002:D 005:H 007:V ");
    EXPECT_EQ(w->List2->ListCount(), 3);
    EXPECT_EQ(w->Label4->text(), " 6");
    EXPECT_EQ(w->ActiveList, 2);
    // the save takes the longer list
    DialogScript::queueFileName(folder.file("out.txt"));
    w->Command3D3->click();
    EXPECT_EQ(folder.lines("out.txt")->size(), 6);
    // emptying the source passes the key on: the next addition starts from List1
    w->Command3D6->click();
    EXPECT_EQ(w->ActiveList, 1);
    w->Check1->setChecked(true);
    add("9", 1);
    EXPECT_EQ(w->List2->ListCount(), 6);
    EXPECT_EQ(w->List2->List(5), "002:V 004:H 005:H 007:V 009:D ");
    EXPECT_EQ(w->ActiveList, 2);
}

TEST_F(Window, AnOverlapLeavesBothListsAndTheFiguresAsTheyWere) {
    ASSERT_TRUE(start());
    load({"001:H ", "002:D ", "005:V 007:H "});
    w->Check1->setChecked(false);
    add("1", 2);  // first row overlaps at once
    add("5", 0);  // third row overlaps
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás fix - átfedő kulcs !"));
    EXPECT_EQ(w->List2->ListCount(), 0);
    EXPECT_EQ(w->List1->ListCount(), 3);
    EXPECT_EQ(w->Label4->text(), " 3");
    EXPECT_EQ(w->Text1->text(), "5");
}

TEST_F(Window, SilentAdditions) {
    ASSERT_TRUE(start());
    load(kKey);
    for (const char* box : {"0", "abc", "21", ""}) add(QString::fromUtf8(box), 0);
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->List1->ListCount(), 3);
    EXPECT_EQ(w->List2->ListCount(), 0);
    // both lists empty: nothing added, the box emptied, the key "passed" to List1
    w->Command3D5->click();
    add("4", 0);
    EXPECT_EQ(w->ActiveList, 1);
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Label4->text(), " 0");
}

TEST_F(Window, SavesTheLongerListListOneOnATie) {
    ASSERT_TRUE(start());
    struct Case {
        int list1, list2;
        const char* first;  // the first row written
    } cases[] = {{10, 10, "001:H "}, {10, 11, "002:D "}, {0, 4, "002:D "}, {5, 0, "001:H "}};
    for (const Case& c : cases) {
        w->Command3D5->click();
        w->Command3D6->click();
        for (int i = 0; i < c.list1; ++i) w->rows1.addLine("001:H ");
        for (int i = 0; i < c.list2; ++i) w->rows2.addLine("002:D ");
        w->ActiveList = 2;
        DialogScript::queueFileName(folder.file("out.txt"));
        w->Command3D3->click();
        const auto saved = folder.lines("out.txt");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->size(), std::max(c.list1, c.list2));
        EXPECT_EQ(saved->front(), c.first);
    }
    EXPECT_EQ(folder.lines("filenev.txt"), QStringList{folder.file("out.txt")});
    // both empty: no dialog
    w->Command3D5->click();
    w->Command3D6->click();
    const int dialogs = DialogScript::fileDialogsShown();
    w->Command3D3->click();
    EXPECT_EQ(DialogScript::fileDialogsShown(), dialogs);
}

TEST_F(Window, ASaveThatCannotWriteSaysSo) {
    ASSERT_TRUE(start());
    load(kKey);
    DialogScript::queueFileName(folder.file("no/such/folder/out.txt"));
    w->Command3D3->click();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("sikertelen mentés"))) << lastBox().toStdString();
}

TEST_F(Window, IdentifierClickSortAndSerialBox) {
    ASSERT_TRUE(start(9));
    w->List5->userClick(6);
    EXPECT_EQ(w->Text1->text(), "007");
    w->SSCommand1->click();
    // identifiers fall with the serial: sorting by them turns the list round
    EXPECT_EQ(w->List5->List(0), " 009 49937");
    const QStringList sorted = w->List5->items();
    w->SSCommand1->click();
    EXPECT_EQ(w->List5->items(), sorted);
    emit w->Text1->DblClick();
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_TRUE(w->Option1[0]->isChecked());
}

TEST_F(Window, DistributionsAndTheProgrammeShareTheOverlay) {
    folder.write("reszlet.txt", {"program"});
    ASSERT_TRUE(start(3));
    w->Command3D8->click();  // empty List1: nothing
    EXPECT_FALSE(w->List3->isVisibleTo(w.get()));
    load({"001:H 002:D ", "001:D 002:D"});
    w->Command3D8->click();
    EXPECT_TRUE(w->List3->isVisibleTo(w.get()));
    EXPECT_EQ(w->List3->items(), (QStringList{"Ssz. db    H    D    V", "", "001  02   01   01   __   ",
                                              "002  02   __   02   __   "}));
    w->Command3D7->click();
    EXPECT_EQ(w->List3->items(), QStringList{"program"});
    emit w->List3->DblClick();
    EXPECT_FALSE(w->List3->isVisibleTo(w.get()));
    folder.remove("reszlet.txt");
    w->Command3D7->click();
    EXPECT_FALSE(w->List3->isVisibleTo(w.get()));
    EXPECT_EQ(w->List3->items(), QStringList{"program"});
}

TEST_F(Window, KilepEndsTheProgram) {
    ASSERT_TRUE(start());
    w->Command3D2->click();
    EXPECT_TRUE(w->programEnded());
}

TEST_F(Window, AKeySavedByTheMainProgramGetsADoubleChanceAndOpensInTheSlipPrinter) {
    ASSERT_TRUE(start());
    // the main program's save: rows as they stand, filenev.txt naming them
    ASSERT_TRUE(kx::writeKeyFile(folder.file("kkulcs.txt"), {"001:H 002:D ", "001:H 002:V ", "001:D 002:V "}));
    ASSERT_TRUE(kx::writeLastKeyFile(folder.path(), folder.file("kkulcs.txt")));
    const kx::KeyDialogStart offered = kx::readLastKeyFile(folder.path());
    DialogScript::queueFileName(offered.folder + offered.fileName);
    w->Command3D4->click();
    ASSERT_EQ(w->List1->ListCount(), 3);
    w->Check1->setChecked(false);
    add("4", 0);
    add("4", 1);
    DialogScript::queueFileName(folder.file("kkulcs2.txt"));
    w->Command3D3->click();

    // the slip printer's load takes the key its dialog offers whole
    const kx::KeyDialogStart next = kx::readLastKeyFile(folder.path());
    kx::KeyRows rows;
    const kx::KeyReadReport report = kx::readKeyRows(next.folder + next.fileName, kx::wholeKeyRules(), rows);
    EXPECT_EQ(kx::wholeKeyProblem(report), kx::KeyLoadProblem::None);
    EXPECT_EQ(rows.count(), 6);
    EXPECT_EQ(report.firstCellCount, 3);
    EXPECT_EQ(rows.line(5).trimmed(), "001:D 002:V 004:D");
}

TEST_F(Window, EveryControlHasItsPlaceAndItsCaptionFits) {
    ASSERT_TRUE(start());
    // the addition stops at the largest key; a load is a key of the suite
    const std::vector<testing_support::CountBox> counts{{"Label4", " " + QString::number(kx::kLargestDerivedKey)}};
    for (const auto& [name, largest] : counts) control<QLabel>(*w, name)->setText(largest);
    testing_support::savePicture(*w, QStringLiteral("bankadd"));
    // the red frame is drawn round the check box
    EXPECT_EQ(testing_support::layoutFaults(*w, {{"Shape1", "Check1"}}), "");
    EXPECT_EQ(testing_support::countsCut(*w, counts), "");
}

}  // namespace
