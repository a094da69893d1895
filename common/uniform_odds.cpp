#include "common/uniform_odds.h"

#include "common/numbers.h"

namespace kx {

FixValue fixValue(QStringView boxText) {
    const double v = Val(boxText);
    if (v == 0) return {1, true};
    return {v, false};
}

QString fixCellText(double value) {
    const QString text = Format(value, u"0.00");
    return text == QLatin1String("0.00") ? QString() : text;
}

}  // namespace kx
