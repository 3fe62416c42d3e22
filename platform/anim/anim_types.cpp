/*
 * Teaches the scene data system the animation types and installs two asset loaders, from one call
 * that takes effect a single time per process. Records and components hand over their own
 * descriptions, while curve keys get a codec written here that turns a short JSON array into a
 * CurveKey and back, with infinite tangents spelled as strings. The loaders share one template
 * that parses the bytes and wraps the result in an asset, or yields null when parsing fails.
 */
#include "platform/anim/anim_types.h"

#include <cmath>
#include <limits>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/anim_assets.h"
#include "platform/anim/animator.h"
#include "platform/anim/color_tween.h"
#include "platform/anim/curve.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/rotation_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/resources.h"
#include "platform/data/type_registry.h"

namespace engine::anim {
namespace {

// A time or value must be a finite number; a tangent may also be "inf" or "-inf".
bool readKeyNumber(const json::Node& n, bool tangent, float& out) {
    double d = 0;
    // The range is tested while the number is still a double, because casting one beyond the float
    // range is undefined. A key time of 1e300 is therefore rejected, not turned into infinity.
    if (n.getDouble(d) && std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
        out = static_cast<float>(d);
        return true;
    }
    const std::string* s = n.string();
    // Past this point only a tangent written as a string can succeed; times and values have to be
    // finite numbers.
    if (!tangent || !s) return false;
    if (*s == "inf" || *s == "+inf" || *s == "Infinity") {
        out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (*s == "-inf" || *s == "-Infinity") {
        out = -std::numeric_limits<float>::infinity();
        return true;
    }
    return false;
}

// JSON has no literal for infinity, so it goes out as a string that readKeyNumber takes back for a
// tangent.
void writeKeyNumber(json::Writer& w, float v) {
    if (std::isinf(v))
        w.value(v > 0 ? "inf" : "-inf");
    else
        w.value(v);
}

// A curve key as [time, value, inTangent, outTangent]; the tangents may be left out (0).
FieldCodec curveKeyCodec() {
    return FieldCodec{[](const json::Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                          size_t n = in.isArray() ? in.count() : 0;
                          if (n < 2 || n > 4)
                              return ctx.fail("expected a key [time, value, inTangent, outTangent]");
                          // [0.5, 2] fills the first two slots and leaves both tangents 0. The key
                          // is assigned after every element has passed, so a failed read leaves
                          // the target untouched.
                          float v[4] = {0, 0, 0, 0};
                          for (size_t i = 0; i < n; ++i)
                              if (!readKeyNumber(in[i], i >= 2, v[i]))
                                  return ctx.fail(i >= 2 ? "a tangent must be a number or \"inf\""
                                                         : "a key's time and value must be finite numbers");
                          *static_cast<CurveKey*>(out) = {v[0], v[1], v[2], v[3]};
                          return true;
                      },
                      [](json::Writer& w, const void* in, WriteContext&, const FieldKind&) {
                          const auto& k = *static_cast<const CurveKey*>(in);
                          w.beginArray();
                          writeKeyNumber(w, k.time);
                          writeKeyNumber(w, k.value);
                          writeKeyNumber(w, k.inTangent);
                          writeKeyNumber(w, k.outTangent);
                          w.endArray();
                      }};
}

// Builds a loader for asset class A. The suffix is held as a bare pointer, so it must outlive the
// loader, as the string literals passed below do. It is appended to the path for the parser's
// messages; the asset itself keeps the path as received.
template <class A>
AssetLoader loaderOf(const char* suffix) {
    return [suffix](const std::string& path, const std::string& bytes) -> std::shared_ptr<Asset> {
        auto data = A::parse(bytes, path + suffix);
        return data ? std::make_shared<A>(path, std::move(data)) : nullptr;
    };
}

}  // namespace

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerFieldKind(typeid(CurveKey), curveKeyCodec());
    // Two spellings share each number, so "loop" and "Loop" both mean 1.
    registerEnum<CurveWrap>(
        {{"clamp", 0}, {"loop", 1}, {"pingpong", 2}, {"Clamp", 0}, {"Loop", 1}, {"PingPong", 2}});
    registerEnum<TweenStyle>({"Once", "Loop", "PingPong"});
    registerEnum<SimulationSpace>({"Local", "World"});
    registerEnum<ParticleShapeType>({"Cone", "Circle", "Point"});
    registerEnum<AnimatorUpdateMode>({"Normal", "UnscaledTime"});
    registerRecord<Curve>();
    registerRecord<FloatRange>();
    registerRecord<ColorRange>();
    registerRecord<ParticleBurst>();
    registerRecord<ParticleEmission>();
    registerRecord<ParticleShape>();
    registerRecord<ColorOverLifetime>();
    registerRecord<SizeOverLifetime>();
    registerComponentType(PositionTween::staticType());
    registerComponentType(ScaleTween::staticType());
    registerComponentType(RotationTween::staticType());
    registerComponentType(AlphaTween::staticType());
    registerComponentType(ColorTween::staticType());
    registerComponentType(ParticleSystem::staticType());
    registerComponentType(ParticleRenderer::staticType());
    registerComponentType(SkeletonAnimation::staticType());
    registerComponentType(SkeletonRenderer::staticType());
    registerComponentType(Animator::staticType());
    // Both loaders register under the same asset type, so the suffix is what tells them apart.
    ResourceStore::registerLoader(".anim.json", AssetType::Animation,
                                  loaderOf<SkeletonDataAsset>(".anim.json"));
    ResourceStore::registerLoader(".controller.json", AssetType::Animation,
                                  loaderOf<AnimatorControllerAsset>(".controller.json"));
}

}  // namespace engine::anim
