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

struct TerrainDesc {
    std::string name, material, fill;
    bool closed = false;
    double fillY = 0;
    std::vector<P2> points;
    J settings = J::obj();
};

struct PropDesc {
    std::string kind;
    std::string name;  // kits only
    P2 pos;
    Node params;
};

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
};

// Refusal text of the first broken rule.
struct Refusal {
    std::string rule;
};

std::optional<P2> point(const Node& n) {
    double x = 0, y = 0;
    if (!n.isArray() || n.count() != 2 || !n[0].getDouble(x) || !n[1].getDouble(y)) return std::nullopt;
    return P2{x, y};
}

std::optional<Refusal> readLevel(const Node& root, Level& level) {
    if (!root.isObject()) return Refusal{"the description is not a JSON object"};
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
        d.name = t["name"].isString() ? t["name"].value() : "Terrain" + std::to_string(i);
        if (!t["material"].isString()) return Refusal{"terrain '" + d.name + "' has no material"};
        d.material = t["material"].value();
        if (t.has("closed") && !t["closed"].getBool(d.closed))
            return Refusal{"terrain '" + d.name + "': closed must be true or false"};
        d.fill = t["fill"].isString() ? t["fill"].value() : (d.closed ? "Closed" : "Skirt");
        if (t.has("fillY") && !t["fillY"].getDouble(d.fillY))
            return Refusal{"terrain '" + d.name + "': fillY must be a number"};
        const Node points = t["points"];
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
    for (size_t i = 0; cameras.isArray() && i < cameras.count(); ++i) {
        auto pt = point(cameras[i]);
        if (!pt) return Refusal{"camera point " + std::to_string(i) + " must be [x, y]"};
        level.cameraPoints.push_back(*pt);
    }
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
        static const std::set<std::string> kinds{"StarPickup", "Fireworks", "Balloons", "Pickup", "Coin"};
        if (!kinds.count(d.kind) && !isKitKind(d.kind))
            return Refusal{"prop " + std::to_string(i) + " has an unknown kind '" + d.kind + "'"};
        if (p.has("name")) {
            if (!p["name"].isString() || p["name"].value().empty())
                return Refusal{"prop " + std::to_string(i) + ": name must be a text"};
            d.name = p["name"].value();
        }
        auto pos = point(p["pos"]);
        if (!pos) return Refusal{"prop " + std::to_string(i) + ": pos must be [x, y]"};
        d.pos = *pos;
        d.params = p;
        level.props.push_back(std::move(d));
    }
    if (root.has("moveSmokeColor")) {
        const Node c = root["moveSmokeColor"];
        if (!c.isArray() || c.count() != 4) return Refusal{"moveSmokeColor must be [r, g, b, a]"};
        level.moveSmokeColor = fromNode(c);
    }
    return std::nullopt;
}

// The highest ground y at x over every terrain, if any terrain spans x.
std::optional<double> groundAt(const Level& level, double x) {
    std::optional<double> best;
    for (const TerrainDesc& t : level.terrain) {
        size_t n = t.points.size();
        size_t segments = t.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            P2 a = t.points[i], b = t.points[(i + 1) % n];
            if (a.x > b.x) std::swap(a, b);
            if (x < a.x || x > b.x) continue;
            double y = b.x == a.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            if (!best || y > *best) best = y;
        }
    }
    return best;
}

std::optional<Refusal> checkRules(const Level& level) {
    if (!(level.finishX > level.start.x + 10))
        return Refusal{"finishX must lie more than 10 past the start x"};
    if (level.endX < level.finishX + 40) return Refusal{"endX must be at least finishX + 40"};
    for (size_t i = 0; i < level.cameraPoints.size(); ++i)
        if (!(level.cameraPoints[i].x < level.finishX - 5))
            return Refusal{"camera point " + std::to_string(i) + " must lie before finishX - 5"};
    std::optional<double> ground = groundAt(level, level.start.x);
    if (!ground || !(level.start.y > *ground)) return Refusal{"the start is not above the ground"};
    return std::nullopt;
}

