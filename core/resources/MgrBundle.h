#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/data/asset.h"
#include "platform/data/bundle.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

// Asset bundles shipped in the read-only data folder, by bundle name: bundle b is the file
// bundleRootUrl + b + BundleExtension. Nothing downloaded ever becomes a bundle. The load operations return
// routines that are not started yet: the caller runs them on itself. Their nested bundle load runs on this
// manager and the outer routine waits for it.
//
// Kept as designed: a missing asset in a registered bundle calls nothing and logs nothing.
class MgrBundle : public engine::ComponentT<MgrBundle> {
   public:
    using OnLoaded = std::function<void(std::shared_ptr<engine::Asset>)>;

    static constexpr const char* BundleExtension = ".bundle";

    std::map<std::string, std::shared_ptr<engine::Bundle>> bundles;
    std::string bundleRootUrl;

    bool IsLoaded(const std::string& bundleName) const;
    // Registers the bundle once its file has loaded; a registered name is never loaded again.
    engine::Routine LoadBundle(std::string bundleName);

    // Loads the bundle first when needed, calls onLoaded only with a found asset and, with unloadAfter,
    // unloads the bundle again keeping the asset.
    engine::Routine LoadAsset(std::string bundleName, std::string assetName, OnLoaded onLoaded,
                              bool unloadAfter);
    // As LoadAsset; the asset is read by an asynchronous request.
    engine::Routine LoadAssetAsync(std::string bundleName, std::string assetName, OnLoaded onLoaded,
                                   bool unloadAfter);
    // Typed forms: only an asset of that name and type.
    template <class T>
    engine::Routine LoadAsset(std::string bundleName, std::string assetName,
                              std::function<void(engine::AssetRef<T>)> onLoaded, bool unloadAfter) {
        return Load(std::move(bundleName), std::move(assetName), T::kType, false, typed(std::move(onLoaded)),
                    unloadAfter);
    }
    template <class T>
    engine::Routine LoadAssetAsync(std::string bundleName, std::string assetName,
                                   std::function<void(engine::AssetRef<T>)> onLoaded, bool unloadAfter) {
        return Load(std::move(bundleName), std::move(assetName), T::kType, true, typed(std::move(onLoaded)),
                    unloadAfter);
    }

    // withLoadedAssets: every asset loaded from the bundle is destroyed (handles to it read empty).
    void Unload(const std::string& bundleName, bool withLoadedAssets);
    void UnloadAll(bool withLoadedAssets);
    // The writer shared with the scene loader (BundleFile.h).
    static void WriteBundleFile(const std::string& path, std::span<const uint8_t> bytes, int64_t length);

    void onCreate() override;
    void onStart() override;

   private:
    engine::Routine Load(std::string bundleName, std::string assetName, engine::AssetType type, bool async,
                         OnLoaded onLoaded, bool unloadAfter);
    template <class T>
    static OnLoaded typed(std::function<void(engine::AssetRef<T>)> onLoaded) {
        return [fn = std::move(onLoaded)](std::shared_ptr<engine::Asset> asset) {
            if (fn) fn(engine::AssetRef<T>(std::dynamic_pointer_cast<T>(std::move(asset))));
        };
    }
};

}  // namespace game
