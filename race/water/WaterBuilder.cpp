/*
 * Turns a water's settings into everything it needs to run: node arrays, a strip mesh, a trigger
 * outline, splash triggers and a material. Settings are checked before anything is changed on the
 * object, then the geometry is made at rest. Finally it calls the water's own prepare and runs one
 * simulation pass, so the first mesh already matches the spring state.
 */
#include "race/water/WaterBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/water/Water.h"
#include "race/water/WaterDetector.h"

namespace game {

namespace {
const char* shapeName(WaterShape s) {
    switch (s) {
        case WaterShape::Rectangle:
            return "Rectangle";
        case WaterShape::BottomEllipse:
            return "BottomEllipse";
        case WaterShape::RightHalfBottomEllipse:
            return "RightHalfBottomEllipse";
        case WaterShape::LeftHalfBottomEllipse:
            return "LeftHalfBottomEllipse";
        case WaterShape::TopEllipse:
            return "TopEllipse";
    }
    return "an unknown shape";
}

// Catches infinities as well as NaN; an infinite size would pass the later above-zero test.
bool finiteSettings(const Water& w) {
    for (float v :
         {w._Size.x, w._Size.y, w._Tension, w._Damping, w._Spread, w._IdleWaveForce, w._IdleWavesSpeed,
          w._SplashRate, w._VelocityScale.x, w._VelocityScale.y, w._MaxVelocity.x, w._MaxVelocity.y, w._Drag,
          w._AngularDrag, w._Color.r, w._Color.g, w._Color.b, w._Color.a})
        if (!std::isfinite(v)) return false;
    return true;
}
}  // namespace

// Returns false with the water inert when a check fails. Calling it again reuses existing
// components and replaces the mesh, triggers and material.
bool WaterBuilder::Build(Water& water) {
    const std::string& name = water.object().name();
    water.ready_ = false;
    if (!finiteSettings(water)) {
        engine::log::error("water " + name + ": a setting is not a number; the water is not built");
        return false;
    }
    if (!(water._Size.x > 0) || !(water._Size.y > 0)) {
        engine::log::error("water " + name +
                           ": _Size must be above 0 in both directions; the water is not built");
        return false;
    }
    // 11 edges give the 12 nodes needed. Checking first also keeps the divisions by the edge count
    // valid.
    if (water._EdgeCount < Water::kMinNodes - 1) {
        engine::log::error("water " + name + ": needs at least 12 evenly spaced nodes");
        return false;
    }
    if (water._Shape != WaterShape::Rectangle)
        engine::log::warning("water " + name + ": shape " + shapeName(water._Shape) +
                             " is built as Rectangle");

    const float w = water._Size.x, h = water._Size.y;
    const int edges = water._EdgeCount;
    const auto n = static_cast<size_t>(edges) + 1;
    water._NodeXs.resize(n);
    // Computes each position from its index so rounding does not build up. Width 10 with 20 edges
    // gives -5, -4.5 and so on up to 5.
    for (size_t i = 0; i < n; ++i)
        water._NodeXs[i] = -w / 2 + static_cast<float>(i) * w / static_cast<float>(edges);
    water._Tops.assign(n, h / 2);
    water._Bottoms.assign(n, -h / 2);
    water._NodeYs = water._Tops;
    water._Velocities.assign(n, 0.f);
    water._Accelerations.assign(n, 0.f);
    water._Vectors.resize(2 * n);
    std::vector<engine::Vec2> uv(2 * n);
    for (size_t i = 0; i < n; ++i) {
        water._Vectors[2 * i] = {water._NodeXs[i], water._Bottoms[i], 0};
        water._Vectors[2 * i + 1] = {water._NodeXs[i], water._Tops[i], 0};
        // Maps the rest rectangle to 0..1 both ways. Later steps move only vertices, so the
        // texture stretches with the waves.
        for (size_t k = 2 * i; k <= 2 * i + 1; ++k)
            uv[k] = {(water._Vectors[k].x + w / 2) / w, (water._Vectors[k].y + h / 2) / h};
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(edges) * 6);
    for (int i = 0; i < edges; ++i) {
        int b = 2 * i;
        // Two triangles per edge over the bottom/top vertex pairs: edge 0 uses 0, 1, 3 and 3, 2,
        // 0.
        for (int k : {b, b + 1, b + 3, b + 3, b + 2, b}) triangles.push_back(k);
    }

    engine::SceneObject& o = water.object();
    auto* holder = o.get<engine::MeshHolder>();
    if (!holder) holder = o.add<engine::MeshHolder>();
    if (!o.get<engine::MeshRenderer>()) o.add<engine::MeshRenderer>();
    auto mesh = engine::Mesh::create("Water_" + std::to_string(water.instanceId()));
    mesh->setVertices(water._Vectors);
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();
    holder->mesh = mesh;
    // Marks the mesh as this water's own, so Initialise does not copy it again.
    water.ownMesh_ = mesh.get();
    water._Mesh = mesh;

    // The outline is the rest rectangle and does not follow the waves.
    water._ColliderPoints = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    auto* outline = o.get<engine::PolygonCollider>();
    if (!outline) outline = o.add<engine::PolygonCollider>();
    outline->setTrigger(true);
    outline->setPaths({water._ColliderPoints});

    // Must come before the loop: it removes children by name and would otherwise delete the new
    // triggers too.
    water.DestroyTriggers();
    const float spacing = w / static_cast<float>(edges);
    for (int i = 0; i < edges; ++i) {
        engine::SceneObject* trigger = engine::createObject("Trigger", &o);
        trigger->setLayer(o.layer());
        float mid = (water._NodeXs[static_cast<size_t>(i)] + water._NodeXs[static_cast<size_t>(i) + 1]) / 2;
        trigger->transform().setLocalPosition({mid, h / 2, 0});
        auto* box = trigger->add<engine::BoxCollider>();
        box->setTrigger(true);
        // Each box sits midway between two nodes on the rest surface and covers 40% of the gap.
        // With spacing 0.5 it is 0.2 wide, leaving 0.3 to the next, so neighbours never touch.
        box->setSize({spacing * 0.4f, spacing * 0.4f});
        trigger->add<WaterDetector>();
        water._Triggers.emplace_back(trigger);
    }
    water.CreateMaterial();

    // Sets the node count and sizes the force and spreading arrays, which the calls below index.
    if (!water.prepare()) return false;
    // Runs the first pass over the full width; later physics steps narrow the range around the
    // camera.
    water._ActiveStart = 0;
    water._ActiveEnd = water._NodeCount;
    water.ApplyIdleWaves();
    water.StepSprings();
    water.UpdateMesh();
    return true;
}

}  // namespace game
