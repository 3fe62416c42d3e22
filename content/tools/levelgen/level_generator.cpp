// The level generator: a level description into a race scene. Sections, in order:
//   (J, the ordered JSON value of the scene, and write(), its text through the engine's writer, are in
//   scene_json.h)
//   the description: points, terrain pieces, props and the level, read by readLevel;
//   the rules: groundAt, checkRules, the renderer checks and checkTemplate;
//   SceneBuilder, which builds the scene's objects with ids in pre-order;
//   collectNames and generate(), which checks the finished scene and writes it.
#include "content/tools/levelgen/level_generator.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "content/tools/levelgen/prop_kits.h"
#include "content/tools/levelgen/scene_json.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"

namespace levelgen {

namespace {

using engine::json::Node;

struct P2 {
    double x = 0, y = 0;
};

// readLevel guarantees at least two points, which groundAt relies on when it counts n - 1 edges.
// fillY stays 0 when the description leaves it out, and settings holds free extra fields that
// build adds to the terrain component.
struct TerrainDesc {
    std::string name, material, fill;
    bool closed = false;
    double fillY = 0;
    std::vector<P2> points;
    J settings = J::obj();
};

// params is the whole prop object from the description, so each builder reads the keys of its own
// kind from it. The name is filled for any kind that gives one, but only the kit branch of build
// reads this field; water and scenery take theirs from params through propName.
struct PropDesc {
    std::string kind;
    std::string name;  // kits only
    P2 pos;
    Node params;
};

// Filled by readLevel, compared by checkRules, then read by SceneBuilder through a reference, so
// it must outlive the builder. The initial values are what a description gets when it leaves out
// an optional key. cameraCount is the exception: readLevel replaces it with the number of camera
// points before it looks for an explicit count.
struct Level {
    std::string scene;
    int sceneNum = 0;
    bool isNight = false;
    std::string bossName = "driverboss1";
    std::string bossCarName;
    double leftBorderX = 0, finishX = 0, endX = 0;
    P2 start;
    std::vector<TerrainDesc> terrain;
    std::vector<P2> cameraPoints;
    int cameraCount = 3;
    std::vector<PropDesc> props;
    J moveSmokeColor = J::vec({1, 1, 1, 1});
    J backgroundColor = J::vec({0.55, 0.8, 0.95, 1});
    std::vector<std::string> splashClips;
    bool devTuning = false;
};

// Refusal text of the first broken rule.
struct Refusal {
    // Carries no file name; generate puts that in front.
    std::string rule;
};

// Accepts a list of exactly two numbers: [3, 4] gives a point, while [3] and [3, 4, 0] give
// nullopt. Some callers treat the empty result as an error, others as a value that was not given.
std::optional<P2> point(const Node& n) {
    double x = 0, y = 0;
    if (!n.isArray() || n.count() != 2 || !n[0].getDouble(x) || !n[1].getDouble(y)) return std::nullopt;
    return P2{x, y};
}

// Water and scenery kinds: "Water", "WaterZone", "Waterfall", "SteamVent", "IntoWaterMarker", "Snow",
// "Volcano", "Lights", "Cloud", "SmartCloud", "Probe", "Bat".
bool isWaterOrSceneryKind(const std::string& kind) {
    // This set decides the route of a prop: readLevel accepts these kinds, and build sends all of
    // them but Snow to buildWaterOrScenery. A kind added here without a branch there would come
    // out as an object with nothing but a name and a position.
    static const std::set<std::string> kinds{"Water",           "WaterZone",  "Waterfall", "SteamVent",
                                             "IntoWaterMarker", "Snow",       "Volcano",   "Lights",
                                             "Cloud",           "SmartCloud", "Probe",     "Bat"};
    return kinds.count(kind) > 0;
}

std::optional<P2> pair(const Node& n) { return point(n); }

// Checks in advance what buildSnow and buildWaterOrScenery rely on, so that they need no error
// path for it. The index in the message counts from 0, while the default names that build gives
// count props from 1. For a water, an edgeCount of 10 is refused and 11 is accepted.
std::optional<Refusal> checkWaterOrSceneryProp(const PropDesc& d, size_t index) {
    const std::string what = "prop " + std::to_string(index) + " (" + d.kind + ")";
    if (d.kind == "Water") {
        auto size = pair(d.params["size"]);
        int64_t edges = 0;
        if (!size || !(size->x > 0) || !(size->y > 0) || !d.params["edgeCount"].getInt64(edges) || edges < 11)
            return Refusal{what + ": a water needs an edgeCount of 11 or more and both sizes above 0"};
    }
    if (d.kind == "Snow") {
        double left = 0, right = 0;
        if (!d.params["left"].getDouble(left) || !d.params["right"].getDouble(right) || !(left < right))
            return Refusal{what + ": snow needs left below right"};
    }
    if ((d.kind == "Probe" || d.kind == "IntoWaterMarker") &&
        !d.params[d.kind == "Probe" ? "target" : "water"].isString())
        return Refusal{
            what + (d.kind == "Probe" ? ": a probe needs a target name" : ": a marker needs a water name")};
    return std::nullopt;
}

// Copies the description into level in a fixed order and stops at the first broken rule, so one
// rule is reported at a time and level may be half filled when a Refusal comes back. It looks at
// the form of the values. How start, finish, camera points and terrain relate is left to
// checkRules, and template files are left to generate.
std::optional<Refusal> readLevel(const Node& root, Level& level) {
    if (!root.isObject()) return Refusal{"the description is not a JSON object"};
    // A missing optional key keeps the default already in out. A key that is there with another
    // type is refused, optional or not.
    auto text = [&](const char* key, std::string& out, bool required) -> std::optional<Refusal> {
        const Node n = root[key];
        if (n.isMissing() && !required) return std::nullopt;
        if (!n.isString()) return Refusal{std::string(key) + " must be a text"};
        out = n.value();
        return std::nullopt;
    };
    auto number = [&](const char* key, double& out) -> std::optional<Refusal> {
        if (!root[key].getDouble(out)) return Refusal{std::string(key) + " must be a number"};
        return std::nullopt;
    };
    if (auto r = text("scene", level.scene, true)) return r;
    // The scene name is tried as a file name here because Result hands it back to the caller under
    // that meaning; an empty name or one that safeJoin rejects is refused.
    if (level.scene.empty() || !engine::files::safeJoin("", level.scene + ".scene.json"))
        return Refusal{"scene must be a plain scene name"};
    if (root.has("sceneNum")) {
        int64_t v = 0;
        if (!root["sceneNum"].getInt64(v)) return Refusal{"sceneNum must be an integer"};
        level.sceneNum = static_cast<int>(v);
    }
    if (root.has("isNight") && !root["isNight"].getBool(level.isNight))
        return Refusal{"isNight must be true or false"};
    if (auto r = text("bossName", level.bossName, false)) return r;
    if (auto r = text("bossCarName", level.bossCarName, false)) return r;
    if (auto r = number("leftBorderX", level.leftBorderX)) return r;
    if (auto r = number("finishX", level.finishX)) return r;
    if (auto r = number("endX", level.endX)) return r;
    auto start = point(root["start"]);
    if (!start) return Refusal{"start must be [x, y]"};
    level.start = *start;

    const Node terrain = root["terrain"];
    if (!terrain.isArray()) return Refusal{"terrain must be a list"};
    for (size_t i = 0; i < terrain.count(); ++i) {
        const Node t = terrain[i];
        TerrainDesc d;
        // The name is settled before any other check, so the refusals below can quote it. A
        // nameless first piece is called Terrain0.
        d.name = t["name"].isString() ? t["name"].value() : "Terrain" + std::to_string(i);
        if (!t["material"].isString()) return Refusal{"terrain '" + d.name + "' has no material"};
        d.material = t["material"].value();
        if (t.has("closed") && !t["closed"].getBool(d.closed))
            return Refusal{"terrain '" + d.name + "': closed must be true or false"};
        // A missing fill depends on the outline: Closed for a closed one and Skirt for an open
        // one. That is why closed has to be read first.
        d.fill = t["fill"].isString() ? t["fill"].value() : (d.closed ? "Closed" : "Skirt");
        if (t.has("fillY") && !t["fillY"].getDouble(d.fillY))
            return Refusal{"terrain '" + d.name + "': fillY must be a number"};
        const Node points = t["points"];
        // If points is no list, the loop does not run and d.points stays empty, which the count
        // check below turns into a refusal.
        for (size_t p = 0; points.isArray() && p < points.count(); ++p) {
            auto pt = point(points[p]);
            if (!pt)
                return Refusal{"terrain '" + d.name + "': point " + std::to_string(p) + " must be [x, y]"};
            d.points.push_back(*pt);
        }
        if (d.points.size() < 2) return Refusal{"terrain '" + d.name + "' has fewer than 2 points"};
        if (t.has("settings")) {
            if (!t["settings"].isObject())
                return Refusal{"terrain '" + d.name + "': settings must be an object"};
            d.settings = fromNode(t["settings"]);
        }
        level.terrain.push_back(std::move(d));
    }

    const Node cameras = root["cameraPoints"];
    // Anything but a list counts as having no camera points. The same goes for props and
    // splashClips further down, whereas terrain has to be a list.
    for (size_t i = 0; cameras.isArray() && i < cameras.count(); ++i) {
        auto pt = point(cameras[i]);
        if (!pt) return Refusal{"camera point " + std::to_string(i) + " must be [x, y]"};
        level.cameraPoints.push_back(*pt);
    }
    // The count follows the points unless cameraCount is given. The two may differ: five points
    // with a cameraCount of 3 write a count of 3 and still all five point objects.
    level.cameraCount = static_cast<int>(level.cameraPoints.size());
    if (root.has("cameraCount")) {
        int64_t v = 0;
        if (!root["cameraCount"].getInt64(v) || v < 0) return Refusal{"cameraCount must be a whole number"};
        level.cameraCount = static_cast<int>(v);
    }

    const Node props = root["props"];
    for (size_t i = 0; props.isArray() && i < props.count(); ++i) {
        const Node p = props[i];
        PropDesc d;
        d.kind = p["kind"].isString() ? p["kind"].value() : "";
        // A kind is known when one of three groups has it: these template kinds, water and
        // scenery, or the kits. build sorts props by the last two tests and hands the remainder to
        // buildProp, so a kind added to this set ends up there and becomes a path below Prefabs.
        static const std::set<std::string> kinds{"StarPickup", "Fireworks", "Balloons", "Pickup", "Coin"};
        if (!kinds.count(d.kind) && !isWaterOrSceneryKind(d.kind) && !isKitKind(d.kind))
            return Refusal{"prop " + std::to_string(i) + " has an unknown kind '" + d.kind + "'"};
        if (p.has("name")) {
            if (!p["name"].isString() || p["name"].value().empty())
                return Refusal{"prop " + std::to_string(i) + ": name must be a text"};
            d.name = p["name"].value();
        }
        auto pos = point(p["pos"]);
        if (!pos) return Refusal{"prop " + std::to_string(i) + ": pos must be [x, y]"};
        d.pos = *pos;
        // Has to be set before the check below, which reads the kind's own keys from d.params.
        d.params = p;
        if (auto r = checkWaterOrSceneryProp(d, i)) return r;
        level.props.push_back(std::move(d));
    }
    if (root.has("moveSmokeColor")) {
        const Node c = root["moveSmokeColor"];
        if (!c.isArray() || c.count() != 4) return Refusal{"moveSmokeColor must be [r, g, b, a]"};
        level.moveSmokeColor = fromNode(c);
    }
    if (root.has("backgroundColor")) {
        const Node c = root["backgroundColor"];
        if (!c.isArray() || c.count() != 4) return Refusal{"backgroundColor must be [r, g, b, a]"};
        level.backgroundColor = fromNode(c);
    }
    const Node clips = root["splashClips"];
    for (size_t i = 0; clips.isArray() && i < clips.count(); ++i) {
        if (!clips[i].isString()) return Refusal{"splashClips must be a list of clip names"};
        level.splashClips.push_back(clips[i].value());
    }
    if (root.has("devTuning") && !root["devTuning"].getBool(level.devTuning))
        return Refusal{"devTuning must be true or false"};
    return std::nullopt;
}

// The highest ground y at x over every terrain, if any terrain spans x. In an InvertedClosed cave only the
// edges below the start's y count: its floor, not its ceiling.
std::optional<double> groundAt(const Level& level, double x) {
    // Each edge that spans x is interpolated and the highest result is kept. An edge from (0, 0)
    // to (10, 5) gives 2 at x = 4; another terrain with its surface at 3 there would win. Nothing
    // is returned when x lies over a gap.
    std::optional<double> best;
    for (const TerrainDesc& t : level.terrain) {
        const bool cave = t.fill == "InvertedClosed";
        size_t n = t.points.size();
        // A closed outline has one more edge, from the last point back to the first, which the
        // modulo below reaches: four points make four edges when closed and three when open.
        size_t segments = t.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            P2 a = t.points[i], b = t.points[(i + 1) % n];
            // An edge may run right to left, as one side of a closed outline does. Ordering its
            // ends by x makes the span test and the formula hold for both directions; a and b are
            // copies, so the terrain itself keeps its order.
            if (a.x > b.x) std::swap(a, b);
            if (x < a.x || x > b.x) continue;
            // A vertical edge would divide by zero, so its upper end is taken as the ground. In a
            // cave the next line picks the lower end instead.
            double y = b.x == a.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            if (cave && b.x == a.x) y = std::min(a.y, b.y);
            // In a cave, edges at or above the start's height are passed over as ceiling. With the
            // start at y = 5, a floor at 2 counts and a roof at 9 does not.
            if (cave && !(y < level.start.y)) continue;
            if (!best || y > *best) best = y;
        }
    }
    return best;
}

// Compares values that readLevel took one by one, so it needs the complete level. With the start
// at x = 0, a finishX of 10 is refused and 10.5 is accepted; endX must then be at least 50.5 and
// each camera point must lie left of 5.5.
std::optional<Refusal> checkRules(const Level& level) {
    if (!(level.finishX > level.start.x + 10))
        return Refusal{"finishX must lie more than 10 past the start x"};
    if (level.endX < level.finishX + 40) return Refusal{"endX must be at least finishX + 40"};
    for (size_t i = 0; i < level.cameraPoints.size(); ++i)
        if (!(level.cameraPoints[i].x < level.finishX - 5))
            return Refusal{"camera point " + std::to_string(i) + " must lie before finishX - 5"};
    // The start has to be above the highest ground at its own x. A start over a gap, or a level
    // with an empty terrain list, has no ground there and is refused with the same message.
    std::optional<double> ground = groundAt(level, level.start.x);
    if (!ground || !(level.start.y > *ground)) return Refusal{"the start is not above the ground"};
    return std::nullopt;
}

// Components that play a sound or depend on their own visibility.
bool needsOwnRenderer(const std::string& type) {
    // A type listed here makes checkTemplate refuse a template in which it sits on an object
    // without one of the types in isRenderer.
    static const std::set<std::string> types{"TakePictureCamera", "startPs", "QiqiuPS", "EndGift",
                                             "FinallyParticleUse"};
    return types.count(type) > 0;
}

bool isRenderer(const std::string& type) {
    static const std::set<std::string> types{"SpriteRenderer", "MeshRenderer",  "ParticleRenderer",
                                             "LineRenderer",   "TrailRenderer", "SkeletonRenderer"};
    return types.count(type) > 0;
}

// The first object of a file's object tree whose visibility component has no renderer of its own.
std::optional<std::string> objectWithoutRenderer(const Node& object) {
    // The whole component list is read before judging, because the renderer may come after the
    // component that needs it. Only the same object counts, so a renderer on a child or parent
    // does not help. The first type in need is kept for the message, and an object is judged
    // before its children.
    std::string needing;
    bool renderer = false;
    const Node components = object["components"];
    for (size_t i = 0; components.isArray() && i < components.count(); ++i) {
        std::string type = components[i]["type"].isString() ? components[i]["type"].value() : "";
        if (needsOwnRenderer(type) && needing.empty()) needing = type;
        if (isRenderer(type)) renderer = true;
    }
    if (!needing.empty() && !renderer) return needing;
    const Node children = object["children"];
    for (size_t i = 0; children.isArray() && i < children.count(); ++i)
        if (auto found = objectWithoutRenderer(children[i])) return found;
    return std::nullopt;
}

// Looks for the template below each resource folder in the given order, and the first file found
// decides: a later folder with the same path is not read, whether the first file passes or not. An
// empty list of folders switches the check off, while a list without the file is a refusal.
std::optional<Refusal> checkTemplate(const std::string& path, const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        engine::files::ReadResult file = engine::files::readText(root + "/" + path + ".template.json");
        if (!file) continue;
        std::string error;
        Node doc = Node::tryParse(file.bytes, error);
        if (!error.empty()) return Refusal{"template '" + path + "' is not JSON: " + error};
        const Node objects = doc["objects"];
        for (size_t i = 0; objects.isArray() && i < objects.count(); ++i)
            if (auto type = objectWithoutRenderer(objects[i]))
                return Refusal{"template '" + path + "' has a " + *type + " without a renderer of its own"};
        return std::nullopt;
    }
    // Without roots nothing can be looked up; with them a template must be there.
    if (roots.empty()) return std::nullopt;
    return Refusal{"template '" + path + "' is not under any resource folder"};
}

