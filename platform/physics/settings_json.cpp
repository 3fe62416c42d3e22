// JSON forms of the project physics settings and of physics materials.
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/log.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/physics_settings.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct Problems {
    std::vector<std::string>* out;
    void add(const std::string& line) {
        log::error("physics2d settings: " + line);
        if (out) out->push_back(line);
    }
};

bool readNumber(const Json& j, const char* key, float& v, Problems& p) {
    if (!j.contains(key)) return false;
    const Json& x = j[key];
    if (!x.is_number() || !std::isfinite(x.get<double>())) {
        p.add(std::string("'") + key + "' is not a finite number; default kept");
        return false;
    }
    v = x.get<float>();
    return true;
}

bool validLayer(const Json& x) {
    return x.is_number_integer() && x.get<int64_t>() >= 0 && x.get<int64_t>() < kLayerCount;
}

}  // namespace

PhysicsSettings PhysicsSettings::parse(std::string_view text, std::vector<std::string>* problems) {
    PhysicsSettings s;
    Problems p{problems};
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        p.add("not a JSON object; defaults used");
        return s;
    }
    if (j.contains("gravity")) {
        const Json& g = j["gravity"];
        if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number() &&
            std::isfinite(g[0].get<double>()) && std::isfinite(g[1].get<double>()))
            s.gravity = {g[0].get<float>(), g[1].get<float>()};
        else
            p.add("'gravity' is not [x, y]; default kept");
    }
    auto readIterations = [&](const char* key, int& v) {
        if (!j.contains(key)) return;
        const Json& x = j[key];
        if (x.is_number_integer() && x.get<int64_t>() >= 1 && x.get<int64_t>() <= 100)
            v = static_cast<int>(x.get<int64_t>());
        else
            p.add(std::string("'") + key + "' is not an integer in 1-100; default kept");
    };
    readIterations("velocityIterations", s.velocityIterations);
    readIterations("positionIterations", s.positionIterations);
    if (j.contains("defaultMaterial")) {
        const Json& m = j["defaultMaterial"];
        if (!m.is_object()) {
            p.add("'defaultMaterial' is not an object; default kept");
        } else {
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
    if (j.contains("queriesSeeTriggers")) {
        if (j["queriesSeeTriggers"].is_boolean())
            s.queriesSeeTriggers = j["queriesSeeTriggers"].get<bool>();
        else
            p.add("'queriesSeeTriggers' is not a boolean; default kept");
    }
    if (j.contains("layers")) {
        const Json& l = j["layers"];
        if (!l.is_array() || l.size() > static_cast<size_t>(kLayerCount)) {
            p.add("'layers' is not a list of at most 32 names; defaults kept");
        } else {
            std::array<std::string, kLayerCount> names;
            std::set<std::string> seen;
            bool ok = true;
            for (size_t i = 0; i < l.size(); ++i) {
                if (!l[i].is_string()) {
                    p.add("layer " + std::to_string(i) + " is not a name");
                    ok = false;
                    continue;
                }
                names[i] = l[i].get<std::string>();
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
    if (j.contains("ignoredLayerPairs")) {
        const Json& pairs = j["ignoredLayerPairs"];
        if (!pairs.is_array()) {
            p.add("'ignoredLayerPairs' is not a list; default matrix kept");
        } else {
            s.collisionMask.fill(0xFFFFFFFFu);
            for (const Json& pr : pairs) {
                if (!pr.is_array() || pr.size() != 2 || !validLayer(pr[0]) || !validLayer(pr[1])) {
                    p.add("layer pair " + pr.dump() + " is not two layers in 0-31; skipped");
                    continue;
                }
                s.setLayersCollide(pr[0].get<int>(), pr[1].get<int>(), false);
            }
        }
    }
    return s;
}

std::shared_ptr<PhysicsMaterial> PhysicsMaterial::fromJson(std::string_view text, std::string name) {
    // name: the asset path, for log lines
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::error("physics material '" + name + "': not a JSON object");
        return nullptr;
    }
    auto number = [&](const char* key, float fallback) {
        if (!j.contains(key)) return fallback;
        if (j[key].is_number()) return j[key].get<float>();
        log::error("physics material '" + name + "': '" + key + "' is not a number; default kept");
        return fallback;
    };
    return std::make_shared<PhysicsMaterial>(number("friction", 0.4f), number("bounciness", 0),
                                             std::move(name));
}

}  // namespace engine
