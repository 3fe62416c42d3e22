/*
 * Shows an animated character that takes a tap as a rating, as long as the build's stored count
 * allows it. onStart decides visibility, draws a mood, places the character, then starts the
 * animation loop and adds the tap handler. Loop and tap share aniPrefix, which selects the clips
 * of the current mood, and animation track 0, so a tap has to stop the loop. From the tap, control
 * goes through a delayed RateAction to countRating, either directly or from the gate's callback.
 */
#include "menus/rate/AppleRateView.h"

#include <climits>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/MgrPrefab.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "menus/parents/ParentLinks.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/settings.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"
#include "platform/ui/screen_anchor.h"

namespace game {
namespace {

// The order must match AniType, whose values index this table: Kiss is 1 and gives "kiss_", so its
// clips are "kiss_start", "kiss_idle", "kiss_end" and "kiss_click".
constexpr const char* kPrefixes[] = {"Handsome_", "kiss_", "laugh_", "playful_", "shy_", "sleep_"};
constexpr const char* kLoop = "loop";

bool isGoogle(ExportType t) { return t == ExportType::GoogleFree || t == ExportType::GooglePaid; }
int plusOne(int value) { return value < INT_MAX ? value + 1 : value; }

void countRating(bool google) {
    if (google) {
        AppleRateView::SetGoogleNum(plusOne(AppleRateView::GetGoogleNum()));
        if (MgrPrefab* prefab = App::Prefab()) prefab->RequestReview();
    } else {
        AppleRateView::SetAppleNum(plusOne(AppleRateView::GetAppleNum()));
    }
}

// Undoes what RateAction changes before it asks for the gate; the pass callback, the close
// callback and the no-gate branch all need it.
void resumeGame() {
    engine::Time::setTimeScale(1);
    if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
}

}  // namespace

const char* AppleRateView::PrefixOf(int type) { return type >= 0 && type < 6 ? kPrefixes[type] : ""; }
int AppleRateView::GetAppleNum() { return engine::Settings::getInt(kAppleKey, 1); }
void AppleRateView::SetAppleNum(int value) { engine::Settings::setInt(kAppleKey, value); }
int AppleRateView::GetGoogleNum() { return engine::Settings::getInt(kGoogleKey, 1); }
void AppleRateView::SetGoogleNum(int value) { engine::Settings::setInt(kGoogleKey, value); }

// With the default limit of 3 and a count that starts at 1, counts 1, 2 and 3 show the character;
// the third rating stores 4, which hides it from the next start on.
bool AppleRateView::ShouldShow() const {
    const ExportType type = CurrentExportType();
    if (isGoogle(type)) return googleShowLimit >= GetGoogleNum();
    if (type == ExportType::ApplePay) return appleShowLimit >= GetAppleNum();
    return false;
}

void AppleRateView::onStart() {
    engine::log::info(std::to_string(GetAppleNum()) + " " + std::to_string(GetGoogleNum()));
    engine::Transform* parentTransform = object().transform().parent();
    // The parent, if there is one, is switched instead of this object, so whatever else hangs
    // under it appears and vanishes too.
    engine::SceneObject* shown = parentTransform ? &parentTransform->object() : &object();
    if (!ShouldShow()) {
        shown->setActive(false);
        return;
    }
    shown->setActive(true);
    // Whatever the fields held before, the bag starts as 0 to 5, each a valid index into
    // kPrefixes.
    aniCount = 6;
    aniBag.clear();
    for (int i = 0; i < aniCount; ++i) aniBag.push_back(i);
    SetAniType(DrawAniType());
    PlaceByAnchor();
    if (!_SkeAni)
        _SkeAni = engine::Ref<engine::SkeletonAnimation>(object().getInChildren<engine::SkeletonAnimation>());
    engine::SkeletonAnimation* skeleton = _SkeAni.get();
    if (!skeleton || !skeleton->state()) return;  // no character: no loop and no tap
    Play(kPause, false);
    startRoutine(kLoop, PlayAnimationLoop());
    engine::Ref<AppleRateView> self(this);
    clickTarget_ = engine::Ref<engine::SceneObject>(&skeleton->object());
    clickToken_ =
        engine::ui::Listener::get(&skeleton->object())->onClickEvent.add([self](engine::SceneObject* o) {
            if (AppleRateView* v = self.get()) v->OnCharacterClick(o);
        });
}

// Removes and returns a random entry: from {0, 1, 3, 5}, at = 2 returns 3 and leaves {0, 1, 5}. An
// empty bag is refilled first; if aniCount is 0 or less it stays empty and the current mood is
// returned.
int AppleRateView::DrawAniType() {
    if (aniBag.empty())
        for (int i = 0; i < aniCount; ++i) aniBag.push_back(i);
    if (aniBag.empty()) return int(aniType);
    const int at = engine::Random::range(0, int(aniBag.size()));
    const int type = aniBag[size_t(at)];
    aniBag.erase(aniBag.begin() + at);
    return type;
}

// Prefix and type change together; the early return leaves a matching pair alone, as when 3 is
// drawn while the defaults playful and "playful_" still stand.
void AppleRateView::SetAniType(int type) {
    if (type == int(aniType)) return;
    aniPrefix = PrefixOf(type);
    aniType = AniType(type);
}

void AppleRateView::PlaceByAnchor() {
    engine::Transform* parentTransform = object().transform().parent();
    engine::ui::ScreenAnchor* anchor =
        parentTransform ? parentTransform->object().get<engine::ui::ScreenAnchor>() : nullptr;
    // No parent or no anchor counts as Center, which lands in the default case: only a log,
    // nothing moves.
    const engine::ui::ScreenSide side = anchor ? anchor->side : engine::ui::ScreenSide::Center;
    engine::SkeletonAnimation* skeleton = _SkeAni.get();
    engine::Ref<AppleRateView> self(this);
    // Moves this object itself, in addition to the character's own offset, and only when Detection
    // runs the callback.
    auto ownTo = [self](engine::Vec3 p) {
        return [self, p] {
            if (AppleRateView* v = self.get()) v->object().transform().setLocalPosition(p);
        };
    };
    switch (side) {
        case engine::ui::ScreenSide::BottomLeft:
            if (!skeleton) return;
            skeleton->object().transform().setLocalPosition({200, 200, 0});
            Detection::RunIfExtremeAspect(ownTo({30, 0, 0}), DetectionOrientation::LandScape);
            return;
        case engine::ui::ScreenSide::TopRight:
            if (!skeleton) return;
            skeleton->object().transform().setLocalPosition({-170, -146.7f, 0});
            Detection::RunIfExtremeAspect(ownTo({-50, 0, 0}), DetectionOrientation::LandScape);
            return;
        case engine::ui::ScreenSide::Top:
            if (skeleton) skeleton->object().transform().setLocalPosition({0, -146.7f, 0});
            return;
        default:
            engine::log::error("暂时不支持其他适配位置，仅支持top,topRight");
            return;
    }
}

void AppleRateView::Play(const std::string& name, bool loop) {
    if (engine::SkeletonAnimation* skeleton = _SkeAni.get())
        if (engine::AnimationState* state = skeleton->state()) state->setAnimation(0, name, loop);
}

// A missing character or clip gives 0, so the loop does not hold on that step and goes on.
float AppleRateView::DurationOf(const std::string& name) const {
    const engine::SkeletonAnimation* skeleton = _SkeAni.get();
    if (!skeleton) return 0;
    std::optional<engine::AnimationInfo> info = skeleton->findAnimation(name);
    return info ? info->duration : 0;
}

// The next mood is drawn only after the end clip, so the start, idle and end of one pass share a
// prefix. _SkeAni is tested again after the waits because the character can disappear during them.
engine::Routine AppleRateView::PlayAnimationLoop() {
    while (true) {
        if (!_SkeAni || !_SkeAni->state()) co_return;
        Play(aniPrefix + "start", false);
        co_await engine::wait::seconds(DurationOf(aniPrefix + "start"));
        if (!_SkeAni) co_return;
        Play(aniPrefix + "idle", true);
        idleTime = engine::Random::range(5.f, 10.f);
        co_await engine::wait::seconds(idleTime);
        if (!_SkeAni) co_return;
        Play(aniPrefix + "end", false);
        co_await engine::wait::seconds(DurationOf(aniPrefix + "end"));
        SetAniType(DrawAniType());
    }
}

void AppleRateView::OnCharacterClick(engine::SceneObject*) {
    if (isClicked) return;
    isClicked = true;
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio("button_press", false, 1, 1, nullptr, false);
    MgrTool* tool = App::Tool();
    if (tool) tool->BlockUiInput(0.5f);
    // The token names just the handler added in onStart, so other click handlers on the character
    // stay.
    if (engine::SceneObject* target = clickTarget_.get())
        if (engine::ui::Listener* l = target->get<engine::ui::Listener>())
            l->onClickEvent.remove(clickToken_);
    Play(aniPrefix + "click", false);
    // A loop left running would wake up and replace the click clip on track 0.
    stopRoutines(kLoop);
    engine::Ref<AppleRateView> self(this);
    if (tool)
        tool->DelayCall(
            0.5f,
            [self] {
                if (AppleRateView* v = self.get()) v->RateAction();
            },
            true);
}

void AppleRateView::RateAction() {
    const ExportType type = CurrentExportType();
    const bool google = isGoogle(type);
    if (!google && type != ExportType::ApplePay) return;
    if (!KidLockOn()) {
        countRating(google);
        return;
    }
    MgrTool* tool = App::Tool();
    if (tool) tool->DisableGestures(true);
    engine::Time::setTimeScale(0);
    MgrPrefab* prefab = App::Prefab();
    engine::SceneObject* gate = prefab ? prefab->ShowNumLockWithClose(
                                             [google] {
                                                 // The game resumes before the count and the review
                                                 // request. Only the bool is captured, so this works
                                                 // even if the character is gone by then.
                                                 resumeGame();
                                                 countRating(google);
                                             },
                                             [] { resumeGame(); }, true)
                                       : nullptr;
    if (!gate) {
        resumeGame();
        engine::log::warning("AppleRateView: no gate, rating skipped");
    }
}

}  // namespace game
