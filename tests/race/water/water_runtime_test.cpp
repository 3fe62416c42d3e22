/*
 * Tests the water simulation mostly by calling its steps directly, so the numbers can be followed
 * by hand. UpdateActiveRange picks the window of nodes from _ActiveStart up to but not including
 * _ActiveEnd, StepSprings moves that window, and PinEdges, ApplyIdleWaves and UpdateMesh are
 * checked on their own. Splash adds speed to one node and may spawn an effect and a sound. The
 * default water has nodes 0 to 20, with node 10 at x 0 and a resting height of 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/water/Water.h"
#include "tests/race/water/water_fixture.h"

namespace watertest {
namespace {

using WaterRuntimeTest = WaterWorld;

TEST_F(WaterRuntimeTest, NothingMovesWithTheCameraOutOfRange) {
    game::Water* water = makeWater();
    camera_->transform().setPosition({water->_ActiveMaxX + 1, 0, -10});
    // A raised node with some speed would move in the first step, so unchanged values prove that
    // no step ran.
    water->_NodeYs[10] += 1;
    water->_Velocities[10] = 0.3f;
    std::vector<float> before = water->_NodeYs;
    runFrames(5);
    // Equal ends mean an empty window.
    EXPECT_EQ(water->_ActiveStart, water->_ActiveEnd);
    EXPECT_EQ(water->_NodeYs, before);
    EXPECT_FLOAT_EQ(water->_Velocities[10], 0.3f);
}

TEST_F(WaterRuntimeTest, APartialWindowsOutsideNeighboursKeepNoSpeedButTakeHeight) {
    // Ten of the 21 nodes around the camera are nodes 5 to 14, which leaves 4 and 15 as the first
    // nodes outside.
    game::Water* water = makeWater([](game::Water& w) { w._MaxActiveNodes = 10; });
    water->UpdateActiveRange();
    ASSERT_EQ(water->_ActiveStart, 5);
    ASSERT_EQ(water->_ActiveEnd, 15);
    // Raises the two outermost nodes inside the window, so that spreading has height to hand to 4
    // and 15.
    water->_NodeYs[5] += 1;
    water->_NodeYs[14] += 1;
    water->_Velocities[4] = 0.5f;
    water->_Velocities[15] = 0.5f;
    water->StepSprings();
    EXPECT_FLOAT_EQ(water->_Velocities[4], 0);
    EXPECT_FLOAT_EQ(water->_Velocities[15], 0);
    EXPECT_GT(water->_NodeYs[4], 2.01f);
    EXPECT_GT(water->_NodeYs[15], 2.01f);
    // Two steps outside the window nothing arrives: height spreads just one node past the border.
    EXPECT_FLOAT_EQ(water->_NodeYs[3], 2);
    EXPECT_FLOAT_EQ(water->_NodeYs[16], 2);
}

TEST_F(WaterRuntimeTest, IdleWavesNeedTenNodesAWaveAndLastOneStep) {
    auto idle = [](int edges) {
        return [edges](game::Water& w) {
            w._EdgeCount = edges;
            w._IdleWaveNum = 3;
            w._IdleWaveForce = 0.02f;
            w._IdleWavesSpeed = 8;
        };
    };
    // 24 segments make 25 nodes, fewer than the 3 x 10 that three waves need, so no force is set.
    game::Water* few = makeWater(idle(24), {0, 0, 0}, "Few");
    few->ApplyIdleWaves();
    EXPECT_TRUE(std::all_of(few->_IdleWaveForces.begin(), few->_IdleWaveForces.end(),
                            [](float f) { return f == 0; }));

    // 29 segments make exactly 30 nodes, and the three waves push nodes 0, 10 and 20 at the same
    // time.
    game::Water* water = makeWater(idle(29), {0, 0, 0}, "Thirty");
    water->_IdleWavePos = 0;
    // With -1 as the last index, node 0 counts as newly reached and gets its impulse in the first
    // call.
    water->_LastIdleWaveIndex = -1;
    water->ApplyIdleWaves();
    for (int i = 0; i < 30; ++i)
        EXPECT_FLOAT_EQ(water->_IdleWaveForces[static_cast<size_t>(i)], i % 10 == 0 ? -0.02f : 0.f) << i;
    water->ApplyIdleWaves();  // still within node 0: the impulse is gone
    EXPECT_TRUE(std::all_of(water->_IdleWaveForces.begin(), water->_IdleWaveForces.end(),
                            [](float f) { return f == 0; }));
    // The position after six steps is 0.96, still node 0, and after seven 1.12, node 1. The loop
    // must end right there, since one more call within node 1 would clear the impulse again.
    for (int step = 0; step < 5; ++step) water->ApplyIdleWaves();  // the 7th step of 0.16 reaches node 1
    EXPECT_FLOAT_EQ(water->_IdleWaveForces[1], -0.02f);
    EXPECT_FLOAT_EQ(water->_IdleWaveForces[11], -0.02f);
    EXPECT_FLOAT_EQ(water->_IdleWaveForces[21], -0.02f);
}

TEST_F(WaterRuntimeTest, ASpringStepUsesTheOldSpeedAndSpreadingKeepsTheVolume) {
    game::Water* water = makeWater([](game::Water& w) {
        w._EdgeCount = 19;
        // Without spreading, node 10 moves by its own spring alone.
        w._Spread = 0;
    });
    water->UpdateActiveRange();
    water->_NodeYs[10] = 3;  // raised 1
    water->StepSprings();
    // With speed 0 and a height of 1 above rest, the acceleration is -(0 x 0.04 + 1 x 0.02) =
    // -0.02.
    EXPECT_FLOAT_EQ(water->_Accelerations[10], -0.02f);
    EXPECT_FLOAT_EQ(water->_NodeYs[10], 3);  // moved by the old speed, 0
    EXPECT_FLOAT_EQ(water->_Velocities[10], -0.02f);
    water->StepSprings();
    // a = -(-0.02 x 0.04 + 0.02 x 1) = -0.0192; y moved by -0.02.
    EXPECT_NEAR(water->_Accelerations[10], -0.0192f, 1e-6f);
    EXPECT_NEAR(water->_NodeYs[10], 2.98f, 1e-6f);
    // The new acceleration is added to the speed after the move: -0.02 - 0.0192 = -0.0392.
    EXPECT_NEAR(water->_Velocities[10], -0.0392f, 1e-6f);

    water->_Spread = 0.05f;
    float volume = 0;
    for (float y : water->_NodeYs) volume += y;
    water->StepSprings();
    float after = 0;
    for (float y : water->_NodeYs) after += y;
    // Spreading only passes height between neighbours, so the sum changes just by node 10's own
    // move with its old speed, -0.0392: from 40.98 to 40.9408.
    EXPECT_NEAR(after, volume + water->_Velocities.size() * 0 - 0.0392f, 1e-4f);
    // Both neighbours get the same share, so the wave spreads evenly to the left and right.
    EXPECT_FLOAT_EQ(water->_NodeYs[9] - 2, water->_NodeYs[11] - 2);
    EXPECT_GT(water->_NodeYs[9], 2);
}

TEST_F(WaterRuntimeTest, PinningHoldsTheEndsAndTheSixthKeepsFiveSixths) {
    game::Water* water = makeWater();
    // Lifts each node by 1, so what is left above 2 after pinning is the share a node may keep.
    for (float& y : water->_NodeYs) y += 1;
    water->PinEdges();
    EXPECT_FLOAT_EQ(water->_NodeYs[0], 2);
    EXPECT_FLOAT_EQ(water->_NodeYs[20], 2);
    // Node 5 keeps 5/6 of its lift and node 6 all of it; nodes 15 and 14 mirror this at the other
    // end.
    EXPECT_NEAR(water->_NodeYs[5], 2 + 5.f / 6, 1e-6f);
    EXPECT_NEAR(water->_NodeYs[15], 2 + 5.f / 6, 1e-6f);
    EXPECT_FLOAT_EQ(water->_NodeYs[6], 3);
    EXPECT_FLOAT_EQ(water->_NodeYs[14], 3);
}

// One row of the table for the splash test: a hit at x with a velocity, and the node and speed
// expected from it. With node -1 the push is not used, as each node must then stay at 0. The name
// becomes part of the gtest name, so it must be unique and contain no spaces.
struct PushCase {
    const char* name;
    float x;
    engine::Vec2 velocity;
    int node;  // -1: no node is pushed
    float push;
    bool hidden;  // the camera looks away
    game::WaterType type;
};

class WaterSplashPushTest : public WaterWorld, public ::testing::WithParamInterface<PushCase> {};

TEST_P(WaterSplashPushTest, PushesTheNearestNodeWithinTheClamp) {
    const PushCase& c = GetParam();
    game::Water* water = makeWater([&](game::Water& w) { w._Type = c.type; });
    // The camera must move before the frame runs, so that the water already counts as unseen when
    // the splash comes.
    if (c.hidden) camera_->transform().setPosition({500, 0, -10});
    runFrames(1);
    // Clears the speed that the frame may have left in the nodes, so what remains after the call
    // comes from the splash.
    water->_Velocities.assign(water->_Velocities.size(), 0.f);
    water->Splash(c.x, c.velocity);
    for (int i = 0; i < water->_NodeCount; ++i)
        EXPECT_FLOAT_EQ(water->_Velocities[static_cast<size_t>(i)], i == c.node ? c.push : 0.f)
            << "node " << i;
}

// The node is (x + 5) / 0.5, rounded with halves going to the even number: -3.75 gives 2.5 and
// node 2, -3.25 gives 3.5 and node 4. An x of 5.5 gives 21, past the last node 20, and pushes
// nothing. A downward speed of 10 pushes by -0.8, but 100 only by -1.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterSplashPushTest,
    ::testing::Values(
        PushCase{"StraightDown", 0, {0, -100}, 10, -1.2f, false, game::WaterType::Interaction},
        PushCase{"FastUpRight", 0, {100, 100}, 10, 1.5f, false, game::WaterType::Interaction},
        PushCase{"HalfRoundsDownToEven", -3.75f, {0, -10}, 2, -0.8f, false, game::WaterType::Interaction},
        PushCase{"HalfRoundsUpToEven", -3.25f, {0, -10}, 4, -0.8f, false, game::WaterType::Interaction},
        PushCase{"OutsideTheNodes", 5.5f, {0, -100}, -1, 0, false, game::WaterType::Interaction},
        PushCase{"Invisible", 0, {0, -100}, -1, 0, true, game::WaterType::Interaction},
        PushCase{"AnimationWater", 0, {0, -100}, -1, 0, false, game::WaterType::Animation}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(WaterRuntimeTest, SplashSoundsAreAtLeastAFewTenthsOfASecondApart) {
    engine::Random::seed(7);
    auto splash = splashTemplate();
    game::Water* water = makeWater([&](game::Water& w) {
        w._Splash = splash;
        w._SplashRate = 0.5f;
        w._SplashAudio = clip("water_splash_1");
    });
    ASSERT_TRUE(water->_SplashAudio);
    runFrames(1);
    std::vector<float> soundTimes;
    for (int i = 0; i < 300; ++i) {
        float last = water->_LastSplashSoundTime;
        water->Splash(0.1f, {0, -5});
        // A splash does not report whether it played a sound, so a changed time is what marks one.
        if (water->_LastSplashSoundTime != last) {
            soundTimes.push_back(water->_LastSplashSoundTime);
            EXPECT_GE(childrenNamed(*water, "Audio:water_splash_1"), 1);
        }
        runFrames(1);
    }
    // Without enough sounds, the loop over the gaps below would pass without checking anything.
    EXPECT_GT(soundTimes.size(), 5u);
    for (size_t i = 1; i < soundTimes.size(); ++i)
        EXPECT_GE(soundTimes[i] - soundTimes[i - 1], 0.15f - 1e-4f);
}

TEST_F(WaterRuntimeTest, EffectsAreSpawnedAtTheSplashRateShare) {
    engine::Random::seed(3);
    auto splash = splashTemplate();
    game::Water* water = makeWater([&](game::Water& w) {
        w._Splash = splash;
        w._SplashRate = 0.3f;
    });
    runFrames(1);
    const int hits = 400;
    // No frame runs between the hits, so the effects pile up and can be counted together at the
    // end.
    for (int i = 0; i < hits; ++i) water->Splash(0.1f, {0, -100});  // life 6.5 s: none is gone yet
    int effects = 0;
    for (engine::Transform* c : water->transform().children())
        if (c->object().get<engine::ParticleSystem>()) ++effects;
    // The expected count is 0.3 x 400 = 120; the tolerance allows about 92 to 148, wide enough for
    // a random draw.
    EXPECT_NEAR(static_cast<float>(effects) / hits, 0.3f, 0.07f);
}

TEST_F(WaterRuntimeTest, TheEffectTakesTheWatersColourSortingAndPointsUpForAStraightHit) {
    auto splash = splashTemplate();
    const engine::Color tint{0.1f, 0.5f, 0.9f, 0.8f};
    game::Water* water = makeWater([&](game::Water& w) {
        w._Splash = splash;
        w._SplashRate = 1;
        w._Color = tint;
    });
    auto* renderer = water->object().get<engine::MeshRenderer>();
    // Changed after the water was built but before the hit, so the effect has to read the layer
    // and order when it is spawned.
    renderer->sortingLayerName = "Background";
    renderer->sortingOrder = 7;
    runFrames(1);
    water->Splash(0, {0, -10});  // vx 0, vy -1: life 4.5, speed (2.5 + 1)^2 + 5
    engine::ParticleSystem* ps = nullptr;
    for (engine::Transform* c : water->transform().children())
        if (auto* p = c->object().get<engine::ParticleSystem>()) ps = p;
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 4.5f);
    // The speed is 3.5 x 3.5 + 5 = 12.25 + 5 = 17.25.
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 17.25f);
    EXPECT_FLOAT_EQ(ps->startColor.max.b, tint.b);
    EXPECT_TRUE(ps->isPlaying());
    auto* pr = ps->object().get<engine::ParticleRenderer>();
    EXPECT_EQ(pr->sortingLayerName, "Background");
    EXPECT_EQ(pr->sortingOrder, 7);
    engine::Vec3 along = ps->transform().forward();
    EXPECT_NEAR(along.x, 0, 1e-4f);
    EXPECT_NEAR(along.y, 1, 1e-4f);
    // The splash changes the node's speed and not its height, and no frame has run since, so node
    // 10 still has the height the effect was placed by.
    EXPECT_NEAR(ps->transform().localPosition().y, water->_NodeYs[10] - 0.5f, 1e-5f);
    // Just longer than the effect's life of 4.5 seconds; after that the 20 children left are one
    // per segment.
    runSeconds(4.6);
    EXPECT_TRUE(ps == nullptr || water->transform().childCount() == 20);
}

TEST_F(WaterRuntimeTest, TwoWatersSharingAMeshGetTheirOwn) {
    game::Water* first = makeWater();
    auto shared = first->object().get<engine::MeshHolder>()->mesh;
    game::Water* second = makeWater(
        [&](game::Water& w) {
            // Hands over the first water's finished node data together with its mesh, so the
            // second one starts as a duplicate that points at the same mesh.
            w._NodeXs = first->_NodeXs;
            w._NodeYs = first->_NodeYs;
            w._Vectors = first->_Vectors;
            w._Velocities = first->_Velocities;
            w._Accelerations = first->_Accelerations;
            w._Tops = first->_Tops;
            w._Bottoms = first->_Bottoms;
            w.object().add<engine::MeshHolder>()->mesh = shared;
        },
        {20, 0, 0}, "Copy");
    ASSERT_TRUE(second->simulating());
    auto* holder = second->object().get<engine::MeshHolder>();
    ASSERT_TRUE(holder->mesh);
    EXPECT_NE(holder->mesh.get(), shared.get());
    EXPECT_EQ(second->_Mesh.get(), holder->mesh.get());
    // A copy of the vertices, so a later write to the shared mesh would show up in the comparison.
    std::vector<engine::Vec3> firstBefore = shared->vertices();
    second->_NodeYs[10] += 1;
    second->UpdateActiveRange();
    // Widens the window to all nodes, so UpdateMesh covers node 10 wherever the camera is.
    second->_ActiveStart = 0;
    second->_ActiveEnd = second->_NodeCount;
    second->UpdateMesh();
    EXPECT_EQ(shared->vertices(), firstBefore);
    // Each node has two vertices, the bottom at 2i and the top at 2i + 1, so 21 is the top of node
    // 10: 2 + 1 = 3.
    EXPECT_FLOAT_EQ(holder->mesh->vertices()[21].y, 3);
}

TEST_F(WaterRuntimeTest, FewerThanTwelveNodesLogAndStayInert) {
    game::Water* water = makeWater([](game::Water& w) {
        // The nodes are evenly spaced and all arrays have matching sizes, with two vertices per
        // node, so the count of five is the only thing wrong.
        w._EdgeCount = 4;
        w._NodeXs = {-2, -1, 0, 1, 2};
        w._NodeYs = w._Tops = {1, 1, 1, 1, 1};
        w._Bottoms = {-1, -1, -1, -1, -1};
        w._Velocities = w._Accelerations = {0, 0, 0, 0, 0};
        w._Vectors.assign(10, {});
    });
    EXPECT_FALSE(water->simulating());
    EXPECT_EQ(logCount("water Lake: needs at least 12 evenly spaced nodes"), 1);
    // Neither a hard hit nor five frames may change a water that is not simulating.
    water->Splash(0, {0, -100});
    runFrames(5);
    EXPECT_EQ(water->_NodeYs, std::vector<float>({1, 1, 1, 1, 1}));
    EXPECT_EQ(water->_Velocities, std::vector<float>({0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace watertest
