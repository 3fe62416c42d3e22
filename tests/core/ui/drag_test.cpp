/*
 * Drives draggable objects with simulated touches and checks which finger holds them, how far they
 * move and where a range stops them. make creates the object, and down, move and up each send one
 * touch event and run one frame, so every step is seen by the component separately. The first move
 * of a drag records a start point and shifts nothing, which is why the tests send two moves and
 * count distance from the first. Expected distances are pixels times kPx, while ranges are
 * measured against the main camera's view width.
 */
#include <functional>
#include <string>

#include "core/ui/DragObject.h"
#include "core/ui/DragRangeObject.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

using game::DragObject;
using game::DragRangeObject;
using game::DragSide;

// The UI camera of scene A sees 15.36 world units over 720 pixels; the main camera 10 units high.
constexpr float kPx = 15.36f / 720;

class Drag : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        boot();
    }
    // A one-unit hit box on the UI layer at the origin, set up inactive so fields are in place before its
    // activation.
    template <class T>
    T* make(const std::function<void(T&)>& setUp = {}) {
        // Sits at the origin, which the default touch point (640, 360) hits in the middle of the
        // 1280 by 720 screen.
        engine::SceneObject* o = engine::createObject("Dragged");
        o->setLayer(5);
        o->add<engine::BoxCollider>();
        o->setActive(false);
        T* d = o->add<T>();
        if (setUp) setUp(*d);
        o->setActive(true);
        return d;
    }
    // The frame after the event lets the component handle it before the next one arrives; two
    // events in one frame would test something else.
    void down(int id, float x, float y = 360) {
        h().touchDown(id, x, y);
        run(kDt);
    }
    void move(int id, float x, float y = 360) {
        h().touchMove(id, x, y);
        run(kDt);
    }
    void up(int id, float x, float y = 360) {
        h().touchUp(id, x, y);
        run(kDt);
    }
    // Full width of the main camera's view in world units: the height is twice orthographicSize,
    // and aspect turns it into a width. It needs an active main camera, since the pointer is used
    // unchecked.
    static float viewWidth() {
        engine::Camera* c = engine::Camera::main();
        return c->aspect() * c->orthographicSize * 2;
    }
};

TEST_F(Drag, OneFingerHoldsTheObject) {
    DragObject* d = make<DragObject>();
    down(0, 640);
    // Finger 1 lands on the object, travels 110 pixels and lifts. None of this may move the
    // object, take over touchId or end the press of finger 0.
    down(1, 650);  // a second finger on it
    move(1, 700);
    move(1, 760);
    up(1, 760);
    EXPECT_TRUE(d->isPressed);
    EXPECT_EQ(d->touchId, 0);
    EXPECT_EQ(d->transform().position(), engine::Vec3::zero());
    move(0, 690);  // the drag starts: the first step only records the point
    EXPECT_TRUE(d->dragStarted);
    EXPECT_EQ(d->transform().position(), engine::Vec3::zero());
    // From 690 to 740 is 50 px, or 50 * 15.36 / 720 = 1.07 units. The earlier 50 px from 640 to
    // 690 are not made up for.
    move(0, 740);
    EXPECT_NEAR(d->transform().position().x, 50 * kPx, 1e-4);
    up(0, 740);
    EXPECT_FALSE(d->isPressed);
}

TEST_F(Drag, DragScaleMasksTheMotionInTheObjectsOwnAxes) {
    struct Row {
        engine::Vec2 scale;
        float dx, dy;
    };
    // Each row makes the same diagonal drag of 50 px after the recording step. A scale of 0 on an
    // axis removes that part of the motion; the object is not rotated, so its own axes are the
    // world's.
    const Row rows[] = {{{1, 1}, 50, 50}, {{1, 0}, 50, 0}, {{0, 0}, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.scale.x) + ", " + std::to_string(row.scale.y));
        // A new scene per row removes the previous row's object, which would otherwise lie under
        // the same touch.
        boot();
        DragObject* d = make<DragObject>([&](DragObject& o) { o._DragScale = row.scale; });
        down(0, 640, 360);
        move(0, 690, 410);
        move(0, 740, 460);
        EXPECT_NEAR(d->transform().position().x, row.dx * kPx, 1e-4);
        EXPECT_NEAR(d->transform().position().y, row.dy * kPx, 1e-4);
        EXPECT_NEAR(d->_CurrentPos.x, 100 * kPx, 1e-4);  // the plane point moves on regardless
        up(0, 740, 460);
    }
}

