/*
 * Loads scene and template JSON and checks the object trees that come out: references, overrides,
 * ids, error reports, events and the writer's text. Fixture scenes go from disk through
 * readObjectsJson, which hands back detached roots plus a problem count, while templates come from
 * the current ResourceStore. The roots stay outside the world until a test adopts them or makes a
 * live copy with instantiate. Problems inside a readable file are reported in the engine's log,
 * which is why the tests hold on to the Headless instance as well as the result.
 */
#include <gtest/gtest.h>

#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"

using namespace engine;
using namespace datatest;

namespace {

class ObjectsFiles : public ::testing::Test {
   protected:
    // Component types and fixture roots are in place before the engine is built, so whatever a
    // test then loads can find both.
    void SetUp() override {
        registerTestTypes();
        useFixtureRoots();
        h_ = std::make_unique<Headless>();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void.
    // After a failed read the parser still runs on whatever bytes came back, so callers check ok
    // themselves before they index into the roots.
    ObjectsResult readScene(const std::string& name) {
        std::string file = fixture("content/scenes/" + name + ".scene.json");
        files::ReadResult r = files::readText(file);
        EXPECT_TRUE(r) << file;
        return readObjectsJson(r.bytes, defaultObjectsSource(file, false));
    }
    // The path is relative to root and goes down by child name, as in "Exhaust/BigFlame". A path
    // that matches nothing gives null, so the tests that dereference the result directly depend on
    // the fixture holding that child.
    SceneObject* find(SceneObject* root, std::string_view path) {
        Transform* t = root->transform().find(path);
        return t ? &t->object() : nullptr;
    }
    std::unique_ptr<Headless> h_;
};

TEST_F(ObjectsFiles, SceneReferencesResolveByIdPathComponentAndIntoInstances) {
    ObjectsResult r = readScene("Level1");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.problems, 0);
    // Fatal on purpose: the next line indexes three roots, in the order the file lists them.
    ASSERT_EQ(r.roots.size(), 3u);
    SceneObject *camera = r.roots[0], *rooms = r.roots[1], *car = r.roots[2];
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_EQ(camera->transform().localPosition(), Vec3(0, 0, -10));
    // Freshly read objects are still prototypes, even when they come from a scene and not from a
    // template.
    EXPECT_TRUE(camera->isPrototype());
    Mover* cam = camera->get<Mover>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target.get(), car);
    ASSERT_NE(find(car, "WheelLeft"), nullptr);
    // A component reference lands on the component itself, not on the object that owns it. This
    // one also crosses into a template instance, because WheelLeft is part of the car.
    EXPECT_EQ(cam->wheel.get(), find(car, "WheelLeft")->get<Wheel>());
    ASSERT_EQ(cam->list.size(), 3u);
    EXPECT_EQ(cam->list[0].get(), rooms);
    EXPECT_EQ(cam->list[1].get(), find(rooms, "Room3"));
    // An empty entry keeps its place in the list instead of being dropped, and it does not count
    // as a problem: the size is still 3 and problems is still 0.
    EXPECT_FALSE(cam->list[2]);
    // The added child refers to the instance's own component.
    EXPECT_EQ(find(car, "Roof")->get<Mover>()->peer.get(), car->get<Mover>());
}