// Whether some object of the template file is named `name`; nullopt when no root has the file.
std::optional<bool> templateHasObject(const std::string& path, const std::string& name,
                                      const std::vector<std::string>& roots) {
    // The first root that has the file gives the answer, as in checkTemplate. A file that is not
    // JSON answers false and not nullopt, so checkColliderName refuses it just like a template
    // without the object.
    for (const std::string& root : roots) {
        engine::files::ReadResult file = engine::files::readText(root + "/" + path + ".template.json");
        if (!file) continue;
        std::string error;
        Node doc = Node::tryParse(file.bytes, error);
        if (!error.empty()) return false;
        std::vector<Node> stack;
        const Node objects = doc["objects"];
        for (size_t i = 0; objects.isArray() && i < objects.count(); ++i) stack.push_back(objects[i]);
        // Walks the tree with a stack of its own. The order of the visits does not matter, since
        // one match anywhere ends the search.
        while (!stack.empty()) {
            Node o = stack.back();
            stack.pop_back();
            if (o["name"].isString() && o["name"].value() == name) return true;
            const Node children = o["children"];
            for (size_t i = 0; children.isArray() && i < children.count(); ++i) stack.push_back(children[i]);
        }
        return false;
    }
    return std::nullopt;
}

// The end train's ColliderName must name an object of both base car templates.
std::optional<Refusal> checkColliderName(const Node& params, const std::vector<std::string>& roots) {
    std::string name = params["colliderName"].isString() ? params["colliderName"].value() : "WheelRight";
    // Comparing the optional with false catches only a known absence. When no root holds the car's
    // template the result is nullopt, which does not equal false, so the name passes.
    for (const char* car : {"Prefabs/tolvetechnology5", "Prefabs/tolvetechnology5autocar"})
        if (templateHasObject(car, name, roots) == false)
            return Refusal{"EndTrain ColliderName '" + name + "' is no object of " + car};
    return std::nullopt;
}

