#include <gtest/gtest.h>

#include <ostream>

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "forms/frame_painters.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/spin_button.h"
#include "platform/ui.h"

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

// A window with one control of each kind that gets a frame, one that does not
// and a hidden text box; its repaint draws both painters' frames.
class FramedWindow : public QWidget {
public:
    FramedWindow() {
        plat::setClientSize(this, 4500, 2700);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kBackground);
        setPalette(palette);
        setAutoFillBackground(true);
        plat::place(Text1, 300, 300, 1500, 300);
        plat::place(List1, 300, 900, 1500, 900);
        plat::place(Picture1, 2100, 300, 900, 900);
        plat::place(Label1, 2100, 1500, 900, 300);
        plat::place(Text2, 300, 2100, 1500, 300);
        plat::place(Spin1, 3300, 300, 270, 435);
        Text2->hide();
    }
    static inline const QColor kBackground{0, 96, 96};

    plat::TextBox* Text1 = plat::named(new plat::TextBox(this), "Text1");
    plat::ListBox* List1 = plat::named(new plat::ListBox(this), "List1");
    plat::PictureBox* Picture1 = plat::named(new plat::PictureBox(this), "Picture1");
    plat::Label* Label1 = plat::named(new plat::Label(this), "Label1");
    plat::TextBox* Text2 = plat::named(new plat::TextBox(this), "Text2");
    plat::SpinButton* Spin1 = plat::named(new plat::SpinButton(this), "Spin1");

protected:
    void paintEvent(QPaintEvent*) override {
        forms::Draw3DFrames(this);
        forms::PaintRaisedFrame(this, Spin1);
    }
};

TEST(FramePainters, ARepaintFramesTheWindowsBoxesAndTheSpinButton) {
    FramedWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor grey(128, 128, 128), white(255, 255, 255), none = FramedWindow::kBackground;
    struct Pixel {
        const char* what;
        int x, y;
        QColor colour;
    };
    // Text1 covers pixels 20..119 x 20..39, List1 20..119 x 60..119,
    // Picture1 140..199 x 20..79, Label1 140..199 x 100..119, Text2
    // 20..119 x 140..159, Spin1 220..237 x 20..48.
    const std::vector<Pixel> pixels = {
        {"Text1 top", 60, 19, grey},        {"Text1 left", 19, 30, grey},
        {"Text1 bottom", 60, 40, white},    {"Text1 right", 120, 30, white},
        {"List1 top", 60, 59, grey},        {"List1 right", 120, 90, white},
        {"Picture1 left", 139, 50, grey},   {"Picture1 bottom", 170, 80, white},
        {"Label1 none", 170, 99, none},     {"Text2 hidden", 60, 139, none},
        {"Spin1 top", 229, 19, white},      {"Spin1 left", 219, 30, white},
        {"Spin1 bottom", 229, 49, grey},    {"Spin1 right", 238, 30, grey},
    };
    const QImage before = window.grab().toImage();
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(before.pixelColor(p.x, p.y).name(), p.colour.name());
    }

    window.Text2->show();
    const QImage after = window.grab().toImage();
    EXPECT_EQ(after.pixelColor(60, 139).name(), grey.name());
    EXPECT_EQ(after.pixelColor(60, 160).name(), white.name());
}

}  // namespace
