#include <gtest/gtest.h>

#include "common/builtin_key_name.h"

TEST(BuiltInKeyFileName, NamesTypeEventsAndRows) {
    struct Case {
        int positions, events;
        qsizetype rows;
        const char* name;
    };
    const Case cases[] = {
        {3, 10, 12, "03_10_12.txt"},
        {2, 6, 5, "02_06_05.txt"},
        {4, 10, 99, "04_10_99.txt"},
        {3, 10, 120, "03_10120.txt"},  // three digits take the separator's place
        {5, 12, 100, "05_12100.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kx::builtInKeyFileName(c.positions, c.events, c.rows), QString::fromLatin1(c.name)) << c.name;
}
