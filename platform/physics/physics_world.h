#pragma once

// The bridge to Box2D: one b2World per engine (an engine service), the registries of bodies, colliders and
// joints, the fixed-step hook, contact pairs and their events. Internal to platform/physics.

#include <box2d/box2d.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/base/ref.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"

namespace engine::phys {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
// The body angle an object's transform gives, in degrees.
float bodyAngleDegrees(const Transform& t);
inline constexpr float kStepSeconds = 0.02f;

inline Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

struct PairKey {
    int64_t a = 0, b = 0;  // collider instance ids, a < b
    auto operator<=>(const PairKey&) const = default;
};
PairKey pairKey(const Collider& x, const Collider& y);

// Object-local to body space: p -> x * p.x + y * p.y + t.
struct Affine2 {
    Vec2 x{1, 0}, y{0, 1}, t;
    Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + t; }
    float det() const { return cross(x, y); }
};

// Components by instance id, kept sorted: iteration order is creation order and never depends on addresses.
template <class T>
class IdList {
   public:
    using Entry = std::pair<int64_t, T*>;
    void insert(int64_t id, T* p) {
        auto it = lower(id);
        if (it != items_.end() && it->first == id)
            it->second = p;
        else
            items_.insert(it, {id, p});
    }
    void erase(int64_t id) {
        auto it = lower(id);
        if (it != items_.end() && it->first == id) items_.erase(it);
    }
    T* find(int64_t id) const {
        auto it = std::lower_bound(items_.begin(), items_.end(), id,
                                   [](const Entry& e, int64_t v) { return e.first < v; });
        return it != items_.end() && it->first == id ? it->second : nullptr;
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    size_t size() const { return items_.size(); }

   private:
    typename std::vector<Entry>::iterator lower(int64_t id) {
        return std::lower_bound(items_.begin(), items_.end(), id,
                                [](const Entry& e, int64_t v) { return e.first < v; });
    }
    std::vector<Entry> items_;
};

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
   public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made on first use; find() gives null when there is none.
    static PhysicsWorld& get();
    static PhysicsWorld* find();

    b2World& world() { return world_; }
    // How many times colliders' fixtures were made (tests, tools).
    int64_t fixtureBuilds() const { return fixtureBuilds_; }
    // Collider pairs begun or ended touching so far (benchmarks tell frames with contact changes).
    uint64_t touchChanges() const { return touchEdits_; }
    const PhysicsSettings& settings() const { return settings_; }
    void applySettings(const PhysicsSettings& s);
    void setGravity(Vec2 g);
    void setLayersCollide(int a, int b, bool collide);
    void setQueriesSeeTriggers(bool on) { settings_.queriesSeeTriggers = on; }

    // Bodies.
    void bodyEnabled(Body2D& b);
    void bodyDisabled(Body2D& b);
    void bodyDestroyed(Body2D& b);
    void applyMass(Body2D& b);
    void kindChanged(Body2D& b);
    void freezeChanged(Body2D& b);
    void bodyMaterialChanged(Body2D& b);
    void teleport(Body2D& b, Vec2 position, float degrees);
    static bool bodyLive(const Body2D& b);

    // Colliders.
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderDestroyed(Collider& c);
    void rebuild(Collider& c);
    void markDirty(Collider& c);
    // Rebuilds colliders whose shape fields changed (sync does this too).
    void flushDirty();
    void updateMaterial(Collider& c);
    void materialChanged(const PhysicsMaterial* m);

    // Joints.
    void jointEnabled(Joint2D& j);
    void jointDisabled(Joint2D& j);
    void jointDestroyed(Joint2D& j);
    void refreshJoint(Joint2D& j);
    void recreateJoint(Joint2D& j);
    void updateJointInPlace(Joint2D& j);

    // Ignored pairs.
    void setPairIgnored(Collider& a, Collider& b, bool ignored);
    bool isPairIgnored(const Collider& a, const Collider& b) const;
    void setPairsIgnored(std::span<Collider* const> a, std::span<Collider* const> b, bool ignored);

    // Frame work.
    void step();
    // Pushes transform, layer and shape changes into Box2D.
    void sync();
    // Delivers queued contact events now unless a step runs or sync holds them.
    void flushNow();

    // Queries (queries.cpp).
    std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    std::vector<Collider*> overlapPointAll(Vec2 p, LayerMask mask);
    std::vector<RayHit3D> ray3DHits(const Ray& ray, float maxDistance, LayerMask mask);
    static bool queryVisible(const Collider& c, LayerMask mask, bool seeTriggers);

