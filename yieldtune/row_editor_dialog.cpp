#include "yieldtune/row_editor_dialog.h"

#include <QEvent>

#include "platform/ui.h"
#include "yieldtune/row_editor_text.h"

namespace yieldtune {

namespace {

using plat::TwipRect;

QPushButton* button(QWidget* form, const char* name, const QString& caption, TwipRect r) {
    return plat::control<QPushButton>(form, QString::fromLatin1(name), r, caption);
}

}  // namespace

Form2::Form2(plat::ListBox& rows, QLabel& rowCountLabel, QWidget* parent)
    : QDialog(parent), rows_(rows), rowCountLabel_(rowCountLabel) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tipplista szerkesztése."));
    plat::setClientSize(this, 8160, 5820);

    Text1 = plat::control<QPlainTextEdit>(this, "Text1", {60, 60, 8040, 4440});
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command4 = button(this, "Command4", QStringLiteral("2 sorból -> 1 sor  G"), {60, 4560, 2040, 345});
    Command3 = button(this, "Command3", QStringLiteral("4 sorból -> 1 sor G"), {2160, 4560, 2040, 345});
    Command1 = button(this, "Command1", QStringLiteral("Kész"), {4260, 4560, 1140, 345});
    Command2 = button(this, "Command2", QStringLiteral("Mégsem"), {5460, 4560, 1140, 345});
    Command5 = button(this, "Command5", QStringLiteral("1 sorból -> 1 sor  IE"), {60, 4980, 2040, 345});
    Label1 = plat::control<QLabel>(this, "Label1", {2160, 5010, 1140, 285});
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3D1 = plat::control<plat::StatusPanel>(this, "Panel3D1", {60, 5460, 8040, 300});

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);

    Panel3D1->clearOnBareArea(this);
    Panel3D1->setHelp(Command1, QStringLiteral("A megformázott - szerkesztett sorokat visszatölti!"));
    Panel3D1->setHelp(Command3,
                      QStringLiteral("G. Chrome esetén alkalmazandó, három kimenetelű (H,D,V) eseményekre!"));
    Panel3D1->setHelp(Command4,
                      QStringLiteral("Chrome böngésző esetén alkalmazandó, egykimenetelű (H) eseményekre!"));
    Panel3D1->setHelp(Command5, QStringLiteral("IE explorer esetén alkalmazandó, egykimenetelű (H) eseményekre!"));

    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    Text1->viewport()->installEventFilter(this);
    Text1->installEventFilter(this);
}

void Form2::Form_Load() {
    plat::setTopmost(this, true);
    setText(editorText(rows_.items()));
}

QString Form2::text() const {
    QString t = Text1->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void Form2::setText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(t);
}

void Form2::join(int linesPerEvent) {
    const std::optional<QString> joined = joinedText(text(), linesPerEvent);
    if (!joined) {
        reject();
        return;
    }
    setText(*joined);
}

void Form2::Command3_Click() { join(4); }
void Form2::Command4_Click() { join(2); }
void Form2::Command5_Click() { join(1); }

void Form2::Command1_Click() {
    const QString edited = text();
    if (edited.isEmpty()) {
        rows_.Clear();
        accept();
        return;
    }
    // the rows are replaced only when the text gives one: otherwise the
    // editor stays open and "Mégsem" still leaves the old rows
    const QStringList rows = writtenBackRows(edited);
    if (rows.isEmpty()) return;
    rows_.Clear();
    for (const QString& row : rows) rows_.AddItem(row);
    rowCountLabel_.setText(QString::number(rows.size()));
    accept();
}

void Form2::Command2_Click() { reject(); }

void Form2::Text1_Click() {
    Label1->setText(QString::number(caretPosition(Text1->toPlainText(), Text1->textCursor().selectionStart())));
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Text1->viewport() && event->type() == QEvent::MouseButtonRelease) ||
        (watched == Text1 && event->type() == QEvent::KeyRelease))
        Text1_Click();
    return QDialog::eventFilter(watched, event);
}

}  // namespace yieldtune
