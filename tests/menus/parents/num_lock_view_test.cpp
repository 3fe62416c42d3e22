#include "core/resources/MgrPrefab.h"
#include "menus/parents/NumLockView.h"
#include "menus/parents/ParentsRegistry.h"
#include "platform/render/camera.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

// The gate runs at time scale 0, as it does over a paused game.
class Gate : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        game::registerParentsTypes();
        boot();
        engine::Time::setTimeScale(0);
    }
    void open(bool withClose) {
        gate = withClose ? game::App::Prefab()->ShowNumLock([this] { ++passes; }, [this] { ++closes; })
                         : game::App::Prefab()->ShowNumLock([this] { ++passes; });
        ASSERT_TRUE(gate);
        run(0.2);  // past the 0.1 s with colliders off
    }
    // The screen point of a child of the gate.
    engine::Vec2 at(const char* child) {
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
    engine::Ref<engine::SceneObject> gate;
    int passes = 0, closes = 0;
};

TEST_F(Gate, PassRunsHalfASecondAfterTheReleaseAndTheGateGoesATenthLater) {
    open(false);
    const engine::Vec2 pass = at("Pass");
    h().touchDown(0, pass.x, pass.y);
    run(0.1);
    EXPECT_EQ(passes, 0);  // a press alone passes nothing
    h().touchUp(0, pass.x, pass.y);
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

TEST_F(Gate, AReleaseOffThePassButtonDoesNothing) {
    open(false);
    const engine::Vec2 pass = at("Pass"), close = at("Close");
    h().touchDown(0, pass.x, pass.y);
    run(kDt);
    h().touchMove(0, close.x, close.y);
    run(kDt);
    h().touchUp(0, close.x, close.y);
    run(1);
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(gate);
}

TEST_F(Gate, ASecondReleasePassesNothing) {
    open(false);
    const engine::Vec2 pass = at("Pass");
    h().touchDown(0, pass.x, pass.y);
    h().touchDown(1, pass.x + 5, pass.y);
    run(kDt);
    h().touchUp(0, pass.x, pass.y);
    run(kDt);
    h().touchUp(1, pass.x + 5, pass.y);
    run(1);
    EXPECT_EQ(passes, 1);
}

TEST_F(Gate, CloseThenTheBackKeyRunsOnCloseOnce) {
    open(true);
    const engine::Vec2 close = at("Close");
    h().touchDown(0, close.x, close.y);
    run(kDt);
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

TEST_F(Gate, TheCloseButtonClosesAfterFourTenthsOfRealTime) {
    open(true);
    tap(0, at("Close"));
    run(0.3);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(gate);
    run(0.15);
    EXPECT_EQ(closes, 1);
    run(kDt);
    EXPECT_FALSE(gate);
}

}  // namespace
}  // namespace scenestest
