#include "generators/full_system.h"

#include <algorithm>

#include "common/numbers.h"
#include "generators/generator_frame.h"

namespace kalvex {

namespace {
// Tables of the window are fixed-size; a count beyond them reads nothing.
int usableCells(const std::vector<qint16>& pickFlag, const std::vector<float>& odds, int cellCount) {
    return std::clamp(cellCount, 0, int(std::min(pickFlag.size(), odds.size())) - 1);
}
}  // namespace

FullSystemPicks checkFullSystemPicks(const std::vector<qint16>& pickFlag, const std::vector<float>& odds,
                                     int cellCount) {
    bool any = false;
    const int cells = usableCells(pickFlag, odds, cellCount);
    for (int c = 1; c <= cells; ++c) {
        if (pickFlag[std::size_t(c)] != 1) continue;
        // an outcome that is no longer offered cannot be bet
        if (odds[std::size_t(c)] == 0) return FullSystemPicks::PickedWithoutOdds;
        any = true;
    }
    return any ? FullSystemPicks::Usable : FullSystemPicks::NoPick;
}

std::uint64_t FullSystem::rowCount() const {
    std::uint64_t rows = events.empty() ? 0 : 1;
    for (const FullSystemEvent& s : events) rows *= std::uint64_t(s.pickCount);
    return rows;
}

std::optional<FullSystem> fullSystemEvents(const std::vector<qint16>& pickFlag, const std::vector<float>& odds,
                                          int eventCount) {
    FullSystem system;
    const int offered = usableCells(pickFlag, odds, 3 * eventCount) / 3;
    for (int e = 1; e <= offered; ++e) {
        FullSystemEvent slot;
        slot.serial = qint16(e);
        for (int k = 1; k <= 3; ++k) {
            const auto cell = std::size_t(3 * (e - 1) + k);
            if (pickFlag[cell] != 1) continue;
            slot.columns[std::size_t(slot.pickCount)] = qint8(k);
            slot.odds[std::size_t(slot.pickCount)] = odds[cell];
            ++slot.pickCount;
        }
        if (slot.pickCount == 0) continue;
        if (int(system.events.size()) == kMaxFullSystemEvents) return std::nullopt;
        system.events.push_back(slot);
    }
    return system;
}

std::uint64_t forEachFullSystemRow(const FullSystem& system, RowSink sink) {
    const int n = int(system.events.size());
    if (n == 0) return 0;
    const FullSystemEvent* events = system.events.data();
    std::array<int, kMaxFullSystemEvents> digit{};
    std::array<RowCell, kMaxFullSystemEvents> cells{};
    // prefix[k] is the product of the odds of the first k cells, each step
    // rounded to single precision; a change of digit k redoes only k and after
    std::array<float, kMaxFullSystemEvents + 1> prefix{};
    prefix[0] = 1.0f;
    auto settle = [&](int from) {
        for (int j = from; j < n; ++j) {
            const auto d = std::size_t(digit[std::size_t(j)]);
            cells[std::size_t(j)] = RowCell{events[j].serial, events[j].columns[d]};
            prefix[std::size_t(j) + 1] = prefix[std::size_t(j)] * events[j].odds[d];
        }
    };
    settle(0);
    std::uint64_t rows = 0;
    const std::span<const RowCell> row(cells.data(), std::size_t(n));
    for (;;) {
        ++rows;
        if (!sink(row, prefix[std::size_t(n)])) return rows;
        int k = n - 1;
        while (k >= 0 && ++digit[std::size_t(k)] == events[k].pickCount) digit[std::size_t(k--)] = 0;
        if (k < 0) return rows;
        settle(k);
    }
}

bool payoutWarningDue(std::optional<QString> nextToLastSorted, const QString& lastAdded, float maxOdds) {
    const bool othersBelow = !nextToLastSorted || float(kx::Val(*nextToLastSorted)) < maxOdds;
    return othersBelow && float(kx::Val(lastAdded)) > maxOdds;
}

kx::Message payoutWarning(float maxOdds, const QString& title) {
    const float amount = maxOdds * 100.0f;
    return {QStringLiteral("HIBA -> van olyan tippsor, amely ") + kx::Format(amount, u"####,000") +
                QStringLiteral(" Ft-nál többet fizetne !"),
            kx::MsgIcon::Critical, title};
}

}  // namespace kalvex
