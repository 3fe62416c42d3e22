#pragma once

#include <vector>

#include "platform/anim/position_tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer.h"

namespace game {

// The older car strip: a row of cars that slides in from _Right to _Left, follows a drag of its
// background (pressed on this object's collider), springs back inside [_Right, _Left] on release and lets
// a car hop now and then while nobody drags it. The cars are children with their own DragCar.
class DragCars : public engine::ComponentT<DragCars>, public engine::ui::PointerHandler {
   public:
    static constexpr float kDragMax = 10;   // the background drag stops here
    static constexpr float kDragMin = -22;  // and here
    static constexpr float kHopImpulse = 30;

    std::vector<engine::Ref<engine::SceneObject>> Cars;
    float _Speed = 5;
    float minAspect = 1.3f;
    float maxAspect = 2.2f;
    float _Left = 0;
    float _Right = 0;
    bool isMove = false;
    bool isDragging = false;
    bool carsFollowDrag = true;
    std::vector<int> hoppedCars;
    engine::Vec3 stripScreenPoint;
    std::vector<engine::Vec3> carScreenPoints;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::PositionTween> positionTween;

    static void declareFields(engine::Fields<DragCars>& f);

    void onStart() override;
    void onFrame() override;
    void onPress(bool pressed) override { OnPress(pressed); }
    void onDrag(engine::Vec2 delta) override { OnDrag(delta); }

    void OnPress(bool pressed);
    void OnDrag(engine::Vec2 delta);
    // Screen points 0.1 above each car.
    void SnapshotCarPositions();
    // An upward impulse on a car that has not hopped in this cycle; nothing once all have (or without cars).
    void HopRandomCar();
    // Springs the strip back to _Left or _Right when it rests outside them.
    void SpringBack();

    // Main-camera conversions (identity without a main camera).
    static engine::Vec3 ScreenPointOf(const engine::Vec3& world);
    static engine::Vec3 WorldPointOf(const engine::Vec3& screen);
    // Moves each car's body to 0.99 times the world point of its screen point shifted by dx.
    static void MoveCars(const std::vector<engine::Ref<engine::SceneObject>>& cars,
                         std::vector<engine::Vec3>& screenPoints, float dx);

   private:
    engine::Routine HopLoop();
};

}  // namespace game