// A power-up effect inside a pickup template: the path below the template root and the component type.
struct EffectSlot {
    std::string path;
    std::string type;
};

// Visits an object before its children, so the effects come out in file order. The path of the
// template root is empty, a child named Body gets "Body", and a child Seat below that gets
// "Body/Seat". A nameless object counts as "Object" in the path.
void collectEffects(const Node& object, const std::string& path, std::vector<EffectSlot>& out) {
    const Node components = object["components"];
    for (size_t i = 0; components.isArray() && i < components.count(); ++i) {
        std::string type = components[i]["type"].isString() ? components[i]["type"].value() : "";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix PropEffect and whatever follows it is accepted.
        if (type.rfind("PropEffect", 0) == 0) out.push_back({path, type});
    }
    const Node children = object["children"];
    for (size_t i = 0; children.isArray() && i < children.count(); ++i) {
        const Node c = children[i];
        std::string name = c["name"].isString() ? c["name"].value() : "Object";
        collectEffects(c, path.empty() ? name : path + "/" + name, out);
    }
}

// The effects of a template, in file order; none when no root holds it.
std::vector<EffectSlot> effectsOf(const std::string& path, const std::vector<std::string>& roots) {
    // Only the first object in the first file found is searched, and the slot paths are relative
    // to that object. A template without effects and a template that is not found both give an
    // empty list.
    std::vector<EffectSlot> out;
    for (const std::string& root : roots) {
        engine::files::ReadResult file = engine::files::readText(root + "/" + path + ".template.json");
        if (!file) continue;
        Node doc = Node::parse(file.bytes);
        const Node objects = doc["objects"];
        if (objects.isArray() && objects.count() > 0) collectEffects(objects[0], "", out);
        break;
    }
    return out;
}

// Builds the scene's objects with ids in pre-order.
class SceneBuilder {
   public:
    // Keeps a reference, so level has to live as long as the builder. Calls go in a set order:
    // build once, then look at error, then use probeTargets and buildDevTuning, which work from
    // what build recorded.
    explicit SceneBuilder(const Level& level) : level_(level) {}

    // Takes the next id at the moment of the call, so ids follow creation and not attachment.
    // Pre-order holds only while callers create a parent before its children and finish one
    // subtree before starting the next. The id must stay the first key, because idOf finds it by
    // position. Layer 0 is left out.
    J object(const std::string& name, J position, int layer = 0) {
        J o = J::obj();
        o.set("id", ++lastId_);
        o.set("name", name);
        if (layer) o.set("layer", layer);
        o.set("position", std::move(position));
        return o;
    }
    // Writes only what departs from the usual: enabled appears when it is false, and fields
    // appears when there are some. A component without either key is therefore an enabled one with
    // no values of its own.
    static J component(const std::string& type, J fields = J::obj(), bool enabled = true) {
        J c = J::obj();
        c.set("type", type);
        if (!enabled) c.set("enabled", false);
        if (!fields.o.empty()) c.set("fields", std::move(fields));
        return c;
    }
    static void add(J& o, J component) { addComponent(o, std::move(component)); }
    static void child(J& o, J c) { addChild(o, std::move(c)); }
    // Reads the integer of the first key, which object() and instance() both make the id. It needs
    // the object still in hand: once a local has been moved into its parent or the scene, its
    // content is gone, so callers save the id before that.
    static int64_t idOf(const J& o) { return o.o.front().second.i; }
    // Points at a whole object by id. The overload below also names a component on it, for fields
    // that want the component.
    static J ref(int64_t id) { return J::obj().set("object", J(id)); }
    static J ref(int64_t id, const std::string& component) {
        return J::obj().set("object", J(id)).set("component", component);
    }
    static J asset(const std::string& path) { return J::obj().set("asset", path); }
    // Makes an object whose content comes from a template file. It uses the same id counter as
    // object() and also puts the id first, so idOf works on it. It does not note the template's
    // path; callers add that to templates so that generate checks the file.
    J instance(const std::string& templatePath, const std::string& name, J position) {
        J o = J::obj();
        o.set("id", ++lastId_);
        o.set("template", templatePath);
        o.set("name", name);
        o.set("position", std::move(position));
        return o;
    }

