#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "platform/app.h"

namespace plat {

namespace {

struct ScriptState {
    bool active = false;
    std::deque<MsgAnswer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> fileNames;
    std::vector<ShownBox> boxes;
    std::vector<ShownInput> shownInputs;
    int fileDialogs = 0;
    std::deque<std::function<void(QDialog&)>> formActions;
    std::vector<QString> forms;
};

ScriptState& state() {
    static ScriptState s;
    return s;
}

QString displayText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer MsgBox(const Message& m, QWidget* parent) { return MsgBox(m.text, m.icon, m.buttons, m.title, parent); }

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title, QWidget* parent) {
    if (DialogScript::active()) {
        DialogScript::recordBox({text, icon, buttons, title, QApplication::overrideCursor() != nullptr});
        MsgAnswer a = DialogScript::nextAnswer();
        if (buttons == MsgButtons::Ok) a = MsgAnswer::Ok;
        return a;
    }
    const QString shownTitle = title.isEmpty() ? QApplication::applicationName() : title;
    if (noDisplay()) {
        // nobody could see the box or answer it: it is said where the
        // program's start was said, and its default button taken
        std::fprintf(stderr, "%s: %s\n", shownTitle.toLocal8Bit().constData(), displayText(text).toLocal8Bit().constData());
        std::fflush(stderr);
        return MsgAnswer::Ok;
    }
    QMessageBox box(qtIcon(icon), shownTitle, displayText(text),
                    buttons == MsgButtons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel), parent);
    return box.exec() == QMessageBox::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                QWidget* parent) {
    if (DialogScript::active()) {
        DialogScript::recordInput({prompt, title, defaultText});
        return DialogScript::nextInput(defaultText);
    }
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title.isEmpty() ? QApplication::applicationName() : title,
                                               displayText(prompt), QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

int ShowModal(QDialog& form) {
    if (DialogScript::active()) {
        state().forms.push_back(form.objectName());
        if (!state().formActions.empty()) {
            auto action = std::move(state().formActions.front());
            state().formActions.pop_front();
            action(form);
        }
        return form.result();
    }
    return form.exec();
}

void DialogScript::enable() { state().active = true; }
void DialogScript::disable() {
    reset();
    state().active = false;
}
bool DialogScript::active() { return state().active; }
void DialogScript::reset() {
    const bool active = state().active;
    state() = ScriptState{};
    state().active = active;
}
void DialogScript::queueAnswer(MsgAnswer answer) { state().answers.push_back(answer); }
void DialogScript::queueInput(std::optional<QString> text) { state().inputs.push_back(std::move(text)); }
void DialogScript::queueFileName(const QString& path) { state().fileNames.push_back(path); }
void DialogScript::queueFormAction(std::function<void(QDialog&)> action) {
    state().formActions.push_back(std::move(action));
}
const std::vector<QString>& DialogScript::formsShown() { return state().forms; }
const std::vector<ShownBox>& DialogScript::boxes() { return state().boxes; }

QStringList DialogScript::boxTexts() {
    QStringList out;
    for (const ShownBox& b : state().boxes) out << b.text;
    return out;
}
const std::vector<ShownInput>& DialogScript::inputs() { return state().shownInputs; }
int DialogScript::fileDialogsShown() { return state().fileDialogs; }

MsgAnswer DialogScript::nextAnswer() {
    if (state().answers.empty()) return MsgAnswer::Ok;
    MsgAnswer a = state().answers.front();
    state().answers.pop_front();
    return a;
}

std::optional<QString> DialogScript::nextInput(const QString& defaultText) {
    if (state().inputs.empty()) return defaultText;
    auto t = state().inputs.front();
    state().inputs.pop_front();
    return t;
}

std::optional<QString> DialogScript::nextFileName() {
    ++state().fileDialogs;
    if (state().fileNames.empty()) return std::nullopt;
    QString name = state().fileNames.front();
    state().fileNames.pop_front();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

namespace {
void (*boxWatch)(const ShownBox&) = nullptr;
}  // namespace

void DialogScript::setBoxWatch(void (*watch)(const ShownBox& box)) { boxWatch = watch; }

void DialogScript::recordBox(const ShownBox& box) {
    state().boxes.push_back(box);
    if (boxWatch) boxWatch(box);
}
void DialogScript::recordInput(const ShownInput& input) { state().shownInputs.push_back(input); }

}  // namespace plat
