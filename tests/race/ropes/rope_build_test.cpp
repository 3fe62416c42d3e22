/*
 * Builds ropes between points and inspects the result: how many links appear, how they are joined,
 * and what is logged when the input cannot be used. The tests place points, attach a RuntimeRope,
 * trigger the build and read the children of the "Chains Holder" object, which run from the first
 * point to the second. The last test calls the builder directly and compares its immediate form
 * with its routine. Links stand about 0.4 apart, so the expected counts follow from the distance
 * between the points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/distance_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "race/ropes/ChainBuilder.h"
#include "race/ropes/RuntimeRope.h"
#include "tests/race/ropes/rope_world.h"

namespace ropetest {
namespace {

using engine::SceneObject;

bool isTrigger(const SceneObject* o) { return o->get<engine::Collider>()->isTrigger(); }
bool shown(const SceneObject* o) { return o->get<engine::Renderer>()->enabled(); }
size_t hingeCount(const SceneObject* o) { return o->getAll<engine::HingeJoint>().size(); }

class RopeBuild : public RopeWorld {};

TEST_F(RopeBuild, AFourMetreRopeHasElevenLinksOnePerFrameJoinedAndTiedToItsEnds) {
    // With gravity the free links would sag while the rope grows, and the spacing and end position
    // checks below would drift.
    engine::Physics::setGravity({0, 0});
    SceneObject* a = makePoint("A", -2, 0);
    SceneObject* b = makePoint("B", 2, 0);
    // Both points start dynamic, so finding them kinematic at the end shows that the build changed
    // them.
    a->get<engine::Body2D>()->setKinematic(false);
    b->get<engine::Body2D>()->setKinematic(false);
    game::RuntimeRope* rope = makeRope(a, b);
    press(engine::Key::C);
    SceneObject* holder = engine::findByName("Chains Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(rope->chainsHolder.get(), holder);
    // The count is read before the frame runs: one link stands right after the press, ten at the
    // last pass, and the frames after that bring the eleventh.
    for (int frame = 1; frame <= 10; ++frame) {
        EXPECT_EQ(childrenOf(holder).size(), static_cast<size_t>(frame)) << "after frame " << frame;
        runFrames(1);
    }
    runFrames(5);
    std::vector<SceneObject*> links = childrenOf(holder);
    // Ten gaps of 0.4 span the 4 units from x = -2 to x = 2, which takes eleven links.
    ASSERT_EQ(links.size(), 11u);
    for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i]->name(), "chain " + std::to_string(i + 1));
    for (size_t i = 1; i < links.size(); ++i)
        EXPECT_NEAR(engine::distance(links[i]->transform().position(), links[i - 1]->transform().position()),
                    0.4f, 0.03f)
            << links[i]->name();

    SceneObject* first = links.front();
    SceneObject* last = links.back();
    // The end links are hidden triggers held by the points. With no hinge on the first link, a
    // hinge between it and its neighbour can only sit on the second, which has two.
    EXPECT_TRUE(isTrigger(first));
    EXPECT_FALSE(shown(first));
    EXPECT_EQ(hingeCount(first), 0u);
    EXPECT_EQ(hingeCount(links[1]), 2u);
    EXPECT_TRUE(isTrigger(last));
    EXPECT_FALSE(shown(last));
    EXPECT_EQ(hingeCount(last), 0u);
    EXPECT_NEAR(engine::distance(last->transform().position(), b->transform().position()), 0.f, 0.05f);
    EXPECT_FALSE(isTrigger(links[5]));
    EXPECT_TRUE(shown(links[5]));
    EXPECT_TRUE(links[5]->get<engine::HingeJoint>()->enabled());
    EXPECT_TRUE(links[5]->get<engine::HingeJoint>()->limitsOn());
    EXPECT_FALSE(links[9]->get<engine::HingeJoint>()->limitsOn()) << "the last hinge loses its limits";

    // The same holds at both ends: the point turns kinematic, and a distance joint of 0.01 ties
    // the end link to it.
    for (auto [point, end] : {std::pair{a, first}, std::pair{b, last}}) {
        EXPECT_TRUE(point->get<engine::Body2D>()->isKinematic()) << point->name();
        auto* joint = point->get<engine::DistanceJoint>();
        ASSERT_NE(joint, nullptr) << point->name();
        EXPECT_FLOAT_EQ(joint->distance(), 0.01f);
        EXPECT_EQ(joint->connectedBody(), end->get<engine::Body2D>());
    }
    // A horizontal rope's look rotation loses everything but z and w: the identity.
    EXPECT_TRUE(engine::approxEqual(links[3]->transform().rotation().w, 1.f, 1e-3f));
    EXPECT_EQ(logCount("increase distance"), 0);
}

// Lengths of less than two gaps of 0.4: 0.7 gives two links and 0.3 just one, and both still build
// but warn.
struct ShortCase {
    const char* name;
    float length;
    size_t links;
};

class ShortRopes : public RopeWorld, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortRopes, EndWithTheShortDistanceWarning) {
    makeRope(makePoint("A", 0, 0), makePoint("B", GetParam().length, 0));
    buildRopes();
    EXPECT_EQ(childrenOf(engine::findByName("Chains Holder")).size(), GetParam().links);
    EXPECT_EQ(logCount("Distance from pointA to pointB is very small, increase distance"), 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShortRopes,
                         ::testing::Values(ShortCase{"TwoLinks", 0.7f, 2}, ShortCase{"OneLink", 0.3f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three points in a row make two pairs, P1-P2 and P2-P3; connectEndPoints adds P3-P1 and so a
// third rope.
struct HolderCase {
    const char* name;
    bool connectEndPoints;
    size_t ropes;
};

class PointsHolder : public RopeWorld, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(PointsHolder, BuildsOneRopePerPairOnTheFirstPress) {
    SceneObject* points = engine::createObject("Points");
    makePoint("P1", -2, 2, points);
    makePoint("P2", 2, 2, points);
    makePoint("P3", 0, -1, points);
    // The end points stay null here because the pairs come from the holder's children.
    makeRope(nullptr, nullptr, [&](game::RuntimeRope& r) {
        r.pointsHolder = points;
        r.connectEndPoints = GetParam().connectEndPoints;
    });
    buildRopes();
    EXPECT_EQ(allNamed("Chains Holder").size(), GetParam().ropes);
    EXPECT_EQ(logCount("Same Object"), 0);
}

INSTANTIATE_TEST_SUITE_P(EndPoints, PointsHolder,
                         ::testing::Values(HolderCase{"Joined", true, 3}, HolderCase{"Open", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeBuild, APointHoldingARopeGetsASecondDistanceJointForTheNextOne) {
    SceneObject* a = makePoint("A", 0, 2);
    SceneObject* b = makePoint("B", 2, 2);
    SceneObject* c = makePoint("C", -2, 0);
    game::RuntimeRope* first = makeRope(a, b);
    buildRopes();
    // Switched off so that the second build concerns the new rope alone; the first keeps its links
    // and its joint on A.
    first->setEnabled(false);
    game::RuntimeRope* second = makeRope(a, c);
    buildRopes();
    auto joints = a->getAll<engine::DistanceJoint>();
    ASSERT_EQ(joints.size(), 2u);
    SceneObject* firstLink = childrenOf(first->chainsHolder.get()).front();
    SceneObject* secondLink = childrenOf(second->chainsHolder.get()).front();
    // The older joint still holds its own link, so the second rope added a joint instead of
    // reconnecting the one it found.
    EXPECT_EQ(joints[0]->connectedBody(), firstLink->get<engine::Body2D>());
    EXPECT_EQ(joints[1]->connectedBody(), secondLink->get<engine::Body2D>());
}

struct CheckCase {
    const char* name;
    const char* message;
    // 0 pointA unset, 1 pointB unset, 2 template unset, 3 same point
    int fault;
};

class KeyChecks : public RopeWorld, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(KeyChecks, WarnAndBuildNothing) {
    SceneObject* a = makePoint("A", 0, 0);
    SceneObject* b = makePoint("B", 2, 0);
    int fault = GetParam().fault;
    // Faults 0 and 1 leave one end null, fault 3 hands over A twice, and fault 2 passes two good
    // points but clears the template in the callback.
    makeRope(fault == 0 ? nullptr : a, fault == 1 ? nullptr : (fault == 3 ? a : b),
             [&](game::RuntimeRope& r) {
                 if (fault == 2) r.chainObject.reset();
             });
    buildRopes(5);
    EXPECT_EQ(logCount(GetParam().message), 1);
    // No holder may be found afterwards, unlike in the UnusableInput cases, where an empty one is
    // accepted.
    EXPECT_EQ(engine::findByName("Chains Holder"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KeyChecks,
    ::testing::Values(CheckCase{"NoPointA", "PointA Isn't Assigned", 0},
                      CheckCase{"NoPointB", "PointB Isn't Assigned", 1},
                      CheckCase{"NoTemplate", "Chain Object Isn't Assigned", 2},
                      CheckCase{"SamePoint", "Same Object Is Assigned For Both PointA and PointB", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A template or point the kit cannot use: the key logs and builds nothing. The store belongs to this
// test's engine, so spoiling its template touches no other test.
struct SpoilCase {
    const char* name;
    const char* message;
    // 0 the template's hinge, 1 the template's renderer, 2 point B's body
    int spoil;
};

class UnusableInput : public RopeWorld, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(UnusableInput, LogsAndBuildsNothing) {
    // This is the template's own root, not a copy: what is destroyed on it is missing from links
    // instantiated later.
    SceneObject* proto = linkTemplate()->root();
    ASSERT_NE(proto, nullptr);
    if (GetParam().spoil == 0) engine::destroyNow(proto->get<engine::HingeJoint>());
    if (GetParam().spoil == 1) engine::destroyNow(proto->get<engine::Renderer>());
    SceneObject* b = makePoint("B", 3, 0);
    if (GetParam().spoil == 2) engine::destroyNow(b->get<engine::Body2D>());
    makeRope(makePoint("A", 0, 0), b);
    // Earlier messages are dropped so that the count covers the build alone.
    h().clearLogs();
    buildRopes(5);
    EXPECT_EQ(logCount(GetParam().message), 1);
    for (SceneObject* holder : allNamed("Chains Holder")) EXPECT_TRUE(childrenOf(holder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnusableInput,
    ::testing::Values(SpoilCase{"NoHinge", "Chain Object Doesn't Have 'HingeJoint2D' Component Attached", 0},
                      SpoilCase{"NoSize", "RuntimeRope: the link template has no renderer size", 1},
                      SpoilCase{"PointWithoutBody", "RuntimeRope: point B has no Body2D", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeBuild, BuildChainPlacesTheSameLinksAsTheRoutineAtOnce) {
    // Builds one rope between the same two positions either way, returns the link names and
    // removes its objects at once, so neither run sees what the other made.
    auto placed = [&](bool routine) {
        SceneObject* a = makePoint("A", -1.5f, 3);
        SceneObject* b = makePoint("B", 1.5f, 1);
        game::RuntimeRope* rope = makeRope(a, b);
        SceneObject* holder = engine::createObject("Chains Holder");
        if (routine) {
            rope->startRoutine(rope->builder.BuildChainRoutine(
                holder, rope->Template(), a, b, false, false, true, true, true, false, nullptr, 0.4f, 0.01f));
            // Ends when the builder lets go of the holder, when a frame adds no link, or at 100
            // links, so a stuck routine cannot hang the test.
            while (rope->builder.holder && childrenOf(holder).size() < 100) {
                size_t before = childrenOf(holder).size();
                runFrames(1);
                if (childrenOf(holder).size() == before) break;
            }
        } else {
            rope->builder.BuildChain(holder, rope->Template(), a, b, false, false, true, true, true, false,
                                     nullptr, 0.4f);
        }
        // Names are copied out because the links go with the holder.
        std::vector<std::string> names;
        for (SceneObject* l : childrenOf(holder)) names.push_back(l->name());
        engine::destroyNow(holder);
        engine::destroyNow(a);
        engine::destroyNow(b);
        return names;
    };
    std::vector<std::string> atOnce = placed(false);
    std::vector<std::string> stepwise = placed(true);
    // The points are 3 apart in x and 2 in y, so 3.606 in all: 3.606 / 0.4 gives nine whole gaps,
    // hence ten links.
    EXPECT_EQ(atOnce.size(), 10u);
    EXPECT_EQ(atOnce, stepwise);
}

}  // namespace
}  // namespace ropetest
