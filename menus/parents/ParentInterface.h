#pragma once

#include <cstdint>
#include <string>

#include "core/ui/ViewBase.h"
#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace game {

enum class ParentInterfaceOrientation : int32_t { portrait, landscape };

// The parents' area: rate, contact, terms, privacy, (HuaWeiFree in Chinese) report and, where required, the
// filing number, each opening its outside page 0.6 s after the tap, behind the parental gate while the kid
// lock is on; one entry at a time. The game's gestures are off while the view stands.
//
// Kept as designed: entries react from 0.5 s of real time after the start. Mended: a missing language child
// falls back to "EN", then to the entry itself (with a warning); a step due after the view is gone opens
// nothing; CloseView acts once; the filing number shows as plain text of at most 64 characters.
class ParentInterface : public engine::ComponentT<ParentInterface, ViewBase> {
   public:
    static constexpr size_t kMaxIcpChars = 64;

    ParentInterfaceOrientation _Orientation = ParentInterfaceOrientation::landscape;
    engine::Ref<engine::SceneObject> _Title;
    engine::Ref<engine::SceneObject> _Rate;
    engine::Ref<engine::SceneObject> _ContactUs;
    engine::Ref<engine::SceneObject> _TermsOfUse;
    engine::Ref<engine::SceneObject> _PrivacyPolicy;
    engine::Ref<engine::SceneObject> _ReportComplain;
    engine::Ref<engine::ui::Label> _ICP;
    engine::Ref<engine::SceneObject> _Close;
    bool isBusy = true;
    engine::Ref<engine::SceneObject> termsButton;
    engine::Ref<engine::SceneObject> privacyButton;
    std::string icpUrl;

    static void declareFields(engine::Fields<ParentInterface>& f) {
        declareBaseFields(f);
        f("_Orientation", &ParentInterface::_Orientation);
        f("_Title", &ParentInterface::_Title);
        f("_Rate", &ParentInterface::_Rate);
        f("_ContactUs", &ParentInterface::_ContactUs);
        f("_TermsOfUse", &ParentInterface::_TermsOfUse);
        f("_PrivacyPolicy", &ParentInterface::_PrivacyPolicy);
        f("_ReportComplain", &ParentInterface::_ReportComplain);
        f("_ICP", &ParentInterface::_ICP);
        f("_Close", &ParentInterface::_Close);
        f("isBusy", &ParentInterface::isBusy);
    }

    void onCreate() override;
    void StartView() override;
    // Gestures on and the view destroyed, once.
    void CloseView();
    void PlaceCloseButton();

    void OnRateClick(engine::SceneObject*);
    void OnContactClick(engine::SceneObject*);
    void OnTermsClick(engine::SceneObject*);
    void OnPrivacyClick(engine::SceneObject*);
    void OnReportClick(engine::SceneObject*);
    void OnIcpClick(engine::SceneObject*);
    void OnCloseClick(engine::SceneObject*);

   private:
    using Step = void (ParentInterface::*)();
    void ShowFilingNumber();
    void Layout();
    void ShowReportEntry();
    engine::SceneObject* LanguageChild(engine::SceneObject* entry);
    void Listen(engine::SceneObject* target, void (ParentInterface::*handler)(engine::SceneObject*));
    void Entry(engine::SceneObject* bounced, float delay, Step step);
    void OpenRate();
    void OpenContact();
    void OpenTerms();
    void OpenPrivacy();
    void OpenReport();
    void OpenIcp();

    bool closed_ = false;
};

}  // namespace game