    // Assembles the top-level objects in a fixed order, since later ones refer to the ids of
    // earlier ones: the controller to the start point, the progress bar to the end line. Template
    // paths met on the way go into templates for generate to check afterwards. A broken prop rule
    // does not stop the build; the first one stays in error, which has to be looked at before the
    // scene is used.
    J build(std::vector<std::string>& templates) {
        J scene = J::obj();
        scene.set("format", 1);
        J objects = J::arr();
        const Level& L = level_;

        J camera = object("Main Camera", J::vec({L.start.x, L.start.y, -10}));
        camera.set("tag", "MainCamera");
        // The mask -33 has every bit set but bit 5. That is the layer buildUi puts its objects on,
        // so this camera leaves them to the UI camera, whose mask is 32.
        add(camera, component("Camera", J::obj()
                                            .set("orthographic", false)
                                            .set("fieldOfView", 60)
                                            .set("cullingMask", -33)
                                            .set("backgroundColor", L.backgroundColor)));
        J bgm = J::arr().push("bgm_ingame_1").push("bgm_ingame_2").push("bgm_ingame_3");
        add(camera, component("CameraFollowCar",
                              J::obj().set("moveSmokeColor", L.moveSmokeColor).set("bgmNames", bgm)));
        // Snow becomes a child of the camera, so it has to be built before the camera is moved
        // into objects. Its ids then follow directly after the camera's, as pre-order asks. The
        // prop loop further down skips this kind.
        for (const PropDesc& p : L.props)
            if (p.kind == "Snow") child(camera, buildSnow(p));
        objects.push(std::move(camera));

        objects.push(object("LeftBorder", J::vec({L.leftBorderX, 0, 0})));
        J startPoint = object("StartPoint", J::vec({L.start.x, L.start.y, 0}));
        // Read before the push moves startPoint away; the GameController refers to the start by
        // this id.
        int64_t startId = idOf(startPoint);
        objects.push(std::move(startPoint));
        J controller = object("GameController", J::vec({0, 0, 0}));
        J controllerFields = J::obj()
                                 .set("StartTs", ref(startId))
                                 .set("SceneNum", L.sceneNum)
                                 .set("isNight", L.isNight)
                                 .set("bossName", L.bossName)
                                 .set("bossCarName", L.bossCarName);
        add(controller, component("GameController", controllerFields));
        objects.push(std::move(controller));

        for (const TerrainDesc& t : L.terrain) {
            // Each terrain object sits at the origin, so the points of the description go into
            // pathVerts unchanged.
            J ground = object(t.name, J::vec({0, 0, 0}), 10);
            J verts = J::arr();
            for (const P2& p : t.points) verts.push(J::vec({p.x, p.y}));
            add(ground, component("Tarn2D_Path", J::obj().set("closed", t.closed).set("pathVerts", verts)));
            add(ground, component("MeshHolder"));
            add(ground, component("MeshRenderer"));
            J fields = J::obj()
                           .set("terrainMaterialInterface", asset("Terrain/" + t.material))
                           .set("fill", t.fill)
                           .set("fillY", t.fillY);
            // The free settings from the description join the same component key by key, after the
            // three fields that each terrain gets.
            for (auto& [key, value] : t.settings.o) fields.set(key, value);
            add(ground, component("Tarn2DT_PathTerrain", fields));
            objects.push(std::move(ground));
        }
        J baker = object("LevelGround", J::vec({0, 0, 0}));
        add(baker, component("LevelGroundBaker"));
        objects.push(std::move(baker));

        // Where no terrain spans finishX, the start's height stands in. The trigger is 30 high and
        // centred 13 above the ground, so it reaches from 2 below the ground to 28 above it.
        double finishGround = groundAt(L, L.finishX).value_or(L.start.y);
        J endLine = object("EndLine", J::vec({L.finishX, finishGround + 13, 0}));
        add(endLine, component("BoxCollider", J::obj().set("isTrigger", true).set("size", J::vec({2, 30}))));
        J victories = J::arr();
        for (const char* v : {"Prefabs/Victory1", "Prefabs/Victory2", "Prefabs/Victory3"}) {
            victories.push(asset(v));
            templates.push_back(v);
        }
        add(endLine, component("EndMove", J::obj().set("VictoryGm", victories)));
        // The finish a child sees from afar: a chequered strip with its flag, standing on the ground.
        J flag = object("FinishFlag", J::vec({0.5, -10.6, 0}));
        // The flag's position is relative to the end line: 13 - 10.6 puts its centre 2.4 above the
        // ground. Changing the height of the end line means changing this offset as well.
        flag.set("scale", J::vec({1.5, 1.5, 1}));
        add(flag,
            component("SpriteRenderer",
                      J::obj().set("sprite", asset("Textures/Race/finish_flag")).set("sortingOrder", 5)));
        child(endLine, std::move(flag));
        // buildUi hands this id to the progress bar, so the finish has to be built before the UI
        // and the id read before the move.
        int64_t endLineId = idOf(endLine);
        objects.push(std::move(endLine));

        objects.push(buildUi(endLineId));

        J spawner = object("SpwanCamera", J::vec({0, 0, 0}));
        add(spawner,
            component(
                "SpwanCamera",
                J::obj().set("count", L.cameraCount).set("CameraPrefab", asset("Prefabs/CameraPickup"))));
        templates.push_back("Prefabs/CameraPickup");
        // The points become bare children named Point0, Point1 and so on, which carry nothing but
        // a position.
        for (size_t i = 0; i < L.cameraPoints.size(); ++i)
            child(spawner,
                  object("Point" + std::to_string(i), J::vec({L.cameraPoints[i].x, L.cameraPoints[i].y, 0})));
        objects.push(std::move(spawner));

        // Counts every prop from 1, the snow included, so a default name tells the place in the
        // list: a Water that comes third is Water3 even when the first prop is Snow.
        int propIndex = 0;
        int boards = 0;
        std::vector<std::pair<double, double>> spans;
        // Kits receive the address of the id counter, so their objects continue the scene's
        // numbering and cannot collide with it. The ground lookup is bound to this level. Both
        // refer to things owned outside the context, so it must not be kept beyond the build.
        KitContext context{[&L](double x) { return groundAt(L, x); }, &lastId_};
        for (const PropDesc& p : L.props) {
            ++propIndex;
            if (p.kind == "Snow") continue;  // under the main camera
            if (isWaterOrSceneryKind(p.kind)) {
                // Water and scenery take part in neither the overlap checks nor the kit names
                // below. An optional test key adds a bare object called Test_ plus the prop's name
                // right after it. A test that is present but is no pair of numbers is an error,
                // while a missing one is not.
                objects.push(buildWaterOrScenery(p, propIndex, templates));
                // Where tests place a car before it.
                if (auto at = point(p.params["test"]))
                    objects.push(object("Test_" + propName(p, propIndex), J::vec({at->x, at->y, 0})));
                else if (p.params.has("test") && error.empty())
                    error = "prop '" + propName(p, propIndex) + "': test must be [x, y]";
                continue;
            }
            if (!isKitKind(p.kind)) {
                objects.push(buildProp(p, propIndex, templates));
                continue;
            }
            if (p.kind == "SpeedBoard") ++boards;
            // boards was raised just above for a speed board, so defaultKitName sees 1 for the
            // first of them, next to the index that counts all props.
            KitInput in{p.kind, p.name.empty() ? defaultKitName(p.kind, propIndex, boards) : p.name, p.pos.x,
                        p.pos.y, p.params};
            KitResult kit = buildKit(in, context);
            if (!kit.error.empty() && error.empty()) error = kit.error;
            // The start keeps 4 units clear on both sides. With the start at x = 0, a kit from 4
            // to 10 passes and one from 3.5 to 10 is refused.
            const double startX = L.start.x;
            if (kit.minX < startX + 4 && kit.maxX > startX - 4 && error.empty())
                error = "prop '" + in.name + "' overlaps the start";
            // Compares the kit with every kit before it. Touching is allowed: after a kit from 10
            // to 20, one from 20 to 30 passes and one from 19 to 29 is refused.
            for (auto [a, b] : spans)
                if (kit.minX < b && kit.maxX > a && error.empty())
                    error = "prop '" + in.name + "' overlaps another prop kit";
            // Stored only after the comparison, or a kit would be found to overlap itself.
            spans.emplace_back(kit.minX, kit.maxX);
            for (J& o : kit.objects) objects.push(std::move(o));
        }
        // Rules about the kits as a whole run once all props are in the list, and only when no
        // earlier rule was broken, so the first message is not replaced.
        if (error.empty())
            if (auto broken = checkKitRules(objects.a)) error = *broken;
        // Refers to the water ids gathered by the prop loop, so it has to come after it. Without
        // splash clips or without a water, no such object is written.
        if (!L.splashClips.empty() && !waterIds_.empty()) {
            J chooser = object("WaterSplashes", J::vec({0, 0, 0}));
            J clips = J::arr(), waters = J::arr();
            for (const std::string& c : L.splashClips) clips.push(asset("Audios/" + c));
            for (int64_t id : waterIds_) waters.push(ref(id, "Water"));
            add(chooser, component("WaterSplashRandomAudio",
                                   J::obj().set("watersplashaudios", clips).set("waters", waters)));
            objects.push(std::move(chooser));
        }

        scene.set("objects", std::move(objects));
        return scene;
    }

    // The probes' target names, for the rules after the build.
    const std::vector<std::string>& probeTargets() const { return probeTargets_; }

   private:
    static constexpr double kCloudDepth = 40;  // far behind the road, so the clouds look small and slow

    // Markers and probes look props up by this name, and the Test_ object repeats it. build and
    // buildWaterOrScenery therefore have to pass the same index, or the default names would drift
    // apart.
    std::string propName(const PropDesc& p, int index) const {
        return p.params["name"].isString() ? p.params["name"].value() : p.kind + std::to_string(index);
    }
    // The fallback covers a key that is not there.
    static double number(const PropDesc& p, const char* key, double fallback) {
        double v = fallback;
        if (p.params.has(key)) p.params[key].getDouble(v);
        return v;
    }
    static J sprite(const std::string& texture, const std::string& layer, int order) {
        J f = J::obj().set("sprite", asset(texture));
        if (layer != "Default") f.set("sortingLayerName", layer);
        if (order) f.set("sortingOrder", order);
        return component("SpriteRenderer", f);
    }
    // Returns two components and not an object, so the caller chooses place and rotation itself
    // and attaches both with addAll. As in sprite, the layer Default and the order 0 are left out.
    static J particles(J fields, const std::string& layer, int order) {
        J r = J::obj();
        if (layer != "Default") r.set("sortingLayerName", layer);
        if (order) r.set("sortingOrder", order);
        return J::arr()
            .push(component("ParticleSystem", std::move(fields)))
            .push(component("ParticleRenderer", r));
    }
    static void addAll(J& o, J list) {
        for (J& c : list.a) add(o, std::move(c));
    }
    static J color(double r, double g, double b, double a) { return J::vec({r, g, b, a}); }
    static J range(double lo, double hi) { return J::obj().set("min", lo).set("max", hi); }
    // Equal ends make a fixed colour in a field that expects a range.
    static J colorRange(const J& c) { return J::obj().set("min", c).set("max", c); }

    // The snow storm: a particle child of the main camera.
    J buildSnow(const PropDesc& p) {
        // The position is relative to the main camera, which sits at z -10, so 10 brings the snow
        // to z 0 where the terrain lies, 7 above the camera's centre.
        J snow = object("Snow", J::vec({0, 7, 10}));
        snow.set("rotation", J::vec({90, 0, 0}));
        // With a rate of 0 and no bursts the system emits nothing by its own settings. The
        // SnowShows component added below carries the left and right limits, which
        // checkWaterOrSceneryProp has already found to be numbers in ascending order.
        addAll(snow,
               particles(J::obj()
                             .set("duration", 5)
                             .set("loop", true)
                             .set("startLifetime", range(6, 6))
                             .set("startSpeed", range(2, 2))
                             .set("startSize", range(0.12, 0.3))
                             .set("maxParticles", 2000)
                             .set("simulationSpace", "World")
                             .set("emission", J::obj().set("rateOverTime", 0))
                             .set("shape", J::obj().set("type", "Cone").set("angle", 10).set("radius", 12)),
                         "Foreground", 0));
        add(snow,
            component("SnowShows",
                      J::obj().set("Left", number(p, "left", -12.36)).set("Right", number(p, "right", 245))));
        return snow;
    }

