#include "keytrim/covering_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/text_file.h"
#include "keytrim/covering_reference.h"

using namespace keytrim;

namespace {

QStringList sorted(QStringList lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    return lines;
}

QString field(int p) { return QStringLiteral("%1").arg(p, 3, 10, QChar(u'0')); }

// Every three-position row over 1..n, in list order.
QStringList allTriples(int n) {
    QStringList rows;
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int c = b + 1; c <= n; ++c) rows.append(field(a) + u' ' + field(b) + u' ' + field(c));
    return rows;
}

struct Case {
    const char* what;
    QStringList lines;  // in list order
    int n, k;
    QStringList kept;
    int tested;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Edge : public ::testing::TestWithParam<Case> {};

TEST_P(Edge, KeepsWhatTheWalkKeeps) {
    const Case& c = GetParam();
    for (ReductionMethod method : {ReductionMethod::Counts, ReductionMethod::CountsByRow, ReductionMethod::Search}) {
        const Reduction fast = reduceKey(c.lines, c.n, c.k, nullptr, method);
        EXPECT_EQ(keptLines(c.lines, fast), c.kept) << c.what;
        EXPECT_EQ(fast.tested, c.tested) << c.what;
        EXPECT_EQ(fast.removedCount, c.lines.size() - c.kept.size()) << c.what;
    }
    // the same lines held compactly, as the window's list holds them
    kx::PositionRowList rows;
    for (const QString& line : c.lines) rows.addLine(line);
    const Reduction compact = reduceKey(rows, c.n, c.k);
    EXPECT_EQ(keptRows(rows, compact).lines(), c.kept) << c.what;
    EXPECT_EQ(compact.tested, c.tested) << c.what;
    if (c.k <= c.n) {
        const Reduction literal = referenceReduceKey(c.lines, c.n, c.k);
        EXPECT_EQ(keptLines(c.lines, literal), c.kept) << c.what;
    }
}

QStringList withDuplicate() {
    QStringList rows = allTriples(5);
    rows.append(QStringLiteral("002 003 004"));
    return sorted(rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Edge,
    ::testing::Values(
        Case{"every k-row over n: each subset has only its own row", allTriples(5), 5, 3, allTriples(5), 10},
        Case{"a duplicate: the first copy goes", withDuplicate(), 5, 3, allTriples(5), 11},
        Case{"an uncovered subset near a row keeps every row",
             {"001 002 003", "001 002 004"}, 5, 3, {"001 002 003", "001 002 004"}, 2},
        Case{"k = 5, rows of four: an uncovered subset that no row is near keeps nothing",
             {"001 002 003 004", "001 002 003 005"}, 5, 5, {}, 2},
        Case{"a row holding a position above n never covers",
             {"001 002 003", "001 002 005"}, 3, 3, {"001 002 003"}, 2},
        Case{"m from the first row: a longer row is judged by its first m fields",
             {"001 002", "001 003 002"}, 3, 3, {"001 003 002"}, 2},
        Case{"a shorter row never covers", {"001 002 003", "003"}, 3, 3, {"001 002 003"}, 2},
        Case{"a repeated position counts twice", {"001 002 003", "002 002 003"}, 3, 3, {"002 002 003"}, 2},
        Case{"an empty first line ends the walk at once", {"", "001 002 003"}, 3, 3, {"", "001 002 003"}, 0},
        Case{"a first row of no field covers everything", {"ab", "cd"}, 3, 3, {}, 2},
        Case{"k above n tests nothing", {"001 002 003"}, 3, 4, {"001 002 003"}, 0}));

// Small random keys with everything the reader lets through: repeated
// positions, zeros, positions above n, junk, rows of unequal length.
QStringList randomKey(std::mt19937& random, int n) {
    std::uniform_int_distribution<int> rowCount(1, 12), length(1, 6), position(0, n + 2), kind(0, 19);
    QStringList lines;
    const int rows = rowCount(random);
    const int usual = length(random);
    for (int r = 0; r < rows; ++r) {
        QString line;
        const int fields = kind(random) < 15 ? usual : length(random);
        for (int f = 0; f < fields; ++f) {
            const int p = position(random);
            line += kind(random) == 0 ? QStringLiteral("xy ") : field(p) + u' ';
        }
        if (kind(random) < 10) line.chop(1);
        lines.append(line);
    }
    return sorted(lines);
}

TEST(CoveringReduction, RemovesTheRowsTheLiteralWalkRemoves) {
    std::mt19937 random(35);
    int removedSomewhere = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 4 + trial % 6;
        const QStringList lines = randomKey(random, n);
        for (int k = 3; k <= std::min(8, n); ++k) {
            const Reduction literal = referenceReduceKey(lines, n, k);
            removedSomewhere += literal.removedCount;
            for (ReductionMethod method :
                 {ReductionMethod::Counts, ReductionMethod::CountsByRow, ReductionMethod::Search}) {
                const Reduction fast = reduceKey(lines, n, k, nullptr, method);
                ASSERT_EQ(fast.removed, literal.removed)
                    << "k=" << k << " n=" << n << " method " << int(method) << "\n"
                    << lines.join(u'\n').toStdString();
                ASSERT_EQ(fast.tested, literal.tested);
            }
        }
    }
    EXPECT_GT(removedSomewhere, 100);  // the keys are not all kept whole
}

// The run on a list box's compact rows against the run on the lines the list
// shows, which is how the window ran it before: the same rows go, and the
// rows kept are the lines kept.
TEST(CoveringReduction, RunsOnTheCompactRowsAsOnTheirLines) {
    std::mt19937 random(37);
    int removedSomewhere = 0;
    int textRows = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 4 + trial % 7;
        kx::PositionRowList rows(QString(), kx::PositionRowList::Order::Sorted);
        for (const QString& line : randomKey(random, n)) rows.addLine(line);
        const QStringList lines = rows.lines();
        textRows += rows.allNumbers() ? 0 : 1;
        ASSERT_EQ(runRowLength(rows), runRowLength(lines));
        for (int k = 3; k <= std::min(8, n); ++k)
            for (ReductionMethod method : {ReductionMethod::Automatic, ReductionMethod::Search}) {
                const Reduction before = reduceKey(lines, n, k, nullptr, method);
                const Reduction now = reduceKey(rows, n, k, nullptr, method);
                removedSomewhere += before.removedCount;
                ASSERT_EQ(now.removed, before.removed) << "k=" << k << " n=" << n << "\n"
                                                       << lines.join(u'\n').toStdString();
                ASSERT_EQ(now.tested, before.tested);
                ASSERT_EQ(now.removedCount, before.removedCount);
                ASSERT_EQ(keptRows(rows, now).lines(), keptLines(lines, before));
            }
    }
    EXPECT_GT(removedSomewhere, 100);
    EXPECT_GT(textRows, 10);  // rows held as text are among them
}

