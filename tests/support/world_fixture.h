#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/game_world.h"

namespace testsupport {

// A test over one GameWorld, driven headless at a fixed frame dt of 0.02 s (one physics step a frame).
class WorldFixture : public ::testing::Test {
   protected:
    static constexpr double kDt = 0.02;

    explicit WorldFixture(WorldOptions options = {}) : options_(std::move(options)) {}
    void SetUp() override {
        world_ = std::make_unique<GameWorld>(options_);
        ASSERT_TRUE(world_->hasApp());
    }
    void TearDown() override { world_.reset(); }

    engine::Headless& h() { return world_->headless(); }
    void runFrames(int n) { h().runFrames(n, kDt); }
    void runSeconds(double t) { runFrames(static_cast<int>(t / kDt + 0.5)); }
    int logCount(std::string_view needle) const { return world_->logCount(needle); }
    static std::vector<engine::AudioEvent> audioEvents() { return GameWorld::audioEvents(); }
    static void clearAudio() { GameWorld::clearAudio(); }

   private:
    WorldOptions options_;
    std::unique_ptr<GameWorld> world_;
};

}  // namespace testsupport
