#include "tests/vehicles/car_world.h"

#include <unistd.h>

#include <filesystem>

#include "core/app/App.h"
#include "core/app/CoreRegistry.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/null_backend.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/engine/main_camera_pick.h"
#include "platform/input/hit_test.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_types.h"
#include "race/setup/RaceRegistry.h"
#include "vehicles/VehicleRegistry.h"

namespace vehicletest {

namespace {
// What the fixture keeps of the scene: the ground, the border, the camera and the UI.
bool keptRoot(const std::string& name) {
    for (const char* n : {"Start", "GroundA", "GroundB", "Ramp", "Bumps", "LeftBorder", "StartPoint",
                          "Main Camera", "UI Root", "App"})
        if (name == n) return true;
    return false;
}
}  // namespace

void CarWorld::SetUp() {
    static int serial = 0;
    dir_ = (std::filesystem::temp_directory_path() /
            ("vehicles_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
               .string();
    std::filesystem::create_directories(dir_);
    engine::log::setEnabled(true);
    engine::EngineOptions options;
    options.device.persistentDir = dir_;
    options.seed = 11;
    headless_ = std::make_unique<engine::Headless>(options);
    engine::log::setEcho(false);
    engine::paths::setContentRoot(VEHICLES_CONTENT_DIR);
    engine::paths::setResourceRoot(std::string(VEHICLES_CONTENT_DIR) + "/resources");
    engine::paths::setGeneratedResourceRoot(VEHICLES_GENERATED_DIR);
    // What the car content names: the engine's types, the core's and the vehicles'.
    engine::render::registerTypes();
    engine::physics::registerTypes();
    engine::anim::registerTypes();
    engine::audio::registerTypes();
    engine::input::registerTypes();
    engine::ui::registerTypes();
    game::registerCoreTypes();
    game::registerVehicleTypes();
    game::registerRaceTypes();  // the car templates carry a FloatingObject
    engine::Physics::loadSettings(std::string(VEHICLES_CONTENT_DIR) + "/project/physics2d.json");
    engine::input::setWorldPick(engine::input::mainCameraPick);
    game::App::FirstRun = false;
    engine::RenderSystem::current();  // visibility passes, headless too
    ASSERT_NE(game::App::Instance(), nullptr);
    engine::LoadOp op = engine::Scenes::load("cartest");
    runFrames(1);
    ASSERT_TRUE(op->done() && !op->failed()) << op->error();
    std::vector<engine::SceneObject*> drop;
    for (engine::SceneObject* o : engine::World::current().activeScene().roots())
        if (!keptRoot(o->name())) drop.push_back(o);
    for (engine::SceneObject* o : drop) engine::destroyNow(o);
    engine::Random::seed(5);
    clearAudio();
    h().clearLogs();
}

void CarWorld::TearDown() {
    headless_.reset();
    engine::paths::setContentRoot("");
    engine::paths::setResourceRoot("");
    engine::paths::setGeneratedResourceRoot("");
    engine::log::setEnabled(true);
    std::filesystem::remove_all(dir_);
}

game::CarParent* CarWorld::spawnPlayer(float x, float y, float rollDeg) {
    engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("Prefabs/tolvetechnology5");
    EXPECT_NE(proto, nullptr);
    if (!proto) return nullptr;
    engine::SceneObject* o = engine::instantiate(proto, {x, y, 0}, engine::Quat::fromEuler(0, 0, rollDeg));
    o->setName("tolvetechnology5");
    car = o->get<game::CarParent>();
    return car;
}

game::AutoCar* CarWorld::spawnRival(float x, float y, float rollDeg) {
    engine::SceneObject* proto =
        engine::ResourceStore::current().loadTemplate("Prefabs/tolvetechnology5autocar");
    EXPECT_NE(proto, nullptr);
    if (!proto) return nullptr;
    engine::SceneObject* o = engine::instantiate(proto, {x, y, 0}, engine::Quat::fromEuler(0, 0, rollDeg));
    return o->get<game::AutoCar>();
}

engine::Vec2 CarWorld::screenOf(engine::Vec3 world) const {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->worldToScreenPoint(world).xy() : engine::Vec2{};
}

void CarWorld::touchScreen(float x, float y) {
    release();
    downFinger_ = nextFinger_++;
    downAt_ = {x, y};
    h().touchDown(downFinger_, x, y);
}

void CarWorld::touchBeside(float dx) {
    engine::Vec2 at = screenOf(car->transform().position());
    touchScreen(at.x + dx, 360);
}

void CarWorld::tapCar() {
    engine::Vec2 at = screenOf(car->transform().toWorldPoint({0, 0.55f, 0}));
    touchScreen(at.x, at.y);
}

void CarWorld::release() {
    if (downFinger_ < 0) return;
    h().touchUp(downFinger_, downAt_.x, downAt_.y);
    downFinger_ = -1;
}

std::vector<engine::AudioEvent> CarWorld::audioEvents() {
    engine::NullAudioBackend* b = engine::audio::nullBackend();
    return b ? b->events() : std::vector<engine::AudioEvent>{};
}

std::vector<std::string> CarWorld::playedClips() {
    std::vector<std::string> out;
    for (const engine::AudioEvent& e : audioEvents())
        if (e.kind == engine::AudioEventKind::Play) out.push_back(e.clip);
    return out;
}

void CarWorld::clearAudio() {
    if (engine::NullAudioBackend* b = engine::audio::nullBackend()) b->clear();
}

int CarWorld::logCount(std::string_view needle) const {
    int n = 0;
    for (const auto& e : const_cast<CarWorld*>(this)->h().logs())
        if (e.text.find(needle) != std::string::npos) ++n;
    return n;
}

float CarWorld::vx() const { return car && car->CarBody ? car->CarBody->velocity().x : 0.f; }

}  // namespace vehicletest
