/*
 * Builds ropes in the headless race world by key press and checks what becomes of their links when
 * a rope is removed or split. The removal test follows one rope's links through the R key into a
 * pool and out again into the next rope. The line tests share a fixture that builds a straight
 * rope drawn by a LineRenderer, then call SplitAt and look at where links, vertices and materials
 * end up. Link lists are taken before a removal or split, because both change the holder's
 * children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "race/ropes/Rope_Test.h"
#include "race/ropes/RuntimeRope.h"
#include "race/ropes/UseLineRenderer.h"
#include "tests/race/ropes/rope_world.h"

namespace ropetest {
namespace {

using engine::SceneObject;

class RopeRemoval : public RopeWorld {};

TEST_F(RopeRemoval, RRemovesTheLastRopeAndItsMiddleLinksServeTheNextOne) {
    SceneObject* a = makePoint("A", -2, 2);
    SceneObject* b = makePoint("B", 2, 2);
    game::RuntimeRope* rope = makeRope(a, b);
    buildRopes();
    SceneObject* firstRope = rope->chainsHolder.get();
    buildRopes();
    // Held as a Ref because R destroys this object: the Ref then tests false, where a raw pointer
    // would dangle. The first rope stays, so a plain pointer does for it.
    engine::Ref<SceneObject> secondRope = rope->chainsHolder.get();
    ASSERT_NE(firstRope, secondRope.get());
    std::vector<engine::Ref<SceneObject>> links;
    for (SceneObject* l : childrenOf(secondRope.get())) links.emplace_back(l);
    ASSERT_EQ(links.size(), 11u);
    // Something hanging on a middle link is let go, not removed with it.
    SceneObject* rider = engine::createObject("Rider");
    rider->transform().setParent(&links[5]->transform(), false);

    press(engine::Key::R);
    runFrames(1);
    EXPECT_EQ(childrenOf(firstRope).size(), 11u) << "the first rope stays";
    EXPECT_TRUE(firstRope->isActiveInTree());
    EXPECT_FALSE(secondRope);
    ASSERT_FALSE(rider->destroyed());
    EXPECT_EQ(rider->transform().parent(), nullptr);

    SceneObject* available = engine::findByName("Available Chains Holder");
    ASSERT_NE(available, nullptr);
    const auto& pooled = rope->builder.pool->objects;
    // Of the eleven links the middle ones (3 to 8) come back; the first two and last three are destroyed.
    std::vector<engine::Ref<SceneObject>> middle(links.begin() + 2, links.begin() + 8);
    for (size_t i = 0; i < links.size(); ++i) {
        bool returned = i >= 2 && i < 8;
        SCOPED_TRACE("link " + std::to_string(i + 1));
        if (!returned) {
            EXPECT_FALSE(links[i]) << "destroyed";
        } else {
            ASSERT_TRUE(links[i]);
            EXPECT_EQ(links[i]->name(), "availableChain");
            EXPECT_FALSE(links[i]->isActiveSelf());
            EXPECT_EQ(links[i]->transform().parent(), &available->transform());
            EXPECT_NE(std::find(pooled.begin(), pooled.end(), links[i]), pooled.end());
        }
    }

    // The next rope takes them first and they come back as new links.
    buildRopes();
    SceneObject* third = rope->chainsHolder.get();
    std::vector<SceneObject*> reused = childrenOf(third);
    int seen = 0;
    for (SceneObject* l : reused) {
        // Links made fresh for this rope are passed over; the others came back from the pool.
        if (std::find(middle.begin(), middle.end(), engine::Ref<SceneObject>(l)) == middle.end()) continue;
        ++seen;
        // The two end links count towards the six but are left out of the state checks.
        if (l == reused.front() || l == reused.back()) continue;
        SCOPED_TRACE(l->name());
        EXPECT_FALSE(l->get<engine::Collider>()->isTrigger());
        EXPECT_FALSE(l->get<engine::Body2D>()->isKinematic());
        EXPECT_TRUE(l->get<engine::Renderer>()->enabled());
        auto hinges = l->getAll<engine::HingeJoint>();
        ASSERT_FALSE(hinges.empty());
        // For the second link it is enough to have a hinge; from the third on there must be
        // exactly one, switched on and connected.
        if (l != reused[1]) {
            EXPECT_EQ(hinges.size(), 1u);
            EXPECT_TRUE(hinges.front()->enabled());
            EXPECT_NE(hinges.front()->connectedBody(), nullptr);
        }
    }
    // Indices 2 to 7 make six. Without this count the loop would also pass if no old link had been
    // reused.
    EXPECT_EQ(seen, 6);
}

// A ten-link line rope (3.6 m with e 0.2) on still points, without gravity so the links stay in place.
class RopeLine : public RopeWorld {
   protected:
    // Places A and B 3.6 m apart on one row, builds the rope and returns its holder. Gravity goes
    // to zero before the build, so the links do not sag while it runs. The lambda can capture
    // connectToB by reference because makeRope calls it before returning.
    SceneObject* buildLine(bool connectToB = true) {
        engine::Physics::setGravity({0, 0});
        rope_ = makeRope(makePoint("A", -1.8f, 0), makePoint("B", 1.8f, 0), [&](game::RuntimeRope& r) {
            r.useLineRenderer = true;
            r.connectToB = connectToB;
            r.ropeMat = material();
        });
        buildRopes();
        return rope_->chainsHolder.get();
    }
    // Makes a new material on each call. An x scale of 20 over ten links is 2 per link, the base
    // for the sums in the split test.
    static std::shared_ptr<engine::Material> material() {
        auto m = std::make_shared<engine::Material>();
        m->mainTextureScale = {20, 1};
        return m;
    }
    // Null until buildLine has run; the component belongs to its scene object, not to the fixture.
    game::RuntimeRope* rope_ = nullptr;
};

TEST_F(RopeLine, OneVertexPerLinkFollowingTheLinks) {
    SceneObject* holder = buildLine();
    auto* use = holder->get<game::UseLineRenderer>();
    ASSERT_NE(use, nullptr);
    auto* line = holder->get<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    std::vector<SceneObject*> links = childrenOf(holder);
    ASSERT_EQ(links.size(), 10u);
    EXPECT_EQ(line->positionCount(), 10);
    EXPECT_FLOAT_EQ(line->startWidth, 0.4f);
    for (SceneObject* l : links) EXPECT_FALSE(l->get<engine::Renderer>()->enabled()) << l->name();
    // Moves the fifth link out of the row. The vertex is compared with where the link is after the
    // frame, not with the point set here, so a shift by the joints during that frame does no harm.
    links[4]->transform().setPosition({0.3f, 1, 0});
    runFrames(1);
    EXPECT_TRUE(engine::approxEqual(line->getPosition(4), links[4]->transform().position(), 1e-3f));
}

// One way to split: name becomes the ending of the test's name, newMaterials is handed to SplitAt.
struct SplitCase {
    const char* name;
    bool newMaterials;
};

class LineSplit : public RopeLine, public ::testing::WithParamInterface<SplitCase> {};

// Ten links part as 3 + 1 + 6: indices 0 to 2 stay, index 3 goes to the broken holder, and 4 to 9
// move to the new part in their old order.
TEST_P(LineSplit, AtTheFourthLinkLeavesThreeBreaksOneAndMovesSix) {
    SceneObject* holder = buildLine();
    auto* use = holder->get<game::UseLineRenderer>();
    std::vector<SceneObject*> links = childrenOf(holder);
    ASSERT_EQ(links.size(), 10u);
    auto original = use->ropeMaterial;
    // The hinge goes off before the split, which marks this link as the broken one. Names count
    // from 1, so "chain 4" is links[3].
    links[3]->get<engine::HingeJoint>()->setEnabled(false);
    use->SplitAt("chain 4", GetParam().newMaterials);

    std::vector<SceneObject*> kept = childrenOf(holder);
    ASSERT_EQ(kept.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(kept[i], links[i]);
    SceneObject* broken = engine::findByName("Broken Chains Holder");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(links[3]->transform().parent(), &broken->transform());
    EXPECT_TRUE(links[3]->get<engine::Collider>()->isTrigger());
    SceneObject* part = engine::findByName("new part");
    ASSERT_NE(part, nullptr);
    std::vector<SceneObject*> moved = childrenOf(part);
    ASSERT_EQ(moved.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(moved[i], links[4 + i]);
    auto* other = part->get<game::UseLineRenderer>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(holder->get<engine::LineRenderer>()->positionCount(), 3);

    if (GetParam().newMaterials) {
        ASSERT_TRUE(other->ropeMaterial && use->ropeMaterial);
        EXPECT_NE(other->ropeMaterial, original);
        EXPECT_NE(use->ropeMaterial, original);
        // Tiling is shared out by link count: 20 * 6 / 10 = 12 for the new part and 20 * 3 / 10 =
        // 6 for the kept one. The broken link's 2 goes to neither.
        EXPECT_FLOAT_EQ(other->ropeMaterial->mainTextureScale.x, 20.f * 6 / 10);
        EXPECT_FLOAT_EQ(use->ropeMaterial->mainTextureScale.x, 20.f * 3 / 10);
        EXPECT_FLOAT_EQ(original->mainTextureScale.x, 20.f) << "the shared material is left alone";
        // The renderer must get the new material too, not just the component's field.
        EXPECT_EQ(holder->get<engine::LineRenderer>()->material, use->ropeMaterial);
    } else {
        EXPECT_EQ(other->ropeMaterial, original);
        EXPECT_EQ(use->ropeMaterial, original);
    }
    // The kept line has its vertex count straight after the split; the new part's line is looked
    // at once its component has had frames to run.
    runFrames(2);
    auto* partLine = part->get<engine::LineRenderer>();
    ASSERT_NE(partLine, nullptr);
    EXPECT_EQ(partLine->positionCount(), 6);
}

// Runs the split test once per case. The lambda supplies the ending of the test name, which
// googletest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Materials, LineSplit,
                         ::testing::Values(SplitCase{"NewMaterialPerChunk", true},
                                           SplitCase{"Shared", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeLine, AnUnknownNameChangesNothingAndAnEmptiedLineGoes) {
    SceneObject* holder = buildLine();
    auto* use = holder->get<game::UseLineRenderer>();
    auto material = use->ropeMaterial;
    // Asks for new materials on purpose, so that a material swapped despite the unknown name would
    // show below. This call comes first because the next split empties the holder.
    use->SplitAt("chain 99", true);
    EXPECT_EQ(engine::findByName("new part"), nullptr);
    EXPECT_EQ(childrenOf(holder).size(), 10u);
    EXPECT_EQ(use->ropeMaterial, material);

    // Every link keeps its joint from the first on, so a split there moves them all.
    use->SplitAt("chain 1", false);
    EXPECT_EQ(childrenOf(holder).size(), 0u);
    // The links are gone from the holder at once, but the holder itself is looked for after two
    // frames.
    runFrames(2);
    EXPECT_TRUE(!engine::findByName("Chains Holder"));
}

TEST_F(RopeWorld, RopeTestFollowsItsPoints) {
    SceneObject* p1 = engine::createObject("P1");
    SceneObject* p2 = engine::createObject("P2");
    p2->transform().setPosition({1, 2, 0});
    SceneObject* o = engine::createObject("Line");
    auto* line = o->add<engine::LineRenderer>();
    auto* test = o->add<game::Rope_Test>();
    test->chains = {p1, p2};
    runFrames(1);
    // Moved after a first frame, so the test fails if the line reads its points just once at the
    // start.
    p1->transform().setPosition({-3, 1, 0});
    runFrames(1);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(engine::approxEqual(line->getPosition(0), engine::Vec3{-3, 1, 0}));
    EXPECT_TRUE(engine::approxEqual(line->getPosition(1), engine::Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace ropetest
