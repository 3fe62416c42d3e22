/*
 * Turns the steps of a test into touches and key events on the headless host, running frames in
 * between so the game can react. A path is resolved to an active object, then to a screen point
 * through the camera for its layer, and the gestures start there. They share one finger id, so one
 * must be lifted before the next begins. A failed step returns an assertion result with recent log
 * lines.
 */
#include "tests/support/Visit.h"

#include <algorithm>
#include <vector>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "platform/data/scenes.h"
#include "platform/input/keys.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"

namespace testsupport {

namespace {

// The parts are views into path, so its text must outlive them. "A/B/C" gives three parts, an
// empty path none, and a slash at the end adds no empty part.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Walks from the object up through its parents while reading the names backwards, so "B/C" also
// matches a C deeper down under A/B. Running out of parents before names is a mismatch.
bool endsWithPath(const engine::SceneObject& o, const std::vector<std::string_view>& parts) {
    const engine::Transform* t = &o.transform();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!t || t->object().name() != *it) return false;
        t = t->parent();
    }
    return true;
}

// The camera whose pointer input takes the object's layer: the event cameras from the highest depth down,
// then the main camera.
engine::Camera* cameraFor(const engine::SceneObject& o) {
    const uint32_t bit = 1u << static_cast<uint32_t>(o.layer() & 31);
    for (engine::ui::EventCamera* ec : engine::ui::EventCamera::list())
        if ((ec->eventMask & bit) != 0)
            if (engine::Camera* c = ec->camera()) return c;
    return engine::Camera::main();
}

}  // namespace

engine::SceneObject* Visit::find(std::string_view path) {
    const std::vector<std::string_view> parts = splitPath(path);
    if (parts.empty()) return nullptr;
    for (engine::SceneObject* o : engine::World::current().listing())
        if (o && !o->destroyed() && o->isActiveInTree() && endsWithPath(*o, parts)) return o;
    return nullptr;
}

std::optional<engine::Vec2> Visit::screenPointOf(const engine::SceneObject& object) {
    engine::Camera* camera = cameraFor(object);
    if (!camera) return std::nullopt;
    engine::Vec3 centre = object.transform().position();
    for (engine::Collider* c : object.getAll<engine::Collider>())
        if (c->enabled() && c->hasFixtures()) {
            // The collider's centre may lie away from the object's origin, so x and y come from it
            // while z stays the object's own. Without an enabled collider that has fixtures, the
            // object's position is used.
            centre = c->bounds().center;
            centre.z = object.transform().position().z;
            break;
        }
    return camera->worldToScreenPoint(centre).xy();
}

std::optional<engine::Vec2> Visit::screenPointOf(std::string_view path) {
    engine::SceneObject* o = find(path);
    if (!o) return std::nullopt;
    return screenPointOf(*o);
}

::testing::AssertionResult Visit::tapObject(std::string_view path) {
    std::optional<engine::Vec2> at = screenPointOf(path);
    if (!at) return failure("tap " + std::string(path), "no such object, or no camera sees it");
    tapAt(*at);
    return ::testing::AssertionSuccess();
}

void Visit::tapAt(engine::Vec2 point) {
    host_->touchDown(kFinger, point.x, point.y);
    frames(1);
    host_->touchUp(kFinger, point.x, point.y);
    frames(1);
}

::testing::AssertionResult Visit::dragObject(std::string_view path, engine::Vec2 to, int steps,
                                             int holdFrames) {
    std::optional<engine::Vec2> at = screenPointOf(path);
    if (!at) return failure("drag " + std::string(path), "no such object, or no camera sees it");
    dragFrom(*at, to, steps, holdFrames);
    return ::testing::AssertionSuccess();
}

void Visit::dragFrom(engine::Vec2 from, engine::Vec2 to, int steps, int holdFrames) {
    // At least one step avoids a division by zero and still sends one move. With 4 steps t is
    // 0.25, 0.5, 0.75 and 1, so the last move arrives at the target before the hold.
    steps = std::max(steps, 1);
    host_->touchDown(kFinger, from.x, from.y);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        host_->touchMove(kFinger, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frames(1);
    }
    frames(holdFrames);
    host_->touchUp(kFinger, to.x, to.y);
    frames(1);
}

::testing::AssertionResult Visit::fingerDownOn(std::string_view path) {
    std::optional<engine::Vec2> at = screenPointOf(path);
    if (!at) return failure("finger on " + std::string(path), "no such object, or no camera sees it");
    host_->touchDown(kFinger, at->x, at->y);
    finger_ = *at;
    frames(1);
    return ::testing::AssertionSuccess();
}

void Visit::fingerUp() {
    // Without a finger put down by fingerDownOn this does nothing, so an extra call is harmless
    // and runs no frame.
    if (!finger_) return;
    host_->touchUp(kFinger, finger_->x, finger_->y);
    finger_.reset();
    frames(1);
}

bool Visit::holdAt(engine::Vec2 point, double seconds, const std::function<bool()>& stop) {
    host_->touchDown(kFinger, point.x, point.y);
    // An empty stop is tested before it is called, since calling an empty std::function throws.
    // The hold then lasts the full time and the result is false; the finger is lifted in either
    // case.
    const bool stopped = host_->runUntil([&] { return stop && stop(); }, seconds, dt_);
    host_->touchUp(kFinger, point.x, point.y);
    frames(1);
    return stopped;
}

void Visit::pressBack() {
    host_->keyDown(engine::Key::Back);
    frames(1);
    host_->keyUp(engine::Key::Back);
    frames(1);
}

::testing::AssertionResult Visit::waitScene(const std::string& name, double maxSeconds) {
    return waitUntil(
        "scene " + name,
        [&] {
            // The level is fetched again at each poll and may be null. The name alone is not
            // enough, as the loader can still be busy when it already matches.
            game::MgrLevel* level = game::App::Level();
            return engine::Scenes::activeSceneName() == name && level && !level->isLoading;
        },
        maxSeconds);
}

::testing::AssertionResult Visit::waitUntil(const std::string& step, const std::function<bool()>& pred,
                                            double maxSeconds) {
    if (host_->runUntil(pred, maxSeconds, dt_)) return ::testing::AssertionSuccess();
    return failure(step, "not reached in " + std::to_string(maxSeconds) + " s, in scene \"" +
                             engine::Scenes::activeSceneName() + "\"");
}

void Visit::run(double seconds) { host_->runFor(seconds, dt_); }

std::string Visit::lastLogLines(int n) const {
    const auto& logs = host_->logs();
    // The sizes are compared before subtracting because size_t would wrap below zero: 50 lines
    // with n = 20 start at 30, while 5 lines start at 0.
    const size_t from = logs.size() > static_cast<size_t>(n) ? logs.size() - static_cast<size_t>(n) : 0;
    std::string out;
    for (size_t i = from; i < logs.size(); ++i)
        out += "  [" + std::to_string(logs[i].frame) + "] " + logs[i].text + "\n";
    return out;
}

::testing::AssertionResult Visit::failure(const std::string& step, const std::string& what) const {
    return ::testing::AssertionFailure() << step << ": " << what << "\nlast log lines:\n" << lastLogLines();
}

}  // namespace testsupport
