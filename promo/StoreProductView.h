#pragma once

#include <functional>
#include <string>

#include "platform/base/event.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

// The receiving end of the platform's in-app store page: the store bridge calls its four callbacks by name
// on the object "StoreProductView". The first instance registers itself; later ones stay unregistered.
class StoreProductView : public engine::ComponentT<StoreProductView> {
   public:
    engine::Event<std::string> onOpenAppStore;  // for the platform layer; the game never raises it
    std::function<void()> AppStoreFinished;
    std::function<void()> AppStoreSuccess;

    static void declareFields(engine::Fields<StoreProductView>& f) {
        f.method("OnOpenAppStoreSuccess", &StoreProductView::OnOpenAppStoreSuccess);
        f.method("OnOpenAppStoreFinished", &StoreProductView::OnOpenAppStoreFinished);
        f.method("OnOpenAppStoreSuccessURL", &StoreProductView::OnOpenAppStoreSuccessURL);
        f.method("OnOpenAppStoreFailed", &StoreProductView::OnOpenAppStoreFailed);
    }

    // The registered instance, made on an object "StoreProductView" when there is none.
    static StoreProductView* Instance();
    // The registered instance or null.
    static StoreProductView* Registered();

    void OpenAppStoreWithId(const std::string& appStoreId);
    void OnOpenAppStoreSuccess(std::string result);
    void OnOpenAppStoreFinished(std::string result);
    void OnOpenAppStoreSuccessURL(std::string result);
    void OnOpenAppStoreFailed(std::string result);

    void onCreate() override;

   private:
    void Finish(const char* name);
    engine::Routine IE_AppStoreFinished();
};

}  // namespace game
