/*
 * Runs a consent dialog as a chain: onStart hides the view and, for the matching build and
 * language, schedules ShowIfNeeded, which pauses the game and binds the buttons. Agreeing stores
 * the answer, waits, then restores the time scale and destroys the object; refusing asks the
 * engine to quit. The time scale is the shared state: ShowIfNeeded sets it to 0 and FinishAgree
 * sets it back to 1, so the agree path has to reach that method.
 */
#include "menus/parents/PrivacyView.h"

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "menus/parents/ParentLinks.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/engine/engine.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"
#include "promo/SafeOpenURL.h"

namespace game {

// The key's presence is the answer and its text is not read here, which is why SetAgreed(false)
// deletes the key instead of storing "false".
bool PrivacyView::HasAgreed() { return engine::Settings::hasKey(kAgreedKey); }

void PrivacyView::SetAgreed(bool agreed) {
    if (agreed) {
        engine::Settings::setString(kAgreedKey, "true");
        engine::Settings::save();
    } else {
        engine::Settings::deleteKey(kAgreedKey);
    }
}

void PrivacyView::onStart() {
    if (engine::SceneObject* view = _View.get()) view->setActive(false);
    const LanguageType language = CurrentLanguage();
    if (CurrentExportType() == ExportType::HuaWeiFree &&
        (language == LanguageType::Chinese || language == LanguageType::ChineseTraditional)) {
        engine::Ref<PrivacyView> self(this);
        if (MgrTool* tool = App::Tool())
            tool->DelayCall(
                3,
                [self] {
                    if (PrivacyView* v = self.get()) v->ShowIfNeeded();
                },
                false);
    }
    if (MgrTool* tool = App::Tool()) tool->DisableCollidersBriefly(&object());
}

void PrivacyView::ShowIfNeeded() {
    // Checked when the delay ends, not at start, so consent stored in the meantime keeps the view
    // hidden and the game running.
    const bool show = !HasAgreed();
    if (engine::SceneObject* view = _View.get()) view->setActive(show);
    if (!show) return;
    engine::Time::setTimeScale(0);
    Listen(_Agree.get(), &PrivacyView::OnAgree);
    Listen(_Refuse.get(), &PrivacyView::OnRefuse);
    Listen(_Url.get(), &PrivacyView::OnUrlClick);
    for (const engine::Ref<engine::SceneObject>& link : _ChildUrl)
        Listen(link.get(), &PrivacyView::OnChildUrlClick);
}

// Takes a method pointer so that all buttons share one guarded callback; an unset target is
// skipped.
void PrivacyView::Listen(engine::SceneObject* target, void (PrivacyView::*handler)(engine::SceneObject*)) {
    if (!target) return;
    engine::Ref<PrivacyView> self(this);
    engine::ui::Listener::get(target)->onClickEvent.add([self, handler](engine::SceneObject* clicked) {
        if (PrivacyView* v = self.get()) (v->*handler)(clicked);
    });
}

void PrivacyView::OnAgree(engine::SceneObject*) {
    engine::log::info("同意");
    // Both buttons lose their click handlers first, so in the second before the view goes a
    // further tap can neither agree twice nor refuse.
    for (engine::SceneObject* button : {_Refuse.get(), _Agree.get()})
        if (button)
            if (engine::ui::Listener* l = button->get<engine::ui::Listener>()) l->onClickEvent.clear();
    SetAgreed(true);
    MgrTool* tool = App::Tool();
    if (!tool) {
        FinishAgree();
        return;
    }
    tool->PunchScale(_Agree.get(), 0, true);
    engine::Ref<PrivacyView> self(this);
    // The last argument picks real time: the time scale is still 0 here, so a scaled delay would
    // not end.
    tool->DelayCall(
        1,
        [self] {
            if (PrivacyView* v = self.get()) v->FinishAgree();
        },
        true);
}

void PrivacyView::FinishAgree() {
    engine::Time::setTimeScale(1);
    if (!object().destroyPending()) engine::destroy(&object());
}

void PrivacyView::OnRefuse(engine::SceneObject*) {
    engine::log::info("拒绝");
    engine::requestQuit();
}

void PrivacyView::OnUrlClick(engine::SceneObject*) {
    engine::log::info("跳转");
    const App* app = App::Instance();
    SafeOpenURL::OpenURL(m_url.empty() && app ? app->_ChannelPrivacyUrl : m_url);
}

void PrivacyView::OnChildUrlClick(engine::SceneObject*) {
    const App* app = App::Instance();
    SafeOpenURL::OpenURL(m_ChildUrl.empty() && app ? app->_PrivacyUrl : m_ChildUrl);
}

}  // namespace game
