/*
 * Hands pickups to the car and checks where their effects attach, how they push, sound and scale,
 * and when they vanish. Contact is simulated: touch() calls the pickup's overlap handler with a
 * chosen collider, so pickups can stand far from the car and the tests decide the moment. From
 * there the effects run on ordinary frames, and pushes are measured as the momentum of chassis and
 * wheels together. The last test covers the tuning records that carry effect settings to a JSON
 * file and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/powerups/ActivityProp1.h"
#include "vehicles/powerups/PropEffect.h"
#include "vehicles/powerups/PropEffect1.h"
#include "vehicles/powerups/PropEffect2.h"
#include "vehicles/powerups/PropEffectHalloween.h"
#include "vehicles/powerups/PropInform.h"
#include "vehicles/powerups/StartAnimation.h"

namespace vehicletest {
namespace {

using game::enum_Activity0315;

class Powerups : public CarWorld {
   protected:
    // A template that isn't found fails the test here and gives null, which the callers don't
    // check for.
    engine::SceneObject* pickup(const std::string& name, float x, float y) {
        engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("Prefabs/" + name);
        EXPECT_NE(proto, nullptr) << name;
        return proto ? engine::instantiate(proto, {x, y, 0}, engine::Quat::identity()) : nullptr;
    }
    engine::Collider* chassis() const { return car->object().get<engine::BoxCollider>(); }
    // What a collider of that tag entering the pickup's trigger does.
    static void touch(engine::SceneObject* pickupObject, engine::Collider& other) {
        // A pickup may carry either component, so the contact goes to whichever it has.
        if (auto* p = pickupObject->get<game::ActivityProp1>()) p->onOverlap(engine::Phase::Enter, other);
        if (auto* c = pickupObject->get<game::StartAnimation>()) c->onOverlap(engine::Phase::Enter, other);
    }
    static engine::Collider* tagged(const char* tag) {
        engine::SceneObject* o = engine::createObject(std::string("Toucher ") + tag);
        o->setTag(tag);
        // Far away from the car and the pickups, so that the physics adds no contact of its own to
        // the simulated one.
        o->transform().setPosition({500, 500, 0});
        return o->add<engine::CircleCollider>();
    }
    // The wheels are separate bodies and share in a push, so the chassis alone would show too
    // little.
    float momentumX() const {
        float p = car->CarBody->mass() * car->CarBody->velocity().x;
        for (auto& w : car->wheelBodies) p += w->mass() * w->velocity().x;
        return p;
    }
    float momentumY() const {
        float p = car->CarBody->mass() * car->CarBody->velocity().y;
        for (auto& w : car->wheelBodies) p += w->mass() * w->velocity().y;
        return p;
    }
    int played(const std::string& clip) const {
        int n = 0;
        for (auto& c : playedClips()) n += c == clip;
        return n;
    }
};

TEST_F(Powerups, EachTypeHandsItsEffectsToItsAnchors) {
    spawnPlayer(-100, 1.5f);
    runSeconds(1);
    struct Row {
        enum_Activity0315 type;
        engine::SceneObject* first;
        engine::SceneObject* second;
    };
    // Jump and Xmas have a single anchor. Halloween shares m_effect2Trans with accelerate, which
    // uses it for its first effect.
    const Row rows[] = {
        {enum_Activity0315::jump, car->m_effect1Trans.get(), nullptr},
        {enum_Activity0315::accelerate, car->m_effect2Trans.get(), car->m_effect3Trans.get()},
        {enum_Activity0315::wheelsBurning, car->m_effect4Trans.get(), car->m_effect5Trans.get()},
        {enum_Activity0315::halloween, car->m_transHalloweenEffect.get(), car->m_effect2Trans.get()},
        {enum_Activity0315::Xmas, car->m_transXmasEffect.get(), nullptr},
    };
    for (const Row& r : rows) {
        engine::SceneObject* p = engine::createObject("Pickup");
        auto* trigger = p->add<engine::CircleCollider>();
        trigger->setTrigger(true);
        auto* prop = p->add<game::ActivityProp1>();
        prop->m_collider = trigger;
        prop->m_type = r.type;
        engine::SceneObject* e1 = engine::createObject("E1", p);
        engine::SceneObject* e2 = engine::createObject("E2", p);
        prop->m_effect1 = e1->add<game::PropEffect>();
        prop->m_effect2 = e2->add<game::PropEffect>();
        // Both effects start inactive, so an active one after the touch was switched on by the
        // pickup.
        e1->setActive(false);
        e2->setActive(false);
        touch(p, *chassis());
        EXPECT_FALSE(trigger->enabled());
        EXPECT_FALSE(p->isActiveSelf());
        EXPECT_EQ(e1->transform().parent(), &r.first->transform()) << int(r.type);
        EXPECT_TRUE(e1->isActiveSelf());
        if (r.second) {
            EXPECT_EQ(e2->transform().parent(), &r.second->transform()) << int(r.type);
        } else {
            // An effect without an anchor stays with the pickup and is destroyed along with it.
            EXPECT_EQ(e2->transform().parent(), &p->transform()) << int(r.type);
        }
        runFrames(1);
    }
    // The pickup is switched off at the touch but lives on for about a second, so its removal is
    // checked only after that.
    runSeconds(1.1);
    EXPECT_TRUE(engine::findAllWithTag("Untagged").size() > 0);
    EXPECT_EQ(engine::findByName("Pickup"), nullptr);  // destroyed a second later
}

TEST_F(Powerups, PushFollowsTheDirectionFlagAndTheLimit) {
    // Gravity, LandAngleSumlate and drag are switched off so that a step's change in momentum
    // comes from the effect alone.
    engine::Physics::setGravity({0, 0});
    spawnPlayer(0, 50, 30);
    car->LandAngleSumlate = false;
    car->CarBody->setDrag(0);
    runFrames(2);
    struct Row {
        bool worldX;
        bool limit;
        float speed;
        float px, py;  // momentum per step
    };
    const float c30 = std::cos(30 * 3.14159265f / 180), s30 = std::sin(30 * 3.14159265f / 180);
    // A force of 100 over a 0.02 s step adds 2. Along world x that is (2, 0); along the car's own
    // right at 30 degrees it is (1.73, 1). With the limit at 5, a speed of 6 gets no push and a
    // speed of 4 gets the full one.
    for (const Row& r : {Row{true, false, 0, 2, 0}, Row{false, false, 0, 2 * c30, 2 * s30},
                         Row{true, true, 6, 0, 0}, Row{true, true, 4, 2, 0}}) {
        engine::SceneObject* o = engine::createObject("Push", &car->object());
        auto* e = o->add<game::PropEffect1>();
        e->m_addForce = 100;
        e->m_useVector3Right = r.worldX;
        e->m_ifUseLimit = r.limit;
        e->m_limit = 5;
        // The curve stays at 1 for 100 seconds and so leaves the force unscaled.
        e->m_curveContinue = engine::Curve{{0, 1}, {100, 1}};
        e->Play(car);
        // The row before has left the car with some speed and spin, so both are set again before
        // the momentum is read.
        car->CarBody->setVelocity({r.speed, 0});
        for (auto& w : car->wheelBodies) w->setVelocity({r.speed, 0});
        car->CarBody->setAngularVelocity(0);
        const float px = momentumX(), py = momentumY();
        runFrames(1);
        EXPECT_NEAR(momentumX() - px, r.px, 0.05f) << r.worldX << r.limit << r.speed;
        EXPECT_NEAR(momentumY() - py, r.py, 0.05f) << r.worldX << r.limit << r.speed;
        EXPECT_NEAR(e->m_time, 0.02f, 1e-6f);  // it advances also without a push
        // The effect must go before the next row, or its push would be added to the next one's.
        engine::destroyNow(o);
    }
    EXPECT_EQ(logCount("no animation state; the effect stays and keeps pushing"), 4);  // once per effect
}

TEST_F(Powerups, BurningWheelsPushAndSoundOnceAndScaleByGroundContact) {
    spawnPlayer(-100, 1.5f);
    runSeconds(1.5);
    engine::SceneObject* p = pickup("PickupWheelsBurning", -60, 1);
    runFrames(1);
    clearAudio();
    touch(p, *chassis());
    auto flames = car->object().getAllInChildren<game::PropEffect2>();
    ASSERT_EQ(flames.size(), 2u);
    // The order of the two flames isn't relied on; the one marked m_isLeft belongs to the back
    // wheel.
    game::PropEffect2* back = flames[0]->m_isLeft ? flames[0] : flames[1];
    game::PropEffect2* front = back == flames[0] ? flames[1] : flames[0];
    EXPECT_FLOAT_EQ(back->transform().localScale().x, 2);
    runSeconds(0.5);
    // Two flames but one sound. Likewise only the back flame's timer advances, while the front
    // one's stays at 0.
    EXPECT_EQ(played("skill_fire"), 1);
    EXPECT_GT(back->m_time, 0.4f);
    EXPECT_EQ(front->m_time, 0);
    const engine::Vec3 wheel = car->Wheels[0]->transform().localPosition();
    // The flame follows its wheel, 0.3 behind it and at the same height.
    EXPECT_NEAR(back->transform().localPosition().x, wheel.x - 0.3f, 0.01f);
    EXPECT_NEAR(back->transform().localPosition().y, wheel.y, 0.01f);
    EXPECT_FLOAT_EQ(back->transform().localScale().x, 2);
    car->transform().setPosition({-100, 30, 0});  // in the air
    runFrames(2);
    const float s1 = back->transform().localScale().x;
    runFrames(1);
    // In the air the scale closes 30 % of its distance to 1.5 in each frame: from 2 to 1.85, then
    // to 1.745.
    EXPECT_NEAR(back->transform().localScale().x, s1 + (1.5f - s1) * 0.3f, 1e-4f);
    EXPECT_LT(s1, 2);
}

TEST_F(Powerups, HalloweenHidesTheTailFlamesUntilItsFade) {
    spawnPlayer(-100, 1.5f);
    engine::SceneObject* flame = engine::createObject("TailFlame", &car->object());
    car->m_hideTailFlameEffects = {flame};
    runSeconds(1);
    engine::SceneObject* p = pickup("PickupHalloween", -60, 1);
    runFrames(1);
    touch(p, *chassis());
    EXPECT_FALSE(flame->isActiveSelf());
    // The flame must still be hidden at 2.9 s and be back at 3.1 s, which places its return at
    // about three seconds.
    runSeconds(2.9);
    EXPECT_FALSE(flame->isActiveSelf());
    runSeconds(0.2);
    EXPECT_TRUE(flame->isActiveSelf());
    runSeconds(1.6);
    // Passing true also finds inactive objects, so an empty result means that the effect is really
    // gone and not just switched off.
    EXPECT_TRUE(car->object().getAllInChildren<game::PropEffectHalloween>(true).empty());
}

TEST_F(Powerups, SpeedEffectRunsItsAnimationsAndIsRemovedAfterItsEnd) {
    spawnPlayer(-100, 1.5f);
    runSeconds(1);
    engine::SceneObject* p = pickup("PickupAccelerate", -60, 1);
    runFrames(1);
    clearAudio();
    touch(p, *chassis());
    EXPECT_EQ(car->object().getAllInChildren<game::PropEffect1>().size(), 2u);
    runFrames(1);
    // Unlike the burning wheels, both speed effects play their sound.
    EXPECT_EQ(played("skill_speedup"), 2);
    runSeconds(2.4);  // 2 s, then the 0.3 s end animation
    // At this point the effects are only inactive; the search with true further down shows that
    // they are destroyed later.
    EXPECT_TRUE(car->object().getAllInChildren<game::PropEffect1>().empty());
    runSeconds(1.2);
    EXPECT_TRUE(car->object().getAllInChildren<game::PropEffect1>(true).empty());

    // An end animation the skeleton does not know removes the effect at once.
    engine::SceneObject* q = pickup("PickupJump", -60, 1);
    auto* effect = q->getInChildren<game::PropEffect1>(true);
    // Changed while the effect is still inactive on its pickup, before it starts to play.
    effect->m_endAnim = "no_such_end";
    runFrames(1);
    touch(q, *chassis());
    runSeconds(0.6);
    EXPECT_FALSE(effect->object().isActiveSelf());
    EXPECT_EQ(logCount("no end animation 'no_such_end'"), 1);
}

TEST_F(Powerups, CoinsGoForAnyCarSoundOnlyOnScreenAndVanishAfterPointSeven) {
    spawnPlayer(-100, 1.5f);
    runSeconds(0.5);
    struct Row {
        const char* tag;
        float x;  // -94: in view, clear of the car; 400: off screen
        bool collected;
        int sounds;
    };
    // Rivals collect coins as well. The coin at x = 400 goes without a sound because it is off
    // screen, and an untagged collider leaves the coin alone.
    for (const Row& r :
         {Row{"Player", -94, true, 1}, Row{"Wheel", -94, true, 1}, Row{"AutoPlayer", -94, true, 1},
          Row{"AutoWheel", 400, true, 0}, Row{"Untagged", -94, false, 0}}) {
        engine::SceneObject* coin = pickup("Coin", r.x, 2);
        // The reference turns false once the coin is destroyed, so it can be tested after the raw
        // pointer has become invalid.
        engine::Ref<engine::SceneObject> alive(coin);
        runFrames(2);  // a visibility pass
        clearAudio();
        touch(coin, *tagged(r.tag));
        EXPECT_EQ(played("coin_magic"), r.sounds) << r.tag;
        EXPECT_EQ(!coin->get<engine::Collider>()->enabled(), r.collected) << r.tag;
        // 0.66 s and then 0.72 s lie on either side of the 0.7 s after which a collected coin
        // vanishes.
        runSeconds(0.66);
        EXPECT_TRUE(alive) << r.tag;
        runSeconds(0.06);
        EXPECT_EQ(!alive, r.collected) << r.tag;
        if (alive) engine::destroyNow(alive.get());
    }
}

TEST_F(Powerups, ErrorsRivalsAndLostCars) {
    spawnPlayer(-100, 1.5f);
    runSeconds(1);
    // A "Player" collider without a car.
    engine::SceneObject* p = pickup("PickupJump", -60, 1);
    runFrames(1);
    // The tag alone gets the collider past the first check, but no car belongs to it. The error
    // names the collider's object, and the pickup is used up all the same.
    touch(p, *tagged("Player"));
    EXPECT_EQ(logCount("找不到玩家车辆脚本，碰撞体为：Toucher Player"), 1);
    EXPECT_FALSE(p->isActiveSelf());
    // A rival passing does nothing.
    engine::SceneObject* q = pickup("PickupJump", -60, 1);
    runFrames(1);
    touch(q, *tagged("AutoPlayer"));
    EXPECT_TRUE(q->isActiveSelf());
    EXPECT_TRUE(q->get<engine::Collider>()->enabled());
    // A flame for a car without wheels.
    engine::SceneObject* o = engine::createObject("Flame", &car->object());
    auto* flame = o->add<game::PropEffect2>();
    // Emptied before Play(), which looks for the wheel that the flame is to follow.
    car->Wheels.clear();
    flame->Play(car);
    EXPECT_EQ(logCount("找不到轮胎"), 1);
    // An effect whose car is gone stops pushing.
    auto* e = engine::createObject("Loose")->add<game::PropEffect1>();
    e->m_addForce = 100;
    e->m_curveContinue = engine::Curve{{0, 1}, {100, 1}};
    e->Play(car);
    engine::destroyNow(&car->object());
    runFrames(3);
    EXPECT_FALSE(e->m_car);
}

TEST_F(Powerups, TuningRecordsRoundTrip) {
    const std::string dir = (std::filesystem::temp_directory_path() / "vehicles_tuning").string();
    std::filesystem::create_directories(dir);
    std::vector<game::PropEffect*> effects;
    for (int i = 0; i < 3; ++i) effects.push_back(engine::createObject("E")->add<game::PropEffect>());
    effects[0]->m_ifUseLimit = false;
    effects[0]->m_useVector3Right = true;
    effects[0]->m_limit = 16.25f;
    effects[0]->m_addForce = 0.1f;
    effects[1]->m_ifUseLimit = true;
    effects[1]->m_addForce = 120;
    std::vector<game::PropInform> records{game::PropInform(*effects[0]), game::PropInform(*effects[1])};
    // Records are matched to effects by position, not by name, so the order of this list matters.
    ASSERT_TRUE(game::WriteTuningFile(dir, "Level1", records));
    auto text = engine::files::readText(dir + "/Level1.json");
    ASSERT_TRUE(text.ok);
    // A result of 0 means that the file starts with exactly this text. The flags are written as
    // strings and the numbers as plain numbers.
    EXPECT_EQ(text.bytes.find(
                  R"({"m_array":[{"m_useLimit":"false","m_limitSpeed":16.25,"m_useVector3Right":"true",)"),
              0u);
    auto back = game::ReadTuningFile(dir, "Level1");
    ASSERT_EQ(back.size(), 2u);
    // Set to another value first, so that the 0.1 checked below must come from the file.
    effects[2]->m_addForce = 7;
    std::vector<game::PropEffect*> two{effects[2], effects[1]};
    game::ApplyTuning({back[0], back[1], back[1]}, two);  // the extra record is ignored
    EXPECT_FALSE(effects[2]->m_ifUseLimit);
    EXPECT_TRUE(effects[2]->m_useVector3Right);
    EXPECT_EQ(effects[2]->m_limit, 16.25f);
    EXPECT_EQ(effects[2]->m_addForce, 0.1f);
    EXPECT_TRUE(effects[1]->m_ifUseLimit);

    struct Row {
        const char* text;
        size_t records;
    };
    // Flags are compared with the exact text "true", so "True" reads as false. Text that isn't
    // JSON, or a string where a number belongs, gives no records at all.
    for (const Row& r : {Row{R"({"m_array":[{"m_useLimit":"True","m_useVector3Right":"true"}]})", 1},
                         Row{"not json", 0}, Row{R"({"m_array":[{"m_limitSpeed":"fast"}]})", 0}}) {
        std::ofstream(dir + "/Odd.json") << r.text;
        auto got = game::ReadTuningFile(dir, "Odd");
        ASSERT_EQ(got.size(), r.records) << r.text;
        if (r.records) {
            // Starts as true, so the false below must have been written by the record.
            effects[0]->m_ifUseLimit = true;
            game::ApplyTuning(got, effects);
            EXPECT_FALSE(effects[0]->m_ifUseLimit);  // "True" is not "true"
            EXPECT_TRUE(effects[0]->m_useVector3Right);
            EXPECT_EQ(effects[0]->m_addForce, 0);  // a missing number reads 0
        }
    }
    // A file that doesn't exist reads as an empty list. A name that leads out of the directory is
    // refused on writing.
    EXPECT_TRUE(game::ReadTuningFile(dir, "Missing").empty());
    EXPECT_FALSE(game::WriteTuningFile(dir, "../escape", records));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vehicletest
