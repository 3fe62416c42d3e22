/*
 * At start this turns off collisions between the wheel colliders, then on each physics step it
 * measures how far each wheel has moved, turns that distance into a spring frequency through the
 * curve, and puts the matching control point on the wheel. The per-wheel lists are parallel: entry
 * i of the bodies, joints, rest positions and up/down points must belong to the same wheel.
 */
#include "vehicles/parts/tracks/TrackControlPoint.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/scene/transform.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void TrackControlPoint::declareFields(engine::Fields<TrackControlPoint>& f) {
    f("m_wheelColliders", &TrackControlPoint::m_wheelColliders);
    f("m_transControlPoints_LeftRight", &TrackControlPoint::m_transControlPoints_LeftRight);
    f("m_transControlPoints_UpDown", &TrackControlPoint::m_transControlPoints_UpDown);
    f("m_wheelRigids", &TrackControlPoint::m_wheelRigids);
    f("m_wheelJoints", &TrackControlPoint::m_wheelJoints);
    f("m_InitPosArrayWheels", &TrackControlPoint::m_InitPosArrayWheels);
    f("m_frequencyCurve", &TrackControlPoint::m_frequencyCurve);
}

void TrackControlPoint::onStart() {
    const size_t n = m_wheelRigids.size();
    if (m_wheelJoints.size() < n || m_InitPosArrayWheels.size() < n || m_transControlPoints_UpDown.size() < n)
        carread::warning(*this,
                         "m_wheelJoints, m_InitPosArrayWheels and m_transControlPoints_UpDown are shorter "
                         "than m_wheelRigids; the wheels beyond them are skipped");
    IgnoreWheelCollisions();
}

void TrackControlPoint::IgnoreWheelCollisions() {
    // Starting j at i + 1 visits each pair once and never pairs a collider with itself: three
    // wheels give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < m_wheelColliders.size(); ++i)
        for (size_t j = i + 1; j < m_wheelColliders.size(); ++j) {
            engine::Collider* a = m_wheelColliders[i].get();
            engine::Collider* b = m_wheelColliders[j].get();
            if (a && b) engine::Physics::setPairIgnored(a, b, true);
        }
}

void TrackControlPoint::onPhysicsStep() {
    const size_t n = std::min({m_wheelRigids.size(), m_wheelJoints.size(), m_InitPosArrayWheels.size(),
                               m_transControlPoints_UpDown.size()});
    for (size_t i = 0; i < n; ++i) {
        engine::Body2D* wheel = m_wheelRigids[i].get();
        if (!wheel) continue;
        const engine::Transform& wt = wheel->transform();
        // The rest positions must be given in the space of the wheel's parent, because they are
        // compared with the local position.
        const float d = (m_InitPosArrayWheels[i] - wt.localPosition()).length();
        if (!carread::finite(d)) continue;
        // Each wheel overwrites this, so after a step it holds the distance of the last wheel that
        // passed the checks, not the largest one.
        lastDisplacement_ = d;
        if (engine::WheelJoint* joint = m_wheelJoints[i].get()) {
            engine::Suspension s = joint->suspension();
            const float hz = m_frequencyCurve.evaluate(d);
            // The finite test has to come first, because std::max(NaN, kMinFrequency) would return
            // the NaN.
            s.frequency = carread::finite(hz) ? std::max(hz, kMinFrequency) : kMinFrequency;
            joint->setSuspension(s);
        }
        // This stands outside the joint test, so a wheel without a joint still moves its control
        // point.
        if (engine::SceneObject* point = m_transControlPoints_UpDown[i].get())
            point->transform().setPosition(wt.position());
    }
}

}  // namespace game
