/*
 * Drives a Box2D revolute joint with optional angle limits and a motor. Fields hold degrees and
 * are converted to radians on the way to Box2D. Both create and applyInPlace run orderLimits
 * first, so setters can store raw values and leave the checking to it.
 */
#include "platform/physics/hinge_joint.h"

#include <cmath>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace engine {

void HingeJoint::declareFields(Fields<HingeJoint>& f) {
    declareJointFields(f);
    f("limitsOn", &HingeJoint::limitsOn_);
    f("lowerAngle", &HingeJoint::lowerAngle_);
    f("upperAngle", &HingeJoint::upperAngle_);
    f("motorOn", &HingeJoint::motorOn_);
    f("motorSpeed", &HingeJoint::motorSpeed_);
    f("maxTorque", &HingeJoint::maxTorque_);
}

// Corrects the stored fields themselves, so the getters show the repaired values. Finiteness is
// tested before order, since comparing with NaN is always false and would hide a bad limit. Limits
// of 30 and -10 become -10 and 30.
void HingeJoint::orderLimits() {
    if (!std::isfinite(lowerAngle_) || !std::isfinite(upperAngle_)) {
        log::error("HingeJoint on '" + object().name() + "': non-finite limits; using 0");
        lowerAngle_ = upperAngle_ = 0;
    }
    if (lowerAngle_ > upperAngle_) {
        log::warning("HingeJoint on '" + object().name() + "': lower angle " + std::to_string(lowerAngle_) +
                     " is above the upper " + std::to_string(upperAngle_) + "; swapped");
        std::swap(lowerAngle_, upperAngle_);
    }
    if (!std::isfinite(motorSpeed_)) motorSpeed_ = 0;
    // Written as a negation so that NaN becomes 0 along with negative values.
    if (!(maxTorque_ >= 0)) maxTorque_ = 0;
}

void HingeJoint::setLimitsOn(bool on) {
    limitsOn_ = on;
    applyInPlace();
}

void HingeJoint::setLimits(float lower, float upper) {
    lowerAngle_ = lower;
    upperAngle_ = upper;
    applyInPlace();
}

void HingeJoint::setMotorOn(bool on) {
    motorOn_ = on;
    applyInPlace();
}

void HingeJoint::setMotorSpeed(float s) {
    motorSpeed_ = s;
    applyInPlace();
}

void HingeJoint::setMaxTorque(float t) {
    maxTorque_ = t;
    applyInPlace();
}

// In degrees, relative to the pose the bodies had when the joint was made; 0 while there is no
// joint.
float HingeJoint::angle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * math::kRad2Deg : 0.f;
}

b2Joint* HingeJoint::create(const Build& b) {
    orderLimits();
    b2RevoluteJointDef d;
    d.bodyA = b.own;
    d.bodyB = b.other;
    d.localAnchorA = phys::toB2(b.anchor);
    d.localAnchorB = phys::toB2(b.connectedAnchor);
    // Makes the pose at creation angle 0, from which the limits are measured.
    d.referenceAngle = b.other->GetAngle() - b.own->GetAngle();
    d.enableLimit = limitsOn_;
    d.lowerAngle = lowerAngle_ * math::kDeg2Rad;
    d.upperAngle = upperAngle_ * math::kDeg2Rad;
    d.enableMotor = motorOn_;
    d.motorSpeed = motorSpeed_ * math::kDeg2Rad;
    d.maxMotorTorque = maxTorque_;
    d.collideConnected = b.collideConnected;
    return b.world->CreateJoint(&d);
}

void HingeJoint::applyInPlace() {
    // Runs even without a live joint, so the fields are already in order when one is created.
    // Box2D asserts that lower is not above upper.
    orderLimits();
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableLimit(limitsOn_);
    j->SetLimits(lowerAngle_ * math::kDeg2Rad, upperAngle_ * math::kDeg2Rad);
    j->EnableMotor(motorOn_);
    j->SetMotorSpeed(motorSpeed_ * math::kDeg2Rad);
    j->SetMaxMotorTorque(maxTorque_);
    // A sleeping pair would not react to a new limit or motor setting.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

}  // namespace engine
