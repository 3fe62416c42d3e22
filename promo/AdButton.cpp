/*
 * Runs the cycle of a menu's promotion button through routines and per-frame checks. LoadAdConfig
 * fetches the configuration into the shared PromoState, picks an app, loads its picture and starts
 * the slide-in; onFrame then measures the display time, reverses the slide and, by a delayed call,
 * starts the next pass. A tap goes through OnClick to OpenView, which in loop mode pauses the
 * cycle by clearing isShow until the view calls ResumeFromView. Delayed and event callbacks hold
 * an engine::Ref and test it, because the button may be destroyed before they run.
 */
#include "promo/AdButton.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrData.h"
#include "core/resources/MgrResource.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "core/ui/QuitApp.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/net/reachability.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"
#include "platform/ui/root.h"
#include "platform/ui/texture.h"
#include "promo/AdView.h"
#include "promo/PromoFamily.h"
#include "promo/PromoPictures.h"
#include "promo/PromoState.h"

namespace game {
namespace {

using engine::log::info;

// Without an App instance this gives 0, the same value PickPromotedApp uses for "no app".
int32_t ownAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

bool reachable() { return engine::net::reachability() != engine::Reachability::NotReachable; }

// The scene's main UI root, where the view is placed.
engine::SceneObject* sceneUiRoot() {
    for (engine::ui::Root* r : engine::ui::Root::list())
        if (r->object().name() == "UI Root") return &r->object();
    return nullptr;
}

}  // namespace

void AdButton::onStart() {
    startRoutine(LoadAdConfig());
    if (_LoopShow) isShow = true;
    AddClick();
}

// Adds a handler without removing an earlier one. OnClick empties the list before RebindClick
// leads back here, which keeps this button's handler registered once.
void AdButton::AddClick() {
    engine::SceneObject* button = _Button.get();
    if (!button) {
        engine::log::error("AdButton: _Button is missing");
        return;
    }
    engine::Ref<AdButton> self(this);
    engine::ui::Listener::get(button)->onClickEvent.add([self](engine::SceneObject* b) {
        if (AdButton* a = self.get()) a->OnClick(b);
    });
}

engine::Routine AdButton::LoadAdConfig() {
    elapsed = 0;
    Detection::PlaceIfExtremeAspect(_Ad.get(), DetectionSlot::Ad, DetectionOrientation::LandScape);
    if (!reachable()) {
        // Offline, the pass ends early and a retry is due soon: with showTime 6.3, elapsed starts
        // at 5.3, so onFrame waits about one second more. A shownAt of 0 makes the display time
        // look long over once the game has run 6.3 s.
        elapsed = showTime - 1;
        shownAt = 0;
        info("show");
        co_return;
    }
    PromoState& state = PromoState::current();
    // needFetch is cleared only after a body has parsed, so a failed download or unreadable text
    // is tried again on the next pass, while an older message stays in use.
    if (needFetch) {
        MgrData* data = App::Data();
        state.AdUrlRoot = data ? data->GetAdServerUrl() : std::string();
        co_await engine::wait::seconds(0.1);
        const std::string url = state.AdUrlRoot + "AdConfig.json";
        std::optional<std::string> text;
        // The callback writes into a local of this routine, which stays alive in the coroutine
        // frame while WebGet is awaited. On an error text remains empty.
        WebCallback received = [&text](std::optional<std::string> error, std::optional<std::string> body) {
            if (!error) text = std::move(body);
        };
        co_await MgrTool::WebGet(url, std::nullopt, received);
        info(url);
        if (text) {
            if (std::optional<AdMessage> parsed = ParseAdMessage(*text)) {
                state.Message = std::move(parsed);
                needFetch = false;
            }
        }
    } else if (state.Message) {
        info("不在从服务器拉取，广告json已经缓存到本地。");
    } else {
        // The shared state has no message although no fetch was due, so the next pass must fetch.
        needFetch = true;
    }
    if (!state.Message) co_return;

    const int32_t promoted = PickPromotedApp(*state.Message);
    const int32_t own = ownAppId();
    // A copy: the shared record may be replaced while a picture loads.
    const std::vector<AdItemMessage> items = state.Message->ADItemMessages;
    // Finding the promoted app does not end the loop, because the own app's entry may come later
    // and can carry a new ICP to store.
    for (const AdItemMessage& item : items) {
        if (promoted != 0 && item.AppID == promoted) {
            std::optional<std::string> url =
                PictureAddress(kAdPictureFolder, state.AdUrlRoot, ButtonPictureName(item));
            if (!url) continue;
            PictureReply reply;
            co_await RequestPicture(*url, &reply);
            if (!reply.error.empty()) {
                info(reply.error);
                continue;
            }
            engine::SceneObject* button = _Button.get();
            engine::ui::Texture* texture = button ? button->get<engine::ui::Texture>() : nullptr;
            if (!texture) co_return;
            // The widget lets go of the old picture first, so that the release below can find it
            // unused. Meanwhile the new one is held by reply.
            texture->setMainTexture(nullptr);
            engine::ResourceStore::current().releaseUnusedAssets();
            engine::ResourceStore::current().collectGarbage();
            texture->setMainTexture(reply.texture);
            engine::PositionTween* tween = _Tween.get();
            if (!_LoopShow) {
                if (tween) {
                    tween->setEnabled(true);
                    tween->playForward();
                }
            } else if (isShow) {
                // isShow is tested only after the waits: if HideButton or OpenView cleared it
                // during the download, the picture changes but does not slide in. Taking the time
                // here keeps loading out of the display time.
                shownAt = static_cast<float>(engine::Time::timeSinceStart());
                if (tween) {
                    tween->setEnabled(true);
                    // The slide-out leaves _DownAni on the tween, so the curve has to be set again
                    // before each slide-in.
                    tween->curve = _UpAni;
                    tween->playForward();
                }
            }
        } else if (item.AppID == own && !item.ICP.empty()) {
            if (MgrData* data = App::Data()) {
                if (item.ICP != data->GetProductIcp()) data->SetProductIcp(item.ICP);
                info("ICP备案号：" + data->GetProductIcp());
            }
        }
    }
    info("show");
}

int32_t AdButton::PickPromotedApp(const AdMessage& message) {
    const int32_t own = ownAppId();
    if (message.Type == 0) {
        const std::vector<int32_t>& list = message.PosterList;
        int32_t id = 0;
        // Takes the first entry, or the second if the first is the own app. With own id 5, {5, 8}
        // gives 8, while {5} and {5, 5} both end as 0.
        if (!list.empty()) id = list[0] != own ? list[0] : (list.size() > 1 ? list[1] : 0);
        return id == own ? 0 : id;
    }
    PromoState& state = PromoState::current();
    std::vector<int32_t> posters;
    for (const AdItemMessage& item : message.ADItemMessages)
        if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
    state._PosterMaxNum = message.PosterNum;
    // Below 4 nothing is promoted, and both shared lists keep what an earlier draw left in them.
    if (state._PosterMaxNum < 4) return 0;
    CutAndShuffle(posters, Clamp(state._PosterMaxNum, posters));
    // The promoted app is the front of the very list that AdView later reads, so the app on the
    // button is also the first poster laid out.
    state.RandomPosterList = posters;
    const int32_t promoted = posters.empty() ? 0 : posters.front();

    const PromoFamily family = CurrentFamily();
    std::vector<int32_t> icons;
    if (family != PromoFamily::None) {
        state._MaxNum = FamilyIconCount(message, family, state._MaxNum);
        for (const AdItemMessage& item : message.ADItemMessages)
            if (item.RandomAd && !FamilyAddress(item, family).empty()) icons.push_back(item.AppID);
    }
    // The own app goes before the count is clamped, so it cannot take up one of the icon places.
    if (auto at = std::find(icons.begin(), icons.end(), own); at != icons.end()) icons.erase(at);
    info(std::to_string(icons.size()));
    CutAndShuffle(icons, Clamp(state._MaxNum, icons));
    state.RandomList = icons;
    return promoted;
}

// Waits in two stages: elapsed must first pass showTime, then the time since the slide-in must
// reach minShowTime. The second test matters because elapsed also runs while the picture is still
// loading.
void AdButton::onFrame() {
    if (!_LoopShow || !isShow) return;
    if (elapsed <= showTime) {
        elapsed += static_cast<float>(engine::Time::delta());
        return;
    }
    const float since = static_cast<float>(engine::Time::timeSinceStart()) - shownAt;
    if (since >= minShowTime) {
        // Restarting both counters keeps this branch from running again on the following frames
        // while the slide-out plays.
        shownAt = 0;
        elapsed = 0;
        if (engine::PositionTween* tween = _Tween.get()) {
            tween->curve = _DownAni;
            tween->playReverse();
        }
        engine::Ref<AdButton> self(this);
        // The reload comes 0.3 s after the slide-out starts, and ReloadIfShown drops it if the
        // button was hidden in between.
        if (MgrTool* tool = App::Tool())
            tool->DelayCall(
                0.3f,
                [self] {
                    if (AdButton* b = self.get()) b->ReloadIfShown();
                },
                true);
    } else {
        // Winds the counter back by the missing display time. If loading took 2 s, elapsed is
        // about 6.3 but since only 4.3, so elapsed falls to 4.3 and the picture stays for two more
        // seconds.
        elapsed -= minShowTime - since;
    }
}

// With the handlers cleared, further taps do nothing until RebindClick adds one again. It is
// called even when no view opens, so the button does not stay dead.
void AdButton::OnClick(engine::SceneObject*) {
    if (engine::SceneObject* button = _Button.get())
        if (engine::ui::Listener* listener = button->get<engine::ui::Listener>())
            listener->onClickEvent.clear();
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    if (reachable() && PromoState::current().Message) OpenView();
    RebindClick();
}

void AdButton::OpenView() {
    MgrResource* resources = App::Resource();
    engine::AssetRef<engine::TemplateAsset> asset =
        resources ? resources->Load<engine::TemplateAsset>(kViewTemplate, ResourceRoot::Root)
                  : engine::AssetRef<engine::TemplateAsset>();
    engine::SceneObject* prototype = asset ? asset->root() : nullptr;
    if (!prototype) {
        engine::log::error(std::string("AdButton: no template \"") + kViewTemplate + "\"");
        return;
    }
    engine::SceneObject* root = sceneUiRoot();
    const engine::Vec3 at = root ? root->transform().position() : engine::Vec3::zero();
    engine::SceneObject* viewObject = engine::instantiate(prototype, at, engine::Quat::identity());
    AdView* view = viewObject ? viewObject->get<AdView>() : nullptr;
    if (!view) {
        engine::log::error(std::string("AdButton: the template \"") + kViewTemplate + "\" has no AdView");
        if (viewObject) engine::destroy(viewObject);
        return;
    }
    // AdView::Close calls ResumeFromView through this reference; without it a looping button would
    // stay paused.
    view->_AdButton = this;
    if (MgrTool* tool = App::Tool()) tool->BlockUiInput(0.5f);
    if (engine::PositionTween* tween = _Tween.get()) tween->playReverse();
    if (QuitApp* quit = engine::findFirst<QuitApp>()) {
        engine::Ref<AdView> ref(view);
        quit->AddQuitEvent(viewObject, [ref] {
            if (AdView* v = ref.get()) v->Close();
        });
    }
    if (_LoopShow) {
        // Leaves both waits of onFrame already run out (elapsed 7.3 against 6.3), so when
        // ResumeFromView sets isShow the next frame goes straight on to a new pass.
        shownAt = 0;
        isShow = false;
        elapsed = showTime + 1;
    }
}

void AdButton::RebindClick() {
    engine::Ref<AdButton> self(this);
    // The reference is passed as a parameter, not captured: parameters are copied into the
    // coroutine frame, while captures would die with the temporary lambda before the wait ends.
    startRoutine([](engine::Ref<AdButton> button) -> engine::Routine {
        co_await engine::wait::seconds(0.3);
        if (AdButton* b = button.get()) b->AddClick();
    }(self));
}

void AdButton::Reload() { startRoutine(LoadAdConfig()); }

void AdButton::HideButton() {
    isShow = false;
    if (engine::PositionTween* tween = _Tween.get()) {
        tween->curve = _DownAni;
        tween->playReverse();
    }
    // Ends the first wait, but shownAt is kept, so after ShowButton the minimum time since the
    // last slide-in still has to pass.
    elapsed = showTime + 1;
}

void AdButton::ShowButton() { isShow = true; }

void AdButton::ReloadIfShown() {
    if (isShow) startRoutine(LoadAdConfig());
}

void AdButton::ResumeFromView() {
    if (_LoopShow)
        isShow = true;
    else
        startRoutine(LoadAdConfig());
}

}  // namespace game
