#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/ref.h"
#include "platform/data/asset.h"

namespace engine {

class SceneObject;

// A template: one shared, mutable, inert prototype tree. Changes to it show in later copies.
class TemplateAsset : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Template;
    TemplateAsset(std::string path, SceneObject* root);
    SceneObject* root() const;
    void destroy() override;  // destroys the prototype: copies already made stay

   private:
    Ref<SceneObject> root_;
};

// A text file ("Jsons/...", .txt): its text and raw bytes.
class TextAsset : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Text;
    TextAsset(std::string path, std::string bytes)
        : Asset(std::move(path), kType), bytes_(std::move(bytes)) {}
    const std::string& text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }

   private:
    std::string bytes_;
};

// Makes an asset from the bytes of a file or a bundle entry; null when the bytes are unusable.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& path, const std::string& bytes)>;

// Resources by extension-less, case-sensitive path under the resource roots ("Prefabs/driver1"). The
// longest matching file suffix gives the asset type. Each file loads once and stays cached.
class ResourceStore {
   public:
    ResourceStore() = default;
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // The running engine's store.
    static ResourceStore& current();

    // Missing, or of another type: null, with no log. An unsafe path loads nothing and logs a warning.
    std::shared_ptr<Asset> load(std::string_view path, AssetType type = AssetType::Any);
    template <class T>
    AssetRef<T> load(std::string_view path) {
        return AssetRef<T>(std::dynamic_pointer_cast<T>(load(path, T::kType)));
    }
    // The prototype root of a template, or null.
    SceneObject* loadTemplate(std::string_view path);

    // The folders this store searches, in order: its own when set, else paths::resourceRoots().
    std::vector<std::string> roots() const;
    // Folders for this store only (the content validator checks other content this way); empty goes back
    // to paths::resourceRoots().
    void setRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
    const std::vector<std::string>& ownRoots() const { return roots_; }
    // The running engine's store's folders, or paths::resourceRoots() with no engine.
    static std::vector<std::string> currentRoots();

    // Files that exist for a path, in lookup order (the validator reports more than one).
    std::vector<std::string> filesFor(std::string_view path) const;

    // Suffixes in lookup order with their asset types; loaders for suffixes of other areas.
    static void registerLoader(std::string suffix, AssetType type, AssetLoader fn);
    static const std::vector<std::pair<std::string, AssetType>>& suffixes();
    // The asset type of a file name by its longest known suffix (Any when none); pathOut gets the name
    // without the suffix.
    static AssetType typeOfFile(std::string_view fileName, std::string* pathOut = nullptr);
    // An asset of a non-template type from bytes (bundles use it); null without a loader.
    static std::shared_ptr<Asset> makeAsset(AssetType type, const std::string& path,
                                            const std::string& bytes);
    static bool hasLoader(AssetType type);
    static bool isSafePath(std::string_view path);

    // Hooks of the scene change and template clean-up. releaseUnusedAssets drops every cached asset
    // that nothing else holds (no AssetRef, no loaded bundle, no prototype of a kept template) and
    // returns how many. Copies made from a template do not hold it. A dropped template destroys its
    // prototype, whose own references go at the end of the frame: a later call drops what they held.
    size_t releaseUnusedAssets();
    // Drops cached assets that were destroyed and gives freed heap back to the system.
    void collectGarbage();
    void clearBundleCache() { ++bundleCacheCalls_; }
    size_t cachedCount() const { return cache_.size(); }
    // The cached files (path and suffix), sorted.
    std::vector<std::string> cachedNames() const;
    int releaseUnusedAssetsCalls() const { return releaseCalls_; }
    int collectGarbageCalls() const { return gcCalls_; }
    int clearBundleCacheCalls() const { return bundleCacheCalls_; }

   private:
    std::shared_ptr<Asset> loadFile(const std::string& path, const std::string& suffix, AssetType type,
                                    const std::string& file);
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;  // by path + suffix
    std::vector<std::string> loadingTemplates_;
    std::vector<std::string> roots_;
    int releaseCalls_ = 0, gcCalls_ = 0, bundleCacheCalls_ = 0;
};

}  // namespace engine
