// Turns a collider's geometry into validated Box2D fixtures on its host body.
#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/decomposition.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_cleaning.h"
#include "platform/scene/scene_object.h"

namespace engine::phys {
namespace {

// Keeps the point count and order. Non-finite points go through untouched so that the cleaning
// step can count them in its report.
std::vector<Vec2> transformed(const std::vector<Vec2>& pts, const Affine2& a) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (const Vec2& p : pts) out.push_back(isFinite(p) ? a.apply(p) : p);  // cleaning drops the non-finite
    return out;
}

std::vector<b2Vec2> toB2(const std::vector<Vec2>& pts) {
    std::vector<b2Vec2> out;
    out.reserve(pts.size());
    for (const Vec2& p : pts) out.push_back(phys::toB2(p));
    return out;
}

}  // namespace

// Edits the existing Box2D shape instead of making a new fixture. All checks come before the first
// write, so false means the collider and its fixture are unchanged. A locked world is refused
// because Box2D forbids SetTransform() during a step.
bool PhysicsWorld::reshapeInPlace(Collider& c, const Affine2& toBody) {
    // Only a lone circle or box whose placement changed (a scale tween, say) keeps its fixture.
    if (world_.IsLocked() || c.fixtures_.size() != 1 || !c.host_) return false;
    ColliderGeometry g;
    c.geometry(g);
    const float det = toBody.det();
    // The lengths of the transformed axes are the scale factors along the shape's own x and y,
    // whatever the rotation.
    const float sx = toBody.x.length(), sy = toBody.y.length();
    // Written as a negated "greater than" so that a NaN determinant fails too; the radius and size
    // checks below use the same form.
    if (!(std::fabs(det) > 1e-12f && std::isfinite(det)) || !isFinite(g.center)) return false;
    b2Fixture* f = c.fixtures_.front();
    if (g.kind == ColliderGeometry::Kind::Circle && f->GetType() == b2Shape::e_circle) {
        // A Box2D circle cannot become an ellipse, so the larger scale wins: radius 0.5 under
        // scale (2, 3) becomes 1.5. buildFixtures() must use the same formula, or the size would
        // depend on which path ran.
        float r = g.radius * std::max(sx, sy);
        if (!(r > 0) || !std::isfinite(r)) return false;
        auto* s = static_cast<b2CircleShape*>(f->GetShape());
        s->m_p = phys::toB2(toBody.apply(g.center));
        s->m_radius = r;
    } else if (g.kind == ColliderGeometry::Kind::Box && f->GetType() == b2Shape::e_polygon) {
        // Well clear of Box2D's welding distance, so the hull is the four corners as a rebuild makes it.
        if (!(g.size.x * sx > 0.05f) || !(g.size.y * sy > 0.05f) || !std::isfinite(g.size.x * sx) ||
            !std::isfinite(g.size.y * sy))
            return false;
        Vec2 h = g.size * 0.5f;
        b2Vec2 pts[4] = {phys::toB2(toBody.apply(g.center + Vec2{-h.x, -h.y})),
                         phys::toB2(toBody.apply(g.center + Vec2{h.x, -h.y})),
                         phys::toB2(toBody.apply(g.center + Vec2{h.x, h.y})),
                         phys::toB2(toBody.apply(g.center + Vec2{-h.x, h.y}))};
        // Set() computes the hull itself, so a mirroring transform that turns the corners
        // clockwise does no harm.
        static_cast<b2PolygonShape*>(f->GetShape())->Set(pts, 4);
    } else {
        return false;
    }
    // Records the placement the fixture now has; reached only after the shape has been updated.
    c.relX_ = toBody.x;
    c.relY_ = toBody.y;
    c.relT_ = toBody.t;
    // Setting the body where it is refreshes the fixture's broad-phase box.
    c.host_->SetTransform(c.host_->GetPosition(), c.host_->GetAngle());
    // Box2D does not recompute a body's mass when a shape is edited directly. Fixtures without
    // density, triggers among them, add no mass and need no update.
    if (f->GetDensity() > 0 && c.attached_ && c.attached_->body_ == c.host_) applyMass(*c.attached_);
    return true;
}

