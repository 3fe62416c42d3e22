#include "tests/fuzz/fuzz_targets.h"

#include <memory>
#include <string_view>

#include "platform/data/json_mapper.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"

namespace fuzz {
namespace {

using namespace engine;

struct Item {
    int32_t AppID = 0;
    bool RandomAd = false;
    std::string IconAdTexName;
    std::vector<int32_t> lists;
    static void declareFields(Fields<Item>& f) {
        f("AppID", &Item::AppID);
        f("RandomAd", &Item::RandomAd);
        f("IconAdTexName", &Item::IconAdTexName);
        f("lists", &Item::lists);
    }
};
struct Config {
    int32_t Type = 0;
    double scale = 0;
    std::vector<Item> ADItemMessages;
    datatest::AllKinds kinds;
    static void declareFields(Fields<Config>& f) {
        f("Type", &Config::Type);
        f("scale", &Config::scale);
        f("ADItemMessages", &Config::ADItemMessages);
        f("kinds", &Config::kinds);
    }
};
struct Tuning {
    std::vector<datatest::Tuning> m_array;
    static void declareFields(Fields<Tuning>& f) { f("m_array", &Tuning::m_array); }
};

Headless& engineOnce() {
    static Headless* h = [] {
        log::setEcho(false);
        datatest::registerTestTypes();
        datatest::useFixtureRoots();
        return new Headless();
    }();
    return *h;
}

std::string_view text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

void walk(const json::Node& n, size_t depth) {
    (void)n.value();
    (void)n.asInt();
    (void)n.asFloat();
    (void)n.asBool();
    if (depth > json::kMaxDepth + 2) __builtin_trap();  // the parser caps the depth
    for (size_t i = 0; i < n.count(); ++i) {
        if (n.isObject()) {
            (void)n.keyAt(i);
            walk(n.valueAt(i), depth + 1);
            (void)n[n.keyAt(i)];
        } else {
            walk(n[i], depth + 1);
        }
    }
    (void)n[n.count()];
    (void)n["missing"];
}

}  // namespace

int sceneLoader(const uint8_t* data, size_t size) {
    Headless& h = engineOnce();
    for (bool isTemplate : {false, true}) {
        ObjectsResult r =
            readObjectsJson(text(data, size), defaultObjectsSource("fuzz.scene.json", isTemplate));
        if (!r.roots.empty()) {
            std::vector<const SceneObject*> roots(r.roots.begin(), r.roots.end());
            // What was built writes out and reads back.
            std::string written = writeObjectsJson(roots);
            ObjectsResult again =
                readObjectsJson(written, defaultObjectsSource("rewritten.json", isTemplate));
            if (!again.ok) __builtin_trap();
            for (SceneObject* o : again.roots) h.world().destroyNow(o);
        }
        for (SceneObject* o : r.roots) h.world().destroyNow(o);
    }
    h.world().destroyPhase(0);  // frees what was destroyed, so long runs stay bounded
    h.clearLogs();
    return 0;
}

int jsonRecords(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    if (auto c = json::read<Config>(text(data, size))) {
        // Whatever reads, writes, and what is written reads back (rotations may move in the last digit).
        if (!json::read<Config>(json::write(*c))) __builtin_trap();
    }
    if (auto t = json::read<Tuning>(text(data, size))) {
        // Floats are written in their shortest exact form: the text reads back the same.
        std::string once = json::write(*t);
        auto back = json::read<Tuning>(once);
        if (!back || json::write(*back) != once) __builtin_trap();
    }
    return 0;
}

int nodeParse(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    walk(json::Node::parse(text(data, size)), 0);
    return 0;
}

void settle() {
    Headless& h = engineOnce();
    h.runFrames(1);
    h.clearLogs();
}

}  // namespace fuzz
