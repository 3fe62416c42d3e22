/*
 * Adds a flame test on top of the base nozzle: the base eases the scale, then a hidden flame
 * overrides it, even when changeScale is off.
 */
#include "vehicles/parts/nozzles/CarNozzle_TailFrame.h"

#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void CarNozzle_TailFrame::onCreate() {
    if (engine::Transform* child = transform().child(0)) flame = &child->object();
}

void CarNozzle_TailFrame::StartNozzle() {
    CarNozzle::StartNozzle();
    if (!flame) carread::warning(*this, "no child to take as the flame; the flame test is skipped");
}

void CarNozzle_TailFrame::UpdateNozzle() {
    // The base must run first, or its easing would move the scale away from scale_Min again in the
    // same frame.
    CarNozzle::UpdateNozzle();
    if (engine::SceneObject* f = flame.get(); f && !f->isActiveInTree()) transform().setLocalScale(scale_Min);
}

}  // namespace game
