#pragma once

#include <vector>

#include "platform/anim/curve.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_joint.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Lets the road wheels of a track spring on their own: the wheel colliders ignore each other, each wheel's
// suspension frequency follows how far it moved from its rest position, and the track's control points
// follow the wheels.
//
// Built differently from a plain reading of the design, on purpose: a curve value below 0.1 Hz is raised
// to 0.1 Hz before it is written (a spring of 0 Hz would let the wheel slide off its axis); wheels beyond
// the shortest of the lists are skipped (one log line).
class TrackControlPoint : public engine::ComponentT<TrackControlPoint> {
   public:
    static constexpr float kMinFrequency = 0.1f;

    std::vector<engine::Ref<engine::Collider>> m_wheelColliders;
    std::vector<engine::Ref<engine::SceneObject>> m_transControlPoints_LeftRight;
    std::vector<engine::Ref<engine::SceneObject>> m_transControlPoints_UpDown;
    std::vector<engine::Ref<engine::Body2D>> m_wheelRigids;
    std::vector<engine::Ref<engine::WheelJoint>> m_wheelJoints;
    std::vector<engine::Vec3> m_InitPosArrayWheels;
    engine::Curve m_frequencyCurve;

    static void declareFields(engine::Fields<TrackControlPoint>& f);

    void IgnoreWheelCollisions();
    float LastDisplacement() const { return lastDisplacement_; }

    void onStart() override;
    void onPhysicsStep() override;

   private:
    float lastDisplacement_ = 0;
};

}  // namespace game
