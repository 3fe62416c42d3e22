/*
 * Turns a garage layout (scene name, rooms with a colour and car series, driver count, voices)
 * into the text of a scene file. It first builds a tree of objects in a Builder, where each
 * component field holds a closure that will write its value. Only the final write call walks the
 * roots and runs those closures. Since ids are fixed at creation and references are plain
 * pointers, an object can be named by others before its own components are added; it must,
 * however, already have been made.
 */
#include "content/tools/menugen/menu_generator.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"

namespace menugen {

namespace {

using engine::json::Node;
using W = engine::json::Writer;
using Value = std::function<void(W&)>;

struct V3 {
    double x = 0, y = 0, z = 0;
};

struct Comp {
    std::string type;
    std::vector<std::pair<std::string, Value>> fields;
    bool enabled = true;
    // Fields are written in the order of these calls, and a name given twice is written twice.
    // Returning the component itself allows the long chains below.
    Comp& f(std::string name, Value v) {
        fields.emplace_back(std::move(name), std::move(v));
        return *this;
    }
};

struct Obj {
    int id = 0;
    std::string name, tag;
    int layer = 0;
    bool active = true;
    V3 pos;
    V3 scale{1, 1, 1};
    // A deque, because add hands out a reference that callers keep while chaining, and appending
    // to a deque leaves references to its elements valid.
    std::deque<Comp> comps;
    std::vector<Obj*> kids;
    Comp& add(std::string type) {
        comps.push_back(Comp{std::move(type), {}});
        return comps.back();
    }
};

// Values.
Value num(double v) {
    return [v](W& w) { w.value(v); };
}
Value integer(int v) {
    return [v](W& w) { w.value(static_cast<int32_t>(v)); };
}
Value flag(bool v) {
    return [v](W& w) { w.value(v); };
}
Value str(std::string v) {
    return [v](W& w) { w.value(v); };
}
Value vec(std::vector<double> v) {
    return [v](W& w) {
        w.beginArray();
        for (double d : v) w.value(d);
        w.endArray();
    };
}
// Gives {"asset": path}; the path is neither checked nor changed here, so a wrong one shows up
// only when the scene is used.
Value asset(std::string path) {
    return [path](W& w) { w.beginInlineObject().key("asset").value(path).endObject(); };
}
// Keeps the pointer and reads the id when the scene is written, so the object must live until
// then. A null object becomes a JSON null; without a type only the object's id is written, with
// one the component's type name is added. Nothing checks that the object has such a component.
Value ref(const Obj* o, std::string type = "") {
    return [o, type](W& w) {
        if (!o) {
            w.null();
            return;
        }
        w.beginInlineObject().key("object").value(static_cast<int32_t>(o->id));
        if (!type.empty()) w.key("component").value(type);
        w.endObject();
    };
}
Value refs(std::vector<const Obj*> list, std::string type = "") {
    return [list, type](W& w) {
        w.beginArray();
        for (const Obj* o : list) ref(o, type)(w);
        w.endArray();
    };
}
// Writes a list holding one target and method pair. The target is captured by value, so it has to
// be set before this is called.
Value call(const Obj* target, std::string type, std::string method) {
    return [target, type, method](W& w) {
        w.beginArray().beginObject().key("target");
        ref(target, type)(w);
        w.key("method").value(method).endObject().endArray();
    };
}
// Writes each key as time, value and the same slope twice. The slope is that of the line to the
// next key, and the last key reuses the line before it. For (0.5, 3), (1.5, 10), (4, 20) the
// slopes are 7, 4 and 4. It needs at least two keys, with times that differ.
Value curve(std::vector<std::pair<double, double>> keys) {
    return [keys](W& w) {
        w.beginObject().key("keys").beginArray();
        for (size_t i = 0; i < keys.size(); ++i) {
            const double slope =
                i + 1 < keys.size()
                    ? (keys[i + 1].second - keys[i].second) / (keys[i + 1].first - keys[i].first)
                    : (keys[i].second - keys[i - 1].second) / (keys[i].first - keys[i - 1].first);
            w.beginArray().value(keys[i].first).value(keys[i].second).value(slope).value(slope).endArray();
        }
        w.endArray().endObject();
    };
}

class Builder {
   public:
    // Creates an object under the parent, or as a root when the parent is null. Ids start at 1 and
    // follow the order of the calls, so an extra make in the middle shifts the ids of all objects
    // made later; references follow, as they read the id from the object.
    Obj* make(std::string name, Obj* parent, V3 pos, int layer = 0) {
        pool_.emplace_back();
        Obj* o = &pool_.back();
        o->id = static_cast<int>(pool_.size());
        o->name = std::move(name);
        o->pos = pos;
        o->layer = layer;
        if (parent)
            parent->kids.push_back(o);
        else
            roots_.push_back(o);
        return o;
    }

