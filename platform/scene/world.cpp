// The world: objects, components and scenes of one engine. Sections, in order (each under its banner):
//   the world's lifetime, the current world and the component basics;
//   Objects: creating, naming, parenting, activating;
//   Instantiate: deep copies of prototypes and templates, references remapped inside the copy;
//   Scenes: loaded scenes and the active one;
//   Destroy: deferred to the end of the frame, or at once;
//   Searches: by name, tag, path and type.
#include "platform/scene/world.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

#include "platform/base/log.h"

namespace engine {
namespace {
// Set by the first World constructed while it is null, replaced by makeCurrent() and cleared by
// the destructor of whichever world it points to. A second World therefore does not take over
// until makeCurrent() is called on it.
World* gWorld = nullptr;

// Walks the tree with an explicit stack, so depth is not limited by the call stack. Children are
// pushed last to first so they come off in order: for root A with children B and C, C is pushed,
// then B, and the output is A, B, B's subtree, C. Parents always precede their children, which the
// passes computing activeInTree_ rely on. The stack is cleared here, but out is appended to, so
// several roots can be collected into one list.
void preOrder(SceneObject* root, std::vector<SceneObject*>& out, std::vector<SceneObject*>& stack) {
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

void preOrder(SceneObject* root, std::vector<SceneObject*>& out) {
    std::vector<SceneObject*> stack;
    preOrder(root, out, stack);
}
}  // namespace

// For a component type Door that throws "bad" in onStart on object Hall, the line reads: exception
// in Door.onStart on 'Hall': bad.
void logCallbackException(Component& c, const char* what, const char* message) {
    log::exception(std::string("exception in ") + c.typeName() + "." + what + " on '" + c.object().name() +
                   "': " + message);
}

World::World() {
    if (!gWorld) gWorld = this;
    // The kept scene lives outside scenes_ under the reserved id -1, so replaceScenes(), which
    // empties scenes_, does not touch it. sceneById() handles that id separately.
    kept_ = std::make_unique<Scene>();
    kept_->name_ = "DontDestroyOnLoad";
    kept_->id_ = -1;
    auto s = std::make_unique<Scene>();
    s->id_ = nextSceneId_++;
    activeSceneId_ = s->id_;
    scenes_.push_back(std::move(s));
    // Until another clock is installed, time stands at 0, so a delayed destroy() gets its delay
    // itself as the due time.
    scaledNow_ = [] { return 0.0; };
}

World::~World() {
    // Free without callbacks: the engine is going away.
    std::vector<SceneObject*> all;
    for (auto& s : scenes_)
        for (auto* r : s->roots_) preOrder(r, all);
    for (auto* r : kept_->roots_) preOrder(r, all);
    for (auto* p : prototypes_) preOrder(p, all);
    for (auto* o : deadObjects_) all.push_back(o);
    // Sorting puts equal pointers side by side for unique(), so an object reached through more
    // than one list is deleted once.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (auto* o : all) delete o;
    if (gWorld == this) gWorld = nullptr;
}

World& World::current() {
    if (!gWorld) {
        // Code run without an engine gets a world of its own rather than a crash.
        static World* fallback = nullptr;
        log::error("no engine is running; creating a standalone world");
        // The constructor sets gWorld because it is null here, which is what makes the return
        // below valid. Later calls find gWorld set and skip this branch.
        fallback = new World();
        (void)fallback;
    }
    return *gWorld;
}
bool World::exists() { return gWorld != nullptr; }
void World::makeCurrent() { gWorld = this; }

// Live counts over every engine of the process; atomic, as loaders may build off the main thread.
namespace {
std::atomic<int64_t> gLiveObjects{0};
std::atomic<int64_t> gLiveComponents{0};
}  // namespace

// Relaxed order is enough because these are plain tallies: no other data is published through
// them, and each increment is still atomic.
SceneObject::SceneObject() : transform_(*this) { gLiveObjects.fetch_add(1, std::memory_order_relaxed); }
SceneObject::~SceneObject() { gLiveObjects.fetch_sub(1, std::memory_order_relaxed); }
Component::Component() { gLiveComponents.fetch_add(1, std::memory_order_relaxed); }
Component::~Component() { gLiveComponents.fetch_sub(1, std::memory_order_relaxed); }
int64_t World::liveObjects() { return gLiveObjects.load(std::memory_order_relaxed); }
int64_t World::liveComponents() { return gLiveComponents.load(std::memory_order_relaxed); }

Transform& Component::transform() const { return object_->transform(); }
// Prototypes report false even when every flag is on, because their components are templates and
// get no callbacks.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->isActiveInTree() && !object_->isPrototype();
}
// A component of a prototype, or one with no object yet, just has its flag written. Others go
// through the world, which also runs onEnable or onDisable when the object's state calls for it.
void Component::setEnabled(bool on) {
    if (World::exists() && object_ && !object_->isPrototype())
        World::current().setEnabled(*this, on);
    else
        enabled_ = on;
}
void SceneObject::setActive(bool on) { World::current().setActive(*this, on); }
void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0-31; unchanged");
        return;
    }
    layer_ = layer;
}
Scene* SceneObject::scene() const { return World::current().sceneOf(*this); }
Component* SceneObject::addByType(const ComponentType& type) { return World::current().attach(*this, type); }

