#include "slipprint/stake_plan.h"

#include "common/numbers.h"
#include "common/text_file.h"

namespace slipprint {

QString stakeUnitsText(const QString& line) { return line.mid(5, 4); }

QString stakeRowPart(const QString& line) { return kx::trimBlanks(line.mid(21)); }

StakePlan matchStakePlan(const QStringList& fileLines, const QStringList& keyRows) {
    StakePlan plan;
    plan.lines = fileLines;
    plan.unitsByRow = QStringList(keyRows.size(), QString());
    qsizetype k = 0;
    for (qsizetype i = 0; i < fileLines.size() && k < keyRows.size(); ++i) {
        const QString& line = fileLines[i];
        // a line too short for a row part belongs to no row
        if (line.size() < 21) continue;
        if (!kx::trimBlanks(keyRows[k]).startsWith(stakeRowPart(line), Qt::CaseSensitive)) continue;
        plan.unitsByRow[k] = stakeUnitsText(line);
        ++k;
        plan.shown.append(kx::Format(double(k), u"###0") + QStringLiteral("  ") + line);
        plan.shownLine.push_back(int(i));
        plan.shownRow.push_back(int(k - 1));
    }
    return plan;
}

}  // namespace slipprint
