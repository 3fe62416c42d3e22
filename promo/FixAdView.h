#pragma once

#include "platform/scene/component.h"

namespace game {

// Fits the promotion view to the screen: the view's root becomes 1024 units wide (its height h' = 1024 x
// H / W), and the icon panel on this object clips the band from m_TitleHeight below its origin down to h'
// below it.
class FixAdView : public engine::ComponentT<FixAdView> {
   public:
    float m_TitleHeight = 60;

    static void declareFields(engine::Fields<FixAdView>& f) { f("m_TitleHeight", &FixAdView::m_TitleHeight); }

    // Runs once; later calls do nothing.
    void Apply();
    bool applied() const { return applied_; }
    // The view's height h' in its own units (0 before Apply).
    float viewHeight() const { return viewHeight_; }

    void onStart() override { Apply(); }

   private:
    bool applied_ = false;
    float viewHeight_ = 0;
};

}  // namespace game
