/*
 * Each physics step turns the head's squared speed into a share of the maximum spring frequencies
 * and eases both springs towards it. onStart checks the body and the joints and sets the full
 * frequencies; onPhysicsStep then gets the share from Softness and writes the eased values to the
 * joints.
 */
#include "vehicles/parts/animals/AnimalNeck.h"

#include <algorithm>

#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void AnimalNeck::declareFields(engine::Fields<AnimalNeck>& f) {
    f("selfRigid", &AnimalNeck::selfRigid);
    f("springJoint1", &AnimalNeck::springJoint1);
    f("springJoint2", &AnimalNeck::springJoint2);
    f("maxFrequency1", &AnimalNeck::maxFrequency1);
    f("maxFrequency2", &AnimalNeck::maxFrequency2);
    f("targetFrequency1", &AnimalNeck::targetFrequency1);
    f("targetFrequency2", &AnimalNeck::targetFrequency2);
    f("speed_reference", &AnimalNeck::speed_reference);
}

// q is a squared speed, so speed_reference is on the squared scale too: with 100, a speed of 5
// gives 1 - 25/100 = 0.75, and from a speed of about 9.75 the floor of 0.05 holds.
float AnimalNeck::Softness(float q) const {
    if (speed_reference <= 0) return 1;
    return std::clamp(1 - q / speed_reference, 0.05f, 1.f);
}

void AnimalNeck::onStart() {
    selfRigid = object().get<engine::Body2D>();
    ready_ = carread::require(*this, {{"selfRigid", static_cast<bool>(selfRigid)},
                                      {"springJoint1", static_cast<bool>(springJoint1)},
                                      {"springJoint2", static_cast<bool>(springJoint2)}});
    if (!ready_) return;
    if (speed_reference <= 0)
        carread::warning(*this, "speed_reference must be above 0; the springs stay stiff");
    targetFrequency1 = maxFrequency1;
    targetFrequency2 = maxFrequency2;
    springJoint1->setFrequency(maxFrequency1);
    springJoint2->setFrequency(maxFrequency2);
}

void AnimalNeck::onPhysicsStep() {
    if (!ready_) return;
    auto v = carread::velocity(selfRigid.get());
    // Without a velocity reading the springs keep the frequencies of the last step.
    if (!v) return;
    const float k = Softness(v->x * v->x + v->y * v->y);
    // The stored value is both the start and the result of the easing: from 4 towards 0.2, one
    // step gives 3.81.
    targetFrequency1 = engine::lerp(targetFrequency1, k * maxFrequency1, 0.05f);
    targetFrequency2 = engine::lerp(targetFrequency2, k * maxFrequency2, 0.05f);
    if (engine::SpringJoint* j = springJoint1.get()) j->setFrequency(targetFrequency1);
    if (engine::SpringJoint* j = springJoint2.get()) j->setFrequency(targetFrequency2);
}

}  // namespace game
