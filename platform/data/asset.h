#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/scene/fields.h"

namespace engine {

// What a resource file holds. The numbers are stable: field attributes store them.
enum class AssetType {
    Any = 0,
    Template,
    Material,
    PhysicsMaterial,
    Atlas,
    Animation,
    Text,
    Texture,
    AudioClip,
    Other,
};
const char* assetTypeName(AssetType t);

// What a text field names, for the content validator: f("levelName", &T::levelName).names(NameKind::Scene).
enum class NameKind { None = 0, Scene, Resource };

// A loaded resource. Assets are shared; a bundle unloaded with destroyLoaded marks its assets destroyed,
// and every handle to them reads empty from then on.
class Asset {
   public:
    static constexpr AssetType kType = AssetType::Any;
    Asset(std::string path, AssetType type) : path_(std::move(path)), type_(type) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& path() const { return path_; }
    AssetType type() const { return type_; }
    bool destroyed() const { return destroyed_; }
    virtual void destroy() { destroyed_ = true; }

   private:
    std::string path_;
    AssetType type_;
    bool destroyed_ = false;
};

// The untyped part of an asset handle; the JSON codec of every AssetRef<T> works on it.
struct AssetRefBase {
    std::shared_ptr<Asset> asset;
};

// A handle to an asset of type T (a declared field reads {"asset": "Prefabs/driver1"} or null).
template <class T>
class AssetRef {
   public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}  // NOLINT
    explicit AssetRef(std::shared_ptr<T> p) { base_.asset = std::move(p); }

    T* get() const {
        Asset* a = base_.asset.get();
        return a && !a->destroyed() ? dynamic_cast<T*>(a) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AssetRef& o) const { return get() == o.get(); }
    void reset() { base_.asset.reset(); }
    std::shared_ptr<Asset> shared() const { return base_.asset; }

    static void describeFieldKind(FieldKind& k) {
        k.codec = typeid(AssetRefBase);
        k.codecView = [](void* p) -> void* { return &static_cast<AssetRef*>(p)->base_; };
        k.assetType = static_cast<int>(T::kType);
    }

   private:
    AssetRefBase base_;
};

}  // namespace engine
