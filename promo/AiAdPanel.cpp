/*
 * Runs the promotion strip from one routine started in onStart. AdTopShow downloads and parses the
 * configuration, has ChooseIds pick the app ids for this build, turns them into unit records and
 * hands one to each icon. Each check on the way ends the routine early, so the strip slides in
 * only after the icons have begun loading. The wiggle is a second, endless routine started by a
 * delayed call.
 */
#include "promo/AiAdPanel.h"

#include <string>
#include <utility>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "platform/base/color.h"
#include "platform/base/log.h"
#include "platform/net/reachability.h"
#include "platform/ui/widget.h"
#include "promo/AiAdIcon.h"
#include "promo/PromoFamily.h"
#include "promo/PromoPictures.h"
#include "promo/PromoState.h"

namespace game {
namespace {

using engine::log::info;

int32_t ownAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

}  // namespace

void AiAdPanel::onStart() { startRoutine(AdTopShow()); }

// The result points into message, so it is usable only while message lives and its lists stay put.
// General mode uses one list for all apps and must take out the running app's own id. Otherwise
// the list comes from the unit whose AppID is the running app's; with duplicates the last one
// wins. In both modes type 0 means the smart list, which is shuffled, and any other value the
// fixed list, kept in its given order.
std::vector<int32_t>* AiAdPanel::ChooseIds(AiAdMessage& message) {
    const int32_t own = ownAppId();
    if (message._GeneralMode) {
        const bool fixed = message._GeneralAdType != 0;
        std::vector<int32_t>& list = fixed ? message._GeneralFixedAdList : message._GeneralSmartAdList;
        std::erase(list, own);
        if (!fixed) ShuffleToFront(list);
        return &list;
    }
    const bool fixed = message.Type != 0;
    std::vector<int32_t>* chosen = nullptr;
    for (AdUnitMessage& unit : message.ADUnitMessages)
        if (unit.AppID == own) chosen = FamilyUnitList(unit, CurrentFamily(), fixed);
    if (chosen && !fixed) ShuffleToFront(*chosen);
    return chosen;
}

engine::Routine AiAdPanel::AdTopShow() {
    engine::Ref<engine::SceneObject> ad = _Ad;
    Detection::RunIfExtremeAspect(
        [ad] {
            if (engine::SceneObject* o = ad.get()) o->transform().setLocalPosition({240, -61.1f, 0});
        },
        DetectionOrientation::LandScape);
    if (engine::net::reachability() == engine::Reachability::NotReachable) co_return;
    PromoState& state = PromoState::current();
    MgrData* data = App::Data();
    state.AiAdUrl = data ? data->GetAiAdServerUrl() : std::string();
    co_await engine::wait::seconds(0.1);

    // The address base is read from the shared state again after the wait, since it may have been
    // changed while this routine was suspended.
    const std::string url = PromoState::current().AiAdUrl + "AdTopConfig.json";
    std::optional<std::string> text;
    // The callback writes to a local by reference; that holds because the routine's frame stays
    // alive while it awaits the request.
    WebCallback received = [&text](std::optional<std::string> error, std::optional<std::string> body) {
        if (!error) text = std::move(body);
    };
    co_await MgrTool::WebGet(url, std::nullopt, received);
    if (text)
        if (std::optional<AiAdMessage> parsed = ParseAiAdMessage(*text)) _AiAdMessage = std::move(parsed);
    info("AIAD :" + url);
    if (!_AiAdMessage) co_return;

    AiAdMessage& message = *_AiAdMessage;
    MaxNum = message.MaxNum;
    // Parsing has already limited the channels to 0..255, so the division gives 0 to 1: 51 becomes
    // 0.2.
    if (engine::SceneObject* bg = _BG.get())
        if (engine::ui::Widget* picture = bg->get<engine::ui::Widget>())
            picture->setColor({static_cast<float>(message.BGColor.r) / 255.f,
                               static_cast<float>(message.BGColor.g) / 255.f,
                               static_cast<float>(message.BGColor.b) / 255.f,
                               static_cast<float>(message.BGColor.a) / 255.f});

    std::vector<int32_t>* ids = ChooseIds(message);
    appIds = ids ? *ids : std::vector<int32_t>();
    // Too few ids ends the strip: MaxNum 3 with two ids stops here. A negative MaxNum gets past
    // this test, but Clamp turns it into 0 and the size check below stops it.
    if (static_cast<int64_t>(appIds.size()) < static_cast<int64_t>(MaxNum)) co_return;
    const int32_t count = Clamp(MaxNum, appIds);
    // The outer loop runs over the ids so that UnitList keeps their order. An id without a unit
    // adds nothing and one shared by two units adds both, which is why the size is checked
    // afterwards.
    for (int32_t j = 0; j < count; ++j)
        for (const AdUnitMessage& unit : message.ADUnitMessages)
            if (unit.AppID == appIds[static_cast<size_t>(j)]) UnitList.push_back(unit);
    info("AIAD :" + std::to_string(UnitList.size()));
    if (UnitList.size() != 3) co_return;

    std::vector<AiAdIcon*> icons;
    for (const engine::Ref<AiAdIcon>& icon : _Icons)
        if (AiAdIcon* i = icon.get()) icons.push_back(i);
    if (icons.size() < 3) {
        engine::log::error("AiAdPanel: _Icons needs 3 icons");
        co_return;
    }
    for (size_t i = 0; i < 3; ++i) icons[i]->Load(UnitList[i]);
    engine::Ref<AiAdPanel> self(this);
    // The panel may be gone when the delay ends, so the call goes through a Ref and checks it.
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            1.5f,
            [self] {
                if (AiAdPanel* p = self.get()) p->startRoutine(p->IE_ShakeAni());
            },
            false);
    if (engine::PositionTween* tween = _TweenPosition.get()) {
        tween->setEnabled(true);
        tween->playForward();
    } else {
        engine::log::error("AiAdPanel: _TweenPosition is missing");
    }
}

engine::Routine AiAdPanel::IE_ShakeAni() {
    for (;;) {
        // An empty slot still takes its 0.6 seconds, which keeps the rhythm steady: three slots
        // make a round of 1.8 + 2 = 3.8 seconds.
        for (size_t i = 0; i < _Icons.size(); ++i) {
            if (AiAdIcon* icon = _Icons[i].get()) icon->Shake();
            co_await engine::wait::seconds(0.6);
        }
        co_await engine::wait::seconds(2);
    }
}

}  // namespace game
