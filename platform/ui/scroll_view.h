#pragma once

#include "platform/base/bounds.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/scroll_bar.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class CenterOnChild;
class Panel;

enum class Movement { Horizontal, Vertical, Unrestricted };
enum class DragEffect { None, Momentum, MomentumAndSpring };

// Drags the content of the panel on its object. Moving the content moves the panel's transform and shifts
// its clip offset the other way. Positions and momentum are in the panel's parent space (UI units under a
// root); everything runs on real time.
class ScrollView : public ComponentT<ScrollView>, public PointerHandler {
   public:
    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 1;   // glide velocity per drag velocity
    float dampenStrength = 9;   // springDampen strength of the glide
    float springStrength = 13;  // spring back inside the bounds

    static void declareFields(Fields<ScrollView>& f) {
        f("movement", &ScrollView::movement);
        f("dragEffect", &ScrollView::dragEffect);
        f("restrictWithinPanel", &ScrollView::restrictWithinPanel);
        f("disableDragIfFits", &ScrollView::disableDragIfFits);
        f("momentumAmount", &ScrollView::momentumAmount);
        f("dampenStrength", &ScrollView::dampenStrength);
        f("horizontalScrollBar", &ScrollView::horizontalScrollBar);
        f("verticalScrollBar", &ScrollView::verticalScrollBar);
    }

    Event<> onDragStarted;
    Event<> onDragFinished;  // once per release
    Event<> onMomentumMove;
    Event<> onStoppedMoving;  // the glide ended

    Ref<CenterOnChild> centerOnChild;
    // Optional bars, kept in step with the content.
    Ref<ScrollBar> horizontalScrollBar;
    Ref<ScrollBar> verticalScrollBar;

    // Bounds of the content (widgets below the panel) in the panel's local units.
    Bounds bounds() const;
    // Drag velocity averaged over about 0.1 s (UI units per second), or the glide velocity after release.
    Vec3 currentMomentum() const { return momentum_; }
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool isPressed() const { return pressed_; }
    bool isGliding() const { return gliding_; }

    void press(bool down);
    // Moves by the current pointer's delta (ui::current), converted through its UI camera.
    void drag();
    // Moves by a pixel delta through a camera (drag() uses it).
    void dragPixels(Vec2 pixelDelta, const Camera* camera);
    void scroll(Vec2 delta);
    void moveRelative(const Vec3& v);
    void moveAbsolute(const Vec3& v);
    void resetPosition();
    // Brings the content back within the panel: at once, or with a spring. False when already inside.
    bool restrictWithinBounds(bool instant);
    // The offset (parent space, allowed axes only) that brings the content inside.
    Vec3 constrainOffset() const;
    // How far the view has scrolled through the content on one axis: 0 at the start (left, or top), 1 at the
    // end; and moving there.
    float scrollFraction(bool vertical) const;
    void scrollToFraction(bool vertical, float fraction);

    void onPress(bool down) override { press(down); }
    void onDrag(Vec2) override { drag(); }
    void onScroll(Vec2 delta) override { scroll(delta); }

    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    // One frame of dt seconds: momentum averaging and the glide.
    void step(float dt);

    Panel* panel() const;

   private:
    Vec3 allowed(const Vec3& v) const;
    bool shouldMove() const;
    void stopSpring();
    void updateBars();

    bool pressed_ = false;
    bool dragStarted_ = false;
    bool gliding_ = false;
    bool draggedThisFrame_ = false;
    Vec3 momentum_;
    Vec3 frameDrag_;
    Vec3 startPosition_;
};

}  // namespace engine::ui
