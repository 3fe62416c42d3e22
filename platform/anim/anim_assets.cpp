/*
 * Turns JSON text into two kinds of shared, read-only animation asset: skeleton data and animator
 * controllers. The text is first read into plain record structs, whose declareFields lists tie
 * JSON names to members; the records are then converted into the runtime types, with toTimelines
 * serving both. The kinds and enums that the records use are registered on the first parse, before
 * any reading. Text that cannot be read is logged and gives null, not a partly filled asset.
 */
#include "platform/anim/anim_assets.h"

#include <limits>
#include <vector>

#include "platform/base/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_mapper.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/type_registry.h"

namespace engine {
namespace {

// Marks a pose channel that a key leaves out. An ordinary number would not do, since 0 and 1 are
// real pose values. NaN is not equal even to itself, so test for it with isnan and not with ==.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// A flag a key may leave out: -1 when absent.
struct OptionalFlag {
    // Holds three states, which a bool could not: -1 for absent, 0 for false and 1 for true.
    int value = -1;
};

// A parameter's default: a number, or true/false.
struct ParameterDefault {
    // One float serves all parameter types, so whole numbers are exact only up to 16777216;
    // 16777217 is stored as 16777216.
    float value = 0;
};

struct PoseKeyRecord {
    float t = 0;
    float x = kUnset, y = kUnset, rot = kUnset, sx = kUnset, sy = kUnset, alpha = kUnset;
    OptionalFlag visible;
    static void declareFields(Fields<PoseKeyRecord>& f) {
        f("t", &PoseKeyRecord::t);
        f("x", &PoseKeyRecord::x);
        f("y", &PoseKeyRecord::y);
        f("rot", &PoseKeyRecord::rot);
        f("sx", &PoseKeyRecord::sx);
        f("sy", &PoseKeyRecord::sy);
        f("alpha", &PoseKeyRecord::alpha);
        f("visible", &PoseKeyRecord::visible);
    }
};

struct TimelineRecord {
    std::string target;
    std::vector<PoseKeyRecord> keys;
    static void declareFields(Fields<TimelineRecord>& f) {
        f("target", &TimelineRecord::target);
        f("keys", &TimelineRecord::keys);
    }
};

struct ClipRecord {
    float duration = 0;
    std::vector<TimelineRecord> timelines;
    static void declareFields(Fields<ClipRecord>& f) {
        f("duration", &ClipRecord::duration);
        f("timelines", &ClipRecord::timelines);
    }
};

// The fixed top-level values of a skeleton document. The animations beside them are walked by hand
// in SkeletonDataAsset::parse, because their keys are clip names and cannot be listed as fields.
struct SkeletonHeader {
    std::string start;
    bool startLoop = true;
    static void declareFields(Fields<SkeletonHeader>& f) {
        f("start", &SkeletonHeader::start);
        f("startLoop", &SkeletonHeader::startLoop);
    }
};

struct ParameterRecord {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    ParameterDefault defaultValue;
    static void declareFields(Fields<ParameterRecord>& f) {
        f("name", &ParameterRecord::name);
        f("type", &ParameterRecord::type);
        f("default", &ParameterRecord::defaultValue);
    }
};

struct EventRecord {
    float time = 0;
    std::string function;
    std::string arg;
    static void declareFields(Fields<EventRecord>& f) {
        f("time", &EventRecord::time);
        f("function", &EventRecord::function);
        f("arg", &EventRecord::arg);
    }
};

// Carries its name as a field, because a controller lists its states in an array; a skeleton clip
// takes its name from its JSON key instead.
struct StateRecord {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<TimelineRecord> timelines;
    std::vector<EventRecord> events;
    static void declareFields(Fields<StateRecord>& f) {
        f("name", &StateRecord::name);
        f("duration", &StateRecord::duration);
        f("loop", &StateRecord::loop);
        f("timelines", &StateRecord::timelines);
        f("events", &StateRecord::events);
    }
};

struct ConditionRecord {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float value = 0;
    static void declareFields(Fields<ConditionRecord>& f) {
        f("parameter", &ConditionRecord::parameter);
        f("mode", &ConditionRecord::mode);
        f("value", &ConditionRecord::value);
    }
};

// Both ends are state names kept as text; parsing passes them on without looking the states up.
struct TransitionRecord {
    std::string from;
    std::string to;
    std::vector<ConditionRecord> conditions;
    bool hasExitTime = false;
    static void declareFields(Fields<TransitionRecord>& f) {
        f("from", &TransitionRecord::from);
        f("to", &TransitionRecord::to);
        f("conditions", &TransitionRecord::conditions);
        f("hasExitTime", &TransitionRecord::hasExitTime);
    }
};

struct ControllerRecord {
    std::vector<ParameterRecord> parameters;
    std::vector<StateRecord> states;
    std::string defaultState;
    std::vector<TransitionRecord> transitions;
    static void declareFields(Fields<ControllerRecord>& f) {
        f("parameters", &ControllerRecord::parameters);
        f("states", &ControllerRecord::states);
        f("defaultState", &ControllerRecord::defaultState);
        f("transitions", &ControllerRecord::transitions);
    }
};

// Runs its body once, however many assets are parsed. Both parse functions call it before they
// read, since the record fields need these codecs and enum names to be in place.
void registerRecordKinds() {
    static bool done = false;
    if (done) return;
    done = true;
    registerFieldKind(typeid(OptionalFlag),
                      FieldCodec{[](const json::Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     bool b = false;
                                     if (!in.getBool(b)) return ctx.fail("expected true or false");
                                     static_cast<OptionalFlag*>(out)->value = b ? 1 : 0;
                                     return true;
                                 },
                                 [](json::Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     int v = static_cast<const OptionalFlag*>(in)->value;
                                     // An absent flag is written as null, because -1 stands for
                                     // neither true nor false.
                                     if (v < 0)
                                         w.null();
                                     else
                                         w.value(v != 0);
                                 }});
    registerFieldKind(typeid(ParameterDefault),
                      FieldCodec{[](const json::Node& in, void* out, ReadContext& ctx, const FieldKind&) {
                                     bool b = false;
                                     double d = 0;
                                     // A bool is tried first and becomes 1 or 0; only when that
                                     // fails is a number read. Anything else, and a number that is
                                     // not finite, fails the read.
                                     if (in.getBool(b))
                                         d = b ? 1 : 0;
                                     else if (!in.getDouble(d) || !std::isfinite(d))
                                         return ctx.fail("expected a number, true or false");
                                     static_cast<ParameterDefault*>(out)->value = static_cast<float>(d);
                                     return true;
                                 },
                                 [](json::Writer& w, const void* in, WriteContext&, const FieldKind&) {
                                     // Always written as a number: a default read as true goes out
                                     // as 1, which the reader above accepts as well.
                                     w.value(static_cast<const ParameterDefault*>(in)->value);
                                 }});
    // Two spellings lead to each value, so the numbers are given explicitly and cannot be taken
    // from the position in the list.
    registerEnum<AnimatorParameterType>({{"bool", 0},
                                         {"int", 1},
                                         {"float", 2},
                                         {"trigger", 3},
                                         {"Bool", 0},
                                         {"Int", 1},
                                         {"Float", 2},
                                         {"Trigger", 3}});
    // No numbers are given here, so the order of the names has to follow the enum.
    registerEnum<AnimatorConditionMode>({"If", "IfNot", "Equals", "NotEqual", "Greater", "Less"});
}

// Empties the records as it goes: the target names are moved out, so a caller must not use them
// afterwards. Timelines and keys keep the order of the text.
std::vector<PoseTimeline> toTimelines(std::vector<TimelineRecord>& records) {
    std::vector<PoseTimeline> out;
    for (TimelineRecord& r : records) {
        std::vector<PoseKey> keys;
        for (const PoseKeyRecord& k : r.keys) {
            PoseKey p(k.t);
            // These channels are handed over even when unset, so PoseKey::set receives the NaN
            // marker itself. The visible flag is tested first instead, because its marker of -1
            // would turn into an ordinary float.
            p.set(PoseChannel::X, k.x).set(PoseChannel::Y, k.y).set(PoseChannel::Rotation, k.rot);
            p.set(PoseChannel::ScaleX, k.sx).set(PoseChannel::ScaleY, k.sy).set(PoseChannel::Alpha, k.alpha);
            if (k.visible.value >= 0) p.set(PoseChannel::Visible, static_cast<float>(k.visible.value));
            keys.push_back(p);
        }
        out.emplace_back(std::move(r.target), std::move(keys));
    }
    return out;
}

void reportUnreadable(std::string_view path, const char* what) {
    log::error(std::string(path) + ": " + what + " is unreadable; it stays without animation");
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataAsset::parse(std::string_view text, std::string_view path) {
    registerRecordKinds();
    std::string error;
    json::Node doc = json::Node::tryParse(text, error);
    // Looked up before doc is tested, so this relies on a missing node accepting a lookup.
    json::Node animations = doc["animations"];
    // A document without "animations" passes this test, while one where it is an array, for
    // example, is refused.
    if (doc.isMissing() || !doc.isObject() || !(animations.isObject() || animations.isMissing())) {
        // The warning gives the cause, with the parser's error text for invalid JSON; the error
        // logged after it gives the consequence.
        log::warning(std::string(path) + ": " +
                     (doc.isMissing() ? "invalid JSON at " + error : "not skeleton data"));
        reportUnreadable(path, "skeleton data");
        return nullptr;
    }
    ReadContext ctx;
    ctx.file = std::string(path);
    ctx.strict = true;
    SkeletonHeader header;
    bool ok = readRecord(fieldListOf<SkeletonHeader>(), doc, &header, ctx);
    std::vector<SkeletonClip> clips;
    ctx.push("animations");
    // Testing ok here skips all clips after a bad header and stops at the first bad clip.
    for (size_t i = 0; ok && i < animations.count(); ++i) {
        ClipRecord r;
        ctx.push(animations.keyAt(i));
        ok = readRecord(fieldListOf<ClipRecord>(), animations.valueAt(i), &r, ctx);
        // Popped before ok is looked at again, so push and pop stay in balance when a clip fails.
        ctx.pop();
        // A clip that failed is added too, but the whole list is dropped by the test of ok after
        // the loop.
        clips.push_back({std::string(animations.keyAt(i)), r.duration, toTimelines(r.timelines), {}});
    }
    ctx.pop();
    if (!ok) {
        reportUnreadable(path, "skeleton data");
        return nullptr;
    }
    return std::make_shared<SkeletonData>(std::move(clips), std::move(header.start), header.startLoop);
}

std::shared_ptr<const AnimatorController> AnimatorControllerAsset::parse(std::string_view text,
                                                                         std::string_view path) {
    registerRecordKinds();
    // One call covers parsing and reading, since every level of a controller has fixed field
    // names; the skeleton reader has to walk its clip names itself.
    std::optional<ControllerRecord> r = json::read<ControllerRecord>(text, path);
    if (!r) {
        reportUnreadable(path, "the animator controller");
        return nullptr;
    }
    std::vector<AnimatorParameter> parameters;
    for (const ParameterRecord& p : r->parameters)
        parameters.push_back({p.name, p.type, p.defaultValue.value});
    std::vector<AnimatorStateData> states;
    // Not const, because names, event strings and timeline targets are moved out of the records,
    // which end with this function.
    for (StateRecord& s : r->states) {
        std::vector<AnimatorEvent> events;
        for (EventRecord& e : s.events) events.push_back({e.time, std::move(e.function), std::move(e.arg)});
        states.push_back(
            {std::move(s.name), s.duration, s.loop, toTimelines(s.timelines), std::move(events), {}});
    }
    // Transitions stay in the order of the text, as do the states and parameters above.
    std::vector<AnimatorTransition> transitions;
    for (TransitionRecord& t : r->transitions) {
        std::vector<AnimatorCondition> conditions;
        for (const ConditionRecord& c : t.conditions) conditions.push_back({c.parameter, c.mode, c.value});
        transitions.push_back({std::move(t.from), std::move(t.to), std::move(conditions), t.hasExitTime});
    }
    return std::make_shared<AnimatorController>(std::move(parameters), std::move(states),
                                                std::move(r->defaultState), std::move(transitions));
}

}  // namespace engine
