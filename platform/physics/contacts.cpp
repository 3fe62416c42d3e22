// Contact pairs per collider pair, their Enter / Stay / Exit events, and delivery to both sides.
#include <algorithm>

#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/distance_joint.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/spring_joint.h"
#include "platform/physics/wheel_joint.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace engine::phys {
namespace {

// The first world point of a contact and the normal from the fixture-B side toward `own`.
void readManifold(b2Contact* k, const Collider& own, int& count, Vec2* points, float* separations,
                  Vec2& normal) {
    // Both arrays need room for two entries, the most a Box2D manifold holds. Entries from count
    // upward stay unwritten, so callers must loop to count.
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    count = k->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
        points[i] = fromB2(wm.points[i]);
        separations[i] = wm.separations[i];
    }
    // Box2D's normal points from fixture A to fixture B.
    Vec2 n = fromB2(wm.normal);
    // With A on the left and B on the right, Box2D gives (1, 0). When own is A the result is (-1,
    // 0), and when own is B it stays (1, 0), so either way it points toward own.
    normal = colliderOf(k->GetFixtureA()) == &own ? -n : n;
}

// Whatever is not fixture A's collider is taken for fixture B's, so c must be one of the contact's
// two colliders.
b2Body* bodyOf(const Collider& c, b2Contact* k) {
    return colliderOf(k->GetFixtureA()) == &c ? k->GetFixtureA()->GetBody() : k->GetFixtureB()->GetBody();
}

// Own minus other at one world point, spin included: own moving right at 3 and other at 1 gives 2
// to the right.
Vec2 relativeVelocityAt(b2Body* own, b2Body* other, Vec2 p) {
    return fromB2(own->GetLinearVelocityFromWorldPoint(toB2(p))) -
           fromB2(other->GetLinearVelocityFromWorldPoint(toB2(p)));
}

// The bridge's own components never listen; anything else overriding a contact callback does.
bool isPhysicsType(const ComponentType& t) {
    static const ComponentType* const types[] = {
        &Body2D::staticType(),          &BoxCollider::staticType(),  &CircleCollider::staticType(),
        &PolygonCollider::staticType(), &EdgeCollider::staticType(), &FixedJoint::staticType(),
        &HingeJoint::staticType(),      &SpringJoint::staticType(),  &DistanceJoint::staticType(),
        &WheelJoint::staticType()};
    for (const ComponentType* p : types)
        if (p == &t) return true;
    return false;
}

bool receives(const Component& c, bool trigger) {
    // The flag tests come first, so the walk through the bridge's types runs only for live
    // components that override the wanted callback.
    const ComponentType& t = c.type();
    return !c.destroyed() && (t.callbacks & (trigger ? kCallOverlap : kCallCollide)) && !isPhysicsType(t);
}

}  // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    if (!a || !b) return false;
    if (!a->live_ || !b->live_) return false;
    if (!settings_.layersCollide(a->layer_, b->layer_)) return false;
    // The ignored_ lookup runs only when both counts are above zero, so an entry there has no
    // effect while either collider's count is 0.
    if (a->ignoreCount_ > 0 && b->ignoreCount_ > 0 && ignored_.count(pairKey(*a, *b))) return false;
    return true;
}

