/*
 * Sets the object's scale, equal on all axes, straight from the car body's horizontal speed each
 * frame, without smoothing.
 */
#include "vehicles/parts/flames/Thruster.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Thruster::declareFields(engine::Fields<Thruster>& f) {
    f("_CarBodyRig", &Thruster::_CarBodyRig);
    f("speedScale", &Thruster::speedScale);
}

void Thruster::onFrame() {
    if (!_CarBodyRig) {
        if (!logged_) carread::require(*this, {{"_CarBodyRig", false}});
        logged_ = true;
        return;
    }
    auto v = carread::velocity(_CarBodyRig.get());
    if (!v) return;
    // The lower bound keeps the thruster from vanishing at rest: speed 0 gives 1 * 0.1 = 0.1, and
    // speed 25 gives 10 * 0.1 = 1.
    speedScale = std::clamp(std::fabs(v->x), 1.f, 10.f);
    const float s = speedScale * 0.1f;
    transform().setLocalScale({s, s, s});
}

}  // namespace game
