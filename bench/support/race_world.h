#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/headless.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racebench {

// The scripted race of the benchmark: a generated track of 2,000 ground vertices with 100 trigger boxes,
// pickups and coins, the player's car under scripted touches (drive right, a jump every 3 s, a brake every
// 10 s) and two rivals with emotions. Frames of 1/60 s with 50 Hz physics steps.
class RaceWorld {
   public:
    static constexpr double kDt = 1.0 / 60;
    static constexpr int kGroundVertices = 2000;
    static constexpr int kTriggerBoxes = 100;

    RaceWorld();
    ~RaceWorld();

    // One frame, with the script's touches for this time.
    void frame();
    double time() const { return frameIndex_ * kDt; }
    int64_t frameIndex() const { return frameIndex_; }
    // Whether the script touched the screen in the last frame (a touch starts sounds and routines).
    bool touchedLastFrame() const { return touched_; }
    // A hash of the three chassis and their wheels (positions and velocities, bitwise).
    uint64_t stateHash() const;
    engine::Headless& headless() { return *headless_; }
    game::CarParent* player = nullptr;
    std::vector<game::AutoCar*> rivals;

   private:
    void script();
    void down(int finger, engine::Vec2 at);
    void up(int finger);
    engine::Vec2 carScreen(float dx, float dy) const;

    std::string dir_;
    std::unique_ptr<engine::Headless> headless_;
    int64_t frameIndex_ = 0;
    bool touched_ = false;
    std::vector<std::pair<int, engine::Vec2>> fingers_;
    int driveFinger_ = 1000;  // each drive touch takes the next id
};

// A hash of the cars' chassis and wheels (positions and velocities, bitwise); null cars are skipped.
uint64_t carsStateHash(game::CarParent* player, const std::vector<game::AutoCar*>& rivals);

}  // namespace racebench