// Box2D reports each fixture pair, while events go out per collider pair, so a Pair counts its
// contacts and only the first raises Enter. A shape of two fixtures landing on one floor fixture
// gives two calls, touching goes 1 then 2, and one Enter is queued.
void PhysicsWorld::BeginContact(b2Contact* k) {
    Collider* ca = colliderOf(k->GetFixtureA());
    Collider* cb = colliderOf(k->GetFixtureB());
    if (!ca || !cb) return;
    PairKey key = pairKey(*ca, *cb);
    Pair& p = pairFor(key);
    if (p.touching == 0) {
        // The sides follow the key and not Box2D's fixture order, so the same two colliders take
        // the same sides in every event of the pair.
        bool aFirst = ca->instanceId() == key.a;
        p.a = aFirst ? ca : cb;
        p.b = aFirst ? cb : ca;
        p.ra = p.a;
        p.rb = p.b;
        // Sequence numbers only grow and are not reused. dispatchStep depends on this to find its
        // place again and to tell new pairs from old.
        p.seq = ++nextSeq_;
        p.enterStep = stepIndex_;
        // The first contact settles this for the whole touch; the Stay and Exit events reuse the
        // stored value.
        p.trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
        // touchOrder_ entries are recycled: an extracted map node may be given a new key, which
        // saves an allocation per touch. The stored pointer holds because map nodes keep their
        // address when others come and go.
        if (freeOrder_.empty()) {
            touchOrder_[p.seq] = &p;
        } else {
            auto node = std::move(freeOrder_.back());
            freeOrder_.pop_back();
            node.key() = p.seq;
            node.mapped() = &p;
            touchOrder_.insert(std::move(node));
        }
        ++touchEdits_;
        Event e;
        e.phase = Phase::Enter;
        e.trigger = p.trigger;
        e.a = p.ra;
        e.b = p.rb;
        if (!p.trigger) {
            // Captured before the solve: the approach, not the bounce.
            readManifold(k, *p.a, e.pointCount, e.points, e.separations, e.normalToA);
            // Without manifold points the velocity is taken at the centre of side a's body.
            Vec2 at = e.pointCount > 0 ? e.points[0] : fromB2(bodyOf(*p.a, k)->GetWorldCenter());
            e.relVelA = relativeVelocityAt(bodyOf(*p.a, k), bodyOf(*p.b, k), at);
        }
        // Queued rather than delivered, because Box2D locks its world during this callback in a
        // step and handlers could not create or destroy bodies there.
        queue_.push_back(e);
    }
    ++p.touching;
    p.contacts.push_back(k);
}

void PhysicsWorld::EndContact(b2Contact* k) {
    Collider* ca = colliderOf(k->GetFixtureA());
    Collider* cb = colliderOf(k->GetFixtureB());
    if (!ca || !cb) return;
    auto it = pairs_.find(pairKey(*ca, *cb));
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    auto at = std::find(p.contacts.begin(), p.contacts.end(), k);
    // A contact that was not recorded must not lower the count, so touching and the list's length
    // stay equal.
    if (at == p.contacts.end()) return;
    p.contacts.erase(at);
    if (--p.touching > 0) return;
    // touchOrder_ holds a raw pointer to this Pair, so its entry has to go before the Pair is
    // retired to freePairs_ below.
    if (auto node = touchOrder_.extract(p.seq)) freeOrder_.push_back(std::move(node));
    ++touchEdits_;
    // An Exit carries no points or velocity; deliverSide works out the velocity when the event
    // goes out.
    Event e;
    e.phase = Phase::Exit;
    e.trigger = p.trigger;
    e.a = p.ra;
    e.b = p.rb;
    queue_.push_back(e);
    freePairs_.push_back(pairs_.extract(it));  // kept for the next begin, contact list and all
}

PhysicsWorld::Pair& PhysicsWorld::pairFor(const PairKey& key) {
    auto it = pairs_.find(key);
    if (it != pairs_.end()) return it->second;
    if (freePairs_.empty()) {
        Pair& p = pairs_[key];
        p.contacts.reserve(4);  // room for a pair's several contacts, kept while the node is reused
        return p;
    }
    // A reused node gets a fresh Pair, so touching starts over and BeginContact sees a new touch.
    // Only the contact list's buffer is carried across, emptied but with its capacity.
    auto node = std::move(freePairs_.back());
    freePairs_.pop_back();
    std::vector<b2Contact*> contacts = std::move(node.mapped().contacts);
    contacts.clear();
    node.key() = key;
    node.mapped() = Pair{};
    node.mapped().contacts = std::move(contacts);
    return pairs_.insert(std::move(node)).position->second;
}

// mark is a position in queue_, and events from there on belong to the caller. During a step or a
// hold nothing goes out and the events stay queued. Outside a dispatch the whole queue is flushed,
// earlier events included.
void PhysicsWorld::flushFrom(size_t mark) {
    if (inStep_ || hold_ > 0 || mark >= queue_.size()) return;
    if (!dispatching_) {
        flushNow();
        return;
    }
    // Inside a dispatch: what this call ended goes out now; earlier events keep their turn.
    std::vector<Event> mine(queue_.begin() + static_cast<std::ptrdiff_t>(mark), queue_.end());
    // Cut before delivering, so the outer drainQueue does not send these events again. With mark 3
    // and five events queued, events 3 and 4 go out now and the queue keeps 0 to 2.
    queue_.resize(mark);
    for (const Event& e : mine) deliver(e);
}

// The dispatching_ flag stops re-entry: a flush called from a handler returns at once, and the
// drainQueue loop already running picks up the new events.
void PhysicsWorld::flushNow() {
    if (inStep_ || dispatching_ || hold_ > 0 || queue_.empty()) return;
    dispatching_ = true;
    drainQueue();
    dispatching_ = false;
}