    // Logs at most once per second per key (a body, a collider).
    bool rateLimited(const void* key);

   private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Ref<Collider> ra, rb;
        int touching = 0;
        uint64_t seq = 0;
        int64_t enterStep = 0;
        bool trigger = false;
        std::vector<b2Contact*> contacts;
    };
    struct Event {
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider> a, b;
        Vec2 relVelA;    // a's body velocity minus b's at the first point
        Vec2 normalToA;  // from b toward a
        int pointCount = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
    };

    // b2ContactListener / b2ContactFilter.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // The data layer reads layer names in masks written as name lists.
    void publishLayerNames() const;
    // Around every call that may end pairs: its Exits go out when it returns, to both sides while they
    // still exist, even when the call comes from a contact handler.
    struct EndScope {
        explicit EndScope(PhysicsWorld& w) : world(w), mark(w.queue_.size()) {}
        ~EndScope() { world.flushFrom(mark); }
        EndScope(const EndScope&) = delete;
        EndScope& operator=(const EndScope&) = delete;
        PhysicsWorld& world;
        size_t mark;
    };
    void flushFrom(size_t mark);
    // Queues fn while the world steps (true); the callable is made only then.
    template <class Fn>
    bool defer(Fn&& fn) {
        if (!world_.IsLocked()) return false;
        deferred_.emplace_back(std::forward<Fn>(fn));
        return true;
    }
    void runDeferred();
    void createBody(Body2D& b);
    void poseFromTransform(Body2D& b);
    void checkPlacement(Collider& c);
    bool reshapeInPlace(Collider& c, const Affine2& toBody);
    Body2D* nearestBody(const Collider& c) const;
    // Changes whenever nearestBody may answer differently: a parent, a component or a body's end changed.
    uint64_t hostStamp() const;
    bool wantsFixtures(const Collider& c) const;
    void clearFixtures(Collider& c);
    void releaseOwnBody(Collider& c);
    void buildFixtures(Collider& c, b2Body* host, const Affine2& toBody, bool staticHost);
    void refilter(Collider& c, bool findNew);
    void requestNewContacts(b2Body* body);
    void refreshJointsOf(const Body2D* b);
    void destroyJoint(Joint2D& j);
    void writeBack();
    void recordStamps();
    void prepareMoves();
    void finishMoves();
    void dispatchStep();
    void drainQueue();
    void deliver(const Event& e);
    void deliverSide(const Event* e, const Pair* stay, Collider& own, Collider& other, bool isA);
    void fillStay(const Pair& p, Collider& own, Collision& rec);
    // Whether o (the collider's object, slot 0, or its body's, slot 1) has listeners for trigger or
    // collision events.
    bool listens(const Collider& c, int slot, const SceneObject& o, bool trigger) const;
    bool sideListens(const Collider& own, bool exit, bool trigger) const;

    PhysicsSettings settings_;
    b2World world_;
    int64_t fixtureBuilds_ = 0;
    b2Body* ground_ = nullptr;
    uint64_t hook_ = 0;

    IdList<Body2D> bodies_;
    IdList<Collider> colliders_;
    IdList<Joint2D> joints_;
    std::vector<Body2D*> writeOrder_;
    std::vector<Ref<Collider>> dirty_;
    bool orderDirty_ = true;
    uint64_t lastGlobalStamp_ = ~0ull;
    uint64_t bodyEdits_ = 0;  // bodies enabled or ending

    std::set<PairKey> ignored_;
    std::map<PairKey, Pair> pairs_;
    std::map<uint64_t, Pair*> touchOrder_;  // touching pairs by creation; map nodes do not move
    // Nodes of ended pairs, reused by the next contact begins.
    std::vector<std::map<PairKey, Pair>::node_type> freePairs_;
    std::vector<std::map<uint64_t, Pair*>::node_type> freeOrder_;
    Pair& pairFor(const PairKey& key);
    std::vector<Event> queue_;
    size_t queueHead_ = 0;
    uint64_t nextSeq_ = 0;
    uint64_t touchEdits_ = 0;  // changes of touchOrder_
    int64_t stepIndex_ = 0;
    bool inStep_ = false;
    bool dispatching_ = false;
    int hold_ = 0;  // while > 0, events wait (sync runs no user code)
    int deliverDepth_ = 0;
    Collision scratch_;
    std::vector<Ref<Component>> receivers_;

    std::vector<std::function<void()>> deferred_;
    std::map<const void*, double> lastWarning_;
};

}  // namespace engine::phys
