#pragma once
// A long step of a window (a key of millions of rows read, united, broken
// down, substituted) under the hourglass, the window painting about every
// 25 ms while it goes on and taking no input until it ends, so that no
// click reaches a handler in the middle of the step. The list the step fills
// is neither told nor painted until the end, its views hearing of it once: a
// sorted list read by a paint halfway would sort again at every paint. The
// list's own last work (a sort) is done at the end of the run, painting.
//
//   forms::PaintingRun run(&SubRows, List2);
//   breakDown(rows, m, k, SubRows, run.working());
#include <QString>
#include <functional>

#include "common/file_operations.h"
#include "common/key_reader.h"
#include "common/run_state.h"
#include "platform/ui.h"

namespace kx {
class KeyRows;
class LineList;
}
class QWidget;

namespace forms {

class PaintingRun {
public:
    explicit PaintingRun(kx::LineList* filled = nullptr, QWidget* filledView = nullptr);
    ~PaintingRun();
    PaintingRun(const PaintingRun&) = delete;
    PaintingRun& operator=(const PaintingRun&) = delete;

    // For the step to call as it goes: lets the window paint now and then.
    std::function<void()> working();

private:
    plat::HourGlass wait_;
    kx::ThrottledYield yield_;
    kx::WhileSyncing syncing_;  // a save's sync to the disk paints too
    kx::LineList* filled_;
    QWidget* filledView_;
    std::function<void()> filledChanged_;
};

// A key file read into rows as kx::readKeyRows reads it (after the rows they
// hold, their views told once), in a painting run that paints view, the
// rows' list box, only at its end. A file that cannot be read whole adds no
// rows.
kx::KeyReadReport readKeyRowsPainting(const QString& path, const kx::KeyReadRules& rules, kx::KeyRows& rows,
                                      QWidget* view);

}  // namespace forms
