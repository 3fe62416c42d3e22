/*
 * Turns one prop of a level description into JSON scene objects, and checks the finished scene for
 * rules that a single prop cannot check. buildKit makes a Kit, whose build() picks a builder by
 * kind; the builder returns a root object and may add companion objects, widen the x range the
 * prop covers or record a refusal. Ids come from a counter in the context, so props that share the
 * context do not clash. Components refer to objects by those ids, which must be read before an
 * object is moved into its parent. checkKitRules runs over complete objects, since its rules link
 * one object to another.
 */
#include "content/tools/levelgen/prop_kits.h"

#include <cmath>
#include <numbers>
#include <set>

namespace levelgen {

namespace {

using engine::json::Node;

// The fallback stands when the key is absent, so each builder states its default at the place
// where it reads the parameter.
double param(const Node& params, const char* key, double fallback) {
    double v = fallback;
    if (params.has(key)) params[key].getDouble(v);
    return v;
}

bool flag(const Node& params, const char* key) {
    bool v = false;
    if (params.has(key)) params[key].getBool(v);
    return v;
}

J asset(const std::string& path) { return J::obj().set("asset", path); }
J ref(int64_t id) { return J::obj().set("object", J(id)); }
J ref(int64_t id, const std::string& component) {
    return J::obj().set("object", J(id)).set("component", component);
}
// Takes the first field without looking at its key, which works because object() sets "id" before
// anything else. Call it before the object is moved away, as a moved-from object no longer has
// that field to give.
int64_t idOf(const J& o) { return o.o.front().second.i; }

// Defaults are left out of the output: "enabled" appears only when false, and "fields" only when
// there is at least one.
J component(const std::string& type, J fields = J::obj(), bool enabled = true) {
    J c = J::obj();
    c.set("type", type);
    if (!enabled) c.set("enabled", false);
    if (!fields.o.empty()) c.set("fields", std::move(fields));
    return c;
}

// The offset is relative to the object that carries the box, and is written only when one of its
// parts is not zero. A trigger gets density 0, so its shape brings no mass of its own.
J box(double w, double h, bool trigger = false, double ox = 0, double oy = 0) {
    J f = J::obj().set("size", J::vec({w, h}));
    if (ox != 0 || oy != 0) f.set("offset", J::vec({ox, oy}));
    if (trigger) f.set("isTrigger", true).set("density", 0);
    return component("BoxCollider", std::move(f));
}

J circle(double r, bool trigger = false) {
    J f = J::obj().set("radius", r);
    if (trigger) f.set("isTrigger", true).set("density", 0);
    return component("CircleCollider", std::move(f));
}

// Writes a collider with a single outline. "paths" is still an array of outlines, and endTrain()
// relies on that to append a second one.
J polygon(std::initializer_list<std::pair<double, double>> points) {
    J path = J::arr();
    for (auto [x, y] : points) path.push(J::vec({x, y}));
    return component("PolygonCollider", J::obj().set("paths", J::arr().push(std::move(path))));
}

// The orders used here run from -5 for the waterfall to 5 for the bird; the default of 2 suits
// boards, decks and crates, and loose parts such as barrels and stones take 3.
J sprite(const std::string& picture, int order = 2) {
    return component("SpriteRenderer",
                     J::obj().set("sprite", asset("Textures/Props/" + picture)).set("sortingOrder", order));
}

// The mass is written for "Dynamic" only, so a mass passed with another kind is dropped. The kind
// is wrapped in a string to compare its text rather than its pointer.
J body(const char* kind, double mass = 1) {
    J f = J::obj().set("kind", kind);
    if (std::string(kind) == "Dynamic") f.set("mass", mass);
    return component("Body2D", std::move(f));
}

// Builds one prop. The builders share the input, the context and the result, and call object(),
// span() and refuse() to fill them; build() is meant to run once for each Kit.
class Kit {
   public:
    Kit(const KitInput& in, KitContext& ctx) : in_(in), ctx_(ctx) {}

    // Takes the next id by raising the shared counter first, so after 7 the new object gets 8. The
    // position is in scene coordinates for a root and relative to the parent for an object later
    // passed to addChild. Layer 0 is not written.
    J object(const std::string& name, double x, double y, int layer = 0) {
        J o = J::obj();
        o.set("id", ++*ctx_.lastId);
        o.set("name", name);
        if (layer) o.set("layer", layer);
        o.set("position", J::vec({x, y, 0}));
        return o;
    }
    // Widens the covered range by two offsets from the prop's x; it cannot shrink it. At x = 50,
    // span(-3, 3) gives 47 to 53, and a later span(0, 8) moves only the right end, to 58.
    void span(double x0, double x1) {
        result.minX = std::min(result.minX, in_.x + x0);
        result.maxX = std::max(result.maxX, in_.x + x1);
    }
    // Keeps the first refusal only, and does not stop the builder. Code after a call still runs
    // and must cope with the refused values.
    void refuse(const std::string& rule) {
        if (result.error.empty()) result.error = in_.name + ": " + rule;
    }

