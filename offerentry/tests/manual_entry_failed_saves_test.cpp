// manualentry's "Mentés" with each file step failing in turn, as on a full
// disk, or with the program killed there: the three offer files stay as they
// were, together.
#include <gtest/gtest.h>

#include <QTest>

#include "common/ini_file.h"
#include "offerentry/manual_entry_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"

using plat::DialogScript;
using testing_support::describe;
using testing_support::FileFailure;
using testing_support::FolderSnapshot;

namespace {

// One event typed into the grid, ready to be saved.
void typeOneEvent(manualentry::Form1& w) {
    w.Form_Load();
    w.Grid1->userClick(1, 1);
    for (const char* value : {"333", "c", "1.5", "", ""}) {
        w.Text1->setText(QString());
        QTest::keyClicks(w.Text1, QString::fromLatin1(value));
        QTest::keyClick(w.Text1, Qt::Key_Return);
    }
}

}  // namespace

TEST(ManualEntryFailedSaves, TheOldOfferStaysWhole) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    testing_support::AppFolder folder;
    manualentry::Form1 w(folder.path());
    typeOneEvent(w);
    FolderSnapshot before;
    auto oldOffer = [&] {
        folder.write("reszlet.txt", {"régi műsor"});
        folder.write("azonosito.txt", {"001 11111", "002 22222"});
        folder.write("kalvex.txt", {"1.50 3.20 4.00", "2.00 3.00 3.50"});
        before = testing_support::snapshot(folder.path());
        DialogScript::reset();
    };
    auto save = [&] { w.Command2_Click(); };
    const int failures = testing_support::forEachFileFailure(oldOffer, save, [&](const FileFailure& f) {
        SCOPED_TRACE(describe(f).toStdString());
        EXPECT_EQ(testing_support::snapshot(folder.path()), before);
        ASSERT_EQ(DialogScript::boxes().size(), 1u);  // the failure, no success box
        EXPECT_TRUE(DialogScript::boxes()[0].text.startsWith("Hiba a " + folder.path()));
        EXPECT_TRUE(DialogScript::boxes()[0].text.endsWith(" megnyitásakor!"));
    });
    EXPECT_EQ(failures, 9);
    // killed after any file operation of the save: the next start finds the
    // old offer whole, or the new one once every file holds it
    const auto runs = testing_support::forEachCutShortSave(folder.path(), oldOffer, save);
    EXPECT_GT(runs.old, 0);
    EXPECT_GT(runs.saved, 0);
    kx::ResetSystemIniValues();
}

// A save whose offer a save that never ended left stuck (a file of it written
// from outside since) names that state and what each file holds, not a file
// it could not open, and changes nothing.
TEST(ManualEntryFailedSaves, ASaveOfAnOfferLeftStuckSaysSo) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    testing_support::AppFolder folder;
    manualentry::Form1 w(folder.path());
    typeOneEvent(w);
    folder.write("reszlet.txt", {"régi műsor"});
    folder.write("azonosito.txt", {"001 11111"});
    folder.write("kalvex.txt", {"1.50 3.20 4.00"});
    // stopped after reszlet.txt went in place
    kx::FileFailureScript::failFrom(kx::FileStep::Rename, kx::FileFailureScript::count(kx::FileStep::Rename) + 2);
    w.Command2_Click();
    kx::FileFailureScript::reset();
    folder.writeRaw("kalvex.txt", "9.99 9.99 9.99\r\n");
    const FolderSnapshot stuck = testing_support::snapshot(folder.path());
    DialogScript::reset();
    w.Command2_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text,
              "Nem menthető: egy félbemaradt mentés után nem állítható helyre:\r" + folder.file("reszlet.txt") +
                  ": a mentés új tartalma\r" + folder.file("azonosito.txt") + ": a mentés előtti tartalom\r" +
                  folder.file("kalvex.txt") +
                  ": sem a mentés előtti, sem az új tartalom (kívülről módosult)\r"
                  "Semmi sem törlődött. Indítsa újra a programot: induláskor választhat, hogyan tovább !");
    EXPECT_EQ(testing_support::snapshot(folder.path()), stuck);
    kx::ResetSystemIniValues();
}