TEST_F(ObjectsFiles, NestedTemplatesTakeOverridesAndKeepTheirInternalReferences) {
    ObjectsResult r = readScene("Level1");
    ASSERT_TRUE(r.ok);
    SceneObject* car = r.roots[2];
    EXPECT_EQ(car->name(), "Car");
    EXPECT_EQ(car->tag(), "Player");  // kept from the template
    EXPECT_EQ(car->layer(), 4);
    EXPECT_EQ(car->transform().localPosition(), Vec3(0, 2, 0));
    Mover* m = car->get<Mover>();
    EXPECT_EQ(m->speed, 5);
    // References inside the template must end up on this instance's own parts. If they still
    // pointed into the shared prototype, a change made through them would reach every later copy.
    EXPECT_EQ(m->target.get(), find(car, "WheelLeft"));
    EXPECT_EQ(m->peer.get(), m);
    // The scene overrides the radius to 0.7 for this instance, while the shared template checked
    // further down keeps its 0.4.
    EXPECT_EQ(find(car, "WheelLeft")->get<Wheel>()->radius, 0.7f);
    EXPECT_EQ(find(car, "WheelLeft")->get<Wheel>()->car.get(), m);
    EXPECT_EQ(find(car, "WheelRight")->get<Wheel>()->car.get(), m);
    EXPECT_FALSE(find(car, "WheelRight")->isActiveSelf());
    // The flame is looked up by its overridden name. In the shared template the same child is
    // still found as "Exhaust/Flame".
    SceneObject* flame = find(car, "Exhaust/BigFlame");
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->get<Mover>()->speed, 9);  // override inside the car template
    EXPECT_FALSE(flame->isActiveSelf());
    // Exhaust's reference still reaches the flame after the rename, so it follows the object and
    // not its name.
    EXPECT_EQ(find(car, "Exhaust")->get<Mover>()->target.get(), flame);
    EXPECT_NE(car->get<Journal>(), nullptr);  // added component
    // The shared templates are untouched by the instance's overrides.
    SceneObject* proto = ResourceStore::current().loadTemplate("Prefabs/car");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(find(proto, "WheelLeft")->get<Wheel>()->radius, 0.4f);
    EXPECT_NE(find(proto, "Exhaust/Flame"), nullptr);
    EXPECT_EQ(proto->get<Mover>()->target.get(), find(proto, "WheelLeft"));
}

TEST_F(ObjectsFiles, ListingOrderIsFileOrderPreOrder) {
    ObjectsResult r = readScene("Level1");
    ASSERT_TRUE(r.ok);
    World& w = h_->world();
    // The roots are adopted inside the callback, one after another in file order, and that order
    // is what the listing has to reproduce.
    w.replaceScenes("Level1", 2, [&](Scene&) {
        for (SceneObject* o : r.roots) w.adopt(o);
    });
    std::vector<std::string> names;
    for (SceneObject* o : w.listing()) names.push_back(o->name());
    // A parent comes before its children, and a whole subtree before the next sibling: Rooms,
    // Room1 and Room3 come before Car, and Exhaust is followed by its BigFlame before Roof.
    // WheelRight and BigFlame are inactive and are listed all the same.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Main Camera", "Rooms", "Room1", "Room3", "Car", "WheelLeft",
                                        "WheelTriggerLeft", "WheelRight", "Exhaust", "BigFlame", "Roof"}));
}

