#pragma once
// Reading the clipboard as plain text. The text is handed over as the
// programs of the suite expect it from their original platform: lines ended
// by CR LF (Linux clipboards carry LF alone) and only characters of code
// page 1250 (others become "?", as they would in the files written from it).
// Tests put the text in place with ClipboardScript.
#include <QString>
#include <optional>

namespace plat {

// The clipboard's text; "" when it holds no text; nothing when it cannot be
// read.
std::optional<QString> ClipboardText();

// What another program placed on the clipboard, converted as ClipboardText
// hands it over.
QString clipboardForm(const QString& text);

class ClipboardScript {
public:
    // From now on ClipboardText reads this text instead of the system's.
    static void setText(const QString& text);
    // From now on the clipboard cannot be read.
    static void setUnreadable();
    // Back to the system's clipboard.
    static void reset();
};

}  // namespace plat
