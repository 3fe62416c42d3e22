/*
 * Finds, loads and caches assets by extension-less path. One suffix table, shared by all stores,
 * maps file endings to asset types and loaders; load() tries its entries against each root, hands
 * the first file found to loadFile() and caches the result by path and suffix. Templates are
 * parsed into prototype trees and may load further templates on the way, which loadingTemplates_
 * tracks to stop cycles. The cache shares ownership of each asset until releaseUnusedAssets()
 * finds no other holder or collectGarbage() finds it destroyed.
 */
#include "platform/data/resources.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

struct SuffixEntry {
    std::string suffix;
    AssetType type;
    // Null for the types loadFile() builds itself (template, text) and for those still waiting for
    // registerLoader(); loading one of the latter gives null.
    AssetLoader loader;
};

// Built on first use, so registerLoader() also works during static initialisation. The order
// matters: load() with AssetType::Any takes the first entry that has a file.
std::vector<SuffixEntry>& table() {
    static std::vector<SuffixEntry> t = {
        {".template.json", AssetType::Template, nullptr},
        {".material.json", AssetType::Material, nullptr},
        {".physmat.json", AssetType::PhysicsMaterial, nullptr},
        {".atlas.json", AssetType::Atlas, nullptr},
        {".anim.json", AssetType::Animation, nullptr},
        {".json", AssetType::Text, nullptr},
        {".txt", AssetType::Text, nullptr},
        {".png", AssetType::Texture, nullptr},
        {".jpg", AssetType::Texture, nullptr},
        {".wav", AssetType::AudioClip, nullptr},
        {".ogg", AssetType::AudioClip, nullptr},
    };
    return t;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    // Strictly longer: a file named just ".json" has no path left and does not match.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

const char* assetTypeName(AssetType t) {
    switch (t) {
        case AssetType::Any:
            return "asset";
        case AssetType::Template:
            return "template";
        case AssetType::Material:
            return "material";
        case AssetType::PhysicsMaterial:
            return "physics material";
        case AssetType::Atlas:
            return "atlas";
        case AssetType::Animation:
            return "animation";
        case AssetType::Text:
            return "text";
        case AssetType::Texture:
            return "texture";
        case AssetType::AudioClip:
            return "audio clip";
        case AssetType::Other:
            return "other";
    }
    return "asset";
}

TemplateAsset::TemplateAsset(std::string path, SceneObject* root)
    : Asset(std::move(path), kType), root_(root) {}

SceneObject* TemplateAsset::root() const { return destroyed() ? nullptr : root_.get(); }

void TemplateAsset::destroy() {
    Asset::destroy();
    // The asset can be destroyed after the world is gone; then only the reference is cleared.
    if (SceneObject* r = root_.get(); r && World::exists()) World::current().destroyNow(r);
    root_.reset();
}

ResourceStore& ResourceStore::current() { return Runtime::current().service<ResourceStore>(); }

std::vector<std::string> ResourceStore::roots() const {
    return roots_.empty() ? paths::resourceRoots() : roots_;
}

std::vector<std::string> ResourceStore::currentRoots() {
    return Runtime::exists() ? current().roots() : paths::resourceRoots();
}

void ResourceStore::registerLoader(std::string suffix, AssetType type, AssetLoader fn) {
    // A known suffix is updated in place and keeps its lookup position; a new one goes last.
    for (auto& e : table())
        if (e.suffix == suffix) {
            e.type = type;
            e.loader = std::move(fn);
            return;
        }
    table().push_back({std::move(suffix), type, std::move(fn)});
}

const std::vector<std::pair<std::string, AssetType>>& ResourceStore::suffixes() {
    // One shared vector, refilled on each call: references to its elements do not outlive the next
    // call.
    static std::vector<std::pair<std::string, AssetType>> out;
    out.clear();
    for (auto& e : table()) out.emplace_back(e.suffix, e.type);
    return out;
}

AssetType ResourceStore::typeOfFile(std::string_view fileName, std::string* pathOut) {
    const SuffixEntry* best = nullptr;
    // "car.template.json" ends with both ".json" and ".template.json"; the longer wins, giving
    // Template and the path "car". With no match, pathOut is left untouched.
    for (auto& e : table())
        if (endsWith(fileName, e.suffix) && (!best || e.suffix.size() > best->suffix.size())) best = &e;
    if (!best) return AssetType::Any;
    if (pathOut) *pathOut = std::string(fileName.substr(0, fileName.size() - best->suffix.size()));
    return best->type;
}

std::shared_ptr<Asset> ResourceStore::makeAsset(AssetType type, const std::string& path,
                                                const std::string& bytes) {
    if (type == AssetType::Text || type == AssetType::Other) return std::make_shared<TextAsset>(path, bytes);
    // Matches by type alone, so the first entry of that type with a loader is used; loadFile()
    // picks by suffix instead.
    for (auto& e : table())
        if (e.type == type && e.loader) return e.loader(path, bytes);
    return nullptr;
}

bool ResourceStore::hasLoader(AssetType type) {
    if (type == AssetType::Template || type == AssetType::Text || type == AssetType::Other) return true;
    for (auto& e : table())
        if (e.type == type && e.loader) return true;
    return false;
}

bool ResourceStore::isSafePath(std::string_view path) {
    if (path.empty()) return false;
    return files::safeJoin("", path).has_value();
}

std::vector<std::string> ResourceStore::filesFor(std::string_view path) const {
    std::vector<std::string> out;
    if (!isSafePath(path)) return out;
    for (auto& e : table()) {
        std::string name = std::string(path) + e.suffix;
        std::string rest;
        if (typeOfFile(name, &rest) != e.type || rest != path) continue;
        for (auto& root : roots())
            if (auto full = files::safeJoin(root, name); full && files::exists(*full)) out.push_back(*full);
    }
    return out;
}

std::shared_ptr<Asset> ResourceStore::load(std::string_view pathView, AssetType type) {
    if (!isSafePath(pathView)) {
        log::warning("resource path '" + std::string(pathView) + "' is unsafe; nothing loaded");
        return nullptr;
    }
    std::string path(pathView);
    // Suffix order outranks root order: with x.txt in the first root and x.json in the second, an
    // Any load of "x" gives x.json.
    for (auto& e : table()) {
        if (type != AssetType::Any && e.type != type) continue;
        std::string name = path + e.suffix;
        // "a.template" + ".json" names a template file, not a text asset called "a.template".
        std::string rest;
        if (typeOfFile(name, &rest) != e.type || rest != path) continue;
        if (auto it = cache_.find(name); it != cache_.end()) return it->second;
        for (auto& root : roots()) {
            auto full = files::safeJoin(root, name);
            if (!full || !files::exists(*full)) continue;
            std::shared_ptr<Asset> a = loadFile(path, e.suffix, e.type, *full);
            // A file that exists but fails to load ends the search, without trying later roots.
            // Failures are not cached, so the next call reads the file again.
            if (!a) return nullptr;
            cache_[name] = a;
            return a;
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> ResourceStore::loadFile(const std::string& path, const std::string& suffix,
                                               AssetType type, const std::string& file) {
    bool text = type == AssetType::Template || type == AssetType::Text;
    files::ReadResult r = text ? files::readText(file) : files::readAll(file);
    if (!r) {
        log::error(file + ": " + r.error);
        return nullptr;
    }
    if (type == AssetType::Template) {
        // A template is cached only once it has been read, so a nested load of the same path comes
        // back here. If a uses b and b uses a, the log shows "a -> b -> a".
        if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end()) {
            std::string chain;
            for (auto& p : loadingTemplates_) chain += p + " -> ";
            log::error(file + ": template cycle: " + chain + path);
            return nullptr;
        }
        loadingTemplates_.push_back(path);
        ObjectsResult objects = readObjectsJson(r.bytes, defaultObjectsSource(file, true));
        // Popped before the result is checked, so that a failed read does not leave the path
        // behind and make the next load look like a cycle.
        loadingTemplates_.pop_back();
        if (!objects.ok || objects.roots.empty()) return nullptr;
        return std::make_shared<TemplateAsset>(path, objects.roots.front());
    }
    if (type == AssetType::Text) return std::make_shared<TextAsset>(path, std::move(r.bytes));
    for (auto& e : table())
        if (e.suffix == suffix && e.loader) return e.loader(path, r.bytes);
    return nullptr;
}

size_t ResourceStore::releaseUnusedAssets() {
    ++releaseCalls_;
    size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.use_count() > 1) {
            ++it;
            continue;
        }
        // The entry is out of the map before destroy() runs; the local pointer keeps the asset
        // alive until then.
        std::shared_ptr<Asset> asset = std::move(it->second);
        it = cache_.erase(it);
        ++released;
        if (asset->type() == AssetType::Template) asset->destroy();  // the prototype tree goes too
    }
    return released;
}

std::vector<std::string> ResourceStore::cachedNames() const {
    std::vector<std::string> names;
    for (const auto& entry : cache_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

void ResourceStore::collectGarbage() {
    ++gcCalls_;
    // Destroyed assets go even while others still hold them; the next load() of that name reads
    // the file afresh.
    std::erase_if(cache_, [](const auto& entry) { return entry.second->destroyed(); });
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

SceneObject* ResourceStore::loadTemplate(std::string_view path) {
    // The local pointer ends with this call, so the returned root does not keep the template:
    // releaseUnusedAssets() destroys it unless something besides the cache holds the asset.
    auto t = std::dynamic_pointer_cast<TemplateAsset>(load(path, AssetType::Template));
    return t ? t->root() : nullptr;
}

}  // namespace engine