void PhysicsWorld::dispatchStep() {
    if (dispatching_) return;
    dispatching_ = true;
    drainQueue();
    // Stay for every pair that touched before this step, in pair-creation order. Handlers may end pairs
    // (they get no Stay) or queue events, which go out before the next pair.
    const uint64_t last = nextSeq_;
    auto it = touchOrder_.begin();
    // A pair begun by a handler during this walk gets a number above last and ends the loop: with
    // last at 40, pair 41 waits for a later step.
    while (it != touchOrder_.end() && it->first <= last) {
        // Kept by value, because once handlers run the Pair may be retired and its node reused for
        // another pair. From then on the number, not p, tells whether this touch still exists.
        const uint64_t seq = it->first;
        Pair* p = it->second;
        // Pairs without a listener on either side build nothing.
        if (p->enterStep == stepIndex_ ||
            (!sideListens(*p->a, false, p->trigger) && !sideListens(*p->b, false, p->trigger))) {
            ++it;
            continue;
        }
        // An unchanged touchEdits_ after the handlers proves that touchOrder_ was not altered, so
        // the iterator is still good and the lookup can be skipped.
        const uint64_t edits = touchEdits_;
        Collider* a = p->ra.get();
        Collider* b = p->rb.get();
        if (a && b) {
            deliverSide(nullptr, p, *a, *b, true);
            // The pair may have ended inside the first side's handlers.
            if ((touchEdits_ == edits || touchOrder_.count(seq)) && (a = p->ra.get()) && (b = p->rb.get()))
                deliverSide(nullptr, p, *b, *a, false);
            drainQueue();
        }
        // After an edit the iterator may point at an extracted node, so the walk resumes by key:
        // if pair 7 ended, upper_bound(7) gives the next pair still touching.
        it = touchEdits_ == edits ? std::next(it) : touchOrder_.upper_bound(seq);
    }
    dispatching_ = false;
}

void PhysicsWorld::drainQueue() {
    while (queueHead_ < queue_.size()) {
        // An index and a copy are used because a handler's push_back may reallocate queue_. The
        // queue is cleared only once the head has caught up with its end.
        Event e = queue_[queueHead_++];  // handlers may add to the queue
        deliver(e);
    }
    queue_.clear();
    queueHead_ = 0;
}

void PhysicsWorld::deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    deliverSide(&e, nullptr, *a, *b, true);
    // The first side's handlers may have destroyed either collider, so both are looked up again
    // before the second side is told.
    a = e.a.get();
    b = e.b.get();
    if (a && b) deliverSide(&e, nullptr, *b, *a, false);
}

// Answers from a cache per collider and slot, where slot 0 is the collider's own object and slot 1
// its body's. The cache is rebuilt when the object, the component count or the last component's id
// differs. A component destroyed since then may still be listed, so deliverSide tests each one
// again.
bool PhysicsWorld::listens(const Collider& c, int slot, const SceneObject& o, bool trigger) const {
    auto& cache = c.listen_[slot];
    auto& comps = o.components();
    int64_t lastId = comps.empty() ? 0 : comps.back()->instanceId();
    if (cache.object != &o || cache.count != comps.size() || cache.lastId != lastId) {
        cache.object = &o;
        cache.count = comps.size();
        cache.lastId = lastId;
        // Both lists, 0 for collide and 1 for overlap, are rebuilt together because they share one
        // cache key.
        for (int k = 0; k < 2; ++k) {
            cache.receivers[k].clear();
            for (auto& comp : comps)
                if (receives(*comp, k == 1)) cache.receivers[k].emplace_back(comp.get());
        }
    }
    return !cache.receivers[trigger ? 1 : 0].empty();
}

// Exit skips the active test, so an object switched off while touching still hears that the touch
// ended.
bool PhysicsWorld::sideListens(const Collider& own, bool exit, bool trigger) const {
    const SceneObject& o = own.object();
    if ((exit || o.isActiveInTree()) && listens(own, 0, o, trigger)) return true;
    if (!own.attached_) return false;
    const SceneObject& bo = own.attached_->object();
    // A body on the collider's own object is already covered by slot 0 and must not count twice.
    return &bo != &o && (exit || bo.isActiveInTree()) && listens(own, 1, bo, trigger);
}

