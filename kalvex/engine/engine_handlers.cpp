// The key engine's handlers: "Számol" builds the full system of the marked
// picks, the "K." buttons their combinations; each reads the window's state
// and runs the shared generator frame on the key list.
#include <functional>
#include <optional>

#include "common/numbers.h"
#include "forms/painting_run.h"
#include "kalvex/core/kalvex_window.h"
#include "generators/generator_runner.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

GeneratorInput generatorInput(const KALVEX& w) {
    return {w.state, w.oddsEntryMode(), w.keys->Check3D1->isChecked(), int(kx::Val(w.Label11->text()))};
}

// A run of millions of rows lets the window paint as it goes. The painting
// begins at the run's first poll, a few thousand rows in, so the schemes'
// many one-row runs cost nothing more; List1 paints only once the rows are
// in, as a paint halfway would sort its odds again at every turn.
class GeneratorPainting {
public:
    explicit GeneratorPainting(QWidget* sortedView) : sortedView_(sortedView) {}
    std::function<void()> working() {
        return [this] {
            if (!run_) run_.emplace(nullptr, sortedView_);
            run_->working()();
        };
    }

private:
    QWidget* sortedView_;
    std::optional<forms::PaintingRun> run_;
};

// The hourglass is held while the rows are made and gone before the box.
template <typename Run>
void runGenerator(KALVEX* w, Run run) {
    GeneratorRun result;
    {
        plat::HourGlass hourglass;
        GeneratorPainting painting(w->keys->List1);
        result = run(generatorInput(*w), painting.working());
    }
    showGeneratorRun(*w->keys, result);
    if (result.message) plat::MsgBox(*result.message, w);
}

}  // namespace

void KALVEX::Command3D3_Click() {
    runGenerator(this, [this](const GeneratorInput& in, const std::function<void()>& working) {
        return runFullSystem(keys->list, in, {}, working);
    });
}

void KALVEX::runCombinationButton(const CombinationButton& button) {
    runGenerator(this, [&](const GeneratorInput& in, const std::function<void()>&) {
        return runCombination(keys->list, button, in, {});
    });
}

void KALVEX::Command3D58_Click() { runCombinationButton(oneEventButton()); }
void KALVEX::Command3D8_Click() { runCombinationButton(singlePickButton(2)); }
void KALVEX::Command3D6_Click() { runCombinationButton(singlePickButton(3)); }
void KALVEX::Command3D7_Click() { runCombinationButton(singlePickButton(4)); }
void KALVEX::Command3D9_Click() { runCombinationButton(singlePickButton(5)); }
void KALVEX::Command3D27_Click() { runCombinationButton(singlePickButton(6)); }
void KALVEX::Command3D28_Click() { runCombinationButton(singlePickButton(7)); }
void KALVEX::Command3D29_Click() { runCombinationButton(singlePickButton(8)); }
void KALVEX::Command3D53_Click() { runCombinationButton(singlePickButton(9)); }
void KALVEX::Command3D54_Click() { runCombinationButton(singlePickButton(10)); }
void KALVEX::Command3D50_Click() { runCombinationButton(multiPickButton(2)); }
void KALVEX::Command3D48_Click() { runCombinationButton(multiPickButton(3)); }
void KALVEX::Command3D49_Click() { runCombinationButton(multiPickButton(4)); }
void KALVEX::Command3D52_Click() { runCombinationButton(multiPickButton(5)); }

}  // namespace kalvex
