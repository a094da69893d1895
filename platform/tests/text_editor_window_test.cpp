#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "platform/process.h"
#include "platform/text_editor_window.h"

using namespace plat;

namespace {
QByteArray readRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(TextEditorWindow, SavesTheFileAsItWasReadKeepingCodePageAndLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("reszlet.txt");
    const QByteArray original = kx::toCp1250(QStringLiteral("12345 Győr - Fradi\r\n\r\nűő vége"));
    writeRaw(path, original);
    TextEditorWindow editor(path);
    ASSERT_TRUE(editor.load());
    EXPECT_EQ(editor.Text1->toPlainText(), QStringLiteral("12345 Győr - Fradi\n\nűő vége"));
    EXPECT_FALSE(editor.modified());
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(readRaw(path), original);  // no line end added or lost

    editor.Text1->appendPlainText(QStringLiteral("új sor"));
    editor.Command1->click();
    EXPECT_EQ(readRaw(path), original + kx::toCp1250(QStringLiteral("\r\núj sor")));
}

TEST(TextEditorWindow, AMissingFileOpensEmptyAndTheSaveCreatesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("uj.txt");
    TextEditorWindow editor(path);
    ASSERT_TRUE(editor.load());
    EXPECT_TRUE(editor.Text1->toPlainText().isEmpty());
    editor.Text1->setPlainText(QStringLiteral("a\nb"));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(readRaw(path), QByteArray("a\r\nb"));
}

TEST(TextEditorWindow, ClosingWithUnsavedChangesAsksAndCancelKeepsItOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("reszlet.txt");
    writeRaw(path, "regi\r\n");
    TextEditorWindow editor(path);
    ASSERT_TRUE(editor.load());
    editor.show();
    editor.Text1->insertPlainText(QStringLiteral("uj"));

    DialogScript::queueAnswer(MsgAnswer::Cancel);
    editor.Command2->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(editor.isVisible());

    editor.Command2->click();  // OK: closes without saving
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(readRaw(path), QByteArray("regi\r\n"));
}

TEST(WordProcessor, ExecCmdWaitsForThePlatformsEditorUntilItIsClosed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("reszlet.txt");
    writeRaw(path, "elso\r\n");
    ProcessScript::disable();
    bool sawEditor = false;
    // closes the editor from inside its modal loop, as the user would
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<TextEditorWindow*>(w); editor && editor->isVisible()) {
                sawEditor = true;
                editor->Text1->setPlainText(QStringLiteral("masodik"));
                editor->Command1->click();
                editor->Command2->click();
            }
        }
    });
    const int code = ExecCmd(kWordProcessor, {path});
    ProcessScript::enable();
    EXPECT_TRUE(sawEditor);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readRaw(path), QByteArray("masodik"));
}

TEST(WordProcessor, StartsAreRecordedWhileScripted) {
    EXPECT_EQ(ExecCmd(kWordProcessor, {"/a/b c/reszlet.txt"}), 0);
    StartWordProcessor("/a/b c/kalvex.doc");
    ASSERT_EQ(ProcessScript::starts().size(), 2u);
    EXPECT_EQ(ProcessScript::starts()[0].kind, StartRecord::Cmd);
    EXPECT_EQ(ProcessScript::starts()[0].arguments, QStringList{"/a/b c/reszlet.txt"});
    EXPECT_EQ(ProcessScript::starts()[1].kind, StartRecord::Exe);
    EXPECT_EQ(ProcessScript::starts()[1].target, kWordProcessor);
    EXPECT_EQ(ProcessScript::starts()[1].arguments, QStringList{"/a/b c/kalvex.doc"});
}

TEST(ShowModal, RunsTheQueuedActionInsteadOfWaiting) {
    QDialog form;
    form.setObjectName("stakeplan");
    DialogScript::queueFormAction([](QDialog& d) { d.accept(); });
    EXPECT_EQ(ShowModal(form), QDialog::Accepted);
    QDialog other;
    other.setObjectName("INFO");
    EXPECT_EQ(ShowModal(other), QDialog::Rejected);  // no action: returns as it stands
    EXPECT_EQ(DialogScript::formsShown(), (std::vector<QString>{"stakeplan", "INFO"}));
}

TEST(ListBoxKeys, TypedKeysReachTheKeyPressHandler) {
    ListBox list;
    list.AddItem("a");
    std::vector<int> keys;
    QObject::connect(&list, &ListBox::KeyPress, [&](int& k) { keys.push_back(k); });
    QTest::keyClick(&list, Qt::Key_W);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(keys, (std::vector<int>{'w', 27}));
}