    // A plank picture along the slope from (x0, y0) to (x1, y1), local to the parent.
    J slopeVisual(double x0, double y0, double x1, double y1) {
        // From (-1.5, -0.1) to (1.5, 0.9) the length is about 3.16, so the plank sits at (0, 0.4),
        // is scaled by about 0.99 and turned by about 18.4 degrees. Swapping the heights gives the
        // same angle with a minus sign.
        double len = std::hypot(x1 - x0, y1 - y0);
        J v = object("Visual", (x0 + x1) / 2, (y0 + y1) / 2);
        v.set("rotation", J::vec({0, 0, std::atan2(y1 - y0, x1 - x0) * 180 / std::numbers::pi}));
        v.set("scale", J::vec({len / 3.2, 1, 1}));
        addComponent(v, sprite("ramp_plank"));
        return v;
    }

    // A trigger object with its relay, at local (x, y) of a kit root.
    J triggerObject(const std::string& name, double x, double y, double w, double h) {
        J o = object(name, x, y);
        addComponent(o, box(w, h, true));
        addComponent(o, component("Collider2DEvent"));
        return o;
    }

    // Both ends of the range start at the prop's x, because span() only takes minima and maxima
    // against what is already there. A refusal does not prevent the objects from being added.
    void build() {
        result.minX = in_.x;
        result.maxX = in_.x;
        const std::string& k = in_.kind;
        J root;
        // A kind that matches no branch would leave this value empty and still insert it below, so
        // the kind has to be one that isKitKind accepts.
        if (k == "SpeedBoard")
            root = speedBoard();
        else if (k == "SpringBridge")
            root = springBridge();
        else if (k == "JumpZone")
            root = jumpZone();
        else if (k == "UphillZone")
            root = uphillZone();
        else if (k == "Overpass")
            root = overpass();
        else if (k == "WaterBridge")
            root = waterBridge();
        else if (k == "PassPlatform")
            root = platform(false, 0);
        else if (k == "HideShowPlatform")
            root = platform(true, 0);
        else if (k == "TrainWheels")
            root = trainWheels();
        else if (k == "EndTrain")
            root = endTrain();
        else if (k == "BreakBox")
            root = breakBox();
        else if (k == "RockFall")
            root = rockFall();
        else if (k == "BarrelStack")
            root = barrelStack();
        else if (k == "Barrel")
            root = singleBarrel();
        else if (k == "WheelHeap")
            root = wheelHeap();
        else if (k == "BouncyBall")
            root = bouncyBall();
        else if (k == "BrickPile" || k == "Pillar")
            root = soundPost(k == "Pillar");
        else if (k == "LandingPad" || k == "Pebbles")
            root = pad(k == "Pebbles");
        else if (k == "WaterfallBackdrop")
            root = waterfall();
        else if (k == "Bird")
            root = bird();
        // Builders may already have pushed companions, such as a DownBox or an extra platform.
        // Inserting at the front keeps the root as the first object whatever they added.
        result.objects.insert(result.objects.begin(), std::move(root));
        // Adds an empty marker object after the others. Its coordinates are scene coordinates, not
        // offsets: [120, 3] puts it at x = 120 wherever the prop stands. The length is tested
        // before the elements are read.
        if (in_.params.has("test")) {
            const Node t = in_.params["test"];
            double tx = 0, ty = 0;
            if (!t.isArray() || t.count() != 2 || !t[0].getDouble(tx) || !t[1].getDouble(ty))
                refuse("test must be [x, y]");
            else
                result.objects.push_back(object("Test_" + in_.name, tx, ty));
        }
    }

    KitResult result;

   private:
    // The board is 0.2 thick and centred 0.08 below the prop's y, so without an angle its top
    // stands 0.02 above that height. The zone is a child and therefore tilts with the board; its
    // lower edge, 0.85 - 0.75 = 0.1, meets the board's top face.
    J speedBoard() {
        double angle = param(in_.params, "angle", 0);
        J board = object(in_.name, in_.x, in_.y - 0.08, 10);
        board.set("rotation", J::vec({0, 0, angle}));
        addComponent(board, box(6, 0.2));
        addComponent(board, sprite("speed_board"));
        J zone = object("Zone", 0, 0.85);
        addComponent(zone, box(6, 1.5, true));
        addComponent(zone, component("AddSpeeed", J::obj().set("Force", 150)));
        addChild(board, std::move(zone));
        span(-3, 3);
        // The falling crate is an object of its own, not a child, so it neither tilts nor moves
        // with the board. Asking for it brings in the rule in checkKitRules that exactly one
        // object is named "AddSpeedBoard".
        if (flag(in_.params, "downBox")) {
            J drop = object("DownBox_" + in_.name, in_.x + 1, in_.y + 4.6);
            addComponent(drop, body("Dynamic", 0.3));
            addComponent(drop, box(1, 1));
            addComponent(drop, sprite("crate"));
            addComponent(drop, component("DownBox"));
            result.objects.push_back(std::move(drop));
        }
        return board;
    }

