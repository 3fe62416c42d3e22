/*
 * Places a corner button for its side of the screen and opens a page when clicked. onStart sets
 * the positions and releases isBusy after a second; OnClick takes isBusy for half a second and
 * calls OpenView, which leaves the loading to OpenPageUnderUiRoot and supplies the back-key
 * action. While isBusy is true, clicks are dropped.
 */
#include "menus/parents/ParentButton.h"

#include <memory>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "menus/parents/ParentInterface.h"
#include "menus/parents/ParentLinks.h"
#include "platform/scene/world.h"

namespace game {

void ParentButton::onStart() {
    buttonCollider = engine::Ref<engine::Collider>(object().get<engine::Collider>());
    engine::Collider* collider = buttonCollider.get();
    if (_Side == ParentButtonSide::TopRight) {
        // The collider and back get the same offset, so the touch area stays with the picture;
        // change both together.
        if (collider) collider->setOffset({-57, -57});
        object().transform().setLocalPosition({0, 0, 0});
        if (engine::SceneObject* b = back.get()) b->transform().setLocalPosition({-57, -57, 0});
        engine::Ref<ParentButton> self(this);
        // This moves the whole object, not the collider offset, so the two add up: at scale 1 the
        // touch area ends at x -50 - 57 = -107.
        Detection::RunIfExtremeAspect(
            [self] {
                if (ParentButton* p = self.get()) p->object().transform().setLocalPosition({-50, 0, 0});
            },
            DetectionOrientation::LandScape);
    } else {
        if (collider) collider->setOffset({57, -57});
        Detection::PlaceIfExtremeAspect(&object(), DetectionSlot::Home, DetectionOrientation::LandScape);
        if (engine::SceneObject* b = back.get()) b->transform().setLocalPosition({57, -57, 0});
    }
    engine::Ref<ParentButton> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            1,
            [self] {
                if (ParentButton* p = self.get()) p->isBusy = false;
            },
            false);
}

void ParentButton::OnClick() {
    if (isBusy) return;
    isBusy = true;
    MgrTool* tool = App::Tool();
    engine::Ref<ParentButton> self(this);
    if (tool) {
        tool->BlockUiInput(0.5f);
        tool->DelayCall(
            0.5f,
            [self] {
                if (ParentButton* p = self.get()) p->isBusy = false;
            },
            false);
        tool->PunchScale(back.get(), 0, true);
    }
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, true);
    OpenView(kView);
}

engine::SceneObject* ParentButton::OpenView(const std::string& name) {
    // The back key closes the view the way its close button does: gestures on, view destroyed.
    auto page = std::make_shared<engine::Ref<engine::SceneObject>>();
    // The close action has to be handed over before the page exists, so it captures a shared,
    // still empty Ref that is filled after the call. If opening fails the Ref stays null and the
    // action returns at once.
    engine::SceneObject* view = OpenPageUnderUiRoot("ParentButton", name, [page] {
        engine::SceneObject* o = page->get();
        if (!o) return;
        if (ParentInterface* v = o->get<ParentInterface>()) {
            v->CloseView();
            return;
        }
        // Reached only for a page without a ParentInterface; CloseView does both of these steps
        // itself.
        if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
        if (!o->destroyPending()) engine::destroy(o);
    });
    *page = engine::Ref<engine::SceneObject>(view);
    return view;
}

}  // namespace game
