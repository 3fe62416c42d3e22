/*
 * Steps a windowless engine frame by frame and feeds it input. The run methods call Engine::frame
 * with a fixed step and stop early once a quit is requested; the input methods only push events
 * for a coming frame.
 */
#include "platform/engine/headless.h"

namespace engine {

Headless::Headless(const EngineOptions& options) {
    capture_ = std::make_unique<log::Capture>();
    EngineOptions o = options;
    // Set on the copy, so the caller's options cannot turn headless off.
    o.headless = true;
    engine_ = std::make_unique<Engine>(o);
}

Headless::~Headless() {
    // The engine goes first, so anything logged during its shutdown still finds the capture in
    // place.
    engine_.reset();
    capture_.reset();
}

void Headless::runFrames(int n, double dt) {
    for (int i = 0; i < n && !engine_->quitRequested(); ++i) engine_->frame(dt);
}

void Headless::runFor(double seconds, double dt) {
    // A step of zero or less would never bring t up to seconds.
    if (dt <= 0) return;
    double t = 0;
    // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, and without it an
    // eleventh frame would run.
    while (t + 1e-9 < seconds && !engine_->quitRequested()) {
        engine_->frame(dt);
        t += dt;
    }
}

bool Headless::runUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
    if (dt <= 0) return pred();
    double t = 0;
    // Tested before the time limit, so a condition met by the last frame still counts, and one
    // that already holds runs no frame.
    while (!pred()) {
        if (t + 1e-9 >= maxSeconds || engine_->quitRequested()) return false;
        engine_->frame(dt);
        t += dt;
    }
    return true;
}

void Headless::keyDown(Key k) { engine_->input().push({InputEvent::Type::KeyDown, k}); }
void Headless::keyUp(Key k) { engine_->input().push({InputEvent::Type::KeyUp, k}); }
void Headless::touchDown(int id, float x, float y) {
    engine_->input().push({InputEvent::Type::TouchDown, Key::Unknown, id, {x, y}});
}
void Headless::touchMove(int id, float x, float y) {
    engine_->input().push({InputEvent::Type::TouchMove, Key::Unknown, id, {x, y}});
}
void Headless::touchUp(int id, float x, float y) {
    engine_->input().push({InputEvent::Type::TouchUp, Key::Unknown, id, {x, y}});
}
void Headless::mouseMove(float x, float y) {
    engine_->input().push({InputEvent::Type::MouseMove, Key::Unknown, 0, {x, y}});
}
void Headless::mouseDown(int button, float x, float y) {
    engine_->input().push({InputEvent::Type::MouseDown, Key::Unknown, button, {x, y}});
}
void Headless::mouseUp(int button, float x, float y) {
    engine_->input().push({InputEvent::Type::MouseUp, Key::Unknown, button, {x, y}});
}

}  // namespace engine
