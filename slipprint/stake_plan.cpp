#include "slipprint/stake_plan.h"

#include <QHash>
#include <charconv>

#include "common/run_state.h"

#include "common/numbers.h"
#include "common/text_file.h"

namespace slipprint {

namespace {
// the stake field and the "*" before it
constexpr qsizetype kRowPartStart = 21;

// Blanks removed from both ends as kx::trimBlanks removes them, without a
// copy: a row of the largest key is matched without a string of its own.
// The view of a null text is null, as trimBlanks gives it, so that a
// comparison tells them apart as it tells the strings.
QStringView trimmedBlanks(QStringView text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ') ++start;
    while (end > start && text[end - 1] == u' ') --end;
    return text.sliced(start, end - start);
}

// The lines by their row part, chained in file order, so that a key of many
// rows is matched in one pass: a chain's `cursor` is its first line not yet
// behind the last match. Open addressing over the row parts' views: a hash
// of millions of strings of their own would cost more than the matching.
class Chains {
public:
    explicit Chains(const std::vector<kx::StakeLine>& lines) : lines_(lines) {}

    bool built() const { return built_; }
    void build(kx::RowPoll& poll) {
        built_ = true;
        const std::size_t n = lines_.size();
        nextSame_.assign(n, -1);
        std::size_t size = 16;
        while (size < 2 * n) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, -1);
        chains_.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            poll.row();
            // a line too short to hold a row part belongs to no row
            if (!holdsRowPart(lines_[i])) continue;
            const QStringView part = rowPart(lines_[i]);
            const std::size_t hash = qHash(part);
            int& slot = slots_[find(part, hash)];
            if (slot < 0) {
                slot = int(chains_.size());
                chains_.push_back({hash, int(i), int(i), int(i)});
                continue;
            }
            Chain& chain = chains_[std::size_t(slot)];
            nextSame_[std::size_t(chain.last)] = int(i);
            chain.last = int(i);
        }
    }
    // The first line for `row` at or after `next`, taken (the chain's cursor
    // past it); -1 for none.
    int take(QStringView row, int next) {
        const int slot = slots_[find(row, qHash(row))];
        if (slot < 0) return -1;
        int& c = chains_[std::size_t(slot)].cursor;
        while (c >= 0 && c < next) c = nextSame_[std::size_t(c)];
        if (c < 0) return -1;
        const int found = c;
        c = nextSame_[std::size_t(c)];
        return found;
    }

    static bool holdsRowPart(const kx::StakeLine& line) { return line.text.size() >= kRowPartStart; }
    static QStringView rowPart(const kx::StakeLine& line) { return trimmedBlanks(line.keyRow); }

private:
    struct Chain {
        std::size_t hash;
        int first;  // the line whose row part the chain is for
        int cursor;
        int last;
    };
    // the slot of `part`: its chain's, or the empty one where it goes
    std::size_t find(QStringView part, std::size_t hash) const {
        for (std::size_t s = hash & mask_;; s = (s + 1) & mask_) {
            const int c = slots_[s];
            if (c < 0) return s;
            const Chain& chain = chains_[std::size_t(c)];
            if (chain.hash == hash && rowPart(lines_[std::size_t(chain.first)]) == part) return s;
        }
    }

    const std::vector<kx::StakeLine>& lines_;
    bool built_ = false;
    std::vector<int> nextSame_;
    std::vector<int> slots_;
    std::vector<Chain> chains_;
    std::size_t mask_ = 0;
};

// The text of a row's units: the units of a plan are few, their texts
// shared by the rows that take them.
class UnitTexts {
public:
    const QString& of(long long units) {
        if (units < kLeast || units >= kLeast + kCount) {
            other_ = QString::number(units);
            return other_;
        }
        QString& text = texts_[std::size_t(units - kLeast)];
        if (text.isNull()) text = QString::number(units);
        return text;
    }

private:
    // a units field reads as a 16-bit number (stake_line.cpp)
    static constexpr long long kLeast = -32768;
    static constexpr long long kCount = 65536;
    std::vector<QString> texts_ = std::vector<QString>(std::size_t(kCount));
    QString other_;
};

