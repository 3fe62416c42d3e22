#pragma once

#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"

namespace engine::ui {

class ScrollView;

// Centres a child of its object in the scroll view above it after every drag: while enabled it is the scroll
// view's centerOnChild and recenter() runs on onDragFinished. Without a scroll view above, it warns and
// switches itself off.
class CenterOnChild : public ComponentT<CenterOnChild> {
   public:
    float springStrength = 8;
    Event<> onFinished;            // the spring arrived
    Event<SceneObject*> onCenter;  // a child was chosen
    Ref<SceneObject> centeredObject;

    static void declareFields(Fields<CenterOnChild>& f) {
        f("springStrength", &CenterOnChild::springStrength);
    }

    // Springs the panel so the active child nearest the panel's centre, once the pending glide would have
    // ended, sits in the middle.
    virtual void recenter();
    // Springs the panel so that child sits in the middle.
    void centerOn(SceneObject* child);

    ScrollView* scrollView() const { return scrollView_.get(); }

    void onEnable() override;
    void onDisable() override;

   private:
    Ref<ScrollView> scrollView_;
    uint64_t token_ = 0;
};

}  // namespace engine::ui
