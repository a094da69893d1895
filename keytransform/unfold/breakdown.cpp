#include "keytransform/unfold/breakdown.h"

#include <vector>

#include "common/largest_key.h"
#include "common/subsets.h"

namespace unfold {

kx::KeyReadRules loadRules() {
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::UnquotedTrimmed;
    rules.test = kx::KeyRowTest::BlankSixth;
    rules.skipBlankLines = false;
    rules.sameCellCount = true;
    rules.cellCountFirst = true;
    return rules;
}

std::optional<kx::Message> breakdownRefusal(qsizetype rows, int m, int k) {
    if (k == 0 || k >= m) return breakdownTypeMessage();
    const std::optional<std::int64_t> perRow = kx::subsetCount(m, k);
    if (!perRow || (*perRow > 0 && rows > kx::kLargestDerivedKey / *perRow) ||
        kx::exceedsLargestKey(rows * *perRow))
        return kx::largestKeyRefusal();
    return std::nullopt;
}

void breakDown(const kx::KeyRows& rows, int m, int k, kx::SortedRows& out, const std::function<void()>& working) {
    if (k <= 0 || k > m) return;
    const std::int64_t perRow = kx::subsetCount(m, k).value_or(0);
    out.reserve(std::size_t(rows.count()) * std::size_t(perRow), std::size_t(k));
    std::vector<kx::KeyCell> cells;
    std::vector<kx::KeyCell> sub(static_cast<std::size_t>(k));
    for (int r = 0; r < rows.count(); ++r) {
        if (working && r % 1024 == 0) working();
        std::vector<int> at = kx::firstSubset(k);
        if (rows.holdsCells(r)) {
            cells = rows.cells(r);
            if (int(cells.size()) < m) continue;  // all rows have the key's type
            do {
                for (int i = 0; i < k; ++i) sub[std::size_t(i)] = cells[std::size_t(at[std::size_t(i)] - 1)];
                out.addRow(sub, false);
            } while (kx::nextSubset(at, m));
            continue;
        }
        // a row of other letters breaks down as its text does
        const QString line = rows.line(r);
        do {
            QString text;
            for (int i = 0; i < k; ++i) {
                if (i > 0) text += u' ';
                text += kx::cellText(line, at[std::size_t(i)] - 1);
            }
            out.addLine(text);
        } while (kx::nextSubset(at, m));
    }
}

}  // namespace unfold
