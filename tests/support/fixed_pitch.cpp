#include "tests/support/fixed_pitch.h"

#include <QFontMetricsF>
#include <QSet>
#include <QStringList>

namespace testing_support {

std::string unevenCharacters(const QAbstractItemView& list) {
    // the view hands its own font to the delegate that paints the lines
    const QFontMetricsF metrics(list.font(), list.viewport());
    const QAbstractItemModel& model = *list.model();
    QString first;
    qreal pitch = 0;
    QSet<QString> seen;
    QStringList uneven;
    for (int row = 0; row < model.rowCount(list.rootIndex()); ++row) {
        const QString line = model.index(row, 0, list.rootIndex()).data(Qt::DisplayRole).toString();
        for (const char32_t code : line.toUcs4()) {
            const QString c = QString::fromUcs4(&code, 1);
            if (seen.contains(c)) continue;
            seen.insert(c);
            const qreal advance = metrics.horizontalAdvance(c);
            if (first.isEmpty()) {
                first = c;
                pitch = advance;
            } else if (advance != pitch) {
                uneven.append(QStringLiteral("'%1' %2 beside '%3' %4").arg(c).arg(advance).arg(first).arg(pitch));
            }
        }
    }
    return uneven.join(u'\n').toStdString();
}

}  // namespace testing_support
