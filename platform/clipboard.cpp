#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "common/text_file.h"

namespace plat {

namespace {
struct ScriptState {
    bool active = false;
    std::optional<QString> text;
};
ScriptState& state() {
    static ScriptState s;
    return s;
}
}  // namespace

QString clipboardForm(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' && (i == 0 || text[i - 1] != u'\r')) out.append(u'\r');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(u'?');
            ++i;
        } else {
            out.append(kx::cp1250Code(c) < 256 ? c : QChar(u'?'));
        }
    }
    return out;
}

std::optional<QString> ClipboardText() {
    if (state().active) {
        if (!state().text) return std::nullopt;
        return clipboardForm(*state().text);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    return clipboardForm(clipboard->text(QClipboard::Clipboard));
}

void ClipboardScript::setText(const QString& text) {
    state().active = true;
    state().text = text;
}

void ClipboardScript::setUnreadable() {
    state().active = true;
    state().text.reset();
}

void ClipboardScript::reset() { state() = ScriptState{}; }

}  // namespace plat
