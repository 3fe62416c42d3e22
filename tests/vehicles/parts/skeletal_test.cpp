/*
 * Checks the parts that choose a car model's skeletal animations and playback speed: braking on
 * hard hits, time scales that follow coefficient_Speed, start clips and start times, and a pair of
 * alternating idles. Skeletons come from addSkeleton with empty clips of known length, the first
 * one already looping on track 0, so a test can tell what a part did from the entry's name, loop
 * flag and track time. Hits are raised straight through the car's collision event, and time moves
 * only when a test runs frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "platform/physics/collider.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/parts/skeletal/CarAnim.h"
#include "vehicles/parts/skeletal/CarAnim_TimeScale.h"
#include "vehicles/parts/skeletal/Christmas9.h"
#include "vehicles/parts/skeletal/Technology4.h"
#include "vehicles/parts/skeletal/TolveEngineCarAniChange.h"

namespace {

class SkeletalTest : public partstest::PartsTest {
   protected:
    // Raises the collision event by hand, so no physical contact is needed and the hit falls
    // exactly between two frames.
    void bump(engine::SceneObject* car, float x, float y) {
        engine::Collision c;
        c.relativeVelocity = {x, y};
        game::Collider2DEvent::Get(car)->Event_ColliderEnter2D(car, c);
    }
    static std::string current(engine::SkeletonAnimation* s) {
        return s->state()->getCurrent(0).animationName();
    }
};

TEST_F(SkeletalTest, CarAnimBrakesOnHardHitsOncePerThreeSeconds) {
    auto* car = makePlayer();
    engine::SceneObject* body = child(&car->object(), "Body");
    engine::SkeletonAnimation* s = addSkeleton(child(body, "Model"), {{"run", 0.8f}, {"brake", 0.5f}});
    auto* anim = body->add<game::CarAnim>();  // finds the skeleton below it and the car above it
    anim->timeScale_Min = 1;
    anim->timeScale_Max = 3;
    frames(1);
    struct Step {
        double at;  // seconds after the start
        float x, y;
        bool brakes;
    };
    // The limit lies between 5 and 5.1 on either axis, with the sign ignored. The hit at 2.2 is
    // hard enough but comes only 2 s after the brake at 0.2; the one at 3.3 comes 3.1 s after it
    // and brakes again.
    const Step steps[] = {{0.1, 5, 0, false}, {0.2, 0, -5.1f, true}, {2.2, 9, 9, false}, {3.3, -6, 0, true}};
    double now = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.at);
        run(st.at - now);
        now = st.at;
        // Puts run back before each hit, so the check below shows what this hit did and nothing
        // left over from an earlier step.
        s->state()->setAnimation(0, "run", true);
        bump(&car->object(), st.x, st.y);
        frames(1);
        // The frame just run counts too; without this the later hits would drift from their listed
        // times.
        now += kFrame;
        EXPECT_EQ(current(s), st.brakes ? "brake" : "run");
        if (st.brakes) {
            EXPECT_FALSE(s->state()->getCurrent(0).loop());
            EXPECT_FLOAT_EQ(s->state()->getCurrent(0).timeScale(), 1);
        }
    }
    run(0.6);  // the brake ends and run loops again
    EXPECT_EQ(current(s), "run");
    EXPECT_TRUE(s->state()->getCurrent(0).loop());

    car->coefficient_Speed = 0.5f;
    frames(1);
    // Half way between the limits: 1 + 0.5 * (3 - 1) = 2.
    EXPECT_FLOAT_EQ(s->timeScale, 2);
}

TEST_F(SkeletalTest, CarAnimOnARivalFollowsItsSpeedButNotItsHits) {
    auto* rival = makeRival();
    engine::SkeletonAnimation* s =
        addSkeleton(child(&rival->object(), "Model"), {{"run", 0.8f}, {"brake", 0.5f}});
    auto* anim = rival->object().add<game::CarAnim>();
    anim->timeScale_Min = 1;
    anim->timeScale_Max = 2;
    rival->coefficient_Speed = 0.25f;
    frames(1);
    // Well above the speed that makes a player's car brake, so only the kind of car can explain
    // the missing reaction.
    bump(&rival->object(), 0, 20);
    frames(1);
    EXPECT_EQ(current(s), "run");
    EXPECT_FALSE(anim->busy);
    EXPECT_FLOAT_EQ(s->timeScale, 1.25f);
}

TEST_F(SkeletalTest, CarAnimTimeScaleFollowsTheCoefficient) {
    struct Case {
        const char* name;
        bool rival;
        float c;
        float scale;
    };
    // The coefficient is itself the time scale, with 0.3 as a floor. A blend from 0.3 to 1 would
    // make the middle case 0.72 instead of 0.6.
    const Case cases[] = {{"at rest: minTimeScale", false, 0, 0.3f},
                          {"middle", false, 0.6f, 0.6f},
                          {"full speed", false, 1, 1},
                          {"rival found by the search", true, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = nullptr;
        game::CarParent* player = nullptr;
        if (c.rival) {
            auto* rival = makeRival();
            rival->coefficient_Speed = c.c;
            root = &rival->object();
        } else {
            player = makePlayer();
            player->coefficient_Speed = c.c;
            root = &player->object();
        }
        engine::SkeletonAnimation* s = addSkeleton(child(root, "Model"), {{"idle", 1}});
        auto* ts = s->object().add<game::CarAnim_TimeScale>();
        ts->skeleton = s;
        ts->_carParent = player;  // player templates set it
        ts->ifSetStartTime = true;
        ts->startTime = 0.4f;
        frames(1);
        // The tolerance is wider than the 0.02 s a frame can add, so the check does not depend on
        // whether the entry has already advanced.
        EXPECT_NEAR(s->state()->getCurrent(0).trackTime(), 0.4f + kFrame * c.scale, 0.03);
        EXPECT_FLOAT_EQ(s->timeScale, c.scale);
        engine::destroyNow(root);
    }
    auto* bare = engine::createObject("Bare");
    auto* ts = bare->add<game::CarAnim_TimeScale>();
    // With no clips there is no entry on track 0 that could take the start time.
    ts->skeleton = addSkeleton(bare, {});
    ts->ifSetStartTime = true;
    frames(1);
    EXPECT_EQ(warnings("no animation on track 0"), 1);
}

TEST_F(SkeletalTest, ModelStarters) {
    engine::SceneObject* o = engine::createObject("Model");
    engine::SkeletonAnimation* gun = addSkeleton(child(o, "Gun"), {{"tread", 1}, {"gun_idle", 1}});
    engine::SkeletonAnimation* body = addSkeleton(child(o, "Body"), {{"tread", 1}, {"idle", 1.2f}});
    auto* t4 = o->add<game::Technology4>();
    t4->skeleton1 = gun;
    t4->skeleton2 = body;
    std::vector<engine::SkeletonAnimation*> trees;
    for (int i = 0; i < 3; ++i)
        trees.push_back(addSkeleton(child(o, "Tree" + std::to_string(i)), {{"idle", 1}}));
    // Stops the trees' clocks, so the frame's advance is not added to the start times read below.
    for (auto* t : trees) t->timeScale = 0;
    auto* c9 = o->add<game::Christmas9>();
    c9->skeleton1 = trees[0];
    c9->skeleton2 = trees[1];
    c9->skeleton3 = trees[2];
    frames(1);
    // Both models began with tread, their first clip, so these names show that Technology4
    // replaced it.
    EXPECT_EQ(current(gun), "gun_idle");
    EXPECT_EQ(current(body), "idle");
    EXPECT_TRUE(gun->state()->getCurrent(0).loop());
    EXPECT_TRUE(body->state()->getCurrent(0).loop());
    const float times[] = {0, 0.1f, 0.2f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(trees[i]->state()->getCurrent(0).trackTime(), times[i]) << i;
}

TEST_F(SkeletalTest, TolveEngineAlternatesItsIdles) {
    struct Case {
        const char* first;
        std::vector<const char*> sequence;  // after each completion
    };
    // A start clip that is neither idle nor idle2 leads to idle first; from then on the two take
    // turns.
    const Case cases[] = {{"idle", {"idle2", "idle", "idle2"}}, {"other", {"idle", "idle2", "idle"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        engine::SceneObject* o = engine::createObject("Engine");
        engine::SkeletonAnimation* s = addSkeleton(o, {{c.first, 0.5f}, {"idle", 0.8f}, {"idle2", 1.1f}});
        o->add<game::TolveEngineCarAniChange>();
        frames(1);
        std::vector<std::string> seen;
        std::string last = current(s);
        // The third change comes after at most 0.5 + 0.8 + 1.1 = 2.4 s, or 120 frames of 0.02 s.
        // The bound of 200 makes a stalled sequence fail the comparison below instead of looping
        // forever.
        for (int i = 0; i < 200 && seen.size() < c.sequence.size(); ++i) {
            frames(1);
            // A change is seen by name alone, which is enough because neighbouring clips in the
            // expected sequences always differ.
            if (current(s) != last) {
                last = current(s);
                seen.push_back(last);
                EXPECT_FALSE(s->state()->getCurrent(0).loop());
            }
        }
        EXPECT_EQ(seen, std::vector<std::string>(c.sequence.begin(), c.sequence.end()));
        engine::destroyNow(o);
    }
}

}  // namespace
