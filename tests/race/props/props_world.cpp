/*
 * Brings a loaded level into a known state, so that tests can place its cars and press or lift the
 * finger that drives them. loadLevel() has to come first, since the player and the rivals are read
 * from pointers in RaceCars. Every teleport goes through place(), which moves the bodies of a car
 * together as one rigid shape.
 */
#include "tests/race/props/props_world.h"

#include <cmath>

#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/physics/body2d.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace racetest {

void PropsWorld::SetUp() {
    RaceWorld::SetUp();
    engine::Device::setScreenSize(kScreenW, kScreenH);
    ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(kScreenW, kScreenH));
}

void PropsWorld::loadLevel(const std::string& scene) {
    engine::LoadOp op = engine::Scenes::load(scene);
    runFrames(1);
    ASSERT_TRUE(op->done() && !op->failed()) << op->error();
    ASSERT_NE(player(), nullptr);
    // The scene's objects start in the frames after the load.
    runFrames(4);
}

game::CarParent* PropsWorld::player() const { return game::RaceCars::playerCar.get(); }

std::vector<game::AutoCar*> PropsWorld::rivals() const {
    std::vector<game::AutoCar*> out;
    // The boss comes before the soldier and an absent car is left out, so the list may be empty.
    for (game::AutoCar* c : {game::RaceCars::bossCar.get(), game::RaceCars::soldierCar.get()})
        if (c) out.push_back(c);
    return out;
}

engine::SceneObject& PropsWorld::named(const std::string& name) {
    engine::SceneObject* o = engine::findByName(name);
    // An ASSERT returns without a value, which a function returning a reference cannot do, so the
    // failure is only recorded here.
    EXPECT_NE(o, nullptr) << name;
    static engine::SceneObject* fallback = nullptr;
    if (!o) {
        if (!fallback) fallback = engine::createObject("missing");
        return *fallback;
    }
    return *o;
}

void PropsWorld::place(engine::SceneObject& carRoot, engine::Vec2 at, engine::Vec2 velocity) {
    engine::Body2D* root = carRoot.get<engine::Body2D>();
    ASSERT_NE(root, nullptr);
    // Upright first, then every body moved by the root's offset.
    std::vector<std::pair<engine::Body2D*, engine::Vec2>> offsets;
    engine::Vec2 origin = root->position();
    const float angle = root->rotation();
    const float rad = -angle * 3.14159265f / 180.f;
    for (engine::Body2D* body : carRoot.getAllInChildren<engine::Body2D>(true)) {
        engine::Vec2 d = body->position() - origin;
        // Turns the offset back by the root's angle. With the root at 90 degrees, a part at offset
        // (0, 1) goes to (1, 0), its place on the upright car.
        engine::Vec2 upright{d.x * std::cos(rad) - d.y * std::sin(rad),
                             d.x * std::sin(rad) + d.y * std::cos(rad)};
        offsets.emplace_back(body, upright);
    }
    for (auto& [body, d] : offsets) {
        // A part keeps its angle relative to the root: 100 degrees under a root at 90 becomes 10.
        body->setRotation(body == root ? 0 : body->rotation() - angle);
        body->setPosition(at + d);
        body->setVelocity(velocity);
        body->setAngularVelocity(0);
    }
    // The camera jumps along, so that a finger put down right away is right of the car.
    engine::Camera* camera = engine::Camera::main();
    if (camera && carRoot.get<game::CarParent>()) {
        engine::Vec3 c = camera->transform().position();
        // The shift equals the car's own, so a camera 2 units ahead of the car is still 2 ahead
        // afterwards.
        camera->transform().setPosition({c.x + at.x - origin.x, c.y + at.y - origin.y, c.z});
    }
}

void PropsWorld::placePlayer(const std::string& marker, engine::Vec2 velocity) {
    engine::Vec3 at = named(marker).transform().position();
    ASSERT_NE(player(), nullptr);
    place(player()->object(), {at.x, at.y}, velocity);
}

void PropsWorld::parkRivals() {
    for (game::AutoCar* rival : rivals()) rival->object().setActive(false);
}

void PropsWorld::coast() {
    // The flag pairs each lift with an earlier press, so calling this twice sends one touchUp.
    if (touching_) h().touchUp(0, kScreenW * 0.9f, kScreenH * 0.5f);
    touching_ = false;
}

void PropsWorld::drive() {
    // Finger 0 goes down at (288, 90) on the 320 x 180 screen and is held until coast().
    if (!touching_) h().touchDown(0, kScreenW * 0.9f, kScreenH * 0.5f);
    touching_ = true;
}

engine::SpriteRenderer* PropsWorld::addSprite(engine::SceneObject& object) {
    auto* sprite = object.add<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::whole(engine::Texture2D::solid(4, 4, engine::Color::white()), 4);
    return sprite;
}

bool PropsWorld::carIgnores(engine::SceneObject& carRoot, const engine::Collider& collider) {
    engine::Collider* chassis = carRoot.get<engine::Collider>();
    // Only a collider on the root itself counts as the chassis; without one the answer is false.
    return chassis && engine::Physics::isPairIgnored(chassis, &collider);
}

}  // namespace racetest
