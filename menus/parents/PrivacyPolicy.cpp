/*
 * Wires the page's close, mask and link objects to handlers at start, skipping those that are not
 * set. Closing hands the page to the prefab manager. A link press goes through the kid lock and
 * leaves the result in gate_ for the next press to check.
 */
#include "menus/parents/PrivacyPolicy.h"

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "menus/parents/ParentLinks.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"
#include "promo/SafeOpenURL.h"

namespace game {

void PrivacyPolicy::onStart() {
    engine::Ref<PrivacyPolicy> self(this);
    for (engine::SceneObject* target : {_CloseButton.get(), _Mask.get()})
        if (target)
            engine::ui::Listener::get(target)->onClickEvent.add([self](engine::SceneObject* b) {
                if (PrivacyPolicy* p = self.get()) p->OnClose(b);
            });
    if (engine::SceneObject* link = _UrlButton.get())
        engine::ui::Listener::get(link)->onPressEvent.add([self](engine::SceneObject* b, bool pressed) {
            if (PrivacyPolicy* p = self.get()) p->OnUrlPress(b, pressed);
        });
}

void PrivacyPolicy::OnClose(engine::SceneObject*) {
    if (object().destroyPending()) return;
    if (MgrPrefab* prefab = App::Prefab()) prefab->DestroyAndUnload(&object(), 0);
}

void PrivacyPolicy::OnUrlPress(engine::SceneObject*, bool pressed) {
    if (!pressed) return;
    if (engine::SceneObject* g = gate_.get(); g && !g->destroyPending()) return;
    const double now = engine::Time::realTimeSinceStart();
    // A negative lastPress_ means no press yet, so the first one passes; after one at 10.0 s, a
    // press at 10.4 s is dropped and one at 10.7 s goes on.
    if (lastPress_ >= 0 && now - lastPress_ < 0.6) return;
    lastPress_ = now;
    const App* app = App::Instance();
    const std::string url = _Url.empty() && app ? app->_PrivacyUrl : _Url;
    // The address is captured by value, so the callback needs nothing from this page when it runs.
    gate_ = engine::Ref<engine::SceneObject>(OpenThroughKidLock([url] { SafeOpenURL::OpenURL(url); }));
}

}  // namespace game