    // Creates the prop's own object first, so that its id comes before those of its children, then
    // fills it in the branch of its kind. Name and id go into names_ at the very end, which lets
    // later markers and probes find it but never the prop itself. Waters also enter waterIds_ for
    // the splash object.
    J buildWaterOrScenery(const PropDesc& p, int index, std::vector<std::string>& templates) {
        const std::string name = propName(p, index);
        J pos = J::vec({p.pos.x, p.pos.y, 0});
        J o = object(name, pos);
        if (p.kind == "Water") {
            // For a level that came through readLevel the fallbacks for size and edge count are
            // not reached, since a water without either is refused there.
            auto size = pair(p.params["size"]).value_or(P2{10, 4});
            int64_t edges = 20;
            p.params["edgeCount"].getInt64(edges);
            J fields = J::obj()
                           .set("_Color", p.params.has("color") ? fromNode(p.params["color"])
                                                                : color(0.25, 0.55, 0.9, 0.7))
                           .set("_Size", J::vec({size.x, size.y}))
                           .set("_EdgeCount", edges);
            // Idle waves are all or nothing: [3, 0.2, 1] sets number, force and speed, and any
            // other form leaves all three fields out.
            if (p.params.has("idleWaves")) {
                const Node w = p.params["idleWaves"];
                int64_t num = 0;
                double force = 0, speed = 0;
                if (w.isArray() && w.count() == 3 && w[0].getInt64(num) && w[1].getDouble(force) &&
                    w[2].getDouble(speed))
                    fields.set("_IdleWaveNum", num)
                        .set("_IdleWaveForce", force)
                        .set("_IdleWavesSpeed", speed);
            }
            // A gentler cap on the splash kick keeps the waves of a small lake below the road.
            if (auto cap = pair(p.params["maxVelocity"]))
                fields.set("_MaxVelocity", J::vec({cap->x, cap->y}));
            fields.set("_Splash", asset("Prefabs/WaterSplash"));
            templates.push_back("Prefabs/WaterSplash");
            o.set("tag", "Water");
            add(o, component("MeshHolder"));
            add(o, component("MeshRenderer",
                             J::obj().set("sortingLayerName", "Background").set("sortingOrder", 5)));
            add(o, component("Water", fields));
            waterIds_.push_back(idOf(o));
        } else if (p.kind == "Waterfall") {
            J back = object("Backdrop", J::vec({0, 3, 0}));
            back.set("scale", J::vec({3, 2.4, 1}));
            add(back, sprite("Textures/Water/fall_backdrop", "Background", 4));
            child(o, std::move(back));
            J ps = object("Ps", J::vec({0, 6, 0}));
            ps.set("rotation", J::vec({90, 0, 0}));
            addAll(ps, particles(
                           J::obj()
                               .set("duration", 1)
                               .set("loop", true)
                               .set("playOnStart", false)
                               .set("startLifetime", range(0.7, 0.7))
                               .set("startSpeed", range(6, 9))
                               .set("startSize", range(0.2, 0.45))
                               .set("startColor", colorRange(color(0.75, 0.9, 1, 0.9)))
                               .set("gravityModifier", 0.5)
                               .set("emission", J::obj().set("rateOverTime", 120))
                               .set("shape", J::obj().set("type", "Cone").set("angle", 8).set("radius", 1.2)),
                           "Foreground", 2));
            // Saved before the move below, because the FallZone refers to this particle system by
            // id.
            int64_t psId = idOf(ps);
            child(o, std::move(ps));
            // The box is 6 high and centred 3 up, so it spans from the prop's position to the
            // height of 6 at which the particles start.
            J zone = object("FallZone", J::vec({0, 3, 0}));
            add(zone,
                component("BoxCollider",
                          J::obj().set("isTrigger", true).set("density", 0).set("size", J::vec({3, 6}))));
            add(zone, component("WaterFull", J::obj().set("Ps", ref(psId, "ParticleSystem"))));
            child(o, std::move(zone));
        } else if (p.kind == "WaterZone") {
            // The size is optional here, unlike that of a Water: 24 x 4 is used when it is missing
            // or no pair of numbers.
            auto size = pair(p.params["size"]).value_or(P2{24, 4});
            add(o,
                component(
                    "BoxCollider",
                    J::obj().set("isTrigger", true).set("density", 0).set("size", J::vec({size.x, size.y}))));
            add(o, component("WaterMove"));
        } else if (p.kind == "SteamVent") {
            o.set("scale", J::vec({1.5, 1.5, 1}));
            add(o, sprite("Textures/Water/steam_vent", "Default", 3));
            // Both ends are scene coordinates, which fits because the vent is a top-level object;
            // under a moved parent they would be off. The move is a lift of 0.5 from the prop's
            // position, and the tween starts disabled, so the vent is at rest when the level
            // opens.
            add(o, component("PositionTween",
                             J::obj()
                                 .set("from", J::vec({p.pos.x, p.pos.y, 0}))
                                 .set("to", J::vec({p.pos.x, p.pos.y + 0.5, 0}))
                                 .set("duration", 0.3),
                             false));
            add(o, component("BoxCollider",
                             J::obj().set("isTrigger", true).set("density", 0).set("size", J::vec({2, 2}))));
            add(o, component("WaterSmoke"));
            J steam = object("Steam", J::vec({0, 0.3, 0}));
            steam.set("rotation", J::vec({-90, 0, 0}));
            // A rate of 0 with a single burst of 24 makes one puff per play, and playOnStart false
            // holds it back until something plays it. The Lava of a Volcano works the same way
            // with a burst of 40.
            addAll(steam,
                   particles(
                       J::obj()
                           .set("duration", 0.6)
                           .set("loop", false)
                           .set("playOnStart", false)
                           .set("startLifetime", range(0.8, 1.4))
                           .set("startSpeed", range(2, 4))
                           .set("startSize", range(0.4, 0.9))
                           .set("startColor", colorRange(color(0.95, 0.97, 1, 0.8)))
                           .set("emission",
                                J::obj()
                                    .set("rateOverTime", 0)
                                    .set("bursts", J::arr().push(J::obj().set("time", 0).set("count", 24))))
                           .set("shape", J::obj().set("type", "Cone").set("angle", 15).set("radius", 0.3)),
                       "Default", 4));
            child(o, std::move(steam));
        } else if (p.kind == "IntoWaterMarker") {
            o.set("scale", J::vec({2, 2, 1}));
            add(o, sprite("Textures/Water/reed", "Default", 2));
            J f = J::obj().set("clip", asset("Audios/water_in"));
            // Only props built before this one are known to named(), so the marker has to come
            // after its water in the list. Without a match the water field is left out.
            if (auto id = named(p.params["water"].value())) f.set("water", ref(*id, "Water"));
            add(o, component("ShowAudio", f));
        } else if (p.kind == "Volcano") {
            o.set("scale", J::vec({2, 2, 1}));
            add(o, sprite("Textures/Scenery/lava_vent", "Default", 1));
            J glow = object("Glow", J::vec({0, 0.2, 0}));
            glow.set("scale", J::vec({1.5, 1.5, 1}));
            add(glow, component("SpriteRenderer", J::obj()
                                                      .set("sprite", asset("Textures/Scenery/glow"))
                                                      .set("material", asset("Materials/lava_glow"))
                                                      .set("sortingOrder", 2)));
            add(glow, component("ApplyCustomShader"));
            child(o, std::move(glow));
            J lava = object("Lava", J::vec({0, 0.3, 0}));
            lava.set("rotation", J::vec({-90, 0, 0}));
            addAll(lava,
                   particles(
                       J::obj()
                           .set("duration", 0.5)
                           .set("loop", false)
                           .set("playOnStart", false)
                           .set("startLifetime", range(0.8, 1.4))
                           .set("startSpeed", range(5, 9))
                           .set("startSize", range(0.15, 0.35))
                           .set("startColor", colorRange(color(1, 0.45, 0.1, 1)))
                           .set("gravityModifier", 0.6)
                           .set("simulationSpace", "World")
                           .set("emission",
                                J::obj()
                                    .set("rateOverTime", 0)
                                    .set("bursts", J::arr().push(J::obj().set("time", 0).set("count", 40))))
                           .set("shape", J::obj().set("type", "Cone").set("angle", 20).set("radius", 0.3)),
                       "Default", 0));
            add(lava, component("FireMoutainMaterial"));
            child(o, std::move(lava));
            J dust = object("Dust", J::vec({0, 0.1, 0}));
            dust.set("rotation", J::vec({-90, 0, 0}));
            addAll(dust, particles(J::obj()
                                       .set("startLifetime", range(1, 2))
                                       .set("startSpeed", range(0.3, 0.8))
                                       .set("startSize", range(0.2, 0.5))
                                       .set("startColor", colorRange(color(0.6, 0.55, 0.5, 0.5)))
                                       .set("emission", J::obj().set("rateOverTime", 4))
                                       .set("shape",
                                            J::obj().set("type", "Cone").set("angle", 30).set("radius", 0.5)),
                                   "Default", 0));
            add(dust, component("ParTicleShowOrder", J::obj().set("Order", 3)));
            add(dust, component("ParticleDepth"));
            child(o, std::move(dust));
        } else if (p.kind == "Lights") {
            J lamp = object("Lamp", J::vec({0, 0, 0}));
            lamp.set("scale", J::vec({1.5, 1.5, 1}));
            add(lamp, sprite("Textures/Scenery/lamp", "Default", 1));
            child(o, std::move(lamp));
            J glow = object("Glow", J::vec({0, 0, 0}));
            // Scale 0 keeps the glow from showing at first. The two tweens start disabled and have
            // the same duration, so when run together the glow fades in from 0 to 1 while it grows
            // from 2 to 6.
            glow.set("scale", J::vec({0, 0, 0}));
            add(glow, component("SpriteRenderer", J::obj()
                                                      .set("sprite", asset("Textures/Scenery/glow"))
                                                      .set("material", asset("Materials/default_additive"))
                                                      .set("sortingOrder", 2)));
            add(glow, component("AlphaTween", J::obj().set("from", 0.0).set("to", 1.0).set("duration", 0.3),
                                false));
            add(glow,
                component(
                    "ScaleTween",
                    J::obj().set("from", J::vec({2, 2, 1})).set("to", J::vec({6, 6, 1})).set("duration", 0.3),
                    false));
            add(glow, component("CameraLight"));
            child(o, std::move(glow));
        } else if (p.kind == "Cloud") {
            // Sets the position again, now with kCloudDepth as z in place of the 0 used for the
            // other kinds. The clouds below are children, so their own z of 0 keeps them at this
            // depth.
            o.set("position", J::vec({p.pos.x, p.pos.y, kCloudDepth}));
            int64_t count = 3;
            if (p.params.has("count")) p.params["count"].getInt64(count);
            double width = number(p, "width", 600);
            for (int64_t i = 0; i < std::clamp<int64_t>(count, 0, 12); ++i) {
                // Puts each cloud in the middle of its share of the width: a count of 3 and a
                // width of 600 give x = -200, 0 and 200. The heights repeat in threes as 0, 4 and
                // 8.
                double x = -width / 2 + width * (static_cast<double>(i) + 0.5) / static_cast<double>(count);
                J cloud =
                    object("Cloud" + std::to_string(i), J::vec({x, 4.0 * static_cast<double>(i % 3), 0}));
                cloud.set("scale", J::vec({4, 4, 1}));
                add(cloud, sprite("Textures/Scenery/cloud", "Background", 1));
                add(cloud, component("CloudMove", J::obj().set("_MoveWidth", static_cast<int64_t>(width))));
                child(o, std::move(cloud));
            }
        } else if (p.kind == "SmartCloud") {
            o.set("position", J::vec({p.pos.x, p.pos.y, kCloudDepth}));
            o.set("scale", J::vec({4, 4, 1}));
            add(o, sprite("Textures/Scenery/cloud", "Background", 2));
            add(o, component("CloudSmartMove"));
        } else if (p.kind == "Probe") {
            auto size = pair(p.params["size"]).value_or(P2{6, 6});
            // The wanted size becomes a scale by dividing by 0.08, so the default of 6 x 6 gives
            // 75 x 75.
            o.set("scale", J::vec({size.x / 0.08, size.y / 0.08, 1}));
            add(o, sprite("Textures/Water/probe", "Default", 0));
            J f = J::obj();
            const std::string target = p.params["target"].value();
            if (auto id = named(target)) f.set("_Target", ref(*id));
            add(o, component("VisibleRange", f));
            // Kept for checkProbes, which can judge a target only when the whole scene is there to
            // be searched.
            probeTargets_.push_back(target);
        } else if (p.kind == "Bat") {
            o.set("scale", J::vec({1.5, 1.5, 1}));
            add(o, sprite("Textures/Scenery/bat", "Default", 2));
            add(o, component("Animator", J::obj().set("controller", asset("Animations/bat"))));
            add(o, component("AutoAnimatorEnable"));
        }
        names_.emplace_back(name, idOf(o));
        return o;
    }

