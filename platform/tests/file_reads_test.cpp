#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/read_failed_message.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "tests/support/file_failures.h"

using plat::DialogScript;

// A file that is there and cannot be read whole gives nothing and one box
// naming it and why; a missing file gives nothing in silence.
TEST(FileReads, AFileThatCannotBeReadWholeIsSaidAndAMissingOneIsNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adat.txt"));
    for (const auto& bad : testing_support::unreadableFiles({"001:H 002:D "})) {
        SCOPED_TRACE(bad.what);
        const QString expected = kx::readFailed(path, bad.why, "T").text;
        DialogScript::reset();
        bad.make(path);
        EXPECT_FALSE(plat::readLines(path, nullptr, "T").has_value());
        bad.make(path);
        EXPECT_FALSE(plat::readTextFile(path, nullptr, "T").has_value());
        testing_support::removeUnreadable(path);
        EXPECT_EQ(DialogScript::boxTexts(), (QStringList{expected, expected}));
        EXPECT_EQ(DialogScript::boxes()[0].title, "T");
    }
    DialogScript::reset();
    EXPECT_FALSE(plat::readLines(path, nullptr).has_value());
    EXPECT_TRUE(DialogScript::boxes().empty());
    ASSERT_TRUE(kx::writeLines(path, {"001:H 002:D "}));
    EXPECT_EQ(plat::readLines(path, nullptr), QStringList{"001:H 002:D "});
    EXPECT_TRUE(DialogScript::boxes().empty());
}