    // The deck rests flush with the wedges (top 1.0 above the road), 0.25 above the base.
    J springBridge() {
        // The wedges cover -6.1 to -3.1 and 3.1 to 6.1, and the 5.8 wide deck covers -2.9 to 2.9,
        // which leaves a gap of 0.2 at each side. The deck spans heights 0.7 to 1.0 and the base
        // ends at 0.45. Moving one part means recomputing the others.
        J root = object(in_.name, in_.x, in_.y);
        J left = object("WedgeLeft", -4.6, 0, 10);
        addComponent(left, polygon({{-1.5, 0}, {1.5, 0}, {1.5, 1}}));
        addChild(left, slopeVisual(-1.5, -0.1, 1.5, 0.9));
        J right = object("WedgeRight", 4.6, 0, 10);
        addComponent(right, polygon({{-1.5, 0}, {1.5, 0}, {-1.5, 1}}));
        addChild(right, slopeVisual(-1.5, 0.9, 1.5, -0.1));
        J deck = object("UpBridge", 0, 0.85, 10);
        addComponent(deck, body("Dynamic", 5));
        addComponent(deck, box(5.8, 0.3));
        addComponent(deck, sprite("spring_deck"));
        addComponent(deck, component("Collider2DEvent"));
        // The sag of a 5 kg deck at 1.5 Hz: g / (2 pi f)^2.
        const double omega = 2 * std::numbers::pi * 1.5;
        // The centres of deck and base are 0.85 - 0.35 = 0.5 apart. The sag is 9.81 / 88.8, about
        // 0.11, so the rest length becomes about 0.61 and the deck's weight presses it back to
        // 0.5. The frequency here must match the one given to the joint.
        const double distance = 0.5 + 9.81 / (omega * omega);
        J base = object("SpringBase", 0, 0.35, 10);
        addComponent(base, body("Static"));
        addComponent(base, box(5.8, 0.2));
        addComponent(base, sprite("spring_base"));
        J spring = J::obj()
                       .set("connectedBody", ref(idOf(deck), "Body2D"))
                       .set("collideConnected", true)
                       .set("autoDistance", false)
                       .set("distance", distance)
                       .set("frequency", 1.5)
                       .set("dampingRatio", 0.2);
        // The joint sits on the base and names the deck's body by id, so the deck has to exist
        // before this. autoDistance is off so that the computed distance is the one that counts.
        addComponent(base, component("SpringJoint", std::move(spring)));
        J zone = triggerObject("TestInGm", 0, 2.5, 6, 3);
        J leftCoils = J::arr(), rightCoils = J::arr();
        std::vector<J> coils;
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 4; ++i) {
                J coil = object(std::string(side ? "CoilR" : "CoilL") + std::to_string(i), side ? 2.2 : -2.2,
                                0.45 + (i < 2 ? 0.1 : 0.3));
                addComponent(coil, sprite("coil", 1));
                (side ? rightCoils : leftCoils).push(ref(idOf(coil)));
                // The coil's id was read into the list of its side just before this, since the
                // move empties the coil.
                coils.push_back(std::move(coil));
            }
        // Only the vertical part of AddYForce can be set in the description; the horizontal part
        // stays 10.
        double force = param(in_.params, "force", 300);
        addComponent(root, component("SpringBridge", J::obj()
                                                         .set("UpBridge", ref(idOf(deck)))
                                                         .set("DownBridge", ref(idOf(base)))
                                                         .set("TestInGm", ref(idOf(zone)))
                                                         .set("LeftSpring", leftCoils)
                                                         .set("RightSpring", rightCoils)
                                                         .set("AddYForce", J::vec({10, force}))));
        // The loop goes over pointers because the elements of an initializer list are const and
        // could only be copied. It comes after the component above has read the ids, which the
        // moves take away.
        for (J* c : {&left, &right, &deck, &base, &zone}) addChild(root, std::move(*c));
        for (J& c : coils) addChild(root, std::move(c));
        span(-6.1, 6.1);
        // The platform is a separate object centred 4 to the right. Its own span() call stretches
        // the range from 6.1 to 8 on that side, so the whole prop covers x - 6.1 to x + 8.
        if (flag(in_.params, "platform")) {
            J slab = platform(false, 4);
            result.objects.push_back(std::move(slab));
        }
        return root;
    }

    // A ramp whose lip is at x, and the zone over it.
    J jumpZone() {
        // The ramp begins 0.2 below the road, so no step shows at its foot. At the default height
        // it climbs 1.8 over a length of 6 and crosses road level about 0.67 after its start, at
        // roughly x - 5.33.
        double height = param(in_.params, "height", 1.6);
        J ramp = object(in_.name, in_.x, in_.y, 10);
        addComponent(ramp, polygon({{-6, -0.2}, {0, -0.2}, {0, height}}));
        addChild(ramp, slopeVisual(-6, -0.1, 0, height - 0.1));
        // Covers x - 3 to x + 5 and road level to 6 above it, so it takes in the upper half of the
        // ramp and the flight beyond the lip.
        J zone = object("SkyZone", 1, 3, 0);
        zone.set("tag", "SkyMove");
        addComponent(zone, box(8, 6, true));
        addComponent(
            zone, component("SkyMove", J::obj().set("ChangeSpeed", 10).set("Zoffset", 8).set("Smooth", 1)));
        addChild(ramp, std::move(zone));
        span(-6, 5);
        // A pass platform over the lip, which the jumping car goes up through.
        if (flag(in_.params, "platform")) result.objects.push_back(platform(false, 3));
        return ramp;
    }

