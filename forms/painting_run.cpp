#include "forms/painting_run.h"

#include <QCoreApplication>
#include <QWidget>
#include <utility>

#include "common/key_list.h"

namespace forms {

namespace {

constexpr int kPaintMs = 25;

// Passes the rows on, letting the window paint between them.
class PaintingTarget : public kx::KeyRowTarget {
public:
    PaintingTarget(kx::KeyRows& rows, std::function<void()> working) : rows_(rows), poll_(std::move(working)) {}
    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override { rows_.reserveRows(rows, cellsPerRow); }
    void addCells(std::span<const kx::KeyCell> cells, bool trailingBlank) override {
        rows_.addCells(cells, trailingBlank);
        poll_.row();
    }
    void addText(const QString& text) override {
        rows_.addText(text);
        poll_.row();
    }

private:
    kx::KeyRowsTarget rows_;
    kx::RowPoll poll_;
};

}  // namespace

PaintingRun::PaintingRun(kx::LineList* filled, QWidget* filledView)
    : yield_(kPaintMs, QEventLoop::ExcludeUserInputEvents), filled_(filled), filledView_(filledView) {
    // what waits (a view's sync, a paint) is done before the step changes the
    // list, so that no paint in the middle reads it half made
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (filled_) filledChanged_ = std::exchange(filled_->changed, nullptr);
    if (filledView_) filledView_->setUpdatesEnabled(false);
}

PaintingRun::~PaintingRun() {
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
    PaintingTarget target(rows, run.working());
    return kx::readKeyRows(path, rules, target, rows);
}

}  // namespace forms
