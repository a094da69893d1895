#include "platform/text_editor_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/process.h"

namespace plat {

bool isWordProcessor(const QString& program) {
    return program.compare(kWordProcessor, Qt::CaseInsensitive) == 0 ||
           program.compare(QStringLiteral("write"), Qt::CaseInsensitive) == 0;
}

TextEditorWindow::TextEditorWindow(const QString& path, QWidget* parent) : QDialog(parent), path_(path) {
    setObjectName(QStringLiteral("TextEditorWindow"));
    setWindowTitle(QFileInfo(path).fileName());
    setSizeGripEnabled(true);
    resize(640, 480);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Command1 = new QPushButton(QStringLiteral("Mentés"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("Bezárás"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &TextEditorWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TextEditorWindow::Command2_Click);
}

bool TextEditorWindow::load() {
    if (!QFileInfo::exists(path_)) {
        Text1->clear();
        Text1->document()->setModified(false);
        return true;
    }
    auto content = readTextFile(path_, parentWidget());
    if (!content) return false;
    // the file's CR LF ends become the editor's line breaks and come back on save
    QString text = *content;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    Text1->setPlainText(text);
    Text1->document()->setModified(false);
    return true;
}

bool TextEditorWindow::save() {
    QString text = Text1->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    if (!kx::writeTextFile(path_, text)) {
        MsgBox(QStringLiteral("A file nem menthető: ") + path_, MsgIcon::Critical, MsgButtons::Ok, QString(), this);
        return false;
    }
    Text1->document()->setModified(false);
    return true;
}

bool TextEditorWindow::modified() const { return Text1->document()->isModified(); }

void TextEditorWindow::Command1_Click() { save(); }

void TextEditorWindow::Command2_Click() {
    if (mayClose()) done(QDialog::Accepted);
}

bool TextEditorWindow::mayClose() {
    if (!modified()) return true;
    return MsgBox(QStringLiteral("A módosítások nincsenek mentve. Mentés nélkül bezárja ?"), MsgIcon::Question,
                  MsgButtons::OkCancel, QString(), this) == MsgAnswer::Ok;
}

void TextEditorWindow::reject() {
    // Esc and the window's close box ask like "Bezárás" does
    if (mayClose()) QDialog::reject();
}

int RunWordProcessor(const QString& path, QWidget* parent) {
    TextEditorWindow editor(path, parent);
    if (!editor.load()) return -1;
    editor.setModal(true);
    editor.exec();
    return 0;
}

void StartWordProcessor(const QString& path, QWidget* parent) {
    if (ProcessScript::active()) {
        ProcessScript::record({StartRecord::Exe, kWordProcessor, {path}});
        return;
    }
    auto* editor = new TextEditorWindow(path, parent);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!editor->load()) {
        delete editor;
        return;
    }
    editor->setModal(false);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

}  // namespace plat
