/*
 * Loads bundles through web requests, keeps them in a map by name and hands out their assets. The
 * public load calls only build a routine that holds a reference to the manager and its own copies
 * of the names. An asset request for an unregistered name first runs a bundle load, then runs the
 * asset steps a second time, now against the registered bundle. The manager may be destroyed while
 * a routine waits, so the steps test self again before they use it after a wait.
 */
#include "core/resources/MgrBundle.h"

#include <utility>

#include "core/resources/BundleFile.h"
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/data/paths.h"
#include "platform/device/device.h"
#include "platform/net/web_request.h"

namespace game {
namespace {

// Escaped bundle names never hold these; a name that does would build an address outside the folder.
bool isPlainBundleName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

// The parameters are taken by value because they live in the routine's frame, which outlasts the
// caller's strings.
engine::Routine loadBundleSteps(engine::Ref<MgrBundle> self, std::string bundleName) {
    if (!self || self->IsLoaded(bundleName)) co_return;
    if (!isPlainBundleName(bundleName)) {
        engine::log::error(bundleName + " : not a bundle name");
        co_return;
    }
    // Owned by this frame: disposed on every path, also when the routine is stopped.
    engine::WebRequest request =
        engine::WebRequest::getBundle(self->bundleRootUrl + bundleName + MgrBundle::BundleExtension);
    co_await request.send();
    // A failed request leaves the map untouched, so a later call for the same name tries again.
    if (request.result() != engine::WebResult::Success) {
        engine::log::error(bundleName + " : " + request.error());
        co_return;
    }
    while (!request.isDone()) co_await engine::wait::nextFrame();
    engine::log::info(bundleName + " load over !");
    std::shared_ptr<engine::Bundle> bundle = request.bundle();
    if (!bundle) co_return;
    // Two overlapping loads can both pass the test at the top, so it is repeated after the wait.
    if (!self || self->IsLoaded(bundleName)) {
        // Another load of this name finished first; its bundle stays registered.
        bundle->unload(false);
        co_return;
    }
    // Nothing suspends between the test above and this line, so the name is still free here.
    self->bundles.emplace(bundleName, std::move(bundle));
}

engine::Routine loadAssetSteps(engine::Ref<MgrBundle> self, std::string bundleName, std::string assetName,
                               engine::AssetType type, bool async, MgrBundle::OnLoaded onLoaded,
                               bool unloadAfter) {
    if (!self) co_return;
    if (auto it = self->bundles.find(bundleName); it != self->bundles.end()) {
        // This copy keeps the bundle object alive if its map entry is removed during the wait or
        // by the callback.
        std::shared_ptr<engine::Bundle> bundle = it->second;
        std::shared_ptr<engine::Asset> asset;
        if (async) {
            engine::AssetOp op = bundle->loadAssetAsync(assetName, type);
            co_await engine::wait::until(op);
            asset = op->asset();
        } else {
            asset = bundle->loadAsset(assetName, type);
        }
        if (asset && onLoaded) onLoaded(asset);
        // Unloading follows the callback, which therefore still sees the bundle registered. The
        // wait or the callback may have ended the manager, hence the new test of self.
        if (unloadAfter && self) self->Unload(bundleName, false);
        co_return;
    }
    co_await self->startRoutine(self->LoadBundle(bundleName));
    // A failed bundle load ends here without a callback; going on would repeat the load endlessly.
    if (!self || !self->IsLoaded(bundleName)) co_return;
    co_await self->startRoutine(loadAssetSteps(self, std::move(bundleName), std::move(assetName), type, async,
                                               std::move(onLoaded), unloadAfter));
}

}  // namespace

bool MgrBundle::IsLoaded(const std::string& bundleName) const { return bundles.count(bundleName) != 0; }

engine::Routine MgrBundle::LoadBundle(std::string bundleName) {
    return loadBundleSteps(engine::Ref<MgrBundle>(this), std::move(bundleName));
}

engine::Routine MgrBundle::LoadAsset(std::string bundleName, std::string assetName, OnLoaded onLoaded,
                                     bool unloadAfter) {
    return Load(std::move(bundleName), std::move(assetName), engine::AssetType::Any, false,
                std::move(onLoaded), unloadAfter);
}

engine::Routine MgrBundle::LoadAssetAsync(std::string bundleName, std::string assetName, OnLoaded onLoaded,
                                          bool unloadAfter) {
    return Load(std::move(bundleName), std::move(assetName), engine::AssetType::Any, true,
                std::move(onLoaded), unloadAfter);
}

engine::Routine MgrBundle::Load(std::string bundleName, std::string assetName, engine::AssetType type,
                                bool async, OnLoaded onLoaded, bool unloadAfter) {
    return loadAssetSteps(engine::Ref<MgrBundle>(this), std::move(bundleName), std::move(assetName), type,
                          async, std::move(onLoaded), unloadAfter);
}

void MgrBundle::Unload(const std::string& bundleName, bool withLoadedAssets) {
    auto it = bundles.find(bundleName);
    if (it == bundles.end()) return;
    // The entry leaves the map before the unload, so IsLoaded is already false while the bundle
    // shuts down, and the local pointer keeps it alive until then.
    std::shared_ptr<engine::Bundle> bundle = std::move(it->second);
    bundles.erase(it);
    if (bundle) bundle->unload(withLoadedAssets);
}

void MgrBundle::UnloadAll(bool withLoadedAssets) {
    // Walking a local map keeps the loop independent of bundles, and the clear gives the
    // moved-from member a known state.
    auto all = std::move(bundles);
    bundles.clear();
    for (auto& [name, bundle] : all)
        if (bundle) bundle->unload(withLoadedAssets);
}

void MgrBundle::WriteBundleFile(const std::string& path, std::span<const uint8_t> bytes, int64_t length) {
    // The game:: prefix is required: the bare name would find this member and call it again
    // without end.
    game::WriteBundleFile(path, bytes, length);
}

void MgrBundle::onCreate() { bundleRootUrl = "file://" + engine::paths::readOnlyData() + "/"; }

void MgrBundle::onStart() {
    // The platform gives the folder there as an address already.
    if (engine::Device::platform() == engine::DevicePlatform::Android)
        bundleRootUrl = engine::paths::readOnlyData() + "/";
}

}  // namespace game