HandleTable::Id handleOf(const SceneObject* o) { return o->handle_; }
HandleTable::Id handleOf(const Component* c) { return c->handle_; }

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject* World::newObject(std::string name, SceneObject* parent, SceneObject::State state) {
    auto* o = new SceneObject();
    o->name_ = std::move(name);
    o->instanceId_ = nextInstanceId_++;
    o->handle_ = HandleTable::allocate(o, HandleTable::Kind::Object);
    o->state_ = state;
    if (parent) {
        o->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o->transform_);
        o->activeInTree_ = parent->activeInTree_ && o->activeSelf_;
    }
    return o;
}

// A bad parent is dropped with an error and the object becomes a root instead, so the call still
// returns an object. During a scene build the object stays in the Building state, and a root is
// noted in buildRoots_ so that replaceScenes() can bring it live once the builder has returned.
SceneObject* World::createObject(std::string name, SceneObject* parent) {
    if (parent && (parent->destroyed_ || parent->isPrototype())) {
        log::error("createObject: parent of '" + name + "' is destroyed or a prototype");
        parent = nullptr;
    }
    if (building_ > 0) {
        SceneObject* o = newObject(std::move(name), parent, SceneObject::State::Building);
        if (!parent) {
            addRoot(*o, buildingSceneId_);
            buildRoots_.push_back(o);
        }
        return o;
    }
    SceneObject* o = newObject(std::move(name), parent, SceneObject::State::Building);
    if (!parent) addRoot(*o, activeSceneId_);
    goLive(o, parent ? 0 : activeSceneId_);
    runCreation(o);
    return o;
}

// Prototype trees are kept in prototypes_ and never pass through goLive(), so searches and frame
// callbacks do not see them. instantiate() copies them and adopt() turns one into scene content. A
// prototype's parent must itself be a prototype, otherwise the new one becomes a root.
SceneObject* World::createPrototype(std::string name, SceneObject* parent) {
    if (parent && !parent->isPrototype()) {
        log::error("createPrototype: parent of '" + name + "' is not a prototype");
        parent = nullptr;
    }
    SceneObject* o = newObject(std::move(name), parent, SceneObject::State::Prototype);
    if (!parent) prototypes_.push_back(o);
    return o;
}

// Switches a built tree to Live without running callbacks: it settles activeInTree_ from the top
// down, lists each object for searches and registers its components for the frame phases. Call it
// once per tree, since listing_ is appended to without a duplicate check, and follow it with
// runCreation().
void World::goLive(SceneObject* root, int /*sceneId*/) {
    std::vector<SceneObject*> tree;
    preOrder(root, tree);
    for (SceneObject* o : tree) {
        o->state_ = SceneObject::State::Live;
        SceneObject* p = o->transform_.parent_ ? &o->transform_.parent_->object() : nullptr;
        o->activeInTree_ = o->activeSelf_ && (!p || p->activeInTree_);
        listing_.push_back(o);
        for (auto& c : o->components_)
            if (!c->destroyed_) registerLists(*c);
    }
}

// Runs onCreate over a live tree in pre-order. Objects and components are held as Refs and
// rechecked before use, because one onCreate may destroy or deactivate others that come later.
// Components on inactive objects are skipped here and created by refreshActive() when their object
// first becomes active.
void World::runCreation(SceneObject* root) {
    std::vector<SceneObject*> tree;
    preOrder(root, tree);
    std::vector<Ref<SceneObject>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        SceneObject* o = r.get();
        if (!o || o->destroyed_ || !o->activeInTree_ || o->state_ != SceneObject::State::Live) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || c->destroyed_ || c->created_) continue;
            // An onCreate on this object may have switched it off. The remaining components then
            // wait for the next activation.
            if (!o->activeInTree_) break;
            createComponent(*c);
        }
    }
}

void World::createComponent(Component& c) {
    if (c.created_) return;
    // Set before the callback so that re-entry, such as onCreate switching its own object off and
    // on again, cannot run onCreate twice.
    c.created_ = true;
    Ref<Component> self(&c);
    guarded(c, "onCreate", [&] { c.onCreate(); });
    // onCreate may destroy its own component, and the Ref goes empty once the handle is released.
    // If onCreate already caused the component to be enabled, enableComponent() below returns at
    // once through enableCalled_.
    if (!self || c.destroyed_) return;
    if (c.enabled_ && c.object_->activeInTree_) enableComponent(c);
}

