/*
 * Opens bundle files from the read-only data folder, builds assets from their bytes on demand and
 * keeps track of the bundles that are loaded. Opening and asynchronous loading return an operation
 * object at once and queue the work, which a frame hook runs on a later frame. A bundle keeps its
 * whole file in memory; entries are ranges in it, and finished assets are cached by name.
 * Unloading closes the bundle to further loads, empties the cache and takes it off the registry's
 * list.
 */
#include "platform/data/bundle.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/time/runtime.h"

namespace engine {

// Per-engine: loaded bundles and the ops that finish at the next frame.
class BundleRegistry {
   public:
    // The hook holds a plain this pointer, so the destructor has to remove it while the runtime
    // still exists.
    BundleRegistry() {
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::InputDispatch, [this] { finishDue(); }, hook_order::kBundleFinish);
    }
    ~BundleRegistry() {
        if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
    }
    static BundleRegistry& current() { return Runtime::current().service<BundleRegistry>(); }

    BundleOp open(std::string address) {
        auto op = std::make_shared<BundleLoad>();
        // The queued function shares ownership of op, so the work completes even if the caller
        // drops it. The file is read when the function runs, not at the time of this call.
        pending_.push_back({frame(), [this, op, address] {
                                std::string error;
                                op->bundle_ = Bundle::openNow(address, error);
                                if (op->bundle_) {
                                    if (isLoaded(op->bundle_->file())) {
                                        op->bundle_.reset();
                                        error = "bundle already loaded";
                                    } else {
                                        // Inserted at the front, so the list runs from newest to
                                        // oldest.
                                        bundles_.insert(bundles_.begin(), op->bundle_);
                                    }
                                }
                                if (!op->bundle_) {
                                    op->failed_ = true;
                                    op->error_ = error;
                                    log::error("bundle '" + address + "': " + error);
                                }
                                // Set last, once the bundle or the error is in place, for failures
                                // as well as successes.
                                op->done_ = true;
                            }});
        return op;
    }

    AssetOp loadAsync(std::shared_ptr<Bundle> b, std::string name, AssetType type) {
        auto op = std::make_shared<AssetLoad>();
        // The function keeps the bundle alive until it has run. If the bundle is unloaded in the
        // meantime, loadAsset returns null and the operation still ends as done.
        pending_.push_back({frame(), [op, b, name, type] {
                                op->asset_ = b->loadAsset(name, type);
                                op->done_ = true;
                            }});
        return op;
    }

    void remove(const Bundle* b) {
        bundles_.erase(
            std::remove_if(bundles_.begin(), bundles_.end(), [b](auto& p) { return p.get() == b; }),
            bundles_.end());
    }
    const std::vector<std::shared_ptr<Bundle>>& bundles() const { return bundles_; }

   private:
    struct Pending {
        int64_t frame;
        std::function<void()> run;
    };
    static int64_t frame() { return Runtime::current().clock().frameCount; }
    bool isLoaded(const std::string& file) const {
        for (auto& b : bundles_)
            if (b->file() == file) return true;
        return false;
    }
    void finishDue() {
        int64_t now = frame();
        std::vector<Pending> due, later;
        // The strict comparison delays work by at least one frame: queued in frame 10, it runs in
        // frame 11 at the earliest. Due items leave pending_ before they run, because running one
        // may queue more and would upset a loop over pending_.
        for (auto& p : pending_) (p.frame < now ? due : later).push_back(std::move(p));
        pending_.swap(later);
        for (auto& p : due) p.run();
    }

    Runtime::HookToken hook_ = 0;
    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<Bundle>> bundles_;
};

namespace {

namespace fs = std::filesystem;

// The address as a normalised absolute path inside the read-only data folder, or nothing.
std::optional<std::string> localBundlePath(std::string_view address) {
    std::string_view p = address;
    if (p.substr(0, 7) == "file://") p.remove_prefix(7);
    if (p.empty() || p.front() != '/') return std::nullopt;
    for (unsigned char c : p)
        if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    std::error_code ec;
    // Resolves ".." and existing symbolic links first, so the comparison below sees where the path
    // really leads.
    fs::path target = fs::weakly_canonical(fs::path(std::string(p)), ec);
    if (ec) return std::nullopt;
    fs::path base = fs::weakly_canonical(fs::path(paths::readOnlyData()), ec);
    // An empty base has no components to compare, so without this test it would match every path.
    if (ec || base.empty()) return std::nullopt;
    // Comparing whole components keeps /data/apple from counting as inside /data/app, which a
    // plain prefix test would allow.
    auto b = base.begin(), t = target.begin();
    for (; b != base.end(); ++b, ++t) {
        if (b->empty()) continue;  // a trailing separator
        if (t == target.end() || *b != *t) return std::nullopt;
    }
    if (t == target.end()) return std::nullopt;  // the folder itself
    return target.string();
}

}  // namespace

Bundle::Bundle(std::string file, std::string bytes, std::vector<BundleEntry> entries)
    : file_(std::move(file)), bytes_(std::move(bytes)), entries_(std::move(entries)) {}

