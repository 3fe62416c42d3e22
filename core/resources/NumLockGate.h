#pragma once

#include <functional>

namespace game {

// What the core needs of a parental gate: set its two actions and close it with the close action. The
// menus' gate view implements it; MgrPrefab finds it on the gate template's root.
class NumLockGate {
   public:
    virtual ~NumLockGate() = default;
    virtual void SetActions(std::function<void()> pass, std::function<void()> close) = 0;
    // Runs the close action (once) and removes the gate.
    virtual void CloseAndNotify() = 0;
};

}  // namespace game