TEST_F(ObjectsFiles, BadObjectsAndFieldsAreSkippedAndTheLoadGoesOn) {
    ObjectsResult r = readScene("Broken");
    // Bad entries do not fail the load; ok stays true and the damage shows in the log.
    ASSERT_TRUE(r.ok);
    std::vector<std::string> names;
    for (SceneObject* o : r.roots) names.push_back(o->name());
    // Six file entries give four roots. Entry 1 is kept despite its duplicate id, entries 3
    // (template cannot be loaded) and 4 (not an object) are dropped, so roots[3] is file entry 5,
    // "Last".
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "SameId", "Odd", "Last"}));
    EXPECT_EQ(r.roots[0]->get<Mover>()->speed, 3);
    Mover* odd = r.roots[2]->get<Mover>();
    ASSERT_NE(odd, nullptr);
    // A bad field costs just that field: label is still read, while count and target stay at their
    // defaults.
    EXPECT_EQ(odd->label, "kept");
    EXPECT_EQ(odd->count, 0);
    EXPECT_FALSE(odd->target);
    // A layer outside 0-31 is reported and the object falls back to layer 0.
    EXPECT_EQ(r.roots[3]->layer(), 0);
    struct Expected {
        const char* pointer;
        const char* reason;
    };
    // The pointers index the file's array, not r.roots, so "/objects/5/layer" belongs to roots[3].
    for (Expected e :
         {Expected{"/objects/1/id", "duplicate id 1"}, Expected{"/objects/2/colour", "unknown key"},
          Expected{"/objects/2/components/0/type", "unknown component type 'NoSuchType'"},
          Expected{"/objects/2/components/1/fields/sped", "unknown field 'sped'"},
          Expected{"/objects/2/components/1/fields/count", "expected an integer"},
          Expected{"/objects/2/components/1/fields/target", "no object with id 99"},
          Expected{"/objects/3/template", "template 'Prefabs/nothing' could not be loaded"},
          Expected{"/objects/4", "expected an object"}, Expected{"/objects/5/layer", "0-31"}}) {
        bool found = false;
        // Pointer and reason must sit in the same log entry. The ": " after the pointer keeps
        // "/objects/4" from matching a longer pointer that merely starts the same way. Extra
        // entries and their order are not checked.
        for (auto& entry : h_->logs())
            if (entry.text.find(std::string("Broken.scene.json: ") + e.pointer + ": ") != std::string::npos &&
                entry.text.find(e.reason) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << e.pointer << " " << e.reason;
    }
}

TEST_F(ObjectsFiles, UnreadableFilesBuildNothing) {
    // In turn: JSON that is cut off, a top level that is not an object, a format number the reader
    // does not accept, and an objects value that is not an array. Leaving out the format, as the
    // last text does, is not an error in itself; the event test loads such a text.
    for (const char* text : {"{", "[]", R"({"format": 2, "objects": []})", R"({"objects": {}})"}) {
        // Taken anew for each text because the log keeps growing; each refused text must add
        // exactly one entry.
        size_t before = h_->logs().size();
        ObjectsResult r = readObjectsJson(text, defaultObjectsSource("bad.scene.json", false));
        EXPECT_FALSE(r.ok) << text;
        EXPECT_TRUE(r.roots.empty());
        EXPECT_EQ(h_->logs().size(), before + 1) << text;
    }
}

TEST_F(ObjectsFiles, ATemplateCycleIsAnErrorNotACrash) {
    // Building A pulls in B, and B asks for A again while A is still under construction. That
    // inner request is the one refused, so the outer load still returns an object.
    SceneObject* a = ResourceStore::current().loadTemplate("Cycle/A");
    EXPECT_TRUE(h_->capture().contains("template cycle: Cycle/A -> Cycle/B -> Cycle/A"));
    // A holds B; B's copy of A was refused.
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(a->transform().child(0)->object().name(), "B");
    EXPECT_EQ(a->transform().child(0)->childCount(), 0);
}

TEST_F(ObjectsFiles, InstantiateOfALoadedTemplateRemapsItsReferences) {
    SceneObject* proto = ResourceStore::current().loadTemplate("Prefabs/car");
    ASSERT_NE(proto, nullptr);
    SceneObject* copy = instantiate(proto);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPrototype());
    // Internal references must move to the copy's own children. One left on the prototype would
    // tie the live object to the shared template.
    EXPECT_EQ(copy->get<Mover>()->target.get(), find(copy, "WheelLeft"));
    EXPECT_EQ(find(copy, "WheelRight")->get<Wheel>()->car.get(), copy->get<Mover>());
    EXPECT_EQ(find(copy, "Exhaust")->get<Mover>()->target.get(), find(copy, "Exhaust/Flame"));
    // A change to the shared template shows in later copies.
    proto->get<Mover>()->speed = 42;
    EXPECT_EQ(instantiate(proto)->get<Mover>()->speed, 42);
    // The earlier copy keeps the 5 it was made with, so copies do not read their values through
    // the template.
    EXPECT_EQ(copy->get<Mover>()->speed, 5);
    // Two copies are live by now and the search gives the older one, although the prototype
    // existed before both.
    EXPECT_EQ(findFirst<Mover>(), copy->get<Mover>()) << "searches never find the template";
}

