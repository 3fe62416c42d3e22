/*
 * Checks the props that cars break: boxes, falling stones, barrels and wheel heaps. Some tests
 * load a real level and drive the player into the prop, while others build the prop in code and
 * call its overlap or collision handler directly. Props are often destroyed by their own sequence,
 * so objects are held through Ref and tested for being gone. The timing checks run to just before
 * or just after the moment a prop should hide or vanish.
 */
#include "race/props/Breakables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/props/PassThrough.h"
#include "race/water/FloatingObject.h"
#include "tests/race/props/props_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

// Loads the real level and parks the rivals, so that in these tests a prop is broken by the player
// or by a touch the test makes itself.
class BreakLevelTest : public PropsWorld {
   protected:
    void SetUp() override {
        PropsWorld::SetUp();
        loadLevel("level_bridges");
        parkRivals();
    }
    // A break plays one of three clips, so the sum counts breaks whichever clip was chosen.
    int damage() {
        return playCount("wooden_damage_1") + playCount("wooden_damage_2") + playCount("wooden_damage_3");
    }
};

TEST_F(BreakLevelTest, ThePlayerBurstsTheBoxAndDrivesThroughTheDebris) {
    auto* box = engine::findFirst<game::WaterBoxSuilie>();
    ASSERT_NE(box, nullptr);
    // The crate is destroyed before the test ends. The Ref, the copied list of pieces and the
    // saved x can still be used then, while box cannot.
    engine::Ref<engine::SceneObject> crate(&box->object());
    std::vector<engine::Ref<engine::SceneObject>> pieces = box->Bodys;
    const float boxX = crate->transform().position().x;
    placePlayer("Test_" + crate->name(), {8, 0});
    drive();
    clearAudio();
    // Gives the player at most 150 frames to reach the box, so a miss ends in a failed check.
    for (int i = 0; i < 150 && !box->broken; ++i) runFrames(1);
    ASSERT_TRUE(box->broken);
    EXPECT_EQ(damage(), 1);
    runFrames(1);
    // The crate loses its collider soon after the break, so the car can drive on while the crate
    // object still exists.
    EXPECT_EQ(crate->get<engine::Collider>(), nullptr);
    for (auto& piece : pieces) {
        ASSERT_TRUE(piece);
        ASSERT_NE(piece->get<engine::Body2D>(), nullptr);
        EXPECT_FLOAT_EQ(piece->get<engine::Body2D>()->mass(), 0.5f);
        // Exactly one WaterBox per piece: breaking twice would add a second.
        EXPECT_EQ(piece->getAll<game::WaterBox>().size(), 1u);
    }
    runSeconds(1.25);
    EXPECT_FALSE(crate) << "gone 1.2 s after the break";
    // The car is past the spot where the box stood, so the debris did not hold it up.
    EXPECT_GT(player()->transform().position().x, boxX + 2);
    EXPECT_EQ(damage(), 1);
}

TEST_F(BreakLevelTest, ARivalFarOffScreenBreaksTheBoxOnceWithTheSound) {
    auto* box = engine::findFirst<game::WaterBoxSuilie>();
    ASSERT_NE(box, nullptr);
    runFrames(2);
    // Makes sure of the condition the test is about: the box is off screen, and its break must
    // sound all the same.
    ASSERT_FALSE(box->object().get<engine::SpriteRenderer>()->isVisible());
    game::AutoCar* rival = rivals().front();
    clearAudio();
    // Chassis and a wheel in the same step.
    for (const char* part : {"", "WheelRight"}) {
        engine::Collision touch;
        // An empty name stands for the car itself and any other for a child part, so the box gets
        // two touches from one car.
        touch.object = *part ? &rival->transform().find(part)->object() : &rival->object();
        box->onCollide(engine::Phase::Enter, touch);
    }
    // The second touch finds the box broken already: one sound, and one WaterBox on each piece.
    EXPECT_EQ(damage(), 1);
    for (auto& piece : box->Bodys) EXPECT_EQ(piece->getAll<game::WaterBox>().size(), 1u);
}

