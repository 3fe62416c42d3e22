#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// The privacy consent of HuaWeiFree builds in Chinese and traditional Chinese: 3 s after the start, until
// agreed, it pauses the game and asks. Agreeing is stored in "PrivacyView" (saved at once) and the view
// goes 1 s of real time later; refusing quits the game and stores nothing.
//
// Mended: its links go through the guarded opener, so the kid lock puts the gate in front of them. Empty
// addresses mean the build's channel privacy page (m_url) and privacy page (m_ChildUrl).
class PrivacyView : public engine::ComponentT<PrivacyView> {
   public:
    static constexpr const char* kAgreedKey = "PrivacyView";

    engine::Ref<engine::SceneObject> _View;
    engine::Ref<engine::SceneObject> _Agree;
    engine::Ref<engine::SceneObject> _Refuse;
    engine::Ref<engine::SceneObject> _Url;
    std::vector<engine::Ref<engine::SceneObject>> _ChildUrl;
    std::string m_url;
    std::string m_ChildUrl;

    static void declareFields(engine::Fields<PrivacyView>& f) {
        f("_View", &PrivacyView::_View);
        f("_Agree", &PrivacyView::_Agree);
        f("_Refuse", &PrivacyView::_Refuse);
        f("_Url", &PrivacyView::_Url);
        f("_ChildUrl", &PrivacyView::_ChildUrl);
        f("m_url", &PrivacyView::m_url);
        f("m_ChildUrl", &PrivacyView::m_ChildUrl);
    }

    static bool HasAgreed();
    static void SetAgreed(bool agreed);

    void onStart() override;
    void ShowIfNeeded();
    void OnAgree(engine::SceneObject*);
    void FinishAgree();
    void OnRefuse(engine::SceneObject*);
    void OnUrlClick(engine::SceneObject*);
    void OnChildUrlClick(engine::SceneObject*);

   private:
    void Listen(engine::SceneObject* target, void (PrivacyView::*handler)(engine::SceneObject*));
};

}  // namespace game