void World::enableComponent(Component& c) {
    // enableCalled_ pairs the callbacks: onEnable runs only when the last one was onDisable or
    // there was none, and onDisable only after onEnable. This lets setEnabled(), refreshActive()
    // and the destroy paths call these two methods without checking what ran before.
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_) queueStart(c);
}

void World::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    // A type without a start callback counts as started at once. dispatch() skips components whose
    // started_ is false, so without this they would never get their frame callbacks.
    if (!(c.type().callbacks & kCallStart)) {
        c.started_ = true;
        return;
    }
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void World::runPendingStarts() {
    if (pendingStarts_.empty()) return;
    // The two buffers are kept so a frame with a component still waiting allocates nothing; a call from
    // inside an onStart (nothing does that today) takes fresh ones.
    std::vector<Component*> ownBatch, ownKeep;
    const bool nested = startsRunning_;
    std::vector<Component*>& batch = nested ? ownBatch : startBatch_;
    std::vector<Component*>& keep = nested ? ownKeep : startKeep_;
    startsRunning_ = true;
    batch.clear();
    keep.clear();
    // Taking the whole queue leaves pendingStarts_ empty, so components queued by an onStart land
    // there and wait for the next call instead of extending this loop.
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
        if (!c || c->destroyed_) continue;
        if (!c->enabled_ || !c->object_->activeInTree_) {
            keep.push_back(c);
            continue;
        }
        // Both flags change before the callback, so a component that is disabled and enabled again
        // inside its own onStart is not queued a second time.
        c->startQueued_ = false;
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
    // Not yet enabled: they wait, ahead of what the starts just queued.
    keep.insert(keep.end(), pendingStarts_.begin(), pendingStarts_.end());
    pendingStarts_.swap(keep);
    batch.clear();
    keep.clear();
    // Restores the outer state: a nested call leaves the flag true for the call still running
    // above it, and the outermost call clears it.
    startsRunning_ = nested;
}

// Puts the component in the list of each phase its type asks for and remembers its index in
// listSlot_, where -1 means not listed. The slot check makes a second call harmless. The order of
// bits must match the CallbackList values, which dispatch() uses as indexes into lists_.
void World::registerLists(Component& c) {
    uint32_t mask = c.type().callbacks;
    static constexpr uint32_t bits[4] = {kCallFrame, kCallPhysicsStep, kCallLateFrame, kCallGui};
    for (int i = 0; i < 4; ++i)
        if ((mask & bits[i]) && c.listSlot_[i] < 0) {
            c.listSlot_[i] = static_cast<int>(lists_[i].size());
            lists_[i].push_back(&c);
        }
}

void World::unregisterLists(Component& c) {
    for (int i = 0; i < 4; ++i)
        if (c.listSlot_[i] >= 0) {
            // The slot is nulled rather than erased because dispatch() may be walking this list by
            // index, and erasing would shift later components under it. compact() closes the
            // holes.
            lists_[i][c.listSlot_[i]] = nullptr;
            c.listSlot_[i] = -1;
            listHoles_ = true;
        }
    if (c.startQueued_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
}

// Runs one phase over its list. Entries are reached by index because a callback may add components
// and make the vector reallocate, which would invalidate iterators. Do not call compact() from
// inside a phase: it moves entries and frees components that the loop may still be using.
void World::dispatch(CallbackList which) {
    auto& list = lists_[static_cast<int>(which)];
    const size_t n = list.size();  // components added during the phase wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->enabled_ || !c->object_->activeInTree_ || !c->started_) continue;
        try {
            switch (which) {
                case CallbackList::Frame:
                    c->onFrame();
                    break;
                case CallbackList::PhysicsStep:
                    c->onPhysicsStep();
                    break;
                case CallbackList::LateFrame:
                    c->onLateFrame();
                    break;
                case CallbackList::Gui:
                    c->onGui();
                    break;
            }
        } catch (const std::exception& e) {
            // The callback may have destroyed its component before throwing. Its slot is null
            // then, and nothing is logged.
            if (list[i]) logCallbackException(*c, "frame callback", e.what());
        } catch (...) {
            if (list[i]) logCallbackException(*c, "frame callback", "unknown exception");
        }
    }
}

// Adds a new component to an object. On a live, active object onCreate and onEnable run before
// this returns. On a live but inactive one they wait for activation, and on a Building object for
// goLive() and runCreation(). Returns null if the object is destroyed or the type has no factory.
Component* World::attach(SceneObject& o, const ComponentType& type) {
    if (o.destroyed_) {
        log::error("add " + type.name + ": object '" + o.name_ + "' is destroyed");
        return nullptr;
    }
    if (!type.create) {
        log::error("add " + type.name + ": the type cannot be created");
        return nullptr;
    }
    Component* c = type.create();
    c->object_ = &o;
    c->instanceId_ = nextInstanceId_++;
    c->handle_ = HandleTable::allocate(c, HandleTable::Kind::Component);
    o.components_.emplace_back(c);
    ++structureStamp_;
    if (o.state_ == SceneObject::State::Live) {
        registerLists(*c);
        if (o.activeInTree_) createComponent(*c);
    }
    return c;
}

