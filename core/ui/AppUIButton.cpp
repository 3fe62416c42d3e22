/*
 * Places a corner button when it starts and answers its clicks. isBusy is the gate: it starts
 * true, and delayed calls through MgrTool clear it, first after the start and then after each
 * accepted click. An accepted click gives its feedback and then either runs the configured event
 * or loads a scene. The services taken from App are checked for null before use.
 */
#include "core/ui/AppUIButton.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "platform/base/log.h"

namespace game {
namespace {

void placeBack(const engine::Ref<engine::SceneObject>& back, engine::Vec3 at) {
    if (engine::SceneObject* b = back.get())
        b->transform().setLocalPosition(at);
    else
        engine::log::warning("AppUIButton: back is not set");
}

}  // namespace

void AppUIButton::onStart() {
    buttonCollider = object().get<engine::Collider>();
    engine::Collider* collider = buttonCollider.get();
    auto setOffset = [collider](engine::Vec2 offset) {
        if (collider)
            collider->setOffset(offset);
        else
            engine::log::warning("AppUIButton: buttonCollider is missing");
    };
    switch (_Side) {
        case CornerSide::TopLeft:
            setOffset({57, -57});
            Detection::PlaceIfExtremeAspect(&object(), DetectionSlot::Home, DetectionOrientation::LandScape);
            placeBack(back, {57, -57, 0});
            break;
        case CornerSide::TopRight: {
            setOffset({-57, -57});
            object().transform().setLocalPosition(engine::Vec3::zero());
            placeBack(back, {-57, -57, 0});
            engine::Ref<engine::SceneObject> self(&object());
            // Comes after the position is set to zero, so on an extreme aspect the button ends at
            // x = -50 instead of being put back to 0. The action holds a Ref and does nothing if
            // the object is gone.
            Detection::RunIfExtremeAspect(
                [self] {
                    if (engine::SceneObject* o = self.get()) o->transform().setLocalPosition({-50, 0, 0});
                },
                DetectionOrientation::LandScape);
            break;
        }
        default:
            break;
    }
    ClearBusyAfter(1);
}

void AppUIButton::ClearBusyAfter(float seconds) {
    // The button may be destroyed before the delay ends, for instance by the scene change it
    // started, so the call holds a Ref and not a plain pointer.
    engine::Ref<AppUIButton> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            seconds,
            [self] {
                if (AppUIButton* b = self.get()) b->isBusy = false;
            },
            false);
}

void AppUIButton::OnClick() {
    if (isBusy) return;
    // Set before any other work, so a click arriving while the event or the load runs is refused.
    isBusy = true;
    ClearBusyAfter(0.5f);
    MgrTool* tool = App::Tool();
    if (engine::SceneObject* b = back.get()) {
        if (tool) tool->PunchScale(b, 0, true);
    } else {
        engine::log::warning("AppUIButton: back is not set");
    }
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio("button_press", false, 1, 1, nullptr, false);
    // Configured listeners take the place of the scene load: _NextLevel is then ignored and UI
    // input is not blocked.
    if (_Event.persistentCount() > 0) {
        _Event.invoke();
        return;
    }
    // isBusy guards this button alone, so the other controls are blocked as well before the load.
    if (tool) tool->BlockUiInput(0.5f);
    if (MgrLevel* level = App::Level()) level->LoadScene(_NextLevel, 0.5f, _LoadType, 0, true, true);
}

}  // namespace game
