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
    std::vector<QString> rowParts;
    rowParts.reserve(fileLines.size());
    // lines by their row part, so that a key of many rows is matched in one pass
    QHash<QString, std::vector<int>> linesOfRowPart;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        plan.lines.append(fileLines[i].text);
        // a line too short to hold a row part belongs to no row
        rowParts.push_back(fileLines[i].text.size() < kRowPartStart ? QString() : kx::trimBlanks(fileLines[i].keyRow));
        if (fileLines[i].text.size() >= kRowPartStart) linesOfRowPart[rowParts.back()].push_back(int(i));
    }
    QHash<QString, std::size_t> used;  // per row part: how many of its lines lie behind
    plan.unitsByRow = QStringList(keyRows.size(), QString());
    plan.lineOfRow.assign(std::size_t(keyRows.size()), -1);
    int next = 0;  // lines before this one are behind the last match
    for (qsizetype k = 0; k < keyRows.size(); ++k) {
        const QString row = kx::trimBlanks(keyRows[k]);
        int found = -1;
        if (auto it = linesOfRowPart.constFind(row); it != linesOfRowPart.constEnd()) {
            std::size_t& u = used[row];
            while (u < it->size() && (*it)[u] < next) ++u;
            if (u < it->size()) found = (*it)[u++];
        }
        // a line that holds only the leading cells of its row
        if (found < 0 && next < int(fileLines.size()) && fileLines[std::size_t(next)].text.size() >= kRowPartStart &&
            row.startsWith(rowParts[std::size_t(next)]))
            found = next;
        if (found < 0) continue;
        plan.unitsByRow[k] = QString::number(fileLines[std::size_t(found)].units);
        plan.lineOfRow[std::size_t(k)] = found;
        plan.shown.append(kx::Format(double(k + 1), u"###0") + QStringLiteral("  ") + fileLines[std::size_t(found)].text);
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
