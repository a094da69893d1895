// Every save of the main window with each of its file steps failing in turn,
// as on a full disk: the old files stay whole, the failure is said where the
// program says it, and nothing reports success.
#include <QApplication>
#include <QPlainTextEdit>

#include "kalvex/core/notes_window.h"
#include "kalvex/core/tests/main_window_fixture.h"
#include "platform/process.h"
#include "tests/support/file_failures.h"

using plat::DialogScript;
using testing_support::describe;
using testing_support::FileFailure;
using testing_support::FolderSnapshot;
using testing_support::forEachFileFailure;
using testing_support::snapshot;
using FailedSaves = kalvex_test::MainWindow;

namespace {
QString saveFailed(const QString& path) { return "Hiba a " + path + " mentésekor - sikertelen mentés !"; }
}  // namespace

TEST_F(FailedSaves, KeySaveKeepsTheOldKeyAndTheNameOfTheLastKey) {
    addRow({{1, 1}, {3, 2}}, 9.0);
    const QString path = folder.file("kkulcs.txt");
    FolderSnapshot before;
    const int failures = forEachFileFailure(
        [&] {
            folder.write("kkulcs.txt", {"régi sor"});
            folder.write("filenev.txt", {"/old/key.txt"});
            before = snapshot(folder.path());
            DialogScript::reset();
            DialogScript::queueFileName(path);
        },
        [&] { w->Command3D12->click(); },
        [&](const FileFailure& f) {
            SCOPED_TRACE(describe(f).toStdString());
            ASSERT_EQ(boxes().size(), 1u);
            if (f.n == 1) {  // the key itself
                EXPECT_EQ(snapshot(folder.path()), before);
                EXPECT_EQ(boxes()[0].text, saveFailed(path));
            } else {  // filenev.txt after the key was saved
                EXPECT_EQ(folder.lines("kkulcs.txt"), QStringList{"001:H 003:D "});
                EXPECT_EQ(folder.lines("filenev.txt"), QStringList{"/old/key.txt"});
                EXPECT_EQ(snapshot(folder.path()).size(), before.size());
                EXPECT_EQ(boxes()[0].text, saveFailed(folder.file("filenev.txt")));
            }
        });
    EXPECT_EQ(failures, 6);
}

TEST_F(FailedSaves, OddsAndDateMarksStayTogether) {
    folder.write("mikor.txt", {"1", "0", "0", "0", "0"});
    const FolderSnapshot old = snapshot(folder.path());
    FolderSnapshot before;
    auto setUp = [&] {
        testing_support::putBack(folder.path(), old);
        w->Grid1->setTextAt(1, 1, "9.99");
        w->state.OddsChanged = 1;
        before = snapshot(folder.path());
        DialogScript::reset();
    };
    auto save = [&] { w->Command3D2->click(); };
    forEachFileFailure(setUp, save, [&](const FileFailure& f) {
        SCOPED_TRACE(describe(f).toStdString());
        EXPECT_EQ(snapshot(folder.path()), before);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(boxes()[0].text.endsWith(" mentésekor - sikertelen mentés !"));
        EXPECT_EQ(w->state.OddsChanged, 1);  // the exit still asks
    });
    // killed after any file operation of the save: the next start finds the
    // old pair whole, or the new one once both files hold it
    const auto runs = testing_support::forEachCutShortSave(folder.path(), setUp, save);
    EXPECT_GT(runs.old, 0);
    EXPECT_GT(runs.saved, 0);
}

TEST_F(FailedSaves, PicksNotesStakesAndHandOverFilesKeepTheirOldFiles) {
    // the same one pick before every run (a click on a picked cell takes it away)
    auto picks = [&](int event, int column) {
        w->Command3D5_Click();
        pick(event, column);
    };
    struct Save {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> save;
        QString message;  // empty: the program says nothing
    };
    const Save saves[] = {
        {"ment (tipp.txt)", [&] { picks(1, 1); }, [&] { w->Command3D45->click(); }, QString()},
        {"Beépített kulcsok (csere.txt)", [&] { picks(3, 2); }, [&] { w->Command3D19->click(); },
         "A csere.txt file nem írható !"},
        {"Optimalizálás (opti.txt)",
         [&] {
             w->keys->clear();
             addRow({{1, 1}}, 2.0);
             w->Text4->setText("2");
         },
         [&] { w->Command3D23->click(); }, saveFailed(folder.file("opti.txt"))},
        {"emlek Kilép (emlek.txt)",
         [&] {
             QApplication::processEvents();  // a window closed by a save goes
             if (!w->emlekForm) w->Command3D47->click();
             w->emlekForm->Text1->setPlainText("új jegyzet");
         },
         [&] { w->emlekForm->Command3D1->click(); }, "Az emlek.txt file nem írható !"},
    };
    for (const Save& s : saves) {
        SCOPED_TRACE(s.name);
        FolderSnapshot before;
        const int failures = forEachFileFailure(
            [&] {
                for (const char* name : {"tipp.txt", "csere.txt", "opti.txt", "emlek.txt"})
                    folder.write(name, {"régi tartalom"});
                s.setUp();
                before = snapshot(folder.path());
                DialogScript::reset();
                plat::ProcessScript::reset();
            },
            s.save,
            [&](const FileFailure& f) {
                SCOPED_TRACE(describe(f).toStdString());
                EXPECT_EQ(snapshot(folder.path()), before);
                if (s.message.isEmpty()) {
                    EXPECT_TRUE(boxes().empty());
                } else {
                    ASSERT_EQ(boxes().size(), 1u);
                    EXPECT_EQ(boxes()[0].text, s.message);
                }
                EXPECT_TRUE(plat::ProcessScript::starts().empty());  // nothing started on an old file
            });
        EXPECT_EQ(failures, 3);
    }
    ASSERT_TRUE(w->emlekForm);  // notes that could not be saved stay on screen
}
