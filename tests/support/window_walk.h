#pragma once
// What a user would see wrong on a window: a control outside its window (or
// outside the frame that holds it), a picture cut by its box, two controls
// over each other, a grid
// cell or a list line cut by its column (or, in a list that scrolls
// sideways, painted short of its end), and the captions of caption_fit.h.
// Every program's window tests run layoutFaults on each window they open,
// after filling it with the demo folder's data where they can. Each check
// settles the window first, so that it sees what a player sees.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/app_folder.h"

namespace testing_support {

// Pairs of controls that the window's design lays one over the other: a
// frame drawn round a list, a hidden work list under a shown one, a picture
// under a caption. "*" as the second name: the first may lie over any other.
using LaidOver = std::vector<std::pair<QString, QString>>;

// The visible controls that lie outside the client area of what holds them,
// the pictures larger than their boxes, and the visible pairs of controls of
// one holder that overlap, as one text of a line each; "" when every control
// has its own place.
std::string controlsMisplaced(QWidget& window, const LaidOver& laidOver = {});

// Shows the window and runs what the event loop holds for it until nothing
// is left: posted events (a scroll bar that a list's new range shows through
// a queued call), deferred layouts and timers of zero (lines added in a
// burst), and the paints they bring.
void settle(QWidget& window);

// The grid cells and list lines whose text is wider than the room their
// column gives it in the face each is drawn with (a cell beside its picture
// included), a line each as "name row,col \"text\" needed > had"; at most
// `rowLimit` rows or lines of each are measured. A list that scrolls sideways
// by design (a horizontal extent) may be wider than its box: its viewport is
// painted as it stands, the text recorded, and a line it shows is cut when
// the text painted in its band is not the whole line ("name line i \"text\"
// painted \"...\""), runs past the painter's clip, or ends beyond what the
// sideways scroll reaches (maximum plus the viewport's width).
std::string textsCut(QWidget& window, int rowLimit = 5000);

// The painted-text rule above for every visible list of the window, with a
// horizontal extent or not: for a list whose lines are wider than its box by
// its window's design, where the room rule of textsCut cannot hold.
std::string linesPaintedShort(QWidget& window);

// A box that shows a count (of rows, lines, combinations) and the largest
// text its program can put there, as the program writes it ("4782969").
struct CountBox {
    QString name;
    QString largest;
};

// Fills each named box (a label or a text box) with its largest text, paints
// it as it stands and gives its text back; a box counts as cut when the text
// painted is not the whole text or runs past the room inside its frame (or
// the painter's clip), one "name \"text\" ..." a line; "" when every count
// is shown whole. A name the window does not have is a fault too. With
// KALVEX_WINDOW_PICTURES set, the window with every box at its largest is
// saved there too, as "<class>-largest.png".
std::string countsCut(QWidget& window, const std::vector<CountBox>& boxes);

// captionsCut, controlsMisplaced and textsCut together, one fault a line.
std::string layoutFaults(QWidget& window, const LaidOver& laidOver = {});

// A program's window of type W over the demo folder copied into `folder`,
// loaded as at the program's start.
template <typename W>
std::unique_ptr<W> demoWindow(const AppFolder& folder) {
    folder.copyDemo();
    auto window = std::make_unique<W>(folder.path());
    if (!window->Form_Load()) ADD_FAILURE() << "the demo folder does not load";
    return window;
}

// With KALVEX_WINDOW_PICTURES set to a folder, the window as drawn once it
// has settled goes there as name.png, to be looked at; otherwise nothing
// happens.
void savePicture(QWidget& window, const QString& name);

}  // namespace testing_support
