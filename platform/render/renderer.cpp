/*
 * Turns world-space quads into draw list triangles, resolves sorting layer names to indices and
 * registers new renderers and groups with the current RenderSystem. Renderer and SortingGroup
 * share one cached lookup, each passing in its own cache fields.
 */
#include "platform/render/renderer.h"

#include "platform/base/log.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/scene_object.h"

namespace engine {

void RenderContext::quad(const Vec3 (&corners)[4], const Color32 (&colors)[4], const Vec2 (&uvs)[4]) {
    DrawVertex v[4];
    // All four corners are projected before the list is touched, so a dropped quad leaves no stray
    // vertices behind.
    for (int k = 0; k < 4; ++k)
        if (!vertex(corners[k], colors[k], uvs[k], v[k])) return;
    for (auto& x : v) list.addVertex(x);
    list.addTriangle(0, 1, 2);
    list.addTriangle(0, 2, 3);
}

namespace {
int resolveLayer(const std::string& name, std::string& resolvedName, int& resolved, uint64_t& generation,
                 const std::string& owner) {
    SortingLayers& layers = RenderSystem::current().sortingLayers();
    // The cached index holds while neither the name nor the layer list's generation has changed; a
    // negative index forces the first lookup.
    if (resolved >= 0 && generation == layers.generation() && name == resolvedName) return resolved;
    int i = layers.indexOf(name);
    if (i < 0) {
        log::warning("'" + owner + "': unknown sorting layer '" + name + "'; using Default");
        i = layers.defaultIndex();
    }
    // Caches the requested name even when Default was substituted, so an unknown name does not
    // warn on every call.
    resolvedName = name;
    resolved = i;
    generation = layers.generation();
    return i;
}
}  // namespace

int Renderer::sortingLayerIndex() {
    return resolveLayer(sortingLayerName, resolvedLayerName_, resolvedLayer_, resolvedGeneration_,
                        object().name());
}

void Renderer::onCreate() { RenderSystem::current().addRenderer(*this); }

int SortingGroup::sortingLayerIndex() {
    return resolveLayer(sortingLayerName, resolvedLayerName_, resolvedLayer_, resolvedGeneration_,
                        object().name());
}

void SortingGroup::onCreate() { RenderSystem::current().addGroup(*this); }

}  // namespace engine
