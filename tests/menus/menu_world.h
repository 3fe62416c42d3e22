#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_backend.h"
#include "platform/data/scenes.h"
#include "platform/render/sorting_layers.h"
#include "platform/time/clock.h"
#include "tests/race/race_world.h"

namespace menutest {

// The race's headless world (game content, every type, null audio, seeded) with what the menu tests look
// at: the scene loader's steps and the game time of each clip play.
class MenuWorld : public racetest::RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::SortingLayers::current().loadFile(std::string(RACE_CONTENT_DIR) +
                                                  "/project/sorting_layers.json");
        observe();
    }
    void TearDown() override {
        if (game::MgrLevel* level = game::App::Level()) level->SetStepObserver({});
        RaceWorld::TearDown();
    }

    // Loads a build-list scene directly (as the app does for --scene) and runs its first frame, in which
    // the scene's objects start. Clip play times and loads count from here.
    void open(const std::string& scene) {
        h().clearLogs();
        clearAudio();
        audioStart = engine::Time::realNow();
        engine::LoadOp op = engine::Scenes::load(scene);
        h().runFrames(1, kDt);
        ASSERT_TRUE(op->done() && !op->failed()) << scene;
        sceneStart = engine::Time::now();  // the frame in which the scene's objects started
        loads.clear();
        if (game::MgrLevel* level = game::App::Level())
            level->OnLoadStarted.add([this](const std::string& name) {
                loads.push_back({name, engine::Time::now() - sceneStart});
            });
    }
    // Game seconds since open().
    double now() const { return engine::Time::now() - sceneStart; }
    // Runs until game second t after open().
    void runTo(double t) {
        while (now() < t - 1e-9) h().runFrames(1, kDt);
    }

    void observe() {
        steps.clear();
        if (game::MgrLevel* level = game::App::Level())
            level->SetStepObserver([this](const std::string& step, double t) { steps.push_back({step, t}); });
    }
    // Game time of the first step named s since observe(), -1 when none.
    double stepTime(std::string_view s) const {
        for (const auto& [step, t] : steps)
            if (step == s) return t;
        return -1;
    }
    int stepCount(std::string_view s) const {
        int n = 0;
        for (const auto& entry : steps) n += entry.step == s ? 1 : 0;
        return n;
    }

    // Seconds after open() (real clock, which the headless driver keeps equal to game time at scale 1) of
    // each play of clip.
    std::vector<double> playTimes(std::string_view clip) const {
        std::vector<double> out;
        if (engine::NullAudioBackend* b = engine::audio::nullBackend())
            for (const engine::AudioEvent& e : b->events()) {
                std::string_view name = e.clip;
                if (auto slash = name.rfind('/'); slash != std::string_view::npos)
                    name = name.substr(slash + 1);
                if (e.kind == engine::AudioEventKind::Play && name == clip)
                    out.push_back(e.realTime - audioStart);
            }
        return out;
    }

    struct Step {
        std::string step;
        double time;
    };
    std::vector<Step> steps;
    std::vector<Step> loads;  // accepted loads since open(): scene and time
    double sceneStart = 0;
    double audioStart = 0;
};

}  // namespace menutest
