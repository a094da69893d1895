#include "common/builtin_key_name.h"

namespace kx {

namespace {

QString twoDigits(qsizetype n) { return QString::number(n).rightJustified(2, u'0'); }

}  // namespace

QString builtInKeyFileName(int positions, int events, qsizetype rows) {
    const QString stem = twoDigits(positions) + u'_' + twoDigits(events) +
                         (rows < 100 ? u'_' + twoDigits(rows) : QString::number(rows).rightJustified(3, u'0'));
    return stem + QStringLiteral(".txt");
}

}  // namespace kx