// Makes the fixtures for one collider on host, with shapes in body space. Invalid geometry is not
// fatal: it is noted in problems, yields fewer fixtures or none, and ends in a single warning.
// Fixtures are appended to c.fixtures_, and chainMode_ is only ever set to true here, so neither
// is reset by this method.
void PhysicsWorld::buildFixtures(Collider& c, b2Body* host, const Affine2& toBody, bool staticHost) {
    ++fixtureBuilds_;
    ColliderGeometry g;
    c.geometry(g);
    std::vector<std::string> problems;
    CleanReport report;

    // The collider's own material wins, then that of the attached body, then the project defaults.
    const PhysicsMaterial* m = c.material_.get();
    if (!m && c.attached_) m = c.attached_->material_.get();
    b2FixtureDef def;
    def.friction = m ? m->friction() : settings_.defaultFriction;
    def.restitution = m ? m->bounciness() : settings_.defaultBounciness;
    def.isSensor = c.isTrigger_;
    float density = c.density_;
    if (!std::isfinite(density) || density < 0) {
        problems.push_back("density " + std::to_string(density) + " is not >= 0; using 0");
        density = 0;
    }
    def.density = c.isTrigger_ ? 0.f : density;  // a sensor with density would add mass
    // Ties the fixture back to its collider for queries and callbacks. It is a raw pointer, so the
    // collider must outlive the fixture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        // A pointer to the caller's local shape is enough, because CreateFixture() clones it.
        def.shape = &shape;
        c.fixtures_.push_back(host->CreateFixture(&def));
    };

    const float det = toBody.det();
    const float sx = toBody.x.length(), sy = toBody.y.length();
    // A scale of (2, 0) has determinant 0 and would flatten the shape to a line. Switching to None
    // skips the build but still reaches the warning at the end. A collider that had no geometry to
    // begin with is not reported.
    if (g.kind != ColliderGeometry::Kind::None && !(std::fabs(det) > 1e-12f && std::isfinite(det))) {
        problems.push_back("the object's scale has a zero axis");
        g.kind = ColliderGeometry::Kind::None;
    }

    switch (g.kind) {
        case ColliderGeometry::Kind::None:
            break;
        case ColliderGeometry::Kind::Circle: {
            float r = g.radius * std::max(sx, sy);
            if (!(r > 0) || !std::isfinite(r) || !isFinite(g.center)) {
                problems.push_back("radius " + std::to_string(g.radius) + " makes no circle");
                break;
            }
            b2CircleShape s;
            s.m_p = phys::toB2(toBody.apply(g.center));
            s.m_radius = r;
            add(s);
            break;
        }
        case ColliderGeometry::Kind::Box: {
            if (!(g.size.x * sx > 0) || !(g.size.y * sy > 0) || !isFinite(g.center)) {
                problems.push_back("box size (" + std::to_string(g.size.x) + ", " + std::to_string(g.size.y) +
                                   ") makes no box");
                break;
            }
            Vec2 h = g.size * 0.5f;
            std::vector<Vec2> corners = {g.center + Vec2{-h.x, -h.y}, g.center + Vec2{h.x, -h.y},
                                         g.center + Vec2{h.x, h.y}, g.center + Vec2{-h.x, h.y}};
            // Unlike the in-place path, small boxes are allowed this far; convexPiece() decides
            // whether enough is left for a polygon.
            std::vector<Vec2> piece = convexPiece(transformed(corners, toBody));
            if (piece.empty()) {
                problems.push_back("box is too small");
                break;
            }
            b2PolygonShape s;
            auto pts = toB2(piece);
            s.Set(pts.data(), static_cast<int32>(pts.size()));
            add(s);
            break;
        }
        case ColliderGeometry::Kind::Paths: {
            std::vector<std::vector<Vec2>> loops;
            for (auto& path : g.paths) {
                std::vector<Vec2> pts = transformed(path, toBody);
                // Cleaning runs after the transform because its tolerances are body-space metres.
                // A path that is fine at scale 1 can therefore vanish at scale 0.01.
                if (cleanLoop(pts, report)) loops.push_back(std::move(pts));
            }
            // Copied before the chain branch reverses any loop. It is set even when no loop
            // survives, so loops from an earlier build do not linger.
            c.bodyLoops_ = loops;
            if (loops.empty()) break;
            if (staticHost && !c.isTrigger_) {
                // One-sided loops with the solid side on the left: counter-clockwise at even depth.
                c.chainMode_ = true;
                std::vector<int> depth = nestingDepths(loops);
                for (size_t i = 0; i < loops.size(); ++i) {
                    bool ccw = signedArea2(loops[i]) > 0;
                    // For a square with a hole and an island in the hole, the depths are 0, 1 and
                    // 2: the square and island run counter-clockwise and the hole clockwise,
                    // whichever way they were drawn.
                    if (ccw != (depth[i] % 2 == 0)) std::reverse(loops[i].begin(), loops[i].end());
                    auto pts = toB2(loops[i]);
                    b2ChainShape s;
                    s.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
                    add(s);
                }
            } else {
                // Chains have no interior and no mass, so moving bodies and triggers need real
                // polygons.
                Decomposition d = decompose(loops);
                if (d.droppedPieces)
                    problems.push_back(std::to_string(d.droppedPieces) + " pieces too small or thin dropped");
                if (d.incomplete) problems.push_back("the paths could not be fully split (self-crossing?)");
                for (auto& piece : d.pieces) {
                    auto pts = toB2(piece);
                    b2PolygonShape s;
                    s.Set(pts.data(), static_cast<int32>(pts.size()));
                    add(s);
                }
            }
            break;
        }
        case ColliderGeometry::Kind::Edge: {
            if (g.paths.empty()) break;
            std::vector<Vec2> pts = transformed(g.paths[0], toBody);
            if (!cleanOpenPath(pts, report)) break;
            // A lone segment has no inner corners to smooth over, so one two-sided edge covers
            // both faces.
            if (pts.size() == 2) {
                b2EdgeShape s;
                s.SetTwoSided(phys::toB2(pts[0]), phys::toB2(pts[1]));
                add(s);
                break;
            }
            // Two one-sided chains running opposite ways, with ghost ends continuing the line.
            for (int side = 0; side < 2; ++side) {
                // Reversed before the ghost points are worked out, so they fit the new direction.
                // For (0,0), (1,0), (1,1) the first pass has before (-1,0) and after (1,2); the
                // second pass swaps them.
                if (side == 1) std::reverse(pts.begin(), pts.end());
                Vec2 before = pts[0] + (pts[0] - pts[1]);
                Vec2 after = pts.back() + (pts.back() - pts[pts.size() - 2]);
                auto v = toB2(pts);
                b2ChainShape s;
                s.CreateChain(v.data(), static_cast<int32>(v.size()), phys::toB2(before), phys::toB2(after));
                add(s);
            }
            break;
        }
    }
    // The cleaning summary goes first, as later problems often follow from it. With nothing to
    // report, no line is logged.
    if (report.any()) problems.insert(problems.begin(), report.describe());
    if (!problems.empty()) {
        std::string line = c.typeName() + " on '" + c.object().name() + "': ";
        for (size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
        if (c.fixtures_.empty()) line += " (no fixture made)";
        log::warning(line);
    }
}

}  // namespace engine::phys
