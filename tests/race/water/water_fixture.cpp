/*
 * Builds the objects the water tests share: configured waters, a splash effect template, boxes and
 * floaters, on top of the race world and a main camera. makeWater keeps its object inactive while
 * the fields are filled, so settings must go in through the setup callback to be seen when the
 * water is built. Boxes and floaters are separate steps: addFloater puts the floater on an object
 * that already has a body.
 */
#include "tests/race/water/water_fixture.h"

#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/water/FloatingObject.h"

namespace watertest {

void WaterWorld::SetUp() {
    RaceWorld::SetUp();
    camera_ = makeMainCamera(0, 0);
}

game::Water* WaterWorld::makeWater(const Setup& setup, engine::Vec3 at, const std::string& name) {
    engine::SceneObject* o = engine::createObject(name);
    o->setActive(false);  // created (and built) on activation, after the setup
    o->transform().setPosition(at);
    auto* water = o->add<game::Water>();
    water->_Size = {10, 4};
    // Over a width of 10, 20 segments give 21 nodes spaced 0.5 apart; the height of 4 puts the
    // resting surface 2 above the object's origin.
    water->_EdgeCount = 20;
    if (setup) setup(*water);
    o->setActive(true);
    return water;
}

engine::AssetRef<engine::TemplateAsset> WaterWorld::splashTemplate() {
    engine::SceneObject* proto = engine::makePrototype("WaterSplash");
    auto* ps = proto->add<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.3f;
    ps->playOnStart = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {engine::ParticleBurst{0, 16}};
    proto->add<engine::ParticleRenderer>();
    return codeTemplate("WaterSplash", proto);
}

engine::ClipRef WaterWorld::clip(const std::string& name) {
    return engine::AudioClip::resource("Audios/" + name);
}

engine::Body2D* WaterWorld::makeBox(engine::Vec2 p, engine::Vec2 size, float mass, const std::string& tag) {
    engine::SceneObject* o = engine::createObject("Box");
    if (!tag.empty()) o->setTag(tag);
    o->transform().setPosition({p.x, p.y, 0});
    auto* body = o->add<engine::Body2D>();
    o->add<engine::BoxCollider>()->setSize(size);
    body->setMass(mass);
    return body;
}

game::FloatingObject* WaterWorld::addFloater(engine::Body2D& body, engine::Vec2 size, float density,
                                             float sinkDepth, bool fixRotation) {
    auto* f = body.object().add<game::FloatingObject>();
    f->_Size = size;
    f->_Density = density;
    f->_SinikDepth = sinkDepth;
    f->_FixRotation = fixRotation;
    return f;
}

int WaterWorld::childrenNamed(const game::Water& water, const std::string& prefix) {
    int n = 0;
    // rfind from position 0 matches only a leading prefix. A child marked destroyed may still be
    // in the list, so it is left out of the count.
    for (engine::Transform* c : water.transform().children())
        if (c->object().name().rfind(prefix, 0) == 0 && !c->object().destroyed()) ++n;
    return n;
}

}  // namespace watertest
