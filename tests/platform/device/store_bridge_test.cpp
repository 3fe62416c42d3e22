/*
 * Checks how store callbacks are routed to a component by object and method name, and how country
 * code changes are announced. A callback returns true only when it found something to call, so the
 * tests cover a missing object, a missing method and a name that is no store callback.
 */
#include "platform/device/store_bridge.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

class ProductView : public ComponentT<ProductView> {
   public:
    std::vector<std::string> heard;
    void success(std::string r) { heard.push_back("success " + r); }
    void failed(std::string r) { heard.push_back("failed " + r); }
    static void declareFields(Fields<ProductView>& f) {
        // Callbacks match this string, not the C++ name, so success answers to
        // "OnOpenAppStoreSuccess".
        f.method("OnOpenAppStoreSuccess", &ProductView::success);
        f.method("OnOpenAppStoreFailed", &ProductView::failed);
    }
};

TEST(StoreBridge, CallbacksReachTheProductViewByName) {
    Headless h;
    EXPECT_FALSE(store::fireStoreCallback("OnOpenAppStoreSuccess", "x"));  // nothing to reach yet
    auto* view = createObject("StoreProductView")->add<ProductView>();
    // Has the same component and methods but another object name, so it proves that the object's
    // name decides who hears the callback.
    auto* other = createObject("Other")->add<ProductView>();
    EXPECT_TRUE(store::fireStoreCallback("OnOpenAppStoreSuccess", "id42"));
    EXPECT_TRUE(store::fireStoreCallback("OnOpenAppStoreFailed", "cancelled"));
    EXPECT_FALSE(store::fireStoreCallback("OnOpenAppStoreFinished", "done"));  // the view has no such method
    EXPECT_FALSE(store::fireStoreCallback("Quit", ""));                        // not a store callback
    EXPECT_EQ(view->heard, (std::vector<std::string>{"success id42", "failed cancelled"}));
    EXPECT_TRUE(other->heard.empty());
}

TEST(StoreBridge, TheCountryCodeIsNoneUntilInjectedAndAnnouncesChanges) {
    Headless h;
    EXPECT_FALSE(store::countryCode());
    std::vector<std::string> changes;
    // A cleared code arrives as an empty optional and is noted as "-".
    store::countryCodeChanged().add(
        [&](const std::optional<std::string>& c) { changes.push_back(c.value_or("-")); });
    store::setCountryCode("DE");
    // Setting the same value again announces nothing, so three calls give two changes.
    store::setCountryCode("DE");
    store::setCountryCode(std::nullopt);
    EXPECT_EQ(changes, (std::vector<std::string>{"DE", "-"}));
}

}  // namespace
