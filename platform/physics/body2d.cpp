/*
 * Keeps a body's settings in its own fields and mirrors them to a Box2D body that PhysicsWorld
 * attaches as body_. While body_ is null, settings are just stored, velocities are held as pending
 * and forces are dropped. Drag, gravity scale and sleep go straight to Box2D, whereas mass,
 * inertia and centre go through applyMass(). Getters that depend on the shapes call flushDirty()
 * first. Public angles are in degrees and Box2D's in radians, so the conversions happen here.
 */
#include "platform/physics/body2d.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine {

using phys::fromB2;
using phys::PhysicsWorld;
using phys::toB2;

namespace {
std::string who(const Body2D& b) { return "Body2D on '" + b.object().name() + "'"; }

float validMass(float m, const Body2D& b) {
    if (std::isfinite(m) && m > 0) return m;
    log::error(who(b) + ": mass " + std::to_string(m) + " is not > 0; using 0.0001");
    return 0.0001f;
}

// Zero is accepted, unlike in validMass(): it means automatic inertia or no damping.
float nonNegative(float v, float fallback, const Body2D& b, const char* what) {
    if (std::isfinite(v) && v >= 0) return v;
    log::error(who(b) + ": " + what + " " + std::to_string(v) + " is not >= 0; using " +
               std::to_string(fallback));
    return fallback;
}
}  // namespace

void Body2D::declareFields(Fields<Body2D>& f) {
    f("kind", &Body2D::kind_);
    f("mass", &Body2D::mass_);
    f("inertia", &Body2D::inertia_);
    f("centerOfMass", &Body2D::centerOfMass_);
    f("autoCenterOfMass", &Body2D::autoCenter_);
    f("drag", &Body2D::drag_);
    f("angularDrag", &Body2D::angularDrag_);
    f("gravityScale", &Body2D::gravityScale_);
    f("freezeRotation", &Body2D::freezeRotation_);
    f("sleepMode", &Body2D::sleepMode_);
    f("material", &Body2D::material_);
}

// The caller passes the finished test and returns early on false. The world's rate limit keeps
// code that sends NaN every frame from flooding the log; with no world each case is logged.
bool Body2D::finiteOrWarn(bool ok, const char* what) {
    if (ok) return true;
    auto* w = PhysicsWorld::find();
    if (!w || !w->rateLimited(this)) log::warning(who(*this) + ": non-finite " + what + " ignored");
    return false;
}

void Body2D::onEnable() {
    // Values loaded from data are checked once here; the setters check the rest.
    mass_ = validMass(mass_, *this);
    inertia_ = nonNegative(inertia_, 0, *this, "inertia");
    drag_ = nonNegative(drag_, 0, *this, "drag");
    angularDrag_ = nonNegative(angularDrag_, 0, *this, "angular drag");
    if (!std::isfinite(gravityScale_)) gravityScale_ = 1;
    if (!isFinite(centerOfMass_)) {
        log::error(who(*this) + ": non-finite centre of mass; using the automatic one");
        autoCenter_ = true;
        // Cleared as well, because centerOfMass() returns the field while there is no body.
        centerOfMass_ = {};
    }
    PhysicsWorld::get().bodyEnabled(*this);
}

void Body2D::onDisable() {
    if (auto* w = PhysicsWorld::find()) w->bodyDisabled(*this);
}

void Body2D::onDestroy() {
    if (auto* w = PhysicsWorld::find()) w->bodyDestroyed(*this);
}

bool Body2D::inSimulation() const { return PhysicsWorld::bodyLive(*this); }

void Body2D::setKind(BodyKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    if (registered_) PhysicsWorld::get().kindChanged(*this);
}

void Body2D::setMass(float mass) {
    // Corrected before the comparison, so a repeated setMass(0) becomes 0.0001, equals the stored
    // mass and stops there.
    mass = validMass(mass, *this);
    if (mass == mass_) return;
    mass_ = mass;
    if (body_) PhysicsWorld::get().applyMass(*this);
}

float Body2D::inertia() const {
    // Brings changed colliders up to date, as autoInertia_ would otherwise still describe the old
    // shapes.
    if (auto* w = PhysicsWorld::find()) w->flushDirty();
    return inertia_ > 0 ? inertia_ : autoInertia_;
}

void Body2D::setInertia(float inertia) {
    inertia = nonNegative(inertia, 0, *this, "inertia");
    if (inertia == inertia_) return;
    inertia_ = inertia;
    if (body_) PhysicsWorld::get().applyMass(*this);
}

Vec2 Body2D::centerOfMass() const {
    if (auto* w = PhysicsWorld::find()) w->flushDirty();
    if (autoCenter_ && body_) return fromB2(body_->GetLocalCenter());
    return centerOfMass_;
}

void Body2D::setCenterOfMass(Vec2 c) {
    if (!finiteOrWarn(isFinite(c), "centre of mass")) return;
    // autoCenter_ is tested too: on a new body the field already holds (0, 0), yet setting (0, 0)
    // must still switch to an explicit centre.
    if (!autoCenter_ && c == centerOfMass_) return;  // set every step by car code: no Box2D call
    autoCenter_ = false;
    centerOfMass_ = c;
    if (body_) PhysicsWorld::get().applyMass(*this);
}

void Body2D::resetCenterOfMass() {
    if (autoCenter_) return;
    autoCenter_ = true;
    if (body_) PhysicsWorld::get().applyMass(*this);
}

void Body2D::setDrag(float d) {
    drag_ = nonNegative(d, 0, *this, "drag");
    if (body_) body_->SetLinearDamping(drag_);
}

