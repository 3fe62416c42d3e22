/*
 * Tests the gate that asks for a sum and offers three answers, one of them right. The fixture
 * stops game time, opens a gate with callbacks that count passes and closes, and turns the
 * positions of the gate's children into screen points for simulated touches. The tests then
 * advance the clock in short steps and compare the two counters and whether the gate still exists.
 * The last test builds a broken gate by hand and so does not go through the fixture's open().
 */
#include <cmath>
#include <set>
#include <string>

#include "core/resources/MgrPrefab.h"
#include "menus/parents/NumLockView.h"
#include "menus/parents/ParentsRegistry.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

// The gate runs at time scale 0, as it does over a paused game.
class Gate : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        engine::anim::registerTypes();
        game::registerParentsTypes();
        boot();
        // At scale 0 a delay on game time would never end, so a gate that moves, passes or closes
        // here does so on real time. The scale is set last, after the boot has run.
        engine::Time::setTimeScale(0);
    }
    // Pass false for waitForColliders to touch the gate while its colliders are still off. Without
    // withClose the gate gets no close action at all, which is a case of its own for the back key.
    void open(bool withClose, bool waitForColliders = true) {
        gate = withClose ? game::App::Prefab()->ShowNumLock([this] { ++passes; }, [this] { ++closes; })
                         : game::App::Prefab()->ShowNumLock([this] { ++passes; });
        ASSERT_TRUE(gate);
        if (waitForColliders) run(0.2);  // past the 0.1 s with colliders off
    }
    // Null once the gate is destroyed. The two name helpers below use the result unchecked, so
    // they need a live gate.
    game::NumLockView* view() { return gate ? gate->get<game::NumLockView>() : nullptr; }
    std::string rightName() { return "Ans" + std::to_string(view()->answerIndex); }
    // Steps to the next slot and wraps around: with the right answer in slot 2 this gives (2 + 1)
    // % 3 = 0, so "Ans0".
    std::string wrongName() { return "Ans" + std::to_string((view()->answerIndex + 1) % 3); }
    // The screen point of a child of the gate.
    engine::Vec2 at(const std::string& child) {
        // The point holds for the moment of the call only. Answers bounce and fly and the gate
        // itself shakes, so tests that touch the same answer twice take its point once, while it
        // is at rest.
        engine::Camera* camera = live("UI Camera")->get<engine::Camera>();
        engine::Vec3 p = camera->worldToScreenPoint(gate->transform().find(child)->position());
        return {p.x, p.y};
    }
    void tap(int id, engine::Vec2 p) {
        h().touchDown(id, p.x, p.y);
        run(kDt);
        h().touchUp(id, p.x, p.y);
        run(kDt);
    }
    // A Ref turns false when its object is destroyed, which is how the tests see that the gate is
    // gone. A raw pointer would dangle.
    engine::Ref<engine::SceneObject> gate;
    int passes = 0, closes = 0;
};

// Not counting the frame run at the release, the checks fall 0.45 s after it (no pass), at 0.53 s
// (passed, gate still there) and at 0.63 s (gate gone). They bracket the pass at 0.5 s and the
// removal at 0.6 s.
TEST_F(Gate, PassRunsHalfASecondAfterTheReleaseAndTheGateGoesATenthLater) {
    open(false);
    const engine::Vec2 right = at(rightName());
    h().touchDown(0, right.x, right.y);
    run(0.1);
    EXPECT_EQ(passes, 0);  // a press alone passes nothing
    h().touchUp(0, right.x, right.y);
    run(kDt);
    run(0.45);
    EXPECT_EQ(passes, 0);
    run(0.08);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(gate);
    run(0.1);
    EXPECT_FALSE(gate);
    EXPECT_EQ(passes, 1);
}

TEST_F(Gate, TheRightAnswerFliesIntoTheQuestionOnRealTime) {
    open(false);
    const std::string right = rightName();
    engine::SceneObject* answer = &gate->transform().find(right)->object();
    // Answer and "QuePos" are both direct children of the gate, so their local positions can be
    // compared. The look at 0.35 s comes before the pass at 0.5 s, while the gate still exists.
    const engine::Vec3 place = gate->transform().find("QuePos")->localPosition();
    tap(0, at(right));
    run(0.35);
    const engine::Vec3 p = answer->transform().localPosition();
    EXPECT_NEAR(p.x, place.x, 0.5);
    EXPECT_NEAR(p.y, place.y, 0.5);
}

TEST_F(Gate, APressOnTheRightAnswerOnlyBouncesIt) {
    open(false);
    const std::string right = rightName();
    engine::SceneObject* answer = &gate->transform().find(right)->object();
    const float rest = answer->transform().localScale().x;
    const engine::Vec2 p = at(right);
    // The finger is never lifted, so only the press is at work: the scale is more than 5% up after
    // 0.1 s and back at rest after 0.5 s.
    h().touchDown(0, p.x, p.y);
    run(0.1);
    EXPECT_GT(answer->transform().localScale().x, rest * 1.05f);
    run(0.4);
    EXPECT_NEAR(answer->transform().localScale().x, rest, 1e-3);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate);
}

TEST_F(Gate, AWrongPressShakesOnRealTimeItsReleaseDoesNothingAndTheRightAnswerStillPasses) {
    open(false);
    tap(0, at(wrongName()));
    engine::Animator* animator = gate->get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Shake");
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    run(0.15);
    EXPECT_GT(std::abs(gate->transform().localPosition().x), 1.f);  // moving at time scale 0
    run(1);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate);
    // The point is taken only now, after the long wait, because the shake moves the whole gate and
    // its answers with it.
    tap(0, at(rightName()));
    run(0.6);
    EXPECT_EQ(passes, 1);
}

