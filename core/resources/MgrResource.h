#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"

namespace game {

// The folder a resource path is looked up in.
enum class ResourceRoot : int32_t { Root, JsonRoot, PrefabRoot, AnimationRoot, TextureRoot, AudioRoot };

// Loads assets built into the game by a path below one of the fixed folders. The path is appended to
// the folder prefix as given: no separator, no extension. Missing resources give none, without a log.
class MgrResource : public engine::ComponentT<MgrResource> {
   public:
    // "" "Jsons/" "Prefabs/" "Animations/" "Textures/" "Audios/"; null outside 0..5.
    static const char* Prefix(ResourceRoot root);

    std::shared_ptr<engine::Asset> Load(std::string_view path, ResourceRoot root = ResourceRoot::Root);
    // None also when the resource is of another type.
    template <class T>
    engine::AssetRef<T> Load(std::string_view path, ResourceRoot root = ResourceRoot::Root) {
        const char* prefix = Prefix(root);
        if (!prefix) return {};
        return engine::ResourceStore::current().load<T>(std::string(prefix) + std::string(path));
    }
    // Text of "Jsons/" + name; missing or empty: warning "this is jsons is null !" and none.
    std::optional<std::string> LoadJsonText(std::string_view name);
};

}  // namespace game
