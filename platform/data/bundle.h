#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/asset.h"
#include "platform/data/bundle_format.h"

namespace engine {

class Bundle;

// An asynchronous bundle open: done at the next frame (before its routines run), never inside the call.
class BundleLoad {
   public:
    bool done() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    std::shared_ptr<Bundle> bundle() const { return bundle_; }

   private:
    friend class BundleRegistry;
    bool done_ = false, failed_ = false;
    std::string error_;
    std::shared_ptr<Bundle> bundle_;
};
using BundleOp = std::shared_ptr<BundleLoad>;

class AssetLoad {
   public:
    bool done() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    std::shared_ptr<Asset> asset() const { return asset_; }

   private:
    friend class BundleRegistry;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};
using AssetOp = std::shared_ptr<AssetLoad>;

// An opened asset bundle of the read-only data folder. Its templates become prototypes; its scenes can be
// loaded by name (Scenes::load) while it stays loaded.
class Bundle : public std::enable_shared_from_this<Bundle> {
   public:
    // "file://" + an absolute path, or an absolute path, inside the read-only data folder. Anything else
    // fails with "unsupported bundle address"; a missing file with "file not found".
    static BundleOp open(std::string_view address);

    // The asset, or null at once (unknown name, wrong type, unloaded bundle). Each loads once.
    std::shared_ptr<Asset> loadAsset(std::string_view name, AssetType type = AssetType::Any);
    template <class T>
    AssetRef<T> loadAsset(std::string_view name) {
        return AssetRef<T>(std::dynamic_pointer_cast<T>(loadAsset(name, T::kType)));
    }
    AssetOp loadAssetAsync(std::string_view name, AssetType type = AssetType::Any);

    // destroyLoaded: every asset loaded from it is destroyed (handles read empty; copies stay). Either way
    // its scenes stop being loadable.
    void unload(bool destroyLoaded);
    bool loaded() const { return loaded_; }

    const std::string& file() const { return file_; }
    const std::vector<BundleEntry>& entries() const { return entries_; }
    std::vector<std::string> sceneNames() const;
    // The bytes of a scene entry, while loaded.
    std::optional<std::string> sceneBytes(std::string_view name) const;

    // Opens at once (the content validator); null and error when it cannot.
    static std::shared_ptr<Bundle> openNow(const std::string& address, std::string& error);

    Bundle(std::string file, std::string bytes, std::vector<BundleEntry> entries);

   private:
    const BundleEntry* find(std::string_view name) const;
    std::string_view bytesOf(const BundleEntry& e) const;

    std::string file_;
    std::string bytes_;
    std::vector<BundleEntry> entries_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
    std::vector<std::string> loadingTemplates_;
    bool loaded_ = true;
};

// Loaded bundles of the running engine, newest first; Scenes looks scene names up here.
std::vector<std::shared_ptr<Bundle>> loadedBundles();

}  // namespace engine
