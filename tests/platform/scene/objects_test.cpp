/*
 * Checks how scene objects are referred to, copied, searched, placed and carried from one scene to
 * the next. Holder and Link declare their fields, which lets instantiate() copy them and redirect
 * references that point inside the copied tree. The handle tests rely on a Ref reading empty once
 * its target is destroyed, and the transform tests compare world poses with worked values. Tests
 * build their own engines, so objects do not leak from one test into another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/headless.h"
#include "tests/platform/scene/probe.h"

using namespace engine;

namespace {

// A plain struct rather than a component. Its own declareFields lets copying reach references
// nested in a Holder: an element of links, then an entry of that element's more.
struct Link {
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> more;
    static void declareFields(Fields<Link>& f) {
        f("target", &Link::target);
        f("more", &Link::more);
    }
};

class Holder : public ComponentT<Holder> {
   public:
    int value = 0;
    // Any new field that copies should carry over has to be added to declareFields below as well.
    int runtimeOnly = 0;  // not declared: never copied
    Ref<SceneObject> self;
    Ref<Holder> peer;
    std::vector<Ref<SceneObject>> list;
    std::array<Link, 2> links;
    static void declareFields(Fields<Holder>& f) {
        f("value", &Holder::value);
        f("self", &Holder::self);
        f("peer", &Holder::peer);
        f("list", &Holder::list);
        f("links", &Holder::links);
    }
};

// Adds nothing to Holder; it exists so that searches for the base type can be checked against a
// derived component.
class Special : public ComponentT<Special, Holder> {};

TEST(Handles, AliveUntilDestroyPhaseThenEmptyWithSubtree) {
    Headless h;
    SceneObject* a = createObject("A");
    SceneObject* b = createObject("B", a);
    Ref<SceneObject> ra(a), rb(b);
    Ref<Holder> rc(b->add<Holder>());
    destroy(a);
    // destroy() only marks the tree: the object, its child and the child's component all stay
    // reachable until the frame's destroy phase.
    EXPECT_TRUE(ra && rb && rc);
    EXPECT_EQ(findByName("A"), a) << "findable until the destroy phase";
    h.runFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    EXPECT_EQ(findByName("B"), nullptr);
}

TEST(Handles, DelayedDestroyWaitsScaledTime) {
    Headless h;
    Ref<SceneObject> r(createObject("A"));
    destroy(r.get(), 0.5f);
    // 0.45 s falls short of the 0.5 s delay. The two further frames bring the clock to 0.55 s,
    // which leaves a margin for rounding.
    h.runFor(0.45, 0.05);
    EXPECT_TRUE(r);
    h.runFrames(2, 0.05);
    EXPECT_FALSE(r);
}

TEST(Handles, StaticHandleFromEarlierEngineReadsEmpty) {
    // Static, so the handle outlives the first engine, which ends with the inner block. The object
    // made in the second engine must not be taken for the old target.
    static Ref<SceneObject> kept;
    {
        Headless h;
        kept = createObject("Old");
        EXPECT_TRUE(kept);
    }
    Headless h2;
    createObject("New");
    EXPECT_FALSE(kept);
}

TEST(Instantiate, RemapsInternalReferencesKeepsExternalAndResetsUndeclared) {
    Headless h;
    SceneObject* outside = createObject("Outside");
    SceneObject* proto = makePrototype("Car");
    SceneObject* wheel = makePrototype("Wheel", proto);
    Holder* root = proto->add<Holder>();
    Holder* wh = wheel->add<Holder>();
    // The fields now hold references into the tree (proto, wheel, wh) and one out of it (outside).
    // In the copy the first kind must point at the copied counterparts, while outside stays as it
    // is.
    root->value = 7;
    root->runtimeOnly = 99;
    root->self = proto;
    root->peer = wh;
    root->list = {wheel, outside};
    // Uses element 1 and leaves element 0 empty, so the redirecting has to go through the whole
    // array.
    root->links[1].target = wheel;
    root->links[1].more = {proto, outside};

    SceneObject* copy = instantiate(proto);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    SceneObject* cw = &copy->transform().child(0)->object();
    EXPECT_EQ(cw->name(), "Wheel");
    Holder* c = copy->get<Holder>();
    EXPECT_EQ(c->value, 7);
    // The prototype's 99 is not copied; the new component keeps its initialiser, 0.
    EXPECT_EQ(c->runtimeOnly, 0);
    EXPECT_EQ(c->self.get(), copy);
    EXPECT_EQ(c->peer.get(), cw->get<Holder>());
    EXPECT_EQ(c->list[0].get(), cw);
    EXPECT_EQ(c->list[1].get(), outside);
    EXPECT_EQ(c->links[1].target.get(), cw);
    EXPECT_EQ(c->links[1].more[0].get(), copy);
    EXPECT_EQ(c->links[1].more[1].get(), outside);
}

TEST(Instantiate, PrototypeChangesReachLaterCopiesAndPrototypesAreUnseen) {
    Headless h;
    SceneObject* proto = makePrototype("P");
    Holder* ph = proto->add<Holder>();
    EXPECT_EQ(findFirst<Holder>(), nullptr);
    EXPECT_EQ(findByName("P"), nullptr);
    // Each copy takes the prototype's state at the moment of copying: a gets value 1, b gets value
    // 2 and the inactive flag, and a later change to the prototype leaves a alone.
    ph->value = 1;
    SceneObject* a = instantiate(proto, Vec3{1, 2, 0}, Quat::fromEuler(0, 0, 90));
    ph->value = 2;
    proto->setActive(false);
    SceneObject* b = instantiate(proto);
    EXPECT_EQ(a->get<Holder>()->value, 1);
    EXPECT_EQ(b->get<Holder>()->value, 2);
    EXPECT_FALSE(b->isActiveSelf());
    EXPECT_TRUE(approxEqual(a->transform().position(), Vec3{1, 2, 0}));
    EXPECT_NEAR(a->transform().localEuler().z, 90, 1e-3);
}

TEST(Searches, ListingOrderActiveOnlyAndDerivedTypes) {
    Headless h;
    SceneObject* a = createObject("A");
    a->add<Holder>()->value = 1;
    SceneObject* b = createObject("B");
    b->add<Special>()->value = 2;
    b->setTag("Player");
    SceneObject* c = createObject("C", b);
    c->add<Holder>()->value = 3;
    c->setActive(false);
    auto all = findAll<Holder>();
    // C is inactive and drops out, so two of the three remain. B counts because Special derives
    // from Holder.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->value, 1);
    EXPECT_EQ(all[1]->value, 2);
    EXPECT_EQ(findAll<Holder>(true).size(), 3u);
    EXPECT_EQ(findFirst<Special>()->value, 2);
    EXPECT_EQ(findWithTag("Player"), b);
    // The search starts at the object itself, so B's own component is returned before anything
    // below it.
    EXPECT_EQ(b->getInChildren<Holder>(), b->get<Holder>());
    EXPECT_EQ(b->getAllInChildren<Holder>().size(), 1u);
    EXPECT_EQ(b->getAllInChildren<Holder>(true).size(), 2u);
    EXPECT_EQ(c->getInParents<Special>(true), b->get<Special>());
    // Disabled components of active objects still count.
    a->get<Holder>()->setEnabled(false);
    EXPECT_EQ(findFirst<Holder>()->value, 1);
}

// One parent pose for each row; the child's pose is the same in all rows. A zero in the parent's x
// or z scale selects the looser checks.
struct ParentCase {
    const char* name;
    Vec3 parentPos;
    Vec3 parentEuler;
    Vec3 parentScale;
};

TEST(Transforms, SetParentKeepsWorldPoseUnderRotatedScaledAndZeroParents) {
    const ParentCase cases[] = {
        {"plain", {1, 2, 0}, {0, 0, 0}, {1, 1, 1}},  {"rotated", {0, 0, 0}, {0, 0, 30}, {1, 1, 1}},
        {"scaled", {3, 0, 0}, {0, 0, 0}, {2, 4, 1}}, {"flat", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}},
        {"zero", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& pc : cases) {
        Headless h;
        SceneObject* p = createObject("P");
        p->transform().setLocalPose(pc.parentPos, Quat::fromEuler(pc.parentEuler), pc.parentScale);
        SceneObject* c = createObject("C");
        c->transform().setLocalPose({5, 6, 0}, Quat::fromEuler(0, 0, 45), {1, 2, 3});
        // With true the world pose is kept and the local one recomputed. In the "scaled" row the
        // child at (5,6,0) under a parent at (3,0,0) with scale (2,4,1) gets local position (1,
        // 1.5, 0).
        ASSERT_TRUE(c->transform().setParent(&p->transform(), true)) << pc.name;
        Vec3 wp = c->transform().position(), ws = c->transform().worldScale();
        // These hold for the zero-scale rows too, where a plain division by the parent's scale
        // would yield infinities or NaN.
        EXPECT_TRUE(isFinite(wp) && isFinite(ws) && isFinite(c->transform().localScale())) << pc.name;
        EXPECT_TRUE(isFinite(c->transform().toLocalPoint({1, 1, 1}))) << pc.name;
        // The y scale need not be tested, since no row has a zero there without one in x and z.
        bool singular = pc.parentScale.x == 0 || pc.parentScale.z == 0;
        if (!singular) {
            EXPECT_TRUE(approxEqual(wp, Vec3{5, 6, 0}, 1e-4f)) << pc.name;
            EXPECT_TRUE(approxEqual(ws, Vec3{1, 2, 3}, 1e-4f)) << pc.name;
        } else if (pc.parentScale.z == 0 && pc.parentScale.x != 0) {
            // Reached by the "flat" row: no local z scale can give a world scale of 3 under a
            // parent scale of 0, so the child's own 3 stays.
            EXPECT_EQ(c->transform().localScale().z, 3) << "zero axis keeps the local value";
        }
    }
}

TEST(Transforms, RefusesCyclesFindsPathsAndKeepsChildOrder) {
    Headless h;
    SceneObject* a = createObject("A");
    SceneObject* b = createObject("B", a);
    SceneObject* c = createObject("C", b);
    createObject("D", a);
    // C is a grandchild of A, so this move would close a loop; the next line tries the shortest
    // loop, an object under itself.
    EXPECT_FALSE(a->transform().setParent(&c->transform()));
    EXPECT_FALSE(a->transform().setParent(&a->transform()));
    EXPECT_EQ(a->transform().find("B/C"), &c->transform());
    // An empty path finds nothing; it does not stand for the object itself.
    EXPECT_EQ(a->transform().find(""), nullptr);
    EXPECT_EQ(a->transform().find("B/X"), nullptr);
    c->setActive(false);
    EXPECT_EQ(a->transform().find("B/C"), &c->transform()) << "inactive children are found";
    // B moves from index 0 to 1, which shifts D from 1 to 0.
    b->transform().setChildIndex(1);
    EXPECT_EQ(a->transform().child(0)->object().name(), "D");
    EXPECT_EQ(a->transform().child(1)->object().name(), "B");
}

TEST(Transforms, EulerRoundTripsInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 0, 270}, {350, 10, 5}, {0, 180, 0}};
    for (const Vec3& e : cases) {
        Quat q = Quat::fromEuler(e);
        Vec3 back = q.toEuler();
        // Compares rotations and not angles, because different Euler triples can describe the same
        // rotation.
        EXPECT_TRUE(approxEqual(Quat::fromEuler(back), q)) << e.x << "," << e.y << "," << e.z;
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0);
            // The range is half open: a full turn has to come back as 0, not as 360.
            EXPECT_LT(v, 360);
        }
    }
}

TEST(Transforms, APoseSetInAMarkedTreeMovesItsSubtreeAndItsStamps) {
    // Whether the child was read after its parent moved: either way the grandchild follows, and every
    // stamp of the changed part moves on.
    for (bool readBetween : {false, true}) {
        Headless h;
        SceneObject* p = createObject("P");
        SceneObject* c = createObject("C", p);
        SceneObject* g = createObject("G", c);
        c->transform().setLocalPosition({1, 0, 0});
        g->transform().setLocalPosition({0, 2, 0});
        EXPECT_TRUE(approxEqual(g->transform().position(), Vec3{1, 2, 0}));
        // Read before the parent moves, so that the move below counts as a change made after this
        // stamp.
        const uint64_t since = Transform::globalChangeStamp();
        const uint64_t cBefore = c->transform().changeStamp(), gBefore = g->transform().changeStamp();
        p->transform().setLocalPosition({10, 0, 0});
        if (readBetween) {
            EXPECT_TRUE(approxEqual(c->transform().position(), Vec3{11, 0, 0}));
        }
        // P's move has already given G a new stamp. If C was not read since, the call below leaves
        // G at this stamp; if it was, G gets another one.
        const uint64_t gMarked = g->transform().changeStamp();
        c->transform().setLocalPoseInMarkedTree({3, 0, 0}, Quat::fromEuler(0, 0, 90), {1, 1, 1}, since);
        // P's 10 plus the new local 3 gives x = 13. The quarter turn carries G's local (0,2,0) to
        // (-2,0,0), so G lands at x = 11.
        EXPECT_TRUE(approxEqual(c->transform().position(), Vec3{13, 0, 0})) << readBetween;
        EXPECT_TRUE(approxEqual(g->transform().position(), Vec3{11, 0, 0}, 1e-5f)) << readBetween;
        EXPECT_NEAR(g->transform().worldEuler().z, 90, 1e-3f);
        EXPECT_NE(c->transform().changeStamp(), cBefore);
        EXPECT_NE(g->transform().changeStamp(), gBefore);
        // Read after the mark, the child is walked again with its subtree.
        EXPECT_EQ(g->transform().changeStamp() != gMarked, readBetween);
    }
    // Not marked since: the whole setLocalPose.
    Headless h;
    SceneObject* c = createObject("C");
    SceneObject* g = createObject("G", c);
    const uint64_t gBefore = g->transform().changeStamp();
    // The stamp is taken at the call itself, so no change is newer than it. The call must then
    // move G and its stamp without help from an earlier mark.
    c->transform().setLocalPoseInMarkedTree({0, 5, 0}, Quat::identity(), {1, 1, 1},
                                            Transform::globalChangeStamp());
    EXPECT_NE(g->transform().changeStamp(), gBefore);
    EXPECT_TRUE(approxEqual(g->transform().position(), Vec3{0, 5, 0}));
}

TEST(Scenes, ReplaceDestroysAllButKeptAndKeepUsesRoot) {
    Headless h;
    SceneObject* app = createObject("App");
    SceneObject* child = createObject("Console", app);
    // Console is not a root, so the call warns and keeps its root, App, with everything under it.
    keepAcrossScenes(child);
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "not a root"), 1);
    Ref<SceneObject> gone(createObject("Level"));
    h.world().replaceScenes("next", 1, [](Scene&) { createObject("Fresh"); });
    // No frame has run: replaceScenes() has destroyed the old object and filled the new scene by
    // the time it returns.
    EXPECT_FALSE(gone);
    EXPECT_EQ(findByName("App"), app);
    EXPECT_NE(findByName("Fresh"), nullptr);
    EXPECT_EQ(h.world().activeScene().name(), "next");
    EXPECT_EQ(app->scene(), &h.world().keptSet());
}

}  // namespace
