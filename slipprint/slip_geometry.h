#pragma once
// Where every mark of a slip lands, in millimetres from the printer's origin
// (the upper-left corner of its printable area). The origin and the fine
// shifts come from the calibration boxes of the window, read once per run.
#include <QString>
#include <array>

namespace slipprint {

// The number in a calibration box: blanks around it removed, the first ","
// taken for ".", then the number the text begins with (0 when none).
double calibrationNumber(const QString& boxText);

struct SlipGeometry {
    float OriginX = 52.75f;
    float OriginY = -5.5f;
    std::array<float, 5> BlockFineTune{};  // per block row of event fields; 0 stays 0
    double CombinationFineTune = 0;
    double ContinuationFineTune = 0;
    double StakeFineTune = 0;
};

// The geometry of the boxes' texts: down (Text1), right (Text2), the fine
// shifts of block rows 2 to 4 (Text6, Text7, Text8), of the combination
// marks (Text9), the continuation mark (Text10) and the stake marks (Text11).
struct CalibrationTexts {
    QString down, right;
    QString block456, block789, block10;
    QString combination, continuation, stake;
};
SlipGeometry geometryFrom(const CalibrationTexts& texts);

struct MarkPlace {
    float x = 0;
    float y = 0;
};

MarkPlace bannerPlace(const SlipGeometry& g);
MarkPlace rowNumberPlace(const SlipGeometry& g);

// The slot of the n-th event of a slip (1 to 10): events 1 to 9 take slots 1
// to 9, the tenth slot 12.
int slotOfEvent(int eventOnSlip);

// Digit column k (1 to 5) of an event field, at place d (0 to 9).
MarkPlace digitPlace(const SlipGeometry& g, int slot, int k, int digit);
// The pick row of an event field: H, D, V left to right; any other letter
// takes the place of H.
MarkPlace pickPlace(const SlipGeometry& g, int slot, const QString& pick);
// Combination box j (0-based: the box of combination size j + 1).
MarkPlace combinationPlace(const SlipGeometry& g, int j);
// Stake box of row r (0 the tens ... 3 the ten thousands), column j.
MarkPlace stakePlace(const SlipGeometry& g, int r, int j);
MarkPlace continuationPlace(const SlipGeometry& g);

// The five digits marked for an identifier: a numeric identifier is written
// with at least five digits ("123" as 00123); each of the first five
// characters gives its digit, anything else (or nothing) gives 0.
std::array<int, 5> identifierDigits(const QString& identifier);

}  // namespace slipprint
