#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/panel.h"
#include "platform/ui/widget.h"
#include "promo/AdButton.h"
#include "promo/PosterMove.h"
#include "promo/PromoRecords.h"

namespace game {

// The full-screen promotion view: a carousel of posters and a scrolling grid of app icons from the shared
// "AdConfig.json". Closes by its close button or the back key; closing twice is harmless.
class AdView : public engine::ComponentT<AdView> {
   public:
    // At most this many tiles per opening; the rest are dropped with one line.
    static constexpr int kMaxPosters = 16;
    static constexpr int kMaxIcons = 64;

    engine::Ref<engine::SceneObject> _Root;
    engine::AssetRef<engine::TemplateAsset> _AdItem;
    engine::AssetRef<engine::TemplateAsset> _AdPoster;
    engine::Ref<engine::SceneObject> _Close;
    engine::Ref<engine::SceneObject> _MoveView;
    engine::Ref<engine::SceneObject> _PosterMove;
    engine::Ref<engine::ui::Widget> _BG;  // not read
    engine::Ref<engine::SceneObject> _Down;
    engine::Ref<AdButton> _AdButton;
    int32_t posterSpacing = 570;
    engine::Vec3 iconOrigin{-310, -345, 0};
    engine::Vec2 iconCell{122, 128};
    engine::Ref<PosterMove> posterMove;
    engine::Ref<engine::ui::Panel> movePanel;
    bool isClosing = false;

    static void declareFields(engine::Fields<AdView>& f) {
        f("_Root", &AdView::_Root);
        f("_AdItem", &AdView::_AdItem);
        f("_AdPoster", &AdView::_AdPoster);
        f("_Close", &AdView::_Close);
        f("_MoveView", &AdView::_MoveView);
        f("_PosterMove", &AdView::_PosterMove);
        f("_BG", &AdView::_BG);
        f("_Down", &AdView::_Down);
        f("_AdButton", &AdView::_AdButton);
        f("posterSpacing", &AdView::posterSpacing);
        f("iconOrigin", &AdView::iconOrigin);
        f("iconCell", &AdView::iconCell);
        f("posterMove", &AdView::posterMove);
        f("movePanel", &AdView::movePanel);
    }

    // Drops the own app and maybe the last entry of the shared list, then lays out its posters.
    void ShowPosters(std::vector<int32_t>& list);
    engine::Routine LoadPosters(std::vector<int32_t> list);
    engine::Routine LoadIcons(std::vector<int32_t> list);
    void OnCloseClick(engine::SceneObject* button);
    void Close();

    void onStart() override;

   private:
    float VisibleHeight() const;
    // The items of the configuration with this id, in order (a copy taken at creation).
    std::vector<const AdItemMessage*> ItemsOf(int32_t id) const;

    AdMessage message_;
};

}  // namespace game