    // The zone is centred on the prop's y, so half its height lies below that point. The default
    // size of 12 by 8 covers 6 to each side and 4 up and down.
    J uphillZone() {
        double w = param(in_.params, "width", 12);
        double h = param(in_.params, "height", 8);
        J zone = object(in_.name, in_.x, in_.y);
        addComponent(zone, box(w, h, true));
        addComponent(zone, component("AutoCarUpRode"));
        span(-w / 2, w / 2);
        // Compares the ground at the two ends only, so a hump with level ends is refused. With a
        // width of 12 the ends must differ by about 4.37 to reach 20 degrees. Rising and falling
        // slopes both count, and an end without ground is refused before its height is read.
        auto g0 = ctx_.groundAt(in_.x - w / 2), g1 = ctx_.groundAt(in_.x + w / 2);
        if (!g0 || !g1 || std::atan2(std::fabs(*g1 - *g0), w) * 180 / std::numbers::pi < 20)
            refuse("an UphillZone must lie over a slope of at least 20 degrees");
        return zone;
    }

    // A plank 1.2 above the road that the cars pass after entering the trigger before it (its own trigger).
    J overpass() {
        // The solid box covers -3 to 3 and heights 1.2 to 1.8. The trigger covers -7 to -3 and
        // reaches from the road to 3 above it, so it ends exactly where the plank begins.
        J plank = object(in_.name, in_.x, in_.y + 1.5, 10);
        addComponent(plank, box(6, 0.6));
        addComponent(plank, box(4, 3, true, -5, 0));
        addComponent(plank, sprite("overpass"));
        // The reference names an object and a component type, and this plank has two boxes of that
        // type. A lookup that takes the first match finds the solid one only because it is added
        // first.
        addComponent(plank, component("BridgeColliderControl",
                                      J::obj().set("BridgeCollider", ref(idOf(plank), "BoxCollider"))));
        span(-7, 3);
        return plank;
    }

    // A bridge whose deck is 1.0 above the road with a ramp at each end, so that rivals drive over it; the
    // player's car passes through it for 3 s after entering its own trigger.
    J waterBridge() {
        // The outline is a trapezoid: the flat top runs from -3 to 3 at height 1, and each ramp
        // climbs 1.1 over a length of 2, about 29 degrees. The trigger covers -8 to 2, so a car
        // coming from the left enters it 3 before the ramp.
        J bridge = object(in_.name, in_.x, in_.y, 10);
        addComponent(bridge, polygon({{-5, -0.1}, {5, -0.1}, {3, 1}, {-3, 1}}));
        addComponent(bridge, box(10, 3, true, -3, 1.5));
        J deck = object("Deck", 0, 0.85);
        addComponent(deck, sprite("water_bridge"));
        addChild(bridge, std::move(deck));
        addChild(bridge, slopeVisual(-5, -0.05, -3, 0.95));
        addChild(bridge, slopeVisual(3, 0.95, 5, -0.05));
        addComponent(bridge, sprite("water_bridge_posts", 1));
        // There is just one PolygonCollider on the bridge, so this reference is not confused with
        // the trigger box.
        addComponent(bridge, component("WaterUpBridgeCollider",
                                       J::obj().set("Collider", ref(idOf(bridge), "PolygonCollider"))));
        span(-8, 5);
        return bridge;
    }

    // A slab 3.5 above the road; dx shifts it from the kit's x.
    J platform(bool hideShow, double dx) {
        // The root stands at road level and the slab hangs above it as a child. A platform that
        // accompanies another prop is shifted and gets the suffix "_Platform", so that it does not
        // share that prop's name.
        J root =
            object(hideShow ? in_.name : (dx != 0 ? in_.name + "_Platform" : in_.name), in_.x + dx, in_.y);
        J slab = object("Slab", 0, 3.7, 10);
        addComponent(slab, box(8, 0.4));
        addComponent(slab, sprite("platform"));
        // Kept in a variable because the slab is moved into the list before the component that
        // refers to it is built.
        int64_t slabId = idOf(slab);
        std::vector<J> parts;
        parts.push_back(std::move(slab));
        if (hideShow) {
            // The triggers surround the slab, which fills heights 3.5 to 3.9: one fills the space
            // beneath it, one covers -7 to -4 in front of it from the road up, and one lies above
            // it at 6.1 to 7.6.
            J under = triggerObject("DontShowCollider", 0, 1.75, 8, 3.5);
            J approach = triggerObject("DontShowCollider2", -5.5, 1.75, 3, 3.5);
            J above = triggerObject("ShowCollider", 0, 6.85, 8, 1.5);
            addComponent(root, component("BridgeColliderIgnore",
                                         J::obj()
                                             .set("Colliders", J::arr().push(ref(slabId, "BoxCollider")))
                                             .set("ShowCollider", ref(idOf(above)))
                                             .set("DontShowCollider", ref(idOf(under)))
                                             .set("DontShowCollider2", ref(idOf(approach)))));
            for (J* c : {&under, &approach, &above}) parts.push_back(std::move(*c));
            span(-7, 4);
        } else {
            // The space beneath the slab and the band above it are each split at the middle into a
            // left and a right trigger 4 wide. Together they cover the slab's 8 exactly, hence the
            // span of 4 to each side of dx.
            J l = triggerObject("LeftTrigger", -2, 1.75, 4, 3.5);
            J r = triggerObject("RightTrigger", 2, 1.75, 4, 3.5);
            J ls = triggerObject("LeftTriggerShow", -2, 6.85, 4, 1.5);
            J rs = triggerObject("RightTriggerShow", 2, 6.85, 4, 1.5);
            addComponent(root, component("PlaneTrigger",
                                         J::obj()
                                             .set("LeftTrigger", ref(idOf(l)))
                                             .set("RightTrigger", ref(idOf(r)))
                                             .set("LeftTriggerShow", ref(idOf(ls)))
                                             .set("RightTriggerShow", ref(idOf(rs)))
                                             .set("GmColliders", J::arr().push(ref(slabId, "BoxCollider")))));
            for (J* c : {&l, &r, &ls, &rs}) parts.push_back(std::move(*c));
            span(dx - 4, dx + 4);
        }
        for (J& p : parts) addChild(root, std::move(p));
        return root;
    }

