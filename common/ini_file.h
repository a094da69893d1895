#pragma once
// One value of an INI file. A bare file name names a file of the system's
// settings; this platform has none, so "win.ini" is answered from the user's
// locale (section "intl", key "sdecimal": the decimal separator).
#include <QString>

namespace kx {

// The value of key in section, "" when the file, the section or the key is
// missing; at most 254 characters.
QString ReadIniString(const QString& section, const QString& key, const QString& file);

// Tests put a system setting in place of the locale's; an empty value
// stands for a missing setting. Reset brings the locale back.
void SetSystemIniValue(const QString& section, const QString& key, const QString& value);
void ResetSystemIniValues();

}  // namespace kx
