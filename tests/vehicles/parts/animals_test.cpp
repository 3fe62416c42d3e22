/*
 * Tests moving parts fitted to cars: a head that follows markers and recoils from hits, a neck on
 * springs, pulsing lamps and bobbing teeth. The tests run tables of cases, or in one instance a
 * timeline of hits on a single car. A case builds its own car or prop with the part on it, runs
 * frames and compares positions, scales, colours or spring frequencies with values worked out by
 * hand. The table cases destroy their root object at the end, which takes the part with it and
 * keeps it out of the next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/physics/collider.h"
#include "platform/physics/spring_joint.h"
#include "platform/render/sprite_renderer.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/animals/Animal7.h"
#include "vehicles/parts/animals/Animal8.h"
#include "vehicles/parts/animals/AnimalNeck.h"
#include "vehicles/parts/animals/BearCar.h"
#include "vehicles/parts/animals/Car_Animal6.h"

using game::CarMoveState;

namespace {

class AnimalsTest : public partstest::PartsTest {
   protected:
    // Raises the enter event on the car directly instead of making two bodies meet, so the hit
    // arrives at a moment the test chooses.
    void bump(game::CarParent* car) {
        engine::Collision c;
        c.relativeVelocity = {1, 0};  // any collision counts
        game::Collider2DEvent::Get(&car->object())->Event_ColliderEnter2D(&car->object(), c);
    }
    struct Animal6 {
        game::Car_Animal6* part;
        engine::SceneObject *moving, *target, *min, *max;
    };
    // Builds the part under the car. The head, the target and both markers are children of the
    // same object, so their local x values share one space and can be compared directly.
    Animal6 animal6(game::CarParent* car) {
        engine::SceneObject* o = child(&car->object(), "Animal6");
        Animal6 a;
        a.part = o->add<game::Car_Animal6>();
        a.moving = child(o, "Head");
        a.target = child(o, "Target");
        a.min = child(o, "Min", {-0.5f, 0, 0});
        a.max = child(o, "Max", {0.5f, 1, 0});
        a.part->_carParent = car;
        a.part->_trans = a.moving;
        a.part->trans_Target = a.target;
        a.part->trans_Min = a.min;
        a.part->trans_Max = a.max;
        // With both speeds at 0 the head does not follow the markers, so a change in its position
        // comes from a knock. The follow test sets speeds of its own.
        a.part->speed_Target = 0;
        a.part->speed_Main = 0;
        return a;
    }
};

TEST_F(AnimalsTest, CarAnimal6KnockBackStaysBetweenItsMarkers) {
    struct Case {
        const char* name;
        CarMoveState state;
        float x;
        float end;
    };
    // A knock moves the head by 0.3 against the driving direction and is cut off at the markers at
    // -0.5 and 0.5: 0.1 - 0.3 = -0.2, but -0.4 - 0.3 = -0.7 ends at -0.5. Every state except
    // LeftMove in this table pushes towards smaller x.
    const Case cases[] = {{"driving right: towards smaller x", CarMoveState::RightMove, 0, -0.3f},
                          {"standing: towards smaller x", CarMoveState::Idle, 0.1f, -0.2f},
                          {"not below trans_Min", CarMoveState::Normal, -0.4f, -0.5f},
                          {"driving left: towards larger x", CarMoveState::LeftMove, 0, 0.3f},
                          {"not above trans_Max", CarMoveState::LeftMove, 0.4f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* car = makePlayer();
        car->carmovestate = c.state;
        Animal6 a = animal6(car);
        a.moving->transform().setLocalPosition({c.x, 0, 0});
        frames(1);
        bump(car);
        // Busy and Following are not opposites: following pauses for the knock and is back within
        // 0.4 s, while the part stays busy for about a second and ignores further hits.
        EXPECT_TRUE(a.part->Busy());
        EXPECT_FALSE(a.part->Following());
        run(0.4);
        EXPECT_NEAR(a.moving->transform().localPosition().x, c.end, 1e-4);
        EXPECT_TRUE(a.part->Following());
        engine::destroyNow(&car->object());
    }
}

TEST_F(AnimalsTest, CarAnimal6IgnoresHitsForOneSecond) {
    auto* car = makePlayer();
    Animal6 a = animal6(car);
    frames(1);
    struct Step {
        double at;
        bool busyBefore;
        float x;  // after the hit settles
    };
    // The first hit moves the head to -0.3. The one at 0.5 s is ignored, so x stays there. The one
    // at 1.1 s counts again and would reach -0.6, but trans_Min stops it at -0.5.
    const Step steps[] = {{0, false, -0.3f}, {0.5, true, -0.3f}, {1.1, false, -0.5f}};
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Times count from the first hit, and the 0.35 s of settling have already passed, so just
        // the rest is waited: 0.5 - 0.35 = 0.15 s before the second hit.
        run(s.at - now);
        EXPECT_EQ(a.part->Busy(), s.busyBefore);
        bump(car);
        run(0.35);
        now = s.at + 0.35;
        EXPECT_NEAR(a.moving->transform().localPosition().x, s.x, 1e-4);
    }
}

TEST_F(AnimalsTest, CarAnimal6FollowsItsMarkersAndSwapsLamps) {
    struct Case {
        const char* name;
        bool car;
        CarMoveState state;
        float targetX;  // world x of the follow point after one frame
    };
    // In one frame the target covers a speed_Target share of the way to its marker, 0.5 of 0.5 =
    // 0.25. The head then covers half of the way to the new target position, 0.125, so the target
    // has to move before the head.
    const Case cases[] = {{"right: towards trans_Max", true, CarMoveState::RightMove, 0.25f},
                          {"left: towards trans_Min", true, CarMoveState::LeftMove, -0.25f},
                          {"without a car: no follow", false, CarMoveState::RightMove, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* car = makePlayer();
        car->carmovestate = c.state;
        Animal6 a = animal6(car);
        // The lamp checks below run for this case too, so the swapping must not depend on a car.
        if (!c.car) a.part->_carParent = nullptr;
        a.part->speed_Target = 0.5f;
        a.part->speed_Main = 0.5f;
        a.part->interval_light = 0.5f;
        std::vector<engine::Ref<engine::SceneObject>> l1, l2;
        for (int i = 0; i < 3; ++i) {
            l1.push_back(child(&a.part->object(), "A" + std::to_string(i)));
            l2.push_back(child(&a.part->object(), "B" + std::to_string(i)));
        }
        a.part->lights1 = l1;
        a.part->lights2 = l2;
        frames(1);
        EXPECT_NEAR(a.target->transform().position().x, c.targetX, 1e-5);
        EXPECT_NEAR(a.moving->transform().position().x, c.targetX / 2, 1e-5);
        // The second list is lit first. With an interval of 0.5 s the lists have swapped once by
        // 0.55 s and are back by 1.05 s; a different lamp is looked at each time.
        EXPECT_FALSE(l1[2]->isActiveSelf());
        EXPECT_TRUE(l2[2]->isActiveSelf());
        run(0.55);
        EXPECT_TRUE(l1[0]->isActiveSelf());
        EXPECT_FALSE(l2[0]->isActiveSelf());
        run(0.5);
        EXPECT_FALSE(l1[1]->isActiveSelf());
        EXPECT_TRUE(l2[1]->isActiveSelf());
        engine::destroyNow(&car->object());
    }
}

TEST_F(AnimalsTest, AnimalNeckSoftensWithSpeed) {
    struct Case {
        const char* name;
        float speed;      // of the head
        float reference;  // speed_reference
        float share;      // of the maximum, settled
        int warnings;
    };
    // The share is 1 minus the squared speed over the reference, never below 0.05: sqrt(50) gives
    // 1 - 50 / 100 = 0.5, and speed 20 gives 400 / 100, so the floor applies. A reference of 0
    // cannot be divided by and leaves the full share with a warning.
    const Case cases[] = {{"at rest", 0, 100, 1, 0},
                          {"half the reference", std::sqrt(50.f), 100, 0.5f, 0},
                          {"at 0.95 of the reference", std::sqrt(95.f), 100, 0.05f, 0},
                          {"beyond the reference", 20, 100, 0.05f, 0},
                          {"reference 0", 20, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().clearLogs();
        auto* car = makePlayer();
        engine::SceneObject* head = child(&car->object(), "Head", {0, 1, 0});
        auto* body = head->add<engine::Body2D>();
        // A kinematic body is not moved by forces, so the springs cannot change the speed that the
        // test sets.
        body->setKind(engine::BodyKind::Kinematic);
        auto* joint1 = head->add<engine::SpringJoint>();
        auto* joint2 = head->add<engine::SpringJoint>();
        joint1->setConnectedBody(car->CarBody.get());
        joint2->setConnectedBody(car->CarBody.get());
        auto* neck = head->add<game::AnimalNeck>();
        neck->springJoint1 = joint1;
        neck->springJoint2 = joint2;
        neck->speed_reference = c.reference;
        frames(1);
        EXPECT_FLOAT_EQ(joint1->frequency(), 4);
        EXPECT_FLOAT_EQ(joint2->frequency(), 3);
        body->setVelocity({c.speed, 0});
        frames(1);
        // Each step closes a twentieth of the gap: for a share of 0.5 the goal is 2, so the first
        // step goes from 4 to 4 - 2 * 0.05 = 3.9.
        EXPECT_NEAR(joint1->frequency(), 4 + (c.share * 4 - 4) * 0.05f, 1e-3);  // 5 % a step
        // After 250 more steps the gap has shrunk by 0.95 to the power of 250, about 3e-6, which
        // is well inside the tolerance.
        for (int i = 0; i < 250; ++i) {
            body->setVelocity({c.speed, 0});
            frames(1);
        }
        EXPECT_NEAR(joint1->frequency(), c.share * 4, 1e-3);
        EXPECT_NEAR(joint2->frequency(), c.share * 3, 1e-3);
        // The part has run for over 250 frames by now, so a count of 1 also shows that the warning
        // is not repeated.
        EXPECT_EQ(warnings("speed_reference"), c.warnings);
        engine::destroyNow(&car->object());
    }
}

TEST_F(AnimalsTest, Animal7AndBearCarPulseForEver) {
    struct Case {
        const char* name;
        bool bear;
        float duration;
        float alphaOut, scaleOut;
    };
    // At the far end of a pulse Animal7's lamp is transparent and shrunk to 0.35, while BearCar's
    // is transparent and shrunk to 0. Both start from alpha 1 and scale 0.8.
    const Case cases[] = {{"Animal7", false, 0.5f, 0, 0.35f}, {"BearCar, lightDuration 1", true, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* o = engine::createObject("Animal");
        engine::SceneObject* lamp = child(o, "Lamp");
        lamp->transform().setLocalScale({0.8f, 0.8f, 0.8f});
        auto* sprite = lamp->add<engine::SpriteRenderer>();
        if (c.bear) {
            auto* bear = o->add<game::BearCar>();
            bear->bearLight = sprite;
            bear->lightDuration = c.duration;
        } else {
            auto* a = o->add<game::Animal7>();
            a->sprites = {sprite};
            a->targets = {lamp};
        }
        frames(1);
        // One frame has already run, so the wait is a frame shorter and ends exactly one duration
        // in, at the far end of the pulse. A second duration brings the lamp back to where it
        // began.
        run(c.duration - kFrame);
        EXPECT_NEAR(sprite->color.a, c.alphaOut, 0.02);
        EXPECT_NEAR(lamp->transform().localScale().x, c.scaleOut, 0.02);
        run(c.duration);
        EXPECT_NEAR(sprite->color.a, 1, 0.02);
        EXPECT_NEAR(lamp->transform().localScale().y, 0.8f, 0.02);
        engine::destroyNow(o);
    }
}

TEST_F(AnimalsTest, Animal8BobsByRadiansAndWrapsAt360) {
    struct Case {
        const char* name;
        int car;  // 0 none, 1 player, 2 rival
        float c;
        float timer;
    };
    // A coefficient of 1 stands for full speed. The rival starts at 355, just below the wrap at
    // 360, and the prop has no car to speed it up.
    const Case cases[] = {{"default phase at rest", 0, 0, 270},
                          {"player at full speed", 1, 1, 270},
                          {"rival past the wrap", 2, 1, 355}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = nullptr;
        if (c.car == 1) {
            auto* car = makePlayer();
            car->coefficient_Speed = c.c;
            root = &car->object();
        } else if (c.car == 2) {
            auto* rival = makeRival();
            rival->coefficient_Speed = c.c;
            root = &rival->object();
        } else {
            root = engine::createObject("Prop");
        }
        engine::SceneObject* o = child(root, "Animal8");
        engine::SceneObject* teeth = child(o, "Teeth", {0.2f, 1, 0});
        engine::SceneObject* lamp = child(o, "Lamp", {0, 2, 0});
        auto* a = o->add<game::Animal8>();  // the rival is found at creation
        // The player is assigned by hand, unlike the rival, so the part has to be under its car
        // before it is added.
        if (c.car == 1) a->_carParent = root->get<game::CarParent>();
        a->trans_Teeth = teeth;
        a->trans_Light = lamp;
        a->height_Teeth = 1;
        a->height_Light = 0.5f;
        a->timer_Teeth = c.timer;
        a->speed_Teeth_Min = 100;
        a->speed_Teeth_Max = 6000;
        frames(1);
        if (c.car == 0) {
            EXPECT_FLOAT_EQ(a->timer_Teeth, 270);
            // The phase number goes into the sine as radians although it wraps at 360: sin(270) is
            // about -0.176, not the -1 of 270 degrees. The teeth move by the full value and the
            // lamp by half of it, as their heights are 1 and 0.5.
            EXPECT_NEAR(teeth->transform().localPosition().y, 1 - 0.176f, 1e-3);
            EXPECT_NEAR(lamp->transform().localPosition().y, 2 - 0.176f * 0.5f, 1e-3);
        }
        float last = a->timer_Teeth;
        bool wrapped = false;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            // The phase otherwise just grows, so a smaller value than in the frame before means
            // that it has wrapped.
            wrapped = wrapped || a->timer_Teeth < last;
            last = a->timer_Teeth;
            EXPECT_LE(a->timer_Teeth, 360);
            EXPECT_NEAR(teeth->transform().localPosition().y, 1 + std::sin(a->timer_Teeth), 1e-4);
            EXPECT_NEAR(teeth->transform().localPosition().x, 0.2f, 1e-6);
        }
        // At full speed the phase has to pass 360 within these frames, while without a car it has
        // to stay below.
        EXPECT_EQ(wrapped, c.car != 0);
        engine::destroyNow(root);
    }
}

}  // namespace