// Gathers the points of all solid contacts but takes the velocity from the first one only. Two
// contacts of two points each give four entries.
void PhysicsWorld::fillStay(const Pair& p, Collider& own, Collision& rec) {
    bool first = true;
    for (b2Contact* k : p.contacts) {
        if (k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
        int count = 0;
        Vec2 pts[2];
        float sep[2];
        Vec2 n;
        readManifold(k, own, count, pts, sep, n);
        for (int i = 0; i < count; ++i) rec.contacts.push_back({pts[i], n, sep[i]});
        if (first) {
            b2Body* mine = bodyOf(own, k);
            b2Body* theirs = mine == k->GetFixtureA()->GetBody() ? k->GetFixtureB()->GetBody()
                                                                 : k->GetFixtureA()->GetBody();
            rec.relativeVelocity =
                relativeVelocityAt(mine, theirs, count > 0 ? pts[0] : fromB2(mine->GetWorldCenter()));
            first = false;
        }
    }
}

// Exactly one of e and stay is set: e for Enter and Exit, stay for Stay.
void PhysicsWorld::deliverSide(const Event* e, const Pair* stay, Collider& own, Collider& other, bool isA) {
    SceneObject* objects[2] = {&own.object(), nullptr};
    if (own.attached_ && &own.attached_->object() != objects[0]) objects[1] = &own.attached_->object();
    const Phase phase = e ? e->phase : Phase::Stay;
    const bool trigger = e ? e->trigger : stay->trigger;
    if (!sideListens(own, phase == Phase::Exit, trigger)) return;

    Collision nested;
    // scratch_ keeps its contact buffer between deliveries. A delivery started inside a handler
    // uses its own record, since the outer handlers are still reading scratch_.
    Collision& rec = deliverDepth_ == 0 ? scratch_ : nested;  // a handler may end pairs inside its call
    if (!trigger) {
        rec.other = &other;
        rec.own = &own;
        rec.object = &other.object();
        rec.body = other.attached_;
        rec.contacts.clear();
        rec.relativeVelocity = {};
        if (phase == Phase::Enter) {
            for (int i = 0; i < e->pointCount; ++i)
                rec.contacts.push_back({e->points[i], isA ? e->normalToA : -e->normalToA, e->separations[i]});
            rec.relativeVelocity = isA ? e->relVelA : -e->relVelA;
        } else if (phase == Phase::Stay) {
            fillStay(*stay, own, rec);
        } else {
            // The contact is gone by now, so this is the difference of the bodies' current
            // velocities, with a missing body counted as at rest.
            Body2D* mine = own.attached_;
            Body2D* theirs = other.attached_;
            rec.relativeVelocity =
                (mine ? mine->velocity() : Vec2{}) - (theirs ? theirs->velocity() : Vec2{});
        }
    }

    Ref<Collider> otherRef(&other);
    Ref<Collider> ownRef(&own);
    for (int slot = 0; slot < 2; ++slot) {
        SceneObject* o = objects[slot];
        // Tested again for each slot, because the handlers of the first object may have switched
        // off the second.
        if (!o || (phase != Phase::Exit && !o->isActiveInTree())) continue;
        std::vector<Ref<Component>> list;
        // Taking the buffer out of the member lets a nested delivery fill its own list without
        // touching the one being walked here. It is handed back empty below.
        list.swap(receivers_);
        list.clear();
        // The side's listeners as the collider's cache holds them (a handler may change the components,
        // and the cache, while this copy is walked); read afresh when the first handlers took the collider.
        if (Collider* me = ownRef.get()) {
            if (listens(*me, slot, *o, trigger)) {
                const auto& cached = me->listen_[slot].receivers[trigger ? 1 : 0];
                list.assign(cached.begin(), cached.end());
            }
        } else {
            for (auto& c : o->components())
                if (receives(*c, trigger)) list.emplace_back(c.get());
        }
        for (auto& r : list) {
            Component* c = r.get();
            Collider* oc = otherRef.get();
            // An earlier handler in this list may have destroyed this listener or the other
            // collider.
            if (!c || c->destroyed() || !oc) continue;
            ++deliverDepth_;
            if (trigger)
                World::current().guarded(*c, "onOverlap", [&] { c->onOverlap(phase, *oc); });
            else
                World::current().guarded(*c, "onCollide", [&] { c->onCollide(phase, rec); });
            --deliverDepth_;
        }
        list.clear();
        receivers_.swap(list);
    }
}

}  // namespace engine::phys