TEST_F(Drag, ARangeAsWideAsTheViewAllowsNoSidewaysMotion) {
    // The range is set before activation because xRange is computed from it when the object comes
    // alive. A range of one view width leaves no spare room, so both limits are 0 in x.
    DragRangeObject* d = make<DragRangeObject>([&](DragRangeObject& o) { o._MoveRange = {viewWidth(), 10}; });
    EXPECT_EQ(d->xRange, (engine::Vec2{0, 0}));
    down(0, 640);
    move(0, 690);
    move(0, 790);
    EXPECT_EQ(d->transform().position().x, 0);
}

// With a range of 2w and a view of w, the spare length is 2w - w = w, which is the travel. Left
// alignment moves the object by half of that, w / 2, and the moved place becomes the rest
// position.
TEST_F(Drag, ALeftAlignedDoubleRangeShiftsByHalfAViewAndTravelsOne) {
    const float w = viewWidth();
    DragRangeObject* d = make<DragRangeObject>([&](DragRangeObject& o) {
        o._Side = DragSide::Left;
        o._MoveRange = {2 * w, 0};
    });
    EXPECT_NEAR(d->transform().position().x, w / 2, 1e-4);
    EXPECT_NEAR(d->xRange.y - d->xRange.x, w, 1e-4);
    EXPECT_EQ(d->restLocalPos, d->transform().localPosition());
}

TEST_F(Drag, ADragBeyondTheRangeStopsAtItsEdgeAndComesBackAtOnce) {
    const float w = viewWidth();
    // The range exceeds the view by 2 units, split evenly to both sides, so the right limit is 1.
    DragRangeObject* d = make<DragRangeObject>([&](DragRangeObject& o) { o._MoveRange = {w + 2, 0}; });
    ASSERT_NEAR(d->xRange.y, 1, 1e-4);
    down(0, 640);
    move(0, 690);
    move(0, 790);  // 3.2 units to the right
    EXPECT_NEAR(d->transform().position().x, 1, 1e-4);
    // The overshoot is not stored. The step to 790 asked for 100 px, about 2.13 units, and was cut
    // at 1; going back 25 px, about 0.53 units, gives 0.47 at once instead of first working off
    // the excess.
    move(0, 765);  // back by 25 px
    EXPECT_NEAR(d->transform().position().x, 1 - 25 * kPx, 1e-4);
}

TEST_F(Drag, WithoutAMainCameraTheRangeCollapsesToItsCentre) {
    // Switched off before the object is made, because the view size is read during its activation.
    // Without it the large range of 100 is disregarded and both limits on an axis equal the
    // centre, which allows no motion.
    live("Main Camera")->setActive(false);
    DragRangeObject* d = make<DragRangeObject>([&](DragRangeObject& o) {
        o._MoveRange = {100, 100};
        o._CenterPos = {2, 3, 0};
    });
    EXPECT_EQ(logged(engine::log::Kind::Error, "DragRangeObject: no main camera"), 1);
    EXPECT_EQ(d->xRange, (engine::Vec2{2, 2}));
    EXPECT_EQ(d->yRange, (engine::Vec2{3, 3}));
}

TEST_F(Drag, APerspectiveMainCameraIsWarnedAboutAndUsedAnyway) {
    // The mode is changed before activation, when the warning is written, and it must come once.
    live("Main Camera")->get<engine::Camera>()->orthographic = false;
    make<DragRangeObject>();
    EXPECT_EQ(logged(engine::log::Kind::Warning, "Main camera is not orthographic camera!"), 1);
}

}  // namespace
}  // namespace scenestest
