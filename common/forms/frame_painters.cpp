#include "common/forms/frame_painters.h"

#include "common/numbers.h"

namespace forms {

std::array<FrameLine, 4> frameLines(const TwipRect& control, TwipsPerPixel perPixel, const FrameStyle& style) {
    const auto whole = [](double twips) { return static_cast<int>(kx::RoundBankers(twips)); };
    const int top = whole(control.top - perPixel.y);
    const int left = whole(control.left - perPixel.x);
    const int right = control.left + control.width;
    const int bottom = control.top + control.height;
    return {{
        {{left, top}, {right, top}, style.topLeft},
        {{left, top}, {left, bottom}, style.topLeft},
        {{left, bottom}, {right, bottom}, style.bottomRight},
        {{right, top}, {right, bottom + style.rightLineOverrun}, style.bottomRight},
    }};
}

FramePoint inPixels(FramePoint twips, TwipsPerPixel perPixel) {
    return {static_cast<int>(kx::RoundBankers(twips.x / perPixel.x)),
            static_cast<int>(kx::RoundBankers(twips.y / perPixel.y))};
}

}  // namespace forms