    std::optional<int64_t> named(const std::string& name) const {
        // names_ is in build order, so with equal names the earliest prop wins, and props further
        // down the list are not in it yet.
        for (const auto& [n, id] : names_)
            if (n == name) return id;
        return std::nullopt;
    }

    std::vector<int64_t> waterIds_;
    std::vector<std::pair<std::string, int64_t>> names_;
    std::vector<std::string> probeTargets_;

    // Layer 5 matches the UI camera's mask of 32, which is 1 shifted left by 5. A widget on
    // another layer would drop out of that mask.
    J uiWidget(const std::string& type, const std::string& name, J position, J fields) {
        J o = object(name, std::move(position), 5);
        add(o, component(type, std::move(fields)));
        return o;
    }
    static J atlasSprite(const std::string& spriteName, double w, double h, int depth) {
        return J::obj()
            .set("atlas", asset("Atlases/race_ui"))
            .set("spriteName", spriteName)
            .set("width", w)
            .set("height", h)
            .set("depth", depth);
    }

    // Builds the whole interface under one root, placed 5000 below the scene so that the two stay
    // apart. finishId is the id of the end line and is only passed on to the progress bar.
    J buildUi(int64_t finishId) {
        J ui = object("UI Root", J::vec({0, -5000, 0}), 5);
        add(ui, component("Root"));
        J cam = object("Camera", J::vec({0, 0, -10}), 5);
        add(cam, component("Camera", J::obj()
                                         .set("orthographic", true)
                                         .set("orthographicSize", 7.68)
                                         .set("depth", 1)
                                         .set("cullingMask", 32)
                                         .set("clearFlags", "DepthOnly")));
        add(cam, component("EventCamera", J::obj().set("eventMask", 32)));
        child(ui, std::move(cam));

        J quit = object("QuitApp", J::vec({0, 0, 0}), 5);
        add(quit, component("QuitApp", J::obj().set("LevelName", "selectcarnew2")));
        child(ui, std::move(quit));

        J corner = object("Return", J::vec({0, 0, 0}), 5);
        add(corner, component("ScreenAnchor", J::obj().set("side", "TopLeft")));
        J button = object("ReturnButton", J::vec({0, 0, 0}), 5);
        J back = uiWidget("Sprite", "Back", J::vec({57, -57, 0}), atlasSprite("return", 96, 96, 40));
        int64_t backId = idOf(back);
        // The touch box sits on the button but its offset follows the picture, which is a child at
        // (57, -57), so both have to be changed together. A box of 100 around a picture of 96
        // reaches 2 past it on each side and starts 7 from the corner's edges.
        add(button, component("BoxCollider",
                              J::obj().set("size", J::vec({100, 100})).set("offset", J::vec({57, -57}))));
        add(button, component("AppUIButton", J::obj()
                                                 .set("_Side", "TopLeft")
                                                 .set("_NextLevel", "selectcarnew2")
                                                 .set("back", ref(backId))));
        // Attached from the inside outwards, because child() moves its argument. A part added to
        // button after it went into corner would not reach the tree.
        child(button, std::move(back));
        child(corner, std::move(button));
        child(ui, std::move(corner));

        J catcher = object("TouchCatcher", J::vec({0, 0, 0}), 5);
        add(catcher, component("TouchCatcher"));
        child(ui, std::move(catcher));

        child(ui, buildProgressBar(finishId));
        child(ui, buildPhotoWall());
        return ui;
    }

    // The track runs from Point1 at -300 to Point2 at 300, inside a bar 640 wide. All three
    // markers begin at the left end, so their depths of 21, 22 and 23 settle which one covers the
    // others there: the player's is highest.
    J buildProgressBar(int64_t finishId) {
        J bar = object("ProgressBar", J::vec({0, 660, 0}), 5);
        J back = uiWidget("Sprite", "Back", J::vec({0, 0, 0}), atlasSprite("bar", 640, 16, 20));
        J p1 = object("Point1", J::vec({-300, 0, 0}), 5);
        J p2 = object("Point2", J::vec({300, 0, 0}), 5);
        J m1 = uiWidget("Sprite", "PlayerMarker", J::vec({-300, 24, 0}),
                        atlasSprite("marker_player", 48, 48, 23));
        J m2 =
            uiWidget("Sprite", "BossMarker", J::vec({-300, 24, 0}), atlasSprite("marker_boss", 40, 40, 22));
        J m3 = uiWidget("Sprite", "SoldierMarker", J::vec({-300, 24, 0}),
                        atlasSprite("marker_soldier", 40, 40, 21));
        // Takes all ids here, before the loop below moves the widgets into the bar and leaves the
        // locals empty.
        add(bar, component("ProgressManager", J::obj()
                                                  .set("point1", ref(idOf(p1)))
                                                  .set("point2", ref(idOf(p2)))
                                                  .set("progress", ref(idOf(m1)))
                                                  .set("progress2", ref(idOf(m2)))
                                                  .set("progress3", ref(idOf(m3)))
                                                  .set("finishCheck", ref(finishId))));
        // The same order as their creation, which keeps the ids in pre-order.
        for (J* c : {&back, &p1, &p2, &m1, &m2, &m3}) child(bar, std::move(*c));
        return bar;
    }

