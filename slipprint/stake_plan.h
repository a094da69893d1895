#pragma once
// The stake plan "opti.txt" matched against the loaded key. Each line of the
// plan is a stake line (common/stake_line.h) written for one key row; a key
// row takes the units of the line written for it, whatever its place in the
// file: a plan for another key, a missing line or a row deleted since leaves
// a row without units rather than shifting every later row's stake.
//
// A line belongs to a key row when the row begins with the line's row part
// (blanks around both removed). The rows are matched in order, each with the
// first line after the previous match that was written for it.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/line_list.h"
#include "common/stake_line.h"

namespace slipprint {

inline const QString kStakePlanFile = QStringLiteral("opti.txt");

struct StakePlan {
    QStringList lines;          // the file's lines, as read
    QStringList unitsByRow;     // per key row: its units, "" when no line was written for it
    std::vector<int> lineOfRow; // per key row: the index of its line in `lines`, -1 for none
    QStringList shown;          // per matched row: its number ("###0"), two blanks, its line
    std::vector<int> shownRow;  // per shown item: the 0-based key row
    int unmatchedRows() const;
};

// `working`, when given, is called every few thousand rows (a long step's
// paint).
StakePlan matchStakePlan(const std::vector<kx::StakeLine>& fileLines, const QStringList& keyRows,
                         const std::function<void()>& working = {});
// The same for the rows of a key list, taken one at a time.
StakePlan matchStakePlan(const std::vector<kx::StakeLine>& fileLines, const kx::LineList& keyRows,
                         const std::function<void()>& working = {});

// The question before a weighted print run when rows of it have no stake
// line: OK prints them without stake marks, Cancel ends the run.
QString missingStakeQuestion(int rows);

}  // namespace slipprint
