/*
 * Receives the store page's callbacks and passes them on to two handlers set by the caller. One
 * instance per engine is kept in StoreViewRegistry, found or created through Instance. Success
 * runs its handler at once, while the three closing callbacks share Finish, which waits for the
 * end of the frame.
 */
#include "promo/StoreProductView.h"

#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/device/store_bridge.h"
#include "platform/engine/engine.h"
#include "platform/scene/world.h"

namespace game {
namespace {

// The registered instance of the running engine.
struct StoreViewRegistry {
    engine::Ref<StoreProductView> instance;
};

StoreViewRegistry& registry() { return engine::Engine::current().service<StoreViewRegistry>(); }

}  // namespace

void StoreProductView::onCreate() {
    StoreViewRegistry& r = registry();
    // An instance that is still alive keeps its place; once it is destroyed the Ref reads null and
    // the next one created can register.
    if (!r.instance.get()) r.instance = this;
}

StoreProductView* StoreProductView::Registered() { return registry().instance.get(); }

StoreProductView* StoreProductView::Instance() {
    if (StoreProductView* view = Registered()) return view;
    engine::SceneObject* host = engine::createObject(engine::store::kProductViewObject);
    StoreProductView* view = host->add<StoreProductView>();
    registry().instance = view;
    return view;
}

void StoreProductView::OpenAppStoreWithId(const std::string&) {}

void StoreProductView::OnOpenAppStoreSuccess(std::string) {
    engine::log::info("OnOpenAppStoreSuccess");
    if (!AppStoreSuccess) return;
    // The handler is taken out and the field cleared before the call, so it runs once and may
    // itself set a new AppStoreSuccess without losing it.
    std::function<void()> action = std::move(AppStoreSuccess);
    AppStoreSuccess = nullptr;
    action();
}

void StoreProductView::OnOpenAppStoreFinished(std::string) { Finish("OnOpenAppStoreFinished"); }
void StoreProductView::OnOpenAppStoreSuccessURL(std::string) { Finish("OnOpenAppStoreSuccessURL"); }
void StoreProductView::OnOpenAppStoreFailed(std::string) { Finish("OnOpenAppStoreFailed"); }

void StoreProductView::Finish(const char* name) {
    engine::log::info(name);
    if (AppStoreFinished) startRoutine(IE_AppStoreFinished());
}

engine::Routine StoreProductView::IE_AppStoreFinished() {
    co_await engine::wait::endOfFrame();
    // Two closing callbacks in one frame start two routines. The first takes the handler and the
    // second finds the field empty and ends here.
    if (!AppStoreFinished) co_return;
    std::function<void()> action = std::move(AppStoreFinished);
    AppStoreFinished = nullptr;
    action();
}

}  // namespace game
