/*
 * Static front of the current engine's PhysicsWorld, holding no state of its own. Changes go
 * through the world rather than straight into its settings, so that the world can update its live
 * Box2D objects too. Pointer arguments of the single-pair calls are checked here, because the
 * world takes references. The single-result queries run the full query and take the front of its
 * ordered list, so they cost as much as the full one.
 */
#include "platform/physics/physics.h"

#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"

namespace engine {

using phys::PhysicsWorld;

Vec2 Physics::gravity() { return PhysicsWorld::get().settings().gravity; }
void Physics::setGravity(Vec2 g) { PhysicsWorld::get().setGravity(g); }

const PhysicsSettings& Physics::settings() { return PhysicsWorld::get().settings(); }
void Physics::applySettings(const PhysicsSettings& s) { PhysicsWorld::get().applySettings(s); }

bool Physics::loadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("physics: cannot read settings file '" + path + "'; defaults kept");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // parse() starts from the defaults and knows nothing of the current world, so earlier runtime
    // changes are replaced as a whole. The result tells only that the file could be opened:
    // problems inside it are logged by parse() and still give true.
    applySettings(PhysicsSettings::parse(text.str()));
    return true;
}

bool Physics::layersCollide(int a, int b) { return PhysicsWorld::get().settings().layersCollide(a, b); }
void Physics::setLayersCollide(int a, int b, bool collide) {
    PhysicsWorld::get().setLayersCollide(a, b, collide);
}

std::string Physics::layerName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return PhysicsWorld::get().settings().layerNames[layer];
}

int Physics::layerNumber(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    auto& names = PhysicsWorld::get().settings().layerNames;
    // When two layers share a name, the lowest number is returned.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

bool Physics::queriesSeeTriggers() { return PhysicsWorld::get().settings().queriesSeeTriggers; }
void Physics::setQueriesSeeTriggers(bool on) { PhysicsWorld::get().setQueriesSeeTriggers(on); }

void Physics::setPairIgnored(Collider* a, Collider* b, bool ignored) {
    if (!a || !b || a == b) {
        log::error("physics setPairIgnored: needs two different colliders");
        return;
    }
    PhysicsWorld::get().setPairIgnored(*a, *b, ignored);
}

bool Physics::isPairIgnored(const Collider* a, const Collider* b) {
    // A query with a null side is simply not ignored; unlike the setter, it logs nothing.
    if (!a || !b) return false;
    return PhysicsWorld::get().isPairIgnored(*a, *b);
}

void Physics::setPairsIgnored(std::span<Collider* const> a, std::span<Collider* const> b, bool ignored) {
    PhysicsWorld::get().setPairsIgnored(a, b, ignored);
}

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    auto hits = PhysicsWorld::get().raycastAll(origin, direction, distance, mask);
    // Hits come nearest first, so the front one is the closest.
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> Physics::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::get().raycastAll(origin, direction, distance, mask);
}

std::optional<RayHit> Physics::linecast(Vec2 from, Vec2 to, LayerMask mask) {
    // The direction is not normalized; its length serves as the cast distance. From (1, 1) to (4,
    // 5), d is (3, 4) and the distance 5. Equal ends give a zero direction, which makes it a point
    // query.
    Vec2 d = to - from;
    return raycast(from, d, d.length(), mask);
}

Collider* Physics::overlapPoint(Vec2 point, LayerMask mask) {
    auto all = PhysicsWorld::get().overlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, LayerMask mask) {
    return PhysicsWorld::get().overlapPointAll(point, mask);
}

std::optional<RayHit3D> Physics::ray3DHit(const Ray& ray, float maxDistance, LayerMask mask) {
    auto hits = PhysicsWorld::get().ray3DHits(ray, maxDistance, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit3D> Physics::ray3DHits(const Ray& ray, float maxDistance, LayerMask mask) {
    return PhysicsWorld::get().ray3DHits(ray, maxDistance, mask);
}

LayerMask Physics::layerMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) {
        // Each known name sets the bit of its layer number: with the default names, "Default" and
        // "Ground" set bits 0 and 10.
        int i = layerNumber(n);
        if (i < 0)
            log::warning("physics: no layer is named '" + std::string(n) + "'");
        else
            m.bits |= 1u << i;
    }
    return m;
}

void Physics::syncTransforms() { PhysicsWorld::get().sync(); }

}  // namespace engine