    // The wheels stand at -2.5, 0 and 2.5, with centre height equal to their radius of 0.8, so
    // they touch the road. Each carries its own sprite, because walk() refuses a TrainWheelIgnore
    // on an object without one.
    J trainWheels() {
        J root = object(in_.name, in_.x, in_.y);
        J wagon = object("Wagons", 0, 2.6);
        addComponent(wagon, sprite("wagons", -2));
        addChild(root, std::move(wagon));
        for (int i = 0; i < 3; ++i) {
            J wheel = object("TrainWheel" + std::to_string(i), -2.5 + 2.5 * i, 0.8);
            addComponent(wheel, circle(0.8));
            addComponent(wheel, sprite("train_wheel", 3));
            addComponent(wheel, component("TrainWheelIgnore"));
            addChild(root, std::move(wheel));
        }
        span(-4, 4);
        return root;
    }

    // The wagon's back wall is at x; its floor is flush with the road.
    J endTrain() {
        // Unless given, the finish is 8 before the wagon, and the limits follow from it. A wagon
        // at x = 200 gets a finish of 192 and limits of 196 and 208, the same range that span()
        // reports below.
        double finish = param(in_.params, "finishX", in_.x - 8);
        J wagon = object(in_.name, in_.x, in_.y);
        // Floor and front wall; the back wall hangs above the wheels, so that a rival's body meets it first.
        J wall = polygon({{0, -0.3}, {8, -0.3}, {8, 2.5}, {7.7, 2.5}, {7.7, 0}, {0, 0}});
        J back = J::arr();
        for (auto [x, y] : {std::pair{0.0, 1.6}, {0.3, 1.6}, {0.3, 2.5}, {0.0, 2.5}})
            back.push(J::vec({x, y}));
        // Finds the outline list inside the finished component and appends the back wall to it as
        // a second outline. polygon() writes one "fields" and one "paths", so the wall is moved
        // just once.
        for (auto& [key, value] : wall.o)
            if (key == "fields")
                for (auto& [field, paths] : value.o)
                    if (field == "paths") paths.push(std::move(back));
        addComponent(wagon, std::move(wall));
        addComponent(wagon, box(3, 3, true, 0, 1.5));
        J picture = object("Visual", 4, 1.1);
        addComponent(picture, sprite("wagon", -1));
        addChild(wagon, std::move(picture));
        J limits = J::arr();
        limits.push(param(in_.params, "limitLow", finish + 4));
        limits.push(param(in_.params, "limitHigh", finish + 16));
        // Written as a negated comparison so that equal limits, and a value that is not a number,
        // are refused as well as reversed ones.
        if (!(limits.a[0].n < limits.a[1].n)) refuse("LimitPos[0] must be below LimitPos[1]");
        // Covers x - 4 to x, the stretch of road directly before the back wall, up to a height of
        // 3.
        J inCar = object("InCarGm", -2, 1.5);
        addComponent(inCar, box(4, 3, true));
        addComponent(inCar, component("Collider2DEvent"));
        std::string colliderName =
            in_.params["colliderName"].isString() ? in_.params["colliderName"].value() : "WheelRight";
        addComponent(wagon, component("EndTrain", J::obj()
                                                      .set("InCarGm", ref(idOf(inCar)))
                                                      .set("ColliderName", colliderName)
                                                      .set("LimitPos", std::move(limits))));
        // The sprite sits in the middle of the wagon.
        addChild(wagon, std::move(inCar));
        span(-4, 8);
        return wagon;
    }

    // The crate is 1.2 on each side and centred 0.6 up, so it stands on the road. Without
    // "floating" it gets no body and no FloatingObject; with it, _Size repeats the size of the box
    // and has to change along with it.
    J breakBox() {
        bool floating = flag(in_.params, "floating");
        J crate = object(in_.name, in_.x, in_.y + 0.6);
        if (floating) addComponent(crate, body("Dynamic", 3));
        addComponent(crate, box(1.2, 1.2));
        addComponent(crate, sprite("crate"));
        J pieces = J::arr();
        std::vector<J> debris;
        for (int i = 0; i < 4; ++i) {
            // The index picks the quarter: 0 and 1 are the lower left and right, 2 and 3 the upper
            // ones. Pieces of 0.55 centred at 0.275 form a square of 1.1 that fits within the
            // crate.
            double px = (i % 2 ? 0.275 : -0.275), py = (i < 2 ? -0.275 : 0.275);
            J piece = object("Debris" + std::to_string(i), px, py);
            addComponent(piece, box(0.55, 0.55));
            addComponent(piece, sprite("debris", 3));
            // Both tweens are written disabled, so a piece keeps its full size and opacity until
            // something switches them on.
            addComponent(piece, component("AlphaTween",
                                          J::obj().set("from", 1).set("to", 0).set("duration", 1), false));
            addComponent(piece, component("ScaleTween",
                                          J::obj()
                                              .set("from", J::vec({1, 1, 1}))
                                              .set("to", J::vec({0.6, 0.6, 1}))
                                              .set("duration", 1),
                                          false));
            pieces.push(ref(idOf(piece)));
            debris.push_back(std::move(piece));
        }
        // checkKitRules collects the ids listed in Bodys and refuses the scene if one of those
        // pieces has no sprite of its own.
        addComponent(crate, component("WaterBoxSuilie", J::obj().set("Bodys", std::move(pieces))));
        if (floating)
            addComponent(crate, component("FloatingObject", J::obj()
                                                                .set("_Center", J::vec({0, 0}))
                                                                .set("_Size", J::vec({1.2, 1.2}))
                                                                .set("_Density", 1)
                                                                .set("_SinikDepth", 0)
                                                                .set("_FixRotation", true)));
        for (J& d : debris) addChild(crate, std::move(d));
        span(-0.6, 0.6);
        return crate;
    }

