#pragma once
// A message box as data: what a rule of the system wants to say, before any
// window shows it. Plain programs describe their boxes with it; the platform
// layer shows them.
#include <QString>

namespace kx {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel };
enum class MsgAnswer { Ok, Cancel };

struct Message {
    QString text;  // the character 13 inside it is a line break
    MsgIcon icon = MsgIcon::Critical;
    QString title;  // empty: the box has no title of its own
    MsgButtons buttons = MsgButtons::Ok;
};

// The line break inside message texts.
inline const QString CR = QStringLiteral("\r");

// The maker's banner: the title of most boxes of the suite.
inline const QString kBanner = QStringLiteral("Dorvak-Soft/2015");

// Nearly every box of the suite is a notice with the critical icon.
inline Message critical(const QString& text, const QString& title = kBanner) {
    return Message{text, MsgIcon::Critical, title};
}

// The box of every save that failed, the program's title on it.
inline Message saveFailed(const QString& path, const QString& title = kBanner) {
    return critical(QStringLiteral("Hiba a ") + path + QStringLiteral(" mentésekor - sikertelen mentés !"), title);
}

// The main program's generators refuse to run outside pick mode.
inline Message pickModeNeeded(const QString& title = kBanner) {
    return critical(QStringLiteral("KALVEX állapot szükséges !"), title);
}
// Clearing the odds needs odds-entry mode.
inline Message oddsEntryModeNeeded(const QString& title = kBanner) {
    return critical(QStringLiteral("ADAT FELVITELI állapot szükséges !"), title);
}

}  // namespace kx
