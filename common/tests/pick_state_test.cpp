#include <gtest/gtest.h>

#include "common/pick_state.h"

using namespace kx;

namespace {
OddsSheet offerOf(int events) {
    OddsSheet s;
    s.EventCount = qint16(events);
    s.CellCount = qint16(events * 3);
    for (int k = 1; k <= events * 3; ++k) s.Odds[std::size_t(k)] = 1.5f;
    return s;
}
}  // namespace

TEST(PickState, CountersFollowThePicks) {
    OddsSheet s = offerOf(3);
    EXPECT_EQ(togglePick(s, 1, 1), PickToggle::Picked);
    EXPECT_EQ(togglePick(s, 1, 2), PickToggle::Picked);
    EXPECT_EQ(togglePick(s, 2, 3), PickToggle::Picked);
    EXPECT_EQ(s.PickTotal, 3);
    EXPECT_EQ(s.PickedEventTotal, 2);
    EXPECT_EQ(togglePick(s, 1, 1), PickToggle::Unpicked);
    EXPECT_EQ(s.PickedEventTotal, 2);
    EXPECT_EQ(togglePick(s, 1, 2), PickToggle::Unpicked);
    EXPECT_EQ(s.PickedEventTotal, 1);
    EXPECT_EQ(s.PickTotal, 1);
}

TEST(PickState, NotOfferedOutcomeCannotBePickedButAPickWithOddsZeroCanBeRemoved) {
    OddsSheet s = offerOf(2);
    s.Odds[std::size_t(kx::cellIndex(2, 2))] = 0;
    EXPECT_EQ(togglePick(s, 2, 2), PickToggle::NotOffered);
    EXPECT_EQ(s.PickTotal, 0);
    togglePick(s, 1, 3);
    s.Odds[std::size_t(kx::cellIndex(1, 3))] = 0;  // odds typed as 0 later
    EXPECT_EQ(togglePick(s, 1, 3), PickToggle::Unpicked);
}

TEST(PickState, RecountRebuildsFromTheFlags) {
    OddsSheet s = offerOf(4);
    s.PickFlag[std::size_t(kx::cellIndex(1, 1))] = 1;
    s.PickFlag[std::size_t(kx::cellIndex(1, 3))] = 1;
    s.PickFlag[std::size_t(kx::cellIndex(4, 2))] = 1;
    recountPicks(s);
    EXPECT_EQ(s.PickTotal, 3);
    EXPECT_EQ(s.PickedEventTotal, 2);
    EXPECT_EQ(s.EventPickCount[1], 2);
    clearPicks(s);
    EXPECT_EQ(s.PickTotal, 0);
    EXPECT_EQ(s.PickFlag[std::size_t(kx::cellIndex(1, 1))], 0);
}
