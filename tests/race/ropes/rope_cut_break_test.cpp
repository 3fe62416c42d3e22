/*
 * Exercises the two ways a rope link comes apart: a RopeCutter dragged across it by the mouse, and
 * a Breakable that gives way when its link is bent or stretched. The cutter tests swipe a held
 * button over world positions, on a built rope or a single hand-made target, and look at what
 * changed. The breaking tests pose pairs of links by hand and let time pass. Sounds and spawned
 * sparks serve as further evidence, and the audio record is cleared before the action where they
 * are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"
#include "race/ropes/Breakable.h"
#include "race/ropes/RopeCutter.h"
#include "race/ropes/UseLineRenderer.h"
#include "tests/race/ropes/rope_world.h"

namespace ropetest {
namespace {

using engine::SceneObject;

// A cut or broken link keeps its hinge but has it disabled, and its collider becomes a trigger. A
// link without a hinge, such as a rope's end link, counts as not cut.
bool cut(const SceneObject* link) {
    auto* hinge = link->get<engine::HingeJoint>();
    return hinge && !hinge->enabled() && link->get<engine::Collider>()->isTrigger();
}

// Ropes from (-2, y) to (2, y) of the strong links (no Breakable), without gravity, so link k (from 0) sits
// at x = -2 + 0.4 k; a cutter under the mouse of an orthographic camera.
class RopeCut : public RopeWorld {
   protected:
    void SetUp() override {
        RopeWorld::SetUp();
        engine::Physics::setGravity({0, 0});
        makeOrthoCamera();
    }
    game::RopeCutter* makeCutter(const std::function<void(game::RopeCutter&)>& configure = {}) {
        SceneObject* o = engine::createObject("Rope Cutter");
        o->transform().setPosition({5, 4, -1});  // away from the ropes until the first press
        // Kept inactive until configure has run, so the cutter wakes with its sound, spark and
        // limits already set.
        o->setActive(false);
        o->add<engine::Body2D>()->setKinematic(true);
        auto* circle = o->add<engine::CircleCollider>();
        circle->setRadius(0.2f);
        circle->setTrigger(true);
        o->add<engine::TrailRenderer>()->time = 0.3f;
        o->add<engine::AudioSource>()->playOnStart = false;
        auto* cutter = o->add<game::RopeCutter>();
        cutter->cutSound = engine::ResourceStore::current().load<engine::AudioClip>("Audios/rope_cut");
        cutter->cutFX = linkTemplate("Prefabs/RopeSpark");
        if (configure) configure(*cutter);
        o->setActive(true);
        return cutter;
    }
    std::vector<SceneObject*> makeRopeAt(float y, bool line) {
        makeRope(
            makePoint("A", -2, y), makePoint("B", 2, y),
            [&](game::RuntimeRope& r) { r.useLineRenderer = line; }, "Prefabs/RopeLinkStrong");
        buildRopes();
        return childrenOf(allNamed("Chains Holder").back());
    }
    // A held left button along the points, one per frame, then released.
    void swipe(const std::vector<engine::Vec2>& path) {
        // The path needs at least one point, since front() is read unchecked. The pointer goes to
        // the start before the press, so the stroke does not begin at some earlier mouse position.
        engine::Vec2 p = screenOf(path.front().x, path.front().y);
        h().mouseMove(p.x, p.y);
        h().mouseDown(0, p.x, p.y);
        runFrames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            p = screenOf(path[i].x, path[i].y);
            h().mouseMove(p.x, p.y);
            runFrames(1);
        }
        h().mouseUp(0, p.x, p.y);
        runFrames(1);
    }
    // Works upwards too, since dir carries the sign. The small tolerance keeps the end point in
    // spite of rounding in the repeated steps: 0.6 to -0.6 by 0.1 gives 13 points.
    static std::vector<engine::Vec2> down(float x, float from = 0.6f, float to = -0.6f, float step = 0.1f) {
        std::vector<engine::Vec2> path;
        float dir = to < from ? -1.f : 1.f;
        for (float y = from; dir * (to - y) >= -1e-4f; y += dir * step) path.push_back({x, y});
        return path;
    }
};

TEST_F(RopeCut, ASwipeCutsTheLinkItCrossesWithSoundSparkAndSplit) {
    std::vector<SceneObject*> links = makeRopeAt(0, true);
    ASSERT_EQ(links.size(), 11u);
    makeCutter();
    clearAudio();
    // x = 0 is where link 5 sits: -2 + 0.4 x 5.
    swipe(down(0));
    EXPECT_TRUE(cut(links[5]));
    EXPECT_FALSE(links[5]->get<engine::Renderer>()->enabled());
    for (size_t i : {4u, 6u}) EXPECT_FALSE(cut(links[i])) << links[i]->name();
    EXPECT_EQ(playCount("rope_cut"), 1);
    EXPECT_EQ(allNamed("RopeSpark(Clone)").size(), 1u);
    ASSERT_NE(engine::findByName("new part"), nullptr) << "the line is split";
    // Links 6 to 10 lie beyond the cut, hence five children.
    EXPECT_EQ(childrenOf(engine::findByName("new part")).size(), 5u);
    runSeconds(1.1);
    EXPECT_TRUE(allNamed("RopeSpark(Clone)").empty());
}

TEST_F(RopeCut, ASecondCutWithinTwoTenthsOfASecondIsRefused) {
    std::vector<SceneObject*> links = makeRopeAt(0, false);
    makeCutter();
    // One unbroken press down through link 5 and up through link 7 (-2 + 0.4 x 7 = 0.8). The path
    // reaches y = 0 on its 7th point and passes it again between the 15th and 16th, about 8.5
    // frames or 0.17 s later, which is inside the 0.2 s wait.
    std::vector<engine::Vec2> path = down(0, 0.6f, -0.5f);
    for (engine::Vec2 p : down(0.8f, -0.5f, 0.7f, 0.2f)) path.push_back(p);
    swipe(path);
    EXPECT_TRUE(cut(links[5]));
    EXPECT_FALSE(cut(links[7]));
}

// Each case spoils one condition of a target that starts out as a tagged, solid collider with a
// hinge and a parent.
struct TargetCase {
    const char* name;
    std::function<void(SceneObject& target, SceneObject& holder)> spoil;
};

class NeverCut : public RopeCut, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(NeverCut, TargetsTheCutterLeavesAlone) {
    SceneObject* holder = engine::createObject("Holder");
    SceneObject* target = engine::createObject("Target", holder);
    target->setTag("rope2D");
    target->add<engine::Body2D>()->setKinematic(true);
    target->add<engine::BoxCollider>()->setSize({0.36f, 0.12f});
    target->add<engine::HingeJoint>();
    GetParam().spoil(*target, *holder);
    makeCutter();
    clearAudio();
    swipe(down(0));
    EXPECT_EQ(playCount("rope_cut"), 0);
    // The NoHinge case has none left to look at.
    if (auto* hinge = target->get<engine::HingeJoint>()) {
        EXPECT_TRUE(hinge->enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NeverCut,
    ::testing::Values(
        TargetCase{"Trigger",
                   [](SceneObject& t, SceneObject&) { t.get<engine::Collider>()->setTrigger(true); }},
        TargetCase{"NoParent", [](SceneObject& t, SceneObject&) { t.transform().setParent(nullptr, true); }},
        TargetCase{"NoHinge",
                   [](SceneObject& t, SceneObject&) { engine::destroyNow(t.get<engine::HingeJoint>()); }},
        TargetCase{"Untagged", [](SceneObject& t, SceneObject&) { t.setTag("Untagged"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// cuts is the number expected after the given swipes. A maximum counts only while its flag is set,
// so Unlimited gets all 6 in spite of its 5 and 2.
struct LimitCase {
    const char* name;
    bool limitCutCount;
    int maxCutCount;
    bool limitCutPerObject;
    int maxCutPerObject;
    int swipes;
    int cuts;
};

class CutLimits : public RopeCut, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CutLimits, CountCutsPerRopeAndPerScene) {
    const LimitCase& c = GetParam();
    std::vector<SceneObject*> links = makeRopeAt(0, false);
    game::RopeCutter* cutter = makeCutter([&](game::RopeCutter& k) {
        k.limitCutCount = c.limitCutCount;
        k.maxCutCount = c.maxCutCount;
        k.limitCutPerObject = c.limitCutPerObject;
        k.maxCutPerObject = c.maxCutPerObject;
    });
    // The centres of six different inner links (1, 3, 5, 7, 9, then 2), so no swipe returns to a
    // cut one. A swipe takes 14 frames, 0.28 s, which is longer than the 0.2 s wait between cuts.
    const float xs[] = {-1.6f, -0.8f, 0, 0.8f, 1.6f, -1.2f};
    float lastSwipeEnd = 0;
    for (int i = 0; i < c.swipes; ++i) {
        // Read before the swipe, so after the loop it holds the time at which the last swipe
        // began. A later lastCutTime must then come from that last, refused swipe.
        lastSwipeEnd = static_cast<float>(engine::Time::timeSinceStart());
        swipe(down(xs[i]));
    }
    int cuts = 0;
    for (size_t i = 1; i + 1 < links.size(); ++i) cuts += cut(links[i]) ? 1 : 0;
    EXPECT_EQ(cuts, c.cuts);
    // A cut the per-rope limit refuses still sets the time the next cut waits for.
    if (c.limitCutPerObject && c.cuts < c.swipes) {
        EXPECT_GT(cutter->lastCutTime, lastSwipeEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, CutLimits,
                         ::testing::Values(LimitCase{"TwoPerRope", false, 5, true, 2, 3, 2},
                                           LimitCase{"NonePerRope", false, 5, true, 0, 1, 0},
                                           LimitCase{"FivePerScene", true, 5, false, 2, 6, 5},
                                           LimitCase{"Unlimited", false, 5, false, 2, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeCut, TheTrailIsOffWhileUpAndForTheFirstFiveHundredthsOfAPress) {
    game::RopeCutter* cutter = makeCutter();
    auto* trail = cutter->object().get<engine::TrailRenderer>();
    EXPECT_FLOAT_EQ(cutter->trailTime, 0.3f);
    // Without a press the trail's own time drops to 0; the original 0.3 is kept in trailTime, to
    // be put back later.
    runFrames(1);
    EXPECT_FLOAT_EQ(trail->time, 0);
    engine::Vec2 p = screenOf(0, 0);
    h().mouseDown(0, p.x, p.y);
    runFrames(2);  // 0.04 s
    EXPECT_TRUE(cutter->cutting);
    EXPECT_FLOAT_EQ(trail->time, 0);
    // Now 0.08 s into the press, past the 0.05 s mark.
    runFrames(2);
    EXPECT_FLOAT_EQ(trail->time, 0.3f);
    // x and y follow the mouse, while z keeps the -1 the cutter was created with.
    EXPECT_TRUE(engine::approxEqual(cutter->transform().position(), engine::Vec3{0, 0, -1}, 1e-3f));
    h().mouseUp(0, p.x, p.y);
    runFrames(1);
    EXPECT_FALSE(cutter->cutting);
    EXPECT_FLOAT_EQ(trail->time, 0);
}

// Pairs of kinematic links posed by hand: the first's hinge holds the second.
class LinkBreak : public RopeWorld {
   protected:
    void SetUp() override {
        RopeWorld::SetUp();
        engine::Physics::setGravity({0, 0});
    }
    // A copy of the link template, made kinematic so that the pose holds while time runs. The
    // position is set after the parent, in world coordinates.
    SceneObject* makeLink(const std::string& name, SceneObject* parent, float x, float y, float degrees = 0) {
        SceneObject* o = engine::instantiate(linkTemplate()->root());
        o->setName(name);
        if (parent) o->transform().setParent(&parent->transform(), false);
        o->transform().setPosition({x, y, 0});
        o->transform().setRotation(engine::Quat::fromEuler(0, 0, degrees));
        o->get<engine::Body2D>()->setKinematic(true);
        return o;
    }
    // A bent or stretched link under rope, held by its hinge to a neighbour outside it.
    SceneObject* makePair(SceneObject* rope, float x, float degrees, float gap) {
        // Neighbours go under a parent of their own, so they do not count among the rope's
        // children, from which the link names are numbered.
        SceneObject* others = engine::findByName("Neighbours");
        if (!others) others = engine::createObject("Neighbours");
        SceneObject* link =
            makeLink("chain " + std::to_string(childrenOf(rope).size() + 1), rope, x, 0, degrees);
        SceneObject* neighbour = makeLink("neighbour", others, x, gap);
        link->get<engine::HingeJoint>()->setConnectedBody(neighbour->get<engine::Body2D>());
        return link;
    }
    // Changes the template, so it has to run before makeLink copies it; links made earlier keep
    // the limits they had.
    static void limitBreaks(int max) {
        auto* b = linkTemplate()->root()->get<game::Breakable>();
        b->limitBreakCount = true;
        b->maxBreakCount = max;
    }
};

// gap is the distance to the neighbour: 0.4 is the normal spacing, 1.5 overstretches the link.
// With 45 degrees as well, both causes hold at once and must still give a single break.
struct BreakCase {
    const char* name;
    float degrees;
    float gap;
};

class Bending : public LinkBreak, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Bending, BreaksOnceAfterTheFirstSecond) {
    SceneObject* rope = engine::createObject("Chains Holder");
    SceneObject* link = makePair(rope, 0, GetParam().degrees, GetParam().gap);
    clearAudio();
    runSeconds(0.9);
    EXPECT_FALSE(cut(link)) << "no break in the first second";
    runSeconds(0.3);
    EXPECT_TRUE(cut(link));
    EXPECT_FALSE(link->get<engine::Renderer>()->enabled());
    EXPECT_TRUE(link->get<game::Breakable>()->broken);
    EXPECT_EQ(allNamed("RopeSpark(Clone)").size(), 1u);
    EXPECT_EQ(playCount("chain_break"), 1);
}

INSTANTIATE_TEST_SUITE_P(Poses, Bending,
                         ::testing::Values(BreakCase{"Bent", 45, 0.4f}, BreakCase{"Stretched", 0, 1.5f},
                                           BreakCase{"BentAndStretched", 45, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkBreak, ALimitOfThreeStopsTheRopeAfterThreeBreaksWithOneSound) {
    limitBreaks(3);
    SceneObject* rope = engine::createObject("Chains Holder");
    engine::createObject("Marker", rope);  // a child without a Breakable
    std::vector<SceneObject*> links;
    // The five pairs are bent alike, so a count of 3 comes from the limit and not from the poses.
    for (int i = 0; i < 5; ++i) links.push_back(makePair(rope, static_cast<float>(i), 45, 0.4f));
    clearAudio();
    runSeconds(1.2);
    int broken = 0;
    for (SceneObject* l : links) broken += cut(l) ? 1 : 0;
    EXPECT_EQ(broken, 3);
    EXPECT_EQ(playCount("chain_break"), 1);
    ASSERT_NE(engine::findByName("Break Sound Player"), nullptr);
}

TEST_F(LinkBreak, AReEnabledLinkStartsOver) {
    SceneObject* rope = engine::createObject("Chains Holder");
    SceneObject* link = makePair(rope, 0, 45, 0.4f);
    runSeconds(1.2);
    ASSERT_TRUE(cut(link));
    // The break is undone by hand while the link is inactive. Activation then clears broken and
    // starts the one-second wait anew: still whole after 0.9 s, cut again by 1.2 s.
    link->setActive(false);
    link->get<engine::HingeJoint>()->setEnabled(true);
    link->get<engine::Collider>()->setTrigger(false);
    link->setActive(true);
    EXPECT_FALSE(link->get<game::Breakable>()->broken);
    runSeconds(0.9);
    EXPECT_FALSE(cut(link));
    runSeconds(0.3);
    EXPECT_TRUE(cut(link));
}

}  // namespace
}  // namespace ropetest