void World::setEnabled(Component& c, bool on) {
    if (c.enabled_ == on || c.destroyed_) return;
    c.enabled_ = on;
    // Only the flag changes while the object is not live, is inactive, or the component has not
    // been created. createComponent() and refreshActive() read enabled_ later and run onEnable
    // then if it is due.
    if (c.object_->state_ != SceneObject::State::Live || !c.object_->activeInTree_ || !c.created_) return;
    if (on)
        enableComponent(c);
    else
        disableComponent(c);
}

void World::refreshActive(SceneObject& root) {
    // Recompute activeInTree below root; then run enable / disable callbacks in pre-order. Callbacks may
    // come back here, so each nesting level keeps its own buffers.
    if (activeScratch_.size() <= static_cast<size_t>(activeDepth_))
        activeScratch_.push_back(std::make_unique<ActiveScratch>());
    // Each level's buffers sit behind a unique_ptr, so this reference stays valid when a nested
    // call grows activeScratch_.
    ActiveScratch& scratch = *activeScratch_[static_cast<size_t>(activeDepth_)];
    ++activeDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{activeDepth_};
    std::vector<SceneObject*>& tree = scratch.tree;
    tree.clear();
    preOrder(&root, tree, scratch.stack);
    auto& changed = scratch.changed;
    changed.clear();
    for (SceneObject* o : tree) {
        SceneObject* p = o->transform_.parent_ ? &o->transform_.parent_->object() : nullptr;
        bool now = o->activeSelf_ && (!p || p->activeInTree_);
        // All flags are settled before the first callback runs, so a callback sees the final state
        // of the whole tree. If A is switched on and its child B has activeSelf_ false, B stays
        // inactive and only A is recorded as changed.
        if (now != o->activeInTree_) changed.emplace_back(Ref<SceneObject>(o), now);
        o->activeInTree_ = now;
    }
    for (auto& [ref, on] : changed) {
        SceneObject* o = ref.get();
        if (!o || o->destroyed_ || o->state_ != SceneObject::State::Live) continue;
        auto& comps = scratch.comps;
        comps.clear();
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& cr : comps) {
            Component* c = cr.get();
            if (!c || c->destroyed_) continue;
            if (on) {
                // A callback may have flipped this object back through a nested refreshActive(),
                // which has already run the matching callbacks. Going on with the outdated
                // direction would enable components on an inactive object, or disable them on an
                // active one.
                if (!o->activeInTree_) break;
                if (!c->created_)
                    createComponent(*c);
                else if (c->enabled_)
                    enableComponent(*c);
            } else {
                if (o->activeInTree_) break;
                disableComponent(*c);
                if (onComponentStopped) onComponentStopped(*c);
            }
        }
    }
}

void World::setActive(SceneObject& o, bool on) {
    if (o.destroyed_ || o.activeSelf_ == on) {
        o.activeSelf_ = o.destroyed_ ? o.activeSelf_ : on;
        return;
    }
    o.activeSelf_ = on;
    // Objects that are not live get their flags recomputed but no callbacks. The walk starts from
    // the parent's current state and works downwards, as refreshActive() does.
    if (o.state_ != SceneObject::State::Live) {
        SceneObject* p = o.transform_.parent_ ? &o.transform_.parent_->object() : nullptr;
        std::vector<SceneObject*> tree;
        preOrder(&o, tree);
        for (SceneObject* x : tree) {
            SceneObject* xp = x == &o ? p : &x->transform_.parent_->object();
            x->activeInTree_ = x->activeSelf_ && (!xp || xp->activeInTree_);
        }
        return;
    }
    refreshActive(o);
}

Scene* World::sceneById(int id) const {
    if (id == -1) return kept_.get();
    for (auto& s : scenes_)
        if (s->id_ == id) return s.get();
    return nullptr;
}

// Climbs to the root because only a root's sceneId_ is maintained; a child's may be out of date.
// Prototypes belong to no scene and give null.
Scene* World::sceneOf(const SceneObject& o) const {
    const Transform* t = &o.transform_;
    while (t->parent_) t = t->parent_;
    if (t->object().state_ == SceneObject::State::Prototype) return nullptr;
    return sceneById(t->object().sceneId_);
}

// Needs activeSceneId_ to name a loaded scene. The constructor and replaceScenes() set it together
// with the scene they add.
Scene& World::activeScene() { return *sceneById(activeSceneId_); }

void World::removeRoot(SceneObject& o) {
    if (Scene* s = sceneById(o.sceneId_)) {
        auto& r = s->roots_;
        r.erase(std::remove(r.begin(), r.end(), &o), r.end());
    }
    if (o.state_ == SceneObject::State::Prototype)
        prototypes_.erase(std::remove(prototypes_.begin(), prototypes_.end(), &o), prototypes_.end());
}

