/*
 * Checks the driving effects of a vehicle: flames, bubbles, thruster, exhaust animation, feathers,
 * sparks and dust. The usual path is to build a car or rival with the fixture, hang the component
 * on a child object, set move state and velocity by hand, step frames, then read the scale or the
 * particle settings it wrote. Collisions and overlaps are fed in as direct calls, so no bodies
 * have to touch. Component fields are filled before the first frame. Tests that loop over cases
 * with cars destroy them at the end of each pass, because some components look up a car for
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/flames/CarMoveParticle.h"
#include "vehicles/parts/flames/Engine7.h"
#include "vehicles/parts/flames/ExhaustPipe.h"
#include "vehicles/parts/flames/Feather.h"
#include "vehicles/parts/flames/MaxFire.h"
#include "vehicles/parts/flames/PaoPaoFire.h"
#include "vehicles/parts/flames/Thruster.h"

using game::AutoCarMoveState;
using game::CarMoveState;

namespace {

// Adds a way to hit a car without physics, for the components that react to hard bumps.
class FlamesTest : public partstest::PartsTest {
   protected:
    // Fills in the relative velocity and leaves the rest of the collision at its defaults, so a
    // component tested this way can judge a hit by that velocity alone.
    engine::Collision hit(float x, float y) {
        engine::Collision c;
        c.relativeVelocity = {x, y};
        return c;
    }
    // Raises the enter event on the car's own relay, inside the call. Listeners have already
    // reacted when it returns, so a test can check the result without stepping a frame, but they
    // must have subscribed in an earlier frame.
    void bump(game::CarParent* car, float x, float y) {
        game::Collider2DEvent::Get(&car->object())->Event_ColliderEnter2D(&car->object(), hit(x, y));
    }
};

// The flame grows towards a target scale picked from the move state and speed: 0 when off, 2 when
// driving, 1 near top speed or when there is no enabled car to follow. The particle settings
// shrink in proportion to that scale.
TEST_F(FlamesTest, MaxFireFollowsTheMoveStateAndSpeedOfItsCar) {
    enum class Car { Player, Rival, DisabledPlayer, None };
    struct Case {
        const char* name;
        Car car;
        // Kept as int because players and rivals use different enums; the loop casts it back
        // according to the car column, so a row must pair the right enum with its car.
        int state;  // CarMoveState or AutoCarMoveState
        float vx;
        bool title;
        // The flame eases in, so after one second it is held to a lower bound, 1.8 of 2 or 0.9 of
        // 1. A 0 switches the check to exact equality, since a flame that stays off must not grow
        // at all.
        float scaleAt1s;  // at least (0: exactly 0)
        float settled;    // scale x after 3 s
        float alpha;      // start colour alpha of its particles
    };
    const int right = static_cast<int>(CarMoveState::RightMove);
    // The 21.9 and 22 rows straddle the limit for a top speed of 30: 30 - 8 = 22 already gives the
    // smaller flame, so the limit itself belongs to the fast side. AutoMove lights the flame just
    // on the title car.
    const Case cases[] = {
        {"player at rest", Car::Player, static_cast<int>(CarMoveState::Idle), 0, false, 0, 0, 1},
        {"player standing in Normal", Car::Player, static_cast<int>(CarMoveState::Normal), 0, false, 0, 0, 1},
        {"player driving right", Car::Player, right, 10, false, 1.8f, 2, 1},
        {"player driving left", Car::Player, static_cast<int>(CarMoveState::LeftMove), -10, false, 1.8f, 2,
         1},
        {"player just below MaxSpeed - 8", Car::Player, right, 21.9f, false, 1.8f, 2, 1},
        {"player at MaxSpeed - 8", Car::Player, right, 22, false, 0.9f, 1, 1},
        {"title car in AutoMove", Car::Player, static_cast<int>(CarMoveState::AutoMove), 5, true, 1.8f, 2, 1},
        {"race car in AutoMove", Car::Player, static_cast<int>(CarMoveState::AutoMove), 5, false, 0, 0, 1},
        {"disabled controller", Car::DisabledPlayer, static_cast<int>(CarMoveState::Idle), 0, false, 0.9f, 1,
         1},
        {"no car", Car::None, 0, 0, false, 0.9f, 1, 1},
        {"rival driving", Car::Rival, static_cast<int>(AutoCarMoveState::Normal), 10, false, 1.8f, 2, 0.5f},
        {"rival backing up", Car::Rival, static_cast<int>(AutoCarMoveState::LeftMove), -3, false, 1.8f, 2,
         0.5f},
        {"rival at the start", Car::Rival, static_cast<int>(AutoCarMoveState::StartIdle), 0, false, 0, 0,
         0.5f},
        {"rival idling", Car::Rival, static_cast<int>(AutoCarMoveState::Idle), 0, false, 0, 0, 0.5f},
        {"rival out of control", Car::Rival, static_cast<int>(AutoCarMoveState::LoseControl), 10, false, 0, 0,
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = nullptr;
        if (c.car == Car::Rival) {
            auto* rival = makeRival();
            rival->carmovestate = static_cast<AutoCarMoveState>(c.state);
            setVx(rival, c.vx);
            root = &rival->object();
        } else if (c.car != Car::None) {
            auto* car = makePlayer();
            car->carmovestate = static_cast<CarMoveState>(c.state);
            car->isInTitle = c.title;
            // A disabled controller in Idle settles at 1, while an enabled one in Idle settles at
            // 0, so the flame has to look at the enabled flag before the state.
            car->setEnabled(c.car != Car::DisabledPlayer);
            setVx(car, c.vx);
            root = &car->object();
        } else {
            root = engine::createObject("Showcase");
        }
        engine::SceneObject* flameObject = child(root, "Flame");
        auto* ps = child(flameObject, "Smoke")->add<engine::ParticleSystem>();
        auto* flame = flameObject->add<game::MaxFire>();
        // The particle list must be set before the first frame, as the later checks read the
        // values the flame writes into this system.
        flame->Ps = {ps};
        frames(1);
        // Flattened in z from the first frame on and still 0 at the end; just x and y take part in
        // the growth.
        EXPECT_EQ(flameObject->transform().localScale().z, 0);
        run(1);
        const float at1s = flameObject->transform().localScale().x;
        if (c.scaleAt1s == 0)
            EXPECT_EQ(at1s, 0);
        else
            EXPECT_GT(at1s, c.scaleAt1s);
        // Brings the total to 3 s, by when the easing has to be within 0.001 of its target.
        run(2);
        const engine::Vec3 s = flameObject->transform().localScale();
        EXPECT_NEAR(s.x, c.settled, 1e-3);
        EXPECT_NEAR(s.y, c.settled, 1e-3);
        EXPECT_EQ(s.z, 0);
        // Scale 2 stands for full strength, so settled / 2 is the share applied to size 0.15,
        // speed 4 and rate 15. A flame settled at 1 gives 0.075, 2 and 7.5, and one at 0 gives
        // zero for each.
        EXPECT_NEAR(ps->startSize.max, c.settled / 2 * 0.15f, 1e-3);
        EXPECT_NEAR(ps->startSpeed.max, c.settled / 2 * 4, 1e-3);
        EXPECT_NEAR(ps->emission.rateOverTime, c.settled / 2 * 15, 1e-2);
        // Rival flames are drawn at half alpha, and this holds even while the flame is off.
        EXPECT_FLOAT_EQ(ps->startColor.max.a, c.alpha);
        engine::destroyNow(root);
    }
    EXPECT_EQ(errors(), 0);
}

// Moving an object under a parent of scale 0 and out again is where dividing by that scale could
// put infinity or NaN into its position. An idle car's flame is such a parent.
TEST_F(FlamesTest, AChildUnderAFlameAtZeroScaleKeepsAValidTransform) {
    auto* car = makePlayer();
    engine::SceneObject* flameObject = child(&car->object(), "Flame");
    flameObject->add<game::MaxFire>();
    frames(2);
    // Precondition of the test: with a flame of any other size the two moves below would prove
    // nothing.
    ASSERT_EQ(flameObject->transform().localScale().x, 0);
    engine::SceneObject* spark = child(&car->object(), "Spark", {1, 2, 0});
    spark->transform().setParent(&flameObject->transform(), true);
    spark->transform().setParent(&car->object().transform(), true);
    frames(2);
    EXPECT_TRUE(game::carread::finite(spark->transform().position()));
    EXPECT_TRUE(game::carread::finite(spark->transform().localPosition()));
}

// Calls the rate calculation directly, with velocity and top speed as arguments, so no car and no
// frames are needed.
TEST_F(FlamesTest, PaoPaoFireRateBySpeedAndSettings) {
    struct Case {
        const char* name;
        bool special;
        float referenceSpeed;
        bool lower;
        float lowerSpeed;
        float carMaxSpeed;
        float vx;
        float rate;
    };
    // The first row fits |14.5| / (30 - 1) = 0.5 of the maximum 10, hence 5; with MaxSpeed 1 that
    // divisor would be 0, so the rate falls back to 0 and is raised to the minimum 3. With a
    // reference speed, 6 / 12 gives 5, 1 / 12 is lifted to one half and 24 / 12 is capped at 1.
    // The lower limit cuts to 0 below 2 but not at 2, and that 0 is not raised to 3.
    const Case cases[] = {
        {"share of top speed", false, 12, false, 0, 30, 14.5f, 5},
        {"either direction", false, 12, false, 0, 30, -14.5f, 5},
        {"at rest: clamped up to MinEmitSpeed", false, 12, false, 0, 30, 0, 3},
        {"fast: clamped down to MaxEmitSpeed", false, 12, false, 0, 30, 60, 10},
        {"MaxSpeed 1: speed rate 0, then the clamp", false, 12, false, 0, 1, 14.5f, 3},
        {"reference speed", true, 12, false, 0, 30, 6, 5},
        {"reference speed, slow: minPercent", true, 12, false, 0, 30, 1, 5},
        {"reference speed, fast: full", true, 12, false, 0, 30, 24, 10},
        {"reference speed 0: ratio 0", true, 0, false, 0, 30, 24, 5},
        {"below the lower limit", false, 12, true, 2, 30, 1.5f, 0},
        {"at the lower limit", false, 12, true, 2, 30, 2, 3},
    };
    // One component serves every row, so each pass has to write all four settings or a value from
    // the previous row would leak in.
    auto* bubbles = engine::createObject("Bubbles")->add<game::PaoPaoFire>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bubbles->useSpecialReferenceSpeed = c.special;
        bubbles->referenceSpeed = c.referenceSpeed;
        bubbles->useLowerSpeedLimit = c.lower;
        bubbles->lowerSpeed = c.lowerSpeed;
        EXPECT_FLOAT_EQ(bubbles->DrivingRate(c.vx, c.carMaxSpeed), c.rate);
    }
}

// The emitter takes its rate from the player's car even when it sits on a rival; the rival it
// hangs on decides just the alpha.
TEST_F(FlamesTest, PaoPaoFireFollowsTheFirstPlayerCarAlsoOnARival) {
    struct Case {
        const char* name;
        bool player;
        bool onRival;
        CarMoveState state;
        float rateAfterOneStep;
        float alpha;
        int warnings;
    };
    // Driving sets the rate at once: 10 becomes 5 in one frame. Stopping eases by 5 x 0.02 s = 0.1
    // of the distance to 3, so 10 becomes 9.3. Without a player car the same easing applies.
    const Case cases[] = {
        {"player driving", true, false, CarMoveState::RightMove, 5, 1, 0},
        {"player stopped: 5 x step towards MinEmitSpeed", true, false, CarMoveState::Normal,
         10 + (3 - 10) * 0.1f, 1, 0},
        {"on a rival, the player's state", true, true, CarMoveState::LeftMove, 5, 0.5f, 0},
        {"no player car", false, true, CarMoveState::Normal, 10 + (3 - 10) * 0.1f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Warnings are counted per row, so those of the previous row must go first.
        h().clearLogs();
        partstest::StubCar* car = c.player ? makePlayer() : nullptr;
        if (car) {
            car->carmovestate = c.state;
            setVx(car, 14.5f);
        }
        // A row without a player must set onRival, since car is null there and the other branch
        // dereferences it.
        engine::SceneObject* root = c.onRival ? &makeRival()->object() : &car->object();
        engine::SceneObject* pipe = child(root, "Pipe");
        auto* ps = pipe->add<engine::ParticleSystem>();
        ps->emission.rateOverTime = 10;
        auto* renderer = pipe->add<engine::ParticleRenderer>();
        pipe->add<game::PaoPaoFire>();
        frames(1);
        EXPECT_FLOAT_EQ(ps->emission.rateOverTime, c.rateAfterOneStep);
        EXPECT_EQ(renderer->sortingOrder, 33);
        EXPECT_FLOAT_EQ(ps->startColor.max.a, c.alpha);
        frames(3);
        // Four frames have run by now, so a count of 1 also shows that the warning is not repeated
        // every frame.
        EXPECT_EQ(warnings("no CarParent"), c.warnings);
        // A car left over would be found by the next row and spoil the one that expects no player.
        // When the pipe sits on the player, root is this same object, so it must be destroyed just
        // once.
        if (car) engine::destroyNow(&car->object());
        if (c.onRival) engine::destroyNow(root);
    }
}

// Both react to the size of vx, not its sign, and level off at 10.
TEST_F(FlamesTest, ThrusterAndExhaustPipeFollowTheSpeed) {
    struct Case {
        float vx;
        float thrusterScale;
        float pipeTimeScale;
    };
    // Thruster scale is |vx| / 10 held between 0.1 and 1: 0.5 gives 0.05 and is raised to 0.1. The
    // pipe's time scale is 1 + |vx| / 5 up to 3: 0.5 gives 1.1, 5 gives 2, and 25 stays at 3.
    const Case cases[] = {{0, 0.1f, 1}, {0.5f, 0.1f, 1.1f}, {-5, 0.5f, 2},
                          {10, 1, 3},   {-10, 1, 3},        {25, 1, 3}};
    auto* car = makePlayer();
    auto* thruster = child(&car->object(), "Thruster")->add<game::Thruster>();
    thruster->_CarBodyRig = car->CarBody;
    engine::SceneObject* pipeObject = child(&car->object(), "Pipe");
    engine::SkeletonAnimation* skeleton = addSkeleton(pipeObject, {{"run", 0.5f}});
    pipeObject->add<game::ExhaustPipe>()->mCarBodyRig = car->CarBody;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        setVx(car, c.vx);
        frames(2);
        EXPECT_NEAR(thruster->transform().localScale().x, c.thrusterScale, 1e-5);
        EXPECT_NEAR(skeleton->timeScale, c.pipeTimeScale, 1e-5);
    }
    // Without a body to read, the thruster must leave its scale alone and log one error, not one
    // per frame. The odd scale 0.7 would give away a write.
    auto* loose = engine::createObject("Loose")->add<game::Thruster>();
    loose->transform().setLocalScale({0.7f, 0.7f, 0.7f});
    frames(3);
    EXPECT_EQ(loose->transform().localScale().x, 0.7f);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error, "_CarBodyRig"), 1);
}

// Two separate effects: a steady stream that follows the move state, and a burst on a hard bump
// that is then locked for 3 s.
TEST_F(FlamesTest, FeatherFliesWhileDrivingAndBurstsOncePerThreeSeconds) {
    auto* car = makePlayer();
    engine::SceneObject* holder = child(&car->object(), "Feathers");
    auto* idle = child(holder, "Idle")->add<engine::ParticleSystem>();
    idle->emission.rateOverTime = 0;
    auto* burst = child(holder, "Burst")->add<engine::ParticleSystem>();
    // The burst system neither loops nor runs at the start, so when it emits, the component has
    // started it.
    burst->loop = false;
    burst->stop();
    auto* feather = holder->add<game::Feather>();
    feather->_CarParent = car;
    feather->_idle = idle;
    feather->_outBurst = {burst};
    // Lets the component start and hook up to the car before the first bump is sent.
    frames(1);

    struct Step {
        const char* name;
        CarMoveState state;
        float hitX, hitY;  // a bump before the frames; 0, 0 for none
        double seconds;
        float idleRate;
        bool busy;
    };
    // The steps share one clock. The hard bump starts the lock; the second comes 1 s later and the
    // check after it falls at 2.8 s, still busy. At 3.1 s the lock is over, so the second bump did
    // not extend it, or it would last until 4 s. A hit of exactly 5 is too soft, and the stream
    // keeps its rate of 8 during the burst.
    const Step steps[] = {
        {"driving right", CarMoveState::RightMove, 0, 0, 0.1, 8, false},
        {"stopped", CarMoveState::Normal, 0, 0, 0.1, 0, false},
        {"a soft bump (5, 0)", CarMoveState::Normal, 5, 0, 0.1, 0, false},
        {"a hard bump (0, -5.1)", CarMoveState::LeftMove, 0, -5.1f, 1, 8, true},
        {"a second bump within 3 s", CarMoveState::LeftMove, 9, 0, 1.8, 8, true},
        {"3 s after the first", CarMoveState::LeftMove, 0, 0, 0.3, 8, false},
    };
    int bursts = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        car->carmovestate = s.state;
        const bool wasEmitting = burst->isEmitting();
        if (s.hitX != 0 || s.hitY != 0) bump(car, s.hitX, s.hitY);
        // Compared right around the bump, before any frame runs, so a burst counts when the event
        // call itself starts it.
        if (!wasEmitting && burst->isEmitting()) ++bursts;
        run(s.seconds);
        EXPECT_FLOAT_EQ(idle->emission.rateOverTime, s.idleRate);
        EXPECT_EQ(feather->burstBusy, s.busy);
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_FALSE(burst->isEmitting());  // stopped when the 3 s ran out
    EXPECT_TRUE(idle->isEmitting());

    // On a rival template _CarParent stays unset: no feathers, one log line.
    auto* rival = makeRival();
    auto* stray = child(&rival->object(), "Feathers")->add<game::Feather>();
    auto* strayIdle = child(&stray->object(), "Idle")->add<engine::ParticleSystem>();
    // Starts from 0 so that any rate the component set would show up below.
    strayIdle->emission.rateOverTime = 0;
    stray->_idle = strayIdle;
    run(0.5);
    EXPECT_EQ(strayIdle->emission.rateOverTime, 0);
    EXPECT_EQ(warnings("_CarParent is not set"), 1);
}

// Same lock as for the feathers, checked on the clock of the first hit.
TEST_F(FlamesTest, Engine7BurstsOncePerThreeSecondsAndNeedsItsCar) {
    struct Step {
        double at;  // seconds after the first hit
        float hitX, hitY;
        bool plays;
    };
    // The hits at 1 and 2.9 s are swallowed and do not restart the lock; otherwise the one at 3.1
    // s would still be refused. Either axis and either sign can trigger.
    const Step steps[] = {
        {0, 6, 0, true}, {1, 0, 9, false}, {2.9, -7, 0, false}, {3.1, 0, -5.5f, true}, {3.3, 0, 4.9f, false}};
    auto* car = makePlayer();
    auto* burst = child(&car->object(), "Sparks")->add<engine::ParticleSystem>();
    burst->loop = false;
    burst->duration = 0.05f;
    auto* engine7 = child(&car->object(), "Engine")->add<game::Engine7>();
    engine7->_CarParent = car;
    engine7->bursts = {burst};
    frames(1);
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        run(s.at - now);
        now = s.at;
        // Clears what an earlier hit may have left running, so the check after the bump speaks for
        // this bump alone.
        burst->stop();
        bump(car, s.hitX, s.hitY);
        EXPECT_EQ(burst->isEmitting(), s.plays);
    }

    auto* rival = makeRival();
    auto* loose = child(&rival->object(), "Engine")->add<game::Engine7>();
    frames(1);
    // With no car assigned it stays armed and does not fall back to the car it hangs under: the
    // rival has no event relay at all.
    EXPECT_TRUE(loose->burstArmed);
    EXPECT_EQ(rival->object().get<game::Collider2DEvent>(), nullptr);  // no subscription
}

// Dust needs both ground contact and a driving state. Contacts are reported by hand, and the
// component keeps them between steps.
TEST_F(FlamesTest, CarMoveParticleDustOnlyOnTheGroundWhileDriving) {
    auto* camera = engine::createObject("Main Camera")->add<game::CameraFollowCar>();
    camera->moveSmokeColor = engine::Color(0.6f, 0.5f, 0.3f, 1);
    // A disabled camera component still supplies the smoke colour, which the dust copies at its
    // start.
    camera->setEnabled(false);
    auto* car = makePlayer();
    car->MaxSpeed = 30;
    engine::SceneObject* dustObject = child(&car->object(), "Dust");
    auto* dust = child(dustObject, "Particles")->add<engine::ParticleSystem>();
    auto* renderer = dust->object().add<engine::ParticleRenderer>();
    auto* mover = dustObject->add<game::CarMoveParticle>();
    // Placed far from the car so that physics reports no contact of its own and the overlaps
    // passed in below are the whole story.
    auto piece = [](const char* name, int layer, const char* tag) {
        engine::SceneObject* o = engine::createObject(name);
        o->transform().setPosition({1000, 1000, 0});
        o->setLayer(layer);
        o->setTag(tag);
        return o->add<engine::BoxCollider>();
    };
    engine::Collider* ground1 = piece("Ground1", 10, "Untagged");
    engine::Collider* ground2 = piece("Ground2", 10, "Untagged");
    engine::Collider* water = piece("Water", 4, "Water");
    // Same layer as the ground pieces; the tag alone makes it a surface without dust.
    engine::Collider* soil = piece("Soil", 10, "Soil");
    frames(1);
    EXPECT_EQ(renderer->sortingOrder, 60);
    EXPECT_FLOAT_EQ(dust->startColor.max.r, 0.6f);
    // The reference is taken from the car's MaxSpeed, which is why that is set before the first
    // frame.
    EXPECT_FLOAT_EQ(mover->speedReference, 30);

    using engine::Phase;
    struct Step {
        const char* name;
        engine::Collider* other;
        Phase phase;
        CarMoveState state;
        bool emitting;
    };
    // Order matters, as a row without a collider inherits the contacts so far. Entering ground2
    // before leaving ground1 must keep the dust on, so one exit may not cancel the other contact.
    // Water and soil switch it off although ground2 is still touched, and leaving the water brings
    // it back.
    const Step steps[] = {
        {"in the air", nullptr, Phase::Enter, CarMoveState::RightMove, false},
        {"on the ground", ground1, Phase::Enter, CarMoveState::RightMove, true},
        {"standing", nullptr, Phase::Enter, CarMoveState::Normal, false},
        {"driving left", nullptr, Phase::Enter, CarMoveState::LeftMove, true},
        {"in AutoMove", nullptr, Phase::Enter, CarMoveState::AutoMove, true},
        {"braking", nullptr, Phase::Enter, CarMoveState::DrafCar, false},
        {"across a seam", ground2, Phase::Enter, CarMoveState::RightMove, true},
        {"off the first piece", ground1, Phase::Exit, CarMoveState::RightMove, true},
        {"in water", water, Phase::Enter, CarMoveState::RightMove, false},
        {"out of the water", water, Phase::Exit, CarMoveState::RightMove, true},
        {"on soil", soil, Phase::Enter, CarMoveState::RightMove, false},
        {"off the soil and the ground", soil, Phase::Exit, CarMoveState::RightMove, false},
    };
    setVx(car, 10);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // This step needs two exits, and a row holds one. The ground piece is released here, so
        // that after the soil exit no contact remains.
        if (s.name == std::string("off the soil and the ground")) mover->onOverlap(Phase::Exit, *ground2);
        if (s.other) mover->onOverlap(s.phase, *s.other);
        car->carmovestate = s.state;
        frames(1);
        EXPECT_EQ(dust->emission.enabled, s.emitting);
        if (s.emitting) {
            // Rate is 60 times the share of the reference speed: 60 x 10 / 30 = 20.
            EXPECT_NEAR(dust->emission.rateOverTime, 60 * 10 / 30.f, 1e-4);
        }
    }
}

// Covers a reference speed of 0, which must give rate 0 and not a division by zero, and an emitter
// with no car above it, which is switched off.
TEST_F(FlamesTest, CarMoveParticleGuards) {
    struct Case {
        const char* name;
        bool car;
        float maxSpeed;
        bool emitting;
        float rate;
        const char* warning;
    };
    const Case cases[] = {
        {"speedReference 0", true, 0, true, 0, "no CameraFollowCar"},
        {"no car", false, 30, false, 10, "no CarParent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().clearLogs();
        engine::SceneObject* root = nullptr;
        if (c.car) {
            auto* car = makePlayer();
            car->MaxSpeed = c.maxSpeed;
            car->carmovestate = CarMoveState::RightMove;
            setVx(car, 10);
            root = &car->object();
        } else {
            root = engine::createObject("Prop");
        }
        engine::SceneObject* dustObject = child(root, "Dust");
        auto* dust = dustObject->add<engine::ParticleSystem>();
        // A non-zero starting rate tells the two cases apart: 0 was written by the component, 10
        // means it left the rate untouched.
        dust->emission.rateOverTime = 10;
        dust->startColor = engine::Color(0.2f, 0.2f, 0.2f, 1);
        auto* mover = dustObject->add<game::CarMoveParticle>();
        engine::SceneObject* ground = engine::createObject("Ground");
        ground->setLayer(10);
        ground->transform().setPosition({1000, 1000, 0});
        frames(1);
        mover->onOverlap(engine::Phase::Enter, *ground->add<engine::BoxCollider>());
        frames(2);
        EXPECT_EQ(dust->emission.enabled, c.emitting);
        EXPECT_FLOAT_EQ(dust->emission.rateOverTime, c.rate);
        EXPECT_FLOAT_EQ(dust->startColor.max.r, 0.2f);  // no camera: the template colour stays
        EXPECT_EQ(warnings(c.warning), 1);
        engine::destroyNow(root);
        // The ground is not a child of root and would otherwise stay for the next row.
        engine::destroyNow(ground);
    }
}

}  // namespace
