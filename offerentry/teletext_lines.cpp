#include "offerentry/teletext_lines.h"

#include "common/text_file.h"

namespace offerentry {

QStringList splitPageText(const QString& text) {
    QStringList lines;
    QString current;
    auto endLine = [&] {
        if (!current.isEmpty() && kx::trimBlanks(current) != QLatin1String("&nbsp;")) lines.append(current);
        current.clear();
    };
    for (QChar c : text) {
        if (c == u'\r') {
            endLine();
        } else if (c != u'\n') {
            current.append(c);
        }
    }
    endLine();  // the last line is always ended
    return lines;
}

int dropRule(const QString& line) {
    const QString t = kx::trimBlanks(line);
    if (line.size() >= 25 && kx::trimBlanks(line.left(25)).isEmpty()) return 1;
    if (line.startsWith(QLatin1String("----"))) return 2;
    if (t.startsWith(QLatin1String("www."))) return 3;
    if (t.startsWith(QLatin1String("net."))) return 4;
    if (t.startsWith(QLatin1String("Lotrix"))) return 5;
    if (t.startsWith(QLatin1String("\"A\":"))) return 6;
    if (t.startsWith(QLatin1String("\"B\":"))) return 7;
    if (t.startsWith(QLatin1String("878"))) return 8;
    if (t.right(5).toLower() == QStringLiteral("ugrás")) return 9;
    if (t.isEmpty()) return 10;
    return 0;
}

QStringList keptPageLines(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines)
        if (dropRule(line) == 0) kept.append(line);
    return kept;
}

PageTake takePage(const QString& text, const QStringList& lastTaken) {
    PageTake take;
    take.work = splitPageText(text);
    take.repeat = take.work == lastTaken;
    if (!take.repeat) take.kept = keptPageLines(take.work);
    return take;
}

}  // namespace offerentry