    // The enlarged picture, the flash and the strip of photos are siblings below the wall. The
    // component on the wall refers to the picture and the strip by id, so it is added last, with
    // both ids saved before the objects were moved.
    J buildPhotoWall() {
        J wall = object("PhotoWall", J::vec({0, 0, 0}), 5);
        J image = uiWidget("Texture", "Image", J::vec({0, 0, 0}),
                           J::obj()
                               .set("width", 960)
                               .set("height", 540)
                               .set("depth", 100)
                               .set("keepAspectRatio", "BasedOnHeight"));
        int64_t imageId = idOf(image);
        // This tween and the next have the same duration, so the picture moves to the upper right
        // while it shrinks: 960 x 540 at scale 0.3 ends as 288 x 162 centred on (560, 330). Both
        // start disabled, which leaves it at full size in the centre.
        add(image,
            component(
                "PositionTween",
                J::obj().set("from", J::vec({0, 0, 0})).set("to", J::vec({560, 330, 0})).set("duration", 1),
                false));
        add(image,
            component(
                "ScaleTween",
                J::obj().set("from", J::vec({1, 1, 1})).set("to", J::vec({0.3, 0.3, 1})).set("duration", 1),
                false));
        // The frame is 40 larger than the picture both ways, so 20 show on each side, and its
        // depth is one below the picture's 100. As a child it moves and shrinks along with the
        // picture. It starts inactive.
        J frame = uiWidget("Sprite", "Kuang", J::vec({0, 0, 0}),
                           atlasSprite("frame", 1000, 580, 99).set("keepAspectRatio", "BasedOnHeight"));
        frame.set("active", false);
        child(image, std::move(frame));
        child(wall, std::move(image));

        // Alpha 0 keeps the flash unseen although it is larger than the screen. Its tween,
        // disabled at first, goes from 1 back to 0, so a run ends in the same unseen state.
        J flash = uiWidget("Sprite", "Flash", J::vec({0, 0, 0}),
                           atlasSprite("white", 4000, 1600, 150).set("alpha", 0.0));
        add(flash,
            component("AlphaTween", J::obj().set("from", 1.0).set("to", 0.0).set("duration", 0.3), false));
        child(wall, std::move(flash));

        // Below the bottom edge (the UI is 1536 high), slots grown by their press scale included.
        J strip = object("PictureContains", J::vec({0, -1100, 0}), 5);
        // The bottom edge lies at -768. A slot 198 high grown by 1.15 is 227.7 high, so its top is
        // at -1100 + 113.85 = -986.15 and stays out of view.
        int64_t stripId = idOf(strip);
        for (int i = 0; i < 3; ++i) {
            // Centres lie at -400, 0 and 400. A slot grown to 1.15 reaches 202.4 from its centre
            // while its neighbour at rest begins at 224, so they do not touch.
            J slot = uiWidget("Texture", "Photo" + std::to_string(i), J::vec({-400.0 + 400.0 * i, 0, 0}),
                              J::obj()
                                  .set("width", 352)
                                  .set("height", 198)
                                  .set("depth", 160)
                                  .set("keepAspectRatio", "BasedOnHeight"));
            add(slot, component("BoxCollider", J::obj().set("size", J::vec({352, 198}))));
            add(slot, component("ScaleTween",
                                J::obj()
                                    .set("from", J::vec({1, 1, 1}))
                                    .set("to", J::vec({1.15, 1.15, 1}))
                                    .set("duration", 0.15),
                                false));
            add(slot,
                component("DragPicture", J::obj().set("interactable", true).set("pressAndHoldDelay", 0.0)));
            child(strip, std::move(slot));
        }
        child(wall, std::move(strip));
        add(wall, component("jirping", J::obj()
                                           .set("image", ref(imageId, "Texture"))
                                           .set("_ExpName", "race_photo_wall")
                                           .set("PictureContains", ref(stripId))
                                           .set("shutterSounds", J::arr().push("camera-shot"))));
        return wall;
    }

    // Handles the kinds that come from a template named after them: a Coin that is fourth in the
    // list becomes Coin4 from Prefabs/Coin. Pickup may choose its template and falls back to
    // PickupAccelerate. Balloons is a group built here, with one template instance per balloon.
    J buildProp(const PropDesc& p, int index, std::vector<std::string>& templates) {
        std::string suffix = std::to_string(index);
        J pos = J::vec({p.pos.x, p.pos.y, 0});
        if (p.kind == "Balloons") {
            J group = object("Balloons" + suffix, pos);
            add(group, component("SpriteRenderer", J::obj().set("sprite", asset("Textures/Race/gift"))));
            int64_t count = 5;
            if (p.params.has("count")) p.params["count"].getInt64(count);
            // Limits the group to between 0 and 20 balloons. With 0 the group and an empty gift
            // list are still written.
            count = std::clamp<int64_t>(count, 0, 20);
            J gifts = J::arr();
            templates.push_back("Prefabs/Balloon");
            for (int64_t i = 0; i < count; ++i) {
                // Centres the row on the group: five balloons give x = -4, -2, 0, 2 and 4, with
                // heights that alternate between 1.2 and 1.8.
                double dx = 2.0 * static_cast<double>(i) - static_cast<double>(count - 1);
                J balloon = instance("Prefabs/Balloon", "Balloon" + std::to_string(i),
                                     J::vec({dx, 1.2 + 0.6 * static_cast<double>(i % 2), 0}));
                gifts.push(ref(idOf(balloon), "QiqiuPS"));
                child(group, std::move(balloon));
            }
            add(group, component("EndGift", J::obj().set("EndGiftGms", gifts)));
            return group;
        }
        std::string path = "Prefabs/" + p.kind;
        if (p.kind == "Pickup")
            path = "Prefabs/" +
                   (p.params["template"].isString() ? p.params["template"].value() : "PickupAccelerate");
        templates.push_back(path);
        J made = instance(path, p.kind + suffix, pos);
        // Remembered with its template so that buildDevTuning can find the effects inside and
        // refer to them through this instance.
        if (p.kind == "Pickup") pickups.emplace_back(idOf(made), path);
        return made;
    }

   public:
    // Layer 31 goes with the masks of the panel's own camera, so all parts of the panel have to be
    // made here or be given the same layer.
    J devWidget(const std::string& name, double x, double y) { return object(name, J::vec({x, y, 0}), 31); }
    static J devSprite(const std::string& spriteName, double w, double h, int depth) {
        return J::obj()
            .set("atlas", asset("Atlases/common"))
            .set("spriteName", spriteName)
            .set("width", w)
            .set("height", h)
            .set("depth", depth)
            .set("type", "Sliced")
            .set("autoResizeBoxCollider", true);
    }
    static J devLabel(const std::string& text, double w, const char* alignment) {
        return J::obj()
            .set("text", text)
            .set("fontSize", 22)
            .set("width", w)
            .set("height", 44)
            .set("depth", 3)
            .set("color", J::vec({0.12, 0.14, 0.25, 1}))
            .set("alignment", alignment);
    }
    // The Toggle component refers to its check mark by id, so the mark is created and read before
    // it is moved in as a child. The mark of 26 sits at depth 2, above the 44 wide frame at depth
    // 1.
    J devToggle(const std::string& name, double x, double y) {
        J t = devWidget(name, x, y);
        add(t, component("Sprite", devSprite("frame", 44, 44, 1)));
        add(t, component("BoxCollider"));
        J check = devWidget("Check", 0, 0);
        add(check,
            component("Sprite", devSprite("white", 26, 26, 2).set("color", J::vec({0.3, 0.75, 0.35, 1}))));
        add(t, component("Toggle", J::obj().set("checkmark", ref(idOf(check)))));
        child(t, std::move(check));
        return t;
    }
    // The label starts empty and is 90 wide inside a frame of 100, which leaves 5 on each side.
    J devField(const std::string& name, double x, double y) {
        J f = devWidget(name, x, y);
        add(f, component("Sprite", devSprite("frame", 100, 44, 1)));
        add(f, component("BoxCollider"));
        add(f, component("InputField", J::obj().set("contentType", "Decimal")));
        J text = devWidget("Text", 0, 0);
        add(text, component("Label", devLabel("", 90, "Center")));
        child(f, std::move(text));
        return f;
    }

    // The developer tuning panel: a canvas of its own on layer 31, far below the scene, with one row per
    // power-up effect of the pickups (limit switch, limit speed, world-right switch, push) and a save button.
    J buildDevTuning(const std::vector<std::string>& resourceRoots) {
        // Has to run after build, because it goes through the pickups recorded there and continues
        // the same id counter. The main camera's mask of -33 still includes bit 31, so it is the
        // distance of 12000 and not the layer that keeps the panel out of the race picture.
        J root = object("DevTuning", J::vec({0, -12000, 0}), 31);
        add(root, component("DebugOnly"));
        J canvas = devWidget("TuningCanvas", 0, 0);
        add(canvas, component("Canvas"));
        add(canvas,
            component(
                "CanvasScaler",
                J::obj().set("referenceResolution", J::vec({1280, 720})).set("matchWidthOrHeight", 0.5)));
        J cam = object("Camera", J::vec({0, 0, -10}), 31);
        // Both masks stand for bit 31 alone: the cullingMask is written as a signed 32-bit number,
        // hence negative, and the eventMask as a positive one. The depth of 99 is above the UI
        // camera's 1.
        add(cam, component("Camera", J::obj()
                                         .set("orthographic", true)
                                         .set("orthographicSize", 7.68)
                                         .set("depth", 99)
                                         .set("cullingMask", int64_t{-2147483648})
                                         .set("clearFlags", "Nothing")));
        add(cam, component("EventCamera", J::obj().set("eventMask", int64_t{2147483648})));
        child(canvas, std::move(cam));

        // A 640 x 400 area held to the top right corner of the screen.
        J panel = devWidget("Panel", 0, 0);
        // A relative value of 1 means the right or top edge and the second number is the distance
        // from it. The left side is thus 640 before the right edge and the bottom 400 below the
        // top edge, which fixes the panel's size as well as its place.
        auto side = [](double relative, double absolute) {
            return J::obj().set("screen", true).set("relative", relative).set("absolute", absolute);
        };
        add(panel, component("Widget", J::obj()
                                           .set("width", 640)
                                           .set("height", 400)
                                           .set("leftAnchor", side(1, -640))
                                           .set("rightAnchor", side(1, 0))
                                           .set("bottomAnchor", side(1, -400))
                                           .set("topAnchor", side(1, 0))));
        J effects = J::arr(), rows = J::arr();
        // Origin of the table. The captions fall at x = -60, 35, 130 and 225, the same places as
        // the four controls of each row below, so both sets of offsets have to change together.
        const double x0 = -150, top = 90;
        int n = 0;
        for (const char* caption : {"limit", "speed", "right", "push"}) {
            J head = devWidget(std::string("Head_") + caption, x0 + 90 + 95 * n++, top + 50);
            add(head, component("Label", devLabel(caption, 100, "Center")));
            child(panel, std::move(head));
        }
        int row = 0;
        // Makes one row per effect over all pickups. Two pickups from the same template get rows
        // of their own, because each entry carries the id of its instance. effects and rows grow
        // together, so entries with the same index belong to the same row.
        for (const auto& [pickupId, path] : pickups)
            for (const EffectSlot& slot : effectsOf(path, resourceRoots)) {
                effects.push(
                    J::obj().set("object", J(pickupId)).set("path", slot.path).set("component", slot.type));
                // Row 0 lies at 90, row 1 at 34 and row 2 at -22. The next line raises row, so the
                // height has to be taken before it.
                const double y = top - 56.0 * row;
                const std::string prefix = "Row" + std::to_string(row++);
                J name = devWidget(prefix + "_Name", x0 - 25, y);
                // Shows the last part of the path, so "Body/Seat" gives "Seat". Without a slash
                // rfind returns npos, and adding 1 wraps round to 0, which shows the whole path.
                add(name,
                    component("Label", devLabel(slot.path.substr(slot.path.rfind('/') + 1), 170, "Left")));
                J limit = devToggle(prefix + "_Limit", x0 + 90, y);
                J speed = devField(prefix + "_LimitSpeed", x0 + 185, y);
                J right = devToggle(prefix + "_Right", x0 + 280, y);
                J push = devField(prefix + "_AddForce", x0 + 375, y);
                rows.push(J::obj()
                              .set("m_ifUseLimit", ref(idOf(limit), "Toggle"))
                              .set("m_inPutFieldLimitSpeed", ref(idOf(speed), "InputField"))
                              .set("m_ifUseVector3Right", ref(idOf(right), "Toggle"))
                              .set("m_inPutFieldAddForce", ref(idOf(push), "InputField")));
                for (J* w : {&name, &limit, &speed, &right, &push}) child(panel, std::move(*w));
            }
        // row is now the number of rows, so the button lands one step below the last of them, or
        // at the height of the first row when there are no effects.
        J save = devWidget("Save", x0 + 375, top - 56.0 * row);
        add(save, component("Sprite", devSprite("button", 100, 44, 1)));
        add(save, component("BoxCollider"));
        add(save, component("Button", J::obj().set("pressedScale", J::vec({0.95, 0.95, 1}))));
        J caption = devWidget("Caption", 0, 0);
        add(caption, component("Label", devLabel("Save", 90, "Center").set("color", J::vec({1, 1, 1, 1}))));
        child(save, std::move(caption));
        const int64_t saveId = idOf(save);
        child(panel, std::move(save));
        // Added when both lists are complete and the button's id has been saved, since the
        // component takes all three.
        add(panel, component("TestController", J::obj()
                                                   .set("propEffects", effects)
                                                   .set("m_uiProps", rows)
                                                   .set("m_saveButton", ref(saveId, "Button"))));
        child(canvas, std::move(panel));
        child(root, std::move(canvas));
        return root;
    }

