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

TEST(ManualEntryFailedSaves, TheOldOfferStaysWhole) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    testing_support::AppFolder folder;
    manualentry::Form1 w(folder.path());
    w.Form_Load();
    w.Grid1->userClick(1, 1);
    for (const char* value : {"333", "c", "1.5", "", ""}) {
        w.Text1->setText(QString());
        QTest::keyClicks(w.Text1, QString::fromLatin1(value));
        QTest::keyClick(w.Text1, Qt::Key_Return);
    }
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
