#include "common/row_odds_total.h"

#include "common/numbers.h"
#include "common/run_state.h"
#include "common/stake_line.h"
#include "common/text_file.h"

namespace kalvex {

// An odds text fills ten characters; a product too large for them has a
// longer text, which counts in full rather than without its leading digits.
double rowOddsOfLine(const QString& line) { return kx::Val(kx::trimBlanks(line)); }

std::optional<QString> rowOddsTotal(const std::function<QString(int)>& line, int count,
                                    const std::vector<int>& selected, const std::function<void()>& working) {
    if (count <= 0) return std::nullopt;
    if (line(0) == kx::kStakeTableHeader) return QString();
    kx::RowPoll poll(working);
    double sum = 0;
    if (selected.empty()) {
        for (int i = 0; i < count; ++i) {
            sum += rowOddsOfLine(line(i));
            poll.row();
        }
    } else {
        for (int i : selected) {
            sum += rowOddsOfLine(line(i));
            poll.row();
        }
    }
    return kx::Format(sum, u"#####.0");
}

std::optional<QString> rowOddsTotal(const kx::LineList& sorted, const std::vector<int>& selected,
                                    const std::function<void()>& working) {
    return rowOddsTotal([&sorted](int i) { return sorted.line(i); }, sorted.count(), selected, working);
}

}  // namespace kalvex
