/*
 * Tests when renderers count as visible, which callbacks report it, and whether their world bounds
 * keep up with changes. The first tests move, disable or deactivate objects between headless
 * frames and read isVisible and the callback counts, which change only when a frame runs. The
 * second half takes renderer bounds that were already used by one frame, applies a single change,
 * and compares them with a box computed afresh from the current matrix. Setup has to come before
 * the frame that is meant to see it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Keeps separate totals instead of a flag, so a callback repeated on every frame would show up as
// a count that is too high.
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
    // Three frames in view but one call: only the step from unseen to seen is reported.
    EXPECT_EQ(counter->visible, 1);
    EXPECT_EQ(disabledCounter->visible, 1);  // every component of the object, enabled or not

    s->transform().setPosition({100, 0, 0});
    fx.headless.runFrames(2);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(counter->invisible, 1);

    s->transform().setPosition({0, 0, 0});
    fx.headless.runFrames(1);
    // Switching off the renderer while its object stays active does report invisibility, unlike
    // deactivating the object in the next test.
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
    // The second appearance is reported although no disappearance was, so the two callbacks do not
    // come in pairs.
    EXPECT_EQ(counter->visible, 2);
}

TEST(Visibility, CamerasDecideByMaskTargetAndFrustum) {
    struct Case {
        const char* name;
        int objectLayer;
        // Bit n stands for layer n. -1 has all bits set, and ~(1 << 3) clears only bit 3, which
        // hides an object on layer 3.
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
        // Built anew for each row, so that a camera or sprite from an earlier row cannot affect
        // the result.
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
    // Created before the line, which is why it comes first in the drawn list although it is
    // switched on later.
    SceneObject* late = createObject("late");
    late->transform().setPosition({1, 0, 0});
    auto* lateSprite = late->add<SpriteRenderer>();
    lateSprite->sprite = Sprite::whole(test::RenderFixture::texture("t"), 4);
    late->setActive(false);

    class Switcher : public ComponentT<Switcher> {
       public:
        // onVisible uses this without a check, so it must be set before the first frame runs.
        SceneObject* target = nullptr;
        void onVisible() override { target->setActive(true); }
    };
    auto* line = createObject("line")->add<LineRenderer>();
    line->setPositions({{-1, 0, 0}, {1, 0, 0}});
    line->object().add<Switcher>()->target = late;
    // The line turns visible during this frame and its callback activates the other object. That
    // object is drawn at once, but its own visibility flag waits for the next frame.
    fx.headless.runFrames(1);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(fx.drawnObjects(), (std::vector<std::string>{"late", "line"}));  // creation order
    EXPECT_FALSE(lateSprite->isVisible());                                     // tested at the next pass
    fx.headless.runFrames(1);
    EXPECT_TRUE(lateSprite->isVisible());
}

// World bounds are kept between frames; every change to the pose (of the object or any parent) or to what
// the renderer draws must show in the next bounds and visibility.
struct BoundsCase {
    const char* name;
    bool mesh;  // else a sprite
    std::function<void(Renderer&, Transform& parent, Transform& grandparent)> change;
};

// The box of the renderer's local box through its object's current matrix.
Bounds expectedBounds(Renderer& r) {
    Vec3 lo, hi;
    if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) {
        Vec2 a = s->sprite->localMin(), b = a + s->sprite->size();
        // A flip mirrors the box about the pivot and can leave lo above hi: a y range of 0 to 1
        // becomes 0 to -1. This does no harm, because the box is grown from all corners below.
        float sx = s->flipX ? -1.f : 1.f, sy = s->flipY ? -1.f : 1.f;
        lo = {a.x * sx, a.y * sy, 0}, hi = {b.x * sx, b.y * sy, 0};
    } else {
        const Bounds& b = r.object().get<MeshHolder>()->mesh->bounds();
        lo = b.min(), hi = b.max();
    }
    const Mat4& m = r.transform().localToWorld();
    // Starts from corner 0, which is lo itself, so the loop begins at 1. The bits of i pick the
    // high side per axis: i = 5 takes hi.x, lo.y, hi.z. All eight corners are needed because a
    // rotation can make any of them the outermost.
    Bounds out{m.multiplyPoint(lo), {}};
    for (int i = 1; i < 8; ++i)
        out.grow(m.multiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

class CachedBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(CachedBounds, FollowEveryChange) {
    const BoundsCase& c = GetParam();
    test::RenderFixture fx;
    Camera* cam = fx.camera();
    SceneObject* grandparent = createObject("grandparent");
    SceneObject* parent = createObject("parent", grandparent);
    parent->transform().setLocalPosition({1, 0, 0});
    Renderer* r = nullptr;
    if (c.mesh) {
        SceneObject* o = createObject("mesh", parent);
        auto mesh = Mesh::create("quad");
        mesh->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        mesh->setTriangles({0, 1, 2, 0, 2, 3});
        mesh->recalculateBounds();
        o->add<MeshHolder>()->mesh = mesh;
        auto* mr = o->add<MeshRenderer>();
        mr->materials = {Material::create("Unlit/Transparent", "m")};
        r = mr;
    } else {
        auto* sr = fx.sprite("sprite", {}, 0, parent);
        // With a centred pivot, a flip would map the box onto itself and the flip case could not
        // pass the check that the bounds changed.
        sr->sprite = Sprite::create(sr->sprite->texture(), {0, 0, 4, 4}, {0, 0}, 4);  // bottom-left pivot
        r = sr;
    }
    r->transform().setLocalPosition({0.5f, 0, 0});
    // This frame makes the renderer work out its bounds and visibility, so that the change below
    // meets values already in use.
    fx.headless.runFrames(1);
    ASSERT_TRUE(r->isVisible());
    Bounds before = r->bounds();
    EXPECT_EQ(before, expectedBounds(*r));

    c.change(*r, parent->transform(), grandparent->transform());
    // Read before another frame runs: the bounds must be up to date on request, not only after the
    // next pass.
    Bounds after = r->bounds();
    EXPECT_EQ(after, expectedBounds(*r));
    // Makes sure the change really moved or resized the box; otherwise stale bounds would pass the
    // comparison above.
    EXPECT_NE(after, before);
    fx.headless.runFrames(1);
    // Some changes leave the view and some do not, so the expected answer is taken from the camera
    // and the new box.
    EXPECT_EQ(r->isVisible(), cam->view().intersects(after));
}

// Each row makes one kind of change, so a failure names the update that was missed. The sprite and
// mesh rows repeat some pose changes because their local boxes come from different sources.
const BoundsCase kBoundsCases[] = {
    {"SpriteParentMoves", false,
     [](Renderer&, Transform& p, Transform&) {
         p.setPosition({40, 0, 0});
     }},
    {"SpriteGrandparentMoves", false,
     [](Renderer&, Transform&, Transform& g) {
         g.setPosition({0, -30, 0});
     }},
    {"SpriteParentTurns", false,
     [](Renderer&, Transform& p, Transform&) {
         // The child sits 0.5 along the parent's x axis, so the turn both swings it onto the y
         // axis and rotates its box.
         p.setLocalEuler({0, 0, 90});
     }},
    {"SpriteParentScales", false,
     [](Renderer&, Transform& p, Transform&) {
         // The scale also stretches the child's offset, from 0.5 to 1.5, and with the parent at x
         // = 1 its origin moves from 1.5 to 2.5.
         p.setLocalScale({3, 2, 1});
     }},
    {"SpriteMovesToAnotherParent", false,
     [](Renderer& r, Transform&, Transform&) {
         SceneObject* other = createObject("other");
         other->transform().setPosition({2, 2, 0});
         // The last argument must not keep the world pose: the box would then stay where it was
         // and the test would fail.
         r.transform().setParent(&other->transform(), false);
     }},
    {"SpriteFlips", false,
     [](Renderer& r, Transform&, Transform&) { static_cast<SpriteRenderer&>(r).flipY = true; }},
    {"SpriteSwapped", false,
     [](Renderer& r, Transform&, Transform&) {
         auto& s = static_cast<SpriteRenderer&>(r);
         s.sprite = Sprite::create(s.sprite->texture(), {0, 0, 4, 2}, {0.5f, 0.5f}, 1);
     }},
    {"MeshParentMoves", true,
     [](Renderer&, Transform& p, Transform&) {
         p.setPosition({40, 0, 0});
     }},
    {"MeshGrandparentTurns", true,
     [](Renderer&, Transform&, Transform& g) {
         // The world box stays aligned to the axes, so a unit square turned by 45 degrees needs a
         // box about 1.41 wide.
         g.setLocalEuler({0, 0, 45});
     }},
    {"MeshParentScales", true,
     [](Renderer&, Transform& p, Transform&) {
         p.setLocalScale({3, 2, 1});
     }},
    {"MeshChanges", true,
     [](Renderer& r, Transform&, Transform&) {
         // Edits the mesh in place. The holder still points to the same object, so comparing
         // pointers would not reveal this change.
         Mesh& m = *r.object().get<MeshHolder>()->mesh;
         m.setVertices({{-0.5f, -0.5f, 0}, {20.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
         m.recalculateBounds();
     }},
    {"MeshSwapped", true,
     [](Renderer& r, Transform&, Transform&) {
         auto m = Mesh::create("tall");
         m->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 9, 0}});
         m->setTriangles({0, 1, 2});
         m->recalculateBounds();
         // Replaces the mesh on the holder, not on the renderer, which therefore has to look
         // through the holder again to notice.
         r.object().get<MeshHolder>()->mesh = m;
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, CachedBounds, ::testing::ValuesIn(kBoundsCases),
                         [](const ::testing::TestParamInfo<BoundsCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