    // The root is centred 2 above the road and its trigger is 4 by 4, so it reaches from the road
    // to 4 above it. The children's heights count from this raised centre: the ledge at 1 is 3
    // above the road.
    J rockFall() {
        J root = object(in_.name, in_.x, in_.y + 2);
        addComponent(root, box(4, 4, true));
        J ledge = object("Ledge", -2.5, 1, 10);
        addComponent(ledge, box(2, 0.3));
        addComponent(ledge, sprite("ledge"));
        J stones = J::arr();
        std::vector<J> parts;
        for (int i = 0; i < 3; ++i) {
            // The stones start at the ledge's right end, -1.5, at a height where their undersides
            // are level with its top, 1.15. A kinematic body is not moved by gravity, so they stay
            // up until their kind is changed.
            J stone = object("Stone" + std::to_string(i), -1.2 + 0.4 * i, 1.45);
            addComponent(stone, body("Kinematic"));
            addComponent(stone, circle(0.3));
            addComponent(stone, sprite("stone", 3));
            stones.push(ref(idOf(stone), "Body2D"));
            parts.push_back(std::move(stone));
        }
        J puffs = J::arr();
        for (int i = 0; i < 2; ++i) {
            // Drawn at half size with the tween disabled. The tween's duration is the same 2 that
            // the Stone component gets as scaltime.
            J puff = object("Puff" + std::to_string(i), -2 + 1.2 * i, 1.5);
            puff.set("scale", J::vec({0.5, 0.5, 1}));
            addComponent(puff, sprite("puff", 4));
            addComponent(puff, component("ScaleTween", J::obj().set("duration", 2), false));
            puffs.push(ref(idOf(puff), "ScaleTween"));
            parts.push_back(std::move(puff));
        }
        addComponent(root, component("Stone", J::obj()
                                                  .set("StoneRigiBodys", std::move(stones))
                                                  .set("SnowTws", std::move(puffs))
                                                  .set("scaltime", 2)));
        addChild(root, std::move(ledge));
        for (J& p : parts) addChild(root, std::move(p));
        span(-3.5, 2);
        return root;
    }

    // The trigger is larger than the solid box by 0.1 on every side, so a car overlaps it before
    // it hits the barrel. The fade is disabled at first, and the sprite sits on the barrel itself,
    // as checkKitRules demands of the barrels a Tong component names.
    J barrel(const std::string& name, double x, double y) {
        J b = object(name, x, y);
        addComponent(b, body("Dynamic", 1.5));
        addComponent(b, box(0.8, 1.0));
        addComponent(b, box(1.0, 1.2, true));
        addComponent(b, sprite("barrel", 3));
        addComponent(
            b, component("AlphaTween", J::obj().set("from", 1).set("to", 0).set("duration", 0.8), false));
        return b;
    }

    // The lower barrels are 0.8 wide and centred at -0.425 and 0.425, which leaves 0.05 between
    // them. Their tops are at 1.0, where the upper one, centred at 1.5, rests. All three share a
    // name, so the component tells them apart by id.
    J barrelStack() {
        J root = object(in_.name, in_.x, in_.y);
        J top = barrel("Tong", 0, 1.5);
        J left = barrel("Tong", -0.425, 0.5);
        J right = barrel("Tong", 0.425, 0.5);
        addComponent(root, component("Tong", J::obj()
                                                 .set("Tong1", ref(idOf(top)))
                                                 .set("Tong2", ref(idOf(left)))
                                                 .set("Tong3", ref(idOf(right)))));
        for (J* c : {&top, &left, &right}) addChild(root, std::move(*c));
        span(-1, 1);
        return root;
    }

    // The plank's top is at 0.2, and the barrel, centred at 0.7 with a half height of 0.5, stands
    // on it. The plank's name has no effect on the renderer rule, which goes by component type and
    // ids.
    J singleBarrel() {
        J root = object(in_.name, in_.x, in_.y);
        J plank = object("Tong", 0, 0.1, 10);
        addComponent(plank, box(1.6, 0.2));
        addComponent(plank, sprite("plank"));
        J b = barrel(in_.name + "_Barrel", 0, 0.7);
        addComponent(b, component("SingTong"));
        addChild(root, std::move(plank));
        addChild(root, std::move(b));
        span(-1, 1);
        return root;
    }

