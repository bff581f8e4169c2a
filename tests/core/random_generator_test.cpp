/*
 * Checks the generator as a linear congruential one: starting from a state of 1 or from a seed,
 * each next() sets the state to state times 1103515245 plus 12345, wrapping at 2^32, and returns
 * bits 16 to 30 of the new state, so values run from 0 to 32767.
 */
#include <gtest/gtest.h>

#include "RandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<int> draws(RandomGenerator& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.next());
    }
    return values;
}

TEST(RandomGenerator, SeedOneGivesTheClassicSequence) {
    RandomGenerator random;
    random.seed(1);
    EXPECT_EQ(draws(random, 10),
              (std::vector<int>{16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}));
    // The state after ten draws from seed 1 is pinned as well, so a change to the step shows even
    // where the values still agree.
    EXPECT_EQ(random.state(), 267834847u);
}

TEST(RandomGenerator, StartsAsIfSeededWithOne) {
    RandomGenerator unseeded;
    EXPECT_EQ(unseeded.state(), 1u);
    EXPECT_EQ(unseeded.next(), 16838);
}

TEST(RandomGenerator, StateStepsModulo2To32AndValueIsBits16To30) {
    RandomGenerator random;
    random.seed(12345);
    EXPECT_EQ(random.next(), 21468);
    EXPECT_EQ(random.state(), 12345u * 1103515245u + 12345u);

    // The top state bit is dropped from the value: state 0xFFFF0000 gives 0x7FFF.
    random.seed(0xFFFFFFFFu);
    const int value = random.next();
    EXPECT_EQ(random.state(), 0xFFFFFFFFu * 1103515245u + 12345u);
    EXPECT_EQ(value, static_cast<int>((random.state() >> 16) & 0x7FFF));
}

TEST(RandomGenerator, ReseedingRepeatsTheSequence) {
    RandomGenerator random;
    random.seed(987654321u);
    const std::vector<int> first = draws(random, 50);
    random.seed(987654321u);
    EXPECT_EQ(draws(random, 50), first);
}

TEST(RandomGenerator, ValuesSpanZeroTo32767) {
    RandomGenerator random;
    random.seed(7);
    int lowest = 32767, highest = 0;
    // 200000 draws are enough for both ends of the 15-bit range to appear with seed 7.
    for (int value : draws(random, 200000)) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
}

} // namespace
