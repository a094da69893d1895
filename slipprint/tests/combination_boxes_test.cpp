#include "slipprint/combination_boxes.h"

#include <gtest/gtest.h>

namespace slipprint {
namespace {

TEST(CombinationCaption, CountsExactlyAndNeverWritesAWrongCount) {
    struct Case {
        int n, k;
        const char* caption;
    };
    const Case cases[] = {
        {5, 1, "Egyes kötés  5"},
        {5, 2, " 5/2  10"},
        {12, 6, " 12/6  924"},
        {20, 10, " 20/10  184756"},
        {80, 20, " 80/20  3535316142212174320"},  // a double would round it
        {83, 20, " 83/20  8179808679272664720"},
        {84, 20, " 84/20  1.07359988915454E+19"},  // past 64 bits
        {90, 20, " 90/20  5.09807402777009E+19"},
    };
    for (const Case& c : cases) EXPECT_EQ(combinationCaption(c.n, c.k), QString::fromUtf8(c.caption)) << c.n << "/" << c.k;
}

}  // namespace
}  // namespace slipprint
