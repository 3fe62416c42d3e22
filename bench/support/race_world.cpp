/*
 * Builds a synthetic race and drives it with scripted touches. The constructor starts the engine
 * and game, lays the track and spawns a player car and two rivals. Each frame() then queues the
 * touches due at the current frame index, runs one engine frame and advances the index, so input
 * depends on the frame count and the car's place on screen. The state hash lets runs be compared
 * bit for bit.
 */
#include "bench/support/race_world.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/prepare_game.h"
#include "core/app/App.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/edge_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/RaceCars.h"

namespace racebench {

using engine::SceneObject;
using engine::Vec2;

namespace {
// The script measures time in frames of this rate, so its seconds hold only while kDt matches it.
constexpr int kFps = 60;

// Returns null after logging when the template is missing. The cars check for that; pickups and
// coins ignore it and leave a gap.
SceneObject* spawn(const std::string& path, float x, float y) {
    SceneObject* proto = engine::ResourceStore::current().loadTemplate(path);
    if (!proto) {
        engine::log::error("race bench: no template " + path);
        return nullptr;
    }
    return engine::instantiate(proto, {x, y, 0}, engine::Quat::identity());
}

void buildTrack() {
    SceneObject* ground = engine::createObject("Ground");
    ground->setLayer(10);
    std::vector<Vec2> points;
    points.reserve(RaceWorld::kGroundVertices);
    for (int i = 0; i < RaceWorld::kGroundVertices; ++i) {
        // Vertices lie 2 apart from x = -20 and the height stays within 0.9 of zero. Vertex 10 is
        // at (0, 0), just below where the cars spawn at (0, 2).
        const float x = -20.f + 2.f * static_cast<float>(i);
        points.push_back({x, 0.6f * std::sin(x / 25.f) + 0.3f * std::sin(x / 7.f)});
    }
    ground->add<engine::EdgeCollider>()->setPoints(points);
    for (int i = 0; i < RaceWorld::kTriggerBoxes; ++i) {
        SceneObject* zone = engine::createObject("Zone");
        zone->transform().setPosition({20.f + 39.f * static_cast<float>(i), 1.5f, 0});
        auto* box = zone->add<engine::BoxCollider>();
        box->setSize({2, 3});
        box->setTrigger(true);
    }
    engine::createObject("LeftBorder")->transform().setPosition({-15, 0, 0});
    SceneObject* camera = engine::createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 2, -10});
    camera->add<engine::Camera>();
    camera->add<game::CameraFollowCar>();
    SceneObject* catcher = engine::createObject("TouchCatcher");
    engine::ui::EventCamera::setFallThrough(catcher);
    const char* pickups[] = {"Prefabs/PickupAccelerate", "Prefabs/PickupWheelsBurning", "Prefabs/PickupJump",
                             "Prefabs/PickupHalloween", "Prefabs/PickupXmas"};
    // The five kinds repeat, so the one at 60 returns at 285. Pickups run to x = 915 and coins,
    // shifted by 20, to 935.
    for (int i = 0; i < 20; ++i) spawn(pickups[i % 5], 60.f + 45.f * static_cast<float>(i), 1.5f);
    for (int i = 0; i < 20; ++i) spawn("Prefabs/Coin", 80.f + 45.f * static_cast<float>(i), 1.2f);
}
}  // namespace

RaceWorld::RaceWorld() {
    dir_ = (std::filesystem::temp_directory_path() / ("race_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
    engine::EngineOptions options;
    options.device.persistentDir = dir_;
    options.seed = 3;
    headless_ = std::make_unique<engine::Headless>(options);
    engine::log::setEcho(false);
    app::prepareGame({RACE_BENCH_CONTENT_DIR, std::string(RACE_BENCH_CONTENT_DIR) + "/resources",
                      RACE_BENCH_GENERATED_DIR});
    engine::RenderSystem::current();
    game::App::FirstRun = false;
    // A race as a player has it: without the developer console, whose panel is drawn every frame.
    if (SceneObject* proto = engine::ResourceStore::current().loadTemplate("App"))
        if (auto* app = proto->get<game::App>()) app->_DebugConsole = {};
    game::App::Instance();
    // Reseeded after the game has started and before the track is built, so start-up draws do not
    // change the race.
    engine::Random::seed(9);
    buildTrack();
    if (SceneObject* p = spawn("Prefabs/tolvetechnology5", 0, 2)) player = p->get<game::CarParent>();
    for (int i = 0; i < 2; ++i)
        if (SceneObject* r = spawn("Prefabs/tolvetechnology5autocar", 0, 2))
            rivals.push_back(r->get<game::AutoCar>());
    // The static references are set only when both rivals spawned; otherwise they keep their
    // previous values.
    if (rivals.size() == 2) {
        rivals[1]->IsLowCar = true;
        game::RaceCars::playerCar = player;
        game::RaceCars::bossCar = rivals[0];
        game::RaceCars::soldierCar = rivals[1];
    }
}

// The engine must be gone before its persistent directory is deleted.
RaceWorld::~RaceWorld() {
    headless_.reset();
    std::filesystem::remove_all(dir_);
}

// Projects a point 0.55 above the car's origin, in the car's own space, and shifts it by dx and dy
// in pixels. Without a camera or player it returns a fixed point and ignores the shift.
Vec2 RaceWorld::carScreen(float dx, float dy) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !player) return {640, 360};
    const Vec2 at = camera->worldToScreenPoint(player->transform().toWorldPoint({0, 0.55f, 0})).xy();
    return {at.x + dx, at.y + dy};
}

