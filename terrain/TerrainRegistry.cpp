/*
 * Makes the terrain's types readable and writable as data. Two hand-written codecs cover the body
 * list and the optional gradient; each hands the real work to the field kind of the type it wraps,
 * which it looks up while reading or writing and not while being registered. The single public
 * function registers the render and physics types before the terrain's own, then the codecs,
 * enumerations, records, components and material loader, and does so once per process.
 */
#include "terrain/TerrainRegistry.h"

#include <vector>

#include "platform/base/rect.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/type_registry.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "terrain/MeshCollider3D.h"
#include "terrain/ProceduralMeshUtil.h"
#include "terrain/Tarn2DT_Material.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "terrain/Tarn2D_Path.h"

namespace game {
namespace {

// A body list reads and writes as an array of rectangles.
engine::FieldCodec bodyListCodec() {
    using Rects = std::vector<engine::Rect>;
    return {[](const engine::json::Node& in, void* out, engine::ReadContext& ctx, const engine::FieldKind&) {
                Rects rects;
                // The rectangles go into a local first, so a failed read leaves the target's old
                // list untouched.
                if (!engine::readField(*engine::fieldKindOf<Rects>(), in, &rects, ctx)) return false;
                static_cast<BodyList*>(out)->rects() = std::move(rects);
                return true;
            },
            [](engine::json::Writer& w, const void* in, engine::WriteContext& ctx, const engine::FieldKind&) {
                engine::writeField(*engine::fieldKindOf<Rects>(), &static_cast<const BodyList*>(in)->rects(),
                                   w, ctx);
            }};
}

// A missing gradient is null; a present one has the gradient's own form.
engine::FieldCodec optionalGradientCodec() {
    return {[](const engine::json::Node& in, void* out, engine::ReadContext& ctx, const engine::FieldKind&) {
                auto& g = *static_cast<OptionalGradient*>(out);
                if (in.isNull()) {
                    // Null clears the stored gradient along with the flag, so no old gradient
                    // stays behind a flag that says there is none.
                    g = {};
                    return true;
                }
                // As with the body list, the target changes after the read has succeeded; a bad
                // gradient keeps the earlier value and its flag.
                engine::Gradient read;
                if (!engine::readField(*engine::fieldKindOf<engine::Gradient>(), in, &read, ctx))
                    return false;
                g.present = true;
                g.gradient = std::move(read);
                return true;
            },
            [](engine::json::Writer& w, const void* in, engine::WriteContext& ctx, const engine::FieldKind&) {
                auto& g = *static_cast<const OptionalGradient*>(in);
                if (!g.present)
                    w.null();
                else
                    engine::writeField(*engine::fieldKindOf<engine::Gradient>(), &g.gradient, w, ctx);
            }};
}

}  // namespace

void registerTerrainTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from within one of the registrations below
    // returns at once instead of recursing.
    done = true;
    engine::render::registerTypes();
    engine::physics::registerTypes();
    engine::registerFieldKind(typeid(BodyList), bodyListCodec());
    engine::registerFieldKind(typeid(OptionalGradient), optionalGradientCodec());
    // The numbers are written out because None is 100 and does not follow Bottom's 3.
    engine::registerEnum<EdgeDirection>(
        {{"Top", 0}, {"Left", 1}, {"Right", 2}, {"Bottom", 3}, {"None", 100}});
    ENGINE_REGISTER_ENUM(FillKind, "Closed", "Skirt", "None", "InvertedClosed", "FillOnlyClosed",
                         "FillOnlySkirt");
    ENGINE_REGISTER_ENUM(VertexColorKind, "SolidColor", "Gradient", "DistanceGradient", "PreserveVertColor");
    ENGINE_REGISTER_RECORD(Tarn2DT_SegmentDescription);
    ENGINE_REGISTER_RECORD(CutOverrides);
    ENGINE_REGISTER_COMPONENT(Tarn2D_Path);
    ENGINE_REGISTER_COMPONENT(Tarn2DT_PathTerrain);
    ENGINE_REGISTER_COMPONENT(Tarn2DT_TerrainMaterial);
    ENGINE_REGISTER_COMPONENT(MeshCollider3D);
    Tarn2DT_Material::registerLoader();
    // The limit finds its field by name as text: renaming pixelsPerUnit in the component needs the
    // same change here.
    setLimitPair(Tarn2DT_PathTerrain::staticType().name, "pixelsPerUnit", {1, 1024});
}

}  // namespace game
