#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"

namespace game::lamps {

using List = std::vector<engine::Ref<engine::SceneObject>>;

// Switches an object on or off; a missing one is skipped.
inline void set(const engine::Ref<engine::SceneObject>& lamp, bool on) {
    if (engine::SceneObject* o = lamp.get()) o->setActive(on);
}
inline void setAt(const List& lamps, size_t i, bool on) {
    if (i < lamps.size()) set(lamps[i], on);
}
inline void setAll(const List& lamps, bool on) {
    for (auto& l : lamps) set(l, on);
}
// Switches an object to the opposite of whether it is shown in the scene (a hidden parent counts).
inline void flip(const engine::Ref<engine::SceneObject>& lamp) {
    if (engine::SceneObject* o = lamp.get()) o->setActive(!o->isActiveInTree());
}
inline void flipAll(const List& lamps) {
    for (auto& l : lamps) flip(l);
}

}  // namespace game::lamps
