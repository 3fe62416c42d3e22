/*
 * Checks how Gradient evaluates its two independent key lists, one for colour and one for alpha,
 * in blended and fixed mode. It also covers missing lists and the limit of eight keys per list.
 */
#include "platform/base/gradient.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace engine {
namespace {

using Key = Gradient::ColorKey;
using Alpha = Gradient::AlphaKey;

const Color kRed{1, 0, 0}, kBlue{0, 0, 1};

TEST(GradientTest, EvaluatesBlendAndFixed) {
    // Keys given out of order are sorted.
    Gradient g({{kBlue, 0.75f}, {kRed, 0.25f}}, {{1, 0}, {0, 1}});
    struct Row {
        float t;
        Color blend, fixed;
    };
    // Time is clamped to 0 to 1, and NaN counts as 0. Blend at 0.5 lies halfway between the keys
    // at 0.25 and 0.75. Fixed takes the first key at or after the time: at 0.25 red's own key
    // still holds, while alpha already comes from the key at 1 and is 0.
    for (const Row& r :
         {Row{-1, {1, 0, 0, 1}, {1, 0, 0, 1}}, Row{0.25f, {1, 0, 0, 0.75f}, {1, 0, 0, 0}},
          Row{0.5f, {0.5f, 0, 0.5f, 0.5f}, {0, 0, 1, 0}}, Row{0.75f, {0, 0, 1, 0.25f}, {0, 0, 1, 0}},
          Row{1, {0, 0, 1, 0}, {0, 0, 1, 0}}, Row{5, {0, 0, 1, 0}, {0, 0, 1, 0}},
          Row{std::nanf(""), {1, 0, 0, 1}, {1, 0, 0, 1}}}) {
        SCOPED_TRACE(r.t);
        g.setMode(Gradient::Mode::Blend);
        EXPECT_TRUE(approxEqual(g.evaluate(r.t), r.blend));
        g.setMode(Gradient::Mode::Fixed);
        EXPECT_TRUE(approxEqual(g.evaluate(r.t), r.fixed));
    }
}

TEST(GradientTest, MissingKeysGiveWhiteAndOpaque) {
    EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
    // A single key holds over the whole range, before and after its own time.
    EXPECT_EQ(Gradient({{kRed, 0.5f}}, {}).evaluate(0.9f), Color(1, 0, 0, 1));
    EXPECT_EQ(Gradient({}, {{0.25f, 0}}).evaluate(0.1f), Color(1, 1, 1, 0.25f));
}

TEST(GradientTest, KeysBeyondEightAreDroppedWithAWarning) {
    std::vector<Key> keys;
    std::vector<Alpha> alphas;
    for (int i = 0; i < 10; ++i) {
        keys.push_back({Color(i / 10.f, 0, 0), i / 10.f});
        alphas.push_back({1, i / 10.f});
    }
    log::Capture capture;
    Gradient g(keys, alphas);
    EXPECT_EQ(g.colorKeys().size(), 8u);
    EXPECT_EQ(g.alphaKeys().size(), 8u);
    // One warning for each of the two lists, not one per dropped key.
    EXPECT_EQ(capture.count(log::Kind::Warning, "Gradient"), 2);
    EXPECT_NEAR(g.evaluate(1).r, 0.7f, 1e-6f);  // the last kept key holds to the end
}

}  // namespace
}  // namespace engine
