#pragma once
// "Totál": the sum of the row odds in the sorted odds list, over the selected
// lines or, when none is selected, over all: what the key returns per unit if
// every row won.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/line_list.h"

namespace kalvex {

// The total's label text: nothing when the list is empty (the label stays as
// it is); an empty text when the list holds a stake table, whose lines are no
// odds; otherwise the sum, "#####.0". `line(i)` gives line i of `count`;
// `working` is called every few thousand lines (a key of millions takes
// seconds).
std::optional<QString> rowOddsTotal(const std::function<QString(int)>& line, int count,
                                    const std::vector<int>& selected, const std::function<void()>& working = {});
// The same over a key list's sorted odds (List1) with its box's selection.
std::optional<QString> rowOddsTotal(const kx::LineList& sorted, const std::vector<int>& selected,
                                    const std::function<void()>& working = {});

// One line's odds: the number it shows, blanks around it ignored.
double rowOddsOfLine(const QString& line);

}  // namespace kalvex
