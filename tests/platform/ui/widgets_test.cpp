/*
 * Tests the atlas and the sprite, texture and grid widgets, judging drawing by vertex counts and
 * not by pixels. The atlas tests parse JSON with a texture loader of their own, then load real
 * files from a temporary resource folder. The widget tests create components under the fixture's
 * root, change their fields and count the vertices the camera's draw list holds for them. Warnings
 * are counted in a log capture, which shows whether a problem is reported once or again and again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/data/paths.h"
#include "platform/data/type_registry.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/atlas.h"
#include "platform/ui/grid.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_types.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

std::shared_ptr<Atlas> testAtlas() {
    // One sprite has borders and one has none, so the same atlas serves both the sliced and the
    // plain case.
    std::vector<AtlasSprite> sprites{{"button", 0, 0, 32, 16, {4, 4, 4, 4}}, {"arrow", 32, 0, 16, 16, {}}};
    return std::make_shared<Atlas>("Atlases/test", Texture2D::solid(64, 64, Color::white()), sprites);
}

TEST(Atlas, ParsesSpritesInOrderAndChecksThem) {
    log::Capture capture;
    const char* json = R"({"texture": "Atlases/sheet", "sprites": [
        {"name": "b", "x": 0, "y": 0, "w": 10, "h": 10},
        {"name": "a", "x": 10, "y": 0, "w": 10, "h": 10, "border": [2, 2, 2, 2]},
        {"name": "", "x": 0, "y": 0, "w": 5, "h": 5},
        {"name": "wide", "x": 60, "y": 0, "w": 10, "h": 10}]})";
    std::string asked;
    // The loader notes the path it is asked for and makes a 64 x 64 picture, so no file is read.
    // "wide" starts at 60 and has 64 - 60 = 4 pixels left.
    auto atlas = Atlas::parse("Atlases/sheet", json, [&](const std::string& path) {
        asked = path;
        return Texture2D::solid(64, 64, Color::white());
    });
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(asked, "Atlases/sheet");
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"b", "a", "wide"}));
    EXPECT_EQ(atlas->find("a")->border, (Vec4{2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(atlas->find("wide")->w, 4);  // clipped to the texture
    EXPECT_EQ(capture.count(log::Kind::Warning, "dropped"), 1);
    EXPECT_EQ(capture.count(log::Kind::Warning, "clipped"), 1);
    // Text that is not JSON gives no atlas at all, while a missing picture below still gives one,
    // with a null texture.
    EXPECT_EQ(Atlas::parse("x", "not json", nullptr), nullptr);
    auto noTexture = Atlas::parse("y", R"({"texture": "none", "sprites": []})",
                                  [](const std::string&) { return std::shared_ptr<Texture2D>(); });
    ASSERT_NE(noTexture, nullptr);
    EXPECT_EQ(noTexture->texture(), nullptr);
}

TEST(Atlas, LoadsFromTheResourceFolder) {
    Headless host;
    registerTypes();
    EXPECT_NE(findComponentType("ScrollView"), nullptr);
    EXPECT_NE(findComponentType("Sprite"), nullptr);
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ui_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Atlases");
    {
        // These streams are temporaries that close at the end of their statements, so both files
        // are complete before the load.
        std::ofstream(dir / "Atlases" / "common.atlas.json")
            << R"({"texture": "Atlases/common", "sprites": [{"name": "white", "x": 0, "y": 0, "w": 4, "h": 4}]})";
        auto png = Texture2D::solid(4, 4, Color::white())->encodePng();
        std::ofstream(dir / "Atlases" / "common.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    paths::setResourceRoot(dir.string());
    // The short name leads to Atlases/common.atlas.json under the resource root, and the texture
    // entry in it to Atlases/common.png.
    AssetRef<Atlas> atlas = Atlas::load("common");
    paths::setResourceRoot("");
    // Cleaning up comes before the ASSERTs, which leave the test on failure. The checks below also
    // show that atlas and picture no longer need their files.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteNames(), std::vector<std::string>{"white"});
    ASSERT_NE(atlas->texture(), nullptr);
    EXPECT_EQ(atlas->texture()->width(), 4);
}

class Widgets : public ::testing::Test, public UiWorld {
   public:
    template <class W>
    W* add(const std::string& name) {
        SceneObject* o = host->world().createObject(name, &root->object());
        o->setLayer(kUiLayer);
        return o->add<W>();
    }
    int verticesOf(const Component* c) {
        // Builds the camera's draw list anew on each call, so a changed field shows without
        // running a frame. It adds up the items whose source is c; 0 means that c draws nothing.
        int n = 0;
        for (const DrawItem& it : RenderSystem::current().buildCameraList(*root->uiCamera()).items())
            if (it.source == c) n += static_cast<int>(it.vertexCount);
        return n;
    }
};

TEST_F(Widgets, SpritesSimpleSlicedAndPixelPerfect) {
    auto atlas = testAtlas();
    auto* s = add<Sprite>("S");
    s->atlas = AssetRef<Atlas>(atlas);
    s->spriteName = "button";
    s->makePixelPerfect();
    EXPECT_EQ(s->size(), (Vec2{32, 16}));
    frames();
    EXPECT_EQ(verticesOf(s), 4);
    // Borders on the four sides cut the sprite into 3 x 3 quads of four vertices each, 36 in all.
    s->type = SpriteType::Sliced;
    s->setSize(200, 100);
    EXPECT_EQ(verticesOf(s), 36);  // nine quads
    s->spriteName = "arrow";       // no borders: one quad
    EXPECT_EQ(verticesOf(s), 4);
}

TEST_F(Widgets, MissingAtlasOrSpriteDrawsNothingAndWarnsOnce) {
    auto* s = add<Sprite>("S");
    s->spriteName = "button";
    // Three frames but one warning: the complaint is not repeated on each frame.
    frames(3);
    EXPECT_EQ(verticesOf(s), 0);
    EXPECT_EQ(host->capture().count(log::Kind::Warning, "has no atlas"), 1);
    s->atlas = AssetRef<Atlas>(testAtlas());
    // A different problem gets a warning of its own.
    s->spriteName = "nope";
    frames(3);
    EXPECT_EQ(verticesOf(s), 0);
    EXPECT_EQ(host->capture().count(log::Kind::Warning, "no sprite 'nope'"), 1);
}

TEST_F(Widgets, TextureSetReplaceRemove) {
    auto* t = add<Texture>("T");
    frames();
    EXPECT_EQ(verticesOf(t), 0);  // none set: nothing drawn
    auto first = Texture2D::solid(8, 4, Color::white());
    std::weak_ptr<Texture2D> firstWeak = first;
    t->setMainTexture(first);
    // Gives up the test's own reference, so that the weak pointer can expire once the widget and
    // the renderer let go.
    first.reset();
    // Half of the 8-pixel width is shown, so the pixel-perfect size is 4 x 4 and not 8 x 4.
    t->uvRect = {0, 0, 0.5f, 1};
    t->makePixelPerfect();
    EXPECT_EQ(t->size(), (Vec2{4, 4}));
    frames();
    EXPECT_EQ(verticesOf(t), 4);
    t->setMainTexture(Texture2D::solid(2, 2, Color::black()));
    frames(2);
    EXPECT_TRUE(firstWeak.expired());  // the old picture is let go
    t->setMainTexture(nullptr);
    EXPECT_EQ(verticesOf(t), 0);
}

TEST_F(Widgets, GridLaysOutCells) {
    struct Case {
        Arrangement arrangement;
        int maxPerLine;
        Vec2 pivot;
        std::vector<Vec2> expected;
    };
    // Expected positions of children 0 to 3 in cells of 100 x 50. A maxPerLine of 0 does not wrap;
    // 2 starts a new row, 50 lower, after two cells, and Vertical with 3 starts a new column after
    // three. With the pivot in the middle, the first and last cell lie 300 apart, so the row
    // starts at -150.
    const Case cases[] = {
        {Arrangement::Horizontal, 0, {0, 1}, {{0, 0}, {100, 0}, {200, 0}, {300, 0}}},
        {Arrangement::Horizontal, 2, {0, 1}, {{0, 0}, {100, 0}, {0, -50}, {100, -50}}},
        {Arrangement::Vertical, 3, {0, 1}, {{0, 0}, {0, -50}, {0, -100}, {100, 0}}},
        {Arrangement::Horizontal, 0, {0.5f, 0.5f}, {{-150, 0}, {-50, 0}, {50, 0}, {150, 0}}},
    };
    for (const Case& c : cases) {
        auto* g = add<Grid>("Grid");
        g->cellWidth = 100;
        g->cellHeight = 50;
        g->arrangement = c.arrangement;
        g->maxPerLine = c.maxPerLine;
        g->pivot = c.pivot;
        // Created in reverse order, so "d" has the first cell until the sorting below gives it to
        // "a".
        for (const char* n : {"d", "c", "b", "a"}) host->world().createObject(n, &g->object());
        SceneObject* hidden = host->world().createObject("hidden", &g->object());
        // An inactive child takes no cell. In the centred case a fifth cell would move the first
        // one from -150 to -200.
        hidden->setActive(false);
        int repositioned = 0;
        g->onReposition.add([&] { ++repositioned; });
        // The first frame lays the grid out by itself, exactly once.
        frames();
        EXPECT_EQ(repositioned, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(approxEqual(Vec2(g->transform().child(i)->localPosition()), c.expected[i], 1e-3f))
                << static_cast<int>(c.arrangement) << " " << c.maxPerLine << " cell " << i;
        g->sorting = GridSorting::Alphabetic;
        // Lays the cells out within the call, with no frame in between.
        g->reposition();
        EXPECT_TRUE(approxEqual(Vec2(g->transform().find("a")->localPosition()), c.expected[0], 1e-3f));
    }
}

}  // namespace
}  // namespace engine::ui::testing
