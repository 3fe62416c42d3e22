#pragma once

#include <string>

#include "platform/scene/component.h"

namespace game {

// Marks a visit to its scene: "Enter_<scene>" when enabled, "Exit_<scene>" when destroyed. The names are
// formed and passed on to nothing.
class FireBaseLog : public engine::ComponentT<FireBaseLog> {
   public:
    void onEnable() override;
    void onDestroy() override;

    const std::string& lastEventName() const { return lastEventName_; }

   private:
    std::string lastEventName_;
};

}  // namespace game