void RaceWorld::down(int finger, Vec2 at) {
    headless_->touchDown(finger, at.x, at.y);
    // The position is kept because the release has to be reported at the place of the press.
    fingers_.emplace_back(finger, at);
    touched_ = true;
}

// Does nothing for a finger that is not down. Returning right after the erase matters, as the
// loop's iterator is no longer valid.
void RaceWorld::up(int finger) {
    for (auto it = fingers_.begin(); it != fingers_.end(); ++it)
        if (it->first == finger) {
            headless_->touchUp(finger, it->second.x, it->second.y);
            fingers_.erase(it);
            touched_ = true;
            return;
        }
}

void RaceWorld::script() {
    const int64_t f = frameIndex_;
    int& driveFinger = driveFinger_;
    // Each press takes a new finger id, which must stay clear of 1 and 2, used for the brake and
    // the jump. It lands 300 pixels right of the car, at a fixed height.
    auto driveDown = [&] { down(++driveFinger, {carScreen(300, 0).x, 600}); };
    if (f == kFps / 2) driveDown();
    const int64_t inBrake = f % (10 * kFps);
    // Every ten seconds the drive finger is swapped for a brake finger left of the car. At frame
    // 600 the brake goes down, at 660 it lifts and at 661 driving resumes.
    if (f > 0 && inBrake == 0) {
        up(driveFinger);
        down(1, {carScreen(-300, 0).x, 600});
    } else if (f > kFps && inBrake == kFps) {
        up(1);
    } else if (f > kFps && inBrake == kFps + 1) {
        driveDown();
    }
    const int64_t inJump = f % (3 * kFps);
    // Keeps jumps away from the braking second and its edges. Frame 1800 is a multiple of both 600
    // and 180, and there the brake wins.
    if (f >= 3 * kFps && inBrake > kFps + 5 && inBrake < 10 * kFps - 5) {
        // A jump is a one-frame tap on the car, followed by a one-frame release of the drive
        // finger: at frame 180 down, 181 up, 182 drive up, 183 drive down.
        if (inJump == 0) down(2, carScreen(0, 0));
        if (inJump == 1) up(2);
        if (inJump == 2) up(driveFinger);
        if (inJump == 3) driveDown();
    }
}

void RaceWorld::frame() {
    // Cleared before script(), because down() and up() set it. The touches must be queued before
    // the frame runs.
    touched_ = false;
    script();
    headless_->runFrames(1, kDt);
    ++frameIndex_;
}

uint64_t RaceWorld::stateHash() const { return carsStateHash(player, rivals); }

// Hashes position, rotation and velocity of each body in a fixed order: player body, player
// wheels, then each rival likewise. The order of rivals therefore changes the result. Null cars
// and bodies are skipped, and with none at all the start value comes back.
uint64_t carsStateHash(game::CarParent* player, const std::vector<game::AutoCar*>& rivals) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        uint32_t bits;
        // Copies the raw bits, so even a difference in the last bit of a float changes the input;
        // 0.0 and -0.0 count as different.
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    std::vector<engine::Body2D*> bodies;
    if (player) {
        bodies.push_back(player->CarBody.get());
        for (auto& w : player->wheelBodies) bodies.push_back(w.get());
    }
    for (game::AutoCar* r : rivals)
        if (r) {
            bodies.push_back(r->CarBody.get());
            for (auto& w : r->wheelBodies) bodies.push_back(w.get());
        }
    for (engine::Body2D* b : bodies)
        if (b)
            for (float v :
                 {b->position().x, b->position().y, b->rotation(), b->velocity().x, b->velocity().y})
                mix(v);
    return h;
}

}  // namespace racebench
