#pragma once

#include "platform/anim/skeleton_animation.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer.h"

namespace game {

// The extinguisher of a room: a tap plays its sound and "click1" twice, then idles; taps wait 1.5 s.
class InteractionAnim_FireExtinguisher : public engine::ComponentT<InteractionAnim_FireExtinguisher>,
                                         public engine::ui::PointerHandler {
   public:
    static constexpr float kGuard = 1.5f;
    engine::Ref<engine::SkeletonAnimation> _skeleton;
    bool canInteractive = true;

    static void declareFields(engine::Fields<InteractionAnim_FireExtinguisher>& f) {
        f("_skeleton", &InteractionAnim_FireExtinguisher::_skeleton);
        f("canInteractive", &InteractionAnim_FireExtinguisher::canInteractive);
    }

    void onClick() override;

   private:
    engine::Routine Guard();
};

}  // namespace game
