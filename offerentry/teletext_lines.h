#pragma once
// Teletext page text as pagereader takes it from the clipboard: split into
// lines, recognised when it is the text taken last, and cleared of the lines
// that carry nothing of the offer (navigation, frames, headers of the
// service).
#include <QString>
#include <QStringList>

namespace offerentry {

// The lines of a page text: a carriage return ends a line, a line feed is
// skipped; empty lines and lines that are "&nbsp;" once trimmed are left out.
QStringList splitPageText(const QString& text);

// The number of the first drop rule that holds for a line (1..10), 0 when the
// line is kept.
int dropRule(const QString& line);

// The lines that survive the drop rules, unchanged.
QStringList keptPageLines(const QStringList& lines);

// One press of "Vágólap" on the text read from the clipboard: the work list,
// whether it repeats the text taken last, and the lines to keep (none for a
// repeat).
struct PageTake {
    QStringList work;
    bool repeat = false;
    QStringList kept;
};
PageTake takePage(const QString& text, const QStringList& lastTaken);

}  // namespace offerentry
