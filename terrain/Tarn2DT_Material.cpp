/*
 * Implements the terrain material data that a JSON asset and a scene component both use, and the
 * copy from the component into an asset. Rectangles held in pixels become fractions of the edge
 * texture the first time a description is asked for while that texture is present; isPixel records
 * which form they are in. Lookups go by a description's applyTo, whereas switching a direction on
 * or off goes by slot number.
 */
#include "terrain/Tarn2DT_Material.h"

#include <string>

#include "platform/base/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/resources.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace game {

using engine::Rect;

void Tarn2DT_SegmentDescription::declareFields(engine::Fields<Tarn2DT_SegmentDescription>& f) {
    f("applyTo", &Tarn2DT_SegmentDescription::applyTo);
    f("zOffset", &Tarn2DT_SegmentDescription::zOffset);
    f("yOffset", &Tarn2DT_SegmentDescription::yOffset);
    f("leftCap", &Tarn2DT_SegmentDescription::leftCap);
    f("innerLeftCap", &Tarn2DT_SegmentDescription::innerLeftCap);
    f("rightCap", &Tarn2DT_SegmentDescription::rightCap);
    f("innerRightCap", &Tarn2DT_SegmentDescription::innerRightCap);
    f("body", &Tarn2DT_SegmentDescription::body);
    f("capOffset", &Tarn2DT_SegmentDescription::capOffset);
}

// The result refers into the descriptors array, or to scratch when that is empty. Resizing the
// array invalidates it, and the next such call resets scratch, so use the reference at once and do
// not keep it.
Tarn2DT_SegmentDescription& TerrainMaterialData::descriptor(EdgeDirection direction) {
    convertPixelsToUV();
    for (auto& d : descriptors)
        if (d.applyTo == direction) return d;
    if (!descriptors.empty()) return descriptors.front();
    scratch = Tarn2DT_SegmentDescription{};
    return scratch;
}

bool TerrainMaterialData::has(EdgeDirection direction) const {
    for (auto& d : descriptors)
        if (d.applyTo == direction) return true;
    return false;
}

void TerrainMaterialData::set(EdgeDirection direction, bool on) {
    int slot = static_cast<int>(direction);
    if (slot < 0 || slot > 3) {
        engine::log::warning("terrain material: Set takes a direction 0-3, not " + std::to_string(slot));
        return;
    }
    if (descriptors.size() < 4) descriptors.resize(4);
    Tarn2DT_SegmentDescription& d = descriptors[static_cast<size_t>(slot)];
    if (on) {
        if (d.applyTo == direction) return;
        d = Tarn2DT_SegmentDescription{};
        d.applyTo = direction;
    } else if (d.applyTo != EdgeDirection::Top) {
        // Off is stored as a default description, whose applyTo is Top. A slot that already says
        // Top therefore has no off state and keeps its settings.
        d = Tarn2DT_SegmentDescription{};
    }
}

Rect TerrainMaterialData::body(EdgeDirection direction, int index) {
    Tarn2DT_SegmentDescription& d = descriptor(direction);
    if (index < 0 || static_cast<size_t>(index) >= d.body.size()) return {};
    return d.body[static_cast<size_t>(index)];
}

Rect TerrainMaterialData::toUV(Rect r) const {
    if (!edge) return r;
    // Measures y from the opposite edge; r must already be in fractions. With y = 0.1 and height
    // 0.25 the new y is 0.65, and a second call gives back 0.1.
    return {r.x, 1 - r.height - r.y, r.width, r.height};
}

namespace {
void texturePixels(const std::shared_ptr<engine::Material>& edge, float& w, float& h) {
    // A size of 1 x 1 makes the conversions leave a rectangle unchanged when there is no texture.
    w = h = 1;
    if (edge && edge->mainTexture) {
        w = static_cast<float>(edge->mainTexture->width());
        h = static_cast<float>(edge->mainTexture->height());
    }
}
}  // namespace

