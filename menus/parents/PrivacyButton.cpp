/*
 * Turns one of two language looks on at start and makes a click on it open a page. The language is
 * read again at each click, so the page follows the setting at that moment while the look stays as
 * chosen at start. Every callback holds a Ref and tests it before use, since it may run after the
 * button is gone.
 */
#include "menus/parents/PrivacyButton.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "menus/parents/ParentLinks.h"
#include "platform/ui/listener.h"

namespace game {

void PrivacyButton::onStart() {
    engine::Ref<PrivacyButton> self(this);
    Detection::RunIfExtremeAspect(
        [self] {
            if (PrivacyButton* p = self.get())
                if (engine::SceneObject* ok = p->_OK.get()) ok->transform().setLocalPosition({-225, -49, 0});
        },
        DetectionOrientation::LandScape);
    engine::SceneObject* look = CurrentLanguage() == LanguageType::Chinese ? _Chinese.get() : _English.get();
    if (!look) return;
    look->setActive(true);
    engine::ui::Listener::get(look)->onClickEvent.add([self](engine::SceneObject* b) {
        if (PrivacyButton* p = self.get()) p->OnButtonClick(b);
    });
}

// canClick closes before any other work and the delayed call reopens it: at normal time scale,
// after a click at 2.0 s one at 2.3 s is dropped and one at 2.6 s counts.
void PrivacyButton::OnButtonClick(engine::SceneObject*) {
    if (!canClick) return;
    canClick = false;
    MgrTool* tool = App::Tool();
    if (tool) tool->PunchScale(_Center.get(), 0, false);
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    engine::Ref<PrivacyButton> self(this);
    if (tool)
        tool->DelayCall(
            0.5f,
            [self] {
                if (PrivacyButton* p = self.get()) p->canClick = true;
            },
            false);
    OpenView(CurrentLanguage() == LanguageType::Chinese ? "privacy_chinese" : "privacy_english");
}

engine::SceneObject* PrivacyButton::OpenView(const std::string& name) {
    return OpenPageUnderUiRoot("PrivacyButton", name, nullptr);
}

}  // namespace game
