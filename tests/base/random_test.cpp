/*
 * Checks that the generator repeats the C library's drand48 sequence, that a replay seed overrides
 * the clock, and that bounded draws stay in range, with a bound of 0 giving 0.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

// Values of srand48(42) followed by lrand48() from the C library.
TEST(Random, MatchesDrand48Sequence) {
    engine::Random random;
    random.seed(42);
    EXPECT_EQ(random.next(), 1598855263u);
    EXPECT_EQ(random.next(), 735945821u);
    EXPECT_EQ(random.next(), 238553827u);
}

TEST(Random, ReplaySeedWinsOverClock) {
    engine::Random a, b;
    a.setReplaySeed(7);
    // Must leave seed 7 in force.
    a.seedFromClock();
    b.seed(7);
    EXPECT_EQ(a.next(), b.next());
}

TEST(Random, DrawRanges) {
    engine::Random random;
    random.seed(1);
    for (int i = 0; i < 1000; ++i) {
        int p = random.percent();
        EXPECT_TRUE(p >= 0 && p < 100);
        int u = random.below(6);
        EXPECT_TRUE(u >= 0 && u < 6);
    }
    EXPECT_EQ(random.below(0), 0);
}