TEST_F(ObjectsFiles, WriterRoundTripsAndNumbersIdsInPreOrder) {
    ObjectsResult r = readScene("Level1");
    ASSERT_TRUE(r.ok);
    // The writer takes pointers to const objects, and a vector of plain pointers does not convert
    // to that, so the pointers are copied over.
    std::vector<const SceneObject*> roots(r.roots.begin(), r.roots.end());
    std::string first = writeObjectsJson(roots);
    ObjectsResult again = readObjectsJson(first, defaultObjectsSource("written.scene.json", false));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.problems, 0);
    std::vector<const SceneObject*> roots2(again.roots.begin(), again.roots.end());
    // Compares text with text: writing what was read back must give the same bytes, which covers
    // every field the writer puts out without listing them here.
    EXPECT_EQ(writeObjectsJson(roots2), first);
    // Ids count through the trees in pre-order: Main Camera 1, Rooms 2, Room1 3, Room3 4, Car 5.
    // The camera's target is the car, hence 5.
    EXPECT_NE(first.find("\"target\": {\"object\": 5}"), std::string::npos) << "Car is the fifth object";
    EXPECT_EQ(again.roots[0]->get<Mover>()->wheel.get(), find(again.roots[2], "WheelLeft")->get<Wheel>());
}

TEST_F(ObjectsFiles, ConfiguredEventsCallNamedMethods) {
    // Button refers to object 2 before the file has defined it, so references must be resolved
    // after the objects are built. The five calls cover a text, an integer, an object and a
    // boolean argument, and one call without any. The last two name just an object, not a
    // component.
    const char* text = R"({"objects": [
        {"id": 1, "name": "Button", "components": [{"type": "Mover", "fields": {"onHit": [
            {"target": {"object": 2, "component": "Mover"}, "method": "Say", "arg": "hello"},
            {"target": {"object": 2, "component": "Mover"}, "method": "Count", "arg": 3},
            {"target": {"object": 2, "component": "Mover"}, "method": "Aim", "arg": {"object": 1}},
            {"target": {"object": 2}, "method": "Play"},
            {"target": {"object": 2}, "method": "SetActive", "arg": false}]}}]},
        {"id": 2, "name": "Speaker", "components": [{"type": "Mover"}]}]})";
    ObjectsResult r = readObjectsJson(text, defaultObjectsSource("event.scene.json", false));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.problems, 0);
    Mover* button = r.roots[0]->get<Mover>();
    Mover* speaker = r.roots[1]->get<Mover>();
    EXPECT_EQ(button->onHit.persistentCount(), 5u);
    int runtime = 0;
    button->onHit.addListener([&] { ++runtime; });
    EXPECT_EQ(button->onHit.persistentCount(), 5u) << "run-time listeners are not configured ones";
    button->onHit.invoke();
    // Calls run in file order. Play reaches the Mover although its target is the whole object.
    // SetActive leaves no entry here because it acts on the object itself, which the next check
    // shows.
    EXPECT_EQ(speaker->calls, (std::vector<std::string>{"Say:hello", "Count:3", "Aim:Button", "Play"}));
    EXPECT_FALSE(r.roots[1]->isActiveSelf());
    EXPECT_EQ(runtime, 1);
    speaker->calls.clear();
    // The speaker was switched off by the event above, so this also shows that a named call
    // reaches an inactive object.
    EXPECT_TRUE(invokeNamed(r.roots[1], "Say", "from an animation"));
    // An unknown method name is answered with false and leaves the recorded calls as they were.
    EXPECT_FALSE(invokeNamed(r.roots[1], "Jump"));
    EXPECT_EQ(speaker->calls, (std::vector<std::string>{"Say:from an animation"}));
}

}  // namespace
