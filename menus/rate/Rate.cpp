/*
 * Wires one button to its tap handler: onStart shows the caption for the current language and adds
 * the click listener, and OnOkClick passes an accepted tap on to OpenRateUrl through the kid lock.
 * canClick is the state that separates accepted taps from the rest. The callbacks reach the
 * component through a Ref and do nothing when it yields null.
 */
#include "menus/rate/Rate.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "menus/parents/ParentLinks.h"
#include "menus/rate/RateUrl.h"
#include "platform/ui/listener.h"
#include "promo/SafeOpenURL.h"

namespace game {

void Rate::onStart() {
    engine::Ref<Rate> self(this);
    Detection::RunIfExtremeAspect(
        [self] {
            if (Rate* r = self.get())
                if (engine::SceneObject* ok = r->OK.get()) ok->transform().setLocalPosition({-325, -49, 0});
        },
        DetectionOrientation::LandScape);
    // Both captions go off first, so at most one shows whatever the scene had active.
    if (engine::SceneObject* o = _Chinese.get()) o->setActive(false);
    if (engine::SceneObject* o = _English.get()) o->setActive(false);
    engine::SceneObject* caption =
        CurrentLanguage() == LanguageType::Chinese ? _Chinese.get() : _English.get();
    if (caption) caption->setActive(true);
    if (engine::SceneObject* ok = OK.get())
        engine::ui::Listener::get(ok)->onClickEvent.add([self](engine::SceneObject* b) {
            if (Rate* r = self.get()) r->OnOkClick(b);
        });
}

void Rate::OnOkClick(engine::SceneObject*) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    MgrTool* tool = App::Tool();
    if (tool) tool->PunchScaleStrong(OK.get(), 0, false);
    if (!canClick) return;
    // Cleared before the page is opened, so a second tap inside the delay stops at the test above.
    canClick = false;
    engine::Ref<Rate> self(this);
    if (tool)
        tool->DelayCall(
            0.5f,
            [self] {
                if (Rate* r = self.get()) r->canClick = true;
            },
            false);
    OpenThroughKidLock(&Rate::OpenRateUrl);
}

void Rate::OpenRateUrl() {
    if (std::optional<std::string> url = RateUrlFor(CurrentExportType())) SafeOpenURL::OpenURL(*url);
}

}  // namespace game
