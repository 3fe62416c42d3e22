// One frame of a Debug app whose console holds 1,000 entries of three wrapped lines each: shown (the
// heights cached after the first pass) and hidden.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/CoreRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "devtools/MyDebug.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "platform/gui/gui.h"
#include "platform/scene/world.h"

namespace {

// Builds a headless 1280 by 720 app with a debug console, fills it with 1,000 messages of the same
// wrapped text and times single frames of it. Each benchmark constructs its own ConsoleWorld ahead
// of its loop, so the set-up and the frames run there stay out of the timing, and each iteration
// then runs one frame. The two benchmarks differ only in the flag they pass to the constructor.
class ConsoleWorld {
   public:
    explicit ConsoleWorld(bool shown) {
        engine::EngineOptions o;
        o.device.screenWidth = 1280;
        o.device.screenHeight = 720;
        host_ = std::make_unique<engine::Headless>(o);
        engine::log::setEcho(false);
        game::registerCoreTypes();
        game::registerDevtoolsTypes();
        game::App::FirstRun = false;
        if (engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("App"))
            if (game::App* app = proto->get<game::App>()) {
                app->_ExportModel = game::ExportModel::Debug;
                app->_DebugConsole = {};
            }
        game::App::Instance();
        engine::createObject("Console")->add<game::MyDebug>();
        host_->runFrames(1);
        const std::string text = threeLines();
        for (int i = 0; i < 1000; ++i) game::MyDebug::AddMessage("entry " + std::to_string(i), text);
        // Set after the messages are added, so both benchmarks fill the console in the same way.
        game::MyDebug::Show() = shown;
        host_->runFrames(2);  // measures every height once
    }
    void frame() { host_->runFrames(1); }

   private:
    // A message that wraps into three lines at the console's width and font.
    static std::string threeLines() {
        engine::gui::GuiStyle style;
        style.fontSize = 10;
        style.wordWrap = true;
        std::string text;
        // Each test measures the text with one word more than it has, so the loop ends with the
        // longest text that still fits a height of 30. The prefix uses 999, the highest index the
        // constructor adds.
        while (engine::gui::calcHeight(" <1000> entry 999 : " + text + " word", style, 1280) <= 30)
            text += " word";
        return text;
    }
    std::unique_ptr<engine::Headless> host_;
};

void BM_ConsoleShown(benchmark::State& state) {
    ConsoleWorld world(true);
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_ConsoleShown)->Unit(benchmark::kMillisecond);

void BM_ConsoleHidden(benchmark::State& state) {
    ConsoleWorld world(false);
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_ConsoleHidden)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
