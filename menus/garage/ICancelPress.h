#pragma once

namespace game {

// Forgets a press under way and drops its pressed look; the next object pressed calls it on the last one.
class ICancelPress {
   public:
    virtual ~ICancelPress() = default;
    virtual void CancelPress() = 0;
};

}  // namespace game
