#include <gtest/gtest.h>

#include <QDir>

#include "forms/key_open.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using plat::DialogScript;
using testing_support::AppFolder;

TEST(KeyOpen, StartsAtTheKeySavedLastAndGivesTheChosenPath) {
    AppFolder folder;
    const QString keys = folder.file(QStringLiteral("a, b"));
    QDir().mkpath(keys);
    ASSERT_TRUE(kx::writeLastKeyFile(folder.path(), keys + QStringLiteral("/my key.txt")));
    plat::CommonDialog dialog;
    forms::KeyOpen open{folder.path()};
    open.filter = QStringLiteral("Minden(*.*)|*.*");
    open.defaultExt.clear();
    open.title = QStringLiteral("Kulcs");
    DialogScript::queueFileName(keys + QStringLiteral("/other.txt"));
    EXPECT_EQ(forms::openKey(nullptr, dialog, open), keys + QStringLiteral("/other.txt"));
    EXPECT_EQ(dialog.InitDir, keys + u'/');
    EXPECT_EQ(dialog.Filter, QStringLiteral("Minden(*.*)|*.*"));
    EXPECT_EQ(dialog.DefaultExt, QString());
    EXPECT_EQ(dialog.DialogTitle, QStringLiteral("Kulcs"));

    // a cancel gives nothing and leaves the name as proposed
    DialogScript::queueFileName(QString());
    EXPECT_FALSE(forms::openKey(nullptr, dialog, open));
    EXPECT_EQ(dialog.FileName, QStringLiteral("my key.txt"));
}

TEST(KeyOpen, WithoutTheLastKeyTheProgramSaysWhatBecomesOfTheName) {
    struct Case {
        forms::MissingLastKey missing;
        const char* name;
    };
    for (const Case c : {Case{forms::MissingLastKey::KeepName, "last.txt"}, Case{forms::MissingLastKey::EmptyName, ""}}) {
        AppFolder folder;
        plat::CommonDialog dialog;
        dialog.FileName = QStringLiteral("last.txt");
        dialog.InitDir = QStringLiteral("/elsewhere/");
        forms::KeyOpen open{folder.path()};
        open.missing = c.missing;
        DialogScript::queueFileName(QString());
        EXPECT_FALSE(forms::openKey(nullptr, dialog, open));
        EXPECT_EQ(dialog.InitDir, folder.path());
        EXPECT_EQ(dialog.FileName, QString::fromLatin1(c.name));
        EXPECT_EQ(dialog.Filter, kx::kKeyFileFilter);
        EXPECT_EQ(dialog.DefaultExt, QStringLiteral("txt"));
    }
}
