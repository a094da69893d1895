#pragma once
// The itemised check done the slow, literal way, for the tests and the
// benchmark of the fast one: every subset reads every row's text again, field
// by field, marks its positions in a table and counts its hits; the worst
// case of every level is kept in tables as the window's own check keeps them.
#include <QStringList>
#include <cstdint>
#include <vector>

namespace itemcheck {

struct WorstCases {
    std::vector<std::int64_t> rows;  // WorstRows, by level
    QStringList examples;            // WorstExample, by level
};

// The worst cases over the first `limit` k-subsets of 1..n (all of them when
// limit is negative), every line of the key list read with m fields.
WorstCases referenceWorstCases(const QStringList& lines, int n, int m, int k, std::int64_t limit = -1);

}  // namespace itemcheck
