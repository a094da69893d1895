#pragma once
// The press of a key generator button of the main window (both editions):
// the rows made under the hourglass, the window painting once a run is long
// enough to poll, the run shown on the key list part, then its one box.
//
//   forms::runGeneratorStep(this, *keys, [&](const std::function<void()>& working) {
//       return kalvex::runFullSystem(keys->list, input(), edition, working);
//   });
#include <functional>

#include "generators/generator_runner.h"

class QWidget;

namespace forms {

class KeyListPart;

using GeneratorStep = std::function<kalvex::GeneratorRun(const std::function<void()>& working)>;

void runGeneratorStep(QWidget* window, KeyListPart& keys, const GeneratorStep& step);

}  // namespace forms
