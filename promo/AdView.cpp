/*
 * Builds the promotion view from the shared configuration and takes it down again. onStart copies
 * the configuration, looks up the panel and the carousel, and starts one routine for posters and
 * one for icons. Each places a tile, waits briefly and checks its parent object again before the
 * next, since the scene may change during a wait. The close button and the quit event registered
 * by AdButton both end in Close, which lets the button resume and destroys this object.
 */
#include "promo/AdView.h"

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/listener.h"
#include "platform/ui/panel.h"
#include "promo/AdButton.h"
#include "promo/AdItem.h"
#include "promo/AdPoster.h"
#include "promo/FixAdView.h"
#include "promo/PosterMove.h"
#include "promo/PromoFamily.h"
#include "promo/PromoState.h"

namespace game {
namespace {

int32_t ownAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

engine::SceneObject* makeTile(const engine::AssetRef<engine::TemplateAsset>& tile,
                              engine::SceneObject* parent) {
    engine::SceneObject* prototype = tile ? tile->root() : nullptr;
    if (!prototype || !parent) return nullptr;
    engine::SceneObject* copy = engine::instantiate(prototype, parent, false);
    // The copy takes its parent's layer because cameras select widgets by culling mask.
    if (copy) copy->setLayer(parent->layer());
    return copy;
}

void cutLine(int tiles) { engine::log::warning("AdView: list cut to " + std::to_string(tiles) + " tiles"); }

}  // namespace

void AdView::onStart() {
    PromoState& state = PromoState::current();
    if (!state.Message) {
        engine::log::warning("AdView: no configuration");
        // Closing, not just returning, lets the waiting AdButton resume its cycle.
        Close();
        return;
    }
    // ItemsOf returns pointers into this copy, so they stay valid across the waits of the loaders
    // even if the shared message is replaced meanwhile.
    message_ = *state.Message;
    if (MgrTool* tool = App::Tool()) tool->DisableGestures(true);

    engine::SceneObject* moveView = _MoveView.get();
    movePanel = moveView ? moveView->get<engine::ui::Panel>() : nullptr;
    posterMove = _PosterMove ? _PosterMove->get<PosterMove>() : nullptr;
    if (!movePanel) engine::log::error("AdView: _MoveView has no panel");
    if (!posterMove) engine::log::error("AdView: _PosterMove has no PosterMove");
    if (FixAdView* fix = moveView ? moveView->get<FixAdView>() : nullptr) fix->Apply();

    Detection::PlaceIfExtremeAspect(_Close.get(), DetectionSlot::AdClose, DetectionOrientation::LandScape);

    // In random mode the lists are those PickPromotedApp drew earlier; otherwise they come
    // straight from the configuration.
    if (state.Message->Type != 0) {
        ShowPosters(state.RandomPosterList);
        startRoutine(LoadIcons(state.RandomList));
    } else {
        ShowPosters(state.Message->PosterList);
        // A null list means there are no fixed icons for this family, and the grid stays empty.
        if (std::vector<int32_t>* icons = FamilyFixedList(*state.Message, CurrentFamily()))
            startRoutine(LoadIcons(*icons));
    }

    if (engine::SceneObject* close = _Close.get()) {
        engine::ui::Listener* listener = engine::ui::Listener::get(close);
        listener->onClickEvent.clear();
        engine::Ref<AdView> self(this);
        listener->onClickEvent.add([self](engine::SceneObject* button) {
            if (AdView* v = self.get()) v->OnCloseClick(button);
        });
    } else {
        engine::log::error("AdView: _Close is missing");
    }

    if (engine::SceneObject* down = _Down.get())
        down->transform().setLocalPosition({0, 1 - VisibleHeight(), 0});
}

float AdView::VisibleHeight() const {
    engine::ui::Panel* panel = movePanel.get();
    // Without a panel the height counts as 0, so callers need no test of their own.
    return panel ? panel->viewSize().y : 0.f;
}

std::vector<const AdItemMessage*> AdView::ItemsOf(int32_t id) const {
    std::vector<const AdItemMessage*> items;
    for (const AdItemMessage& item : message_.ADItemMessages)
        if (item.AppID == id) items.push_back(&item);
    return items;
}

void AdView::ShowPosters(std::vector<int32_t>& list) {
    engine::log::info("poster" + std::to_string(list.size()));
    // This edits the shared list itself, so the removal lasts beyond this view. LoadPosters gets
    // its own copy, which later draws cannot change under it.
    std::erase(list, ownAppId());
    if (static_cast<int64_t>(list.size()) > static_cast<int64_t>(message_.PosterNum)) list.pop_back();
    if (!_AdPoster) {
        engine::log::error("AdView: _AdPoster is missing");
        return;
    }
    if (!posterMove) return;
    startRoutine(LoadPosters(list));
}

engine::Routine AdView::LoadPosters(std::vector<int32_t> list) {
    const int32_t own = ownAppId();
    int k = -1;
    int tiles = 0;
    for (int32_t id : list) {
        if (id == own) continue;
        ++k;
        for (const AdItemMessage* item : ItemsOf(id)) {
            PosterMove* carousel = posterMove.get();
            if (!carousel) co_return;
            if (tiles == kMaxPosters) {
                cutLine(tiles);
                co_return;
            }
            engine::SceneObject* tile = makeTile(_AdPoster, &carousel->object());
            AdPoster* poster = tile ? tile->get<AdPoster>() : nullptr;
            if (!poster) {
                engine::log::error("AdView: _AdPoster has no AdPoster");
                co_return;
            }
            ++tiles;
            poster->posterMove = carousel;
            poster->Load(*item);
            carousel->_PosterLists.emplace_back(tile);
            // Spreads the posters outwards from the centre: k = 0, 1, 2, 3, 4 gives s = 0, -1, 1,
            // -2, 2, so with a spacing of 570 x is 0, -570, 570, -1140, 1140. The order in
            // _PosterLists is therefore not left to right.
            const int s = k % 2 == 0 ? (k + 1) / 2 : -((k + 1) / 2);
            tile->transform().setLocalPosition({static_cast<float>(s * posterSpacing), -145, 0});
            co_await engine::wait::seconds(0.1);
        }
    }
}

engine::Routine AdView::LoadIcons(std::vector<int32_t> list) {
    if (!_AdItem) {
        engine::log::error("AdView: _AdItem is missing");
        co_return;
    }
    const int32_t own = ownAppId();
    int n = 0;
    int lastRow = 0;
    for (int32_t id : list) {
        if (id == own) continue;
        for (const AdItemMessage* item : ItemsOf(id)) {
            engine::SceneObject* parent = _MoveView.get();
            if (!parent) co_return;
            if (n == kMaxIcons) {
                cutLine(n);
                co_return;
            }
            // Six icons to a row: n = 13 gives row 2 and column 1, which with the default origin
            // and cell is x = -310 + 122 = -188 and y = -345 - 256 = -601.
            const int row = n / 6;
            const int col = n - 6 * row;
            lastRow = row;
            engine::SceneObject* tile = makeTile(_AdItem, parent);
            AdItem* icon = tile ? tile->get<AdItem>() : nullptr;
            if (!icon) {
                engine::log::error("AdView: _AdItem has no AdItem");
                co_return;
            }
            icon->Load(*item);
            tile->transform().setLocalPosition(
                iconOrigin +
                engine::Vec3{iconCell.x * static_cast<float>(col), -iconCell.y * static_cast<float>(row), 0});
            ++n;
            co_await engine::wait::seconds(0.06);
        }
    }
    if (engine::SceneObject* down = _Down.get()) {
        // c is the lower end of the grid plus a margin of 10. With lastRow 2 it is -345 - 384 - 10
        // = -739: a visible height of 600 is shorter than that, so _Down goes below the icons at
        // -738, while a height of 800 puts it at the panel's edge, -799.
        const float c = iconOrigin.y - iconCell.y * static_cast<float>(lastRow + 1) - 10;
        const float h = VisibleHeight();
        down->transform().setLocalPosition(h < -c ? engine::Vec3{0, c + 1, 0} : engine::Vec3{0, 1 - h, 0});
    }
}

void AdView::OnCloseClick(engine::SceneObject*) {
    // Clearing the handlers keeps more taps from queuing further closes during the 0.5 s delay.
    if (engine::SceneObject* close = _Close.get())
        if (engine::ui::Listener* listener = close->get<engine::ui::Listener>())
            listener->onClickEvent.clear();
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, false);
    MgrTool* tool = App::Tool();
    if (!tool) return;
    tool->PunchScaleSmall(_Close.get(), 0, false);
    engine::Ref<AdView> self(this);
    tool->DelayCall(
        0.5f,
        [self] {
            // The quit event may have closed the view before the delay ends, hence the weak check.
            if (AdView* v = self.get()) v->Close();
        },
        true);
}

void AdView::Close() {
    if (isClosing) return;
    // Set before anything else, so that a second call, from the delayed click or the quit event,
    // cannot resume the button twice.
    isClosing = true;
    if (AdButton* button = _AdButton.get()) button->ResumeFromView();
    _AdButton.reset();
    // Undoes the DisableGestures call made in onStart.
    if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
    if (!object().destroyPending()) engine::destroy(&object());
    engine::ResourceStore::current().releaseUnusedAssets();
    engine::ResourceStore::current().collectGarbage();
}

}  // namespace game