// Code-built boxes: a floating box hides after 2 s, a layer-0 body breaks nothing.
TEST_F(PropsWorld, AFloatingBoxHidesAndAPropBreaksNothing) {
    makeMainCamera(0, 0);
    auto makeBox = [](float x, bool floating) {
        engine::SceneObject* o = engine::createObject("Box");
        o->transform().setPosition({x, 0, 0});
        // The floating box gets a body without gravity and a FloatingObject; the other box gets
        // neither.
        if (floating) {
            o->add<engine::Body2D>()->setGravityScale(0);
            o->add<game::FloatingObject>();
        }
        o->add<engine::BoxCollider>()->setSize({1.2f, 1.2f});
        addSprite(*o);
        return o->add<game::WaterBoxSuilie>();
    };
    game::WaterBoxSuilie* floating = makeBox(0, true);
    game::WaterBoxSuilie* solid = makeBox(10, false);
    runFrames(1);
    engine::SceneObject* car = engine::createObject("Car");
    // Layer 8 is what makes this object count as a car here. The prop keeps its own layer and must
    // not break the box.
    car->setLayer(8);
    engine::SceneObject* prop = engine::createObject("Prop");
    engine::Collision byCar, byProp;
    byCar.object = car;
    byProp.object = prop;
    solid->onCollide(engine::Phase::Enter, byProp);
    EXPECT_FALSE(solid->broken);
    floating->onCollide(engine::Phase::Enter, byCar);
    // 1.5 s is before the 2 s limit and the further 0.6 s reach 2.1 s, past it.
    runSeconds(1.5);
    EXPECT_TRUE(floating->object().isActiveSelf());
    runSeconds(0.6);
    EXPECT_FALSE(floating->object().isActiveSelf());
    // A floating box is only switched off, whereas the crate in the level is destroyed.
    EXPECT_FALSE(floating->object().destroyed());
}

// One row of the stone test: whether a puff is listed on the stone, and the time its growth takes
// in seconds.
struct StoneCase {
    const char* name;
    bool puffs;
    float scaltime;
};

class StoneTest : public PropsWorld, public ::testing::WithParamInterface<StoneCase> {};