    J wheelHeap() {
        J root = object(in_.name, in_.x, in_.y + 1);
        addComponent(root, box(3, 2, true));
        addComponent(root, component("CarWheels"));
        // Positions are relative to a root 1 above the road. The lower three wheels, of radius 0.4
        // at -0.6, touch the road with gaps of 0.05, and the fourth starts about 0.1 clear of the
        // two below it and drops onto them.
        const double at[4][2] = {{-0.85, -0.6}, {0, -0.6}, {0.85, -0.6}, {0.42, 0.2}};
        for (const auto& p : at) {
            J wheel = object("CarWheels", p[0], p[1]);
            addComponent(wheel, body("Dynamic", 0.5));
            addComponent(wheel, circle(0.4));
            addComponent(wheel, sprite("loose_wheel", 3));
            addComponent(wheel, component("AlphaTween",
                                          J::obj().set("from", 1).set("to", 0).set("duration", 0.6), false));
            addChild(root, std::move(wheel));
        }
        span(-1.5, 1.5);
        return root;
    }

    // The ball hangs on a spring from a post, so that a car knocks it about without pushing it along.
    J bouncyBall() {
        // The ball's centre is 1.6 - 0.9 = 0.7 above the road, so its underside clears the road by
        // 0.2, while the trigger of radius 0.7 reaches down to it. The spring's distance equals
        // this starting offset, with nothing added for the sag as in springBridge().
        J post = object(in_.name, in_.x, in_.y + 1.6);
        addComponent(post, body("Static"));
        J ball = object("Ball", 0, -0.9);
        addComponent(ball, body("Dynamic", 0.5));
        addComponent(ball, circle(0.5));
        addComponent(ball, circle(0.7, true));
        addComponent(ball, sprite("ball", 3));
        addComponent(ball, component("WaterBoxAudio"));
        J rope = J::obj()
                     .set("connectedBody", ref(idOf(ball), "Body2D"))
                     .set("autoDistance", false)
                     .set("distance", 0.9)
                     .set("frequency", 2)
                     .set("dampingRatio", 0.1);
        addComponent(post, component("SpringJoint", std::move(rope)));
        J top = object("Post", 0, 0.15);
        addComponent(top, sprite("ball_post", 1));
        addChild(post, std::move(top));
        addChild(post, std::move(ball));
        span(-0.7, 0.7);
        return post;
    }

    // The box is a trigger, so cars drive through the post and are not stopped. Raising the centre
    // by half the height puts its foot on the road: 2 up for a pillar, 0.75 for bricks.
    J soundPost(bool pillar) {
        double w = pillar ? 1 : 2, h = pillar ? 4 : 1.5;
        J post = object(in_.name, in_.x, in_.y + h / 2);
        addComponent(post, box(w, h, true));
        addComponent(post, sprite(pillar ? "pillar" : "bricks", -1));
        addComponent(post, component(pillar ? "zhuziAudio" : "BrickAudio"));
        span(-w / 2, w / 2);
        return post;
    }

    // Placed like the speed board, with its top 0.02 above the road when level. The two kinds
    // share the shape and differ only in picture and sound component.
    J pad(bool pebbles) {
        double angle = param(in_.params, "angle", 0);
        J plank = object(in_.name, in_.x, in_.y - 0.08, 10);
        plank.set("rotation", J::vec({0, 0, angle}));
        addComponent(plank, box(4, 0.2));
        addComponent(plank, sprite(pebbles ? "pebbles" : "landing_pad"));
        if (pebbles)
            addComponent(
                plank, component("WheelsAudio",
                                 J::obj().set("IsReduceStone", true).set("aduioname", "cartoon_squash_hit")));
        else
            addComponent(plank, component("CarBeDownAudio"));
        span(-2, 2);
        return plank;
    }

    // A backdrop without a collider. The sprite and the sound component must stay on the same
    // object, because walk() looks for the renderer there and not in children.
    J waterfall() {
        J fall = object(in_.name, in_.x, in_.y + 3.5);
        addComponent(fall, sprite("waterfall", -5));
        addComponent(fall, component("WaterFullAudio"));
        span(-1.5, 1.5);
        return fall;
    }

    // The height is measured from the prop's y, and the bird has no collider, so nothing can touch
    // it.
    J bird() {
        J b = object(in_.name, in_.x, in_.y + param(in_.params, "height", 4.5));
        addComponent(b, sprite("bird", 5));
        addComponent(b, component("AE_Audio"));
        addComponent(b, component("Animator", J::obj().set("controller", asset("Animations/bird"))));
        if (flag(in_.params, "autoAnimator")) addComponent(b, component("AutoAnimatorEnable"));
        span(-0.5, 0.5);
        return b;
    }

