#pragma once

#include "platform/physics/joint2d.h"

namespace engine {

// Suspension of a wheel joint: spring frequency (Hz), damping ratio, and the axis in world degrees
// (90 = up), turned into this body's local axis when the joint is created.
struct Suspension {
    float frequency = 2;
    float dampingRatio = 0.7f;
    float angle = 90;
    static void declareFields(Fields<Suspension>& f) {
        f("frequency", &Suspension::frequency);
        f("dampingRatio", &Suspension::dampingRatio);
        f("angle", &Suspension::angle);
    }
    bool operator==(const Suspension&) const = default;
};

// A wheel on a suspension axis: the connected body (the wheel) slides along the axis on a spring and turns
// freely, optionally driven by a motor (deg/s, counter-clockwise positive, the wheel relative to this
// body: a car drives right with a negative speed). The two bodies never collide.
class WheelJoint : public ComponentT<WheelJoint, Joint2D> {
   public:
    static void declareFields(Fields<WheelJoint>& f);
    const Suspension& suspension() const { return suspension_; }
    // Frequency and damping change in place; a new angle applies at the next creation.
    void setSuspension(const Suspension& s);
    bool motorOn() const { return motorOn_; }
    void setMotorOn(bool on);
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float degreesPerSecond);
    float maxTorque() const { return maxTorque_; }
    void setMaxTorque(float torque);
    // The live Box2D spring values (0 without a joint), for checks.
    float stiffness() const;
    float damping() const;

   protected:
    b2Joint* create(const Build& b) override;
    void applyInPlace() override;

   private:
    Suspension suspension_;
    bool motorOn_ = false;
    float motorSpeed_ = 0;
    float maxTorque_ = 10000;
};

}  // namespace engine
