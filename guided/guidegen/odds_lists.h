#pragma once
// "Odds I." and "Odds II.": the row odds of the guided key, from the odds
// table each button reads afresh from kalvex.txt.
//
// A row odds text is the product with the mask "###0.00", right-aligned in
// eight characters, so that the texts of products below 100000 sort as their
// values; a larger product keeps every digit and is longer. "Odds II."
// therefore orders by the values, not by the texts.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

#include "common/key_file.h"

namespace guidegen {

inline constexpr int kRowOddsWidth = 8;

// The product of the picks' odds in single precision, the table indexed
// 3 * (serial - 1) + column (1 H, 2 D, 3 V). A pick outside the table or with
// another letter counts 0.
float rowOdds(std::span<const kx::KeyPick> picks, std::span<const float> odds);
// The same for a key list line: its cells as a key reader takes them.
float lineRowOdds(QStringView line, std::span<const float> odds);

QString rowOddsText(float rowOdds);

// "Odds I.": a line per row in key order, two blanks, the row number with the
// mask "##0" and the row odds text ("  3   12.50").
// working, when given, is called every few thousand rows (and between the
// pieces of a sort): a window's paint now and then.
QString oddsByRowLine(int rowNumber, float rowOdds);
QStringList oddsByRow(std::span<const float> rowOdds, const std::function<void()>& working = {});
// "Odds II.": the row odds texts from the smallest value to the largest.
QStringList oddsByValue(std::span<const float> rowOdds, const std::function<void()>& working = {});

}  // namespace guidegen
