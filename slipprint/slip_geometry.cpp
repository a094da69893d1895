#include "slipprint/slip_geometry.h"

#include "common/numbers.h"
#include "common/text_file.h"

namespace slipprint {

namespace {
constexpr double kStep = 4.22;       // between digit places, digit columns, combination and stake boxes
constexpr double kPickStep = 4.2;    // between the pick places H, D and V
constexpr double kBlockDown = 47.1;  // between block rows of event fields
constexpr double kFieldAcross = 30.5;

MarkPlace at(double x, double y) { return {float(x), float(y)}; }
}  // namespace

double calibrationNumber(const QString& boxText) {
    QString text = kx::trimBlanks(boxText);
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) text[comma] = u'.';
    return kx::Val(text);
}

SlipGeometry geometryFrom(const CalibrationTexts& t) {
    SlipGeometry g;
    g.OriginY = float(calibrationNumber(t.down) - 5.5);
    g.OriginX = float(calibrationNumber(t.right) + 52.75);
    g.BlockFineTune[0] = 0;
    g.BlockFineTune[1] = float(calibrationNumber(t.block456));
    g.BlockFineTune[2] = float(calibrationNumber(t.block789));
    g.BlockFineTune[3] = float(calibrationNumber(t.block10));
    g.CombinationFineTune = calibrationNumber(t.combination);
    g.ContinuationFineTune = calibrationNumber(t.continuation);
    g.StakeFineTune = calibrationNumber(t.stake);
    return g;
}

MarkPlace bannerPlace(const SlipGeometry& g) { return at(double(g.OriginX) + 5, double(g.OriginY) + 10); }
MarkPlace rowNumberPlace(const SlipGeometry& g) { return at(double(g.OriginX) + 75, double(g.OriginY) + 10); }

int slotOfEvent(int eventOnSlip) { return eventOnSlip == 10 ? 12 : eventOnSlip; }

namespace {
double fieldTop(const SlipGeometry& g, int slot) {
    const int row = (slot - 1) / 3;
    return 25 + double(g.BlockFineTune[std::size_t(row)]) + double(g.OriginY) + row * kBlockDown;
}
double fieldLeft(const SlipGeometry& g, int slot) { return double(g.OriginX) + ((slot - 1) % 3) * kFieldAcross; }
}  // namespace

MarkPlace digitPlace(const SlipGeometry& g, int slot, int k, int digit) {
    return at(fieldLeft(g, slot) + (k - 1) * kStep, fieldTop(g, slot) + digit * kStep);
}

MarkPlace pickPlace(const SlipGeometry& g, int slot, const QString& pick) {
    double x = fieldLeft(g, slot);
    if (pick == QLatin1String("D")) x += kPickStep;
    else if (pick == QLatin1String("V")) x += 2 * kPickStep;
    return at(x, fieldTop(g, slot) + 10 * kStep);
}

MarkPlace combinationPlace(const SlipGeometry& g, int j) {
    return at(double(g.OriginX) + 30 + (j % 5) * kStep,
              double(g.OriginY) + g.CombinationFineTune + 170.5 + (j / 5) * kStep);
}

MarkPlace stakePlace(const SlipGeometry& g, int r, int j) {
    return at(double(g.OriginX) + 34 + j * kStep, double(g.OriginY) + g.StakeFineTune + 195.75 + r * kStep);
}

MarkPlace continuationPlace(const SlipGeometry& g) {
    return at(double(g.OriginX) + 47, double(g.OriginY) + 187.55 + g.ContinuationFineTune);
}

std::array<int, 5> identifierDigits(const QString& identifier) {
    const QString text = kx::IsNumber(identifier) ? kx::Format(kx::Val(identifier), u"00000") : identifier;
    std::array<int, 5> digits{};
    for (int k = 0; k < 5 && k < text.size(); ++k) {
        const QChar c = text[k];
        digits[std::size_t(k)] = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    }
    return digits;
}

}  // namespace slipprint
