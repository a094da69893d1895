#include <gtest/gtest.h>

#include <ostream>

#include "common/forms/frame_painters.h"

namespace forms {
// Readable failures: points and lines as numbers, not bytes.
void PrintTo(const FramePoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const FrameLine& l, std::ostream* os) {
    PrintTo(l.from, os);
    *os << "-";
    PrintTo(l.to, os);
    *os << " rgb(" << l.colour.red << ", " << l.colour.green << ", " << l.colour.blue << ")";
}
}  // namespace forms

using forms::FrameLine;
using forms::FramePoint;
using forms::kFrameGrey;
using forms::kFrameWhite;

namespace {

// A spin button at 4020, 6015, 270 x 435 twips and a text box at 100, 200,
// 1000 x 300: the frames of both styles on screens of 15 and 12 twips per
// pixel, and on one whose pixel is not a whole number of twips.
TEST(FrameLines, FromTheControlsPlaceAndTheScreensPixel) {
    struct Case {
        const char* name;
        forms::TwipRect control;
        double perPixel;
        forms::FrameStyle style;
        std::array<FrameLine, 4> lines;  // top, left, bottom, right
    };
    const forms::TwipRect spin{4020, 6015, 270, 435};
    const forms::TwipRect text{100, 200, 1000, 300};
    const std::vector<Case> cases = {
        {"raised, 15 twips per pixel", spin, 15, forms::kRaisedFrame,
         {{{{4005, 6000}, {4290, 6000}, kFrameWhite},
           {{4005, 6000}, {4005, 6450}, kFrameWhite},
           {{4005, 6450}, {4290, 6450}, kFrameGrey},
           {{4290, 6000}, {4290, 6465}, kFrameGrey}}}},
        // the outside lines follow the pixel; the right line's overrun does not
        {"raised, 12 twips per pixel", spin, 12, forms::kRaisedFrame,
         {{{{4008, 6003}, {4290, 6003}, kFrameWhite},
           {{4008, 6003}, {4008, 6450}, kFrameWhite},
           {{4008, 6450}, {4290, 6450}, kFrameGrey},
           {{4290, 6003}, {4290, 6465}, kFrameGrey}}}},
        // 6002.5 and 4007.5 go to their even neighbours
        {"raised, 12.5 twips per pixel", spin, 12.5, forms::kRaisedFrame,
         {{{{4008, 6002}, {4290, 6002}, kFrameWhite},
           {{4008, 6002}, {4008, 6450}, kFrameWhite},
           {{4008, 6450}, {4290, 6450}, kFrameGrey},
           {{4290, 6002}, {4290, 6465}, kFrameGrey}}}},
        {"sunken, 15 twips per pixel", text, 15, forms::kSunkenFrame,
         {{{{85, 185}, {1100, 185}, kFrameGrey},
           {{85, 185}, {85, 500}, kFrameGrey},
           {{85, 500}, {1100, 500}, kFrameWhite},
           {{1100, 185}, {1100, 500}, kFrameWhite}}}},
        {"sunken, 12 twips per pixel", text, 12, forms::kSunkenFrame,
         {{{{88, 188}, {1100, 188}, kFrameGrey},
           {{88, 188}, {88, 500}, kFrameGrey},
           {{88, 500}, {1100, 500}, kFrameWhite},
           {{1100, 188}, {1100, 500}, kFrameWhite}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = forms::frameLines(c.control, {c.perPixel, c.perPixel}, c.style);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i], c.lines[i]);
        }
    }
}

TEST(FrameLines, LineEndsInPixelsRoundHalvesToEven) {
    struct Case {
        FramePoint twips;
        double perPixel;
        FramePoint pixels;
    };
    const std::vector<Case> cases = {
        {{4005, 6465}, 15, {267, 431}},
        {{4290, 6450}, 12, {358, 538}},  // 357.5 and 537.5 up to the even neighbour
        {{4302, 6003}, 12, {358, 500}},  // 358.5 down to it, 500.25 to the nearest
        {{-15, -12}, 15, {-1, -1}},      // 0.8 of a pixel above the window's edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips.x << "," << c.twips.y << " at " << c.perPixel);
        EXPECT_EQ(forms::inPixels(c.twips, {c.perPixel, c.perPixel}), c.pixels);
    }
}

}  // namespace
