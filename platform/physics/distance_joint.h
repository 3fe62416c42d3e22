#pragma once

#include "platform/physics/joint2d.h"

namespace engine {

// A rigid rod between the anchors (at least 0.005 m); with maxOnly, only the longest distance is held.
class DistanceJoint : public ComponentT<DistanceJoint, Joint2D> {
   public:
    // The connected anchor is the connected body's origin unless set: an automatic one would sit on the
    // anchor and make the distance 0.
    DistanceJoint() { setAutoConnectedAnchor(false); }
    static void declareFields(Fields<DistanceJoint>& f);
    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoDistance() const { return autoDistance_; }
    void setAutoDistance(bool on) { autoDistance_ = on; }
    bool maxOnly() const { return maxOnly_; }
    void setMaxOnly(bool on);

   protected:
    b2Joint* create(const Build& b) override;
    void applyInPlace() override;

   private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

}  // namespace engine
