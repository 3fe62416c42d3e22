#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/skeleton_animation.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

enum class AniType : int32_t { Handsome, Kiss, laugh, playful, shy, sleep };

// The rate character in a menu corner: it loops through six moods (start, idle 5 to 10 s, end), drawn from
// a bag so all six come before a repeat. A tap plays its click animation and 0.5 s of real time later the
// rating action: in the Google builds a count in "GoogleNum" and an in-app review request, in the Apple
// build a count in "AppleNum". Each build shows it while its count is at most the limit. With the kid lock
// the action waits behind the gate's second template, with the game paused and gestures off.
//
// Kept as designed: the counts grow whatever the review's outcome. Mended: when no gate can be shown, the
// time scale and gestures come back at once.
class AppleRateView : public engine::ComponentT<AppleRateView> {
   public:
    static constexpr const char* kGoogleKey = "GoogleNum";
    static constexpr const char* kAppleKey = "AppleNum";
    static constexpr const char* kPause = "1_common_pause";

    AniType aniType = AniType::playful;
    engine::Ref<engine::SkeletonAnimation> _SkeAni;
    float idleTime = 5;
    bool isClicked = false;
    std::string aniPrefix = "playful_";
    int appleShowLimit = 3;
    int googleShowLimit = 3;
    std::vector<int> aniBag;
    int aniCount = 6;

    static void declareFields(engine::Fields<AppleRateView>& f) {
        f("aniType", &AppleRateView::aniType);
        f("_SkeAni", &AppleRateView::_SkeAni);
        f("idleTime", &AppleRateView::idleTime);
        f("isClicked", &AppleRateView::isClicked);
        f("aniPrefix", &AppleRateView::aniPrefix);
        f("appleShowLimit", &AppleRateView::appleShowLimit);
        f("googleShowLimit", &AppleRateView::googleShowLimit);
        f("aniBag", &AppleRateView::aniBag);
        f("aniCount", &AppleRateView::aniCount);
    }

    static const char* PrefixOf(int aniType);
    static int GetAppleNum();
    static void SetAppleNum(int value);
    static int GetGoogleNum();
    static void SetGoogleNum(int value);

    bool ShouldShow() const;
    int DrawAniType();
    void SetAniType(int type);
    void PlaceByAnchor();
    engine::Routine PlayAnimationLoop();
    void OnCharacterClick(engine::SceneObject* clicked);
    void RateAction();

    void onStart() override;

   private:
    void Play(const std::string& name, bool loop);
    float DurationOf(const std::string& name) const;

    engine::Ref<engine::SceneObject> clickTarget_;
    uint64_t clickToken_ = 0;
};

}  // namespace game
