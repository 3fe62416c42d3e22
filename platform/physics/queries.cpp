// Ray, line, point and 3D-ray queries.
#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine::phys {
namespace {

// Box2D needs a finite segment; "unlimited" rays stop here.
constexpr float kLongestRay = 1e6f;

bool visible(const Collider& c, LayerMask mask, bool seeTriggers) {
    return PhysicsWorld::queryVisible(c, mask, seeTriggers);
}

class RayCollector : public b2RayCastCallback {
   public:
    RayCollector(std::vector<RayHit>& hits, LayerMask mask, bool seeTriggers, float length)
        : hits_(hits), mask_(mask), seeTriggers_(seeTriggers), length_(length) {}
    // The return value steers Box2D: -1 skips this fixture as if the ray had missed it, while 1
    // leaves the ray at full length. Returning fraction instead would clip the ray and lose the
    // hits further away.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = colliderOf(f);
        if (!c || !visible(*c, mask_, seeTriggers_)) return -1;
        RayHit h;
        h.collider = c;
        h.object = &c->object();
        h.body = c->body();
        h.point = fromB2(point);
        h.normal = fromB2(normal);
        h.fraction = fraction;
        // The fraction refers to the segment really cast, so length_ must be that segment's
        // length, not the distance asked for. With a reach of 1e6, a fraction of 0.00001 is a
        // distance of 10.
        h.distance = fraction * length_;
        hits_.push_back(h);
        return 1;  // keep going: every hit is collected, then sorted
    }

   private:
    std::vector<RayHit>& hits_;
    LayerMask mask_;
    bool seeTriggers_;
    float length_;
};

// Gathers candidates without filtering. A collider with several fixtures is added once per
// fixture, so the list has to go through sortUnique() before use.
class FixtureCollector : public b2QueryCallback {
   public:
    explicit FixtureCollector(std::vector<Collider*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (Collider* c = colliderOf(f)) out_.push_back(c);
        return true;
    }

   private:
    std::vector<Collider*>& out_;
};

void sortUnique(std::vector<Collider*>& v) {
    // Ordering by instance id puts repeats of one collider side by side, which std::unique needs,
    // and makes the result independent of the order in which Box2D reports fixtures.
    std::sort(v.begin(), v.end(), [](Collider* a, Collider* b) { return a->instanceId() < b->instanceId(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

bool PhysicsWorld::queryVisible(const Collider& c, LayerMask mask, bool seeTriggers) {
    return c.live_ && c.hasFixtures() && mask.contains(c.layer_) && (seeTriggers || !c.isTrigger());
}

// Hits come back nearest first, with at most one per collider. Bad input is logged and gives an
// empty list; an infinite distance is allowed and gets capped below.
std::vector<RayHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    std::vector<RayHit> hits;
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(distance) || distance < 0) {
        log::error("physics raycast: non-finite origin or direction, or a negative distance; no hits");
        return hits;
    }
    sync();
    float len = direction.length();
    // Must come before the division by len below. Hits made here set no normal, fraction or
    // distance, and keep the instance id order of overlapPointAll().
    if (len < 1e-9f || distance == 0) {
        // A zero direction (or length) is a point query at the origin.
        for (Collider* c : overlapPointAll(origin, mask)) {
            RayHit h;
            h.collider = c;
            h.object = &c->object();
            h.body = c->body();
            h.point = origin;
            hits.push_back(h);
        }
        return hits;
    }
    float reach = std::min(distance, kLongestRay);
    // Dividing by len makes the direction's length irrelevant: from (0, 0) along (0, 2) with
    // distance 5, the segment ends at (0, 5).
    Vec2 to = origin + direction / len * reach;
    RayCollector cb(hits, mask, settings_.queriesSeeTriggers, reach);
    world_.RayCast(&cb, toB2(origin), toB2(to));
    // Equal fractions, as when two colliders share an edge, fall back to the instance id so the
    // order does not depend on Box2D's tree.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    // One hit per collider (chains, two-sided edges and pieces may report several).
    std::vector<RayHit> unique;
    // Relies on the sort above: the first hit met for a collider is its nearest, and later ones
    // are dropped.
    for (const RayHit& h : hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RayHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

std::vector<Collider*> PhysicsWorld::overlapPointAll(Vec2 p, LayerMask mask) {
    std::vector<Collider*> out;
    if (!isFinite(p)) {
        log::error("physics overlapPoint: non-finite point; no hits");
        return out;
    }
    sync();
    std::vector<Collider*> candidates;
    FixtureCollector cb(candidates);
    b2AABB box;
    // The tiny box only picks candidates from the broad phase, whose boxes are larger than the
    // shapes. The exact answer comes from overlapPoint() below.
    box.lowerBound = toB2(p - Vec2{1e-4f, 1e-4f});
    box.upperBound = toB2(p + Vec2{1e-4f, 1e-4f});
    world_.QueryAABB(&cb, box);
    // Solid loops on static bodies have proxies only along their edges.
    for (auto& [id, c] : colliders_)
        if (c->chainMode_) candidates.push_back(c);
    // A chain collider can be in the list twice, once from the box query near an edge and once
    // from the loop above.
    sortUnique(candidates);
    for (Collider* c : candidates)
        if (visible(*c, mask, settings_.queriesSeeTriggers) && c->overlapPoint(p)) out.push_back(c);
    return out;
}

// Treats each collider as a flat shape on the plane at its object's z, and tests the point where
// the ray crosses that plane.
std::vector<RayHit3D> PhysicsWorld::ray3DHits(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RayHit3D> hits;
    if (!isFinite(ray.origin) || !isFinite(ray.direction) || std::isnan(maxDistance)) {
        log::error("physics ray3DHits: non-finite ray; no hits");
        return hits;
    }
    sync();
    // A ray parallel to those planes has no single crossing point, and the division below would
    // blow up.
    if (std::fabs(ray.direction.z) < 1e-9f) return hits;
    for (auto& [id, c] : colliders_) {
        if (!visible(*c, mask, settings_.queriesSeeTriggers)) continue;
        float z = c->object().transform().position().z;
        // Counts in multiples of ray.direction, so it is a world distance only for a unit
        // direction. From z -10 with direction z 1, a collider at z 0 gives t = 10.
        float t = (z - ray.origin.z) / ray.direction.z;
        if (t < 0 || t > maxDistance) continue;
        Vec3 p = ray.point(t);
        if (!c->overlapPoint(p.xy())) continue;
        hits.push_back({c, &c->object(), c->body(), {p.x, p.y, z}, t});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit3D& a, const RayHit3D& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine::phys
