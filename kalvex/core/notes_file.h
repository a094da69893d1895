#pragma once
// The user's notes in emlek.txt: the lines of the notes, then 20 lines of
// 100 blanks each (the file has always been written so, and it stays so).
// The notes are read and written whole: no length limit, and a last line
// without a line break is kept too.
#include <QString>

#include "common/file_reading.h"

namespace kalvex {

inline const QString kNotesFile = QStringLiteral("emlek.txt");

// The text of the notes box: every line of the file followed by a line
// break, less the blank lines that saving puts after the notes; "" when there
// is no file, or one that cannot be read whole (failure, when given, says why).
QString loadNotes(const QString& path, kx::ReadFailure* failure = nullptr);

// Writes every line of the text and the 20 blank lines, whole or not at all;
// false when the file cannot be written.
bool saveNotes(const QString& path, const QString& text);

}  // namespace kalvex
