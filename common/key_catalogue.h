#pragma once
// The key catalogue: a text file beside a folder of built-in keys, one line
// per key. Characters 1 to 12 name the key's file in that folder (padded with
// blanks), a free description follows. A line is kept exactly as the user
// typed it; nothing checks its layout. The stem of the name (characters 1 to
// 8) carries up to three numbers joined by "_", which the second view of a
// catalogue window orders by its second number.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "common/file_reading.h"

namespace kx {

// The catalogue's lines, each whole; nothing when the file cannot be read
// (failure, when given, says why). An empty file has no line.
std::optional<QStringList> readCatalogue(const QString& path, ReadFailure* failure = nullptr);

// Replaces the catalogue with the lines, each followed by CR LF: the whole
// new file or, when it cannot be written, the old one untouched.
bool writeCatalogue(const QString& path, const QStringList& lines);

// The key's file name: characters 1 to 12 without the blanks that pad them.
QString catalogueName(QStringView line);

// How the second view writes the numbers of a re-keyed stem: with at least
// two digits ("04_08_12") or in their shortest form ("4_8___12").
enum class StemNumberForm { TwoDigits, Shortest };

// The line as the second view lists it: its stem re-keyed as second number,
// "_", first number, "_" as needed, third number (the key eight characters
// where the numbers allow), then the line from its ninth character on. A
// number missing from the stem reads as 0.
QString secondViewLine(QStringView line, StemNumberForm form = StemNumberForm::TwoDigits);
// The first eight characters of the second-view line: what a click in the
// second view finds its main-list line by.
QString secondViewKey(QStringView line, StemNumberForm form = StemNumberForm::TwoDigits);

// The order of a sorted catalogue: case-blind, the blank first, then "_",
// then every other character by its code page 1250 code (digits before
// letters, accented letters after "Z"); lines equal but for case keep the
// order of their plain codes.
int compareCatalogueLines(QStringView a, QStringView b);
inline bool catalogueLess(QStringView a, QStringView b) { return compareCatalogueLines(a, b) < 0; }
// Sorts lines in that order, one sort for the whole list.
void sortCatalogue(QStringList& lines);

// The name field of a catalogue line when it is a bare file name: not empty,
// no separator, not "." or "..". Nothing otherwise.
std::optional<QString> bareKeyName(QStringView catalogueLine);

// The file of a built-in key: the name field of a catalogue line in the
// folder of the application folder, both found regardless of case. Nothing
// when the name is not a bare file name (a separator, "." or ".."), so a
// typed line never reaches outside its folder.
std::optional<QString> builtInKeyPath(const QString& appFolder, const QString& folder, QStringView catalogueLine);

}  // namespace kx
