#pragma once

#include <cstdint>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer.h"

namespace game {

// The pumpkin of a room: idles on "idle1", adds one "idle2" after every third loop, and plays "click" on a
// tap; taps wait 2 s.
class InteractionAnim_Pumpkin : public engine::ComponentT<InteractionAnim_Pumpkin>,
                                public engine::ui::PointerHandler {
   public:
    static constexpr float kGuard = 2.f;
    engine::Ref<engine::SkeletonAnimation> _skeleton;
    int32_t idleLoopsLeft = 3;
    bool canClick = true;

    static void declareFields(engine::Fields<InteractionAnim_Pumpkin>& f) {
        f("_skeleton", &InteractionAnim_Pumpkin::_skeleton);
    }

    void onStart() override;
    void onClick() override;

   private:
    void OnEntryComplete();
    engine::Routine Guard();
};

}  // namespace game
