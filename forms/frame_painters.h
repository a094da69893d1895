#pragma once
// 3-D frames drawn on a window's own surface just outside its controls, anew
// on every repaint: the raised frame round a spin button (`PaintRaisedFrame`)
// and the sunken frames round a window's list, text and picture boxes
// (`Draw3DFrames`).
//
// The geometry is one plain rule (frameLines): a control's rectangle in twips
// and the screen's twips per pixel give the four line ends; a FrameStyle says
// what tells one frame from another (the two colours, how far the right line
// runs past the bottom one). The painters only read the controls, call the
// rule and draw the lines.
#include <array>

class QWidget;

namespace forms {

// A control's place on its window, in twips.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The size of one screen pixel in twips, across and down.
struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};

struct FrameColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const FrameColour&) const = default;
};

struct FramePoint {
    int x = 0;
    int y = 0;
    bool operator==(const FramePoint&) const = default;
};

struct FrameLine {
    FramePoint from;
    FramePoint to;
    FrameColour colour;
    bool operator==(const FrameLine&) const = default;
};

struct FrameStyle {
    FrameColour topLeft;      // the top and the left line
    FrameColour bottomRight;  // the bottom and the right line
    int rightLineOverrun = 0;  // twips the right line runs below the bottom line
};

inline constexpr FrameColour kFrameGrey{128, 128, 128};
inline constexpr FrameColour kFrameWhite{255, 255, 255};

// Light above and to the left; the right line runs a fixed 15 twips further
// down than the bottom line, whatever the screen.
inline constexpr FrameStyle kRaisedFrame{kFrameWhite, kFrameGrey, 15};
// Dark above and to the left.
inline constexpr FrameStyle kSunkenFrame{kFrameGrey, kFrameWhite, 0};

// The frame's four lines in drawing order (top, left, bottom, right), their
// ends in twips of the window: the top and left lines lie one pixel outside
// the control, the bottom and right lines on the first pixel row and column
// past it. Each coordinate is rounded to a whole twip, halves to even.
std::array<FrameLine, 4> frameLines(const TwipRect& control, TwipsPerPixel perPixel, const FrameStyle& style);

// A line end in pixels of the window: twips divided by the twips per pixel,
// halves to even.
FramePoint inPixels(FramePoint twips, TwipsPerPixel perPixel);

// --- Drawing. Call these from the window's paint event (a QPainter can open
// on a widget only there); controls inside a container are framed where they
// show on the window.

// Draws style's frame on window round control.
void paintFrame(QWidget* window, const QWidget* control, const FrameStyle& style);

// Draws style's frame on window round each of its controls that frames()
// accepts, in the order the controls were made.
void paintFrames(QWidget* window, const FrameStyle& style, bool (*frames)(const QWidget* control));

// A list box, text box or picture box of our platform that is not hidden.
bool hasSunkenFrame(const QWidget* control);

// The raised frame round control (a spin button) on window.
void PaintRaisedFrame(QWidget* window, const QWidget* control);

// A sunken frame round every visible list box, text box and picture box of
// window.
void Draw3DFrames(QWidget* window);

// A sunken frame round every visible picture box of window alone.
void FramePictureBoxes(QWidget* window);

}  // namespace forms
