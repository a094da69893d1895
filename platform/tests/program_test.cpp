#include <gtest/gtest.h>

#include <QFile>

#include "common/file_operations.h"
#include "common/file_set.h"
#include "platform/dialogs.h"
#include "platform/program.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"
#include "tests/support/printers.h"

using kx::FileFailureScript;
using kx::FileStep;
using plat::DialogScript;

// A start puts back every set it can and names, in one box, the files of
// each set it could not put back; a start with nothing left says nothing.
TEST(StartPutBack, OneBoxNamesTheFilesOfEverySetThatCouldNotBePutBack) {
    testing_support::AppFolder folder;
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                            QStringLiteral("d.txt")};
    for (const QString& name : names) folder.write(name, {QStringLiteral("old ") + name});
    const auto before = testing_support::snapshot(folder.path());
    // two sets stopped after their first file went in place
    for (const auto& pair : {names.mid(0, 2), names.mid(2, 2)}) {
        FileFailureScript::failFrom(FileStep::Rename, FileFailureScript::count(FileStep::Rename) + 2);
        EXPECT_FALSE(kx::writeFileSet({{folder.file(pair[0]), {QStringLiteral("new")}}, {folder.file(pair[1]), {QStringLiteral("new")}}}));
        FileFailureScript::reset();
    }
    // the old contents kept for c.txt gone: that set cannot go back
    QString kept;
    for (const auto& [name, bytes] : testing_support::snapshot(folder.path()))
        if (name.startsWith(u"c.txt.old")) kept = name;
    ASSERT_FALSE(kept.isEmpty());
    const QByteArray oldC = folder.raw(kept);
    folder.remove(kept);

    plat::putBackFileSets(folder.path());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Félbemaradt mentés után nem állítható helyre:\r") +
                                                 folder.file(QStringLiteral("c.txt")) +
                                                 QStringLiteral(" (együtt mentve: c.txt, d.txt)\r"
                                                                "Semmi sem törlődött, a következő indításkor újra próbálkozik !"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
    EXPECT_EQ(DialogScript::boxes()[0].title, kx::kBanner);
    EXPECT_EQ(*folder.lines(QStringLiteral("a.txt")), QStringList{QStringLiteral("old a.txt")});
    EXPECT_EQ(*folder.lines(QStringLiteral("c.txt")), QStringList{QStringLiteral("new")});

    DialogScript::reset();
    folder.writeRaw(kept, oldC);
    plat::putBackFileSets(folder.path());
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(testing_support::snapshot(folder.path()), before);
}
