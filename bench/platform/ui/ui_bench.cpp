// Per-frame cost of a demo-sized UI: about 300 widgets, two scroll views, one finger dragging.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/headless.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/atlas.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/colliders.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kLayer = 5;

// Builds the whole scene in its constructor, and each benchmark makes its own. The raw camera and
// root pointers refer to objects in the host's world, so they must not be used after host is gone.
struct Demo {
    Demo() {
        EngineOptions o;
        o.device.screenWidth = 1280;
        o.device.screenHeight = 720;
        host = std::make_unique<Headless>(o);
        World& w = host->world();
        SceneObject* r = w.createObject("UI Root");
        r->setLayer(kLayer);
        SceneObject* camObj = w.createObject("UI Camera", r);
        camObj->setLayer(kLayer);
        camera = camObj->add<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 7.68f;
        // The mask has the bit of kLayer alone, which is why each object below is put on that
        // layer; one left on another layer would not be drawn by this camera.
        camera->cullingMask = 1 << kLayer;
        camObj->add<EventCamera>();
        root = r->add<Root>();
        atlas = std::make_shared<Atlas>("Atlases/bench", Texture2D::solid(64, 64, Color::white()),
                                        std::vector<AtlasSprite>{{"card", 0, 0, 32, 32, {8, 8, 8, 8}}});
        int widgets = 0;
        for (int v = 0; v < 2; ++v) {
            SceneObject* p = w.createObject("Scroll" + std::to_string(v), r);
            p->setLayer(kLayer);
            // The two views sit 600 apart and are 500 high, so their clip regions and colliders do
            // not overlap.
            p->transform().setLocalPosition({0, v == 0 ? 300.f : -300.f, 0});
            Panel* panel = p->add<Panel>();
            panel->clipping = Clipping::Clip;
            panel->depth = v + 1;
            panel->setClipRegion({0, 0, 2000, 500});
            colliders::addBox(*p, {2000, 500}, {});
            p->add<ScrollView>();
            SceneObject* content = w.createObject("Content", p);
            content->setLayer(kLayer);
            content->add<CenterOnChild>();
            for (int i = 0; i < 70; ++i) {
                SceneObject* card = w.createObject("Card" + std::to_string(i), content);
                card->setLayer(kLayer);
                // Cards 240 wide at a spacing of 260 leave gaps of 20. The last one sits at -900 +
                // 260 * 69 = 17040, so most of the row lies outside the 2000-wide clip region.
                card->transform().setLocalPosition({-900.f + 260.f * i, 0, 0});
                auto* s = card->add<Sprite>();
                s->atlas = AssetRef<Atlas>(atlas);
                s->spriteName = "card";
                s->type = SpriteType::Sliced;
                s->setSize(240, 400);
                SceneObject* caption = w.createObject("Caption", card);
                caption->setLayer(kLayer);
                auto* l = caption->add<Label>();
                l->text = "Card " + std::to_string(i);
                l->fontSize = 40;
                l->setSize(220, 60);
                // A sprite and a label per card: 2 views * 70 cards * 2 = 280 widgets.
                widgets += 2;
            }
        }
        // Fills up from 280 to 300 with 20 small sprites outside the scroll views. widgets % 100
        // runs from 80 to 99 here, so x goes from 400 to 780.
        for (; widgets < 300; ++widgets) {
            SceneObject* b = w.createObject("Deco", r);
            b->setLayer(kLayer);
            b->transform().setLocalPosition({-1200.f + 20.f * (widgets % 100), 700, 0});
            auto* s = b->add<Sprite>();
            s->atlas = AssetRef<Atlas>(atlas);
            s->spriteName = "card";
            s->setSize(16, 16);
        }
        // Frames run before the touch so the UI exists when the finger lands, and one more follows
        // so the press is handled before step() starts to move it.
        host->runFrames(3);
        host->touchDown(0, 640, 500);
        host->runFrames(1);
    }
    // One finger sweeping left and right across the upper scroll view.
    void step() {
        // Moves 6 pixels a call and turns just past the limits, at 1006 and 298. The next step is
        // back within them, so the direction does not flip twice in a row.
        x += dir * 6;
        if (x > 1000 || x < 300) dir = -dir;
        host->touchMove(0, x, 500);
    }
    std::unique_ptr<Headless> host;
    Camera* camera = nullptr;
    Root* root = nullptr;
    std::shared_ptr<Atlas> atlas;
    float x = 640;
    float dir = 1;
};

void BM_UiDemoFrame(benchmark::State& state) {
    Demo d;
    for (auto _ : state) {
        d.step();
        d.host->runFrames(1);
    }
}
BENCHMARK(BM_UiDemoFrame)->Unit(benchmark::kMillisecond);

void BM_UiDispatch(benchmark::State& state) {
    Demo d;
    Input& in = d.host->engine().input();
    for (auto _ : state) {
        // Moving the finger and starting the input frame are kept off the clock, leaving
        // dispatchFrame as the timed work. No full frame runs between iterations.
        state.PauseTiming();
        d.step();
        in.beginFrame();
        state.ResumeTiming();
        UiSystem::current().dispatchFrame();
    }
}
BENCHMARK(BM_UiDispatch)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListBuild(benchmark::State& state) {
    Demo d;
    // Nothing moves between iterations, so each builds the list from the state the constructor
    // left. Passing the size to DoNotOptimize keeps the result in use.
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderSystem::current().buildCameraList(*d.camera).items().size());
}
BENCHMARK(BM_UiDrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
