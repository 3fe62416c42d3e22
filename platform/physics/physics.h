#pragma once

#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ray.h"
#include "platform/base/vec.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/physics_settings.h"

namespace engine {

class Collider;
class Body2D;
class SceneObject;

struct RayHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Body2D* body = nullptr;  // may be null
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast length; 0 for a point query
};

struct RayHit3D {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Body2D* body = nullptr;
    Vec3 point;
    float distance = 0;  // along the ray
};

// The 2D physics of the current engine: one Box2D world stepped in the fixed step (0.02 s). Settings,
// layers, ignored collider pairs and queries. Every query first pushes pending transform changes.
class Physics {
   public:
    static inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void setGravity(Vec2 g);

    static const PhysicsSettings& settings();
    static void applySettings(const PhysicsSettings& s);
    // Reads a physics2d.json file into the current world's settings; false (with a log line) when unreadable.
    static bool loadSettings(const std::string& path);

    static bool layersCollide(int a, int b);
    // Takes effect after the next step.
    static void setLayersCollide(int a, int b, bool collide);
    // "" for a layer without a name or out of range.
    static std::string layerName(int layer);
    // -1 when unknown.
    static int layerNumber(std::string_view name);
    // The layers of these names; an unknown name is logged and left out.
    static LayerMask layerMask(std::initializer_list<std::string_view> names);
    static bool queriesSeeTriggers();
    static void setQueriesSeeTriggers(bool on);

    // Pairs that must not meet (triggers included). A touching pair gets Exit after the next step, an
    // un-ignored one Enter after the next step. Entries go when a collider is destroyed.
    static void setPairIgnored(Collider* a, Collider* b, bool ignored = true);
    static bool isPairIgnored(const Collider* a, const Collider* b);
    // Every pair of a with b; each fixture is refiltered once.
    static void setPairsIgnored(std::span<Collider* const> a, std::span<Collider* const> b,
                                bool ignored = true);

    // A zero direction is a point query at the origin.
    static std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         LayerMask mask = LayerMask::everything());
    // One hit per collider, nearest first.
    static std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                          LayerMask mask = LayerMask::everything());
    static std::optional<RayHit> linecast(Vec2 from, Vec2 to, LayerMask mask = LayerMask::everything());
    // The first collider in creation order.
    static Collider* overlapPoint(Vec2 point, LayerMask mask = LayerMask::everything());
    static std::vector<Collider*> overlapPointAll(Vec2 point, LayerMask mask = LayerMask::everything());
    // A 3D ray meets each collider in the plane z = its object's world z; hits sorted along the ray.
    static std::optional<RayHit3D> ray3DHit(const Ray& ray, float maxDistance = kInfinity,
                                            LayerMask mask = LayerMask::everything());
    static std::vector<RayHit3D> ray3DHits(const Ray& ray, float maxDistance = kInfinity,
                                           LayerMask mask = LayerMask::everything());

    // Pushes pending transform and shape changes into the simulation now.
    static void syncTransforms();
};

}  // namespace engine
