/*
 * Sets up a contact button for the current language and opens the matching page when it is
 * clicked. onStart shows one of two language objects and attaches OnButtonClick to _Button;
 * canClick then spaces out the clicks.
 */
#include "menus/parents/ContactUs.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "menus/parents/ParentLinks.h"
#include "platform/ui/listener.h"

namespace game {

void ContactUs::onStart() {
    // Captured by the callbacks in place of a bare this, so one that runs after the component is
    // gone does nothing.
    engine::Ref<ContactUs> self(this);
    Detection::RunIfExtremeAspect(
        [self] {
            if (ContactUs* c = self.get())
                if (engine::SceneObject* ok = c->_OK.get()) ok->transform().setLocalPosition({-125, -49, 0});
        },
        DetectionOrientation::LandScape);
    const bool chinese = CurrentLanguage() == LanguageType::Chinese;
    // The two flags are opposites, so one language object is on at a time, and languages other
    // than Chinese get the English one.
    if (engine::SceneObject* o = _Chinese.get()) o->setActive(chinese);
    if (engine::SceneObject* o = _English.get()) o->setActive(!chinese);
    if (engine::SceneObject* button = _Button.get())
        engine::ui::Listener::get(button)->onClickEvent.add([self](engine::SceneObject* b) {
            if (ContactUs* c = self.get()) c->OnButtonClick(b);
        });
}

void ContactUs::OnButtonClick(engine::SceneObject*) {
    if (!canClick) return;
    // Cleared before the page opens, so a quick second click returns at the test above until the
    // delayed call sets it again.
    canClick = false;
    MgrTool* tool = App::Tool();
    if (tool) tool->PunchScale(_Center.get(), 0, false);
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    engine::Ref<ContactUs> self(this);
    if (tool)
        tool->DelayCall(
            0.5f,
            [self] {
                if (ContactUs* c = self.get()) c->canClick = true;
            },
            false);
    OpenView(CurrentLanguage() == LanguageType::Chinese ? "contactus_cn" : "contactus_en");
}

engine::SceneObject* ContactUs::OpenView(const std::string& name) {
    return OpenPageUnderUiRoot("ContactUs", name, nullptr);
}

}  // namespace game