TEST_P(StoneTest, ACarDropsTheStonesAndGrowsThePuffs) {
    const StoneCase& c = GetParam();
    engine::SceneObject* rock = engine::createObject("Rock");
    rock->add<engine::BoxCollider>()->setTrigger(true);
    auto* stone = rock->add<game::Stone>();
    stone->scaltime = c.scaltime;
    engine::SceneObject* s = engine::createObject("Loose");
    s->transform().setPosition({0, 5, 0});
    auto* body = s->add<engine::Body2D>();
    // Kinematic keeps the loose stone at y 5 until the trigger releases it, so any fall is due to
    // the Stone component.
    body->setKinematic(true);
    s->add<engine::CircleCollider>();
    stone->StoneRigiBodys.emplace_back(body);
    engine::SceneObject* puff = engine::createObject("Puff");
    auto* grow = puff->add<engine::ScaleTween>();
    // The tween starts switched off, so it grows only if the stone starts it.
    grow->setEnabled(false);
    // Without puffs the tween still exists but the stone does not know it, so it must stay off at
    // scale 1.
    if (c.puffs) stone->SnowTws.emplace_back(grow);
    runFrames(1);
    engine::SceneObject* wheel = engine::createObject("Wheel");
    wheel->setTag("AutoWheel");
    auto* wheelCollider = wheel->add<engine::CircleCollider>();
    stone->onOverlap(engine::Phase::Enter, *wheelCollider);
    EXPECT_FALSE(body->isKinematic());
    // The collider is off and both lists are empty, so a second wheel finds nothing left to set
    // off.
    EXPECT_FALSE(rock->get<engine::Collider>()->enabled());
    EXPECT_TRUE(stone->StoneRigiBodys.empty());
    EXPECT_TRUE(stone->SnowTws.empty());
    runSeconds(1);
    if (!c.puffs) {
        EXPECT_FALSE(grow->enabled());
        EXPECT_NEAR(puff->transform().localScale().x, 1, 1e-4f);
    } else if (c.scaltime <= 0) {
        EXPECT_NEAR(puff->transform().localScale().x, 1.5f, 1e-4f) << "grown at once";
    } else {
        // After 1 of 2 s the scale is 1.0, which is also the scale of an untouched object. The
        // check for 1.5 at 2.1 s is the one that proves growth.
        EXPECT_NEAR(puff->transform().localScale().x, 1.0f, 0.05f) << "half way";
        runSeconds(1.1);
        EXPECT_NEAR(puff->transform().localScale().x, 1.5f, 1e-4f);
    }
    EXPECT_LT(s->transform().position().y, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoneTest,
                         ::testing::Values(StoneCase{"WithPuffs", true, 2},
                                           StoneCase{"WithoutPuffs", false, 2},
                                           StoneCase{"ZeroTime", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakLevelTest, TheBarrelStackFadesBarrelByBarrel) {
    auto* stack = engine::findFirst<game::Tong>();
    ASSERT_NE(stack, nullptr);
    engine::Ref<engine::SceneObject> first = stack->Tong1, second = stack->Tong2, third = stack->Tong3;
    ASSERT_TRUE(first && second && third);
    // Another name leaving does nothing.
    engine::SceneObject* other = engine::createObject("NotATong");
    auto* otherCollider = other->add<engine::BoxCollider>();
    // The handler goes by the name of the object that leaves, so this one must not start the
    // second fade.
    stack->FadeSecond(*otherCollider);
    EXPECT_FALSE(stack->fade2->enabled());
    placePlayer("Test_" + stack->object().name(), {8, 0});
    drive();
    clearAudio();
    double fadeStart = -1;
    // Ends as soon as the top barrel is destroyed, so the time read after the loop is the time it
    // went. At most 300 frames are run.
    for (int i = 0; i < 300 && first; ++i) {
        runFrames(1);
        // Notes the first frame in which the fade is on. fade1 is tested for null first, because
        // it can go together with its barrel.
        if (fadeStart < 0 && stack->fade1 && stack->fade1->enabled()) fadeStart = engine::Time::now();
    }
    ASSERT_GT(fadeStart, 0) << "the top barrel never faded";
    EXPECT_NEAR(engine::Time::now() - fadeStart, 0.7, 0.05) << "gone 0.1 s before its 0.8 s fade ends";
    runSeconds(2);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    // A lower limit, since the number of smashes depends on how the barrels and the car meet.
    EXPECT_GE(playCount("gasoline_smash"), 2);
}

TEST_F(BreakLevelTest, TheSingleBarrelAndTheWheelHeapFadeAndGo) {
    auto* barrel = engine::findFirst<game::SingTong>();
    auto* heap = engine::findFirst<game::CarWheels>();
    ASSERT_TRUE(barrel && heap);
    // The level's heap must have found four fades, or its end would not be tested with tweens at
    // all.
    EXPECT_EQ(heap->fades.size(), 4u);
    engine::Ref<engine::SceneObject> b(&barrel->object()), w(&heap->object());
    const std::string heapName = heap->object().name();
    // The marker carries the name of the barrel's parent, not of the barrel.
    placePlayer("Test_" + barrel->transform().parent()->object().name(), {8, 0});
    drive();
    clearAudio();
    runSeconds(4);
    EXPECT_FALSE(b);
    EXPECT_GE(playCount("gasoline_smash"), 1);
    // Held down, the car may already have reached the heap; from its marker it surely does.
    placePlayer("Test_" + heapName, {8, 0});
    runSeconds(4);
    EXPECT_FALSE(w);
}

// One row for props whose fade is very short or does not exist; such a prop must still go, and
// quickly.
struct FadeCase {
    const char* name;
    float fade;     // fade1's duration; < 0: none
    bool heap;      // a wheel heap without fades instead
    double goneBy;  // seconds after the leaving object
};

class ShortFadeTest : public PropsWorld, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ShortFadeTest, GoesInTime) {
    const FadeCase& c = GetParam();
    // Each handler reacts to its own object name, so the leaving object is named to suit the case.
    engine::SceneObject* leaving = engine::createObject(c.heap ? "CarWheels" : "Tong");
    auto* leavingCollider = leaving->add<engine::BoxCollider>();
    engine::Ref<engine::SceneObject> gone;
    if (c.heap) {
        engine::SceneObject* heap = engine::createObject("Heap");
        auto* wheels = heap->add<game::CarWheels>();
        runFrames(1);
        gone = heap;
        wheels->onOverlap(engine::Phase::Exit, *leavingCollider);
    } else {
        engine::SceneObject* root = engine::createObject("Stack");
        engine::SceneObject* barrel = engine::createObject("Barrel", root);
        addSprite(*barrel);
        // A negative duration means no tween at all, which differs from a tween of duration 0.
        if (c.fade >= 0) {
            auto* fade = barrel->add<engine::AlphaTween>();
            fade->duration = c.fade;
            fade->setEnabled(false);
        }
        auto* stack = root->add<game::Tong>();
        stack->Tong1 = barrel;
        runFrames(1);
        gone = barrel;
        stack->FadeFirst(*leavingCollider);
    }
    // For the 0.05 s fade, going 0.1 s before its end would mean a time before the start. The
    // barrel must be gone within 0.04 s, and the cases without a fade within 0.02 s.
    runSeconds(c.goneBy);
    EXPECT_FALSE(gone);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortFadeTest,
                         ::testing::Values(FadeCase{"Fade1Of0_05", 0.05f, false, 0.04},
                                           FadeCase{"BarrelWithoutTween", -1, false, 0.02},
                                           FadeCase{"HeapWithoutFades", 0, true, 0.02}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace racetest
