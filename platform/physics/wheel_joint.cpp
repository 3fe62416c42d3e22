/*
 * Drives a Box2D wheel joint from stored suspension and motor settings. Accepted setter values are
 * kept in fields and pushed to the live joint by applyInPlace, which does nothing while there is
 * no joint; create reads the same fields when one is built. The suspension angle is read in create
 * alone, since applyInPlace leaves the axis as it was.
 */
#include "platform/physics/wheel_joint.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine {

void WheelJoint::declareFields(Fields<WheelJoint>& f) {
    declareJointFields(f);
    f("suspension", &WheelJoint::suspension_);
    f("motorOn", &WheelJoint::motorOn_);
    f("motorSpeed", &WheelJoint::motorSpeed_);
    f("maxTorque", &WheelJoint::maxTorque_);
}

void WheelJoint::setSuspension(const Suspension& s) {
    if (!std::isfinite(s.frequency) || !std::isfinite(s.dampingRatio) || !std::isfinite(s.angle)) {
        log::error("WheelJoint on '" + object().name() + "': non-finite suspension ignored");
        return;
    }
    suspension_ = s;
    if (suspension_.dampingRatio < 0) suspension_.dampingRatio = 0;
    applyInPlace();
}

void WheelJoint::setMotorOn(bool on) {
    motorOn_ = on;
    applyInPlace();
}

void WheelJoint::setMotorSpeed(float s) {
    if (!std::isfinite(s)) {
        log::error("WheelJoint on '" + object().name() + "': non-finite motor speed ignored");
        return;
    }
    motorSpeed_ = s;
    applyInPlace();
}

void WheelJoint::setMaxTorque(float t) {
    // The comparison is false for NaN too, so NaN becomes 0 just as a negative torque does.
    maxTorque_ = t >= 0 ? t : 0.f;
    applyInPlace();
}

float WheelJoint::stiffness() const {
    auto* j = static_cast<b2WheelJoint*>(joint());
    return j ? j->GetStiffness() : 0.f;
}

float WheelJoint::damping() const {
    auto* j = static_cast<b2WheelJoint*>(joint());
    return j ? j->GetDamping() : 0.f;
}

b2Joint* WheelJoint::create(const Build& b) {
    b2WheelJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.other;
    d.localAnchorA = phys::toB2(b.anchor);
    d.localAnchorB = phys::toB2(b.connectedAnchor);
    float a = (std::isfinite(suspension_.angle) ? suspension_.angle : 90.f) * math::kDeg2Rad;
    // Box2D wants the axis in bodyA's frame. An angle of 90 gives world (0, 1); on a body already
    // turned 90 degrees counter-clockwise that becomes local (1, 0).
    d.localAxisA = b.own->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
    d.enableMotor = motorOn_;
    d.motorSpeed = (std::isfinite(motorSpeed_) ? motorSpeed_ : 0.f) * math::kDeg2Rad;
    d.maxMotorTorque = maxTorque_ >= 0 ? maxTorque_ : 0.f;
    float ratio = suspension_.dampingRatio >= 0 ? suspension_.dampingRatio : 0.f;
    // Fills both spring values by reference; they scale with the bodies' masses, so the same
    // frequency gives a stiffer spring on heavier bodies.
    b2LinearStiffness(d.stiffness, d.damping, checkedFrequency(suspension_.frequency), ratio, b.own, b.other);
    d.collideConnected = false;  // a wheel never meets its own car
    return b.world->CreateJoint(&d);
}

void WheelJoint::applyInPlace() {
    auto* j = static_cast<b2WheelJoint*>(joint());
    if (!j) return;
    float stiffness, damping;
    float ratio = suspension_.dampingRatio >= 0 ? suspension_.dampingRatio : 0.f;
    b2LinearStiffness(stiffness, damping, checkedFrequency(suspension_.frequency), ratio, j->GetBodyA(),
                      j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->EnableMotor(motorOn_);
    j->SetMotorSpeed(motorSpeed_ * math::kDeg2Rad);
    j->SetMaxMotorTorque(maxTorque_);
    // Sleeping bodies are not simulated, so without waking them a new spring or motor setting
    // could show no effect until something else did.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

}  // namespace engine
