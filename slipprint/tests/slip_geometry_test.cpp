#include <gtest/gtest.h>

#include "slipprint/slip_geometry.h"

using namespace slipprint;

namespace {
constexpr double kTol = 1e-4;
void expectAt(MarkPlace p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
}
// The calibration with one box (in the order of CalibrationTexts) set.
CalibrationTexts one(int box, const char* text) {
    CalibrationTexts t;
    QString* boxes[8] = {&t.down, &t.right, &t.block456, &t.block789, &t.block10, &t.combination, &t.continuation,
                         &t.stake};
    *boxes[box] = QString::fromUtf8(text);
    return t;
}
}  // namespace

TEST(SlipGeometry, CalibrationBoxesReadAsTheirLeadingNumberWithTheFirstCommaAsPoint) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"2,5", 2.5}, {"2,5,1", 2.5}, {" 3 ", 3}, {"", 0}, {"abc", 0}, {"-53", -53},
                          {"7.25 mm", 7.25}, {"1.5", 1.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(calibrationNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(SlipGeometry, WorkedExampleOfTheDesignCalibration) {
    CalibrationTexts design;
    design.down = design.right = QStringLiteral("0");
    const SlipGeometry g = geometryFrom(design);
    EXPECT_FLOAT_EQ(g.OriginX, 52.75f);
    EXPECT_FLOAT_EQ(g.OriginY, -5.5f);
    expectAt(bannerPlace(g), 57.75, 4.5, "banner");
    expectAt(rowNumberPlace(g), 127.75, 4.5, "row number");
    // event 1, identifier 30517, pick D
    const std::array<int, 5> digits = identifierDigits(QStringLiteral("30517"));
    EXPECT_EQ(digits, (std::array<int, 5>{3, 0, 5, 1, 7}));
    const double expected[5][2] = {{52.75, 32.16}, {56.97, 19.5}, {61.19, 40.6}, {65.41, 23.72}, {69.63, 49.04}};
    for (int k = 1; k <= 5; ++k)
        expectAt(digitPlace(g, 1, k, digits[std::size_t(k - 1)]), expected[k - 1][0], expected[k - 1][1],
                 "digit " + std::to_string(k));
    expectAt(pickPlace(g, 1, QStringLiteral("D")), 56.95, 61.7, "pick D");
    expectAt(digitPlace(g, 12, 1, 0), 113.75, 160.8, "slot 12");
    expectAt(combinationPlace(g, 0), 82.75, 165, "combination 0");
    expectAt(combinationPlace(g, 5), 82.75, 169.22, "combination 5");
    expectAt(combinationPlace(g, 7), 91.19, 169.22, "combination 7");
    expectAt(stakePlace(g, 2, 3), 99.41, 198.69, "stake 5 000");
    expectAt(continuationPlace(g), 99.75, 182.05, "continuation");
}

TEST(SlipGeometry, EachFineShiftMovesOnlyItsOwnMarks) {
    const SlipGeometry base = geometryFrom({});
    struct Case {
        const char* what;
        CalibrationTexts texts;
        double dx, dy;          // of every mark
        double block[4];        // extra dy of the event fields of block rows 0 to 3
        double comb, cont, stake;
    };
    const Case cases[] = {
        {"down 2,5", one(0, "2,5"), 0, 2.5, {0, 0, 0, 0}, 0, 0, 0},
        {"right -53", one(1, "-53"), -53, 0, {0, 0, 0, 0}, 0, 0, 0},
        {"456", one(2, "1.5"), 0, 0, {0, 1.5, 0, 0}, 0, 0, 0},
        {"789", one(3, "-2"), 0, 0, {0, 0, -2, 0}, 0, 0, 0},
        {"10.", one(4, "1"), 0, 0, {0, 0, 0, 1}, 0, 0, 0},
        {"kötés", one(5, "0,5"), 0, 0, {0, 0, 0, 0}, 0.5, 0, 0},
        {"10+", one(6, "3"), 0, 0, {0, 0, 0, 0}, 0, 3, 0},
        {"tét", one(7, "-1"), 0, 0, {0, 0, 0, 0}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const SlipGeometry g = geometryFrom(c.texts);
        auto moved = [&](MarkPlace a, MarkPlace b, double dx, double dy, const char* mark) {
            EXPECT_NEAR(a.x - b.x, dx, kTol) << c.what << " " << mark;
            EXPECT_NEAR(a.y - b.y, dy, kTol) << c.what << " " << mark;
        };
        moved(bannerPlace(g), bannerPlace(base), c.dx, c.dy, "banner");
        for (int slot : {1, 4, 8, 12}) {
            const double extra = c.block[(slot - 1) / 3];
            moved(digitPlace(g, slot, 3, 7), digitPlace(base, slot, 3, 7), c.dx, c.dy + extra, "digit");
            moved(pickPlace(g, slot, QStringLiteral("V")), pickPlace(base, slot, QStringLiteral("V")), c.dx,
                  c.dy + extra, "pick");
        }
        moved(combinationPlace(g, 13), combinationPlace(base, 13), c.dx, c.dy + c.comb, "combination");
        moved(continuationPlace(g), continuationPlace(base), c.dx, c.dy + c.cont, "continuation");
        moved(stakePlace(g, 3, 1), stakePlace(base, 3, 1), c.dx, c.dy + c.stake, "stake");
    }
}

TEST(SlipGeometry, FieldsPicksAndIdentifierDigits) {
    const SlipGeometry g = geometryFrom({});
    // slot s: left OriginX + c × 30.5, top 25 + OriginY + g × 47.1
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        const int row = (slot - 1) / 3, col = (slot - 1) % 3;
        const double left = 52.75 + col * 30.5, top = 25 - 5.5 + row * 47.1;
        expectAt(digitPlace(g, slot, 1, 0), left, top, "slot " + std::to_string(slot));
        expectAt(digitPlace(g, slot, 5, 9), left + 4 * 4.22, top + 9 * 4.22, "slot corner");
        expectAt(pickPlace(g, slot, QStringLiteral("H")), left, top + 42.2, "H");
        expectAt(pickPlace(g, slot, QStringLiteral("V")), left + 8.4, top + 42.2, "V");
    }
    EXPECT_EQ(slotOfEvent(9), 9);
    EXPECT_EQ(slotOfEvent(10), 12);
    EXPECT_EQ(identifierDigits(QStringLiteral("123")), (std::array<int, 5>{0, 0, 1, 2, 3}));
    EXPECT_EQ(identifierDigits(QStringLiteral("  123")), (std::array<int, 5>{0, 0, 1, 2, 3}));
    EXPECT_EQ(identifierDigits(QStringLiteral("a1b2c")), (std::array<int, 5>{0, 1, 0, 2, 0}));
    EXPECT_EQ(identifierDigits(QString()), (std::array<int, 5>{}));
}
