/*
 * Counts its own starts in the settings and, past a threshold, turns on a rating prompt. onStart
 * picks the platform badge and the language texts, and BindButtons attaches the handlers after a
 * delay. Both answers write the stored count after onStart has already raised it, so their -7 is
 * what the next start reads. gate_ carries state from one OK tap to the next.
 */
#include "menus/rate/CenterRate.h"

#include <cstdint>
#include <string>

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "menus/parents/ParentLinks.h"
#include "menus/rate/Rate.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/scene/world.h"
#include "platform/ui/listener.h"

namespace game {

int CenterRate::GetInterval() { return engine::Settings::getInt(kIntervalKey, 0); }
void CenterRate::SetInterval(int value) { engine::Settings::setInt(kIntervalKey, value); }

void CenterRate::onStart() {
    if (engine::SceneObject* all = _All.get()) all->setActive(false);
    const ExportType type = CurrentExportType();
    if (type == ExportType::GoogleFree || type == ExportType::GooglePaid || type == ExportType::ApplePay)
        return;
    if (type == ExportType::AmazonFree || type == ExportType::AmazonPaid) ShowPlatform(1);
    if (type == ExportType::HuaWeiFree || type == ExportType::HuaWeiPaid) ShowPlatform(2);
    const int count = GetInterval();
    engine::log::info("CenterRateInterval : " + std::to_string(count));
    // With _Num at 2, a fresh count passes 0, 1 and 2 silently and the fourth start, reading 3,
    // shows the prompt; after -7, ten starts stay silent and the eleventh shows it.
    if (count > _Num) {
        if (engine::SceneObject* all = _All.get()) all->setActive(true);
        const LanguageType language = CurrentLanguage();
        const ObjectList& texts = language == LanguageType::Chinese              ? _Chinese
                                  : language == LanguageType::ChineseTraditional ? _ChineseTr
                                                                                 : _English;
        for (const engine::Ref<engine::SceneObject>& t : texts)
            if (engine::SceneObject* o = t.get()) o->setActive(true);
        engine::Ref<CenterRate> self(this);
        if (MgrTool* tool = App::Tool())
            tool->DelayCall(
                1,
                [self] {
                    if (CenterRate* c = self.get()) c->BindButtons();
                },
                false);
    }
    // Also raised when the prompt shows, so one left unanswered comes back at the next start; at
    // INT32_MAX the count stays put instead of overflowing.
    SetInterval(count < INT32_MAX ? count + 1 : count);
}

// Of the first three entries, the one at index badge goes on and the others off; unset and later
// entries are left alone, and the list may be shorter.
void CenterRate::ShowPlatform(int badge) {
    for (size_t i = 0; i < _Platforms.size() && i < 3; ++i)
        if (engine::SceneObject* o = _Platforms[i].get()) o->setActive(int(i) == badge);
}

void CenterRate::BindButtons() {
    engine::Ref<CenterRate> self(this);
    if (engine::SceneObject* ok = _OK.get())
        engine::ui::Listener::get(ok)->onClickEvent.add([self](engine::SceneObject* b) {
            if (CenterRate* c = self.get()) c->OnOkClick(b);
        });
    if (engine::SceneObject* late = _Late.get())
        engine::ui::Listener::get(late)->onClickEvent.add([self](engine::SceneObject* b) {
            if (CenterRate* c = self.get()) c->OnLateClick(b);
        });
}

void CenterRate::OnOkClick(engine::SceneObject*) {
    // A gate already being destroyed no longer counts, so OK works again once it has been closed.
    if (engine::SceneObject* g = gate_.get(); g && !g->destroyPending()) return;
    engine::Ref<CenterRate> self(this);
    gate_ = engine::Ref<engine::SceneObject>(OpenThroughKidLock([self] {
        if (CenterRate* c = self.get()) c->OpenRateAndClose();
    }));
}

void CenterRate::OpenRateAndClose() {
    Rate::OpenRateUrl();
    SetInterval(-7);
    if (!object().destroyPending()) engine::destroy(&object());
}

void CenterRate::OnLateClick(engine::SceneObject*) {
    SetInterval(-7);
    if (!object().destroyPending()) engine::destroy(&object());
}

}  // namespace game
