/*
 * Checks that widget lists and draw lists stay valid while widgets are disabled or destroyed. The
 * fixture fills two roots, one in the scene and one kept across scenes, with two sprites and two
 * textures each, and puts a listener on each of those sprites' objects. That makes four active
 * components of each kind and eight drawn widgets, the numbers that the first two tests start
 * from. The last test looks at a scroll view whose content disappears.
 */
#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/atlas.h"
#include "platform/ui/listener.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

class Cleanup : public UiFixture {
   public:
    Cleanup() {
        atlas = std::make_shared<Atlas>("Atlases/t", Texture2D::solid(8, 8, Color::white()),
                                        std::vector<AtlasSprite>{{"white", 0, 0, 8, 8, {}}});
        // A kept root beside the scene's.
        kept = makeRoot("Kept Root", 1, 6);
        host->world().keepAcrossScenes(&kept->object());
        for (Root* r : {root, kept})
            for (int i = 0; i < 2; ++i) {
                SceneObject* o = host->world().createObject("W" + std::to_string(i), &r->object());
                // Takes over the root's layer, since widgets are drawn and counted through the
                // camera of each root.
                o->setLayer(r->object().layer());
                auto* s = o->add<Sprite>();
                s->atlas = AssetRef<Atlas>(atlas);
                s->spriteName = "white";
                s->setSize(50, 50);
                SceneObject* t = host->world().createObject("T" + std::to_string(i), &r->object());
                t->setLayer(r->object().layer());
                t->add<Texture>()->setMainTexture(Texture2D::solid(2, 2, Color::white()));
                // Called for its effect: it puts a listener on the object, and the result is not
                // needed.
                Listener::get(o);
            }
        // A fifth sprite on an inactive object; it must not appear in the active lists or among
        // the drawn widgets.
        SceneObject* off = host->world().createObject("Off", &root->object());
        off->add<Sprite>();
        off->setActive(false);
        frames();
    }
    int widgetItems() {
        int n = 0;
        for (Root* r : Root::list())
            for (const DrawItem& it : RenderSystem::current().buildCameraList(*r->uiCamera()).items())
                n += it.kind == DrawKind::Widget ? 1 : 0;
        return n;
    }
    std::shared_ptr<Atlas> atlas;
    Root* kept = nullptr;
};

TEST_F(Cleanup, AllActiveListsIncludeKeptObjects) {
    EXPECT_EQ(Sprite::allActive().size(), 4u);
    EXPECT_EQ(Texture::allActive().size(), 4u);
    EXPECT_EQ(Listener::allActive().size(), 4u);
    Sprite::allActive().front()->setEnabled(false);
    EXPECT_EQ(Sprite::allActive().size(), 3u);
    // Three sprites and four textures remain of the eight widgets.
    EXPECT_EQ(widgetItems(), 7);
}

TEST_F(Cleanup, DestroyingEverythingAfterTheDrawKeepsListsValid) {
    // Has to be on before the frame runs, because the checks below read that frame's recording.
    RenderSystem::current().recorder().setEnabled(true);
    // After the draw lists are built, before the frame is presented.
    auto hook = host->engine().addPhaseHook(FramePhase::EndOfFrame, [] {
        // Destroys while it iterates, so allActive() must hand out a list that destruction does
        // not change; the two loops below need the same.
        for (Sprite* s : Sprite::allActive()) destroyNow(s);
        for (Texture* t : Texture::allActive()) destroyNow(t);
        for (Listener* l : Listener::allActive()) destroyNow(l);
    });
    frames();
    // Removed so that the later frames run without it.
    host->engine().removePhaseHook(hook);
    const RecordedFrame* f = RenderSystem::current().recorder().last();
    ASSERT_NE(f, nullptr);
    int recorded = 0;
    for (auto& cam : f->cameras)
        for (auto& it : cam.items) recorded += it.kind == DrawKind::Widget ? 1 : 0;
    // The frame had its eight widgets listed before the hook ran, and destroying them afterwards
    // takes none out of the recording.
    EXPECT_EQ(recorded, 8);
    EXPECT_TRUE(Sprite::allActive().empty());
    EXPECT_TRUE(Texture::allActive().empty());
    EXPECT_TRUE(Listener::allActive().empty());
    frames(2);
    EXPECT_EQ(widgetItems(), 0);
    // The objects stay, and pointer input on them is harmless.
    host->touchDown(0, 640, 360);
    frames();
    host->touchUp(0, 640, 360);
    frames();
}

TEST_F(Cleanup, ScrollViewDropsDestroyedContent) {
    SceneObject* p = host->world().createObject("Scroll", &root->object());
    p->add<Panel>()->clipping = Clipping::Clip;
    auto* sv = p->add<ScrollView>();
    SceneObject* a = host->world().createObject("A", p);
    a->add<Texture>()->setSize(100, 100);
    SceneObject* b = host->world().createObject("B", p);
    b->transform().setLocalPosition({500, 0, 0});
    auto* tb = b->add<Texture>();
    tb->setSize(100, 100);
    frames();
    // The centres lie 500 apart and each texture is 100 wide, so together they span 600.
    EXPECT_NEAR(sv->bounds().size().x, 600, 1e-3f);
    destroyNow(tb);
    // No frame runs in between: bounds() must leave out the destroyed texture at once, which
    // leaves the 100 of the other.
    EXPECT_NEAR(sv->bounds().size().x, 100, 1e-3f);
    // Moves the content by the reduced bounds, and the frame after it must cope with the missing
    // widget.
    sv->restrictWithinBounds(true);
    frames();
}

}  // namespace
}  // namespace engine::ui::testing
