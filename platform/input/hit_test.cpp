/*
 * Finds the object under a screen point by asking registered callbacks in turn, then a world
 * callback, then a fixed object. All of them sit in one service of the current Runtime, and the
 * list is sorted on insertion so that pick only has to walk it. An object already destroyed counts
 * as a miss at each stage.
 */
#include "platform/input/hit_test.h"

#include <algorithm>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine::input {
namespace {

struct HitTest {
    struct Provider {
        HitProviderToken token;
        float depth;
        HitProvider fn;
        bool coversMainCamera;
    };
    std::vector<Provider> providers;  // highest depth first
    HitProvider world;
    Ref<SceneObject> fallThrough;
    HitProviderToken next = 1;
};

HitTest& state() { return Runtime::current().service<HitTest>(); }

SceneObject* live(SceneObject* o) { return o && !o->destroyed() ? o : nullptr; }

}  // namespace

HitProviderToken addHitProvider(float depth, HitProvider provider, bool coversMainCamera) {
    HitTest& s = state();
    // Stops at the first strictly lower depth: with depths 10, 5, 5 a new 7 goes to index 1 and a
    // new 5 to the end.
    auto at = std::find_if(s.providers.begin(), s.providers.end(), [&](auto& p) { return p.depth < depth; });
    HitProviderToken token = s.next++;
    s.providers.insert(at, {token, depth, std::move(provider), coversMainCamera});
    return token;
}

void removeHitProvider(HitProviderToken token) {
    std::erase_if(state().providers, [&](auto& p) { return p.token == token; });
}

void setWorldPick(HitProvider pick) { state().world = std::move(pick); }

void setPickFallThrough(SceneObject* object) { state().fallThrough = object; }

SceneObject* pick(Vec2 screenPoint) {
    HitTest& s = state();
    bool mainCovered = false;
    auto providers = s.providers;  // a provider may register or remove others
    for (auto& p : providers) {
        // Noted before the empty check, so a provider without a function still keeps the world
        // pick out.
        mainCovered = mainCovered || p.coversMainCamera;
        if (!p.fn) continue;
        if (SceneObject* hit = live(p.fn(screenPoint))) return hit;
    }
    if (!mainCovered && s.world)
        if (SceneObject* hit = live(s.world(screenPoint))) return hit;
    return live(s.fallThrough.get());
}

}  // namespace engine::input
