#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/headless.h"

namespace racebench {

// A whole race on a level scene as a player has it: the game prepared as at start-up, an offscreen render
// target (so the race photos are taken), the level loaded, and one finger held right of the car from the
// first frame until the end. Frames of 1/60 s with 50 Hz physics steps.
class LevelRace {
   public:
    static constexpr double kDt = 1.0 / 60;

    // scene: a name of the build list, or, with sceneFile, a scene file loaded under that name.
    LevelRace(const std::string& scene, const std::string& sceneFile, int screenWidth, int screenHeight);
    ~LevelRace();

    // Whether the level loaded with its three cars and the finish line.
    bool ready() const { return ready_; }
    void frame();
    // Whether every car has crossed the line, and the frame the last one did (-1 before).
    bool allFinished() const;
    int photos() const;
    // A hash of the three cars' bodies (positions and velocities, bitwise).
    uint64_t stateHash() const;
    engine::Headless& headless() { return *headless_; }
    bool touchedLastFrame() const { return touched_; }

   private:
    std::string dir_;
    std::unique_ptr<engine::Headless> headless_;
    bool ready_ = false;
    bool touched_ = false;
    bool held_ = false;
    float fingerX_ = 0, fingerY_ = 0;
};

}  // namespace racebench