    // Held by reference, so the input and the context must outlive the Kit; buildKit guarantees
    // that by keeping the Kit local.
    const KitInput& in_;
    KitContext& ctx_;
};

// Has to list the same kinds as the branches in Kit::build(). A kind found only here would build
// an empty root, and one found only there would be rejected by isKitKind.
const std::set<std::string>& kitKinds() {
    static const std::set<std::string> kinds{
        "SpeedBoard",       "SpringBridge", "JumpZone",          "UphillZone", "Overpass",  "PassPlatform",
        "HideShowPlatform", "WaterBridge",  "TrainWheels",       "EndTrain",   "BreakBox",  "RockFall",
        "BarrelStack",      "Barrel",       "WheelHeap",         "BouncyBall", "BrickPile", "Pillar",
        "LandingPad",       "Pebbles",      "WaterfallBackdrop", "Bird"};
    return kinds;
}

// A new component that depends on a renderer on its own object has to be added here, or walk()
// will let it pass without one.
bool needsOwnRenderer(const std::string& type) {
    static const std::set<std::string> types{"BridgeColliderControl",
                                             "TrainWheelIgnore",
                                             "WaterBox",
                                             "WaterBoxAudio",
                                             "BrickAudio",
                                             "zhuziAudio",
                                             "CarBeDownAudio",
                                             "WheelsAudio",
                                             "WaterFullAudio",
                                             "AE_Audio",
                                             "SingTong",
                                             "WaterBoxSuilie"};
    return types.count(type) > 0;
}

// Returns the first match, or null when the key is absent. The pointer leads into the object
// itself and is valid only while that object is neither changed nor moved.
const J* field(const J& o, const std::string& key) {
    for (auto& [k, v] : o.o)
        if (k == key) return &v;
    return nullptr;
}

std::string nameOf(const J& o) {
    const J* n = field(o, "name");
    return n ? n->s : "";
}

// Walks objects: checks own renderers, collects names and the ids of Tong barrels and debris.
void walk(const J& o, std::optional<std::string>& error, int& boards, bool& downBox,
          std::set<int64_t>& mustDraw, std::vector<const J*>& all) {
    // Stores addresses, not copies, with a parent before its children. The scene objects must
    // therefore stay in place until checkKitRules has gone through the list.
    all.push_back(&o);
    if (nameOf(o) == "AddSpeedBoard") ++boards;
    const J* comps = field(o, "components");
    bool renderer = false;
    std::string needing;
    for (size_t i = 0; comps && i < comps->a.size(); ++i) {
        const J* type = field(comps->a[i], "type");
        std::string t = type ? type->s : "";
        if (t == "SpriteRenderer" || t == "MeshRenderer") renderer = true;
        if (needsOwnRenderer(t) && needing.empty()) needing = t;
        if (t == "DownBox") downBox = true;
        const J* fields = field(comps->a[i], "fields");
        if (fields && (t == "Tong" || t == "WaterBoxSuilie"))
            for (auto& [k, v] : fields->o) {
                // A field may hold a single reference, as Tong1 does, or an array of them, as
                // Bodys does. Both are brought into one list, and values of other types add
                // nothing.
                std::vector<const J*> refs;
                if (v.k == J::K::Arr)
                    for (const J& e : v.a) refs.push_back(&e);
                else if (v.k == J::K::Obj)
                    refs.push_back(&v);
                for (const J* r : refs)
                    if (const J* id = field(*r, "object")) mustDraw.insert(id->i);
            }
    }
    // Decided after the loop over the components, because the renderer may be listed after the
    // component that needs it. Only the first error of the whole walk is kept.
    if (!needing.empty() && !renderer && !error)
        error = "object '" + nameOf(o) + "' has a " + needing + " without a renderer of its own";
    if (const J* children = field(o, "children"))
        for (const J& c : children->a) walk(c, error, boards, downBox, mustDraw, all);
}

// Stricter than the test in walk(): a MeshRenderer does not count here, so barrels and debris need
// a SpriteRenderer.
bool hasRenderer(const J& o) {
    const J* comps = field(o, "components");
    for (size_t i = 0; comps && i < comps->a.size(); ++i)
        if (const J* type = field(comps->a[i], "type"); type && type->s == "SpriteRenderer") return true;
    return false;
}

}  // namespace

bool isKitKind(const std::string& kind) { return kitKinds().count(kind) > 0; }

// A lone board gets the exact name that the DownBox rule looks for. With two boards, number 2
// becomes "SpeedBoard_2" and no default name satisfies that rule. Other kinds are joined with
// their number directly, as in "Barrel2".
std::string defaultKitName(const std::string& kind, int n, int boards) {
    if (kind == "SpeedBoard") return boards == 1 ? "AddSpeedBoard" : "SpeedBoard_" + std::to_string(n);
    return kind + std::to_string(n);
}

// A refused prop still comes back with its objects, so the error has to be checked before they are
// used. The explicit move is needed because a member of a local object would otherwise be copied
// on return.
KitResult buildKit(const KitInput& input, KitContext& context) {
    Kit kit(input, context);
    kit.build();
    return std::move(kit.result);
}

// Needs the whole scene at once. The first pass gathers names, ids and references, and the second
// looks for renderers, since a component may refer to an object that is visited later, such as its
// own child. An id that matches no object is passed over in silence.
std::optional<std::string> checkKitRules(const std::vector<J>& sceneObjects) {
    std::optional<std::string> error;
    int boards = 0;
    bool downBox = false;
    std::set<int64_t> mustDraw;
    std::vector<const J*> all;
    for (const J& o : sceneObjects) walk(o, error, boards, downBox, mustDraw, all);
    if (error) return error;
    // Boards are counted by object name, not by component, so a renamed board does not count and
    // two boards with this name are refused as well as none.
    if (downBox && boards != 1) return "a DownBox needs exactly one object named \"AddSpeedBoard\"";
    for (const J* o : all)
        if (const J* id = field(*o, "id"); id && mustDraw.count(id->i) && !hasRenderer(*o))
            return "barrel or debris '" + nameOf(*o) + "' has no renderer of its own";
    return std::nullopt;
}

}  // namespace levelgen
