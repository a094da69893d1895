#pragma once
// Numbers as the suite reads and writes them: "." is the decimal point in
// every file and on every screen, whatever the user's locale; texts are read
// for the number they begin with; fixed masks format every figure. Every
// program uses this module, so one rounding rule holds everywhere.
#include <QString>
#include <QStringView>
#include <optional>

namespace kx {

// The number a text begins with: blanks, tabs and line feeds anywhere are
// ignored (a carriage return is not), then an optional sign and digits with at
// most one "." up to the first other character. There is no exponent ("2e1"
// gives 2). A text that does not begin with a number gives 0 ("12abc" gives
// 12).
double Val(QStringView text);
// The same, but nothing when the number is too large even for a double.
std::optional<double> ValChecked(QStringView text);

// A value as a single, or nothing when it is too large for one: storing it
// fails and the variable keeps its old value, so a typed or read cap never
// becomes infinite.
std::optional<float> ToSingle(double value);

// True when the whole text, blanks around it aside, is one number as Val reads
// it ("1e3" is not).
bool IsNumber(QStringView text);

// The sign-position form of a whole number: one blank before a value of 0 or
// more ("5" shows as " 5"), a minus sign otherwise.
QString SignForm(long long n);

// The decimal text with the fewest significant digits that reads back as the
// same value: 2000 gives "2000", 1.1f gives "1.1" (a single is read in its own
// precision, so 1.1f is not 1.10000002384...), 123456792 as a single gives
// "123456790". Never an exponent.
QString Shortest(float value);
QString Shortest(double value);

// A value formatted with a mask such as "0.00", "000", "##.00", "######.00",
// "###0.00", "#0.000", "####,000", "##0" or "####":
//  - '0' is a digit always shown, '#' a digit shown only when significant;
//  - the number of digits after "." is fixed;
//  - a "," in the whole-number part groups the digits by thousands with the
//    group separator;
//  - the value is rounded half away from zero, applied to its shortest
//    decimal text, so 2.675f gives "2.68" and 0.125 gives "0.13".
QString Format(double value, QStringView mask);
QString Format(float value, QStringView mask);

// Rounding to a whole number the way the original platform does it when a
// value is assigned to an integer: halves go to the even neighbour. A value
// beyond the range of long long gives its nearest end, not a wild number; a
// reader of outside values uses CheckedRound instead.
long long RoundBankers(double value);

// A whole number taken from a value that came from outside (a file, a box, a
// label): rounded as RoundBankers rounds, and nothing when the value is not
// finite or its whole number lies outside [lowest, highest]. Every reader
// that takes a count, an identifier, an index, a column or an amount from a
// text goes through it, so a huge number is a bad value, never one that wraps
// round to another.
std::optional<long long> CheckedRound(double value, long long lowest, long long highest);
// The same with the fraction cut off toward zero.
std::optional<long long> CheckedTrunc(double value, long long lowest, long long highest);
// The range of the 16-bit whole numbers that counts and indices are kept in.
inline constexpr long long kInt16Min = -32768;
inline constexpr long long kInt16Max = 32767;

// Half away from zero at the given number of decimals, on the shortest text.
double RoundHalfAway(double value, int decimals);

// The group separator used by "," in masks. It starts as the system's own;
// tests fix it.
QChar GroupSeparator();
void SetGroupSeparator(QChar separator);

}  // namespace kx
