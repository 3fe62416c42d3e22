#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

class VisibilityCounter : public ComponentT<VisibilityCounter> {
   public:
    int visible = 0, invisible = 0;
    void onVisible() override { ++visible; }
    void onInvisible() override { ++invisible; }
};

TEST(Visibility, CallbacksFollowChangesOnly) {
    test::RenderFixture fx;
    fx.camera();
    auto* s = fx.sprite("s");
    auto* counter = s->object().add<VisibilityCounter>();
    auto* disabledCounter = s->object().add<VisibilityCounter>();
    disabledCounter->setEnabled(false);

    EXPECT_FALSE(s->isVisible());  // not before the first pass
    fx.headless.runFrames(3);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(counter->visible, 1);
    EXPECT_EQ(disabledCounter->visible, 1);  // every component of the object, enabled or not

    s->transform().setPosition({100, 0, 0});
    fx.headless.runFrames(2);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(counter->invisible, 1);

    s->transform().setPosition({0, 0, 0});
    fx.headless.runFrames(1);
    s->setEnabled(false);
    fx.headless.runFrames(1);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(counter->visible, 2);
    EXPECT_EQ(counter->invisible, 2);
}

TEST(Visibility, DeactivatedObjectsTurnInvisibleWithoutCallbacks) {
    test::RenderFixture fx;
    fx.camera();
    auto* s = fx.sprite("s");
    auto* counter = s->object().add<VisibilityCounter>();
    fx.headless.runFrames(1);
    s->object().setActive(false);
    fx.headless.runFrames(1);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(counter->invisible, 0);
    s->object().setActive(true);
    fx.headless.runFrames(1);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(counter->visible, 2);
}

TEST(Visibility, CamerasDecideByMaskTargetAndFrustum) {
    struct Case {
        const char* name;
        int objectLayer;
        int mask;
        bool targetOnly;
        Vec3 at;
        bool visible;
    };
    const Case cases[] = {
        {"in view", 0, -1, false, {0, 0, 0}, true},
        {"masked out", 3, ~(1 << 3), false, {0, 0, 0}, false},
        {"mask holds the layer", 3, 1 << 3, false, {0, 0, 0}, true},
        {"a camera with a target counts", 0, -1, true, {0, 0, 0}, true},
        {"beyond the far plane", 0, -1, false, {0, 0, 2000}, false},
        {"behind the camera", 0, -1, false, {0, 0, -20}, false},
        {"off to the side", 0, -1, false, {12, 0, 0}, false},
    };
    for (const auto& c : cases) {
        test::RenderFixture fx;
        Camera* cam = fx.camera("cam", false);
        cam->cullingMask = c.mask;
        if (c.targetOnly) cam->targetTexture = RenderTexture::create(64, 36);
        auto* s = fx.sprite("s", c.at);
        s->object().setLayer(c.objectLayer);
        fx.headless.runFrames(1);
        EXPECT_EQ(s->isVisible(), c.visible) << c.name;
    }
}

TEST(Visibility, LinesTakePartAndObjectsSwitchedOnByCallbacksDrawTheSameFrame) {
    test::RenderFixture fx;
    fx.camera();
    SceneObject* late = createObject("late");
    late->transform().setPosition({1, 0, 0});
    auto* lateSprite = late->add<SpriteRenderer>();
    lateSprite->sprite = Sprite::whole(test::RenderFixture::texture("t"), 4);
    late->setActive(false);

    class Switcher : public ComponentT<Switcher> {
       public:
        SceneObject* target = nullptr;
        void onVisible() override { target->setActive(true); }
    };
    auto* line = createObject("line")->add<LineRenderer>();
    line->setPositions({{-1, 0, 0}, {1, 0, 0}});
    line->object().add<Switcher>()->target = late;
    fx.headless.runFrames(1);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(fx.drawnObjects(), (std::vector<std::string>{"late", "line"}));  // creation order
    EXPECT_FALSE(lateSprite->isVisible());                                     // tested at the next pass
    fx.headless.runFrames(1);
    EXPECT_TRUE(lateSprite->isVisible());
}

}  // namespace
