#pragma once

#include "platform/anim/position_tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// The scene list's panel: draggable between offestRight and offestLeft with springs back at the ends, or
// centred and fixed when the bound points leave no room (offestLeft <= offestRight, first visit too). On the
// first visit after the title's start button it pans from the right end to the left one with the main
// camera's input off.
class MainPanel : public engine::ComponentT<MainPanel> {
   public:
    float _PlanelLeftDis = 0;
    float _PlanelRightDis = 0;
    engine::Ref<engine::SceneObject> _LeftTr;
    engine::Ref<engine::SceneObject> _RightTr;
    engine::Vec3 _CenterPos{-3.3f, 0, 0};
    int _SlowDis = 50;
    float _MoveTime = 0.5f;
    float _MoveRatio = 0.3f;
    float _Delay = 0.5f;
    bool isClick = false;
    float offestLeft = 0;
    float offestRight = 0;
    bool canDrag = false;
    engine::Ref<engine::PositionTween> springTween;
    engine::Ref<engine::AudioSource> musicSource;

    static void declareFields(engine::Fields<MainPanel>& f);

    void onStart() override;
    void onDisable() override;

    void SetUpPanel();
    void PanToLeft();
    void FinishPan();
    void OnPanelPress(engine::SceneObject* sender, bool pressed);
    void OnPanelDrag(engine::SceneObject* sender, engine::Vec2 delta);
    void SetCanDrag(bool on) { canDrag = on; }
    void PlayMusic();

   private:
    engine::Routine PanelStart();
    void Centre();
    void SpringTo(float x);
    bool subscribed_ = false;
};

}  // namespace game
