#pragma once
// The text rules of the offer row editor: the rows it starts from, the joins
// that make one row of the several lines a page copy gives each event, and
// the rows "Kész" hands back. Lines of the text end with CR LF.
#include <QString>
#include <QStringList>
#include <optional>

namespace yieldtune {

// The rows whose text does not begin with "+" (their sixth character), each
// followed by CR LF.
QString editorText(const QStringList& rows);

// A join of every `linesPerEvent` non-empty lines (4, 2 or 1) into one row:
// three blanks and the first line, then each further line without its first
// four characters (the serial and its blanks), one blank apart; the two- and
// one-line joins add " 0 0" (no draw, no away odds). Blank lines do not
// count, an incomplete last group is dropped, a last line without its line
// end is kept as it is. Nothing when the text is empty: the editor closes.
std::optional<QString> joinedText(const QString& text, int linesPerEvent);

// The rows of the edited text: each line trimmed, "Összes kijelölése" cut
// from the front of an ended line, empty and "B" lines left out.
QStringList writtenBackRows(const QString& text);

// The caret position as the original box counts it: from 1, a line break
// two characters. `cursor` is the position in the text as the box holds it
// (line breaks as one LF).
int caretPosition(const QString& boxText, int cursor);

}  // namespace yieldtune
