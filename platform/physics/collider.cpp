/*
 * Connects a collider's settings to the fixtures PhysicsWorld builds for it, and answers shape
 * questions from those fixtures. Offset and density changes only mark the collider dirty, a
 * trigger change rebuilds at once, and a material change goes through updateMaterial(). bounds(),
 * overlapPoint() and outlines() read fixtures_ as last built, placed by host_'s transform, so a
 * shape edit shows there after the next rebuild.
 */
#include "platform/physics/collider.h"

#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_cleaning.h"
#include "platform/scene/scene_object.h"

namespace engine {

using phys::fromB2;
using phys::PhysicsWorld;
using phys::toB2;

void Collider::onEnable() { PhysicsWorld::get().colliderEnabled(*this); }

void Collider::onDisable() {
    if (auto* w = PhysicsWorld::find()) w->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (auto* w = PhysicsWorld::find()) w->colliderDestroyed(*this);
}

void Collider::shapeChanged() {
    if (auto* w = PhysicsWorld::find()) w->markDirty(*this);
}

void Collider::setTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // An unregistered collider just stores the flag, with nothing in the world to rebuild.
    if (registered_) PhysicsWorld::get().rebuild(*this);
}

void Collider::setOffset(Vec2 offset) {
    if (!isFinite(offset)) {
        log::error(typeName() + " on '" + object().name() + "': non-finite offset ignored");
        return;
    }
    offset_ = offset;
    shapeChanged();
}

void Collider::setDensity(float density) {
    // Bad input is replaced by 0 here, whereas setOffset() keeps the old value.
    if (!std::isfinite(density) || density < 0) {
        log::error(typeName() + " on '" + object().name() + "': density " + std::to_string(density) +
                   " is not >= 0; using 0");
        density = 0;
    }
    density_ = density;
    shapeChanged();
}

void Collider::setMaterial(PhysicsMaterialRef material) {
    material_ = std::move(material);
    if (registered_) PhysicsWorld::get().updateMaterial(*this);
}

Bounds Collider::bounds() const {
    float z = object().transform().position().z;
    if (fixtures_.empty()) return {object().transform().position(), {}};
    // Starts with inverted limits, so the first shape's box replaces both corners.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        // A chain shape has one child per edge, each with its own box; the other shapes have one
        // child.
        for (int32 i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, host_->GetTransform(), i);
            lo = min(lo, fromB2(a.lowerBound));
            hi = max(hi, fromB2(a.upperBound));
        }
    }
    return Bounds::fromMinMax({lo.x, lo.y, z}, {hi.x, hi.y, z});
}

bool Collider::overlapPoint(Vec2 p) const {
    if (fixtures_.empty() || !isFinite(p)) return false;
    // Loops are tested in body space by the even-odd rule: a point inside both an outer loop and a
    // hole lies in two loops and counts as outside. Box2D's TestPoint() is false for edges and
    // chains, so loops built as chains need this path.
    if (!bodyLoops_.empty()) return phys::evenOddContains(bodyLoops_, fromB2(host_->GetLocalPoint(toB2(p))));
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(p))) return true;
    return false;
}

std::vector<ColliderOutline> Collider::outlines() const {
    std::vector<ColliderOutline> out;
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = host_->GetTransform();
        ColliderOutline o;
        switch (f->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(f->GetShape());
                Vec2 centre = fromB2(b2Mul(xf, c->m_p));
                for (int i = 0; i < 24; ++i) {
                    // Steps of 15 degrees; the first point is not repeated at the end, as closed
                    // stays true.
                    float a = i * (2 * math::kPi / 24);
                    o.points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * c->m_radius);
                }
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < p->m_count; ++i) o.points.push_back(fromB2(b2Mul(xf, p->m_vertices[i])));
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(f->GetShape());
                o.points = {fromB2(b2Mul(xf, e->m_vertex1)), fromB2(b2Mul(xf, e->m_vertex2))};
                o.closed = false;
                break;
            }
            case b2Shape::e_chain: {
                auto* c = static_cast<const b2ChainShape*>(f->GetShape());
                for (int i = 0; i < c->m_count; ++i) o.points.push_back(fromB2(b2Mul(xf, c->m_vertices[i])));
                o.closed = false;  // loops repeat their first point
                break;
            }
            // An unknown type still adds an empty outline, keeping one entry per fixture.
            default:
                break;
        }
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace engine
