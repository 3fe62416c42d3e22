#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace engine {

// Drives an engine without a window: fixed time steps, injected input and device facts, captured logs.
class Headless {
   public:
    explicit Headless(const EngineOptions& options = {});
    ~Headless();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }

    void runFrames(int n, double dt = 1.0 / 60);
    void runFor(double seconds, double dt = 1.0 / 60);
    // Runs until pred holds or maxSeconds of real time have been stepped; returns whether pred held.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds, double dt = 1.0 / 60);

    // Injected events apply at the input phase of the next frame.
    void keyDown(Key k);
    void keyUp(Key k);
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void mouseMove(float x, float y);
    void mouseDown(int button, float x, float y);
    void mouseUp(int button, float x, float y);
    void text(std::string utf8) { engine_->input().pushText(std::move(utf8)); }
    void mouseScroll(float dy) { engine_->input().pushScroll(dy); }
    void tap(float x, float y) { engine_->input().pushTap({x, y}); }

    const std::vector<log::Entry>& logs() const { return capture_->entries(); }
    const log::Capture& capture() const { return *capture_; }
    void clearLogs() { capture_->clear(); }
    void setTimeSinceStart(double t) { engine_->setTimeSinceStart(t); }
    void quit() { engine_->requestQuit(); }

   private:
    std::unique_ptr<log::Capture> capture_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
