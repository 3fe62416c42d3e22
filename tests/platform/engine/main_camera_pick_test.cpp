/*
 * Places boxes in front of an orthographic camera and checks what a screen point picks. The world
 * pick is one link in a chain: a hit provider wins over it, and the fall-through object is
 * returned when nothing else is hit. The button is therefore added last, since it answers for
 * every point.
 */
#include "platform/engine/main_camera_pick.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"
#include "platform/input/hit_test.h"
#include "platform/physics/box_collider.h"

using namespace engine;

namespace {

SceneObject* box(const char* name, Vec3 at, bool trigger = false) {
    SceneObject* o = createObject(name);
    o->transform().setPosition(at);
    auto* c = o->add<BoxCollider>();
    c->setSize({2, 2});
    c->setTrigger(trigger);
    return o;
}

TEST(MainCameraPick, NearestColliderFirstTriggersIgnored) {
    Headless h;
    SceneObject* cam = createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->add<Camera>();
    camera->orthographic = true;
    SceneObject* nearBox = box("Near", {0, 0, 0});
    box("Far", {0, 0, 5});
    // Lies 8 units from the camera at z -10, closer than Near at 10, so it would win if triggers
    // counted.
    box("CheckTrigger", {0, 0, -2}, true);
    SceneObject* side = box("Side", {6, 0, 3});
    SceneObject* catcher = createObject("TouchCatcher");
    input::setWorldPick(input::mainCameraPick);
    input::setPickFallThrough(catcher);
    const Vec2 centre{640, 360};
    EXPECT_EQ(input::pick(centre), nearBox);
    // 720 px over a view 10 units high gives 72 px per unit, so x is 640 + 432 = 1072, right on
    // Side's position.
    EXPECT_EQ(input::pick(centre + Vec2{6 * 72, 0}), side);  // 72 px per metre at size 5 on 720 px
    EXPECT_EQ(input::pick({5, 5}), catcher);                 // nothing under the corner
    SceneObject* button = createObject("Button");
    input::addHitProvider(1, [button](Vec2) { return button; });
    EXPECT_EQ(input::pick(centre), button);
}

}  // namespace
