#pragma once

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/root.h"

namespace game {

// The scenes' UI roots, in list order, without the developer canvases (a ui::Canvas is a root too, and
// the debug console keeps one across scenes).
inline std::vector<engine::ui::Root*> SceneUiRoots() {
    std::vector<engine::ui::Root*> roots = engine::ui::Root::list();
    std::erase_if(roots, [](engine::ui::Root* r) { return dynamic_cast<engine::ui::Canvas*>(r) != nullptr; });
    return roots;
}

}  // namespace game
