/*
 * Drives small components through a headless engine and compares the callbacks they log with an
 * exact expected order. Probe and Spawner write into one journal shared by the whole process, so a
 * test that reads it clears it first, and again between stages. Counter and Thrower leave the
 * journal alone; they show whether one component's failure or removal disturbs another.
 */
#include <gtest/gtest.h>

#include "platform/engine/headless.h"
#include "tests/platform/scene/probe.h"

using namespace engine;
using enginetest::journal;
using enginetest::Probe;

namespace {

using Lines = std::vector<std::string>;

// Adds a component from onCreate, and instantiates a copy of a prototype from onCreate.
class Spawner : public ComponentT<Spawner> {
   public:
    Ref<SceneObject> prototype;
    static void declareFields(Fields<Spawner>& f) { f("prototype", &Spawner::prototype); }
    void onCreate() override {
        // Written before the two calls below, so the journal shows this callback ahead of the ones
        // they trigger from inside it.
        journal().push_back(object().name() + ".spawner-create");
        object().add<Probe>();
        if (prototype) instantiate(prototype.get());
    }
};

class Thrower : public ComponentT<Thrower> {
   public:
    int frames = 0;
    void onFrame() override {
        ++frames;
        throw std::runtime_error("boom");
    }
};

class Counter : public ComponentT<Counter> {
   public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

TEST(Lifecycle, CreationRunsParentFirstWithEnableRightAfterCreate) {
    Headless h;
    journal().clear();
    World& w = h.world();
    SceneObject* proto = w.createPrototype("Root");
    proto->add<Probe>();
    SceneObject* child = w.createPrototype("Child", proto);
    child->add<Probe>();
    SceneObject* hidden = w.createPrototype("Hidden", proto);
    // Inactive before it is copied, so the Hidden copy and its Probe stay out of the first two
    // journal comparisons.
    hidden->setActive(false);
    hidden->add<Probe>();
    EXPECT_TRUE(journal().empty()) << "prototypes are inert";

    SceneObject* copy = instantiate(proto);
    // The parent's create and enable both precede the child's create. Only the copied root gains
    // the "(Clone)" suffix.
    EXPECT_EQ(journal(), (Lines{"Root(Clone).create", "Root(Clone).enable", "Child.create", "Child.enable"}));
    journal().clear();

    h.runFrames(1);
    // Both starts come before the first frame callback, not start and frame object by object.
    EXPECT_EQ(journal(), (Lines{"Root(Clone).start", "Child.start", "Root(Clone).frame", "Child.frame"}));
    journal().clear();

    // The inactive child gets its first callbacks when it is activated.
    copy->transform().child(1)->object().setActive(true);
    EXPECT_EQ(journal(), (Lines{"Hidden.create", "Hidden.enable"}));
    journal().clear();

    copy->transform().child(0)->object().get<Probe>()->setEnabled(false);
    EXPECT_EQ(journal(), (Lines{"Child.disable"}));
    journal().clear();

    destroy(copy);
    EXPECT_TRUE(journal().empty()) << "destroy is deferred";
    h.runFrames(1);
    // The copy lives until the destroy phase, so Hidden still gets its pending start and one
    // frame. Child was disabled earlier: it gets no frame and no second disable, yet destroy still
    // reaches it.
    EXPECT_EQ(journal(), (Lines{"Hidden.start", "Root(Clone).frame", "Hidden.frame", "Root(Clone).disable",
                                "Root(Clone).destroy", "Child.destroy", "Hidden.disable", "Hidden.destroy"}));
}

TEST(Lifecycle, ReentrantAddAndInstantiateEachCreateOnce) {
    Headless h;
    journal().clear();
    SceneObject* proto = makePrototype("Inner");
    proto->add<Probe>();
    SceneObject* outer = makePrototype("Outer");
    // Setting the field after add() is early enough, since onCreate runs on the copy and not on
    // the prototype.
    outer->add<Spawner>()->prototype = proto;
    instantiate(outer);
    // The Probe is added while Outer's components are being created, and must not be created a
    // second time when that pass goes on. Inner comes last because onCreate instantiates after it
    // adds.
    EXPECT_EQ(journal(), (Lines{"Outer(Clone).spawner-create", "Outer(Clone).create", "Outer(Clone).enable",
                                "Inner(Clone).create", "Inner(Clone).enable"}));
}

TEST(Lifecycle, ObjectsMadeInCodeAreLiveAtOnceAndQuitReachesThem) {
    Headless h;
    journal().clear();
    SceneObject* o = createObject("Made");
    o->add<Probe>();
    EXPECT_EQ(journal(), (Lines{"Made.create", "Made.enable"}));
    journal().clear();
    h.quit();
    EXPECT_EQ(journal(), (Lines{"Made.quit"}));
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST(Lifecycle, DestroyNowRunsCallbacksImmediatelyAndDestroyOfComponentKeepsObject) {
    Headless h;
    journal().clear();
    SceneObject* o = createObject("A");
    Probe* p = o->add<Probe>();
    Counter* c = o->add<Counter>();
    destroyNow(p);
    EXPECT_EQ(journal(), (Lines{"A.create", "A.enable", "A.disable", "A.destroy"}));
    EXPECT_EQ(o->get<Probe>(), nullptr);
    EXPECT_EQ(o->get<Counter>(), c);
    h.runFrames(2);
    EXPECT_EQ(c->frames, 2);
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndOthersRun) {
    Headless h;
    SceneObject* o = createObject("A");
    o->add<Thrower>();
    Counter* c = createObject("B")->add<Counter>();
    h.runFrames(2);
    EXPECT_EQ(c->frames, 2);
    // Two exceptions in two frames show that throwing does not switch the Thrower off.
    EXPECT_EQ(h.capture().count(log::Kind::Exception, "Thrower"), 2);
}

TEST(Lifecycle, BadInputLogsAndChangesNothing) {
    Headless h;
    SceneObject* o = createObject("A");
    // The casts give the null pointer a type, so that the SceneObject form of the call is chosen.
    destroy(static_cast<SceneObject*>(nullptr));
    EXPECT_EQ(instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
    o->setLayer(32);
    EXPECT_EQ(o->layer(), 0);
    // One NaN component rejects the whole vector, and the old position stays.
    o->transform().setLocalPosition({NAN, 0, 0});
    EXPECT_EQ(o->transform().localPosition(), Vec3{});
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 1.0);
    destroyNow(o);
    EXPECT_EQ(o->add<Counter>(), nullptr);
    destroyNow(o);
    // The seven refused calls must leave at least six log lines; the sum accepts either an error
    // or a warning for each.
    EXPECT_GE(h.capture().count(log::Kind::Error) + h.capture().count(log::Kind::Warning), 6);
}

}  // namespace
