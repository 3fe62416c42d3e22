#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/vec.h"

namespace engine {
class SceneObject;
}

// What lies under a screen point (pixels, origin bottom-left), for touch handlers that do their own hit
// tests. Callers apply their own rules (tags and so on).
namespace engine::input {

// Answers with the object under the point, or null. The UI toolkit registers one per event camera.
using HitProvider = std::function<SceneObject*(Vec2 screenPoint)>;
using HitProviderToken = uint64_t;

// Providers are asked highest depth first (equal depths in the order added). coversMainCamera: the
// provider is the main camera's event camera, so pick does not also look through the main camera.
HitProviderToken addHitProvider(float depth, HitProvider provider, bool coversMainCamera = false);
void removeHitProvider(HitProviderToken token);

// The look through the main camera: nearest non-trigger collider along its ray through the point. The
// physics and camera areas install it.
void setWorldPick(HitProvider pick);

// The object pick falls back on when nothing else is hit (the UI toolkit's fall-through; a full-screen
// touch catcher). Null clears it.
void setPickFallThrough(SceneObject* object);

// (1) the providers, (2) else through the main camera unless a provider covers it, (3) else the
// fall-through object, (4) else null.
SceneObject* pick(Vec2 screenPoint);

}  // namespace engine::input
