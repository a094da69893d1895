#pragma once
// The odds figures of a key row as the lists show them: its odds text in a
// program's form, rounded to cents, and the double a single-precision product
// stands for; and the mark of a row whose odds exceed the maximum.
#include <QString>
#include <QStringView>

namespace kx {

// The mark in front of a row whose row odds exceed the maximum odds.
inline constexpr QStringView kOverMaxMark = u"* ";
// Strictly greater marks the row.
inline bool overMaxOdds(double rowOdds, float maxOdds) { return rowOdds > double(maxOdds); }

// How a program writes a row's odds: the product with its mask, right
// aligned in a field of its width. The main program's "######.00" in ten
// characters gives "      4.00" and "       .50"; a product too large for the
// field is the whole formatted value, longer than the width.
struct RowOddsForm {
    QString mask = QStringLiteral("######.00");
    int width = 10;
};

// The odds text of a row in the program's form. Texts of the field's width
// sort as their values.
QString rowOddsText(double rowOdds, const RowOddsForm& form = {});
// The number an odds text shows (the product rounded to two decimals).
double roundedRowOdds(double rowOdds);
// A single-precision product as the double whose shortest text is the
// single's own (2.675f stays 2.675, not 2.67499995...), so that its odds text
// rounds as the single's text does.
double oddsFromSingle(float rowOdds);
// The number the odds text of a single-precision product shows:
// roundedRowOdds(oddsFromSingle(rowOdds)), figured straight from the single
// where its bits tell (the products of a key come by the million).
double roundedSingleOdds(float rowOdds);

}  // namespace kx
