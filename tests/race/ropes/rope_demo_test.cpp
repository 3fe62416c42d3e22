/*
 * Plays the rope demo with simulated keys, mouse and touches, advancing frames by hand so that
 * input takes effect in the frames run after it. A climber runs, jumps, grabs a rope and lets go;
 * PlayerControl and RopeControl take turns, since hanging switches the former off together with
 * the collider. The Drag tests pull tagged bodies around with the mouse. The Restart and Menu
 * tests load scenes through the level loader and judge it by the steps it reports, recorded once
 * the test scene is up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "platform/anim/anim_assets.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/scenes.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/spring_joint.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"
#include "race/ropes/ChainBuilder.h"
#include "race/ropes/RopeDemo.h"
#include "tests/race/ropes/rope_world.h"

namespace ropetest {
namespace {

using engine::SceneObject;

class RopeDemo : public RopeWorld {
   protected:
    // The demo character, standing on a ground box (layer 10) when ground is set.
    SceneObject* makeClimber(float x, float y, bool ground = true) {
        if (ground) {
            SceneObject* g = engine::createObject("Ground");
            g->setLayer(10);
            g->transform().setPosition({0, -1, 0});
            g->add<engine::BoxCollider>()->setSize({60, 1});
        }
        SceneObject* o = engine::createObject("Climber");
        // Activated last, because PlayerControl expects its groundCheck child to be there and logs
        // when it is missing.
        o->setActive(false);
        o->transform().setPosition({x, y, 0});
        auto* body = o->add<engine::Body2D>();
        body->setMass(2.5f);
        body->setFreezeRotation(true);
        o->add<engine::BoxCollider>()->setSize({0.6f, 1.2f});
        o->add<engine::Animator>()->controller =
            engine::ResourceStore::current().load<engine::AnimatorControllerAsset>(
                "Animations/rope_character");
        auto* player = o->add<game::PlayerControl>();
        for (const char* clip : {"Audios/jump_1", "Audios/jump_2"})
            player->jumpClips.push_back(engine::ResourceStore::current().load<engine::AudioClip>(clip));
        o->add<game::RopeControl>();
        // 0.1 below the bottom of the box (1.2 / 2 = 0.6), so it reaches into the ground while the
        // character stands.
        engine::createObject("groundCheck", o)->transform().setLocalPosition({0, -0.7f, 0});
        o->setActive(true);
        return o;
    }
    static game::PlayerControl& player(SceneObject* o) { return *o->get<game::PlayerControl>(); }
    static game::RopeControl& hands(SceneObject* o) { return *o->get<game::RopeControl>(); }
    static engine::Body2D& body(SceneObject* o) { return *o->get<engine::Body2D>(); }
    // The extra frame lets the key release take effect before the caller looks.
    void hold(engine::Key k, double seconds) {
        h().keyDown(k);
        runSeconds(seconds);
        h().keyUp(k);
        runFrames(1);
    }
    // A hanging rope of ten strong links from (x, 4) down, built at once, with the climber falling onto
    // its sixth link.
    std::vector<SceneObject*> hangOnRope(SceneObject* climber, float x = 0) {
        SceneObject* a = makePoint("Top", x, 4);
        SceneObject* b = makePoint("Bottom", x, 0.4f);
        game::RuntimeRope* rope = makeRope(
            a, b, [](game::RuntimeRope& r) { r.connectToB = false; }, "Prefabs/RopeLinkStrong");
        SceneObject* holder = engine::createObject("Chains Holder");
        // The direct call places the whole rope before a frame runs. From y = 4 to 0.4 is 3.6,
        // nine gaps of 0.4 and so ten links.
        rope->builder.BuildChain(holder, rope->Template(), a, b, false, false, true, false, false, false,
                                 nullptr, 0.4f);
        std::vector<SceneObject*> links = childrenOf(holder);
        // Starts 0.35 to the right of the link and drifts left at 2 per second, about 0.04 a
        // frame. The wait gives up silently after 20 frames, so callers have to assert hanging
        // themselves.
        climber->transform().setPosition(links[5]->transform().position() + engine::Vec3{0.35f, 0, 0});
        body(climber).setVelocity({-2, 0});
        for (int i = 0; i < 20 && !hands(climber).hanging; ++i) runFrames(1);
        return links;
    }
};

TEST_F(RopeDemo, RunningCapsAtFiveFlipsAndJumpsOnlyFromTheGround) {
    SceneObject* c = makeClimber(0, 0);
    runSeconds(0.5);
    ASSERT_TRUE(player(c).grounded);
    h().keyDown(engine::Key::Right);
    runSeconds(1.5);
    // Each step is cut to 5 before the step's push: never more than one push (365 / 2.5 x 0.02) above it.
    float fastest = 0, slowest = 100;
    for (int i = 0; i < 25; ++i) {
        runFrames(1);
        fastest = std::max(fastest, body(c).velocity().x);
        slowest = std::min(slowest, body(c).velocity().x);
    }
    // 5 + 2.92 + 0.01 = 7.93 at most.
    EXPECT_LE(fastest, 5.f + 365.f / 2.5f * 0.02f + 0.01f);
    EXPECT_GE(slowest, 4.5f);
    EXPECT_GT(c->get<engine::Animator>()->getFloat("Speed"), 0.9f);
    EXPECT_EQ(c->get<engine::Animator>()->currentStateName(), "run");
    h().keyUp(engine::Key::Right);
    EXPECT_TRUE(player(c).facingRight);
    hold(engine::Key::Left, 0.3);
    EXPECT_FALSE(player(c).facingRight);
    EXPECT_LT(c->transform().localScale().x, 0);

    // Time to come to rest after the run, so that the jump starts from standing.
    runSeconds(1);
    clearAudio();
    press(engine::Key::Space);
    runFrames(2);
    EXPECT_GT(body(c).velocity().y, 5.f);
    // Either of the two jump clips may play, hence the sum.
    EXPECT_EQ(playCount("jump_1") + playCount("jump_2"), 1);
    EXPECT_EQ(c->get<engine::Animator>()->currentStateName(), "jump");
    runSeconds(0.2);
    ASSERT_FALSE(player(c).grounded);
    // In the air gravity alone lowers vy from one frame to the next; a second jump would raise it.
    float vy = body(c).velocity().y;
    press(engine::Key::Space);
    runFrames(1);
    EXPECT_LT(body(c).velocity().y, vy) << "no second jump in the air";
    EXPECT_EQ(playCount("jump_1") + playCount("jump_2"), 1);
}

TEST_F(RopeDemo, AMissingGroundCheckAndLayerLeaveTheCharacterNeverGrounded) {
    SceneObject* o = engine::createObject("Loner");
    o->setActive(false);
    o->add<engine::Body2D>();
    o->add<game::PlayerControl>();
    o->setActive(true);
    // Two frames run without the child and the animator: each lack is logged once, not once a
    // frame, and the control keeps working.
    runFrames(2);
    EXPECT_EQ(logCount("no child \"groundCheck\""), 1);
    EXPECT_EQ(logCount("no animator"), 1);
    EXPECT_FALSE(o->get<game::PlayerControl>()->grounded);
}

TEST_F(RopeDemo, GrabbingTurnsThePlayerAndCollidersOffAndParentsTheCharacter) {
    SceneObject* c = makeClimber(0, 0, false);
    std::vector<SceneObject*> links = hangOnRope(c);
    ASSERT_TRUE(hands(c).hanging);
    EXPECT_FALSE(player(c).enabled());
    EXPECT_FALSE(c->get<engine::Collider>()->enabled());
    // currentLink and ropeLinks are static, shared by the RopeControl objects, so they are read
    // through the class.
    SceneObject* held = game::RopeControl::currentLink.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(c->transform().parent(), &held->transform());
    EXPECT_EQ(game::RopeControl::ropeLinks.size(), links.size());
    EXPECT_EQ(std::fabs(hands(c).side), 1.f);
    runFrames(1);
    EXPECT_TRUE(engine::approxEqual(c->transform().position(), held->transform().position(), 1e-3f));

    hold(engine::Key::Up, 2);
    // linkIndex counts from 0 at the top, so two seconds of Up stop at index 1.
    EXPECT_EQ(hands(c).linkIndex, 1) << "no higher than the second link";
    // Two seconds cover the way down past the last link as well as the 0.4 s for which the
    // collider stays off afterwards.
    hold(engine::Key::Down, 2);
    EXPECT_FALSE(hands(c).hanging) << "down on the last link lets go";
    EXPECT_EQ(c->transform().parent(), nullptr);
    EXPECT_TRUE(player(c).enabled());
    EXPECT_TRUE(c->get<engine::Collider>()->enabled()) << "back after 0.4 s";
}

TEST_F(RopeDemo, ACutLinkBelowEndsTheClimbDownAndCollidersReturnAfterTheDelay) {
    SceneObject* c = makeClimber(0, 0, false);
    std::vector<SceneObject*> links = hangOnRope(c);
    ASSERT_TRUE(hands(c).hanging);
    // The next link down. Disabling its hinge puts it in the state a cut leaves behind, while the
    // link itself stays in place.
    int below = hands(c).linkIndex + 1;
    links[static_cast<size_t>(below)]->get<engine::HingeJoint>()->setEnabled(false);
    h().keyDown(engine::Key::Down);
    runFrames(4);
    h().keyUp(engine::Key::Down);
    EXPECT_FALSE(hands(c).hanging);
    // Out of the rope's reach, so the returned colliders cannot grab it again.
    c->transform().setPosition({6, 0, 0});
    // The character let go at most four frames (0.08 s) ago. After 0.3 s no more than 0.38 s have
    // passed, so the collider is still off; 0.2 s later at least 0.5 s have.
    runSeconds(0.3);
    EXPECT_FALSE(c->get<engine::Collider>()->enabled());
    runSeconds(0.2);
    EXPECT_TRUE(c->get<engine::Collider>()->enabled());
}

TEST_F(RopeDemo, AJumpWhileHangingLetsGoAndJumpsInTheNextStep) {
    SceneObject* c = makeClimber(0, 0, false);
    hangOnRope(c);
    ASSERT_TRUE(hands(c).hanging);
    h().keyDown(engine::Key::Space);
    runFrames(1);
    EXPECT_FALSE(hands(c).hanging);
    // The first frame lets go and the second applies the jump, so the speed is checked after both.
    runFrames(1);
    EXPECT_GT(body(c).velocity().y, 5.f);
}

TEST_F(RopeDemo, RemovingTheHeldRopeLetsTheCharacterFall) {
    SceneObject* c = makeClimber(0, 0, false);
    SceneObject* a = makePoint("Top", 0, 4);
    SceneObject* b = makePoint("Bottom", 0, 0);
    game::RuntimeRope* rope = makeRope(
        a, b, [](game::RuntimeRope& r) { r.connectToB = false; }, "Prefabs/RopeLinkStrong");
    // Built through the rope component, unlike in hangOnRope, because the R key below acts on a
    // rope that the component itself made.
    buildRopes();
    std::vector<SceneObject*> links = childrenOf(rope->chainsHolder.get());
    c->transform().setPosition(links[5]->transform().position() + engine::Vec3{0.35f, 0, 0});
    body(c).setVelocity({-2, 0});
    for (int i = 0; i < 20 && !hands(c).hanging; ++i) runFrames(1);
    ASSERT_TRUE(hands(c).hanging);
    // R removes the rope while the character is a child of one of its links. It has to leave that
    // parent first, or it would be destroyed along with the link.
    press(engine::Key::R);
    runFrames(2);
    ASSERT_FALSE(c->destroyed());
    EXPECT_TRUE(c->isActiveInTree());
    EXPECT_FALSE(hands(c).hanging);
    EXPECT_EQ(c->transform().parent(), nullptr);
}

// ---- Drag ----

class DragTest : public RopeWorld {
   protected:
    void SetUp() override {
        RopeWorld::SetUp();
        camera = makeOrthoCamera();
        camera->setActive(false);
        drag = camera->add<game::Drag>();
        camera->setActive(true);
        SceneObject* g = engine::createObject("Ground");
        g->setLayer(10);
        g->transform().setPosition({0, -4, 0});
        g->add<engine::BoxCollider>()->setSize({40, 1});
    }
    // The tag doubles as the name. A released candy is expected to fall, a released tack to stay.
    SceneObject* makeBall(const char* tag, float x, bool kinematic) {
        SceneObject* o = engine::createObject(tag);
        o->setTag(tag);
        o->transform().setPosition({x, 0, 0});
        o->add<engine::Body2D>()->setKinematic(kinematic);
        o->add<engine::CircleCollider>()->setRadius(0.3f);
        return o;
    }
    // Leaves the button down, so release() has to follow. The pointer moves in even steps, for
    // example to (1, 1) after 15 of 30 frames from (0, 0) to (2, 2); the closing 30 frames give
    // the spring time to catch up.
    void dragWith(int button, engine::Vec2 from, engine::Vec2 to, int frames = 30) {
        engine::Vec2 p = screenOf(from.x, from.y);
        h().mouseMove(p.x, p.y);
        h().mouseDown(button, p.x, p.y);
        runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::Vec2 w = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            p = screenOf(w.x, w.y);
            h().mouseMove(p.x, p.y);
            runFrames(1);
        }
        runFrames(30);
    }
    void release(int button) {
        h().mouseUp(button, 0, 0);
        runFrames(1);
    }
    SceneObject* camera = nullptr;
    game::Drag* drag = nullptr;
};

TEST_F(DragTest, OnlyTheRightButtonPullsACandyThatFallsWhenLetGo) {
    SceneObject* dragger = drag->dragger.get();
    ASSERT_NE(dragger, nullptr);
    EXPECT_EQ(dragger->name(), "dragger");
    EXPECT_TRUE(dragger->get<engine::Body2D>()->isKinematic());
    SceneObject* candy = makeBall("candy", 0, true);
    // The kinematic candy does not fall by itself, so an unchanged position shows that the left
    // button did nothing.
    dragWith(0, {0, 0}, {2, 2});
    release(0);
    EXPECT_TRUE(engine::approxEqual(candy->transform().position(), engine::Vec3{0, 0, 0}, 1e-3f))
        << "left button";
    dragWith(1, {0, 0}, {2, 2});
    EXPECT_TRUE(drag->grabbing);
    EXPECT_LT(engine::distance(candy->transform().position(), engine::Vec3{2, 2, 0}), 1.f)
        << "pulled on a spring";
    release(1);
    EXPECT_FALSE(drag->grabbing);
    // The candy was created kinematic, so the drag is what set it free.
    EXPECT_FALSE(candy->get<engine::Body2D>()->isKinematic());
    float y = candy->transform().position().y;
    runSeconds(0.5);
    EXPECT_LT(candy->transform().position().y, y - 0.5f) << "a released candy falls";
}

TEST_F(DragTest, AReleasedTackStaysAndADestroyedBodyIsSkipped) {
    SceneObject* tack = makeBall("tack", 0, true);
    dragWith(1, {0, 0}, {-2, 1});
    release(1);
    EXPECT_TRUE(tack->get<engine::Body2D>()->isKinematic());
    engine::Vec3 at = tack->transform().position();
    runSeconds(0.5);
    EXPECT_TRUE(engine::approxEqual(tack->transform().position(), at, 1e-3f)) << "a released tack stays";

    SceneObject* candy = makeBall("candy", 3, false);
    // Without gravity this dynamic body waits at (3, 0) for the pointer.
    candy->get<engine::Body2D>()->setGravityScale(0);
    dragWith(1, {3, 0}, {3, 1}, 5);
    // Gone between grab and release: the release has to pass over the dead body and still end the
    // grab.
    engine::destroyNow(candy);
    release(1);
    runFrames(2);
    EXPECT_FALSE(drag->grabbing);
}

// ---- Restart and Menu ----

class SceneButtons : public RopeWorld {
   protected:
    void SetUp() override {
        RopeWorld::SetUp();
        // A small scene with both controls: Restart has a collider at the origin, under the middle
        // of the screen, and needs the EventCamera for clicks to reach it.
        engine::Scenes::registerScene("rope_restart_test", [] {
            SceneObject* cam = makeOrthoCamera();
            cam->add<engine::ui::EventCamera>();
            SceneObject* button = engine::createObject("Restart");
            button->add<engine::BoxCollider>()->setSize({1, 1});
            button->add<game::Restart>();
            engine::createObject("Menu")->add<game::Menu>();
        });
        engine::Scenes::load("rope_restart_test");
        runSeconds(0.5);
        ASSERT_EQ(engine::Scenes::activeSceneName(), "rope_restart_test");
        // Set after the first load has had time to settle, so steps does not start with entries
        // from it.
        game::App::Level()->SetStepObserver(
            [this](const std::string& step, double) { steps.push_back(step); });
        h().clearLogs();
    }
    void TearDown() override {
        // The callback captures this fixture, so it is removed before the fixture goes. The base
        // teardown comes last because the level is still needed here.
        if (game::MgrLevel* level = game::App::Level()) level->SetStepObserver({});
        RopeWorld::TearDown();
    }
    bool saw(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    // Step texts carry the scene name in round brackets; matching the brackets too keeps a name
    // from being found inside a longer one.
    bool sawScene(const std::string& scene) const {
        for (const auto& s : steps)
            if (s.find("(" + scene + ")") != std::string::npos) return true;
        return false;
    }
    void threeFingers() {
        // Three fingers go down, at x = 100, 150 and 200, before a frame runs, so they are seen as
        // held together.
        for (int id = 0; id < 3; ++id) h().touchDown(id, 100.f + 50.f * static_cast<float>(id), 100);
        runFrames(1);
        for (int id = 0; id < 3; ++id) h().touchUp(id, 100.f + 50.f * static_cast<float>(id), 100);
        runFrames(1);
    }
    // yDown counts from the top of the 720 high screen while the input counts from the bottom: 25
    // becomes 695. The frames after the move let the pointer arrive before the press.
    void click(float x, float yDown) {
        float y = 720 - yDown;
        h().mouseMove(x, y);
        runFrames(2);
        h().mouseDown(0, x, y);
        runFrames(1);
        h().mouseUp(0, x, y);
        runFrames(2);
    }
    std::vector<std::string> steps;
};

struct PressCase {
    const char* name;
    bool touches;
};

class RestartPress : public SceneButtons, public ::testing::WithParamInterface<PressCase> {};

TEST_P(RestartPress, ReloadsTheSceneThroughTheLoaderOncePerFreeLoader) {
    auto pressOnce = [&] { GetParam().touches ? threeFingers() : click(640, 360); };
    pressOnce();
    EXPECT_TRUE(sawScene("rope_restart_test"));
    size_t accepted = steps.size();
    pressOnce();  // the loader is still busy: refused, not queued
    runSeconds(2);
    EXPECT_TRUE(saw("cleanup"));
    EXPECT_EQ(engine::Scenes::activeSceneName(), "rope_restart_test");
    size_t firstLoad = steps.size();
    EXPECT_GE(firstLoad, accepted);
    int loads = 0;
    // One "cleanup" step stands for one load, so a queued second press would show up as 2.
    for (const auto& s : steps) loads += s == "cleanup" ? 1 : 0;
    EXPECT_EQ(loads, 1);
    pressOnce();
    runSeconds(2);
    // steps has not been cleared, so the first load is counted again.
    loads = 0;
    for (const auto& s : steps) loads += s == "cleanup" ? 1 : 0;
    EXPECT_EQ(loads, 2) << "the next press reloads";
}

INSTANTIATE_TEST_SUITE_P(Presses, RestartPress,
                         ::testing::Values(PressCase{"ThreeFingers", true},
                                           PressCase{"ClickOnRestart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneButtons, MenuButtonsLoadTheThreeDemoScenesWhereverTheyStand) {
    const char* scenes[] = {"rope_demo_1", "rope_demo_2", "rope_demo_3"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(scenes[k]);
        // Each button is 70 x 30 at (width - 100, 10 + 40 k).
        click(1280 - 100 + 35, 10.f + 40.f * static_cast<float>(k) + 15);
        EXPECT_TRUE(sawScene(scenes[k]));
        runSeconds(2);
        EXPECT_EQ(engine::Scenes::activeSceneName(), scenes[k]);
        // Forgets this load, so the next sawScene cannot be satisfied by an earlier step.
        steps.clear();
    }
    EXPECT_EQ(logCount("is not in the build list"), 0);
}

}  // namespace
}  // namespace ropetest
