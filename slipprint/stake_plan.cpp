#include "slipprint/stake_plan.h"

#include <QHash>

#include "common/numbers.h"
#include "common/text_file.h"

namespace slipprint {

namespace {
// the stake field and the "*" before it
constexpr qsizetype kRowPartStart = 21;
}  // namespace

int StakePlan::unmatchedRows() const {
    int n = 0;
    for (int line : lineOfRow)
        if (line < 0) ++n;
    return n;
}

StakePlan matchStakePlan(const std::vector<kx::StakeLine>& fileLines, const QStringList& keyRows) {
    StakePlan plan;
    const int lineCount = int(fileLines.size());
    std::vector<QString> rowParts(fileLines.size());
    // Lines by their row part, chained in file order, so that a key of many
    // rows is matched in one pass: `cursor` is the first line of the chain
    // not yet behind the last match.
    std::vector<int> nextSame(fileLines.size(), -1);
    struct Chain {
        int cursor = -1;
        int last = -1;
    };
    QHash<QString, Chain> chains;
    chains.reserve(lineCount);
    plan.lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i) {
        plan.lines.append(fileLines[std::size_t(i)].text);
        // a line too short to hold a row part belongs to no row
        if (fileLines[std::size_t(i)].text.size() < kRowPartStart) continue;
        rowParts[std::size_t(i)] = kx::trimBlanks(fileLines[std::size_t(i)].keyRow);
        Chain& chain = chains[rowParts[std::size_t(i)]];
        if (chain.last < 0) chain.cursor = i;
        else nextSame[std::size_t(chain.last)] = i;
        chain.last = i;
    }
    plan.unitsByRow = QStringList(keyRows.size(), QString());
    plan.lineOfRow.assign(std::size_t(keyRows.size()), -1);
    int next = 0;  // lines before this one are behind the last match
    for (qsizetype k = 0; k < keyRows.size(); ++k) {
        const QString row = kx::trimBlanks(keyRows[k]);
        int found = -1;
        if (auto it = chains.find(row); it != chains.end()) {
            int& c = it->cursor;
            while (c >= 0 && c < next) c = nextSame[std::size_t(c)];
            if (c >= 0) {
                found = c;
                c = nextSame[std::size_t(c)];
            }
        }
        // a line that holds only the leading cells of its row
        if (found < 0 && next < lineCount && fileLines[std::size_t(next)].text.size() >= kRowPartStart &&
            row.startsWith(rowParts[std::size_t(next)]))
            found = next;
        if (found < 0) continue;
        const kx::StakeLine& line = fileLines[std::size_t(found)];
        plan.unitsByRow[k] = QString::number(line.units);
        plan.lineOfRow[std::size_t(k)] = found;
        plan.shown.append(kx::Format(double(k + 1), u"###0") + QStringLiteral("  ") + line.text);
        plan.shownRow.push_back(int(k));
        next = found + 1;
    }
    return plan;
}

QString missingStakeQuestion(int rows) {
    return QStringLiteral("%1 kulcssorhoz nincs tét az opti.txt-ben ! OK -> tét nélkül nyomtat, Mégsem -> kilép")
        .arg(rows);
}

}  // namespace slipprint
