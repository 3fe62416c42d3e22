#include <gtest/gtest.h>

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "platform/audio/audio_source.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/event_camera.h"
#include "tests/core/core_fixture.h"

using game::App;
using game::MgrTool;

namespace {

class SwitchesTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        tool = buildApp() ? App::Tool() : nullptr;
        ASSERT_NE(tool, nullptr);
    }
    static engine::ui::EventCamera* makeUiCamera(const char* name) {
        auto* o = engine::createObject(name);
        o->add<engine::Camera>()->orthographic = true;
        return o->add<engine::ui::EventCamera>();
    }
    static bool inputOn(const engine::ui::EventCamera* c) { return c->useMouse && c->useTouch; }
    MgrTool* tool = nullptr;
};

TEST_F(SwitchesTest, OverlappingInputBlocksDoNotNest) {
    auto* camera = makeUiCamera("UI Camera");
    auto* wasOff = makeUiCamera("Other UI Camera");
    wasOff->useTouch = false;
    tool->BlockUiInput(0.5f);
    EXPECT_FALSE(camera->useMouse || camera->useTouch);
    h().runFor(0.2);
    tool->BlockUiInput(1.f);
    h().runFor(0.25);  // 0.45 s
    EXPECT_FALSE(inputOn(camera));
    h().runFor(0.1);  // 0.55 s: the first re-enable ran
    EXPECT_TRUE(inputOn(camera));
    EXPECT_TRUE(inputOn(wasOff));
    camera->useMouse = false;
    h().runFor(0.6);  // 1.15 s
    EXPECT_FALSE(inputOn(camera));
    h().runFor(0.1);  // 1.25 s: the second one
    EXPECT_TRUE(inputOn(camera));
}

TEST_F(SwitchesTest, GestureSwitchesActOnlyOnTrue) {
    auto* gestures = engine::World::current().findFirst<engine::GestureRecognizer>();
    ASSERT_NE(gestures, nullptr);  // the root's gesture object
    struct Step {
        bool enable;  // EnableGestures, else DisableGestures
        bool arg;
        bool enabledAfter;
    };
    const Step steps[] = {
        {false, false, true}, {false, true, false}, {true, false, false},
        {true, true, true},   {true, true, true},
    };
    for (const Step& s : steps) {
        if (s.enable)
            tool->EnableGestures(s.arg);
        else
            tool->DisableGestures(s.arg);
        EXPECT_EQ(gestures->enabled(), s.enabledAfter);
    }
    engine::destroyNow(&gestures->object());
    tool->EnableGestures(true);  // none left: nothing happens
}

TEST_F(SwitchesTest, MuteAllTouchesOnlyTheActiveSourcesOfNow) {
    auto* playing = engine::createObject("Playing")->add<engine::AudioSource>();
    auto* hidden = engine::createObject("Hidden");
    auto* hiddenSource = hidden->add<engine::AudioSource>();
    hidden->setActive(false);
    tool->MuteAll(true);
    auto* later = engine::createObject("Later")->add<engine::AudioSource>();
    EXPECT_TRUE(playing->mute);
    EXPECT_FALSE(hiddenSource->mute);
    EXPECT_FALSE(later->mute);
    tool->MuteAll(false);
    EXPECT_FALSE(playing->mute);
}

TEST_F(SwitchesTest, CollidersOffForATenthOfASecond) {
    auto* target = engine::createObject("Target");
    auto* own = target->add<engine::BoxCollider>();
    auto* child = engine::createObject("Child", target)->add<engine::BoxCollider>();
    auto* hiddenObject = engine::createObject("Hidden", target);
    auto* hidden = hiddenObject->add<engine::BoxCollider>();
    hidden->setEnabled(false);
    hiddenObject->setActive(false);
    h().clearLogs();
    tool->DisableCollidersBriefly(target);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Info, "colliders.Length : 2"), 1);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(child->enabled());
    hiddenObject->setActive(true);
    h().runFor(0.05);
    child->setEnabled(false);  // switched off by other code meanwhile
    h().runFor(0.1);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(child->enabled());
    EXPECT_FALSE(hidden->enabled());
}

TEST_F(SwitchesTest, DestroyedCollidersAreSkippedWhenSwitchingBackOn) {
    auto* target = engine::createObject("Target");
    target->add<engine::BoxCollider>();
    auto* child = engine::createObject("Child", target);
    child->add<engine::BoxCollider>();
    tool->DisableCollidersBriefly(target);
    engine::destroyNow(child);
    h().runFor(0.2);
    EXPECT_TRUE(target->get<engine::BoxCollider>()->enabled());
    tool->DisableCollidersBriefly(nullptr);
}

}  // namespace
