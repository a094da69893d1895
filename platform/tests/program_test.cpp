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

// A start puts back every set it can, and where one makes no whole
// generation (a file of it changed from outside) says in one box what each
// file holds and offers the one way out: Cancel ends the program with
// nothing changed, OK keeps every file as it stands and moves the save's
// leftovers into the folder the box names, after which the program goes on
// and no later start waits on that set.
TEST(StartPutBack, ASetThatMakesNoWholeGenerationEndsTheProgramOrIsSetAsideLosingNothing) {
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
    folder.writeRaw(QStringLiteral("d.txt"), "written from outside\r\n");
    const auto stuck = testing_support::snapshot(folder.path());
    const QString leftovers = folder.file(QStringLiteral("c.txt.maradvany"));
    const QString box = QStringLiteral("Félbemaradt mentés után nem állítható helyre:\r") + folder.file(QStringLiteral("c.txt")) +
                        QStringLiteral(": a mentés új tartalma\r") + folder.file(QStringLiteral("d.txt")) +
                        QStringLiteral(": sem a mentés előtti, sem az új tartalom (kívülről módosult)\r"
                                       "A mentés maradványainak helye: ") +
                        leftovers +
                        QStringLiteral("\rOK: minden fájl marad, ahogy most van, a mentés maradványai (a jegyzet, a "
                                       ".old… és a .tmp… fájlok) a megnevezett mappába kerülnek, semmi sem törlődik.\r"
                                       "Mégse: semmi sem változik, a program kilép, a következő indításkor újra kérdez !");

    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    EXPECT_FALSE(plat::putBackFileSets(folder.path()));
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, box);
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Question);
    EXPECT_EQ(DialogScript::boxes()[0].title, kx::kBanner);
    EXPECT_EQ(*folder.lines(QStringLiteral("a.txt")), QStringList{QStringLiteral("old a.txt")});
    auto expected = stuck;  // the first set put back, the second as it was
    for (const auto& [name, bytes] : stuck)
        if (name.startsWith(u"a.") || name.startsWith(u"b.")) expected.erase(name);
    expected[QStringLiteral("a.txt")] = before.at(QStringLiteral("a.txt"));
    expected[QStringLiteral("b.txt")] = before.at(QStringLiteral("b.txt"));
    EXPECT_EQ(testing_support::snapshot(folder.path()), expected);

    DialogScript::reset();
    DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    EXPECT_TRUE(plat::putBackFileSets(folder.path()));
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, box);
    // the files as they stood, every leftover in the folder the box named
    auto files = expected, moved = expected;
    std::erase_if(files, [](const auto& f) { return f.first.size() > 5; });
    std::erase_if(moved, [](const auto& f) { return f.first.size() <= 5; });
    EXPECT_EQ(testing_support::snapshot(folder.path()), files);
    EXPECT_EQ(testing_support::snapshot(leftovers), moved);
    EXPECT_EQ(moved.size(), 4u);  // the note, two kept copies, the temporary of d.txt

    DialogScript::reset();
    EXPECT_TRUE(plat::putBackFileSets(folder.path()));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

// A start whose put-back the device stops says so and ends the program; the
// next start finishes it and says nothing.
TEST(StartPutBack, APutBackTheDeviceStopsEndsTheProgramAndIsFinishedAtTheNextStart) {
    testing_support::AppFolder folder;
    for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) folder.write(name, {QStringLiteral("old")});
    const auto before = testing_support::snapshot(folder.path());
    FileFailureScript::failFrom(FileStep::Rename, FileFailureScript::count(FileStep::Rename) + 2);
    EXPECT_FALSE(kx::writeFileSet({{folder.file(QStringLiteral("a.txt")), {QStringLiteral("new")}},
                                   {folder.file(QStringLiteral("b.txt")), {QStringLiteral("new")}}}));
    FileFailureScript::reset();
    FileFailureScript::failFrom(FileStep::Operation, 1);
    EXPECT_FALSE(plat::putBackFileSets(folder.path()));
    FileFailureScript::reset();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Félbemaradt mentés után nem állítható helyre:\r") +
                                                 folder.file(QStringLiteral("a.txt")) + QStringLiteral(": a mentés új tartalma\r") +
                                                 folder.file(QStringLiteral("b.txt")) +
                                                 QStringLiteral(": a mentés előtti tartalom\r"
                                                                "Semmi sem törlődött, a következő indításkor újra próbálkozik !"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
    DialogScript::reset();
    EXPECT_TRUE(plat::putBackFileSets(folder.path()));
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(testing_support::snapshot(folder.path()), before);
}
