// JSON forms of the engine's value types.
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/base/bounds.h"
#include "platform/base/color.h"
#include "platform/base/gradient.h"
#include "platform/base/quat.h"
#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/data/configured_event.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/layer_mask.h"

namespace engine {
namespace {

using json::Node;
using json::Writer;

// Codecs receive fields as untyped pointers, and this cast gives the type back. Nothing is checked
// at run time, so p must point at a live T, the type whose typeid the codec was put in under.
template <class T>
T& as(void* p) {
    return *static_cast<T*>(p);
}
template <class T>
const T& as(const void* p) {
    return *static_cast<const T*>(p);
}

// Reads an array of exactly n numbers.
bool readFloats(const Node& in, float* out, size_t n, ReadContext& ctx) {
    // The count has to match exactly: for n = 3, both [1, 2] and [1, 2, 3, 4] fail.
    if (!in.isArray() || in.count() != n)
        return ctx.fail("expected an array of " + std::to_string(n) + " numbers");
    // Values gather here first so that a bad entry leaves out as it was: with [1, 2, "x"] the
    // third read fails before anything is copied. The buffer limits n to 8; the callers below pass
    // 2, 3 or 4.
    float tmp[8];
    for (size_t i = 0; i < n; ++i) {
        double d = 0;
        if (!in[i].getDouble(d)) return ctx.fail("expected an array of " + std::to_string(n) + " numbers");
        // The test runs on the double, because converting a value beyond float's range to float is
        // undefined in C++. 1e39 stops here, while 3e38 still lies below FLT_MAX, about 3.4e38.
        if (std::fabs(d) > FLT_MAX) return ctx.fail("number out of range");
        tmp[i] = static_cast<float>(d);
    }
    for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
    return true;
}

// Euler degrees rounded to 1e-4, so rotations read from text write back as written; never "-0".
Vec3 eulerForText(const Quat& q) {
    Vec3 e = q.toEuler();
    // An angle that comes back as 30.000002 is scaled to about 300000.02, rounded to 300000 and
    // divided back to 30. The arithmetic is in double because float holds only about seven digits.
    // Adding 0.f turns -0 into 0, so -0.00001 ends as plain 0.
    for (float* c : {&e.x, &e.y, &e.z}) {
        *c = static_cast<float>(std::round(static_cast<double>(*c) * 1e4) / 1e4) + 0.f;
        // Rounding can lift an angle just short of a full turn up to 360: 359.99997 becomes 360
        // and then 0. Just one turn is taken off, and negative angles pass unchanged.
        if (*c >= 360.f) *c -= 360.f;
    }
    return e;
}

// Counterpart of readFloats. v must point at n floats in a row, and they go out as one flat array
// in memory order.
void writeFloats(Writer& w, const float* v, size_t n) {
    w.beginArray();
    for (size_t i = 0; i < n; ++i) w.value(v[i]);
    w.endArray();
}

// Builds one codec per integer type, with both directions going through int64_t. T therefore has
// to fit in int64_t, as the types registered below do; a uint64_t above INT64_MAX would not
// survive the trip. The lambdas capture nothing and get T from the template alone.
template <class T>
void putInteger(void (*put)(std::type_index, FieldCodec)) {
    put(typeid(T), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                  int64_t v = 0;
                                  if (!in.getInt64(v)) return ctx.fail("expected an integer");
                                  // The upper bound is compared as unsigned, and v > 0 keeps
                                  // negatives out of that comparison: for int8_t, -5 would turn
                                  // into a huge uint64_t and be refused. For uint8_t, 300 is above
                                  // 255 and -1 is below 0, so both fail.
                                  if (v < int64_t(std::numeric_limits<T>::min()) ||
                                      (v > 0 && uint64_t(v) > uint64_t(std::numeric_limits<T>::max())))
                                      return ctx.fail("integer out of range");
                                  as<T>(out) = static_cast<T>(v);
                                  return true;
                              },
                              [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                  // Widening gives value() the same argument type for each T.
                                  // int8_t and uint8_t are usually character types and could
                                  // otherwise select a different overload.
                                  w.value(static_cast<int64_t>(as<T>(in)));
                              }});
}

// Puts the digit's value, 0 to 15, in v and accepts both letter cases: 'b' gives 98 - 97 + 10 =
// 11. For other characters it returns false and leaves v alone.
bool hexNibble(char c, int& v) {
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else
        return false;
    return true;
}

