// Input, sound and collider switches of MgrTool.
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"

namespace game {
namespace {

void setUiInput(bool on) {
    for (engine::ui::EventCamera* camera : engine::ui::EventCamera::list()) {
        camera->useMouse = on;
        camera->useTouch = on;
    }
}

// The recognizer on an active loaded object (kept ones included), enabled or not.
engine::GestureRecognizer* findGestures() {
    return engine::World::current().findFirst<engine::GestureRecognizer>();
}

}  // namespace

void MgrTool::BlockUiInput(float seconds) {
    setUiInput(false);
    // Real time, so that input comes back even while the time scale is 0. The cameras are listed
    // anew when the call is due, so one added during the block is switched on too.
    DelayCall(
        seconds, [] { setUiInput(true); }, true);
}

void MgrTool::EnableGestures(bool enable) {
    engine::GestureRecognizer* gestures = findGestures();
    // Each of the two gesture switches works in one direction only: DisableGestures(true) is
    // undone by EnableGestures(true), not by DisableGestures(false).
    if (gestures && enable && !gestures->enabled()) gestures->setEnabled(true);
}

void MgrTool::DisableGestures(bool disable) {
    engine::GestureRecognizer* gestures = findGestures();
    if (gestures && disable && gestures->enabled()) gestures->setEnabled(false);
}

void MgrTool::MuteAll(bool mute) {
    // Reaches the sources active at this moment; one that becomes active later keeps its own mute
    // flag.
    for (engine::AudioSource* source : engine::AudioSource::allActive()) source->mute = mute;
}

void MgrTool::DisableCollidersBriefly(engine::SceneObject* target) {
    if (!target || target->destroyed()) return;
    // Held weakly because the list is copied into the delayed call, and a collider can be
    // destroyed before that runs.
    std::vector<engine::Ref<engine::Collider>> colliders;
    for (engine::Collider* c : target->getAllInChildren<engine::Collider>()) colliders.emplace_back(c);
    engine::log::info("colliders.Length : " + std::to_string(colliders.size()));
    for (auto& c : colliders) c->setEnabled(false);
    // A delayed call runs on the component that starts it, so the shared tool is preferred; this
    // one steps in when there is none.
    MgrTool* tool = App::Tool();
    (tool ? tool : this)
        ->DelayCall(
            0.1f,
            [colliders] {
                for (auto& c : colliders)
                    if (engine::Collider* live = c.get()) live->setEnabled(true);
            },
            true);
}

}  // namespace game
