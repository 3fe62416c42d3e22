/*
 * Maps the floating box's local centre to the world point that both buoyancy and the debug outline
 * are built around.
 */
#include "race/water/FloatingObject.h"

#include "platform/render/debug_draw.h"
#include "platform/scene/transform.h"

namespace game {

engine::Vec3 FloatingObject::GetCenter() const { return transform().toWorldPoint({_Center.x, _Center.y, 0}); }

void FloatingObject::DrawSelected() const {
    engine::debug::wireBox(GetCenter(), {_Size.x, _Size.y, 0}, engine::Color{0, 0.6f, 1, 1});
}

}  // namespace game
