/*
 * Fixes the exact output of the global generator, the bounds of its ranges and the saving of its
 * state. The generator is shared, so each test seeds it before drawing, and the order and number
 * of draws decide every later value.
 */
#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Standard PCG32 (XSH-RR) outputs for seed 1, default stream.
TEST(RandomTest, GoldenValuesForSeedOne) {
    Random::seed(1);
    std::vector<uint32_t> got;
    for (int i = 0; i < 6; ++i) got.push_back(Random::next());
    EXPECT_EQ(got, (std::vector<uint32_t>{1412771199u, 1791099446u, 124312908u, 1968572995u, 1080415314u,
                                          2578637408u}));

    Random::seed(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::range(0, 100));
    // These are the raw outputs above modulo 100: 1412771199 gives 99 and 1791099446 gives 46.
    EXPECT_EQ(ints, (std::vector<int>{99, 46, 8, 95, 14, 8}));

    Random::seed(1);
    // The integer division drops the low 8 bits, and the remaining 24 are divided by 2^24 - 1, so
    // 1 itself can be reached.
    EXPECT_FLOAT_EQ(Random::value(), 1412771199u / 256 / 16777215.f);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    struct Row {
        int min, max;
        std::set<int> expected;  // every value the range may give (all seen in 2000 draws)
    };
    // When max is not above min, the result is min, even for INT_MAX with INT_MIN.
    for (const Row& r : {Row{1, 3, {1, 2}}, Row{-2, 1, {-2, -1, 0}}, Row{5, 6, {5}}, Row{5, 5, {5}},
                         Row{5, 4, {5}}, Row{INT_MAX, INT_MIN, {INT_MAX}}}) {
        SCOPED_TRACE(testing::Message() << "range(" << r.min << ", " << r.max << ")");
        Random::seed(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Random::range(r.min, r.max));
        EXPECT_EQ(seen, r.expected);
    }
    Random::seed(7);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit into an int, so the subtraction must not
        // be done in signed arithmetic.
        int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random::seed(3);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        float f = Random::range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        Vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrLength(), 1.f);
    }
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    // The extreme outputs map exactly onto the ends.
    Random::setState({0});
    uint32_t first = Random::next();
    EXPECT_EQ(first, 0u);
    // The draw above moved the state on, so it is set again to make range() see the same zero
    // output.
    Random::setState({0});
    EXPECT_EQ(Random::range(-2.f, 3.f), -2.f);
}

TEST(RandomTest, SavedStateRepeatsTheSequence) {
    Random::seed(42);
    // Moves the generator off its starting point, so that the saved state differs from a fresh
    // seed.
    Random::range(0, 10);
    RandomState saved = Random::state();
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::range(0.f, 1.f));

    Random::seed(99);  // someone reseeds in between
    Random::range(0, 10);
    Random::setState(saved);
    std::vector<float> again;
    for (int i = 0; i < 5; ++i) again.push_back(Random::range(0.f, 1.f));
    // Exact comparison is intended: equal states must give identical floats.
    EXPECT_EQ(first, again);

    Random::seed(5);
    RandomState a = Random::state();
    Random::seed(5);
    EXPECT_EQ(Random::state(), a);
}

}  // namespace
}  // namespace engine
