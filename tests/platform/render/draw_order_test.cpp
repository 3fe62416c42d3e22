/*
 * Checks the order in which sprites, groups, submeshes and cameras are drawn. Each test builds a
 * small scene, runs frames without a window and compares the names the recorder noted with the
 * expected sequence, first drawn first. What is drawn later covers what came before, so these
 * lists describe what ends up in front.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Passing another group's object as parent nests the new group inside it.
SortingGroup* group(const std::string& name, int order, SceneObject* parent = nullptr) {
    SceneObject* o = createObject(name, parent);
    auto* g = o->add<SortingGroup>();
    g->sortingOrder = order;
    return g;
}

struct OrderCase {
    const char* name;
    // Receives the camera as well, because the sort mode cases change its projection.
    std::function<void(test::RenderFixture&, Camera&)> build;
    std::vector<std::string> expected;
};

TEST(DrawOrder, FollowsLayerOrderGroupDistanceAndCreation) {
    const OrderCase cases[] = {
        {"layer beats order",
         [](test::RenderFixture& fx, Camera&) {
             // The layer list set in the loop puts Background before Foreground, and that
             // outweighs the orders 0 and 100.
             fx.sprite("front", {}, 0)->sortingLayerName = "Foreground";
             fx.sprite("back", {}, 100)->sortingLayerName = "Background";
         },
         {"back", "front"}},
        {"order beats distance",
         [](test::RenderFixture& fx, Camera&) {
             // By distance alone this sprite would be drawn first; its higher order moves it to
             // the end.
             fx.sprite("far but higher", {0, 0, 5}, 1);
             fx.sprite("near", {0, 0, 0}, 0);
         },
         {"near", "far but higher"}},
        {"farther first",
         [](test::RenderFixture& fx, Camera&) {
             fx.sprite("near", {0, 0, 0}, 0);
             fx.sprite("far", {0, 0, 5}, 0);
         },
         {"far", "near"}},
        {"groups drawn whole at their own order",
         [](test::RenderFixture& fx, Camera&) {
             // Members sort by their own order inside a group, but the group competes outside with
             // its own: r1 wheel has order 5 and is still drawn after loose 29. That sprite ties
             // with rival 1 at 29 and is expected before the group, although it was created last.
             auto* rival1 = group("rival 1", 29);
             auto* rival2 = group("rival 2", 28);
             fx.sprite("marker", {}, 30);
             fx.sprite("r1 body", {}, 0, &rival1->object());
             fx.sprite("r1 wheel", {}, 5, &rival1->object());
             fx.sprite("r2 wheel", {}, 5, &rival2->object());
             fx.sprite("r2 body", {}, 0, &rival2->object());
             fx.sprite("loose 29", {}, 29);
         },
         {"r2 body", "r2 wheel", "loose 29", "r1 body", "r1 wheel", "marker"}},
        {"nested groups compare level by level",
         [](test::RenderFixture& fx, Camera&) {
             auto* outer = group("outer", 5);
             // Inside the outer group, inner competes as a whole with -1 against outer own's 0. So
             // inner high comes before outer own although its own order is 3, and everything in
             // outer falls between 4 and 6.
             auto* inner = group("inner", -1, &outer->object());
             fx.sprite("outer own", {}, 0, &outer->object());
             fx.sprite("inner high", {}, 3, &inner->object());
             fx.sprite("inner low", {}, 1, &inner->object());
             fx.sprite("outside 6", {}, 6);
             fx.sprite("outside 4", {}, 4);
         },
         {"outside 4", "inner low", "inner high", "outer own", "outside 6"}},
        {"a disabled group does not group",
         [](test::RenderFixture& fx, Camera&) {
             auto* g = group("off", 100);
             g->setEnabled(false);
             fx.sprite("member", {}, 2, &g->object());
             fx.sprite("loose", {}, 1);
         },
         {"loose", "member"}},
        {"orthographic sort mode: camera-space z",
         [](test::RenderFixture& fx, Camera& cam) {
             cam.orthographic = false;
             // The camera stands at z = -10, so along its view axis side is 10 away and behind is
             // 10.5. The farther one, behind, is drawn first.
             cam.transparencySortMode = TransparencySortMode::Orthographic;
             fx.sprite("side", {4, 0, 0}, 0);
             fx.sprite("behind", {0, 0, 0.5f}, 0);
         },
         {"behind", "side"}},
        {"perspective sort mode: distance from the camera",
         [](test::RenderFixture& fx, Camera& cam) {
             cam.orthographic = false;
             // By straight distance side is sqrt(4 * 4 + 10 * 10), about 10.77, and behind is
             // 10.5, so the same scene comes out in the opposite order.
             cam.transparencySortMode = TransparencySortMode::Default;
             fx.sprite("side", {4, 0, 0}, 0);
             fx.sprite("behind", {0, 0, 0.5f}, 0);
         },
         {"side", "behind"}},
        {"ties in creation order",
         [](test::RenderFixture& fx, Camera&) {
             // Both sprites have the same depth and mirrored x positions, so distance cannot
             // separate them.
             fx.sprite("first", {1, 0, 0}, 0);
             fx.sprite("second", {-1, 0, 0}, 0);
         },
         {"first", "second"}},
    };
    for (const auto& c : cases) {
        // A new fixture per case keeps sprites of one case out of the next one's recording.
        test::RenderFixture fx;
        SortingLayers::current().set({"Background", "Default", "Foreground", "UI"});
        Camera* cam = fx.camera();
        c.build(fx, *cam);
        fx.headless.runFrames(1);
        EXPECT_EQ(fx.drawnObjects(), c.expected) << c.name;
    }
}

TEST(DrawOrder, SubmeshesInOrderAndWithoutMaterialSkipped) {
    test::RenderFixture fx;
    fx.camera();
    SceneObject* o = createObject("terrain");
    auto mesh = Mesh::create("terrain");
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Three submeshes but two materials: the last has nothing to be drawn with, so it is skipped,
    // with one warning over both frames.
    mesh->setSubMeshCount(3);
    mesh->setTriangles({0, 1, 2}, 0);
    mesh->setTriangles({1, 3, 2}, 1);
    mesh->setTriangles({0, 3, 2}, 2);
    mesh->recalculateBounds();
    o->add<MeshHolder>()->mesh = mesh;
    auto* r = o->add<MeshRenderer>();
    r->materials = {Material::create("Unlit/Transparent", "fill"),
                    Material::create("Unlit/Additive", "edge")};
    log::Capture logs;
    fx.headless.runFrames(2);
    const auto& items = fx.rs().recorder().last()->cameras[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].submesh, 0);
    EXPECT_EQ(items[0].material, "fill");
    EXPECT_EQ(items[1].submesh, 1);
    EXPECT_EQ(items[1].material, "edge");
    EXPECT_EQ(logs.count(log::Kind::Warning, "submesh 2 has no material"), 1);
}

TEST(DrawOrder, UnknownLayerFallsBackToDefaultWithOneWarning) {
    test::RenderFixture fx;
    SortingLayers::current().set({"Background", "Default"});
    fx.camera();
    // Falling back to Default puts this sprite after the one on Background, even though it was
    // created first.
    fx.sprite("a", {}, 0)->sortingLayerName = "Nowhere";
    fx.sprite("b", {}, 0)->sortingLayerName = "Background";
    log::Capture logs;
    // The unknown name is met again in each of the three frames but may be reported just once.
    fx.headless.runFrames(3);
    EXPECT_EQ(fx.drawnObjects(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(logs.count(log::Kind::Warning, "unknown sorting layer 'Nowhere'"), 1);
}

TEST(DrawOrder, CamerasDrawByDepthThenCreation) {
    test::RenderFixture fx;
    Camera* top = fx.camera("top");
    Camera* bottom = fx.camera("bottom");
    Camera* middle = fx.camera("middle");
    top->depth = 2;
    bottom->depth = -1;
    // Same depth as top, so creation order decides and middle is drawn last despite its name.
    middle->depth = 2;
    fx.headless.runFrames(1);
    const auto& cams = fx.rs().recorder().last()->cameras;
    ASSERT_EQ(cams.size(), 3u);
    EXPECT_EQ(cams[0].camera, "bottom");
    EXPECT_EQ(cams[1].camera, "top");
    EXPECT_EQ(cams[2].camera, "middle");
}

}  // namespace
