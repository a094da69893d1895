// pagereader's saves with each file step failing in turn, as on a full disk:
// the old files stay whole and no success box is shown.
#include <gtest/gtest.h>

#include <functional>

#include "common/ini_file.h"
#include "offerentry/page_reader_window.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"

using plat::DialogScript;
using testing_support::describe;
using testing_support::FileFailure;
using testing_support::FolderSnapshot;
using testing_support::snapshot;

TEST(PageReaderFailedSaves, OddsProgrammeAndKeptLinesKeepTheirOldFiles) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    testing_support::AppFolder folder;
    pagereader::Form1 w(folder.path());
    w.Form_Load();
    plat::ClipboardScript::setText(QStringLiteral("11111 Hazai-Vendég 1.45 3.20 5.50\r\n"));
    w.Command1_Click();
    w.Command3_Click();
    ASSERT_EQ(w.List1->ListCount(), 1);
    const QString kept = folder.file("lines.txt");
    struct Save {
        const char* name;
        std::function<void()> save;
        int steps;
    } saves[] = {
        {"Odds mentés", [&] { w.Command5_Click(); }, 6},
        {"Részlet mentés I.", [&] { w.Command4_Click(); }, 3},
        {"kept lines", [&] { DialogScript::queueFileName(kept); w.Command10_Click(); }, 3},
    };
    for (const Save& s : saves) {
        SCOPED_TRACE(s.name);
        FolderSnapshot before;
        const int failures = testing_support::forEachFileFailure(
            [&] {
                for (const char* name : {"kalvex.txt", "azonosito.txt", "reszlet.txt", "lines.txt"})
                    folder.write(name, {"régi tartalom"});
                w.OddsSaved = 0;
                before = snapshot(folder.path());
                DialogScript::reset();
            },
            s.save,
            [&](const FileFailure& f) {
                SCOPED_TRACE(describe(f).toStdString());
                EXPECT_EQ(snapshot(folder.path()), before);
                ASSERT_EQ(DialogScript::boxes().size(), 1u);
                EXPECT_TRUE(DialogScript::boxes()[0].text.endsWith(" mentésekor - sikertelen mentés !"));
                EXPECT_EQ(w.OddsSaved, 0);
            });
        EXPECT_EQ(failures, s.steps);
    }
    plat::ClipboardScript::reset();
    kx::ResetSystemIniValues();
}
