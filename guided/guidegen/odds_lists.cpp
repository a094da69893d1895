#include "guided/guidegen/odds_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/run_state.h"
#include "guided/guidegen/base_key_choice.h"

namespace guidegen {

float rowOdds(std::span<const kx::KeyPick> picks, std::span<const float> odds) {
    float p = 1;
    for (const kx::KeyPick& pick : picks) {
        const int column = letterCode(pick.letter);
        const int index = kx::cellIndex(pick.serial, column);
        const bool inTable = pick.serial >= 1 && column > 0 && std::size_t(index) < odds.size();
        p *= inTable ? odds[std::size_t(index)] : 0.0f;
    }
    return p;
}

float lineRowOdds(QStringView line, std::span<const float> odds) {
    std::vector<kx::KeyPick> picks;
    const int cells = kx::cellCount(line);
    picks.reserve(std::size_t(std::max(cells, 0)));
    for (int c = 0; c < cells; ++c) picks.push_back({kx::cellSerial(line, c), kx::cellLetter(line, c)});
    return rowOdds(picks, odds);
}

QString rowOddsText(float rowOdds) { return kx::Format(rowOdds, u"###0.00").rightJustified(kRowOddsWidth, u' '); }

QString oddsByRowLine(int rowNumber, float rowOdds) {
    return QStringLiteral("  ") + kx::Format(double(rowNumber), u"##0") + rowOddsText(rowOdds);
}

QStringList oddsByRow(std::span<const float> rowOdds, const std::function<void()>& working) {
    QStringList lines;
    lines.reserve(qsizetype(rowOdds.size()));
    kx::RowPoll poll(working);
    for (std::size_t r = 0; r < rowOdds.size(); ++r) {
        poll.row();
        lines.append(oddsByRowLine(int(r) + 1, rowOdds[r]));
    }
    return lines;
}

QStringList oddsByValue(std::span<const float> rowOdds, const std::function<void()>& working) {
    std::vector<float> sorted(rowOdds.begin(), rowOdds.end());
    // a product that is no number (odds beyond single precision) goes last;
    // equal values read the same, so any sort gives the same lines
    const auto less = [](float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); };
    if (working) {
        kx::sortPolling(sorted.begin(), sorted.end(), less, working);
    } else {
        std::sort(sorted.begin(), sorted.end(), less);
    }
    QStringList lines;
    lines.reserve(qsizetype(sorted.size()));
    kx::RowPoll poll(working);
    for (float p : sorted) {
        poll.row();
        lines.append(rowOddsText(p));
    }
    return lines;
}

}  // namespace guidegen
