/*
 * Supplies the records, components and enum that data tests load, save and check. Each type lists
 * its fields in declareFields, pairing a string name with a member pointer, and registerTestTypes
 * makes the components, Tuning and Mode known to the engine. Mover and Wheel refer to each other,
 * which exercises references between component types. Mover logs its method calls per instance,
 * while Journal writes lifecycle callbacks to one list shared by the whole process.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/color.h"
#include "platform/base/gradient.h"
#include "platform/base/quat.h"
#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/configured_event.h"
#include "platform/data/layer_mask.h"
#include "platform/data/resources.h"
#include "platform/data/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace datatest {

using namespace engine;

enum class Mode { Idle, Run, Jump };

struct Tuning {
    float limit = 0;
    std::string label;
    std::vector<int32_t> ids;
    static void declareFields(Fields<Tuning>& f) {
        f("limit", &Tuning::limit);
        f("label", &Tuning::label);
        f("ids", &Tuning::ids);
    }
};

// One field of every built-in kind.
struct AllKinds {
    bool b = false;
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Mode mode = Mode::Idle;
    Vec2 v2;
    Vec3 v3;
    Vec4 v4;
    Quat q;
    Color color;
    Color32 c32;
    Rect rect;
    Bounds bounds;
    Gradient gradient;
    LayerMask mask;
    Tuning record;
    std::vector<int32_t> list;
    // The braces zero the elements; a plain std::array<float, 3> member would start with
    // indeterminate values.
    std::array<float, 3> fixed{};
    std::vector<Tuning> records;
    static void declareFields(Fields<AllKinds>& f) {
        f("b", &AllKinds::b);
        f("i32", &AllKinds::i32);
        f("i64", &AllKinds::i64);
        f("f", &AllKinds::f);
        f("d", &AllKinds::d);
        f("s", &AllKinds::s);
        f("mode", &AllKinds::mode);
        f("v2", &AllKinds::v2);
        f("v3", &AllKinds::v3);
        f("v4", &AllKinds::v4);
        f("q", &AllKinds::q);
        f("color", &AllKinds::color);
        f("c32", &AllKinds::c32);
        f("rect", &AllKinds::rect);
        f("bounds", &AllKinds::bounds);
        f("gradient", &AllKinds::gradient);
        f("mask", &AllKinds::mask);
        f("record", &AllKinds::record);
        f("list", &AllKinds::list);
        f("fixed", &AllKinds::fixed);
        f("records", &AllKinds::records);
    }
};

// Declared early because Mover holds a Ref<Wheel> and Wheel in turn holds a Ref<Mover>.
class Wheel;

// A component with references, assets, an event and named methods.
class Mover : public ComponentT<Mover> {
   public:
    float speed = 1;
    int32_t count = 0;
    std::string label;
    Mode mode = Mode::Idle;
    Ref<SceneObject> target;
    Ref<Mover> peer;
    Ref<Wheel> wheel;
    std::vector<Ref<SceneObject>> list;
    AssetRef<TemplateAsset> prefab;
    AssetRef<TextAsset> text;
    ConfiguredEvent onHit;
    std::string levelName;
    std::string clip;

    // Log of the methods below, in call order. It is left out of declareFields, so it is not among
    // the declared fields.
    std::vector<std::string> calls;
    void Play() { calls.push_back("Play"); }
    void Say(const std::string& t) { calls.push_back("Say:" + t); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // A null object is a legal argument and is logged as "Aim:null"; an object named Door gives
    // "Aim:Door".
    void Aim(SceneObject* o) { calls.push_back(std::string("Aim:") + (o ? o->name() : "null")); }

    static void declareFields(Fields<Mover>& f) {
        f("speed", &Mover::speed);
        f("count", &Mover::count);
        f("label", &Mover::label);
        f("mode", &Mover::mode);
        f("target", &Mover::target);
        f("peer", &Mover::peer);
        f("wheel", &Mover::wheel);
        f("list", &Mover::list);
        f("prefab", &Mover::prefab);
        f("text", &Mover::text);
        f("onHit", &Mover::onHit);
        // Marks the string as a scene name, which lets the validator report a value such as
        // 'Nowhere' that is not in the build list.
        f("levelName", &Mover::levelName).names(NameKind::Scene);
        // The prefix is joined to the stored value before the lookup: clip "missing" is reported
        // as 'Audios/missing'.
        f("clip", &Mover::clip).names(NameKind::Resource, "Audios/", AssetType::AudioClip);
        // The string is the name a method is called by, so renaming the C++ function alone leaves
        // callers by name working.
        f.method("Play", &Mover::Play);
        f.method("Say", &Mover::Say);
        f.method("Count", &Mover::Count);
        f.method("Aim", &Mover::Aim);
    }
};

class Wheel : public ComponentT<Wheel> {
   public:
    float radius = 0.5f;
    Ref<Mover> car;
    static void declareFields(Fields<Wheel>& f) {
        f("radius", &Wheel::radius);
        f("car", &Wheel::car);
    }
};

// Records lifecycle callbacks as "<object>.<callback>" into a shared journal.
inline std::vector<std::string>& journal() {
    // A static local in an inline function is one object across all source files that include this
    // header. It lives until the process ends and nothing here empties it, so entries from an
    // earlier test remain until a test clears them.
    static std::vector<std::string> j;
    return j;
}
class Journal : public ComponentT<Journal> {
   public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDestroy() override { note("destroy"); }

   private:
    // Entries carry the object name only, such as "Door.create", so objects that share a name
    // cannot be told apart in the journal.
    void note(const char* what) { journal().push_back(object().name() + "." + what); }
};

inline void registerTestTypes() {
    ENGINE_REGISTER_COMPONENT(Mover);
    ENGINE_REGISTER_COMPONENT(Wheel);
    ENGINE_REGISTER_COMPONENT(Journal);
    ENGINE_REGISTER_RECORD(Tuning);
    // The names stand in enumerator order: Idle is 0, Run is 1, Jump is 2.
    ENGINE_REGISTER_ENUM(Mode, "Idle", "Run", "Jump");
    // The static's initializer runs the lambda on the first call only, however many tests call
    // registerTestTypes.
    static bool layers = [] {
        // Before "::" the compiler looks up only namespaces, types and templates, so this finds
        // the namespace despite the local variable also called layers.
        layers::setName(4, "Water");
        return true;
    }();
    (void)layers;
}

}  // namespace datatest