   private:
    std::vector<std::pair<int64_t, std::string>> pickups;  // instance id and template of each pickup

    const Level& level_;
    // The last id given out, so the first object gets 1. Every id in the scene has to come from
    // this counter, those of the kits through the pointer in KitContext, or two objects could
    // share one and references would be ambiguous.
    int64_t lastId_ = 0;

   public:
    // Also holds the message for a malformed test key. Empty after build means that no rule was
    // broken; once set, it is not overwritten by a later one.
    std::string error;  // the first kit rule broken
};

// Names that code finds objects by: a probe may not rename them and its target may not switch them off.
bool foundByName(const std::string& name) {
    // checkProbes compares these, letter for letter, with the name of a probe's target and of
    // everything below it.
    static const std::set<std::string> names{"Tong",       "CarWheels",  "AddSpeedBoard", "StartsParent",
                                             "LeftBorder", "StartPoint", "EndLine",       "ProgressBar",
                                             "PhotoWall",  "Return",     "UI Root",       "Main Camera"};
    return names.count(name) > 0;
}

// Names every scene object of the tree (template instances by their given names).
void collectNames(const J& object, std::set<std::string>& names) {
    // Follows only children, so names inside component fields are not taken for object names, and
    // the objects inside a template file are not seen.
    for (auto& [key, value] : object.o) {
        if (key == "name") names.insert(value.s);
        if (key == "children")
            for (const J& c : value.a) collectNames(c, names);
    }
}

// The object named name in the tree, if any.
const J* findNamed(const J& object, const std::string& name) {
    // Goes depth first in file order, so with equal names the first one in the file is returned.
    // The pointer leads into the given tree and holds only as long as that tree is left alone.
    for (auto& [key, value] : object.o) {
        if (key == "name" && value.s == name) return &object;
        if (key == "children")
            for (const J& c : value.a)
                if (const J* found = findNamed(c, name)) return found;
    }
    return nullptr;
}

// Every value of a component field called ColliderName in the tree.
void collectColliderNames(const J& object, std::set<std::string>& out) {
    // Unlike collectNames this enters every nested object and the objects in every list, because
    // the field sits inside components and not among the keys of the object itself.
    for (auto& [key, value] : object.o) {
        if (key == "ColliderName" && value.k == J::K::Str) out.insert(value.s);
        if (value.k == J::K::Obj) collectColliderNames(value, out);
        if (value.k == J::K::Arr)
            for (const J& e : value.a)
                if (e.k == J::K::Obj) collectColliderNames(e, out);
    }
}

// A probe renames itself and switches its target off: neither may touch an object that code finds by name.
std::optional<Refusal> checkProbes(const J& scene, const std::vector<std::string>& targets) {
    // The ColliderName values of this very scene add to the fixed names in foundByName. If one of
    // them is WheelRight, a target that contains an object called WheelRight is refused too.
    std::set<std::string> colliderNames;
    collectColliderNames(scene, colliderNames);
    for (const std::string& target : targets) {
        const J* found = nullptr;
        for (auto& [key, value] : scene.o)
            if (key == "objects")
                for (const J& o : value.a)
                    if (!found) found = findNamed(o, target);
        if (!found) return Refusal{"probe target '" + target + "' is not an object of the level"};
        // Gathers the target together with everything below it, because switching off an object
        // takes its children along.
        std::set<std::string> held;
        collectNames(*found, held);
        for (const std::string& n : held)
            if (foundByName(n) || colliderNames.count(n))
                return Refusal{"probe target '" + target + "' holds '" + n + "', which code finds by name"};
    }
    return std::nullopt;
}

}  // namespace

// Runs the steps from cheap to costly, each relying on the one before: parse, read, compare,
// build, then check the finished scene against the template files and the probe rules. The first
// failure ends the run with ok false and the file name in front of the rule. The scene's text is
// written into the result only after the last check; no file is written here.
Result generate(std::string_view description, const std::string& file,
                const std::vector<std::string>& resourceRoots) {
    Result result;
    auto refuse = [&](const std::string& rule) {
        result.ok = false;
        result.error = file + ": " + rule;
        return result;
    };
    std::string error;
    Node root = Node::tryParse(description, error);
    if (!error.empty()) return refuse("not JSON: " + error);
    Level level;
    if (auto r = readLevel(root, level)) return refuse(r->rule);
    if (auto r = checkRules(level)) return refuse(r->rule);

    SceneBuilder builder(level);
    std::vector<std::string> templates;
    J scene = builder.build(templates);
    // build returns a scene even when a prop broke a rule, so this member has to be tested before
    // the scene is used any further.
    if (!builder.error.empty()) return refuse(builder.error);
    // The check needs the resource folders, which readLevel and the builder's main pass do not
    // get, so it waits until here.
    for (const PropDesc& p : level.props)
        if (p.kind == "EndTrain")
            if (auto r = checkColliderName(p.params, resourceRoots)) return refuse(r->rule);
    // Comes after build, which records the pickups, and before the probe rules, so that these
    // search the panel's objects as well.
    if (level.devTuning)
        for (auto& [key, value] : scene.o)
            if (key == "objects") value.push(builder.buildDevTuning(resourceRoots));

    // Ten coins enter the same path ten times. insert reports whether a path is new, so each
    // template is read and checked once.
    std::set<std::string> checked;
    for (const std::string& path : templates)
        if (checked.insert(path).second)
            if (auto r = checkTemplate(path, resourceRoots)) return refuse(r->rule);

    std::set<std::string> names;
    for (auto& [key, value] : scene.o)
        if (key == "objects")
            for (const J& o : value.a) collectNames(o, names);
    // Works on the complete scene, so a target may be any object in it, wherever the probe stands
    // in the list.
    if (auto r = checkProbes(scene, builder.probeTargets())) return refuse(r->rule);
    bool hasGround = !level.terrain.empty();
    if (!hasGround) return refuse("the race scene lacks terrain");
    // build makes all of these under fixed names, so a refusal here points to a change in
    // SceneBuilder and not to the description. Nested ones such as Return are found because
    // collectNames goes through the children.
    for (const char* required :
         {"Main Camera", "LeftBorder", "StartPoint", "GameController", "LevelGround", "EndLine", "UI Root",
          "Return", "TouchCatcher", "ProgressBar", "PhotoWall", "SpwanCamera"})
        if (!names.count(required)) return refuse(std::string("the race scene lacks \"") + required + "\"");

    result.ok = true;
    result.scene = level.scene;
    engine::json::Writer writer(2);
    write(scene, writer);
    result.text += writer.take();
    result.text += '\n';
    return result;
}

}  // namespace levelgen
