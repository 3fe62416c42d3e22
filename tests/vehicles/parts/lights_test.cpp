/*
 * Checks the blinking lamp components by comparing which lamps are on at chosen moments. Each test
 * fills a component's lamp lists and timings, runs frames up to a probe time and turns the lamps
 * into a string of 0 and 1 to match against the expected one. Faded lamps are checked by the alpha
 * of their sprite. Probe times lie between two changes, so that a frame more or less does not
 * alter the result. Components with empty lists are run as well, to see that they warn or stay
 * quiet without failing.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/lights/FlashingLight.h"
#include "vehicles/parts/lights/Legend1.h"
#include "vehicles/parts/lights/Legend2.h"
#include "vehicles/parts/lights/LightCycle.h"
#include "vehicles/parts/lights/Monster5.h"
#include "vehicles/parts/lights/Monster7.h"

using game::LightCycleType;
using Lamps = std::vector<engine::Ref<engine::SceneObject>>;

namespace {

// One moment of a timeline; character i of the pattern belongs to lamp i of the list. Times count
// from the start of the timeline, not from the previous probe.
struct Probe {
    double at;
    const char* pattern;  // '1' for a lamp switched on
};

class LightsTest : public partstest::PartsTest {
   protected:
    // Lamps below a holder, switched on and off by the pattern.
    Lamps lamps(engine::SceneObject* holder, const std::string& initial) {
        Lamps out;
        for (size_t i = 0; i < initial.size(); ++i) {
            engine::SceneObject* o = child(holder, "Lamp" + std::to_string(i));
            o->setActive(initial[i] == '1');
            out.push_back(o);
        }
        return out;
    }
    // Reads each lamp's own switch and not whether it is visible, so a hidden parent does not
    // change the result.
    static std::string pattern(const Lamps& list) {
        std::string s;
        for (auto& l : list) s += l->isActiveSelf() ? '1' : '0';
        return s;
    }
    // Runs to each probe time (seconds since the first frame) and compares the lamps.
    void expectTimeline(const Lamps& list, std::initializer_list<Probe> probes) {
        // The first frame lets the component start, and the clock counts from there. Probes must
        // be in ascending order, because each run covers just the difference to the one before.
        frames(1);
        double now = 0;
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.at);
            run(p.at - now);
            now = p.at;
            EXPECT_EQ(pattern(list), p.pattern);
        }
    }
};

TEST_F(LightsTest, LightCyclePatterns) {
    struct Case {
        const char* name;
        // An int, so that the table can also hold 40, the value whose row expects no change.
        int type;
        const char* initial;
        std::vector<Probe> probes;
        int warnings;
    };
    // With delay 0.3 and interval 0.5, type1 lights its first lamp early and moves on at 0.8, 1.3
    // and 1.8. Type2 takes its first step at 0.3 and fills, then empties, three lamps in six
    // steps, so the pattern of 0.5 returns at 3.5. Type3 inverts each lamp at 0.3 and again at
    // 0.8. An empty list is fine for type3, while type1 and type2 warn about it and type4 also
    // warns about a single lamp.
    const Case cases[] = {
        {"type1 chase, first change at delay + interval",
         0,
         "000",
         {{0.7, "100"}, {0.9, "010"}, {1.4, "001"}, {1.9, "100"}},
         0},
        {"type1 with one lamp stays lit", 0, "0", {{0.7, "1"}, {0.9, "1"}, {1.4, "1"}}, 0},
        {"type2 fill and empty",
         10,
         "000",
         {{0.2, "000"},
          {0.5, "100"},
          {1.0, "110"},
          {1.5, "111"},
          {2.0, "011"},
          {2.5, "001"},
          {3.0, "000"},
          {3.5, "100"}},
         0},
        {"type3 blink all from delay", 20, "10", {{0.2, "10"}, {0.5, "01"}, {1.0, "10"}}, 0},
        {"type3 empty", 20, "", {{1.0, ""}}, 0},
        {"type4 with two lamps alternates",
         30,
         "00",
         {{0.2, "10"}, {0.5, "01"}, {1.0, "10"}, {1.5, "01"}},
         0},
        {"type4 over a base lamp", 30, "000", {{0.5, "110"}, {1.0, "011"}, {1.5, "001"}, {2.0, "100"}}, 0},
        {"type 5 does nothing", 40, "000", {{0.2, "000"}, {1.0, "000"}}, 0},
        {"type1 without lamps", 0, "", {{1.0, ""}}, 1},
        {"type2 without lamps", 10, "", {{1.0, ""}}, 1},
        {"type4 with one lamp", 30, "0", {{1.0, "0"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().clearLogs();
        engine::SceneObject* holder = engine::createObject("Lights");
        auto* cycle = holder->add<game::LightCycle>();
        cycle->sprites = lamps(holder, c.initial);
        cycle->type = static_cast<LightCycleType>(c.type);
        cycle->delay = 0.3f;
        cycle->interval = 0.5f;
        frames(1);
        double now = 0;
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(p.at);
            run(p.at - now);
            now = p.at;
            EXPECT_EQ(pattern(cycle->sprites), p.pattern);
        }
        EXPECT_EQ(warnings("needs"), c.warnings);
        engine::destroyNow(holder);
    }
}

// An index outside the list becomes 0; it is neither wrapped nor held at the last lamp. With three
// lamps 7 would wrap to 1, but 0 is stored.
TEST_F(LightsTest, LightCycleCurrentIndexStoresZeroOutsideTheList) {
    auto* cycle = engine::createObject("Lights")->add<game::LightCycle>();
    cycle->type = static_cast<LightCycleType>(40);
    cycle->sprites = lamps(&cycle->object(), "000");
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 0}, {7, 0}, {-1, 0}};
    for (auto [value, stored] : cases) {
        cycle->CurrentIndex(value);
        EXPECT_EQ(cycle->CurrentIndex(), stored) << value;
    }
}

// A flip goes by whether the lamp is really shown, not by its own switch.
TEST_F(LightsTest, FlipShowsALampUnderAHiddenParent) {
    engine::SceneObject* holder = engine::createObject("Lights");
    engine::SceneObject* hidden = child(holder, "Hidden");
    hidden->setActive(false);
    engine::SceneObject* lamp = child(hidden, "Lamp");
    lamp->setActive(false);
    auto* cycle = holder->add<game::LightCycle>();
    cycle->type = LightCycleType::type3;
    cycle->sprites = {lamp};
    cycle->interval = 0.5f;
    run(0.3);
    EXPECT_TRUE(lamp->isActiveSelf());
    // By now a second flip has passed. Had it gone by the lamp's own switch, the lamp would be off
    // here.
    run(0.5);
    EXPECT_TRUE(lamp->isActiveSelf());  // still not shown, so switched on again
}

TEST_F(LightsTest, FlashingLightFadesAfterItsDelay) {
    auto* sprite = engine::createObject("Lamp")->add<engine::SpriteRenderer>();
    auto* light = sprite->object().add<game::FlashingLight>();
    light->light = sprite;
    light->fadeDuration = 1;
    light->startDelay = 0.5f;
    // After the 0.5 s delay the alpha falls to 0 in one second and climbs back in the next: 1.0 is
    // halfway down, 1.5 the bottom, 2.5 full again.
    const std::pair<double, float> probes[] = {{0.4, 1}, {1.0, 0.5f}, {1.5, 0}, {2.0, 0.5f}, {2.5, 1}};
    double now = 0;
    for (auto [at, alpha] : probes) {
        run(at - now);
        now = at;
        // The tolerance allows for the probe landing a few frames off the ideal time.
        EXPECT_NEAR(sprite->color.a, alpha, 0.06) << at;
    }
}

// Two groups trade places every interval1, while a third list is flipped lamp by lamp every
// interval2, each on its own clock.
TEST_F(LightsTest, Legend1SwapsGroupsAndRunsAFlip) {
    engine::SceneObject* holder = engine::createObject("Lights");
    auto* legend = holder->add<game::Legend1>();
    legend->lights1 = lamps(holder, "1");
    legend->lights2 = lamps(holder, "1");
    legend->lights3 = lamps(holder, "11");
    legend->interval1 = 1;
    legend->interval2 = 0.3f;
    frames(1);
    // lights3 starts at 11 and flips one lamp every 0.3 s in turn: 01 at 0.3, 00 at 0.6, 10 at
    // 0.9, 11 at 1.2, 01 at 1.5, 00 at 1.8. That gives 01, 10 and 00 at the probes. The groups
    // change at 1 and 2 s.
    const std::tuple<double, const char*, const char*, const char*> probes[] = {
        {0.5, "1", "1", "01"}, {1.1, "0", "1", "10"}, {2.05, "1", "0", "00"}};
    double now = 0;
    for (auto [at, l1, l2, l3] : probes) {
        SCOPED_TRACE(at);
        run(at - now);
        now = at;
        EXPECT_EQ(pattern(legend->lights1), l1);
        EXPECT_EQ(pattern(legend->lights2), l2);
        EXPECT_EQ(pattern(legend->lights3), l3);
    }
    // An empty lights3 costs one warning but must not stop the swap of the other groups.
    auto* bare = engine::createObject("Bare")->add<game::Legend1>();
    bare->lights1 = lamps(&bare->object(), "1");
    bare->interval1 = 1;
    run(1.1);
    EXPECT_EQ(pattern(bare->lights1), "0");
    EXPECT_EQ(warnings("lights3 is empty"), 1);
}

TEST_F(LightsTest, Legend2StartsInTheFirstFrame) {
    engine::SceneObject* holder = engine::createObject("Lights");
    auto* sprite = child(holder, "Glow")->add<engine::SpriteRenderer>();
    auto* legend = holder->add<game::Legend2>();
    legend->lights1 = {sprite};
    legend->lights2 = lamps(holder, "111");
    legend->lights3 = lamps(holder, "1");
    // One frame is enough for the first flips: lamp 0 of lights2 and the lamp of lights3 go off
    // without waiting for an interval.
    frames(1);
    EXPECT_EQ(pattern(legend->lights2), "011");
    EXPECT_EQ(pattern(legend->lights3), "0");
    // The alpha falls from 1 to 0.3 in 0.5 s, or 1.4 per second: 0.72 at 0.2 and 0.44 at 0.4. It
    // then rises, reaching 0.37 at 0.55.
    const std::tuple<double, const char*, const char*, float> probes[] = {
        {0.2, "001", "0", 0.72f}, {0.4, "000", "0", 0.44f}, {0.55, "100", "1", 0.37f}};
    // These times include the frame already run, so the clock starts at one frame and not at 0.
    double now = kFrame;
    for (auto [at, l2, l3, alpha] : probes) {
        SCOPED_TRACE(at);
        run(at - now);
        now = at;
        EXPECT_EQ(pattern(legend->lights2), l2);
        EXPECT_EQ(pattern(legend->lights3), l3);
        EXPECT_NEAR(sprite->color.a, alpha, 0.06);
    }
    auto* bare = engine::createObject("Bare")->add<game::Legend2>();
    bare->lights3 = lamps(&bare->object(), "1");
    frames(3);
    EXPECT_EQ(warnings("lights2 is empty"), 1);
}

// One step every 0.5 s with no delay: the first lamp is on at once, the list is full from 1 s,
// empty from 2.5 s and starts over at 3 s.
TEST_F(LightsTest, Monster5FillsAndEmptiesFromTheStart) {
    auto* monster = engine::createObject("Lights")->add<game::Monster5>();
    monster->lights = lamps(&monster->object(), "000");
    expectTimeline(
        monster->lights,
        {{0.1, "100"}, {0.6, "110"}, {1.1, "111"}, {1.6, "011"}, {2.1, "001"}, {2.6, "000"}, {3.1, "100"}});
    auto* bare = engine::createObject("Bare")->add<game::Monster5>();
    frames(3);
    EXPECT_EQ(warnings("lights is empty"), 1);
    (void)bare;
}

// Steps are 0.4 s apart, so filling and emptying three lamps ends at 2.0. The lamps then stay dark
// until the next sweep at 4.2, which the probes at 4.1 and 4.3 enclose.
TEST_F(LightsTest, Monster7SweepsEvery4Point2Seconds) {
    auto* monster = engine::createObject("Lights")->add<game::Monster7>();
    monster->lights1 = lamps(&monster->object(), "000");
    expectTimeline(monster->lights1, {{0.1, "100"},
                                      {0.5, "110"},
                                      {0.9, "111"},
                                      {1.3, "011"},
                                      {1.7, "001"},
                                      {2.1, "000"},
                                      {4.1, "000"},
                                      {4.3, "100"}});
    auto* bare = engine::createObject("Bare")->add<game::Monster7>();
    frames(10);  // empty lists: the frames return
    // Unlike the other components here, empty lists are checked for the absence of errors and not
    // for a warning.
    EXPECT_EQ(errors(), 0);
    (void)bare;
}

}  // namespace
