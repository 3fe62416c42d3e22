#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/data/asset.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "terrain/EdgeDirection.h"

namespace game {

// How the inside of a path is filled.
enum class FillKind {
    Closed = 0,
    Skirt = 1,
    None = 2,
    InvertedClosed = 3,
    FillOnlyClosed = 4,
    FillOnlySkirt = 5
};

// How vertex colours are set.
enum class VertexColorKind { SolidColor = 0, Gradient = 1, DistanceGradient = 2, PreserveVertColor = 3 };

// The body rectangles of a description. Copies are deep; share() makes two lists use one array, as copying
// a material component into an asset does.
class BodyList {
   public:
    BodyList() : rects_(std::make_shared<std::vector<engine::Rect>>()) {}
    BodyList(std::initializer_list<engine::Rect> rects) : BodyList() {
        for (const engine::Rect& r : rects) rects_->push_back(r);
    }
    BodyList(const BodyList& o) : rects_(std::make_shared<std::vector<engine::Rect>>(*o.rects_)) {}
    BodyList& operator=(const BodyList& o) {
        if (this != &o) rects_ = std::make_shared<std::vector<engine::Rect>>(*o.rects_);
        return *this;
    }

    void share(const BodyList& o) { rects_ = o.rects_; }
    bool sharesWith(const BodyList& o) const { return rects_ == o.rects_; }

    std::vector<engine::Rect>& rects() { return *rects_; }
    const std::vector<engine::Rect>& rects() const { return *rects_; }
    size_t size() const { return rects_->size(); }
    bool empty() const { return rects_->empty(); }
    engine::Rect& operator[](size_t i) { return (*rects_)[i]; }
    const engine::Rect& operator[](size_t i) const { return (*rects_)[i]; }

   private:
    std::shared_ptr<std::vector<engine::Rect>> rects_;
};

// How one edge direction is dressed: body tiles, caps, depth and offsets (rectangles in the edge texture).
struct Tarn2DT_SegmentDescription {
    EdgeDirection applyTo = EdgeDirection::Top;
    float zOffset = 0;
    float yOffset = 0;
    engine::Rect leftCap;
    engine::Rect innerLeftCap;
    engine::Rect rightCap;
    engine::Rect innerRightCap;
    BodyList body{engine::Rect{0, 0, 50, 50}};
    float capOffset = 0;

    static void declareFields(engine::Fields<Tarn2DT_SegmentDescription>& f);
    // A body rectangle of width > 0 exists, so edges of this direction can be built.
    bool hasUsableBody() const { return !body.empty() && body[0].width > 0; }
};

// What a terrain reads of its material, in slot order.
class ITarn2DTMaterial {
   public:
    virtual ~ITarn2DTMaterial() = default;
    virtual std::string name() const = 0;
    virtual std::shared_ptr<engine::Material> fillMaterial() const = 0;
    virtual void fillMaterial(std::shared_ptr<engine::Material> m) = 0;
    virtual std::shared_ptr<engine::Material> edgeMaterial() const = 0;
    virtual void edgeMaterial(std::shared_ptr<engine::Material> m) = 0;
    // Converts from pixels first (once). The description of the first slot that applies to the direction,
    // else slot 0, else a fresh default one that is not stored.
    virtual Tarn2DT_SegmentDescription& GetDescriptor(EdgeDirection direction) = 0;
    virtual bool Has(EdgeDirection direction) const = 0;
    // The direction is a slot index 0-3; Top cannot be switched off.
    virtual void Set(EdgeDirection direction, bool on) = 0;
    // (0, 0, 0, 0) for a missing rectangle.
    virtual engine::Rect GetBody(EdgeDirection direction, int index) = 0;
    virtual engine::Rect ToUV(engine::Rect r) const = 0;
    virtual engine::Rect ToNative(engine::Rect r) const = 0;
    virtual engine::Rect PixelToUV(engine::Rect r) const = 0;
    virtual engine::Rect UVToPixel(engine::Rect r) const = 0;
};

// The four fields both material forms hold, with the operations they share.
struct TerrainMaterialData {
    std::shared_ptr<engine::Material> fill;
    std::shared_ptr<engine::Material> edge;
    std::vector<Tarn2DT_SegmentDescription> descriptors = std::vector<Tarn2DT_SegmentDescription>(4);
    bool isPixel = true;
    Tarn2DT_SegmentDescription scratch;  // the unstored default of an empty descriptor array

