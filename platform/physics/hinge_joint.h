#pragma once

#include "platform/physics/joint2d.h"

namespace engine {

// A pin: the bodies turn about the anchor, optionally limited and driven by a motor.
class HingeJoint : public ComponentT<HingeJoint, Joint2D> {
   public:
    static void declareFields(Fields<HingeJoint>& f);
    bool limitsOn() const { return limitsOn_; }
    void setLimitsOn(bool on);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    // Degrees; lower > upper is swapped with a log line.
    void setLimits(float lowerDegrees, float upperDegrees);
    bool motorOn() const { return motorOn_; }
    void setMotorOn(bool on);
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float degreesPerSecond);
    float maxTorque() const { return maxTorque_; }
    void setMaxTorque(float torque);
    // The connected body's angle relative to this body's, from the creation pose, in degrees.
    float angle() const;

   protected:
    b2Joint* create(const Build& b) override;
    void applyInPlace() override;

   private:
    void orderLimits();
    bool limitsOn_ = false;
    float lowerAngle_ = 0, upperAngle_ = 0;
    bool motorOn_ = false;
    float motorSpeed_ = 0;
    float maxTorque_ = 10000;
};

}  // namespace engine