    std::string write() const {
        W w(2);
        w.beginObject().key("format").value(static_cast<int32_t>(1)).key("objects").beginArray();
        for (const Obj* o : roots_) writeObj(w, *o);
        w.endArray().endObject();
        return w.take() + "\n";
    }

   private:
    // Writes one object and, through recursion, everything below it. Tag, layer, active, scale,
    // components and children are left out while they hold the defaults of Obj; the position is
    // always written.
    static void writeObj(W& w, const Obj& o) {
        w.beginObject().key("id").value(static_cast<int32_t>(o.id)).key("name").value(o.name);
        if (!o.tag.empty()) w.key("tag").value(o.tag);
        if (o.layer) w.key("layer").value(static_cast<int32_t>(o.layer));
        if (!o.active) w.key("active").value(false);
        w.key("position");
        vec({o.pos.x, o.pos.y, o.pos.z})(w);
        if (o.scale.x != 1 || o.scale.y != 1 || o.scale.z != 1) {
            w.key("scale");
            vec({o.scale.x, o.scale.y, o.scale.z})(w);
        }
        if (!o.comps.empty()) {
            w.key("components").beginArray();
            for (const Comp& c : o.comps) {
                w.beginObject().key("type").value(c.type);
                if (!c.enabled) w.key("enabled").value(false);
                if (!c.fields.empty()) {
                    w.key("fields").beginObject();
                    for (const auto& [name, value] : c.fields) {
                        w.key(name);
                        value(w);
                    }
                    w.endObject();
                }
                w.endObject();
            }
            w.endArray();
        }
        if (!o.kids.empty()) {
            w.key("children").beginArray();
            for (const Obj* k : o.kids) writeObj(w, *k);
            w.endArray();
        }
        w.endObject();
    }

    // Owns the objects. It must stay a container that does not move its elements when it grows,
    // because kids, roots_ and the reference closures all hold raw pointers into it.
    std::deque<Obj> pool_;
    std::vector<Obj*> roots_;
};

// Layer numbers. They are set on objects as they are, but cameras take them as bits: layer 11
// becomes the mask 1 << 11 = 2048, and layer 5 becomes 32.
constexpr int kTouch = 11;
constexpr int kUi = 5;
constexpr int kGround = 10;

// Adds the picture field first, which the room backgrounds below rely on when they erase the first
// field. An empty colour writes no color field at all.
Comp& sprite(Obj* o, const std::string& picture, int order, std::vector<double> color = {}) {
    Comp& c = o->add("SpriteRenderer");
    c.f("sprite", asset(picture));
    if (!color.empty()) c.f("color", vec(color));
    c.f("sortingOrder", integer(order));
    return c;
}

void box(Obj* o, double w, double h) { o->add("BoxCollider").f("size", vec({w, h})); }

// Turns "#ff8000" into about {1, 0.502, 0, 1}. Text of another length or without the leading #
// gives opaque white; that test comes before the first use of byte, so substr stays within the
// text.
std::vector<double> hexColor(const std::string& hex) {
    auto byte = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0; };
    if (hex.size() != 7 || hex[0] != '#') return {1, 1, 1, 1};
    return {byte(1), byte(3), byte(5), 1};
}

// Puts the animation on the object and the picture on a child called body. The returned object is
// the one that carries SkeletonAnimation, so callers can pass it straight to ref with that type.
Obj* skeletonObject(Builder& b, const std::string& name, Obj* parent, V3 pos, const std::string& data,
                    const std::string& picture, int order, int layer = 0) {
    Obj* o = b.make(name, parent, pos, layer);
    o->add("SkeletonAnimation").f("skeletonData", asset(data));
    sprite(b.make("body", o, {}, layer), picture, order);
    return o;
}

// A face of sprites: head, two eyes and a mouth.
void face(Builder& b, Obj* parent, double size, int order) {
    // The head takes the given order and its features the next one. With order 11 the face fills
    // 11 and 12, above a driver card at 10 and below its selection picture at 14.
    Obj* head = b.make("Face", parent, {0, 0.1, 0}, kTouch);
    head->scale = {size, size, 1};
    sprite(head, "Textures/Garage/face", order);
    sprite(b.make("EyeLeft", head, {-0.18, 0.1, 0}, kTouch), "Textures/Garage/eye_big", order + 1);
    sprite(b.make("EyeRight", head, {0.18, 0.1, 0}, kTouch), "Textures/Garage/eye_big", order + 1);
    sprite(b.make("Mouth", head, {0, -0.2, 0}, kTouch), "Textures/Garage/mouth_big", order + 1);
}

}  // namespace

