#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// Two lamp groups that swap every interval1 (the first swap switches lights1 off), and a running flip
// along lights3 every interval2. Without lights3 (one log line) the running flip does not start.
class Legend1 : public engine::ComponentT<Legend1> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> lights1;
    std::vector<engine::Ref<engine::SceneObject>> lights2;
    std::vector<engine::Ref<engine::SceneObject>> lights3;
    bool groupFlag = false;
    float interval1 = 1;
    float interval2 = 0.2f;

    static void declareFields(engine::Fields<Legend1>& f);

    void onStart() override;

   private:
    engine::Routine GroupSwap();
    engine::Routine RunningFlip();
};

}  // namespace game