// Accepts '#' followed by six or eight hex digits and assigns out only once they have all parsed.
// "#FF8000" gives red 255 / 255 = 1, green 128 / 255 = 0.502, blue 0 and alpha 1.
bool parseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1 because the six-digit form has no fourth pair to overwrite it.
    float ch[4] = {0, 0, 0, 1};
    // The condition asks whether a pair starts at 1 + i * 2. Length 7 gives i = 0 to 2 and length
    // 9 gives 0 to 3, so ch is not overrun and the second digit of each pair exists.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = 0, lo = 0;
        if (!hexNibble(s[1 + i * 2], hi) || !hexNibble(s[2 + i * 2], lo)) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// kind records the JSON form that was read: 1 text, 2 integer, 3 other number, 4 flag, 5
// reference. writeMethodArg switches on the same numbers, so the two must change together. For
// flags and numbers the other members get converted copies of the value, so true is also 1 and
// "true".
bool readMethodArg(const Node& in, MethodArgValue& arg, ReadContext& ctx) {
    // Starting from a fresh value drops whatever arg held before. A missing or null "arg" is a
    // success that keeps this default.
    arg = MethodArgValue{};
    if (in.isMissing() || in.isNull()) return true;
    if (const std::string* s = in.string()) {
        arg = methodArgFromText(*s);
        // kind is set after the assignment, which replaces the whole struct. Forcing 1 keeps a
        // string a string: "12" goes back out through the text case of writeMethodArg, not as a
        // number.
        arg.kind = 1;
        return true;
    }
    if (in.isBool()) {
        arg.kind = 4;
        arg.flag = in.asBool();
        arg.integer = arg.flag ? 1 : 0;
        arg.number = arg.integer;
        arg.text = arg.flag ? "true" : "false";
        return true;
    }
    if (in.isNumber()) {
        arg.kind = in.isInteger() ? 2 : 3;
        arg.number = in.asFloat();
        arg.integer = in.asInt();
        arg.flag = arg.number != 0;
        arg.text = in.value();
        return true;
    }
    if (in.isObject()) {
        // The spec is parsed here to reject a malformed reference early and is then dropped. The
        // reader of ConfiguredEvent parses it again once arg has its final address.
        RefSpec spec;
        if (!readRefSpec(in, spec, ctx)) return false;
        arg.kind = 5;
        return true;  // resolved by the caller, which knows where arg lives
    }
    return ctx.fail("\"arg\" must be a text, number, flag or reference");
}

// Chooses the output form by kind alone and ignores the converted copies in the other members. A
// kind outside 1 to 5 becomes null.
void writeMethodArg(Writer& w, const MethodArgValue& arg, WriteContext& ctx) {
    switch (arg.kind) {
        case 1:
            w.value(arg.text);
            return;
        case 2:
            w.value(arg.integer);
            return;
        case 3:
            w.value(arg.number);
            return;
        case 4:
            w.value(arg.flag);
            return;
        case 5: {
            RefSpec spec;
            // An empty component reference means that the argument refers to an object. The cast
            // gives both arms the common type RefBase, so r binds to the member itself and no copy
            // is made.
            bool isObject = arg.component.empty();
            const RefBase& r = isObject ? static_cast<const RefBase&>(arg.object) : arg.component;
            // describeRef is optional. Without it, or when the reference is empty or can't be
            // described, null is written, because the caller has already put out the key and a
            // value must follow.
            if (!r.empty() && ctx.describeRef && ctx.describeRef(r, isObject, spec))
                writeRefSpec(w, spec);
            else
                w.null();
            return;
        }
        default:
            w.null();
    }
}

}  // namespace

