/*
 * Joins a folder prefix and a relative path and asks the current resource store for the result.
 * LoadJsonText goes through the typed Load of the header, so both forms use the same prefix table.
 */
#include "core/resources/MgrResource.h"

#include "platform/base/log.h"

namespace game {

const char* MgrResource::Prefix(ResourceRoot root) {
    switch (root) {
        case ResourceRoot::Root:
            return "";
        case ResourceRoot::JsonRoot:
            return "Jsons/";
        case ResourceRoot::PrefabRoot:
            return "Prefabs/";
        case ResourceRoot::AnimationRoot:
            return "Animations/";
        case ResourceRoot::TextureRoot:
            return "Textures/";
        case ResourceRoot::AudioRoot:
            return "Audios/";
    }
    // Reached when a number outside the enumerators was cast to ResourceRoot. Both Load forms test
    // for this null before they build a string from it.
    return nullptr;
}

std::shared_ptr<engine::Asset> MgrResource::Load(std::string_view path, ResourceRoot root) {
    const char* prefix = Prefix(root);
    if (!prefix) return nullptr;
    return engine::ResourceStore::current().load(std::string(prefix) + std::string(path));
}

std::optional<std::string> MgrResource::LoadJsonText(std::string_view name) {
    auto text = Load<engine::TextAsset>(name, ResourceRoot::JsonRoot);
    if (!text || text->text().empty()) {
        engine::log::warning("this is jsons is null !");
        return std::nullopt;
    }
    return text->text();
}

}  // namespace game
