/*
 * Prepares the car test scene and gives tests the means to spawn cars and touch the screen. SetUp
 * loads the scene, strips it to the roots the tests need, and resets the random seed, the audio
 * events and the logs so that tests start alike. touchBeside and tapCar work out their screen
 * point from the car through the main camera, so they need a spawned car.
 */
#include "tests/vehicles/car_world.h"

#include "platform/base/random.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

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
    WorldFixture::SetUp();
    // A fatal failure in the base SetUp ends just that function, so it has to be tested here
    // before the world is used.
    if (HasFatalFailure()) return;
    engine::LoadOp op = engine::Scenes::load("cartest");
    runFrames(1);
    ASSERT_TRUE(op->done() && !op->failed()) << op->error();
    // Collected first and destroyed afterwards, so that the roots do not change while they are
    // being walked.
    std::vector<engine::SceneObject*> drop;
    for (engine::SceneObject* o : engine::World::current().activeScene().roots())
        if (!keptRoot(o->name())) drop.push_back(o);
    for (engine::SceneObject* o : drop) engine::destroyNow(o);
    engine::Random::seed(5);
    clearAudio();
    h().clearLogs();
}

game::CarParent* CarWorld::spawnPlayer(float x, float y, float rollDeg) {
    engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("Prefabs/tolvetechnology5");
    EXPECT_NE(proto, nullptr);
    // A failed load returns null and leaves the car member as it was.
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
    // Lifts the earlier finger, so at most one of these touches is down. The new touch gets an id
    // not used before.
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
    // The point is given in the car's own space, so it turns with the chassis when the car is
    // rolled.
    engine::Vec2 at = screenOf(car->transform().toWorldPoint({0, 0.55f, 0}));
    touchScreen(at.x, at.y);
}

void CarWorld::release() {
    // -1 means that no finger is down, so a repeated release does nothing.
    if (downFinger_ < 0) return;
    h().touchUp(downFinger_, downAt_.x, downAt_.y);
    downFinger_ = -1;
}

std::vector<std::string> CarWorld::playedClips() {
    std::vector<std::string> out;
    for (const engine::AudioEvent& e : audioEvents())
        if (e.kind == engine::AudioEventKind::Play) out.push_back(e.clip);
    return out;
}

float CarWorld::vx() const { return car && car->CarBody ? car->CarBody->velocity().x : 0.f; }

}  // namespace vehicletest