// On bad input it returns early with only an error that starts with the file name; ok is set at
// the very end, after the text is complete.
Result generateGarage(std::string_view layout, const std::string& file) {
    Result r;
    std::string error;
    Node root = Node::tryParse(layout, error);
    if (root.isMissing() || !root.isObject()) {
        // An empty parser message here means the text parsed but its top level is not an object.
        r.error = file + ": " + (error.empty() ? "not a JSON object" : error);
        return r;
    }
    r.scene = root["scene"].value();
    Node rooms = root["rooms"];
    const int drivers = static_cast<int>(root["drivers"].asInt());
    // The code below always makes 22 driver buttons: three segments of six, then two seasonal
    // segments of two. They are stored by index in a vector of this size, so a smaller count would
    // put ids 18 to 21 out of range.
    if (r.scene.empty() || !rooms.isArray() || rooms.count() == 0 || drivers < 22) {
        r.error = file + ": needs a scene name, at least one room and 22 drivers";
        return r;
    }
    // Distances that belong together: carEdge is about half of roomSpacing, and a driver segment
    // is 1.1 * 6 = 6.6 wide.
    const double roomSpacing = 17.285, carEdge = 8.64, driverStep = 1.1;
    const int perSegment = 6;
    const double segment = driverStep * perSegment;
    Builder b;

    // The camera starts where the rooms are seen; the next button and the pointer take their places from it.
    Obj* camera = b.make("Main Camera", nullptr, {0, 0, -10});
    camera->tag = "MainCamera";
    camera->add("Camera")
        .f("orthographic", flag(false))
        .f("fieldOfView", num(60))
        .f("backgroundColor", vec({0.96, 0.93, 0.86, 1}));
    // The mask names kTouch only, which is why the cards, the pointer and the drag surface are
    // made on that layer.
    camera->add("EventCamera").f("eventMask", integer(1 << kTouch));

    Obj* ui = b.make("UI Root", nullptr, {0, -5000, 0}, kUi);
    ui->add("Root");
    Obj* uiCamera = b.make("Camera", ui, {0, 0, -10}, kUi);
    // This camera is limited to kUi both in what it draws and in its event mask, so the corner
    // buttons and their anchors must stay on that layer.
    uiCamera->add("Camera")
        .f("orthographic", flag(true))
        .f("orthographicSize", num(7.68))
        .f("depth", integer(1))
        .f("cullingMask", integer(1 << kUi))
        .f("clearFlags", str("DepthOnly"));
    uiCamera->add("EventCamera").f("eventMask", integer(1 << kUi));

    Obj* manager = nullptr;  // filled below; the corner buttons name it
    std::vector<Obj*> corner;
    for (const char* name : {"BackButton", "ReturnButton"}) {
        Obj* anchor = b.make(std::string(name) + "Anchor", ui, {}, kUi);
        anchor->add("ScreenAnchor").f("side", str("TopLeft"));
        Obj* button = b.make(name, anchor, {}, kUi);
        corner.push_back(button);
        Obj* back = b.make("Back", button, {57, -57, 0}, kUi);
        back->add("Sprite")
            .f("atlas", asset("Atlases/garage_ui"))
            .f("spriteName", str("back"))
            .f("width", integer(96))
            .f("height", integer(96))
            .f("depth", integer(40));
    }
    Obj* quit = b.make("QuitApp", nullptr, {});
    quit->add("QuitApp").f("_BackType", str("Title")).f("LevelName", str("title"));

    manager = b.make("LevelManager", nullptr, {});
    // A second pass over the buttons, because call copies the manager pointer: wired up in the
    // first loop, the events would have kept a null target.
    for (size_t i = 0; i < corner.size(); ++i) {
        Obj* button = corner[i];
        Comp& collider = button->add("BoxCollider");
        // The offset equals the position of the Back picture, so the 100 by 100 box is centred on
        // it and reaches 2 past the 96 wide picture on each side.
        collider.f("size", vec({100, 100})).f("offset", vec({57, -57}));
        // kids.front() is the Back object, the button's first child. Index 0 is BackButton and
        // calls Func_EnterSelectDriver; index 1 is ReturnButton and calls ReturnToTitle.
        button->add("AppUIButton")
            .f("_Side", str("TopLeft"))
            .f("back", ref(button->kids.front()))
            .f("_Event",
               call(manager, "LevelManager_SelectCar", i == 0 ? "Func_EnterSelectDriver" : "ReturnToTitle"));
    }

    // Edge markers that stay put.
    Obj* edges = b.make("Edges", nullptr, {});
    // These sit under their own root and not under the strip or the driver row, so moving either
    // leaves the markers where they are.
    Obj* carLeft = b.make("CarEdgeLeft", edges, {-carEdge, 0, 0});
    Obj* carRight = b.make("CarEdgeRight", edges, {carEdge, 0, 0});
    Obj* buttonLeft = b.make("ButtonEdgeLeft", edges, {-8.2, 0, 0});
    Obj* buttonRight = b.make("ButtonEdgeRight", edges, {8.2, 0, 0});
    Obj* driverLeft = b.make("DriverEdgeLeft", edges, {-2.6, 0, 0});
    Obj* driverRight = b.make("DriverEdgeRight", edges, {2.6, 0, 0});

    // The drag surface, behind the buttons.
    Obj* surface = b.make("DragSurface", nullptr, {0, 0, 1}, kTouch);
    box(surface, 80, 40);
    surface->add("DragPanel").f("levelManager", ref(manager, "LevelManager_SelectCar"));
    Obj* surfaceSprite = b.make("Sprite", surface, {}, kTouch);
    surfaceSprite->scale = {1000, 500, 1};
    // The colour has alpha 0, so the picture covers the area without being seen; the collider is
    // on the parent and is not affected by this object's large scale.
    sprite(surfaceSprite, "Textures/Garage/touch", 2000, {1, 1, 1, 0});

    // Rooms.
    Obj* carrier = b.make("RoomsCarrier", nullptr, {});
    std::vector<Obj*> roomObjs, panelObjs, carLinks, arrowsColor;
    Obj* strip = b.make("CarStrip", nullptr, {});
    std::vector<std::vector<Obj*>> roomButtons(rooms.count());
    std::vector<std::pair<Obj*, Obj*>> decorations;  // skeletons started part-way
    for (size_t ri = 0; ri < rooms.count(); ++ri) {
        Node room = rooms[ri];
        const std::vector<double> colour = hexColor(room["color"].value());
        // Each room is a root of its own and starts at y = -100, away from the origin the camera
        // looks towards. The manager receives the rooms in layout order.
        Obj* ro = b.make("Room" + std::to_string(ri), nullptr, {0, -100, 0});
        // Rooms draw behind the buttons, the pointer and the next button, whatever order a slide gives them.
        ro->add("SortingGroup").f("sortingLayerName", str("Background")).f("sortingOrder", integer(0));
        roomObjs.push_back(ro);
        Obj* clear = b.make("Clear", ro, {0, 0, 2});
        clear->scale = {11, 11, 1};
        sprite(clear, "Textures/garage_room" + std::to_string(ri) + "_clear", -100);
        // Drops the sprite field that was added first, so the scene holds no asset reference to
        // this large picture. The panel gets its name as clearSpriteName instead; the blur picture
        // below is treated the same way.
        clear->comps.back().fields.erase(clear->comps.back().fields.begin());
        Obj* blur = b.make("Blur", ro, {0, 0, 1.9});
        blur->scale = {11, 11, 1};
        // Lies just in front of the clear picture (z 1.9 against 2, order -99 against -100) and
        // begins with alpha 0, so the clear one shows at first.
        sprite(blur, "Textures/garage_room" + std::to_string(ri) + "_blur", -99, {1, 1, 1, 0});
        blur->comps.back().fields.erase(blur->comps.back().fields.begin());
        Obj* reference = b.make("RoomColour", ro, {0, 4.9, 0.5});
        reference->scale = {40, 2, 1};
        sprite(reference, "Textures/Garage/swatch", -90, colour);
        Obj* lamp = skeletonObject(b, "Lamp", ro, {-5, 3.5, 0.5}, "Animations/Garage/lamp",
                                   "Textures/Garage/lamp", -80);
        decorations.emplace_back(lamp, nullptr);
        Obj* carParent = b.make("CarParent", ro, {0, -0.9, 0});
        Obj* floor = b.make("Floor", carParent, {0, -1.3, 0}, kGround);
        box(floor, 9, 0.4);
        sprite(floor, "Textures/Garage/floor", -50);
        std::vector<const Obj*> roomSprites = {clear, blur, floor};
        // The extras are tied to the room's index, not to anything in the layout. Reordering rooms
        // therefore gives them other extras, and a layout of four rooms has no pumpkin, which
        // needs index 5.
        if (ri == 2) {
            Obj* ext = skeletonObject(b, "Extinguisher", ro, {6.5, -1.5, 0}, "Animations/Garage/extinguisher",
                                      "Textures/Garage/extinguisher", -40, kTouch);
            box(ext, 0.6, 1.2);
            ext->add("InteractionAnim_FireExtinguisher")
                .f("_skeleton", ref(ext, "SkeletonAnimation"))
                .f("canInteractive", flag(true));
        }
        if (ri == 5) {
            Obj* pumpkin = skeletonObject(b, "Pumpkin", ro, {-6.5, -1.6, 0}, "Animations/Garage/pumpkin",
                                          "Textures/Garage/pumpkin", -40, kTouch);
            box(pumpkin, 1, 0.9);
            pumpkin->add("InteractionAnim_Pumpkin").f("_skeleton", ref(pumpkin, "SkeletonAnimation"));
        }
        if (ri == 3) {
            Obj* flags = b.make("Flags", ro, {0, 0, 0});
            std::vector<const Obj*> skels;
            for (int k = 0; k < 3; ++k)
                skels.push_back(skeletonObject(b, "Flag" + std::to_string(k), flags, {-3.0 + 3 * k, 3.2, 0.5},
                                               "Animations/Garage/lamp", "Textures/Garage/flag", -70));
            // The three lists run in parallel: flag k takes colour k and start time k, so they
            // must keep the same length.
            flags->add("Room3Anim")
                .f("skeletons", refs(skels, "SkeletonAnimation"))
                .f("colors",
                   [](W& w) {
                       w.beginArray();
                       for (auto c :
                            {std::vector<double>{1, 0.4, 0.4, 1}, {0.4, 1, 0.4, 1}, {0.4, 0.6, 1, 1}})
                           vec(c)(w);
                       w.endArray();
                   })
                .f("startTimes", vec({0, 0.5, 1}));
        }
        if (ri == 1) {
            Obj* arrows = b.make("BigArrows", ro, {0, 2.4, 0.5});
            std::vector<Obj*> a;
            for (int k = 0; k < 3; ++k) {
                a.push_back(b.make("Arrow" + std::to_string(k), arrows, {-1.0 + k, 0, 0}));
                sprite(a.back(), "Textures/Garage/arrow_right", -70, {1, 1, 1, 0.6});
            }
            // The fields are numbered from 1 while k counts from 0. The loops give arrow1 to
            // arrow3 the durations 1, 1.2 and 1.4, each with a straight curve from 0 to 1.
            Comp& c = arrows->add("BigArrowAnim");
            for (int k = 0; k < 3; ++k) c.f("arrow" + std::to_string(k + 1), ref(a[static_cast<size_t>(k)]));
            for (int k = 0; k < 3; ++k) c.f("moveDistance" + std::to_string(k + 1), num(0.8));
            for (int k = 0; k < 3; ++k) c.f("moveDuration" + std::to_string(k + 1), num(1 + 0.2 * k));
            for (int k = 0; k < 3; ++k) c.f("curve" + std::to_string(k + 1), curve({{0, 0}, {1, 1}}));
        }
        if (ri == 0) {
            Obj* hidden = b.make("LampGlow", ro, {5, 3.5, 0.5});
            sprite(hidden, "Textures/Garage/lamp", -80);
            Obj* glowSpot = b.make("GlowSpot", hidden, {0, -0.6, 0});
            sprite(glowSpot, "Textures/Garage/lamp", -79, {1, 1, 1, 0.5});
            // The component sits on the parent and names the child, so hiding GlowSpot does not
            // switch off the object that does the hiding.
            hidden->add("HideAnim").f("go_Hide", ref(glowSpot));
        }
        Obj* panel = ro;
        panelObjs.push_back(panel);
        // The room's part of the strip.
        Obj* seg =
            b.make("Segment" + std::to_string(ri), strip, {static_cast<double>(ri) * roomSpacing, 0, 0});
        // Kept in room order, since the ring of neighbours built after this loop uses the index.
        carLinks.push_back(seg);
        Node series = room["series"];
        // Runs on across the series of a room and restarts for the next room: with two series the
        // first has ids 0 to 8 and the second 9 to 17. An id is therefore unique only together
        // with roomId.
        int id = 0;
        for (size_t si = 0; si < series.count(); ++si) {
            const std::string name = series[si].value();
            // One series gets a single middle row. Otherwise the first goes to the upper row and
            // the others to the lower, so the layout has room for two series.
            const double y = series.count() == 1 ? -3.7 : (si == 0 ? -3.1 : -4.55);
            for (int n = 1; n <= 9; ++n, ++id) {
                const std::string car = name + std::to_string(n);
                // Centres nine cards on the segment: n = 1 lies at -7.6, n = 5 at 0 and n = 9 at
                // 7.6. With half a box of 0.85 the outermost reach 8.45, still inside carEdge at
                // 8.64.
                Obj* button = b.make(car, seg, {(n - 5) * 1.9, y, 0}, kTouch);
                box(button, 1.7, 1.25);
                // Everything drawn hangs under Move while the collider stays on the button, so
                // shifting Move does not shift the area that takes taps.
                Obj* move = b.make("Move", button, {}, kTouch);
                Obj* shadow = b.make("Shadow", move, {0.05, -0.06, 0.01}, kTouch);
                shadow->scale = {0.95, 0.95, 1};
                sprite(shadow, "Textures/Garage/card_shadow", 9);
                Obj* card = b.make("Card", move, {}, kTouch);
                card->scale = {0.95, 0.95, 1};
                sprite(card, "Textures/Garage/card", 10);
                Obj* frame = b.make("Frame", move, {}, kTouch);
                frame->scale = {0.95, 0.95, 1};
                sprite(frame, "Textures/Garage/card_frame", 11, colour);
                Obj* icon = b.make("CarIcon", frame, {0, 0.05, 0}, kTouch);
                icon->scale = {0.42, 0.6, 1};
                sprite(icon, "Textures/Garage/icon_" + car, 12);
                for (double wx : {-0.75, 0.75}) {
                    Obj* wheel = b.make("Wheel", icon, {wx, -0.55, 0}, kTouch);
                    // Undoes the uneven scale of the icon above it: 0.42 * 0.6 and 0.6 * 0.42 are
                    // both 0.252, so the wheel stays round. Change one scale and the other has to
                    // follow.
                    wheel->scale = {0.6, 0.42, 1};
                    sprite(wheel, "Textures/Cars/wheel", 13);
                }
                Obj* selected = b.make("Selected", move, {}, kTouch);
                // Starts hidden; the button component below gets both this object and NotSelected.
                selected->active = false;
                selected->scale = {1.05, 0.75, 1};
                sprite(selected, "Textures/Garage/selected", 13);
                Obj* notSelected = b.make("NotSelected", move, {}, kTouch);
                button->add("ButtonBase_SelectCar")
                    .f("trans_Move", ref(move))
                    .f("go_Selected", ref(selected))
                    .f("go_NotSelected", ref(notSelected))
                    .f("moveDuration", num(0.15))
                    .f("leftOrder", ref(buttonLeft))
                    .f("rightOrder", ref(buttonRight))
                    .f("distance", num(2))
                    .f("sprites", refs({shadow, card, icon}, "SpriteRenderer"))
                    .f("buttonId", integer(id))
                    .f("carName", str(car))
                    .f("roomId", integer(static_cast<int>(ri)));
                // Pushed in id order, so a button's place in this list equals its buttonId.
                roomButtons[ri].push_back(button);
            }
        }
        // Copied because refs takes pointers to const, and a vector of plain pointers does not
        // convert by itself.
        std::vector<const Obj*> buttonRefs(roomButtons[ri].begin(), roomButtons[ri].end());
        // The panel is the room object itself, so the SortingGroup it names is on the same object.
        // The two sprite names stand in for the picture fields erased above.
        panel->add("Panel_SelectCar")
            .f("carParent", ref(carParent))
            .f("sprites", refs(roomSprites, "SpriteRenderer"))
            .f("sprite_Reference", ref(reference, "SpriteRenderer"))
            .f("buttons", refs(buttonRefs, "ButtonBase_SelectCar"))
            .f("sortingGroup", ref(ro, "SortingGroup"))
            .f("m_clearSprite", ref(clear, "SpriteRenderer"))
            .f("m_blurSprite", ref(blur, "SpriteRenderer"))
            .f("clearSpriteName", str("garage_room" + std::to_string(ri) + "_clear"))
            .f("blurSpriteName", str("garage_room" + std::to_string(ri) + "_blur"));
    }
    // Runs after all segments exist, as each names its neighbours. They form a ring: with six
    // rooms, room 0 has 5 before it and room 5 has 0 after it. Adding n before subtracting 1 keeps
    // the unsigned index from wrapping below zero. A single room is its own neighbour on both
    // sides.
    for (size_t ri = 0; ri < carLinks.size(); ++ri) {
        const size_t n = carLinks.size();
        carLinks[ri]
            ->add("ButtonTrigger")
            .f("m_trans_Parent", ref(carLinks[ri]))
            .f("m_preButtonTrigger", ref(carLinks[(ri + n - 1) % n], "ButtonTrigger"))
            .f("m_nextButtonTrigger", ref(carLinks[(ri + 1) % n], "ButtonTrigger"))
            .f("m_leftEdge", ref(carLeft))
            .f("m_rightEdge", ref(carRight));
    }

    // The driver row.
    Obj* panelDriver = b.make("DriverPanel", nullptr, {0, 0.21, -3});
    Obj* row = b.make("DriverRow", panelDriver, {-10, 0.18, 0});
    // Sized up front and filled by driver id. With more than 22 drivers the remaining entries stay
    // null and are written as null references.
    std::vector<Obj*> driverLinks, driverButtons(static_cast<size_t>(drivers));
    Node voices = root["voices"];
    // Object and picture names count from 1, but driverId and the keys of voices count from 0: id
    // 0 is Driver1 with driver1_card and the voice under "0".
    auto driverButton = [&](Obj* seg, int id, double x) {
        Obj* button = b.make("Driver" + std::to_string(id + 1), seg, {x, 2.0, 0}, kTouch);
        button->scale = {0.6, 0.6, 1};
        box(button, 1.6, 1.9);
        Obj* move = b.make("Move", button, {}, kTouch);
        Obj* card = b.make("Card", move, {}, kTouch);
        sprite(card, "Textures/Garage/driver" + std::to_string(id + 1) + "_card", 10);
        face(b, move, 1.0, 11);
        Obj* selected = b.make("Selected", move, {}, kTouch);
        selected->active = false;
        sprite(selected, "Textures/Garage/selected", 14);
        Obj* notSelected = b.make("NotSelected", move, {}, kTouch);
        Comp& c = button->add("Button_SelectDriver");
        c.f("trans_Move", ref(move))
            .f("go_Selected", ref(selected))
            .f("go_NotSelected", ref(notSelected))
            .f("moveDuration", num(0.15))
            .f("driverId", integer(id))
            .f("driverName", str("driver" + std::to_string(id + 1)))
            .f("leftOrder", ref(driverLeft))
            .f("rightOrder", ref(driverRight))
            .f("distance", num(2))
            .f("sprites", refs({card}, "SpriteRenderer"));
        const std::string voice = voices[std::to_string(id)].value();
        // Both fields are left out for a driver without a voice.
        if (!voice.empty()) c.f("m_needSpecialAudio", flag(true)).f("m_strSpecialAudio", str(voice));
        driverButtons[static_cast<size_t>(id)] = button;
    };
    for (int s = 0; s < 3; ++s) {
        Obj* seg = b.make("DriverSegment" + std::to_string(s), row, {s * segment, 0, 0});
        driverLinks.push_back(seg);
        // Places six buttons from -2.75 to 2.75 around the segment's centre. The next segment
        // begins at 6.6 - 2.75 = 3.85, again 1.1 further on, so the row has no gap where segments
        // meet.
        for (int k = 0; k < perSegment; ++k) driverButton(seg, s * perSegment + k, (k - 2.5) * driverStep);
    }
    std::vector<Obj*> seasonal;
    for (const char* name : {"HalloweenSegment", "XmasSegment"}) {
        Obj* seg = b.make(name, row, {-segment, 0, 0});
        seg->active = false;
        seasonal.push_back(seg);
        // The segment has just been pushed, so a size of 1 means Halloween with ids 18 and 19, and
        // 2 means Xmas with ids 20 and 21. Both share one position and start inactive.
        const int first = seasonal.size() == 1 ? 18 : 20;
        for (int k = 0; k < 2; ++k) driverButton(seg, first + k, (k - 0.5) * driverStep);
    }
    std::vector<Obj*> ownEdges;
    for (size_t i = 0; i < driverLinks.size(); ++i) {
        // The left marker is at -12.8 and the right one at 7, which is 19.8 or three segments
        // apart, the full length of the ring. Each link gets a pair of its own, though all pairs
        // start at the same places.
        Obj* left = b.make("DriverLinkLeft" + std::to_string(i), edges, {-6.2 - segment, 0, 0});
        Obj* right =
            b.make("DriverLinkRight" + std::to_string(i), edges, {-6.2 - segment + 3 * segment, 0, 0});
        const size_t n = driverLinks.size();
        driverLinks[i]
            ->add("ButtonTrigger")
            .f("m_trans_Parent", ref(driverLinks[i]))
            .f("m_preButtonTrigger", ref(driverLinks[(i + n - 1) % n], "ButtonTrigger"))
            .f("m_nextButtonTrigger", ref(driverLinks[(i + 1) % n], "ButtonTrigger"))
            .f("m_leftEdge", ref(left))
            .f("m_rightEdge", ref(right))
            .f("m_isChooseDriver", flag(true))
            .f("m_offsetWithNext", num(segment))
            .f("m_offsetWithPre", num(segment));
    }
    // Each seasonal segment points at the last and first regular ones, but those do not point
    // back: the regular ring is complete without them.
    for (Obj* seg : seasonal)
        seg->add("ButtonTrigger")
            .f("m_trans_Parent", ref(seg))
            .f("m_preButtonTrigger", ref(driverLinks.back(), "ButtonTrigger"))
            .f("m_nextButtonTrigger", ref(driverLinks.front(), "ButtonTrigger"))
            .f("m_leftEdge", ref(driverLeft))
            .f("m_rightEdge", ref(driverRight))
            .f("m_isChooseDriver", flag(true))
            .f("m_offsetWithNext", num(segment))
            .f("m_offsetWithPre", num(segment));

    // Controls.
    Obj* next = b.make("NextButton", nullptr, {5, -1.0, 0});
    box(next, 1.6, 1.6);
    sprite(next, "Textures/Garage/next_ring", 30);
    // Drawn one order above the ring picture. The manager takes this object as skeleton_Button,
    // while the press itself is set up on the parent.
    Obj* triangle = skeletonObject(b, "StartAnim", next, {0.08, 0, 0}, "Animations/Garage/start_button",
                                   "Textures/Garage/next", 31);
    next->add("Button_SelectCarNextLevel").f("levelManager", ref(manager, "LevelManager_SelectCar"));

    Obj* pointer = b.make("CarPointer", nullptr, {8.7, 0.1, 0}, kTouch);
    pointer->scale = {0, 0, 0};
    box(pointer, 2, 1.5);
    // comps.back() is the collider only as long as no other component has been added, so this has
    // to come before CarBtnOrientation.
    pointer->comps.back().enabled = false;  // the pointer takes taps once it has grown
    Obj* pShadow = b.make("Shadow", pointer, {0.05, -0.06, 0.01}, kTouch);
    sprite(pShadow, "Textures/Garage/card_shadow", 40);
    Obj* pLeft = b.make("LeftArrow", pointer, {-1.1, 0, 0}, kTouch);
    sprite(pLeft, "Textures/Garage/arrow_left", 41);
    Obj* pRight = b.make("RightArrow", pointer, {1.1, 0, 0}, kTouch);
    sprite(pRight, "Textures/Garage/arrow_right", 41);
    Obj* pFrame = b.make("Frame", pointer, {}, kTouch);
    sprite(pFrame, "Textures/Garage/card_frame", 42);
    Obj* pCar = b.make("Car", pFrame, {}, kTouch);
    pCar->scale = {0.42, 0.6, 1};
    sprite(pCar, "Textures/CarParts/body_animal", 43);
    // Starts from the n = 1 button of the first series in room 0, so that room has to list at
    // least one series.
    pointer->add("CarBtnOrientation")
        .f("btnsMovePlane", ref(strip))
        .f("lastBtnTrs", ref(roomButtons[0][0], "ButtonBase_SelectCar"))
        .f("shadowSpr", ref(pShadow, "SpriteRenderer"))
        .f("kuangSpr", ref(pFrame, "SpriteRenderer"))
        .f("carSpr", ref(pCar, "SpriteRenderer"));

    Obj* arrowLeft = skeletonObject(b, "RoomArrowLeft", nullptr, {-9.3, 0.6, 0}, "Animations/Garage/arrow",
                                    "Textures/Garage/arrow_left", 20);
    Obj* arrowRight = skeletonObject(b, "RoomArrowRight", nullptr, {9.3, 0.6, 0}, "Animations/Garage/arrow",
                                     "Textures/Garage/arrow_right", 20);
    Obj* follower = b.make("StripShadow", nullptr, {});
    follower->add("ItemFollow").f("followTrs", ref(strip));
    follower->add("CommandBufferTest");

    std::vector<const Obj*> roomRefs(roomObjs.begin(), roomObjs.end());
    std::vector<const Obj*> linkRefs(carLinks.begin(), carLinks.end());
    std::vector<const Obj*> driverRefs(driverButtons.begin(), driverButtons.end());
    std::vector<const Obj*> driverLinkRefs(driverLinks.begin(), driverLinks.end());
    std::vector<const Obj*> skeletonRefs;
    for (auto& [o, unused] : decorations) skeletonRefs.push_back(o);
    std::vector<double> times;
    // One start time for each skeleton, 0.15 apart: with one lamp in each of six rooms, 0 up to
    // 0.75. The list must match skeletons in length.
    for (size_t i = 0; i < skeletonRefs.size(); ++i) times.push_back(0.15 * static_cast<double>(i));
    // Added last because it names nearly everything made above. Earlier references already use
    // this type name as text, so renaming it means changing them as well.
    manager->add("LevelManager_SelectCar")
        .f("dragPanel", ref(surface, "DragPanel"))
        .f("trans_PanelDriver", ref(panelDriver))
        .f("trans_DragTarget", ref(strip))
        .f("m_curveInertance", curve({{0.5, 3}, {1.5, 10}, {4, 20}}))
        .f("m_transRoomsParent", ref(carrier))
        .f("_rooms", refs(roomRefs))
        .f("_panels", refs(roomRefs, "Panel_SelectCar"))
        .f("_carButtonTriggers", refs(linkRefs, "ButtonTrigger"))
        .f("skeletonArrow1", ref(arrowLeft, "SkeletonAnimation"))
        .f("skeletonArrow2", ref(arrowRight, "SkeletonAnimation"))
        .f("dragButtonPanel_SelectDriver", ref(row))
        .f("driverButtons", refs(driverRefs, "Button_SelectDriver"))
        .f("skeleton_Button", ref(triangle, "SkeletonAnimation"))
        .f("skeletons", refs(skeletonRefs, "SkeletonAnimation"))
        .f("times", vec(times))
        .f("backButton", ref(corner[0], "AppUIButton"))
        .f("returnButton", ref(corner[1], "AppUIButton"))
        .f("m_driverTriggers", refs(driverLinkRefs, "ButtonTrigger"))
        .f("m_buttonTriggerHalloween", ref(seasonal[0], "ButtonTrigger"))
        .f("m_buttonTriggerXmas", ref(seasonal[1], "ButtonTrigger"))
        .f("_quitApp", ref(quit, "QuitApp"))
        .f("m_carBtnOrientation", ref(pointer, "CarBtnOrientation"));
    (void)arrowsColor;
    // The closures hold pointers into the Builder, so the text has to be made while b is still
    // alive.
    r.text = b.write();
    r.ok = true;
    return r;
}

}  // namespace menugen