TEST(CoveringReduction, CountsTheSubsetsThatKeepTheFirstRowAsTheLiteralScan) {
    std::mt19937 random(36);
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 5 + trial % 5;
        const QStringList lines = randomKey(random, n);
        for (int k = 3; k <= std::min(8, n); ++k)
            for (std::int64_t limit : {std::int64_t(-1), std::int64_t(7)})
                ASSERT_EQ(keepingSubsets(lines, {}, 0, n, k, limit), referenceKeepingSubsets(lines, n, k, limit))
                    << "k=" << k << " limit " << limit << "\n" << lines.join(u'\n').toStdString();
    }
}

struct Watcher : ReductionWatcher {
    std::vector<std::pair<int, int>> seen;
    void rowTested(int tested, int removed) override { seen.emplace_back(tested, removed); }
};

TEST(CoveringReduction, TellsTheWatcherEveryTestedRow) {
    Watcher watcher;
    const QStringList lines = withDuplicate();
    reduceKey(lines, 5, 3, &watcher);
    ASSERT_EQ(watcher.seen.size(), 11u);
    EXPECT_EQ(watcher.seen.front(), std::make_pair(1, 0));
    EXPECT_EQ(watcher.seen.back(), std::make_pair(11, 1));
}

}  // namespace

namespace {

TEST(CoveringReduction, ShowsARunsLengthAsHoursMinutesAndSeconds) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},          {999, "00:00:00"},          {61'000, "00:01:01"},
        {3'599'999, "00:59:59"},  {86'399'000, "23:59:59"}, {90'061'000, "25:01:01"},
        {360'000'000, "100:00:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(runDuration(ms), text) << ms;
}

}  // namespace
