#include "forms/generator_step.h"

#include <optional>

#include "forms/key_list_part.h"
#include "forms/painting_run.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace forms {

namespace {

// A run of millions of rows lets the window paint as it goes. The painting
// begins at the run's first poll, a few thousand rows in, so the schemes'
// many one-row runs cost nothing more; List1 paints only once the rows are
// in, as a paint halfway would sort its odds again at every turn.
class GeneratorPainting {
public:
    GeneratorPainting(kx::LineList& sorted, QWidget* sortedView) : sorted_(sorted), sortedView_(sortedView) {}
    std::function<void()> working() {
        return [this] {
            if (!run_) run_.emplace(&sorted_, sortedView_);
            run_->working()();
        };
    }

private:
    kx::LineList& sorted_;
    QWidget* sortedView_;
    std::optional<PaintingRun> run_;
};

}  // namespace

void runGeneratorStep(QWidget* window, KeyListPart& keys, const GeneratorStep& step) {
    kalvex::GeneratorRun result;
    {
        // held while the rows are made and shown, gone before the box
        plat::HourGlass hourglass;
        {
            GeneratorPainting painting(keys.list.sorted, keys.List1);
            result = step(painting.working());
        }
        kalvex::showGeneratorRun(keys, result);
    }
    if (result.message) plat::MsgBox(*result.message, window);
}

}  // namespace forms
