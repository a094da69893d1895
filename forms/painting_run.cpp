#include "forms/painting_run.h"

#include <QCoreApplication>
#include <QWidget>
#include <utility>

#include "common/key_list.h"

namespace forms {

namespace {

constexpr int kPaintMs = 25;

}  // namespace

PaintingRun::PaintingRun(kx::LineList* filled, QWidget* filledView)
    : yield_(kPaintMs, QEventLoop::ExcludeUserInputEvents),
      syncing_([this] { yield_.poll(); }),
      filled_(filled),
      filledView_(filledView) {
    // what waits (a view's sync, a paint) is done before the step changes the
    // list, so that no paint in the middle reads it half made
    yield_.yieldNow();
    if (filled_) filledChanged_ = std::exchange(filled_->changed, nullptr);
    if (filledView_) filledView_->setUpdatesEnabled(false);
}

PaintingRun::~PaintingRun() {
    // the list's own last work (a sort of millions of lines) is the run's
    // too, painting as it goes, not the first paint's after it
    if (filled_) filled_->settle(working());
    if (filledView_) filledView_->setUpdatesEnabled(true);
    if (!filled_) return;
    filled_->changed = std::move(filledChanged_);
    if (filled_->changed) filled_->changed();
}

std::function<void()> PaintingRun::working() {
    return [this] { yield_.poll(); };
}

kx::KeyReadReport readKeyRowsPainting(const QString& path, const kx::KeyReadRules& rules, kx::KeyRows& rows,
                                      QWidget* view) {
    PaintingRun run(nullptr, view);
    kx::KeyRowsTarget target(rows, run.working());
    const int before = rows.count();
    const kx::KeyReadReport report = kx::readKeyRows(path, rules, target, rows);
    if (report.problem == kx::KeyReadProblem::Unreadable && rows.count() > before) {
        // a key read in part is no key: the rows it gave go again
        if (before == 0) {
            rows.clear();
        } else {
            auto changed = std::exchange(rows.changed, nullptr);
            while (rows.count() > before) rows.removeLine(rows.count() - 1);
            rows.changed = std::move(changed);
            if (rows.changed) rows.changed();
        }
    }
    return report;
}

}  // namespace forms
