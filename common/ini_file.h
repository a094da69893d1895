#pragma once
// One value of an INI file. A bare file name names a file of the system's
// settings; this platform has none, so "win.ini" answers from the suite's own
// number format: section "intl", key "sdecimal" (the decimal separator) is
// ".", since every file and every odds box of the suite uses ".", whatever
// number format the desktop has.
#include <QString>

namespace kx {

// The value of key in section, "" when the file, the section or the key is
// missing; at most 254 characters.
QString ReadIniString(const QString& section, const QString& key, const QString& file);

// Tests put a system setting in place of the suite's; an empty value stands
// for a missing setting. Reset brings the suite's back.
void SetSystemIniValue(const QString& section, const QString& key, const QString& value);
void ResetSystemIniValues();

}  // namespace kx
