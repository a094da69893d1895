#pragma once
// Key rows from and to their texts, for the tests of bankadd's rules.
#include <QStringList>

#include "common/key_list.h"

namespace bankadd_tests {

inline kx::KeyRows rowsOf(const QStringList& lines) {
    kx::KeyRows rows;
    for (const QString& line : lines) rows.addLine(line);
    return rows;
}

inline QStringList linesOf(const kx::KeyRows& rows) {
    QStringList lines;
    for (int i = 0; i < rows.count(); ++i) lines.append(rows.line(i));
    return lines;
}

}  // namespace bankadd_tests
