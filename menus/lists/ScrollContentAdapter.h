#pragma once

#include <cstdint>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace engine {
class Transform;
namespace ui {
class Panel;
}  // namespace ui
}  // namespace engine

namespace game {

enum class AutoCenterType : int32_t { Normal = 0, Constraint = 1 };

// Centres a list's content on one item after every swipe. The item nearest the predicted stop point is
// locked at the first recentre after a drag and kept while the list still glides; in Constraint mode the
// list never springs past its ends (scrollLimits, panel positions at the two ends).
class ScrollContentAdapter : public engine::ComponentT<ScrollContentAdapter, engine::ui::CenterOnChild> {
   public:
    AutoCenterType autoCenterType = AutoCenterType::Constraint;
    engine::Ref<engine::ui::Widget> contentWidget;
    bool isVertical = false;
    engine::Vec4 scrollLimits;
    bool isMoving = false;
    int lockedIndex = -1;

    static void declareFields(engine::Fields<ScrollContentAdapter>& f);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void recenter() override { Recenter(); }
    void Recenter();
    void CenterOnChild(engine::Transform* item);
    // The panel position CenterOn would spring to (zero when anything is missing); records the item.
    engine::Vec3 GetCenterOffset(engine::Transform* item);
    void ResetLock();
    void OnDragFinished();
    void ComputeLimits();
    void PadItems();
    // Width and height in world units of the screen seen by an orthographic camera of size 7.68.
    static engine::Vec2 GetScreenWorldSize();

    engine::ui::ScrollView* scrollViewInUse() const { return view_.get(); }

   private:
    void CenterOn(engine::Transform* item, const engine::Vec3& centre);
    engine::Vec3 TargetFor(engine::Transform& item, const engine::Vec3& centre) const;
    engine::ui::Panel* PanelOf() const;
    bool FindScrollView();
    void Register();
    void Unregister();

    engine::Ref<engine::ui::ScrollView> view_;
    uint64_t dragFinishedToken_ = 0;
    uint64_t horizontalBarToken_ = 0;
    uint64_t verticalBarToken_ = 0;
    uint64_t dragStartedToken_ = 0;
};

}  // namespace game
