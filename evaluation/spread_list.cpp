#include "evaluation/spread_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "common/flat_buffer.h"
#include "common/run_state.h"
#include "common/stake_line.h"
#include "common/text_file.h"
#include "evaluation/stake_spread.h"

namespace stakespread {

namespace {

bool textLess(const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; }

// Odds of 0 and more in ascending order, written to `out`. The bits of a
// single of 0 and more sort as its value, so millions of them are sorted by
// their bits, eleven at a time, in three passes between the two arrays;
// equal odds are the same bits, so the order is the one any sort by value
// gives. `odds` is left in no order.
void sortOddsInto(std::span<float> odds, float* out, const std::function<void()>& working) {
    const auto pass = [&working] {
        if (working) working();
    };
    constexpr std::size_t kDigits = 3, kBuckets = 1 << 11;
    if (odds.size() < 4 * kBuckets) {
        std::sort(odds.begin(), odds.end());
        std::copy(odds.begin(), odds.end(), out);
        return;
    }
    std::vector<std::array<std::size_t, kBuckets>> counts(kDigits);
    const auto digit = [](float o, std::size_t d) {
        return (std::bit_cast<std::uint32_t>(o) >> (11 * d)) & (kBuckets - 1);
    };
    for (const float o : odds)
        for (std::size_t d = 0; d < kDigits; ++d) ++counts[d][digit(o, d)];
    pass();
    float* from = odds.data();
    float* to = out;
    for (std::size_t d = 0; d < kDigits; ++d) {
        std::size_t at = 0;
        for (std::size_t& c : counts[d]) at += std::exchange(c, at);
        for (std::size_t i = 0; i < odds.size(); ++i) to[counts[d][digit(from[i], d)]++] = from[i];
        std::swap(from, to);
        pass();
    }
}

// Wide odds sorted by value are runs of one width, their texts' width
// growing with their value, each run in text order: merged by the place of
// each one's text, found once, as it comes to the head of its run.
void mergeWideRuns(std::span<const float> wide, float* out, const std::function<void()>& working) {
    kx::RowPoll poll(working);
    struct Run {
        const float* at;
        const float* end;
        std::uint64_t order;
    };
    std::vector<Run> runs;
    const auto widthOf = [](float o) { return wideOddsFigures(o).whole; };
    for (const float* at = wide.data(); at != wide.data() + wide.size();) {
        const int width = widthOf(*at);
        const float* end =
            std::partition_point(at, wide.data() + wide.size(), [&](float o) { return widthOf(o) == width; });
        runs.push_back({at, end, wideOddsFigures(*at).order});
        at = end;
    }
    while (!runs.empty()) {
        std::size_t least = 0;
        for (std::size_t r = 1; r < runs.size(); ++r)
            if (runs[r].order < runs[least].order) least = r;
        Run& run = runs[least];
        *out++ = *run.at;
        poll.row();
        if (++run.at == run.end) {
            runs.erase(runs.begin() + std::ptrdiff_t(least));
        } else {
            run.order = wideOddsFigures(*run.at).order;
        }
    }
}

}  // namespace

int SpreadList::count() const {
    switch (holds_) {
    case Holds::Odds: return int(odds_.size());
    case Holds::Stakes: return run_.empty() ? 0 : int(run_.rows()) + 1;
    case Holds::Texts: break;
    }
    return int(texts_.size());
}

QString SpreadList::stakeLine(std::size_t row) const {
    return kx::stakeTableLine(run_.entry(row), rowWidth_, unitsWidth_, returnWidth_);
}

QString SpreadList::line(int index) const {
    if (index < 0 || index >= count()) return {};
    const auto i = std::size_t(index);
    switch (holds_) {
    case Holds::Odds: return rowOddsText(odds_[i]);
    case Holds::Stakes:
        if (i == headerAt_) return kx::kStakeTableHeader;
        return stakeLine(i < headerAt_ ? i + 1 : i);
    case Holds::Texts: break;
    }
    return texts_[i];
}

void SpreadList::toTexts() {
    if (holds_ == Holds::Texts) return;
    std::vector<QString> texts;
    texts.reserve(std::size_t(count()));
    for (int i = 0; i < count(); ++i) texts.push_back(line(i));
    texts_ = std::move(texts);
    std::vector<float>().swap(odds_);
    run_ = {};
    holds_ = Holds::Texts;
}

void SpreadList::addLine(const QString& text) {
    toTexts();
    texts_.insert(order_ == Order::Kept ? texts_.end() : std::upper_bound(texts_.begin(), texts_.end(), text, textLess),
                  text);
    reset();
}

void SpreadList::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    toTexts();
    texts_.erase(texts_.begin() + index);
    reset();
}

void SpreadList::clear() {
    holds_ = Holds::Odds;
    std::vector<float>().swap(odds_);
    run_ = {};
    std::vector<QString>().swap(texts_);
    reset();
}

void SpreadList::showOdds(std::vector<float> odds, const std::function<void()>& working) {
    clear();
    if (order_ == Order::Kept) {
        odds_ = std::move(odds);
        reset();
        return;
    }
    // larger odds than ten-wide ones have wider texts led by a digit, which
    // sort after them by their digits
    const auto shortEnd = std::partition(odds.begin(), odds.end(), tenWideOdds);
    if (working) working();
    if (std::all_of(shortEnd, odds.end(), wideOdds)) {
        // each part sorted by value into the spare room, the wide ones merged
        // back behind the ten-wide ones
        const std::size_t n = odds.size(), ten = std::size_t(shortEnd - odds.begin());
        kx::FlatBuffer<float> spare;
        float* const sorted = spare.grow(n);
        sortOddsInto(std::span<float>(odds.data(), ten), sorted, working);
        sortOddsInto(std::span<float>(odds.data() + ten, n - ten), sorted + ten, working);
        mergeWideRuns(std::span<const float>(sorted + ten, n - ten), odds.data() + ten, working);
        if (working) working();
        std::copy(sorted, sorted + ten, odds.data());
    } else {
        std::sort(odds.begin(), shortEnd);
        // odds below 0 or beyond any number: every text as text
        std::stable_sort(odds.begin(), odds.end(),
                         [](float a, float b) { return textLess(rowOddsText(a), rowOddsText(b)); });
    }
    odds_ = std::move(odds);
    reset();
}

void SpreadList::showStakes(kx::StakeRun run) {
    clear();
    run_ = std::move(run);
    holds_ = Holds::Stakes;
    if (!run_.empty()) {
        // the widths of kx::stakeTable, so that every line is its line
        rowWidth_ = std::max(4, int(std::to_string(run_.rows()).size()));
        unitsWidth_ = kx::unitsFieldWidth(*std::max_element(run_.units.begin(), run_.units.end()) / run_.divisor);
        returnWidth_ = kx::returnFieldWidth(run_.largestReturnCents / run_.divisor);
        // the row lines sort by row number; the header goes where text order
        // puts it among them
        std::size_t below = 0, above = run_.rows();
        while (below < above) {
            const std::size_t mid = below + (above - below) / 2;
            (textLess(stakeLine(mid + 1), kx::kStakeTableHeader) ? below = mid + 1 : above = mid);
        }
        headerAt_ = below;
    }
    reset();
}

std::size_t SpreadList::bytesUsed() const {
    return odds_.capacity() * sizeof(float) + (run_.units.capacity() + run_.returnCents.capacity()) * sizeof(long long) +
           texts_.capacity() * sizeof(QString);
}

}  // namespace stakespread
