#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/scenes/FadeScene.h"
#include "core/scenes/MgrLevel.h"
#include "platform/data/bundle.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "tests/core/core_fixture.h"

namespace scenestest {

// A headless engine at 60 frames per second whose resources hold the generated content and the fixture
// templates ("Prefabs/Car" with a sprite renderer, "Prefabs/Box"), whose read-only folder holds "B.bundle"
// (the scene B plus an object "Bundled") and "Car.bundle", and whose build list holds the fixture scenes
// "A" and "B" (each with a "UI Root", its UI camera and a QuitApp on an object "Back Key"). boot() starts
// in scene A.
class ScenesTest : public coretest::CoreTest {
   public:
    static constexpr double kDt = 1.0 / 60;

    void TearDown() override {
        engine::Time::setTimeScale(1);
        CoreTest::TearDown();
        engine::paths::setGeneratedResourceRoot("");
    }

    void boot(game::AssetType assetType = game::AssetType::Resource, int width = 1280, int height = 720,
              const std::function<void(engine::SceneObject&, game::App&)>& patch = {}) {
        start();
        engine::DeviceFacts facts = engine::Device::facts();
        facts.readOnlyDir = SCENES_TEST_DATA;
        facts.screenWidth = width;
        facts.screenHeight = height;
        engine::Device::setFacts(facts);
        engine::paths::setGeneratedResourceRoot(SCENES_TEST_RESOURCES);
        for (const char* name : {"A", "B"}) registerFixtureScene(name);
        buildApp([&](engine::SceneObject& o, game::App& app) {
            app._AssetType = assetType;
            if (patch) patch(o, app);
        });
        level = game::App::Level();
        ASSERT_NE(level, nullptr);
        engine::Scenes::load("A");
        h().runFor(0.5, kDt);  // past the loaded step's 0.3 s
        ASSERT_EQ(engine::Scenes::activeSceneName(), "A");
        h().clearLogs();
    }

    static void registerFixtureScene(const std::string& name) {
        engine::Scenes::registerScene(name, [name] {
            const std::string file = std::string(SCENES_TEST_SCENES) + "/" + name + ".scene.json";
            engine::files::ReadResult r = engine::files::readText(file);
            ASSERT_TRUE(r) << file;
            engine::ObjectsResult objects =
                engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
            for (engine::SceneObject* root : objects.roots) engine::World::current().adopt(root);
        });
    }

    // Records the loader's steps as one text.
    void observe() {
        steps.clear();
        times.clear();
        level->SetStepObserver([this](const std::string& step, double t) {
            steps.push_back(step);
            times.push_back(t);
        });
    }
    std::string trace() const {
        std::string out;
        for (const std::string& s : steps) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // Game time of the first step that is s (-1 when none).
    double timeOf(const std::string& s) const {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i] == s) return times[i];
        return -1;
    }

    void run(double seconds) { h().runFor(seconds, kDt); }
    static engine::SceneObject* live(const std::string& name) {
        engine::SceneObject* o = engine::findByName(name);
        return o && !o->destroyPending() ? o : nullptr;
    }
    static float fadeAlpha() {
        game::FadeScene* f = game::FadeScene::Current();
        return f ? f->color.a : 0.f;
    }
    int logged(engine::log::Kind kind, std::string_view needle) { return h().capture().count(kind, needle); }
    int loggedExactly(std::string_view text) {
        int n = 0;
        for (const engine::log::Entry& e : h().logs()) n += e.text == text ? 1 : 0;
        return n;
    }

    game::MgrLevel* level = nullptr;
    std::vector<std::string> steps;
    std::vector<double> times;
};

}  // namespace scenestest
