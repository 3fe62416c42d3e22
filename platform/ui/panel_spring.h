#pragma once

#include "platform/base/event.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine::ui {

// Springs a panel's local position toward a target on real time, moving its clip offset with it (so the clip
// stays put on screen). Within 0.1 units it snaps, switches itself off and raises onFinished once.
class PanelSpring : public ComponentT<PanelSpring> {
   public:
    Vec3 target;
    float strength = 13;
    Event<> onFinished;

    // Gets or adds the object's spring and starts it; a running one is replaced (its onFinished handlers go).
    static PanelSpring* begin(SceneObject* panelObject, const Vec3& targetLocalPosition, float strength);

    void onFrame() override;
    // Moves one step of dt seconds (the frame calls it with the real frame time).
    void step(float dt);
};

}  // namespace engine::ui
