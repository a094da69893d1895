#pragma once
// "Fix" of the windows that mark picks on an odds grid: every outcome, offered
// or not, gets one odds typed into a box, so that a row of c cells has that
// odds to the power c and every outcome can be picked.
#include <QString>
#include <QStringView>

namespace kx {

// The value of the box as a number is read from it; 1 when that is 0 (the
// box then shows "1.00").
struct FixValue {
    double value = 1;
    bool boxReset = false;
};
FixValue fixValue(QStringView boxText);
// The text every odds cell gets: the value with two decimals, empty for 0.00.
QString fixCellText(double value);

}  // namespace kx