// Works in three steps, address, read and parse; the first that fails sets error and returns null.
// The bundle stores the normalised path, which the registry uses to spot duplicates.
std::shared_ptr<Bundle> Bundle::openNow(const std::string& address, std::string& error) {
    auto path = localBundlePath(address);
    if (!path) {
        error = "unsupported bundle address";
        return nullptr;
    }
    files::ReadResult r = files::readAll(*path, kBundleMaxFile);
    if (!r) {
        error = r.error == "file not found" ? r.error : "cannot read: " + r.error;
        return nullptr;
    }
    std::string why;
    auto entries = parseBundle(r.bytes, why);
    if (!entries) {
        error = "malformed bundle: " + why;
        return nullptr;
    }
    return std::make_shared<Bundle>(*path, std::move(r.bytes), std::move(*entries));
}

BundleOp Bundle::open(std::string_view address) {
    return BundleRegistry::current().open(std::string(address));
}

// The first entry with the name wins, whatever its kind.
const BundleEntry* Bundle::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// The view points into bytes_ and is valid only as long as the bundle lives; callers that keep the
// data copy it.
std::string_view Bundle::bytesOf(const BundleEntry& e) const {
    return std::string_view(bytes_).substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size));
}

std::vector<std::string> Bundle::sceneNames() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.kind == BundleEntryKind::Scene) out.push_back(e.name);
    return out;
}

std::optional<std::string> Bundle::sceneBytes(std::string_view name) const {
    if (!loaded_) return std::nullopt;
    // Matches the kind as well as the name, so another kind of entry with the same name is passed
    // over.
    for (auto& e : entries_)
        if (e.kind == BundleEntryKind::Scene && e.name == name) return std::string(bytesOf(e));
    return std::nullopt;
}

std::shared_ptr<Asset> Bundle::loadAsset(std::string_view name, AssetType type) {
    if (!loaded_) return nullptr;
    const BundleEntry* e = find(name);
    if (!e || e->kind == BundleEntryKind::Scene) return nullptr;
    AssetType entryType = AssetType::Other;
    switch (e->kind) {
        case BundleEntryKind::Template:
            entryType = AssetType::Template;
            break;
        case BundleEntryKind::Text:
            entryType = AssetType::Text;
            break;
        case BundleEntryKind::Texture:
            entryType = AssetType::Texture;
            break;
        case BundleEntryKind::AudioClip:
            entryType = AssetType::AudioClip;
            break;
        default:
            break;
    }
    // Tested before the cache, so an asset that is already loaded is still refused under the wrong
    // type.
    if (type != AssetType::Any && type != entryType) return nullptr;
    if (auto it = cache_.find(e->name); it != cache_.end()) return it->second;
    std::shared_ptr<Asset> asset;
    std::string label = file_ + ":" + e->name;
    if (entryType == AssetType::Template) {
        // If A nests B and B nests A, the list holds A and B when A is asked for again, and that
        // inner load returns null instead of recursing without end.
        if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), e->name) !=
            loadingTemplates_.end()) {
            log::error(label + ": template cycle");
            return nullptr;
        }
        loadingTemplates_.push_back(e->name);
        ObjectsSource src = defaultObjectsSource(label, true);
        // Nested templates come from this bundle first, then from the resources.
        src.templateRoot = [this](const std::string& path) -> SceneObject* {
            // A template found in this bundle but failing to load gives null and does not fall
            // back to the resources. The cache keeps the asset alive after t goes out of scope.
            if (const BundleEntry* n = find(path); n && n->kind == BundleEntryKind::Template) {
                auto t = std::dynamic_pointer_cast<TemplateAsset>(loadAsset(path, AssetType::Template));
                return t ? t->root() : nullptr;
            }
            return ResourceStore::current().loadTemplate(path);
        };
        ObjectsResult objects = readObjectsJson(bytesOf(*e), src);
        loadingTemplates_.pop_back();
        if (!objects.ok || objects.roots.empty()) return nullptr;
        asset = std::make_shared<TemplateAsset>(e->name, objects.roots.front());
    } else {
        asset = ResourceStore::makeAsset(entryType, e->name, std::string(bytesOf(*e)));
    }
    // Failures are not cached, so a later call tries again.
    if (asset) cache_[e->name] = asset;
    return asset;
}

AssetOp Bundle::loadAssetAsync(std::string_view name, AssetType type) {
    // shared_from_this needs a bundle owned by a shared_ptr, as openNow creates it. The name is
    // copied because the view may not last until the work runs.
    return BundleRegistry::current().loadAsync(shared_from_this(), std::string(name), type);
}

void Bundle::unload(bool destroyLoaded) {
    if (!loaded_) return;
    // Cleared first, so loads are refused from here on and a second unload does nothing. Without
    // destroyLoaded, assets held elsewhere live on.
    loaded_ = false;
    if (destroyLoaded)
        for (auto& [name, asset] : cache_) asset->destroy();
    cache_.clear();
    if (Runtime::exists())
        if (auto* reg = Runtime::current().findService<BundleRegistry>()) reg->remove(this);
}

std::vector<std::shared_ptr<Bundle>> loadedBundles() {
    if (!Runtime::exists()) return {};
    auto* reg = Runtime::current().findService<BundleRegistry>();
    // Returns a copy, so the caller can unload bundles while looping over it.
    return reg ? reg->bundles() : std::vector<std::shared_ptr<Bundle>>{};
}

}  // namespace engine