Rect TerrainMaterialData::pixelToUV(Rect r) const {
    if (!edge) return r;
    float w, h;
    texturePixels(edge, w, h);
    // On a 200 x 100 texture, {0, 0, 50, 50} becomes {0, 0, 0.25, 0.5}.
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

Rect TerrainMaterialData::uvToPixel(Rect r) const {
    if (!edge) return r;
    float w, h;
    texturePixels(edge, w, h);
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

void TerrainMaterialData::convertPixelsToUV() {
    // Without a texture there is nothing to measure pixels by: the rectangles stay as they are until one
    // exists.
    if (!isPixel || !edge || !edge->mainTexture) return;
    for (auto& d : descriptors) {
        for (Rect& r : d.body.rects()) r = pixelToUV(r);
        d.leftCap = pixelToUV(d.leftCap);
        d.rightCap = pixelToUV(d.rightCap);
        d.innerLeftCap = pixelToUV(d.innerLeftCap);
        d.innerRightCap = pixelToUV(d.innerRightCap);
    }
    // Without this the next lookup would divide again, shrinking a width of 0.25 on a 200-pixel
    // texture to 0.00125.
    isPixel = false;
}

void Tarn2DT_Material::declareFields(engine::Fields<Tarn2DT_Material>& f) {
    f("_fillMaterial", &TerrainMaterialData::fill);
    f("_edgeMaterial", &TerrainMaterialData::edge);
    f("_descriptors", &TerrainMaterialData::descriptors);
    f("isPixel", &TerrainMaterialData::isPixel);
}

std::string Tarn2DT_Material::name() const {
    const std::string& p = path();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::shared_ptr<Tarn2DT_Material> Tarn2DT_Material::fromJson(const std::string& path, std::string_view json) {
    std::string file = path + ".terrainmat.json";
    std::string why;
    engine::json::Node doc = engine::json::Node::tryParse(json, why);
    if (doc.isMissing() || !doc.isObject()) {
        engine::log::error(file + ": not a terrain material: " + (why.empty() ? "expected an object" : why));
        return nullptr;
    }
    auto material = std::make_shared<Tarn2DT_Material>(path);
    engine::ReadContext ctx;
    ctx.file = file;
    ctx.reportUnknownKeys = true;
    // Without an engine no asset loader is set here, so the text is still read but nothing is
    // fetched through the resource store.
    if (engine::Engine::exists())
        ctx.loadAsset = [](const std::string& p, engine::AssetType t) {
            return engine::ResourceStore::current().load(p, t);
        };
    if (!engine::readRecord(engine::fieldListOf<Tarn2DT_Material>(), doc, material.get(), ctx)) {
        engine::log::error(file + ": the terrain material could not be read");
        return nullptr;
    }
    // An unusable body is reported but does not reject the material, so its other directions can
    // still be used.
    for (size_t i = 0; i < material->descriptors.size(); ++i)
        if (!material->descriptors[i].hasUsableBody())
            engine::log::error(file + ": /_descriptors/" + std::to_string(i) +
                               ": no body rectangle of width > 0; edges of that direction are skipped");
    return material;
}

void Tarn2DT_Material::registerLoader() {
    engine::ResourceStore::registerLoader(
        ".terrainmat.json", kType,
        [](const std::string& path, const std::string& bytes) -> std::shared_ptr<engine::Asset> {
            return fromJson(path, bytes);
        });
}

void Tarn2DT_TerrainMaterial::declareFields(engine::Fields<Tarn2DT_TerrainMaterial>& f) {
    f("_fillMaterial", &TerrainMaterialData::fill);
    f("_edgeMaterial", &TerrainMaterialData::edge);
    // This key has no leading underscore, unlike the asset's "_descriptors", so the stored text of
    // one form does not fit the other as it stands.
    f("descriptors", &TerrainMaterialData::descriptors);
    f("isPixel", &TerrainMaterialData::isPixel);
}

std::string Tarn2DT_TerrainMaterial::name() const { return object().name(); }

std::shared_ptr<Tarn2DT_Material> Tarn2DT_TerrainMaterial::CopyToMaterialAsset() {
    auto asset = std::make_shared<Tarn2DT_Material>();
    asset->edge = edge;
    asset->fill = fill;
    for (int i = 0; i < 4; ++i) {
        auto dir = static_cast<EdgeDirection>(i);
        if (!Has(dir)) continue;
        // Set comes first so that a slot of the asset applies to dir; otherwise GetDescriptor
        // could fall back to slot 0 and the copy would overwrite it.
        asset->Set(dir, true);
        Tarn2DT_SegmentDescription& from = GetDescriptor(dir);
        Tarn2DT_SegmentDescription& to = asset->GetDescriptor(dir);
        to.applyTo = from.applyTo;
        // Shares the array where assignment would copy it, so a later change to a rectangle
        // through either material shows in both. With an edge texture, the two GetDescriptor calls
        // above have already done their conversions, so the shared rectangles are not divided a
        // second time.
        to.body.share(from.body);
        to.capOffset = from.capOffset;
        to.innerLeftCap = from.innerLeftCap;
        to.innerRightCap = from.innerRightCap;
        to.leftCap = from.leftCap;
        to.rightCap = from.rightCap;
        to.yOffset = from.yOffset;
        to.zOffset = from.zOffset;
    }
    return asset;
}

}  // namespace game