void Body2D::setAngularDrag(float d) {
    angularDrag_ = nonNegative(d, 0, *this, "angular drag");
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Body2D::setGravityScale(float s) {
    if (!finiteOrWarn(std::isfinite(s), "gravity scale")) return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // Box2D applies no gravity to a sleeping body, so without this a resting body would ignore
        // the new scale.
        body_->SetAwake(true);
    }
}

void Body2D::setFreezeRotation(bool on) {
    // Freezing twice returns here, so a velocity queued since the first freeze is kept.
    if (on == freezeRotation_) return;
    freezeRotation_ = on;
    if (on) hasPendingOmega_ = false;  // locking stops the turning
    if (body_) PhysicsWorld::get().freezeChanged(*this);
}

void Body2D::setSleepMode(SleepMode mode) {
    sleepMode_ = mode;
    // Box2D knows only allowed or not, so MaySleep and BeginAsleep look the same here. Disallowing
    // sleep also wakes the body.
    if (body_) body_->SetSleepingAllowed(mode != SleepMode::NeverSleep);
}

void Body2D::setMaterial(PhysicsMaterialRef material) {
    material_ = std::move(material);
    if (registered_) PhysicsWorld::get().bodyMaterialChanged(*this);
}

Vec2 Body2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Body2D::setVelocity(Vec2 v) {
    if (!finiteOrWarn(isFinite(v), "velocity")) return;
    if (body_)
        body_->SetLinearVelocity(toB2(v));
    else
        pendingVelocity_ = v;
}

float Body2D::angularVelocity() const {
    if (hasPendingOmega_ || !body_) return pendingOmega_;
    return body_->GetAngularVelocity() * math::kRad2Deg;
}

void Body2D::setAngularVelocity(float w) {
    if (!finiteOrWarn(std::isfinite(w), "angular velocity")) return;
    if (freezeRotation_ || !body_) {
        pendingOmega_ = w;
        hasPendingOmega_ = true;
        return;
    }
    body_->SetAngularVelocity(w * math::kDeg2Rad);
    if (w != 0) body_->SetAwake(true);
}

Vec2 Body2D::position() const { return body_ ? fromB2(body_->GetPosition()) : Vec2(transform().position()); }

void Body2D::setPosition(Vec2 p) {
    if (!finiteOrWarn(isFinite(p), "position")) return;
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (body_) {
        PhysicsWorld::get().teleport(*this, p, rotation());
        // Read after the transform write, so the stored stamp includes this change instead of
        // being out of date at once.
        syncedStamp_ = t.changeStamp();
    }
}

float Body2D::rotation() const {
    // Box2D's angle grows without limit as the body turns: 370 degrees reads as 10 and -90 as 270.
    if (body_) return math::wrap(body_->GetAngle() * math::kRad2Deg, 360.f);
    return transform().worldEuler().z;
}

void Body2D::setRotation(float degrees) {
    if (!finiteOrWarn(std::isfinite(degrees), "rotation")) return;
    Transform& t = transform();
    Vec3 e = t.worldEuler();
    t.setRotation(Quat::fromEuler(e.x, e.y, degrees));
    if (body_) {
        PhysicsWorld::get().teleport(*this, position(), degrees);
        syncedStamp_ = t.changeStamp();
    }
}

Vec2 Body2D::worldCenterOfMass() const {
    if (auto* w = PhysicsWorld::find()) w->flushDirty();
    if (body_) return fromB2(body_->GetWorldCenter());
    return Vec2(transform().toWorldPoint(Vec3(centerOfMass_)));
}

void Body2D::addForce(Vec2 force, ForceMode mode) {
    // The value is checked before body_, so a bad force is reported even with no body. Box2D
    // ignores forces on bodies that are not dynamic.
    if (!finiteOrWarn(isFinite(force), "force") || !body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        body_->ApplyForceToCenter(toB2(force), true);
}

// A point off the centre of mass also turns the body: 10 N upward applied 2 m to the right of it
// gives a torque of 20 N m.
void Body2D::addForceAt(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!finiteOrWarn(isFinite(force) && isFinite(worldPoint), "force") || !body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else
        body_->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Body2D::addLocalForce(Vec2 localForce, ForceMode mode) {
    if (!finiteOrWarn(isFinite(localForce), "force") || !body_) return;
    // The vector is turned but not shifted: with the body at 90 degrees, (1, 0) becomes (0, 1).
    addForce(fromB2(body_->GetWorldVector(toB2(localForce))), mode);
}

void Body2D::addTorque(float torque, ForceMode mode) {
    if (!finiteOrWarn(std::isfinite(torque), "torque") || !body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Body2D::moveTo(Vec2 p) {
    if (!finiteOrWarn(isFinite(p), "move target")) return;
    // Neither case can be carried there by a step, so the pose is set at once. Otherwise just the
    // target is stored, and the last call before the step wins.
    if (kind_ == BodyKind::Static || !body_) {
        setPosition(p);
        return;
    }
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

void Body2D::rotateTo(float degrees) {
    if (!finiteOrWarn(std::isfinite(degrees), "rotate target")) return;
    if (kind_ == BodyKind::Static || !body_) {
        setRotation(degrees);
        return;
    }
    rotateTarget_ = degrees;
    hasRotateTarget_ = true;
}

Body2D::MassState Body2D::simulatedMass() const {
    if (auto* w = PhysicsWorld::find()) w->flushDirty();
    if (!body_) return {};
    // GetInertia() is about the body's origin, so the parallel-axis term is taken off: 23 with
    // mass 2 and a centre 3 m away leaves 23 - 2 * 9 = 5.
    return {body_->GetMass(), fromB2(body_->GetLocalCenter()),
            body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared()};
}

void Body2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Body2D::isAwake() const { return body_ && body_->IsAwake(); }

}  // namespace engine