// Components that play a sound or depend on their own visibility.
bool needsOwnRenderer(const std::string& type) {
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
    for (const std::string& root : roots) {
        engine::files::ReadResult file = engine::files::readText(root + "/" + path + ".template.json");
        if (!file) continue;
        std::string error;
        Node doc = Node::tryParse(file.bytes, error);
        if (!error.empty()) return false;
        std::vector<Node> stack;
        const Node objects = doc["objects"];
        for (size_t i = 0; objects.isArray() && i < objects.count(); ++i) stack.push_back(objects[i]);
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
    for (const char* car : {"Prefabs/tolvetechnology5", "Prefabs/tolvetechnology5autocar"})
        if (templateHasObject(car, name, roots) == false)
            return Refusal{"EndTrain ColliderName '" + name + "' is no object of " + car};
    return std::nullopt;
}

// Builds the scene's objects with ids in pre-order.
class SceneBuilder {
   public:
    explicit SceneBuilder(const Level& level) : level_(level) {}

    J object(const std::string& name, J position, int layer = 0) {
        J o = J::obj();
        o.set("id", ++lastId_);
        o.set("name", name);
        if (layer) o.set("layer", layer);
        o.set("position", std::move(position));
        return o;
    }
    static J component(const std::string& type, J fields = J::obj(), bool enabled = true) {
        J c = J::obj();
        c.set("type", type);
        if (!enabled) c.set("enabled", false);
        if (!fields.o.empty()) c.set("fields", std::move(fields));
        return c;
    }
    static void add(J& o, J component) { addComponent(o, std::move(component)); }
    static void child(J& o, J c) { addChild(o, std::move(c)); }
    static int64_t idOf(const J& o) { return o.o.front().second.i; }
    static J ref(int64_t id) { return J::obj().set("object", J(id)); }
    static J ref(int64_t id, const std::string& component) {
        return J::obj().set("object", J(id)).set("component", component);
    }
    static J asset(const std::string& path) { return J::obj().set("asset", path); }
    J instance(const std::string& templatePath, const std::string& name, J position) {
        J o = J::obj();
        o.set("id", ++lastId_);
        o.set("template", templatePath);
        o.set("name", name);
        o.set("position", std::move(position));
        return o;
    }

    J build(std::vector<std::string>& templates) {
        J scene = J::obj();
        scene.set("format", 1);
        J objects = J::arr();
        const Level& L = level_;

        J camera = object("Main Camera", J::vec({L.start.x, L.start.y, -10}));
        camera.set("tag", "MainCamera");
        add(camera, component("Camera", J::obj()
                                            .set("orthographic", false)
                                            .set("fieldOfView", 60)
                                            .set("cullingMask", -33)
                                            .set("backgroundColor", J::vec({0.55, 0.8, 0.95, 1}))));
        J bgm = J::arr().push("bgm_ingame_1").push("bgm_ingame_2").push("bgm_ingame_3");
        add(camera, component("CameraFollowCar",
                              J::obj().set("moveSmokeColor", L.moveSmokeColor).set("bgmNames", bgm)));
        objects.push(std::move(camera));

        objects.push(object("LeftBorder", J::vec({L.leftBorderX, 0, 0})));
        J startPoint = object("StartPoint", J::vec({L.start.x, L.start.y, 0}));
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
            for (auto& [key, value] : t.settings.o) fields.set(key, value);
            add(ground, component("Tarn2DT_PathTerrain", fields));
            objects.push(std::move(ground));
        }
        J baker = object("LevelGround", J::vec({0, 0, 0}));
        add(baker, component("LevelGroundBaker"));
        objects.push(std::move(baker));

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
        flag.set("scale", J::vec({1.5, 1.5, 1}));
        add(flag,
            component("SpriteRenderer",
                      J::obj().set("sprite", asset("Textures/Race/finish_flag")).set("sortingOrder", 5)));
        child(endLine, std::move(flag));
        int64_t endLineId = idOf(endLine);
        objects.push(std::move(endLine));

        objects.push(buildUi(endLineId));

        J spawner = object("SpwanCamera", J::vec({0, 0, 0}));
        add(spawner,
            component(
                "SpwanCamera",
                J::obj().set("count", L.cameraCount).set("CameraPrefab", asset("Prefabs/CameraPickup"))));
        templates.push_back("Prefabs/CameraPickup");
        for (size_t i = 0; i < L.cameraPoints.size(); ++i)
            child(spawner,
                  object("Point" + std::to_string(i), J::vec({L.cameraPoints[i].x, L.cameraPoints[i].y, 0})));
        objects.push(std::move(spawner));

        int propIndex = 0;
        int boards = 0;
        std::vector<std::pair<double, double>> spans;
        KitContext context{[&L](double x) { return groundAt(L, x); }, &lastId_};
        for (const PropDesc& p : L.props) {
            ++propIndex;
            if (!isKitKind(p.kind)) {
                objects.push(buildProp(p, propIndex, templates));
                continue;
            }
            if (p.kind == "SpeedBoard") ++boards;
            KitInput in{p.kind, p.name.empty() ? defaultKitName(p.kind, propIndex, boards) : p.name, p.pos.x,
                        p.pos.y, p.params};
            KitResult kit = buildKit(in, context);
            if (!kit.error.empty() && error.empty()) error = kit.error;
            const double startX = L.start.x;
            if (kit.minX < startX + 4 && kit.maxX > startX - 4 && error.empty())
                error = "prop '" + in.name + "' overlaps the start";
            for (auto [a, b] : spans)
                if (kit.minX < b && kit.maxX > a && error.empty())
                    error = "prop '" + in.name + "' overlaps another prop kit";
            spans.emplace_back(kit.minX, kit.maxX);
            for (J& o : kit.objects) objects.push(std::move(o));
        }
        if (error.empty())
            if (auto broken = checkKitRules(objects.a)) error = *broken;

        scene.set("objects", std::move(objects));
        return scene;
    }

   private:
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
        add(button, component("BoxCollider",
                              J::obj().set("size", J::vec({100, 100})).set("offset", J::vec({57, -57}))));
        add(button, component("AppUIButton", J::obj()
                                                 .set("_Side", "TopLeft")
                                                 .set("_NextLevel", "selectcarnew2")
                                                 .set("back", ref(backId))));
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
        add(bar, component("ProgressManager", J::obj()
                                                  .set("point1", ref(idOf(p1)))
                                                  .set("point2", ref(idOf(p2)))
                                                  .set("progress", ref(idOf(m1)))
                                                  .set("progress2", ref(idOf(m2)))
                                                  .set("progress3", ref(idOf(m3)))
                                                  .set("finishCheck", ref(finishId))));
        for (J* c : {&back, &p1, &p2, &m1, &m2, &m3}) child(bar, std::move(*c));
        return bar;
    }

    J buildPhotoWall() {
        J wall = object("PhotoWall", J::vec({0, 0, 0}), 5);
        J image = uiWidget("Texture", "Image", J::vec({0, 0, 0}),
                           J::obj()
                               .set("width", 960)
                               .set("height", 540)
                               .set("depth", 100)
                               .set("keepAspectRatio", "BasedOnHeight"));
        int64_t imageId = idOf(image);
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
        J frame = uiWidget("Sprite", "Kuang", J::vec({0, 0, 0}),
                           atlasSprite("frame", 1000, 580, 99).set("keepAspectRatio", "BasedOnHeight"));
        frame.set("active", false);
        child(image, std::move(frame));
        child(wall, std::move(image));

        J flash = uiWidget("Sprite", "Flash", J::vec({0, 0, 0}),
                           atlasSprite("white", 4000, 1600, 150).set("alpha", 0.0));
        add(flash,
            component("AlphaTween", J::obj().set("from", 1.0).set("to", 0.0).set("duration", 0.3), false));
        child(wall, std::move(flash));

        // Below the bottom edge (the UI is 1536 high), slots grown by their press scale included.
        J strip = object("PictureContains", J::vec({0, -1100, 0}), 5);
        int64_t stripId = idOf(strip);
        for (int i = 0; i < 3; ++i) {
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

    J buildProp(const PropDesc& p, int index, std::vector<std::string>& templates) {
        std::string suffix = std::to_string(index);
        J pos = J::vec({p.pos.x, p.pos.y, 0});
        if (p.kind == "Balloons") {
            J group = object("Balloons" + suffix, pos);
            add(group, component("SpriteRenderer", J::obj().set("sprite", asset("Textures/Race/gift"))));
            int64_t count = 5;
            if (p.params.has("count")) p.params["count"].getInt64(count);
            count = std::clamp<int64_t>(count, 0, 20);
            J gifts = J::arr();
            templates.push_back("Prefabs/Balloon");
            for (int64_t i = 0; i < count; ++i) {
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
        return instance(path, p.kind + suffix, pos);
    }

    const Level& level_;
    int64_t lastId_ = 0;

   public:
    std::string error;  // the first kit rule broken
};

// Names every scene object of the tree (template instances by their given names).
void collectNames(const J& object, std::set<std::string>& names) {
    for (auto& [key, value] : object.o) {
        if (key == "name") names.insert(value.s);
        if (key == "children")
            for (const J& c : value.a) collectNames(c, names);
    }
}

}  // namespace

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
    if (!builder.error.empty()) return refuse(builder.error);
    for (const PropDesc& p : level.props)
        if (p.kind == "EndTrain")
            if (auto r = checkColliderName(p.params, resourceRoots)) return refuse(r->rule);

    std::set<std::string> checked;
    for (const std::string& path : templates)
        if (checked.insert(path).second)
            if (auto r = checkTemplate(path, resourceRoots)) return refuse(r->rule);

    std::set<std::string> names;
    for (auto& [key, value] : scene.o)
        if (key == "objects")
            for (const J& o : value.a) collectNames(o, names);
    bool hasGround = !level.terrain.empty();
    if (!hasGround) return refuse("the race scene lacks terrain");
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
