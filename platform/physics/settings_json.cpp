// JSON forms of the project physics settings and of physics materials.
#include <cmath>
#include <set>

#include "platform/base/log.h"
#include "platform/data/json_node.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/physics_settings.h"

namespace engine {
namespace {

using Json = json::Node;

// Sends each problem to the log and, when the caller passed a list, to that list too; out may be
// null.
struct Problems {
    std::vector<std::string>* out;
    void add(const std::string& line) {
        log::error("physics2d settings: " + line);
        if (out) out->push_back(line);
    }
};

// Leaves v alone unless it returns true, so callers can preload it with a default. A missing key
// returns false silently; a bad value returns false and is reported.
bool readNumber(const Json& j, const char* key, float& v, Problems& p) {
    if (!j.has(key)) return false;
    const Json x = j[key];
    if (!x.isNumber() || !std::isfinite(x.asFloat())) {
        p.add(std::string("'") + key + "' is not a finite number; default kept");
        return false;
    }
    v = static_cast<float>(x.asFloat());
    return true;
}

bool validLayer(const Json& x) { return x.isInteger() && x.asInt() >= 0 && x.asInt() < kLayerCount; }

}  // namespace

// Starts from the defaults and reads each setting on its own, so one bad entry does not stop the
// others. A missing key silently keeps its default, and a bad one is reported. The caller gets
// usable settings in every case, even when the text is not an object.
PhysicsSettings PhysicsSettings::parse(std::string_view text, std::vector<std::string>* problems) {
    PhysicsSettings s;
    Problems p{problems};
    std::string error;
    Json j = Json::tryParse(text, error);
    if (!j.isObject()) {
        p.add("not a JSON object; defaults used");
        return s;
    }
    if (j.has("gravity")) {
        const Json g = j["gravity"];
        // The count is checked before indexing, and both components must be finite, so gravity is
        // replaced as a whole or not at all.
        if (g.isArray() && g.count() == 2 && g[0].isNumber() && g[1].isNumber() &&
            std::isfinite(g[0].asFloat()) && std::isfinite(g[1].asFloat()))
            s.gravity = {static_cast<float>(g[0].asFloat()), static_cast<float>(g[1].asFloat())};
        else
            p.add("'gravity' is not [x, y]; default kept");
    }
    // Out-of-range counts are refused, not clamped: 0 or 101 leaves the default in place.
    auto readIterations = [&](const char* key, int& v) {
        if (!j.has(key)) return;
        const Json x = j[key];
        if (x.isInteger() && x.asInt() >= 1 && x.asInt() <= 100)
            v = static_cast<int>(x.asInt());
        else
            p.add(std::string("'") + key + "' is not an integer in 1-100; default kept");
    };
    readIterations("velocityIterations", s.velocityIterations);
    readIterations("positionIterations", s.positionIterations);
    if (j.has("defaultMaterial")) {
        const Json m = j["defaultMaterial"];
        if (!m.isObject()) {
            p.add("'defaultMaterial' is not an object; default kept");
        } else {
            // Read into locals first, because readNumber() accepts negative numbers. Only a value
            // that also passes the sign check reaches the settings, and friction and bounciness
            // are judged separately.
            float f = s.defaultFriction, b = s.defaultBounciness;
            if (readNumber(m, "friction", f, p)) {
                if (f >= 0)
                    s.defaultFriction = f;
                else
                    p.add("default friction is negative; default kept");
            }
            if (readNumber(m, "bounciness", b, p)) {
                if (b >= 0)
                    s.defaultBounciness = b;
                else
                    p.add("default bounciness is negative; default kept");
            }
        }
    }
    if (j.has("queriesSeeTriggers")) {
        if (j["queriesSeeTriggers"].isBool())
            s.queriesSeeTriggers = j["queriesSeeTriggers"].asBool();
        else
            p.add("'queriesSeeTriggers' is not a boolean; default kept");
    }
    if (j.has("layers")) {
        const Json l = j["layers"];
        // The size limit also guards names[i] below, which indexes a fixed array of kLayerCount
        // entries.
        if (!l.isArray() || l.count() > static_cast<size_t>(kLayerCount)) {
            p.add("'layers' is not a list of at most 32 names; defaults kept");
        } else {
            // Collected apart from the settings so that one bad entry rejects the whole list. An
            // accepted list replaces all names: with 3 entries, every later layer ends up with an
            // empty name, not its default.
            std::array<std::string, kLayerCount> names;
            std::set<std::string> seen;
            bool ok = true;
            for (size_t i = 0; i < l.count(); ++i) {
                if (!l[i].isString()) {
                    p.add("layer " + std::to_string(i) + " is not a name");
                    ok = false;
                    // Carries on after a bad entry so that a single parse reports all of them.
                    continue;
                }
                names[i] = *l[i].string();
                // Empty names may repeat, since they mark unnamed layers; insert().second is false
                // when a name was already seen.
                if (!names[i].empty() && !seen.insert(names[i]).second) {
                    p.add("layer name '" + names[i] + "' is used twice");
                    ok = false;
                }
            }
            if (ok)
                s.layerNames = names;
            else
                p.add("layer names keep their defaults");
        }
    }
    if (j.has("ignoredLayerPairs")) {
        const Json pairs = j["ignoredLayerPairs"];
        if (!pairs.isArray()) {
            p.add("'ignoredLayerPairs' is not a list; default matrix kept");
        } else {
            // The list replaces the default matrix instead of adding to it. All bits are set
            // first, then each listed pair is switched off, so an empty list makes all layers
            // collide. A bad pair is skipped and the rest still apply.
            s.collisionMask.fill(0xFFFFFFFFu);
            for (size_t k = 0; k < pairs.count(); ++k) {
                const Json pr = pairs[k];
                if (!pr.isArray() || pr.count() != 2 || !validLayer(pr[0]) || !validLayer(pr[1])) {
                    p.add("layer pair " + std::to_string(k) + " is not two layers in 0-31; skipped");
                    continue;
                }
                s.setLayersCollide(static_cast<int>(pr[0].asInt()), static_cast<int>(pr[1].asInt()), false);
            }
        }
    }
    return s;
}

// Gives null only when the text is not a JSON object. A missing field takes its fallback silently,
// and one that is not a number takes it with a log line.
std::shared_ptr<PhysicsMaterial> PhysicsMaterial::fromJson(std::string_view text, std::string name) {
    // name: the asset path, for log lines
    std::string error;
    Json j = Json::tryParse(text, error);
    if (!j.isObject()) {
        log::error("physics material '" + name + "': not a JSON object");
        return nullptr;
    }
    auto number = [&](const char* key, float fallback) {
        if (!j.has(key)) return fallback;
        if (j[key].isNumber()) return static_cast<float>(j[key].asFloat());
        log::error("physics material '" + name + "': '" + key + "' is not a number; default kept");
        return fallback;
    };
    // std::move only passes a reference here. The string is really moved inside make_shared, after
    // both number() calls are done, so their log lines still show the name.
    return std::make_shared<PhysicsMaterial>(number("friction", 0.4f), number("bounciness", 0),
                                             std::move(name));
}

}  // namespace engine
