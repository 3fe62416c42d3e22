#pragma once

#include <string>
#include <vector>

#include "platform/anim/position_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer.h"

namespace game {

class DragCars;

// One car of the strip (its pointer events come from the car itself or its tap area, Collider): a drag
// started on it moves the strip between _Right and _Left (its own Cars follow), and a tap chooses it:
// currentCarId and "selectscene". A tap the loader refuses leaves the car choosable.
class DragCar : public engine::ComponentT<DragCar>, public engine::ui::PointerHandler {
   public:
    // A car has been chosen; cleared when a car goes with its scene.
    static inline bool IsPress = false;
    static inline engine::Ref<DragCars> stripInstance;

    std::vector<engine::Ref<engine::SceneObject>> Cars;
    engine::Ref<engine::SceneObject> Collider;
    std::vector<std::string> engineSounds{"engine_start_2"};
    engine::Ref<engine::ScaleTween> tapBounce;
    engine::Ref<engine::SceneObject> strip;
    engine::Ref<engine::PositionTween> stripTween;
    engine::Vec3 stripScreenPoint;
    std::vector<engine::Vec3> carScreenPoints;
    bool carsFollowDrag = true;

    static void declareFields(engine::Fields<DragCar>& f);

    void onStart() override;
    void onDestroy() override { IsPress = false; }
    void onPress(bool pressed) override { OnPress(pressed); }
    void onDrag(engine::Vec2 delta) override { OnDrag(delta); }
    void onClick() override { OnClick(); }

    void OnPress(bool pressed);
    void OnDrag(engine::Vec2 delta);
    void OnClick();
    // Screen points of its Cars.
    void SnapshotCarPositions();
    // False (nothing changed) when the loader refuses "selectscene".
    bool ConfirmChoice();

   private:
    // Presses, drags and taps on the Collider object (the tap area) come here too.
    void ListenToTapArea();
};

}  // namespace game
