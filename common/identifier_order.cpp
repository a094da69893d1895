#include "common/identifier_order.h"

#include <algorithm>

#include "common/numbers.h"

namespace kx {

bool isSerialFirst(const QString& line) { return line.mid(3, 2) == QLatin1String("  "); }

int identifierLineSerial(const QString& line) {
    const QString field = line.startsWith(u' ') ? line.left(4) : isSerialFirst(line) ? line.left(3) : line.right(3);
    const double serial = Val(field);
    return int(CheckedTrunc(serial, kInt16Min, kInt16Max).value_or(0));
}

int identifierTopRow(const QString& line, int eventCount, int visibleRows) {
    return eventTopRow(identifierLineSerial(line), eventCount, visibleRows);
}

int eventTopRow(int event, int eventCount, int visibleRows) {
    if (event > eventCount - visibleRows) event = eventCount - visibleRows + 1;
    return std::max(event, 1);
}

QStringList switchIdentifierForm(const QStringList& lines) {
    if (lines.isEmpty()) return {};
    const bool toIdentifierFirst = isSerialFirst(lines.first());
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(toIdentifierFirst ? line.right(5) + QStringLiteral("  ") + line.left(3)
                                     : line.right(3) + QStringLiteral("  ") + line.left(5));
    return out;
}

QStringList identifierListLines(const QStringList& fileLines) {
    QStringList lines;
    lines.reserve(fileLines.size());
    for (const QString& line : fileLines) lines.append(u' ' + line);
    return lines;
}

}  // namespace kx
