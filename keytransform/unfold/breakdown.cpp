#include "keytransform/unfold/breakdown.h"

#include <span>
#include <vector>

#include "common/flat_buffer.h"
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

namespace {

// The first way, a row at a time: any row of a key, rows of other letters
// broken down as their texts are.
void breakDownRowByRow(const kx::KeyRows& rows, int m, int k, kx::SortedRows& out,
                       const std::function<void()>& working) {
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

// The sorted rows' code of a key row's (serial * 4 + column - 1): H and D
// swap, so that the codes order as the cells' texts.
quint16 textOrderCode(quint16 code) { return quint16(code ^ ((~code >> 1) & 1u) ^ ((code & 3u) == 3u)); }

// Every row's sub-rows packed from its codes into room reserved once, with
// the places of the cells of every choice worked out once for all rows;
// false (out untouched) at a row that is not its cells alone, or one the
// packed rows cannot hold.
template <int K, int Words>
bool breakDownCodes(const kx::KeyRows& rows, int m, kx::SortedRows& out, const std::function<void()>& working) {
    std::vector<int> choices;  // the cell places of every choice, K a choice
    std::vector<int> at = kx::firstSubset(K);
    do {
        for (const int p : at) choices.push_back(p - 1);
    } while (kx::nextSubset(at, m));
    const std::size_t perRow = choices.size() / K;
    std::vector<kx::PackedRow<Words>> sub;
    kx::reserveLarge(sub, std::size_t(rows.count()) * perRow);
    std::vector<quint16> codes(static_cast<std::size_t>(m));
    quint16 chosen[K];
    for (int r = 0; r < rows.count(); ++r) {
        if (working && r % 1024 == 0) working();
        const std::span<const quint16> plain = rows.plainCellCodes(r);
        if (plain.empty()) return false;
        if (int(plain.size()) < m) continue;  // all rows have the key's type
        for (int j = 0; j < m; ++j) codes[std::size_t(j)] = textOrderCode(plain[std::size_t(j)]);
        for (std::size_t c = 0; c < choices.size(); c += K) {
            for (int i = 0; i < K; ++i) chosen[i] = codes[std::size_t(choices[c + std::size_t(i)])];
            kx::PackedRow<Words>& row = sub.emplace_back();
            if (!kx::packCodesOf<K>(chosen, false, row)) return false;
        }
    }
    out.addRows(std::move(sub));
    return true;
}

template <int K>
bool breakDownCodesOf(const kx::KeyRows& rows, int m, kx::SortedRows& out, const std::function<void()>& working) {
    return breakDownCodes<K, K <= 5 ? 1 : 2>(rows, m, out, working);
}

}  // namespace

void breakDown(const kx::KeyRows& rows, int m, int k, kx::SortedRows& out, const std::function<void()>& working) {
    if (k <= 0 || k > m) return;
    // the sub-rows of the window's choices (3 to 6) straight from the codes
    const bool done = k == 3 ? breakDownCodesOf<3>(rows, m, out, working)
                      : k == 4 ? breakDownCodesOf<4>(rows, m, out, working)
                      : k == 5 ? breakDownCodesOf<5>(rows, m, out, working)
                      : k == 6 ? breakDownCodesOf<6>(rows, m, out, working)
                               : false;
    if (!done) breakDownRowByRow(rows, m, k, out, working);
}

}  // namespace unfold