void World::addRoot(SceneObject& o, int sceneId) {
    o.sceneId_ = sceneId;
    if (Scene* s = sceneById(sceneId)) s->roots_.push_back(&o);
}

void World::reparent(SceneObject& o, SceneObject* newParent) {
    // Looked up before unlinking, while the chain to the old root still exists. A child moved to
    // the top level thus becomes a root of the scene it was already in, not of the active one.
    Scene* oldScene = sceneOf(o);
    if (!o.transform_.parent_) removeRoot(o);
    o.transform_.detach();
    if (newParent) {
        o.transform_.parent_ = &newParent->transform_;
        newParent->transform_.children_.push_back(&o.transform_);
    } else if (o.state_ == SceneObject::State::Prototype) {
        prototypes_.push_back(&o);
    } else {
        addRoot(o, oldScene ? oldScene->id_ : activeSceneId_);
    }
    ++structureStamp_;
    if (o.state_ == SceneObject::State::Live)
        refreshActive(o);
    else {
        SceneObject* p = newParent;
        o.activeInTree_ = o.activeSelf_ && (!p || p->activeInTree_);
    }
}

void World::setRootIndex(SceneObject& o, int index) {
    Scene* s = sceneById(o.sceneId_);
    if (!s) return;
    auto& r = s->roots_;
    r.erase(std::remove(r.begin(), r.end(), &o), r.end());
    // The clamp comes after the removal, so index is the final position. With roots A, B, C,
    // moving A to 2 leaves B, C and inserts at the end, giving B, C, A; an index of 9 gives the
    // same result.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, &o);
}

// Moves a whole tree to the kept scene, which replaceScenes() does not destroy. Only roots carry a
// scene, so a child is replaced by its root and the entire tree is kept. Prototypes and trees
// already kept are left as they are.
void World::keepAcrossScenes(SceneObject* o) {
    if (!o || o->destroyed_) {
        log::error("keepAcrossScenes: the object is empty or destroyed");
        return;
    }
    if (o->transform_.parent_) {
        log::warning("keepAcrossScenes: '" + o->name_ + "' is not a root; keeping its root");
        o = &o->transform_.root().object();
    }
    if (o->state_ == SceneObject::State::Prototype || o->sceneId_ == -1) return;
    removeRoot(*o);
    addRoot(*o, -1);
}

// ---------------------------------------------------------------------------------------------
// Instantiate

namespace {
class RemapVisitor : public RefVisitor {
   public:
    std::unordered_map<uint64_t, HandleTable::Id> objects, components;
    // Packs slot and generation into one map key: slot 3 with generation 2 gives 3 * 2^32 + 2. The
    // generation tells apart successive users of the same slot.
    static uint64_t key(const HandleTable::Id& id) { return (uint64_t(id.slot) << 32) | id.generation; }
    void visit(RefBase& ref, bool isObject, bool (*)(Component*)) override {
        // The key leaves out the epoch, so a reference from another epoch could match an unrelated
        // object by slot and generation. Such references are left unchanged.
        if (ref.id.epoch != HandleTable::epoch()) return;
        auto& map = isObject ? objects : components;
        auto it = map.find(key(ref.id));
        if (it != map.end()) ref.id = it->second;
    }
};
}  // namespace

