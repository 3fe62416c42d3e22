/*
 * Puts boxes at or just above the surface of a simulated water, lets the physics run for some
 * seconds and checks where they come to rest. BuoyancyTest creates the water, makeBox supplies a
 * plain body and addFloater gives it the settings that make it float; without usable settings a
 * box just sinks. Heights are measured from surface(), which is half the water's height of 4 above
 * the origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/transform.h"
#include "race/water/FloatingObject.h"
#include "race/water/Water.h"
#include "tests/race/water/water_fixture.h"

namespace watertest {
namespace {

class BuoyancyTest : public WaterWorld {
   protected:
    void SetUp() override {
        WaterWorld::SetUp();
        water_ = makeWater();
        // Lets the water finish its start-up before a test puts a body into it.
        runFrames(1);
    }
    float surface() const { return 2; }  // a 10 x 4 water at the origin
    game::Water* water_ = nullptr;
};

struct SettleCase {
    const char* name;
    float sinkDepth;
    float expectedCentre;  // below the surface
};

class BuoyancySettleTest : public BuoyancyTest, public ::testing::WithParamInterface<SettleCase> {};

// At half the density a 1 x 1 box carries its weight with half of itself under water, so its
// centre rests level with the surface at y = 2. A sink depth of 0.2 lowers that to 1.8.
TEST_P(BuoyancySettleTest, ABoxOfHalfTheDensitySettlesWithItsCentreAtTheSurfaceLessTheSinkDepth) {
    const SettleCase& c = GetParam();
    engine::Body2D* box = makeBox({0, surface() + 0.3f}, {1, 1}, 2);
    addFloater(*box, {1, 1}, 0.5f, c.sinkDepth);
    // The box is dropped from 0.3 above the surface and bobs at first; 20 seconds give the motion
    // time to die down.
    runSeconds(20);
    ASSERT_EQ(water_->_Bodies.size(), 1u);
    EXPECT_NEAR(box->position().y, surface() - c.expectedCentre, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuoyancySettleTest,
                         ::testing::Values(SettleCase{"NoSinkDepth", 0, 0},
                                           SettleCase{"SinkDepth02", 0.2f, 0.2f}),
                         [](const ::testing::TestParamInfo<SettleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BuoyancyTest, FixRotationTurnsAFloaterUpright) {
    engine::Body2D* box = makeBox({0, surface()}, {1, 1}, 2);
    box->setRotation(40);
    addFloater(*box, {1, 1}, 0.5f, 0, true);
    runSeconds(3);
    float a = box->rotation();
    // Maps the upper half of the circle to negative angles, so a box leaning slightly the other
    // way, at 358 degrees, counts as -2 and not as far off.
    if (a > 180) a -= 360;
    EXPECT_NEAR(a, 0, 5);
}

TEST_F(BuoyancyTest, ABodyIsListedOnceAndFloatsUntilItsLastFloaterColliderLeaves) {
    engine::Body2D* box = makeBox({0, surface()}, {1, 1}, 2);
    // A second collider on the same body: both touch the water, yet the body may be listed only
    // once, or it would be lifted twice.
    auto* second = box->object().add<engine::BoxCollider>();
    second->setSize({0.5f, 0.5f});
    addFloater(*box, {1, 1}, 0.5f);
    runFrames(2);
    ASSERT_EQ(water_->_Bodies.size(), 1u);
    EXPECT_EQ(water_->_Floaters.size(), 1u);
    // The body has to stay listed while its other collider is still in the water; dropping it at
    // the first exit would let the box sink.
    second->setEnabled(false);  // one of its two colliders leaves
    runFrames(2);
    EXPECT_EQ(water_->_Bodies.size(), 1u);
    runSeconds(3);
    EXPECT_GT(box->position().y, surface() - 1);
}

struct SkipCase {
    const char* name;
    engine::Vec2 size;
    float density;
};

class BuoyancySkipTest : public BuoyancyTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(BuoyancySkipTest, AFloaterWithoutSizeOrDensityIsSkippedWithOneLine) {
    const SkipCase& c = GetParam();
    engine::Body2D* box = makeBox({0, surface()}, {1, 1}, 2);
    addFloater(*box, c.size, c.density);
    runSeconds(2);
    // One line after 2 seconds shows that the message is not repeated with each physics step.
    EXPECT_EQ(logCount("needs a size and a density above 0"), 1);
    engine::Vec2 p = box->position();
    // A size or density of 0 could turn a division into infinity or NaN, which would then spread
    // to the body's position and rotation.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(box->rotation()));
    EXPECT_LT(p.y, surface() - 2);  // it sinks like a plain box
}

INSTANTIATE_TEST_SUITE_P(Cases, BuoyancySkipTest,
                         ::testing::Values(SkipCase{"ZeroSize", {0, 0}, 1},
                                           SkipCase{"ZeroDensity", {1, 1}, 0}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                             return std::string(info.param.name);
                         });

// The counterpart to the floating tests: a body without a FloatingObject never enters the list,
// gets no lift and is more than 2 units down after 1.5 s.
TEST_F(BuoyancyTest, ABoxWithoutAFloaterSinks) {
    engine::Body2D* box = makeBox({0, surface()}, {1, 1}, 2);
    runSeconds(1.5);
    EXPECT_TRUE(water_->_Bodies.empty());
    EXPECT_LT(box->position().y, surface() - 2);
}

}  // namespace
}  // namespace watertest