    Tarn2DT_SegmentDescription& descriptor(EdgeDirection direction);
    bool has(EdgeDirection direction) const;
    void set(EdgeDirection direction, bool on);
    engine::Rect body(EdgeDirection direction, int index);
    engine::Rect toUV(engine::Rect r) const;
    engine::Rect pixelToUV(engine::Rect r) const;
    engine::Rect uvToPixel(engine::Rect r) const;
    // Runs once, and only when the edge material has a texture to measure pixels by.
    void convertPixelsToUV();
};

// A terrain material shared by every terrain that names it: a `.terrainmat.json` resource.
class Tarn2DT_Material : public engine::Asset, public ITarn2DTMaterial, public TerrainMaterialData {
   public:
    static constexpr engine::AssetType kType = engine::AssetType::Other;
    explicit Tarn2DT_Material(std::string path = {}) : Asset(std::move(path), kType) {}

    static void declareFields(engine::Fields<Tarn2DT_Material>& f);

    std::string name() const override;
    std::shared_ptr<engine::Material> fillMaterial() const override { return fill; }
    void fillMaterial(std::shared_ptr<engine::Material> m) override { fill = std::move(m); }
    std::shared_ptr<engine::Material> edgeMaterial() const override { return edge; }
    void edgeMaterial(std::shared_ptr<engine::Material> m) override { edge = std::move(m); }
    Tarn2DT_SegmentDescription& GetDescriptor(EdgeDirection d) override { return descriptor(d); }
    bool Has(EdgeDirection d) const override { return has(d); }
    void Set(EdgeDirection d, bool on) override { set(d, on); }
    engine::Rect GetBody(EdgeDirection d, int i) override { return body(d, i); }
    engine::Rect ToUV(engine::Rect r) const override { return toUV(r); }
    engine::Rect ToNative(engine::Rect r) const override { return r; }
    engine::Rect PixelToUV(engine::Rect r) const override { return pixelToUV(r); }
    engine::Rect UVToPixel(engine::Rect r) const override { return uvToPixel(r); }
    void ConvertPixelsToUV() { convertPixelsToUV(); }

    // Reads a `.terrainmat.json` text; null (with a log line naming the path and the reason) when it cannot.
    // Descriptions without a body rectangle of width > 0 are logged as errors.
    static std::shared_ptr<Tarn2DT_Material> fromJson(const std::string& path, std::string_view json);
    // Registers the `.terrainmat.json` loader with the resource store.
    static void registerLoader();
};

// The older material form: a component in the scene.
class Tarn2DT_TerrainMaterial : public engine::ComponentT<Tarn2DT_TerrainMaterial>,
                                public ITarn2DTMaterial,
                                public TerrainMaterialData {
   public:
    static void declareFields(engine::Fields<Tarn2DT_TerrainMaterial>& f);

    std::string name() const override;
    std::shared_ptr<engine::Material> fillMaterial() const override { return fill; }
    void fillMaterial(std::shared_ptr<engine::Material> m) override { fill = std::move(m); }
    std::shared_ptr<engine::Material> edgeMaterial() const override { return edge; }
    void edgeMaterial(std::shared_ptr<engine::Material> m) override { edge = std::move(m); }
    Tarn2DT_SegmentDescription& GetDescriptor(EdgeDirection d) override { return descriptor(d); }
    bool Has(EdgeDirection d) const override { return has(d); }
    void Set(EdgeDirection d, bool on) override { set(d, on); }
    engine::Rect GetBody(EdgeDirection d, int i) override { return body(d, i); }
    engine::Rect ToUV(engine::Rect r) const override { return toUV(r); }
    engine::Rect ToNative(engine::Rect r) const override { return r; }
    engine::Rect PixelToUV(engine::Rect r) const override { return pixelToUV(r); }
    engine::Rect UVToPixel(engine::Rect r) const override { return uvToPixel(r); }
    void ConvertPixelsToUV() { convertPixelsToUV(); }

    // A new asset with this component's materials and descriptions; the body arrays are shared with it.
    std::shared_ptr<Tarn2DT_Material> CopyToMaterialAsset();
};

}  // namespace game
