#pragma once

#include "platform/physics/joint2d.h"

namespace engine {

// A spring between the anchors: rest length `distance` (automatic from the current poses unless set),
// stiffness and damping from frequency (Hz) and damping ratio and the bodies' masses.
class SpringJoint : public ComponentT<SpringJoint, Joint2D> {
   public:
    // The connected anchor is the connected body's origin unless set: an automatic one would sit on the
    // anchor and make the distance 0.
    SpringJoint() { setAutoConnectedAnchor(false); }
    static void declareFields(Fields<SpringJoint>& f);
    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoDistance() const { return autoDistance_; }
    void setAutoDistance(bool on) { autoDistance_ = on; }
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

   protected:
    b2Joint* create(const Build& b) override;
    void applyInPlace() override;

   private:
    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace engine
