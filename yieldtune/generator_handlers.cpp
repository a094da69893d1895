// The key generators of the web-offer edition: "Számol", "1 K." to "8 K."
// and the multi-pick "2 K." to "5 K." run the main program's generator frame
// on the key list, in this edition's way: every box titled as the window's,
// the "K." buttons always a new key.
#include <array>
#include <functional>

#include "common/numbers.h"
#include "forms/generator_step.h"
#include "generators/generator_runner.h"
#include "yieldtune/yieldtune_window.h"
#include "yieldtune/saved_offer.h"

namespace yieldtune {

using kalvex::GeneratorInput;

namespace {

const kalvex::GeneratorEdition& edition() {
    static const kalvex::GeneratorEdition e = kalvex::webOfferEdition(kTitle);
    return e;
}

GeneratorInput generatorInput(const KALVEX& w) {
    return {w.state, w.grid->oddsEntryMode(), w.keys->Check3D1->isChecked(), int(kx::Val(w.Label11->text()))};
}

}  // namespace

void KALVEX::connectGenerators() {
    Panel3D1->setHelp(Command3D3, kalvex::fullSystemHelp());
    Panel3D1->setHelp(keys->Check3D1, kalvex::clearBoxHelp());
    Panel3D1->setHelp(Command3D58, kalvex::oneEventHelp());
    connect(Command3D3, &QPushButton::clicked, this, &KALVEX::Command3D3_Click);
    connect(Command3D58, &QPushButton::clicked, this, &KALVEX::Command3D58_Click);

    using Slot = void (KALVEX::*)();
    const std::array<Slot, 4> singles{&KALVEX::Command3D8_Click, &KALVEX::Command3D6_Click, &KALVEX::Command3D7_Click,
                                      &KALVEX::Command3D9_Click};
    const std::array<Slot, 4> multis{&KALVEX::Command3D50_Click, &KALVEX::Command3D48_Click,
                                     &KALVEX::Command3D49_Click, &KALVEX::Command3D52_Click};
    for (std::size_t i = 0; i < 4; ++i) {
        const int n = int(i) + 2;
        Panel3D1->setHelp(singlePickButtons[i], kalvex::singlePickHelp(n));
        Panel3D1->setHelp(multiPickButtons[i], kalvex::multiPickHelp(n));
        connect(singlePickButtons[i], &QPushButton::clicked, this, singles[i]);
        connect(multiPickButtons[i], &QPushButton::clicked, this, multis[i]);
    }
    const std::array<Slot, 3> sixToEight{&KALVEX::Command3D27_Click, &KALVEX::Command3D28_Click,
                                         &KALVEX::Command3D29_Click};
    for (std::size_t i = 0; i < 3; ++i) {
        Panel3D1->setHelp(sixToEightButtons[i], kalvex::singlePickHelp(int(i) + 6));
        connect(sixToEightButtons[i], &QPushButton::clicked, this, sixToEight[i]);
    }
}

void KALVEX::runCombinationButton(const kalvex::CombinationButton& button) {
    forms::runGeneratorStep(this, *keys, [&](const std::function<void()>&) {
        return kalvex::runCombination(keys->list, button, generatorInput(*this), edition());
    });
}

// A full system of millions of rows keeps the window painting, as kalvex's.
void KALVEX::Command3D3_Click() {
    forms::runGeneratorStep(this, *keys, [this](const std::function<void()>& working) {
        return kalvex::runFullSystem(keys->list, generatorInput(*this), edition(), working);
    });
}

void KALVEX::Command3D58_Click() { runCombinationButton(kalvex::oneEventButton()); }
void KALVEX::Command3D8_Click() { runCombinationButton(kalvex::singlePickButton(2)); }
void KALVEX::Command3D6_Click() { runCombinationButton(kalvex::singlePickButton(3)); }
void KALVEX::Command3D7_Click() { runCombinationButton(kalvex::singlePickButton(4)); }
void KALVEX::Command3D9_Click() { runCombinationButton(kalvex::singlePickButton(5)); }
void KALVEX::Command3D27_Click() { runCombinationButton(kalvex::singlePickButton(6)); }
void KALVEX::Command3D28_Click() { runCombinationButton(kalvex::singlePickButton(7)); }
void KALVEX::Command3D29_Click() { runCombinationButton(kalvex::singlePickButton(8)); }
void KALVEX::Command3D50_Click() { runCombinationButton(kalvex::multiPickButton(2)); }
void KALVEX::Command3D48_Click() { runCombinationButton(kalvex::multiPickButton(3)); }
void KALVEX::Command3D49_Click() { runCombinationButton(kalvex::multiPickButton(4)); }
void KALVEX::Command3D52_Click() { runCombinationButton(kalvex::multiPickButton(5)); }

}  // namespace yieldtune
