#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"

using namespace plat;

TEST(DialogScript, RecordsBoxesAndAnswersFromTheQueue) {
    DialogScript::queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox("Kérdés ?", MsgIcon::Question, MsgButtons::OkCancel, "T"), MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox("Még ?", MsgIcon::Question, MsgButtons::OkCancel, "T"), MsgAnswer::Ok);
    // an OK-only box answers OK whatever is queued
    DialogScript::queueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(MsgBox(Message{"Hiba", MsgIcon::Critical, ""}), MsgAnswer::Ok);
    ASSERT_EQ(DialogScript::boxes().size(), 3u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Kérdés ?"));
    EXPECT_EQ(DialogScript::boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("T"));
    EXPECT_EQ(DialogScript::boxes()[2].buttons, MsgButtons::Ok);
}

TEST(DialogScript, InputBoxAnswersOrCancels) {
    DialogScript::queueInput(QStringLiteral("12"));
    DialogScript::queueInput(std::nullopt);
    EXPECT_EQ(InputBox("Oszlop ?", "", "1"), QStringLiteral("12"));
    EXPECT_FALSE(InputBox("Oszlop ?", "", "1").has_value());
    EXPECT_EQ(InputBox("Oszlop ?", "", "1"), QStringLiteral("1"));
    EXPECT_EQ(DialogScript::inputs().size(), 3u);
}

TEST(CommonDialog, ScriptedNamesGetTheDefaultExtension) {
    CommonDialog d;
    d.InitDir = "/tmp/app";
    d.DefaultExt = "txt";
    d.FileName = "kkulcs.txt";
    DialogScript::queueFileName("/tmp/app/sajat");
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/sajat.txt"));
    EXPECT_EQ(d.FileTitle(), QStringLiteral("sajat.txt"));
    DialogScript::queueFileName("/tmp/app/nyit");
    ASSERT_TRUE(d.ShowOpen());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/nyit"));
    // nothing queued: cancelled, the name kept
    EXPECT_FALSE(d.ShowOpen());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/nyit"));
    EXPECT_EQ(DialogScript::fileDialogsShown(), 3);
}

TEST(CommonDialog, APatternAsDefaultExtensionAddsNothing) {
    CommonDialog d;
    d.DefaultExt = "*.*";
    DialogScript::queueFileName("/tmp/app/sajat");
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/app/sajat"));
}

TEST(CommonDialog, FilterTextBecomesQtFilters) {
    // a name that shows its pattern already does not show it twice
    EXPECT_EQ(CommonDialog::qtFilters("Minden(*.*)|*.*|Text(*.txt)|*.txt"),
              (QStringList{"Minden(*.*)", "Text(*.txt)"}));
    EXPECT_EQ(CommonDialog::qtFilters("Kulcsok|*.txt;*.kul"), (QStringList{"Kulcsok (*.txt *.kul)"}));
}

TEST(Toolkit, BoxesAndFileDialogsSpeakHungarian) {
    // the test main sets the programs up as every main does
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), kInterfaceFamily);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    QMessageBox box(QMessageBox::Question, "T", "Mégsem -> kilép", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Mégse"));
    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_NE(typeLabel, nullptr);
    EXPECT_NE(typeLabel->text(), QStringLiteral("Files of type:"));
    EXPECT_NE(dialog.windowTitle(), QStringLiteral("Save As"));
}
