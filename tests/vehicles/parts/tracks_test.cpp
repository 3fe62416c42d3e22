/*
 * Checks the tread parts: TrackAnim, which picks a tread animation whenever the car's move state
 * changes, and TrackControlPoint, which handles the wheels' colliders, springs and track points.
 * The TrackAnim tests run one frame so the part records its first state, write a new state into
 * the stub car and run one more frame. They freeze the skeleton in between, so the track time read
 * afterwards is the one the part chose. The wheel tests place kinematic bodies at known distances
 * from their rest positions and read the joints and points after a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/wheel_joint.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/tracks/TrackAnim.h"
#include "vehicles/parts/tracks/TrackControlPoint.h"

using game::AutoCarMoveState;
using game::CarMoveState;

namespace {

class TracksTest : public partstest::PartsTest {
   protected:
    // Every skeleton begins with tread looping, the first clip. The two move clips last 1 s each,
    // so a mirrored track time is 1 minus the old one; flat has no length and serves the
    // empty-loop test.
    engine::SkeletonAnimation* tread(engine::SceneObject* root) {
        engine::SceneObject* o = child(root, "Tread");
        return addSkeleton(o,
                           {{"tread", 2}, {"move_right", 1}, {"move_left", 1}, {"stop", 0.5f}, {"flat", 0}});
    }
    static std::string current(engine::SkeletonAnimation* s) {
        return s->state()->getCurrent(0).animationName();
    }
    static float trackTime(engine::SkeletonAnimation* s) { return s->state()->getCurrent(0).trackTime(); }
};

TEST_F(TracksTest, TrackAnimStartsByThePlayerCarsState) {
    struct Case {
        CarMoveState state;
        const char* animation;
    };
    const Case cases[] = {{CarMoveState::Idle, "stop"},
                          {CarMoveState::RightMove, "move_right"},
                          {CarMoveState::LeftMove, "move_left"},
                          {CarMoveState::Normal, "tread"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        auto* car = makePlayer();
        car->carmovestate = c.state;
        engine::SkeletonAnimation* s = tread(&car->object());
        auto* track = s->object().add<game::TrackAnim>();
        track->m_trackSkeletonAnim = s;
        frames(1);
        EXPECT_EQ(current(s), c.animation);
        // The first frame records the state as well, so it does not count as a change on the next
        // one.
        EXPECT_EQ(track->m_preCarMoveState, c.state);
        engine::destroyNow(&car->object());
    }
}

TEST_F(TracksTest, TrackAnimPlayerStateChanges) {
    struct Case {
        const char* name;
        CarMoveState from, to;
        float oldTrackTime;  // set on the running entry before the change
        const char* animation;
        float newTrackTime;  // after the change, before the frame's advance
    };
    // Turning round enters the new loop at the mirrored time, 1 - 0.3 = 0.7. A looping entry's
    // time keeps growing, so 1.3 is first brought into the loop as 0.3. States that keep the
    // animation keep its time too.
    const Case cases[] = {
        {"finger lifted keeps the right animation", CarMoveState::RightMove, CarMoveState::Normal, 0.4f,
         "move_right", 0.4f},
        {"Normal to left starts at 0", CarMoveState::Normal, CarMoveState::LeftMove, 0.4f, "move_left", 0},
        {"right to left at 0.3 starts at 0.7", CarMoveState::RightMove, CarMoveState::LeftMove, 0.3f,
         "move_left", 0.7f},
        {"within the loop: 1.3 reads 0.3", CarMoveState::RightMove, CarMoveState::LeftMove, 1.3f, "move_left",
         0.7f},
        {"left to right mirrored", CarMoveState::LeftMove, CarMoveState::RightMove, 0.8f, "move_right", 0.2f},
        {"to Idle stops", CarMoveState::RightMove, CarMoveState::Idle, 0.4f, "stop", 0},
        {"to LoseControl stops", CarMoveState::RightMove, CarMoveState::LoseControl, 0.4f, "stop", 0},
        {"braking keeps it", CarMoveState::RightMove, CarMoveState::DrafCar, 0.4f, "move_right", 0.4f},
        {"AutoMove keeps it", CarMoveState::LeftMove, CarMoveState::AutoMove, 0.4f, "move_left", 0.4f},
        {"BreakDown keeps it", CarMoveState::LeftMove, CarMoveState::BreakDown, 0.4f, "move_left", 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* car = makePlayer();
        car->carmovestate = c.from;
        engine::SkeletonAnimation* s = tread(&car->object());
        auto* track = s->object().add<game::TrackAnim>();
        track->m_trackSkeletonAnim = s;
        frames(1);
        // A car starting in Normal plays tread. Running move_right instead shows that the previous
        // state decides, not the clip: from Normal, left starts at 0, although mirroring 0.4 would
        // give 0.6.
        if (c.from == CarMoveState::Normal) s->state()->setAnimation(0, "move_right", true);
        s->state()->getCurrent(0).setTrackTime(c.oldTrackTime);
        s->timeScale = 0;  // so the frame's advance leaves the track time as set
        car->carmovestate = c.to;
        frames(1);
        EXPECT_EQ(current(s), c.animation);
        EXPECT_NEAR(trackTime(s), c.newTrackTime, 1e-4);
        EXPECT_EQ(track->m_preCarMoveState, c.to);
        engine::destroyNow(&car->object());
    }
}

TEST_F(TracksTest, TrackAnimRivalStateChanges) {
    struct Case {
        const char* name;
        AutoCarMoveState from, to;
        float oldTrackTime;
        const char* animation;
        float newTrackTime;
    };
    // Unlike the player's, a rival's Normal counts as driving forward, so changing to LeftMove
    // mirrors the time. The mirror works in seconds, not in shares of the clip: tread lasts 2 s,
    // and 0.25 s into it gives 1 - 0.25 = 0.75, where an eighth of the loop would give 0.875.
    const Case cases[] = {
        {"backing up starts left mirrored", AutoCarMoveState::Normal, AutoCarMoveState::LeftMove, 0.25f,
         "move_left", 0.75f},
        {"forward again mirrored", AutoCarMoveState::LeftMove, AutoCarMoveState::Normal, 0.25f, "move_right",
         0.75f},
        {"speeding up restarts right", AutoCarMoveState::Normal, AutoCarMoveState::AddSpeed, 0.25f,
         "move_right", 0},
        {"slowing from backing up: mirrored", AutoCarMoveState::LeftMove, AutoCarMoveState::ReduceSpeed, 0.1f,
         "move_right", 0.9f},
        {"idle stops", AutoCarMoveState::Normal, AutoCarMoveState::Idle, 0.25f, "stop", 0},
        {"out of control stops", AutoCarMoveState::AddSpeed, AutoCarMoveState::LoseControl, 0.25f, "stop", 0},
        {"righting keeps it", AutoCarMoveState::Normal, AutoCarMoveState::BreakDown, 0.25f, "tread", 0.25f},
        {"start idle keeps it", AutoCarMoveState::Normal, AutoCarMoveState::StartIdle, 0.25f, "tread", 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rival = makeRival();
        rival->carmovestate = c.from;
        engine::SkeletonAnimation* s = tread(&rival->object());
        auto* track = s->object().add<game::TrackAnim>();
        track->m_trackSkeletonAnim = s;
        frames(1);
        EXPECT_EQ(current(s), "tread");  // no start animation for a rival
        // The first frame leaves tread running even for a rival that is backing up, so the clip
        // that belongs to the old state is set by hand.
        if (c.from == AutoCarMoveState::LeftMove) s->state()->setAnimation(0, "move_left", true);
        s->state()->getCurrent(0).setTrackTime(c.oldTrackTime);
        s->timeScale = 0;
        rival->carmovestate = c.to;
        frames(1);
        EXPECT_EQ(current(s), c.animation);
        EXPECT_NEAR(trackTime(s), c.newTrackTime, 1e-4);
        EXPECT_EQ(track->autoCarMoveState, c.to);
        engine::destroyNow(&rival->object());
    }
}

TEST_F(TracksTest, TrackAnimMirrorFromAnEmptyLoopStaysInsideTheNewOne) {
    auto* car = makePlayer();
    car->carmovestate = CarMoveState::RightMove;
    engine::SkeletonAnimation* s = tread(&car->object());
    auto* track = s->object().add<game::TrackAnim>();
    track->m_trackSkeletonAnim = s;
    // Bringing a time into a loop of length 0 has no ordinary result, so the part needs its own
    // answer for this clip.
    track->m_strMoveRight = "flat";  // duration 0
    frames(1);
    s->timeScale = 0;
    car->carmovestate = CarMoveState::LeftMove;
    frames(1);
    EXPECT_EQ(current(s), "move_left");
    // Not-a-number fails both comparisons, and the strict upper bound also rules out 1 - 0 = 1,
    // which is the end of the new loop and not inside it.
    EXPECT_GE(trackTime(s), 0);
    EXPECT_LT(trackTime(s), 1);

    auto* loose = engine::createObject("Loose")->add<game::TrackAnim>();
    frames(2);
    // Two frames, one error: the missing skeleton is reported once.
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error, "m_trackSkeletonAnim"), 1);
    (void)loose;
}

TEST_F(TracksTest, TrackControlPointIgnoresWheelPairsAndSpringsByDisplacement) {
    struct Case {
        int colliders;
        int ignoredPairs;
    };
    // Each unordered pair is expected to be ignored: 4 wheels make 4 * 3 / 2 = 6 pairs, while one
    // wheel or none makes no pair and must pass without trouble.
    for (Case c : {Case{4, 6}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.colliders);
        auto* car = makePlayer();
        std::vector<engine::Ref<engine::Collider>> colliders;
        for (int i = 0; i < c.colliders; ++i)
            colliders.push_back(child(&car->object(), "Wheel")->add<engine::CircleCollider>());
        auto* points = child(&car->object(), "Track")->add<game::TrackControlPoint>();
        points->m_wheelColliders = colliders;
        frames(1);
        int ignored = 0;
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = 0; j < colliders.size(); ++j)
                if (i < j && engine::Physics::isPairIgnored(colliders[i].get(), colliders[j].get()))
                    ++ignored;
        EXPECT_EQ(ignored, c.ignoredPairs);
        engine::destroyNow(&car->object());
    }

    struct Wheel {
        const char* name;
        float displacement;
        float frequency;
    };
    // Displacement is the distance between a wheel and its rest position, looked up in the curve
    // set below. At 0.15, half way from 0 to 0.3, the frequency is half way from 6 to 2, which is
    // 4. At 0.6 the curve gives -1, and the floor of 0.1 applies.
    const Wheel wheels[] = {{"at rest: curve(0)", 0, 6},
                            {"half way", 0.15f, 4},
                            {"fully compressed", 0.3f, 2},
                            {"beyond the curve's 0: 0.1 Hz", 0.6f, 0.1f}};
    auto* car = makePlayer();
    auto* points = child(&car->object(), "Track")->add<game::TrackControlPoint>();
    points->m_frequencyCurve = engine::Curve{{0, 6}, {0.3f, 2}, {0.6f, -1}};
    const size_t n = std::size(wheels);
    std::vector<engine::Ref<engine::Body2D>> rigids;
    std::vector<engine::Ref<engine::WheelJoint>> joints;
    std::vector<engine::Ref<engine::SceneObject>> controls;
    std::vector<engine::Vec3> rest;
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec3 at{-0.4f + 0.27f * float(i), -0.85f, 0};
        engine::SceneObject* w = child(&car->object(), "RoadWheel" + std::to_string(i), at);
        auto* body = w->add<engine::Body2D>();
        // Kinematic bodies do not fall, so each wheel keeps the displacement chosen for it during
        // the frame.
        body->setKind(engine::BodyKind::Kinematic);
        rigids.push_back(body);
        auto* joint = car->object().add<engine::WheelJoint>();
        // Damping and angle are set to known values here, so the checks below can show that the
        // part changes the frequency and leaves the rest of the suspension as it was.
        engine::Suspension s = joint->suspension();
        s.dampingRatio = 0.7f;
        s.angle = 90;
        joint->setSuspension(s);
        joints.push_back(joint);
        controls.push_back(child(&car->object(), "TrackPoint" + std::to_string(i)));
        // The rest position is put above the wheel rather than the wheel moved, so the
        // displacement is exactly the listed one.
        rest.push_back(at + engine::Vec3(0, wheels[i].displacement, 0));
    }
    // All four lists use the same index for the same wheel, so they must be filled in the same
    // order.
    points->m_wheelRigids = rigids;
    points->m_wheelJoints = joints;
    points->m_transControlPoints_UpDown = controls;
    points->m_InitPosArrayWheels = rest;
    frames(1);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(wheels[i].name);
        const engine::Suspension& s = joints[i]->suspension();
        // The tolerance allows for small differences in curve evaluation but keeps 0.1 apart from
        // 0.
        EXPECT_NEAR(s.frequency, wheels[i].frequency, 0.05f);
        EXPECT_FLOAT_EQ(s.dampingRatio, 0.7f);
        EXPECT_FLOAT_EQ(s.angle, 90);
        const engine::Vec3 wp = rigids[i]->transform().position();
        const engine::Vec3 cp = controls[i]->transform().position();
        // The track point takes its wheel's place in both x and y, not only the height.
        EXPECT_NEAR(cp.x, wp.x, 1e-5);
        EXPECT_NEAR(cp.y, wp.y, 1e-5);
    }
    // With all lists equally long nothing is reported, so the warning counted below comes from the
    // shortened one.
    EXPECT_EQ(warnings(), 0);

    // Lists shorter than the wheels: the wheels beyond them are skipped, with one line.
    points->m_InitPosArrayWheels.resize(2);
    // The part has already started in the frame above, so it is started again by hand after the
    // list has changed.
    points->onStart();
    frames(2);
    // Two wheels lie beyond the list and two frames ran, yet there is one warning: it is given
    // neither per wheel nor per frame.
    EXPECT_EQ(warnings("shorter"), 1);
}

}  // namespace