// Hands put one reader and writer pair per type, keyed by typeid. Most readers return the result
// of ctx.fail directly, so they count on it being false. Apart from ConfiguredEvent, which moves
// its calls in before handing over references, a reader that fails leaves the field with its
// earlier value.
void registerBuiltinFieldKinds(void (*put)(std::type_index, FieldCodec)) {
    put(typeid(bool), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     bool v = false;
                                     if (!in.getBool(v)) return ctx.fail("expected true or false");
                                     as<bool>(out) = v;
                                     return true;
                                 },
                                 [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     w.value(as<bool>(in));
                                 }});
    putInteger<int8_t>(put);
    putInteger<uint8_t>(put);
    putInteger<int16_t>(put);
    putInteger<uint16_t>(put);
    putInteger<int32_t>(put);
    putInteger<uint32_t>(put);
    putInteger<int64_t>(put);
    put(typeid(float), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                      double d = 0;
                                      if (!in.getDouble(d)) return ctx.fail("expected a number");
                                      // As in readFloats, the range test has to come before the
                                      // narrowing. 0.1 passes and is stored as the nearest float.
                                      if (std::fabs(d) > FLT_MAX) return ctx.fail("number out of range");
                                      as<float>(out) = static_cast<float>(d);
                                      return true;
                                  },
                                  [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                      w.value(as<float>(in));
                                  }});
    put(typeid(double), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                       double d = 0;
                                       if (!in.getDouble(d)) return ctx.fail("expected a number");
                                       // No range test is needed here, since the value is not
                                       // narrowed.
                                       as<double>(out) = d;
                                       return true;
                                   },
                                   [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                       w.value(as<double>(in));
                                   }});
    put(typeid(std::string), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                            const std::string* s = in.string();
                                            // A null pointer means that the node is not a string,
                                            // so the number 5 is refused and not turned into "5".
                                            if (!s) return ctx.fail("expected a string");
                                            as<std::string>(out) = *s;
                                            return true;
                                        },
                                        [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                            w.value(as<std::string>(in));
                                        }});
    // The three vector codecs pass the address of x and treat the members after it as an array.
    // The members must stay adjacent floats in the order of the JSON array; reordering them would
    // silently change the data format.
    put(typeid(Vec2), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     return readFloats(in, &as<Vec2>(out).x, 2, ctx);
                                 },
                                 [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     writeFloats(w, &as<Vec2>(in).x, 2);
                                 }});
    put(typeid(Vec3), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     return readFloats(in, &as<Vec3>(out).x, 3, ctx);
                                 },
                                 [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     writeFloats(w, &as<Vec3>(in).x, 3);
                                 }});
    put(typeid(Vec4), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     return readFloats(in, &as<Vec4>(out).x, 4, ctx);
                                 },
                                 [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     writeFloats(w, &as<Vec4>(in).x, 4);
                                 }});
    put(typeid(Quat), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     float e[3];
                                     // The text form is three Euler angles in degrees, not the
                                     // four components: [0, 90, 0] has a single angle of 90 in y.
                                     // The local array keeps the field as it was when the read
                                     // fails.
                                     if (!readFloats(in, e, 3, ctx)) return false;
                                     as<Quat>(out) = Quat::fromEuler(e[0], e[1], e[2]);
                                     return true;
                                 },
                                 [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     // Only the text is rounded; the stored rotation stays as it
                                     // is. The result needs a name because writeFloats takes the
                                     // address of its first member.
                                     Vec3 e = eulerForText(as<Quat>(in));
                                     writeFloats(w, &e.x, 3);
                                 }});
    put(typeid(Color), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                      // Two forms are read but one is written: "#FF0000" goes back
                                      // out as [1, 0, 0, 1]. The array form needs all four
                                      // channels, alpha included, and does not limit them to 0 to
                                      // 1.
                                      if (const std::string* s = in.string()) {
                                          Color c;
                                          if (!parseHexColor(*s, c))
                                              return ctx.fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
                                          as<Color>(out) = c;
                                          return true;
                                      }
                                      return readFloats(in, &as<Color>(out).r, 4, ctx);
                                  },
                                  [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                      writeFloats(w, &as<Color>(in).r, 4);
                                  }});
    put(typeid(Color32), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                        if (!in.isArray() || in.count() != 4)
                                            return ctx.fail("expected [r, g, b, a] integers 0-255");
                                        uint8_t ch[4];
                                        for (size_t i = 0; i < 4; ++i) {
                                            int64_t v = 0;
                                            // Values outside a byte are refused here because the
                                            // cast below would wrap them: 256 would become 0 and
                                            // -1 would become 255.
                                            if (!in[i].getInt64(v) || v < 0 || v > 255)
                                                return ctx.fail("expected [r, g, b, a] integers 0-255");
                                            ch[i] = static_cast<uint8_t>(v);
                                        }
                                        as<Color32>(out) = Color32(ch[0], ch[1], ch[2], ch[3]);
                                        return true;
                                    },
                                    [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                        const Color32& c = as<Color32>(in);
                                        // Each byte is widened to int32_t so that it is passed as
                                        // an integer and not as a character type.
                                        w.beginArray().value(int32_t(c.r)).value(int32_t(c.g));
                                        w.value(int32_t(c.b)).value(int32_t(c.a)).endArray();
                                    }});
    put(typeid(Rect), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     float v[4];
                                     if (!readFloats(in, v, 4, ctx)) return false;
                                     // The array order is x, y, width, height. Signs are not
                                     // checked, so a negative width or height is stored as given.
                                     as<Rect>(out) = Rect{v[0], v[1], v[2], v[3]};
                                     return true;
                                 },
                                 [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     const Rect& r = as<Rect>(in);
                                     // Copying the fields by name fixes the output order whatever
                                     // the layout of Rect.
                                     float v[4] = {r.x, r.y, r.width, r.height};
                                     writeFloats(w, v, 4);
                                 }});
    put(typeid(Bounds), FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                       if (!in.isObject())
                                           return ctx.fail("expected {\"center\": .., \"extents\": ..}");
                                       // Starting from the current value lets a key be left out:
                                       // {"center": [1, 2, 3]} moves the center and keeps the
                                       // extents. Since b is a copy, a bad "extents" after a good
                                       // "center" changes nothing.
                                       Bounds b = as<Bounds>(out);
                                       for (const char* key : {"center", "extents"}) {
                                           Node v = in[key];
                                           if (v.isMissing()) continue;
                                           ctx.push(key);
                                           // The first letter picks the destination, which works
                                           // because only one of the two keys begins with 'c'. A
                                           // further key in the list needs its own case here.
                                           bool ok = readFloats(v, key[0] == 'c' ? &b.center.x : &b.extents.x,
                                                                3, ctx);
                                           // The key has to be on the path while readFloats may
                                           // report an error, and has to come off before either
                                           // way out so that pushes and pops stay balanced.
                                           ctx.pop();
                                           if (!ok) return false;
                                       }
                                       as<Bounds>(out) = b;
                                       return true;
                                   },
                                   [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                       const Bounds& b = as<Bounds>(in);
                                       w.beginObject().key("center");
                                       writeFloats(w, &b.center.x, 3);
                                       w.key("extents");
                                       writeFloats(w, &b.extents.x, 3);
                                       w.endObject();
                                   }});
    put(typeid(Gradient),
        FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                       if (!in.isObject()) return ctx.fail("expected a gradient object");
                       // Without "mode" the result is Blend, whatever the field held before.
                       // Unlike Bounds, a gradient is rebuilt whole and keeps nothing of its old
                       // value.
                       Gradient::Mode mode = Gradient::Mode::Blend;
                       if (Node m = in["mode"]; !m.isMissing()) {
                           const std::string* s = m.string();
                           // The names are matched with exact case, so "fixed" is refused.
                           if (!s || (*s != "Blend" && *s != "Fixed")) {
                               ctx.push("mode");
                               ctx.fail("expected \"Blend\" or \"Fixed\"");
                               ctx.pop();
                               return false;
                           }
                           mode = *s == "Fixed" ? Gradient::Mode::Fixed : Gradient::Mode::Blend;
                       }
                       std::vector<Gradient::ColorKey> colors;
                       std::vector<Gradient::AlphaKey> alphas;
                       Node ck = in["colorKeys"], ak = in["alphaKeys"];
                       // Either list may be left out, but one that is present must be an array.
                       if (!ck.isMissing() && !ck.isArray())
                           return ctx.fail("\"colorKeys\" must be an array");
                       if (!ak.isMissing() && !ak.isArray())
                           return ctx.fail("\"alphaKeys\" must be an array");
                       for (size_t i = 0; i < ck.count(); ++i) {
                           float v[4];
                           // Two pushes, the list name and the index, tie an error to one key.
                           // Both are popped before the result is tested, so that the early return
                           // leaves the path as it was.
                           ctx.push("colorKeys");
                           ctx.push(i);
                           bool ok = readFloats(ck[i], v, 4, ctx);
                           ctx.pop();
                           ctx.pop();
                           if (!ok) return false;
                           // The JSON puts time first while ColorKey takes it last: [0.5, 1, 0, 0]
                           // becomes red at time 0.5. Alpha is fixed at 1 because transparency
                           // comes from the alpha keys.
                           colors.push_back({Color(v[1], v[2], v[3], 1), v[0]});
                       }
                       for (size_t i = 0; i < ak.count(); ++i) {
                           float v[2];
                           ctx.push("alphaKeys");
                           ctx.push(i);
                           bool ok = readFloats(ak[i], v, 2, ctx);
                           ctx.pop();
                           ctx.pop();
                           if (!ok) return false;
                           // Same swap for alpha: [1, 0.25] becomes alpha 0.25 at time 1.
                           alphas.push_back({v[1], v[0]});
                       }
                       // The field is replaced only after both lists have been read. The order and
                       // range of the key times are not checked here.
                       as<Gradient>(out) = Gradient(std::move(colors), std::move(alphas), mode);
                       return true;
                   },
                   [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                       const Gradient& g = as<Gradient>(in);
                       w.beginObject().key("mode").value(g.mode() == Gradient::Mode::Fixed ? "Fixed"
                                                                                           : "Blend");
                       w.key("colorKeys").beginArray();
                       for (auto& k : g.colorKeys()) {
                           // Time goes back to the front to match the reader. The alpha of k.color
                           // is left out, since the reader sets it to 1 anyway.
                           float v[4] = {k.time, k.color.r, k.color.g, k.color.b};
                           writeFloats(w, v, 4);
                       }
                       w.endArray().key("alphaKeys").beginArray();
                       for (auto& k : g.alphaKeys()) {
                           float v[2] = {k.time, k.alpha};
                           writeFloats(w, v, 2);
                       }
                       w.endArray().endObject();
                   }});
    put(typeid(LayerMask),
        FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                       int64_t v = 0;
                       if (in.getInt64(v)) {
                           // Both the signed and the unsigned 32-bit spelling of a mask are
                           // accepted, and the cast keeps the bit pattern: -1 and 4294967295 both
                           // set all 32 bits.
                           if (v < int64_t(INT32_MIN) || v > int64_t(UINT32_MAX))
                               return ctx.fail("layer mask out of range");
                           as<LayerMask>(out).bits = static_cast<uint32_t>(v);
                           return true;
                       }
                       if (!in.isArray()) return ctx.fail("expected an integer or layer names");
                       uint32_t bits = 0;
                       for (size_t i = 0; i < in.count(); ++i) {
                           const std::string* s = in[i].string();
                           // An entry that is not a string takes the same route as an unknown
                           // name, through -1; s then decides which message is given.
                           int layer = s ? layers::byName(*s) : -1;
                           if (layer < 0) {
                               ctx.push(i);
                               ctx.fail(s ? "unknown layer '" + *s + "'" : "expected a layer name");
                               ctx.pop();
                               return false;
                           }
                           // Each layer index becomes one bit, so layers 0 and 3 give 1 | 8 = 9.
                           // Repeated names change nothing and an empty array gives 0. The shift
                           // is defined only for indexes below 32, so byName has to stay under
                           // that.
                           bits |= 1u << layer;
                       }
                       as<LayerMask>(out).bits = bits;
                       return true;
                   },
                   [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                       // Names are not restored: a mask read from names goes out as a number.
                       // Going through uint64_t keeps the top bit from turning into a sign, so
                       // 0x80000000 is written as 2147483648.
                       w.value(static_cast<uint64_t>(as<LayerMask>(in).bits));
                   }});
    // One codec handles references through their base type, and kind.assetType tells the reader
    // which asset type this particular field accepts. The field pointer must therefore point at
    // the AssetRefBase part.
    put(typeid(AssetRefBase),
        FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind& kind) {
                       AssetRefBase& ref = as<AssetRefBase>(out);
                       if (in.isNull()) {
                           ref.asset.reset();
                           return true;
                       }
                       const std::string* path = in["asset"].string();
                       if (!in.isObject() || !path) return ctx.fail("expected {\"asset\": \"path\"} or null");
                       auto type = static_cast<AssetType>(kind.assetType);
                       // With no loader set, a well-formed reference is accepted and left empty,
                       // so the data can still be read without loading assets.
                       if (!ctx.loadAsset) {
                           ref.asset.reset();
                           return true;
                       }
                       std::shared_ptr<Asset> a = ctx.loadAsset(*path, type);
                       if (!a) {
                           // The second load, with the type left open, only picks the message: a
                           // hit means that the path exists but holds another type. Its result is
                           // dropped and the field keeps its earlier asset.
                           if (type != AssetType::Any && ctx.loadAsset(*path, AssetType::Any))
                               return ctx.fail("asset '" + *path + "' is not a " + assetTypeName(type));
                           return ctx.fail("asset '" + *path + "' not found");
                       }
                       ref.asset = std::move(a);
                       return true;
                   },
                   [](Writer& w, const void* in, WriteContext&, const FieldKind&) {
                       const AssetRefBase& ref = as<AssetRefBase>(in);
                       // A destroyed asset may still be held by the reference; it is written as
                       // null, just like an empty one.
                       if (!ref.asset || ref.asset->destroyed()) {
                           w.null();
                           return;
                       }
                       w.beginObject().key("asset").value(ref.asset->path()).endObject();
                   }});
    put(typeid(ConfiguredEvent),
        FieldCodec{[](const Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                       if (!in.isArray()) return ctx.fail("expected an array of calls");
                       ConfiguredEvent& ev = as<ConfiguredEvent>(out);
                       // Reading takes two passes. The first fills this local list and returns on
                       // a bad call, so ev keeps its old calls; the second handles references,
                       // which need the calls in their lasting place.
                       std::vector<ConfiguredEvent::Call> calls(in.count());
                       for (size_t i = 0; i < in.count(); ++i) {
                           Node c = in[i];
                           ctx.push(i);
                           const std::string* method = c["method"].string();
                           if (!c.isObject() || !method) {
                               ctx.fail("a call needs \"target\" and \"method\"");
                               ctx.pop();
                               return false;
                           }
                           calls[i].method = *method;
                           ctx.push("arg");
                           bool argOk = readMethodArg(c["arg"], calls[i].arg, ctx);
                           // Two pops, for "arg" and for the index, run before argOk is tested so
                           // that the failure return leaves the path balanced.
                           ctx.pop();
                           ctx.pop();
                           if (!argOk) return false;
                       }
                       // Every call read: now hand the references over, into their final places.
                       ev.calls = std::move(calls);
                       // deferRef is given members of the elements of ev.calls, so the vector must
                       // not be resized or reordered during this loop. The indexes still match the
                       // JSON because the first pass made exactly one call per entry.
                       for (size_t i = 0; i < in.count(); ++i) {
                           Node c = in[i];
                           ConfiguredEvent::Call& call = ev.calls[i];
                           ctx.push(i);
                           Node target = c["target"];
                           RefSpec spec;
                           ctx.push("target");
                           if (!target.isNull() && !target.isMissing() && readRefSpec(target, spec, ctx) &&
                               ctx.deferRef) {
                               // A spec that names no component refers to the object itself and
                               // fills call.object; otherwise call.component is filled. The writer
                               // makes the same split by testing whether component is empty.
                               if (spec.component.empty())
                                   ctx.deferRef(call.object, true, nullptr, spec);
                               else
                                   ctx.deferRef(call.component, false, nullptr, spec);
                           }
                           ctx.pop();
                           // Kind 5 is the mark that readMethodArg left for an argument whose
                           // reference still has to be handed over. Other kinds are already
                           // complete.
                           if (call.arg.kind == 5) {
                               RefSpec argSpec;
                               ctx.push("arg");
                               if (readRefSpec(c["arg"], argSpec, ctx) && ctx.deferRef) {
                                   if (argSpec.component.empty())
                                       ctx.deferRef(call.arg.object, true, nullptr, argSpec);
                                   else
                                       ctx.deferRef(call.arg.component, false, nullptr, argSpec);
                               }
                               ctx.pop();
                           }
                           ctx.pop();
                       }
                       return true;
                   },
                   [](Writer& w, const void* in, WriteContext& ctx, const FieldKind&) {
                       const ConfiguredEvent& ev = as<ConfiguredEvent>(in);
                       w.beginArray();
                       for (auto& call : ev.calls) {
                           w.beginObject().key("target");
                           RefSpec spec;
                           bool isObject = call.component.empty();
                           const RefBase& r =
                               isObject ? static_cast<const RefBase&>(call.object) : call.component;
                           // A target that is empty or can't be described is written as null,
                           // which the reader takes as no target; the method name is kept either
                           // way.
                           if (!r.empty() && ctx.describeRef && ctx.describeRef(r, isObject, spec))
                               writeRefSpec(w, spec);
                           else
                               w.null();
                           w.key("method").value(call.method);
                           // Kind 0 has no argument, so the key is left out, and readMethodArg
                           // accepts a missing key.
                           if (call.arg.kind != 0) {
                               w.key("arg");
                               writeMethodArg(w, call.arg, ctx);
                           }
                           w.endObject();
                       }
                       w.endArray();
                   }});
}

}  // namespace engine
