#pragma once
// The total of the winning rows' odds ("Össz odds:"): the exact sum of the
// two-decimal values List4 shows, however large they are and however many
// rows win, written at the fifteen significant digits a number is shown
// with. Added as doubles, a total shows digits no value had: one row of
// 95880961211688.83 showed as 95880961211688.81.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace keyeval {

class OddsTotal {
public:
    // A value in hundredths.
    void add(long long hundredths);
    // A value as its text shows it: the number the text begins with (as
    // kx::Val reads it), to the hundredth, of any size; a further decimal
    // rounds half away from zero.
    void addText(QStringView text);

    // Sign-place form: a blank (or the minus sign), then the sum at fifteen
    // significant digits, half away from zero, without trailing zeros after
    // the point and without an exponent: " 0", " 3.58", " 95880961211688.8",
    // " 20000000000000000000000000".
    QString signPlaceText() const;

private:
    // Magnitudes in hundredths, the sums of the values above zero and of
    // those below, as base 10^9 limbs, the lowest first; a sum gathers in
    // its 64 bits until they would overflow.
    using Limbs = std::vector<std::uint32_t>;
    std::uint64_t plus_ = 0, minus_ = 0;
    Limbs plusLimbs_, minusLimbs_;
};

}  // namespace keyeval