// Works in three passes: copy the tree while recording old-to-new handles, remap references inside
// the copy, then place it and bring it live. Remapping must wait for the full copy because a
// component may refer to an object or component visited later. A bad source gives null; a bad
// parent is dropped and the copy becomes a root.
SceneObject* World::instantiate(const SceneObject* source, SceneObject* parent, bool keepWorld) {
    if (!source || source->destroyed_) {
        log::error("instantiate: the source is empty or destroyed");
        return nullptr;
    }
    if (parent && (parent->destroyed_ || parent->isPrototype())) {
        log::error("instantiate: the parent is destroyed or a prototype");
        parent = nullptr;
    }
    RemapVisitor remap;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    // Copy the tree (iteratively, keeping child order) as objects that are not live yet.
    SceneObject* root = newObject(source->name_ + "(Clone)", nullptr, SceneObject::State::Building);
    std::vector<std::pair<const SceneObject*, SceneObject*>> stack{{source, root}};
    while (!stack.empty()) {
        auto [src, dst] = stack.back();
        stack.pop_back();
        pairs.emplace_back(src, dst);
        remap.objects[RemapVisitor::key(src->handle_)] = dst->handle_;
        dst->tag_ = src->tag_;
        dst->layer_ = src->layer_;
        dst->activeSelf_ = src->activeSelf_;
        dst->transform_.localPosition_ = src->transform_.localPosition_;
        dst->transform_.localRotation_ = src->transform_.localRotation_;
        dst->transform_.localScale_ = src->transform_.localScale_;
        for (auto& sc : src->components_) {
            // Destroyed components and types without a factory are left out of the copy. They get
            // no entry in the remap table, so a copied reference to one keeps its original target.
            if (sc->destroyed_ || !sc->type().create) continue;
            Component* dc = sc->type().create();
            dc->object_ = dst;
            dc->instanceId_ = nextInstanceId_++;
            dc->handle_ = HandleTable::allocate(dc, HandleTable::Kind::Component);
            dc->enabled_ = sc->enabled_;
            const FieldList* fl = sc->type().fields();
            void* s = sc->type().self(sc.get());
            void* d = dc->type().self(dc);
            for (auto& f : fl->fields) f.kind->copy(f.access(d), f.access(s));
            dst->components_.emplace_back(dc);
            remap.components[RemapVisitor::key(sc->handle_)] = dc->handle_;
        }
        auto& ch = src->transform_.children_;
        std::vector<SceneObject*> made;
        for (Transform* c : ch) {
            // All children are created in order here, and newObject() appends each one to dst,
            // which preserves sibling order. Pushing them in reverse below only makes the walk
            // itself pre-order.
            SceneObject* copy = newObject(c->object().name_, dst, SceneObject::State::Building);
            made.push_back(copy);
        }
        for (size_t i = ch.size(); i-- > 0;) stack.emplace_back(&ch[i]->object(), made[i]);
    }
    // Internal references point into the copy; outside ones stay.
    for (auto& [src, dst] : pairs)
        for (auto& dc : dst->components_) {
            void* d = dc->type().self(dc.get());
            for (auto& f : dc->type().fields()->fields)
                if (f.kind->visitRefs) f.kind->visitRefs(f.access(d), remap);
        }
    // Place the copy.
    if (parent) {
        Vec3 wp = source->transform_.position();
        Quat wr = source->transform_.rotation();
        root->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&root->transform_);
        // Turns the source's world position and rotation into values local to the parent: a source
        // at world (5,0,0) under an unrotated, unscaled parent at (2,0,0) gets local (3,0,0).
        // Scale is not adjusted. Without keepWorld the copied local pose is simply reread relative
        // to the new parent.
        if (keepWorld) {
            root->transform_.localPosition_ = parent->transform_.worldToLocal().multiplyPoint(wp);
            root->transform_.localRotation_ = (parent->transform_.rotation().inverse() * wr).normalized();
        }
    } else if (building_ > 0) {
        addRoot(*root, buildingSceneId_);
        buildRoots_.push_back(root);
    } else {
        addRoot(*root, activeSceneId_);
    }
    // The pose fields were written directly instead of through the setters, so the cached world
    // matrix has to be invalidated here.
    root->transform_.markDirty();
    // During a build the copy stays in the Building state and is brought live by whoever started
    // the build.
    if (building_ > 0 && !parent) return root;
    if (parent && parent->state_ != SceneObject::State::Live) {
        // Under a tree that is still being built: goes live with it.
        root->activeInTree_ = root->activeSelf_ && parent->activeInTree_;
        return root;
    }
    goLive(root, root->sceneId_);
    runCreation(root);
    return root;
}

SceneObject* World::instantiate(const SceneObject* source) { return instantiate(source, nullptr, false); }

SceneObject* World::instantiate(const SceneObject* source, const Vec3& position, const Quat& rotation) {
    if (!source) return instantiate(source, nullptr, false);
    // Build inert, place, then go live, so creation callbacks see the final pose.
    ++building_;
    int saved = buildingSceneId_;
    // With building_ raised, the inner call adds the copy to this scene as a root and returns it
    // without going live. Its entry in buildRoots_ is removed below and put back only if an outer
    // build is still running, which then takes it live itself.
    buildingSceneId_ = activeSceneId_;
    SceneObject* copy = instantiate(source, nullptr, false);
    --building_;
    buildingSceneId_ = saved;
    if (!copy) return nullptr;
    buildRoots_.erase(std::remove(buildRoots_.begin(), buildRoots_.end(), copy), buildRoots_.end());
    copy->transform_.localPosition_ = position;
    copy->transform_.localRotation_ = rotation.normalized();
    copy->transform_.markDirty();
    if (building_ > 0) {
        buildRoots_.push_back(copy);
        return copy;
    }
    goLive(copy, copy->sceneId_);
    runCreation(copy);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& World::replaceScenes(std::string name, int buildIndex, const std::function<void(Scene&)>& builder) {
    // Everything that is not kept goes now.
    std::vector<SceneObject*> doomed;
    // The roots are copied first because destroyNow() erases each one from the scene's own list.
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_) doomed.push_back(r);
    for (SceneObject* r : doomed) destroyNow(r);
    scenes_.clear();
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->buildIndex_ = buildIndex;
    s->id_ = nextSceneId_++;
    activeSceneId_ = s->id_;
    Scene& scene = *s;
    scenes_.push_back(std::move(s));

    ++building_;
    int savedScene = buildingSceneId_;
    buildingSceneId_ = scene.id_;
    std::vector<SceneObject*> savedRoots;
    // Sets aside the roots of an enclosing build so that this one collects only its own. They are
    // swapped back once the builder returns.
    savedRoots.swap(buildRoots_);
    if (builder) builder(scene);
    std::vector<SceneObject*> roots;
    roots.swap(buildRoots_);
    buildRoots_.swap(savedRoots);
    buildingSceneId_ = savedScene;
    --building_;

    // Every root goes live before any onCreate runs, so the first onCreate can already find
    // objects from the whole scene by name or tag.
    for (SceneObject* r : roots) goLive(r, scene.id_);
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (SceneObject* o = r.get()) runCreation(o);
    return scene;
}

