#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tools/RandomTimer.h"
#include "platform/base/ref.h"
#include "platform/data/files.h"
#include "platform/net/url_text.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// Ordered key/value pairs of a query or a form.
using WebFields = engine::net::FormFields;
// (error, text): on failure the error is set and there is no text; on success no error and the body, which
// may be empty.
using WebCallback = std::function<void(std::optional<std::string> error, std::optional<std::string> text)>;
using WebTextCallback = std::function<void(std::optional<std::string> text)>;

// Utilities used everywhere: delayed and end-of-frame calls, random-interval timers, button feedback and
// the input, sound and collider switches. Every routine runs on this component, so StopAll (the clean-up
// between scenes) ends all of them. Targets are held as weak handles: a step whose object is gone does
// nothing to it.
//
// Kept as designed:
// - timers of inactive (but living) owners keep firing; bounds are not validated; no single-timer removal;
// - lastPunched and lastPunchTime are never reset;
// - PulseScale turns back after 0.1 s of game time whatever the duration;
// - SquashScale forces scale 1 first and ends with depth 0 (1, 1, 0);
// - overlapping BlockUiInput calls do not nest, and the re-enable switches on cameras that were off before;
// - DisableCollidersBriefly switches on again colliders that were off before or were switched off meanwhile;
// - EnableGestures(false) and DisableGestures(false) do nothing.
class MgrTool : public engine::ComponentT<MgrTool> {
   public:
    std::vector<RandomTimer> randomTimers;
    std::vector<engine::Ref<engine::SceneObject>> _ShakeLists;  // objects whose bounce is running
    engine::Ref<engine::SceneObject> lastPunched;
    float lastPunchTime = 0;  // game time

    static void declareFields(engine::Fields<MgrTool>& f) {
        f("randomTimers", &MgrTool::randomTimers);
        f("_ShakeLists", &MgrTool::_ShakeLists);
        f("lastPunched", &MgrTool::lastPunched);
        f("lastPunchTime", &MgrTool::lastPunchTime);
    }

    // Delayed calls: game time follows the time scale (never due at scale 0), real time does not. Even a
    // zero or negative delay runs on a later frame, never inside the call.
    void DelayCall(float seconds, std::function<void()> action, bool realTime = false);
    // At the end of this frame, after every update and the GUI pass.
    void NextFrame(std::function<void()> action);

    void AddRandomTimer(engine::SceneObject* owner, std::function<void()> action, float minInterval,
                        float maxInterval);
    void AddRandomTimer(engine::SceneObject* owner, std::function<void(float)> action, float minInterval,
                        float maxInterval);
    void TickRandomTimers();
    void StopAll();
    // A random integer of [min, max) other than except; with none there, logs an error and returns min.
    int RandomRangeExcept(int min, int max, int except);

    // Scale bounces after a delay; ignored while the same object bounces, or when it started one less than
    // 0.5 s of game time ago.
    void PunchScaleStrong(engine::SceneObject* target, float delay = 0, bool realTime = false);
    void PunchScale(engine::SceneObject* target, float delay = 0, bool realTime = false);
    void PunchScaleSmall(engine::SceneObject* target, float delay = 0, bool realTime = false);
    void PunchScaleTiny(engine::SceneObject* target, float delay = 0, bool realTime = false);
    void PulseScale(engine::SceneObject* target, float duration, float factor);
    void SquashScale(engine::SceneObject* target, bool realTime = false);
    // Moves item under parent and to its origin while hopObject hops by hopHeight; the hop tweens run in
    // game time, the waits (and item's move) follow realTime.
    void FlyToParent(engine::Transform* parent, engine::SceneObject* item, engine::SceneObject* hopObject,
                     float hopHeight, float duration, float delay, std::function<void()> onDone,
                     bool realTime = false);

    void BlockUiInput(float seconds);
    void EnableGestures(bool enable);
    void DisableGestures(bool disable);
    void MuteAll(bool mute);
    // Colliders of target and its active descendants off for 0.1 s of real time; the re-enable runs on
    // App::Tool() and skips destroyed colliders.
    void DisableCollidersBriefly(engine::SceneObject* target);

    // Web calls (MgrToolWeb.cpp), with the texts' limits of NetLimits. Failures go to the information log.
    // A routine, not started: query pairs are appended as "?" and "key=value&" each, percent-encoded; no
    // query leaves url as it is.
    static engine::Routine WebGet(std::string url, std::optional<WebFields> query, WebCallback callback);
    // A routine, not started: fields sent as application/x-www-form-urlencoded, in order.
    static engine::Routine PostForm(std::string url, WebFields form, WebCallback callback);
    // Started here (StopAll drops it), reporting through SplitReply.
    void PostForm(std::string url, WebFields form, std::function<void(std::string)> onSuccess,
                  std::function<void(std::string)> onError);
    // (error, text) to two callbacks: onError gets the error, or "服务器返回数据为空！" when no text came;
    // onSuccess gets any text, also an empty one.
    static WebCallback SplitReply(std::function<void(std::string)> onSuccess,
                                  std::function<void(std::string)> onError);
    // A routine, not started: success calls onSuccess with the body; failure is only logged.
    static engine::Routine PostFormText(std::string url, WebFields form, WebTextCallback onSuccess);
    // The whole file (at most NetLimits::fileMaxBytes), or the file layer's error.
    static engine::files::ReadResult ReadFileBytes(const std::string& path);

    void onFrame() override { TickRandomTimers(); }

    struct ScaleStep {
        float factor;
        float seconds;
    };

   private:
    void StartBounce(engine::SceneObject* target, float delay, bool realTime,
                     const std::vector<ScaleStep>& steps);
    bool IsShaking(const engine::SceneObject* target) const;
    void EndShake(const engine::Ref<engine::SceneObject>& target);

    uint64_t stopCount_ = 0;  // StopAll calls, so a timer pass can tell it was stopped from a callback
};

}  // namespace game
