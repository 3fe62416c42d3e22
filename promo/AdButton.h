#pragma once

#include <cstdint>

#include "platform/anim/curve.h"
#include "platform/anim/position_tween.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

struct AdMessage;

// The promotion button of a menu: fetches "AdConfig.json" (once per button), picks one of the other apps,
// slides its picture in, keeps it about 6.3 s, slides it out and starts over. A tap opens "Ad/AdView".
class AdButton : public engine::ComponentT<AdButton> {
   public:
    static constexpr const char* kViewTemplate = "Ad/AdView";

    engine::Ref<engine::SceneObject> _Button;  // a UI texture with a click listener
    engine::Ref<engine::SceneObject> _Ad;      // the button's root
    engine::Ref<engine::PositionTween> _Tween;
    engine::Curve _UpAni;
    engine::Curve _DownAni;
    bool _LoopShow = true;
    bool isShow = false;
    float showTime = 6.3f;
    float shownAt = 0;
    float minShowTime = 6.3f;
    float elapsed = 0;
    bool needFetch = true;

    static void declareFields(engine::Fields<AdButton>& f) {
        f("_Button", &AdButton::_Button);
        f("_Ad", &AdButton::_Ad);
        f("_Tween", &AdButton::_Tween);
        f("_UpAni", &AdButton::_UpAni);
        f("_DownAni", &AdButton::_DownAni);
        f("_LoopShow", &AdButton::_LoopShow);
        f("isShow", &AdButton::isShow);
        f("showTime", &AdButton::showTime);
        f("shownAt", &AdButton::shownAt);
        f("minShowTime", &AdButton::minShowTime);
        f("elapsed", &AdButton::elapsed);
        f("needFetch", &AdButton::needFetch);
    }

    engine::Routine LoadAdConfig();
    void OnClick(engine::SceneObject* button);
    void Reload();
    void HideButton();
    void ShowButton();
    void ReloadIfShown();
    // The view closed: the cycle resumes, or (without _LoopShow) a new pass starts.
    void ResumeFromView();

    // The promoted app of a configuration (0 when none); random mode also draws the shared lists.
    static int32_t PickPromotedApp(const AdMessage& message);

    void onStart() override;
    void onFrame() override;

   private:
    void AddClick();
    void RebindClick();
    void OpenView();
};

}  // namespace game