// Turns a prototype tree into scene content without copying it. It only marks the tree as Building
// and notes its root, and relies on the running build to bring it live, which is why it refuses to
// work outside one.
void World::adopt(SceneObject* root) {
    if (!root || root->state_ != SceneObject::State::Prototype || root->transform_.parent_) {
        log::error("adopt: not a prototype root");
        return;
    }
    if (building_ == 0) {
        log::error("adopt: called outside a scene build");
        return;
    }
    prototypes_.erase(std::remove(prototypes_.begin(), prototypes_.end(), root), prototypes_.end());
    std::vector<SceneObject*> tree;
    preOrder(root, tree);
    for (SceneObject* o : tree) o->state_ = SceneObject::State::Building;
    addRoot(*root, buildingSceneId_);
    buildRoots_.push_back(root);
}

// ---------------------------------------------------------------------------------------------
// Destroy

void World::destroy(SceneObject* o, float delay) {
    // Queues the object for destroyPhase(). The first request fixes the due time, and later ones
    // are ignored while it is pending. Negative delays count as 0. Prototypes are destroyed at
    // once, and since they are not live, no onDisable or onDestroy runs for them.
    if (!o || o->destroyed_) {
        log::warning("destroy: the object is empty or already destroyed");
        return;
    }
    if (o->destroyPending_) return;
    if (o->isPrototype()) {
        destroyNow(o);
        return;
    }
    o->destroyPending_ = true;
    pendingDestroys_.push_back({Ref<SceneObject>(o), {}, scaledNow_() + std::max(0.f, delay)});
}

void World::destroy(Component* c, float delay) {
    if (!c || c->destroyed_) {
        log::warning("destroy: the component is empty or already destroyed");
        return;
    }
    pendingDestroys_.push_back({{}, Ref<Component>(c), scaledNow_() + std::max(0.f, delay)});
}

void World::destroyNow(Component* c) {
    if (!c || c->destroyed_) {
        log::warning("destroyNow: the component is empty or already destroyed");
        return;
    }
    bool live = c->object_->state_ == SceneObject::State::Live;
    if (live) {
        disableComponent(*c);
        if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        // onDisable or onDestroy may have destroyed the owning object, which already marked this
        // component, released its handle and took it off the lists.
        if (c->destroyed_) return;
    }
    c->destroyed_ = true;
    ++structureStamp_;
    if (onComponentStopped) onComponentStopped(*c);
    unregisterLists(*c);
    HandleTable::release(c->handle_);
    auto& v = c->object_->components_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == c) {
            // Ownership moves to deadComponents_ instead of deleting, because a callback of this
            // very component may still be on the call stack. compact() frees it.
            deadComponents_.push_back(std::move(*it));
            v.erase(it);
            break;
        }
}

// Destroys a whole tree at once, in stages: mark all, run callbacks, release the components,
// unlink the root, release the objects. Memory is kept until compact(), so raw pointers held
// further up the call stack stay usable until then.
void World::destroyNow(SceneObject* o) {
    if (!o || o->destroyed_) {
        log::warning("destroyNow: the object is empty or already destroyed");
        return;
    }
    std::vector<SceneObject*> tree;
    preOrder(o, tree);
    // Mark first so re-entrant destroys of the same tree are no-ops.
    for (SceneObject* x : tree) x->destroyed_ = true;
    for (SceneObject* x : tree) {
        if (x->state_ != SceneObject::State::Live) continue;
        for (size_t i = 0; i < x->components_.size(); ++i) {
            Component* c = x->components_[i].get();
            if (c->destroyed_) continue;
            disableComponent(*c);
            if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        }
    }
    ++structureStamp_;
    // A separate pass, so handles are released only after the callbacks of the whole tree. An
    // onDestroy can therefore still resolve references to other members of the tree.
    for (SceneObject* x : tree) {
        for (auto& c : x->components_) {
            if (!c->destroyed_ && onComponentStopped) onComponentStopped(*c);
            c->destroyed_ = true;
            unregisterLists(*c);
            HandleTable::release(c->handle_);
        }
    }
    // Only the top object is unlinked. Links inside the dead tree stay as they are, since all of
    // it is freed together.
    if (!o->transform_.parent_)
        removeRoot(*o);
    else
        o->transform_.detach();
    for (SceneObject* x : tree) {
        HandleTable::release(x->handle_);
        deadObjects_.push_back(x);
    }
    listHoles_ = true;
}

