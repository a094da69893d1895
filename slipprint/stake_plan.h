#pragma once
// The stake plan "opti.txt" matched against the loaded key: each line of the
// plan is a stake line, "*", a 20-character stake field (row number, units,
// return) and the key row it was written for. Lines are matched to the key's
// rows in order: a line belongs to the next unmatched row when that row
// begins with the line's row part; a line that does not is passed over.
#include <QString>
#include <QStringList>
#include <vector>

namespace slipprint {

inline const QString kStakePlanFile = QStringLiteral("opti.txt");

// The units field (characters 6 to 9) of a stake line, whole.
QString stakeUnitsText(const QString& line);
// The key row of a stake line: from character 22 on, blanks around it removed.
QString stakeRowPart(const QString& line);

struct StakePlan {
    QStringList lines;         // the file's lines, as read
    QStringList unitsByRow;    // per key row: the units of the line it matched, "" when none did
    QStringList shown;         // per matched line: the row's number ("###0"), two blanks, the line
    std::vector<int> shownLine;  // per shown item: its line's index in `lines`
    std::vector<int> shownRow;   // per shown item: the 0-based key row it matched
};

StakePlan matchStakePlan(const QStringList& fileLines, const QStringList& keyRows);

}  // namespace slipprint
