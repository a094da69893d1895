#include "yieldtune/row_editor_text.h"

#include "common/text_file.h"
#include "yieldtune/offer_rows.h"

namespace yieldtune {

namespace {

struct ScannedLines {
    QStringList ended;  // lines a CR ended, trimmed
    QString last;       // what stands after the last CR, trimmed
};

// A tab or a no-break space counts as a blank, a CR ends a line, an LF is
// dropped.
ScannedLines scanLines(const QString& text) {
    ScannedLines scanned;
    QString line;
    for (const QChar c : text) {
        if (c == u'\r') {
            scanned.ended.append(kx::trimBlanks(line));
            line.clear();
        } else if (c != u'\n') {
            line.append(separatesCells(c) ? QChar(u' ') : c);
        }
    }
    scanned.last = kx::trimBlanks(line);
    return scanned;
}

QString withLineEnds(const QStringList& rows) {
    QString text;
    for (const QString& row : rows) text += row + QStringLiteral("\r\n");
    return text;
}

}  // namespace

QString editorText(const QStringList& rows) {
    QStringList kept;
    for (const QString& row : rows)
        if (row.size() < 6 || row[5] != u'+') kept.append(row);
    return withLineEnds(kept);
}

std::optional<QString> joinedText(const QString& text, int linesPerEvent) {
    if (text.isEmpty()) return std::nullopt;
    const ScannedLines scanned = scanLines(text);
    QStringList rows;
    QString row;
    int counter = 0;
    for (const QString& line : scanned.ended) {
        if (line.isEmpty()) continue;
        ++counter;
        if (counter == 1) row = QStringLiteral("   ") + line;
        else row += u' ' + kx::trimBlanks(line.mid(4));
        if (counter == linesPerEvent) {
            if (linesPerEvent < 4) row += QStringLiteral(" 0 0");
            rows.append(row);
            counter = 0;
            row.clear();
        }
    }
    if (!scanned.last.isEmpty()) rows.append(scanned.last);
    return withLineEnds(rows);
}

QStringList writtenBackRows(const QString& text) {
    const QString selectAll = QStringLiteral("Összes kijelölése");
    const ScannedLines scanned = scanLines(text);
    QStringList rows;
    const auto keep = [&](const QString& line) {
        if (!line.isEmpty() && line != QLatin1String("B")) rows.append(line);
    };
    for (QString line : scanned.ended) {
        if (line.startsWith(selectAll)) line = kx::trimBlanks(line.mid(selectAll.size()));
        keep(line);
    }
    keep(scanned.last);
    return rows;
}

int caretPosition(const QString& boxText, int cursor) {
    const QStringView before = QStringView(boxText).left(cursor);
    return int(before.size() + before.count(u'\n')) + 1;
}

}  // namespace yieldtune
