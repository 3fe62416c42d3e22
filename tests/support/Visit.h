#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/vec.h"
#include "platform/engine/headless.h"

namespace engine {
class SceneObject;
}

namespace testsupport {

// Plays the game as a child would, through the real input path: touches at objects (the point under the
// centre of the object's collider, seen through the event camera that takes its layer, else the main
// camera), the back key, and waits that fail with the step's name and the last 20 log lines.
//
// A path "A/B/C" names an active object C whose parent is B and grandparent A; "C" alone any active C.
class Visit {
   public:
    static constexpr int kFinger = 0;

    explicit Visit(engine::Headless& host, double dt = 1.0 / 60) : host_(&host), dt_(dt) {}
    // Drives another engine (a new launch).
    void attach(engine::Headless& host) {
        host_ = &host;
        finger_.reset();
    }

    static engine::SceneObject* find(std::string_view path);
    // Screen pixels (origin bottom-left) of the object's collider centre; empty without the object or a
    // camera that sees it.
    static std::optional<engine::Vec2> screenPointOf(std::string_view path);
    static std::optional<engine::Vec2> screenPointOf(const engine::SceneObject& object);

    // A finger down and up on the object, one frame apart, and one frame after.
    ::testing::AssertionResult tapObject(std::string_view path);
    void tapAt(engine::Vec2 point);
    // A finger pressed on the object, moved to the screen point `to` over steps frames, held still for
    // holdFrames (so nothing is flung) and lifted.
    ::testing::AssertionResult dragObject(std::string_view path, engine::Vec2 to, int steps = 16,
                                          int holdFrames = 8);
    void dragFrom(engine::Vec2 from, engine::Vec2 to, int steps = 16, int holdFrames = 8);
    // A finger put down on the object and left there (for gesture detectors); fingerUp lifts it.
    ::testing::AssertionResult fingerDownOn(std::string_view path);
    void fingerUp();
    // A finger held at a screen point for seconds, or until stop holds; true when stop held.
    bool holdAt(engine::Vec2 point, double seconds, const std::function<bool()>& stop = {});
    // The back key (Escape), down for one frame.
    void pressBack();

    // The scene active with the loader free.
    ::testing::AssertionResult waitScene(const std::string& name, double maxSeconds);
    ::testing::AssertionResult waitUntil(const std::string& step, const std::function<bool()>& pred,
                                         double maxSeconds);
    ::testing::AssertionResult waitUntil(const std::function<bool()>& pred, double maxSeconds) {
        return waitUntil("wait", pred, maxSeconds);
    }
    void run(double seconds);
    void frames(int n) { host_->runFrames(n, dt_); }

    std::string lastLogLines(int n = 20) const;
    engine::Headless& host() { return *host_; }

   private:
    ::testing::AssertionResult failure(const std::string& step, const std::string& what) const;

    engine::Headless* host_;
    double dt_;
    std::optional<engine::Vec2> finger_;  // where a finger is down
};

}  // namespace testsupport