// A shown item: the row's number ("###0": its digits), two blanks, its line.
QString shownItem(qsizetype row, const QString& line) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, row).ptr;
    QString item;
    item.reserve(qsizetype(end - digits) + 2 + line.size());
    item += QLatin1StringView(digits, qsizetype(end - digits));
    item += QLatin1StringView("  ");
    item += line;
    return item;
}

// `rows.size()` rows, `rows.at(k)` the text of row k (a view valid until
// the next call).
template <class Rows>
StakePlan matchRows(const std::vector<kx::StakeLine>& fileLines, Rows& rows, const std::function<void()>& working) {
    StakePlan plan;
    kx::RowPoll poll(working);
    const int lineCount = int(fileLines.size());
    plan.lines.reserve(lineCount);
    for (const kx::StakeLine& line : fileLines) {
        plan.lines.append(line.text);
        poll.row();
    }
    const qsizetype rowCount = rows.size();
    // filled row by row, painting: the rows' room made at once is a pause
    plan.unitsByRow.reserve(rowCount);
    plan.lineOfRow.reserve(std::size_t(rowCount));
    // the chains are made at the first row its next line is not for: a plan
    // written for the key, line after line, needs none
    Chains chains(fileLines);
    UnitTexts units;
    int next = 0;  // lines before this one are behind the last match
    for (qsizetype k = 0; k < rowCount; ++k) {
        poll.row();
        const QStringView row = trimmedBlanks(rows.at(k));
        const bool nextHoldsPart = next < lineCount && Chains::holdsRowPart(fileLines[std::size_t(next)]);
        // the next line, when written for this row, is the first after the
        // last match that was
        int found = nextHoldsPart && Chains::rowPart(fileLines[std::size_t(next)]) == row ? next : -1;
        if (found < 0) {
            if (!chains.built()) chains.build(poll);
            found = chains.take(row, next);
        }
        // a line that holds only the leading cells of its row
        if (found < 0 && nextHoldsPart && row.startsWith(Chains::rowPart(fileLines[std::size_t(next)]))) found = next;
        plan.lineOfRow.push_back(found);
        if (found < 0) {
            plan.unitsByRow.append(QString());
            continue;
        }
        const kx::StakeLine& line = fileLines[std::size_t(found)];
        plan.unitsByRow.append(units.of(line.units));
        plan.shown.append(shownItem(k + 1, line.text));
        plan.shownRow.push_back(int(k));
        next = found + 1;
    }
    return plan;
}

struct ListedRows {
    const QStringList& list;
    qsizetype size() const { return list.size(); }
    QStringView at(qsizetype k) const { return list[k]; }
};

// The rows of a key list made one at a time into one string that keeps its
// room; an empty row as the list gives it, null or not.
struct KeyListRows {
    const kx::LineList& list;
    QString text;
    qsizetype size() const { return list.count(); }
    QStringView at(qsizetype k) {
        text.truncate(0);
        list.appendLine(int(k), text);
        if (text.isEmpty()) text = list.line(int(k));
        return text;
    }
};

}  // namespace

int StakePlan::unmatchedRows() const {
    int n = 0;
    for (int line : lineOfRow)
        if (line < 0) ++n;
    return n;
}

StakePlan matchStakePlan(const std::vector<kx::StakeLine>& fileLines, const QStringList& keyRows,
                         const std::function<void()>& working) {
    ListedRows rows{keyRows};
    return matchRows(fileLines, rows, working);
}

StakePlan matchStakePlan(const std::vector<kx::StakeLine>& fileLines, const kx::LineList& keyRows,
                         const std::function<void()>& working) {
    KeyListRows rows{keyRows, {}};
    return matchRows(fileLines, rows, working);
}

QString missingStakeQuestion(int rows) {
    return QStringLiteral("%1 kulcssorhoz nincs tét az opti.txt-ben ! OK -> tét nélkül nyomtat, Mégsem -> kilép")
        .arg(rows);
}

}  // namespace slipprint