TEST_F(Gate, AReleaseOffTheRightAnswerDoesNothing) {
    open(false);
    const engine::Vec2 right = at(rightName()), close = at("Close");
    h().touchDown(0, right.x, right.y);
    run(kDt);
    // The finger ends on "Close", where it was not pressed, so the gate staying also shows that
    // such a release does not close it.
    h().touchMove(0, close.x, close.y);
    run(kDt);
    h().touchUp(0, close.x, close.y);
    run(1);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate);
}

TEST_F(Gate, ASecondReleasePassesNothing) {
    open(false);
    const engine::Vec2 right = at(rightName());
    h().touchDown(0, right.x, right.y);
    // Two fingers rest on the same answer, 5 pixels apart, and both are released on it one frame
    // after the other. Only the first release may count.
    h().touchDown(1, right.x + 5, right.y);
    run(kDt);
    h().touchUp(0, right.x, right.y);
    run(kDt);
    h().touchUp(1, right.x + 5, right.y);
    run(1);
    EXPECT_EQ(passes, 1);
}

TEST_F(Gate, ASecondRightTapBeforeTheGateGoesPassesNothing) {
    open(false);
    const engine::Vec2 right = at(rightName());
    tap(0, right);
    // The second tap falls inside the 0.5 s before the pass, while the gate is still on screen.
    run(0.2);
    tap(0, right);
    run(1);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate);
}

TEST_F(Gate, APressInTheFirstTenthOfASecondDoesNothing) {
    open(false, false);
    run(kDt);  // the gate starts
    tap(0, at(rightName()));
    run(1);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate);
}

TEST_F(Gate, CloseThenTheBackKeyRunsOnCloseOnce) {
    open(true);
    const engine::Vec2 close = at("Close");
    h().touchDown(0, close.x, close.y);
    run(kDt);
    // The back key arrives one frame after the press on "Close", so two ways of closing are under
    // way at once and must share a single onClose.
    h().keyDown(engine::Key::Escape);
    run(kDt);
    h().keyUp(engine::Key::Escape);
    h().touchUp(0, close.x, close.y);
    run(kDt);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gate);
    run(1);  // the pending close step finds the gate gone
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(passes, 0);
}

// The two taps take four steps of kDt, which count towards the 0.4 s along with the waits of 0.2 s
// and 0.15 s. The second tap hits the right answer while the gate is closing, and the full second
// at the end shows that it was dropped and not just delayed.
TEST_F(Gate, TheCloseButtonClosesAfterFourTenthsOfRealTimeAndNothingReactsMeanwhile) {
    open(true);
    tap(0, at("Close"));
    tap(0, at(rightName()));
    run(0.2);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(gate);
    run(0.15);
    EXPECT_EQ(closes, 1);
    run(kDt);
    EXPECT_FALSE(gate);
    run(1);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(Gate, TheBackKeyRemovesAGateWithoutActionsWithoutPassing) {
    open(false);
    h().keyDown(engine::Key::Escape);
    run(kDt);
    h().keyUp(engine::Key::Escape);
    run(1);
    EXPECT_FALSE(gate);
    EXPECT_EQ(passes, 0);
}

TEST_F(Gate, QuestionsStayInRangeWithTheSumExactlyOnceInEverySlot) {
    open(false);
    game::NumLockView* v = view();
    std::set<int> slots;
    for (int i = 0; i < 1000; ++i) {
        // Draws a new question on the open gate, labels included, so one gate serves all rounds.
        // The addends reach at most 5 + 4 = 9, which is also the upper limit for the answers.
        v->MakeQuestion();
        const int a = v->addend1(), b = v->addend2(), sum = a + b;
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 5);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 4);
        const int* answers = v->answers();
        int found = 0;
        for (int s = 0; s < 3; ++s) {
            ASSERT_GE(answers[s], 1);
            ASSERT_LE(answers[s], 9);
            found += answers[s] == sum ? 1 : 0;
        }
        ASSERT_EQ(found, 1);
        ASSERT_EQ(answers[v->answerIndex], sum);
        // Compares the two wrong slots with each other: for answerIndex 1 these are 2 and 0. As
        // the sum was found exactly once, all three answers then differ.
        ASSERT_NE(answers[(v->answerIndex + 1) % 3], answers[(v->answerIndex + 2) % 3]);
        EXPECT_EQ(v->_AnsNums[size_t(v->answerIndex)]->text, std::to_string(sum));
        EXPECT_EQ(v->_AddNum1->text, std::to_string(a));
        slots.insert(v->answerIndex);
    }
    EXPECT_EQ(slots.size(), 3u);
}

TEST_F(Gate, AGateWithoutThreeAnswersCountsAsClosed) {
    engine::SceneObject* root = live("UI Root");
    engine::SceneObject* o = engine::createObject("BadGate", root);
    game::NumLockView* v = o->add<game::NumLockView>();
    v->_Anses.emplace_back(engine::createObject("OnlyOne", o));
    // The actions are set before the first frame, so they are there when the gate notices its
    // missing answers. It then reports the error once, runs onClose and removes itself, and a
    // caller that waits for either action still gets an end.
    v->SetActions([this] { ++passes; }, [this] { ++closes; });
    engine::Ref<engine::SceneObject> ref(o);
    run(0.1);
    EXPECT_EQ(logged(engine::log::Kind::Error, "NumLockView: needs 3 answers and 3 labels"), 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace scenestest
