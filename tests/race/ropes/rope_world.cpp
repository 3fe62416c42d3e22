/*
 * Helpers that set up ropes for the tests: they create end points and a rope component, press keys
 * through the headless host, and collect scene objects as plain vectors. A test makes its points,
 * passes them to makeRope and then calls buildRopes, which presses C and lets frames pass.
 */
#include "tests/race/ropes/rope_world.h"

#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/physics/body2d.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace ropetest {

void RopeWorld::SetUp() { RaceWorld::SetUp(); }

engine::AssetRef<engine::TemplateAsset> RopeWorld::linkTemplate(const std::string& path) {
    return engine::ResourceStore::current().load<engine::TemplateAsset>(path);
}

engine::SceneObject* RopeWorld::makePoint(const std::string& name, float x, float y,
                                          engine::SceneObject* parent) {
    engine::SceneObject* o = engine::createObject(name, parent);
    o->transform().setPosition({x, y, 0});
    // Kinematic, so neither gravity nor the pull of the rope moves the point.
    o->add<engine::Body2D>()->setKinematic(true);
    return o;
}

game::RuntimeRope* RopeWorld::makeRope(engine::SceneObject* a, engine::SceneObject* b,
                                       const std::function<void(game::RuntimeRope&)>& configure,
                                       const std::string& linkPath) {
    engine::SceneObject* o = engine::createObject("Rope");
    o->setActive(false);
    auto* rope = o->add<game::RuntimeRope>();
    rope->chainObject = linkTemplate(linkPath);
    rope->pointA = a;
    rope->pointB = b;
    // Runs after the template and points are set, so it can replace them too. The test for an
    // empty function matters: calling one throws.
    if (configure) configure(*rope);
    o->setActive(true);
    return rope;
}

void RopeWorld::press(engine::Key key) {
    h().keyDown(key);
    // The frame between down and up lets the game see the key held.
    runFrames(1);
    h().keyUp(key);
}

void RopeWorld::buildRopes(int frames) {
    press(engine::Key::C);
    runFrames(frames);
}

std::vector<engine::SceneObject*> RopeWorld::childrenOf(const engine::SceneObject* parent) {
    std::vector<engine::SceneObject*> out;
    // A null parent gives an empty list. The result is a copy, so callers may move children while
    // walking it.
    if (parent)
        for (engine::Transform* c : parent->transform().children()) out.push_back(&c->object());
    return out;
}

std::vector<engine::SceneObject*> RopeWorld::allNamed(const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : engine::World::current().listing())
        if (o && !o->destroyed() && o->name() == name) out.push_back(o);
    return out;
}

engine::SceneObject* RopeWorld::makeOrthoCamera() {
    engine::SceneObject* o = makeMainCamera();
    auto* cam = o->get<engine::Camera>();
    cam->orthographic = true;
    // Tied to screenOf: 720 pixels over 2 * 5 metres is 72 per metre.
    cam->orthographicSize = 5;
    return o;
}

}  // namespace ropetest
