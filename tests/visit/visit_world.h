#pragma once

// The game started as the executable starts it (1280x720, frames of 1/60 s, seed 1, the software renderer
// offscreen, null audio, English, a fresh persistent folder), with the promotion fixtures served on
// 127.0.0.1, every LoadScene call and every loaded scene recorded, and the visit driver over it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/MgrLevel.h"
#include "platform/engine/headless.h"
#include "tests/core/promo_server.h"
#include "tests/support/Visit.h"
#include "tests/support/temp_dir.h"

namespace visittest {

using game::SceneLoadMode;
constexpr SceneLoadMode kMenu = SceneLoadMode::LoadingCacheStreamFadeAsync;

class VisitWorld : public ::testing::Test {
   protected:
    static constexpr const char* kOwnIcp = "ICP-1001";  // the served configuration's record of this game

    void SetUp() override;
    void TearDown() override;

    // A new engine on the persistent folder, started at scene ("" for the build list's first). beforeStart
    // runs before the engine reads anything stored.
    void start(const std::string& scene = "");
    // Ends the running engine as a quit does (settings saved) and starts a new one on the same folder.
    void restart(const std::string& scene = "");
    void stopEngine();

    const std::string& dir() const { return dir_->path(); }
    engine::Headless& h() { return *host_; }
    testsupport::Visit& visit() { return *visit_; }

    const game::MgrLevel::LoadCall* lastAccepted() const;
    // The last accepted call is (scene, delay, mode, 0, true, true).
    ::testing::AssertionResult lastAcceptedIs(const std::string& scene, float delay,
                                              SceneLoadMode mode) const;
    // Error lines not on the allow-list.
    std::vector<std::string> unexpectedErrors() const;

    std::unique_ptr<coretest::PromoServer> server;  // null: no server at the hosts
    std::function<void(const std::string& dir)> beforeStart;
    std::vector<std::string> allowedErrors;  // substrings
    std::vector<std::string> loaded;         // every scene loaded, "Loading" included
    std::vector<game::MgrLevel::LoadCall> calls;
    std::vector<double> callTimes;  // game time of each call

    // Each arrival in a scene through the loader, watched every frame until the loader is free and the
    // fade clear (seconds after the arrival; -1 while not yet).
    struct Arrival {
        std::string scene;
        double at = 0;  // game time
        double freeAfter = -1;
        double clearAfter = -1;
        bool gesturesOn = false;  // when the loader freed
        bool uiInputOn = false;
    };
    std::vector<Arrival> arrivals;

   private:
    std::unique_ptr<testsupport::TempDir> dir_;
    std::unique_ptr<engine::Headless> host_;
    std::unique_ptr<testsupport::Visit> visit_;
    uint64_t loadedToken_ = 0;
    uint64_t watchToken_ = 0;
    void watchArrival();
};

}  // namespace visittest
