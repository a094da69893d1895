// The key engine's handlers: "Számol" builds the full system of the marked
// picks, the "K." buttons their combinations; each reads the window's state
// and runs the shared generator frame on the key list.
#include <functional>

#include "common/numbers.h"
#include "forms/generator_step.h"
#include "kalvex/core/kalvex_window.h"
#include "generators/generator_runner.h"

namespace kalvex {

namespace {

GeneratorInput generatorInput(const KALVEX& w) {
    return {w.state, w.oddsEntryMode(), w.keys->Check3D1->isChecked(), int(kx::Val(w.Label11->text()))};
}

}  // namespace

void KALVEX::Command3D3_Click() {
    forms::runGeneratorStep(this, *keys, [this](const std::function<void()>& working) {
        return runFullSystem(keys->list, generatorInput(*this), {}, working);
    });
}

void KALVEX::runCombinationButton(const CombinationButton& button) {
    forms::runGeneratorStep(this, *keys, [&](const std::function<void()>&) {
        return runCombination(keys->list, button, generatorInput(*this), {});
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