void World::destroyPhase(double now) {
    // Due times add a float delay to a double clock, so the small tolerance keeps rounding from
    // pushing an object into the next phase. An object destroyed at time 10 with delay 0.5 is due
    // at 10.5: a phase at 10.4 keeps it, one at 10.5 takes it.
    auto isDue = [now](const PendingDestroy& p) { return p.due <= now + 1e-9; };
    if (std::any_of(pendingDestroys_.begin(), pendingDestroys_.end(), isDue)) {
        // The split buffers are kept between frames (a nested call would make its own).
        std::vector<PendingDestroy> due = std::move(dueScratch_), later = std::move(laterScratch_);
        due.clear();
        later.clear();
        for (auto& p : pendingDestroys_) (isDue(p) ? due : later).push_back(p);
        // The later entries go back before anything is destroyed, so a destroy() called from an
        // onDestroy is queued for the next phase and does not alter the list being walked.
        pendingDestroys_.swap(later);
        for (auto& p : due) {
            // Each entry fills one of the two Refs. Both come up empty if the target was destroyed
            // in the meantime, and the entry is then dropped silently.
            if (SceneObject* o = p.object.get()) {
                if (!o->destroyed_) destroyNow(o);
            } else if (Component* c = p.component.get()) {
                if (!c->destroyed_) destroyNow(c);
            }
        }
        due.clear();
        later.clear();
        dueScratch_ = std::move(due);
        laterScratch_ = std::move(later);
    }
    compact();
}

// Closes the holes left by destruction and frees the dead. The lists hold raw pointers, so they
// must be cleaned before anything is deleted.
void World::compact() {
    for (auto* o : deadObjects_) {
        // Listed objects are removed below; children were detached with their root.
        o->transform_.children_.clear();
    }
    if (listHoles_) {
        listing_.erase(std::remove_if(listing_.begin(), listing_.end(),
                                      [](SceneObject* o) { return o == nullptr || o->destroyed_; }),
                       listing_.end());
        for (int i = 0; i < 4; ++i) {
            auto& l = lists_[i];
            size_t w = 0;
            for (size_t r = 0; r < l.size(); ++r)
                if (l[r]) {
                    // Survivors keep their order and learn their new index: A, null, B becomes A,
                    // B, and B's slot goes from 2 to 1. unregisterLists() would null the wrong
                    // entry if listSlot_ were not updated here.
                    l[r]->listSlot_[i] = static_cast<int>(w);
                    l[w++] = l[r];
                }
            l.resize(w);
        }
        pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr),
                             pendingStarts_.end());
        listHoles_ = false;
    }
    deadComponents_.clear();
    for (auto* o : deadObjects_) delete o;
    deadObjects_.clear();
}

void World::broadcastQuit() {
    // Gathered as Refs before the first onQuit runs, because a callback may destroy objects or
    // create new ones, which would change listing_ during the walk. Components destroyed on the
    // way are skipped.
    std::vector<Ref<Component>> all;
    for (SceneObject* o : listing_)
        if (o && !o->destroyed_ && o->activeInTree_)
            for (auto& c : o->components_)
                if (c->enabled_ && !c->destroyed_) all.emplace_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get()) guarded(*c, "onQuit", [&] { c->onQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Searches

SceneObject* World::findByName(std::string_view name) const {
    // Goes through objects in the order they went live, so among equal names the earliest active
    // one wins. Inactive objects and prototypes are not found. The tag searches below follow the
    // same rules.
    for (SceneObject* o : listing_)
        if (o && !o->destroyed_ && o->activeInTree_ && o->name_ == name) return o;
    return nullptr;
}
SceneObject* World::findWithTag(std::string_view tag) const {
    for (SceneObject* o : listing_)
        if (o && !o->destroyed_ && o->activeInTree_ && o->tag_ == tag) return o;
    return nullptr;
}
std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : listing_)
        if (o && !o->destroyed_ && o->activeInTree_ && o->tag_ == tag) out.push_back(o);
    return out;
}

namespace detail {
// Extracts the type from a compiler's function signature text. "[T = engine::Door]" gives
// "engine::Door", and the result is "Door". If the marker is missing, the whole text is returned.
std::string typeNameFromPretty(const char* pretty) {
    std::string s(pretty);
    size_t p = s.find("T = ");
    if (p == std::string::npos) return s;
    p += 4;
    size_t e = s.find_first_of(";]", p);
    std::string full = s.substr(p, e - p);
    // Strip namespaces outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // Only a "::" outside angle brackets moves the start, so "engine::List<engine::Door>"
        // becomes "List<engine::Door>". The last such separator wins, which strips nested
        // namespaces and enclosing classes alike.
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}
}  // namespace detail

}  // namespace engine
