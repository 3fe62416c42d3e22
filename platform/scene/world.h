#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

// A loaded scene: its name, build index and root objects in listing order.
class Scene {
   public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    int id() const { return id_; }

   private:
    friend class World;
    std::string name_;
    int buildIndex_ = -1;
    int id_ = 0;
    std::vector<SceneObject*> roots_;
};

// The frame-callback lists of the world.
enum class CallbackList { Frame = 0, PhysicsStep = 1, LateFrame = 2, Gui = 3 };

// Owns every object and component of one engine instance: scenes, the kept set, prototypes,
// creation and destruction, searches and the per-frame callback lists.
class World {
   public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world free helpers (createObject, findByName, ...) use: the first world made, or the one made
    // current since (each engine makes its own current while it runs).
    static World& current();
    static bool exists();
    void makeCurrent();

    // Objects made in code go live at once (or join the tree being built during a scene build).
    SceneObject* createObject(std::string name = "Object", SceneObject* parent = nullptr);
    // Inert objects outside every scene: no callbacks, not found by searches.
    SceneObject* createPrototype(std::string name = "Object", SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject* source);
    SceneObject* instantiate(const SceneObject* source, const Vec3& position, const Quat& rotation);
    SceneObject* instantiate(const SceneObject* source, SceneObject* parent, bool keepWorld = false);

    void destroy(SceneObject* object, float delaySeconds = 0);
    void destroy(Component* component, float delaySeconds = 0);
    void destroyNow(SceneObject* object);
    void destroyNow(Component* component);
    void keepAcrossScenes(SceneObject* object);

    Scene& activeScene();
    Scene& keptSet() { return *kept_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Destroys everything not kept, makes a new active scene and runs builder inside it; objects made
    // (or adopted) by the builder go live together, then their creation callbacks run.
    Scene& replaceScenes(std::string name, int buildIndex, const std::function<void(Scene&)>& builder);
    // During replaceScenes: moves a prototype tree into the scene being built.
    void adopt(SceneObject* prototypeRoot);

    // Searches over live objects (active only unless asked), in listing order.
    template <class T>
    T* findFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<SceneObject*>& listing() const { return listing_; }
    // Changes whenever an object gets a new parent or a component is added or destroyed (caches of what
    // lies above an object compare it).
    uint64_t structureStamp() const { return structureStamp_; }
    // Objects and components made so far (benchmarks tell frames that made some).
    int64_t instancesMade() const { return nextInstanceId_ - 1; }
    // Objects and components alive in the process (prototypes and those waiting to be freed included).
    static int64_t liveObjects();
    static int64_t liveComponents();

    // Frame phases call these.
    void runPendingStarts();
    void dispatch(CallbackList list);
    void destroyPhase(double scaledNow);
    void broadcastQuit();
    void setClock(std::function<double()> scaledNow) { scaledNow_ = std::move(scaledNow); }

    // Raised when a component stops owning routines (deactivated, destroyed).
    std::function<void(Component&)> onComponentStopped;

    // Internal entry points of SceneObject and Transform.
    Component* attach(SceneObject& object, const ComponentType& type);
    void setEnabled(Component& c, bool on);
    void setActive(SceneObject& o, bool on);
    void reparent(SceneObject& o, SceneObject* newParent);
    void setRootIndex(SceneObject& o, int index);
    Scene* sceneOf(const SceneObject& o) const;

    template <class F>
    void guarded(Component& c, const char* what, F&& fn);

   private:
    SceneObject* newObject(std::string name, SceneObject* parent, SceneObject::State state);
    void goLive(SceneObject* root, int sceneId);
    void runCreation(SceneObject* root);
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void registerLists(Component& c);
    void unregisterLists(Component& c);
    void queueStart(Component& c);
    void refreshActive(SceneObject& o);
    void finishDestroy(SceneObject* o);
    Scene* sceneById(int id) const;
    void removeRoot(SceneObject& o);
    void addRoot(SceneObject& o, int sceneId);
    void compact();

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };

    struct ActiveScratch {
        std::vector<SceneObject*> stack, tree;
        std::vector<std::pair<Ref<SceneObject>, bool>> changed;
        std::vector<Ref<Component>> comps;
    };
    std::vector<std::unique_ptr<ActiveScratch>> activeScratch_;  // by nesting depth of refreshActive
    int activeDepth_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    int activeSceneId_ = 0;
    int nextSceneId_ = 1;
    int building_ = 0;
    int buildingSceneId_ = 0;
    std::vector<SceneObject*> buildRoots_;
    std::vector<SceneObject*> listing_;
    std::vector<SceneObject*> prototypes_;
    std::vector<Component*> lists_[4];
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_, startKeep_;  // runPendingStarts' buffers, kept between frames
    bool startsRunning_ = false;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> dueScratch_, laterScratch_;
    std::vector<SceneObject*> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool listHoles_ = false;
    int64_t nextInstanceId_ = 1;
    uint64_t structureStamp_ = 0;
    std::function<double()> scaledNow_;
};

// Free helpers over the current world.
inline SceneObject* createObject(std::string name = "Object", SceneObject* parent = nullptr) {
    return World::current().createObject(std::move(name), parent);
}
inline SceneObject* makePrototype(std::string name = "Object", SceneObject* parent = nullptr) {
    return World::current().createPrototype(std::move(name), parent);
}
inline SceneObject* instantiate(const SceneObject* source) { return World::current().instantiate(source); }
inline SceneObject* instantiate(const SceneObject* source, const Vec3& p, const Quat& r) {
    return World::current().instantiate(source, p, r);
}
inline SceneObject* instantiate(const SceneObject* source, SceneObject* parent, bool keepWorld = false) {
    return World::current().instantiate(source, parent, keepWorld);
}
inline void destroy(SceneObject* o, float delay = 0) { World::current().destroy(o, delay); }
inline void destroy(Component* c, float delay = 0) { World::current().destroy(c, delay); }
inline void destroyNow(SceneObject* o) { World::current().destroyNow(o); }
inline void destroyNow(Component* c) { World::current().destroyNow(c); }
inline void keepAcrossScenes(SceneObject* o) { World::current().keepAcrossScenes(o); }
template <class T>
T* findFirst(bool includeInactive = false) {
    return World::current().findFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> findAll(bool includeInactive = false) {
    return World::current().findAll<T>(includeInactive);
}
inline SceneObject* findByName(std::string_view name) { return World::current().findByName(name); }
inline SceneObject* findWithTag(std::string_view tag) { return World::current().findWithTag(tag); }
inline std::vector<SceneObject*> findAllWithTag(std::string_view tag) {
    return World::current().findAllWithTag(tag);
}

template <class T>
T* World::findFirst(bool includeInactive) const {
    for (SceneObject* o : listing_)
        if (o && !o->destroyed() && (includeInactive || o->isActiveInTree()))
            if (T* c = o->get<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* o : listing_)
        if (o && !o->destroyed() && (includeInactive || o->isActiveInTree()))
            for (T* c : o->getAll<T>()) out.push_back(c);
    return out;
}

void logCallbackException(Component& c, const char* what, const char* message);

template <class F>
void World::guarded(Component& c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logCallbackException(c, what, e.what());
    } catch (...) {
        logCallbackException(c, what, "unknown exception");
    }
}

}  // namespace engine
