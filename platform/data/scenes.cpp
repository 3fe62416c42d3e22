/*
 * Turns scene requests into scene changes at a fixed point of the frame. Scenes is a static front
 * for one SceneLoader per engine. A request is resolved at once to a source (bundle bytes, a
 * registered builder or a file) and queued; the swap phase stages it, reading objects into an
 * inert tree, then activates it by replacing the current scenes and raising loaded. Synchronous
 * loads do both in one phase, asynchronous ones in different frames. The start-up path runs the
 * same stage and activate steps directly, without the queue.
 */
#include "platform/data/scenes.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/base/log.h"
#include "platform/data/bundle.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/time/runtime.h"

namespace engine {

// Skipped entries take no build index: ["a", 5, "b"] gives a index 0 and b index 1, while the
// error names position 1 of the file's array.
std::vector<std::string> parseBuildList(std::string_view text, const std::string& file) {
    std::vector<std::string> list;
    std::string error;
    json::Node doc = json::Node::tryParse(text, error);
    json::Node scenes = doc["scenes"];
    // Unparsable text ends up here too, with error set; an empty error means valid JSON of the
    // wrong shape.
    if (!scenes.isArray()) {
        log::error(file + ": " +
                   (error.empty() ? "expected {\"scenes\": [...]}" : "invalid JSON at " + error) +
                   "; the build list is empty");
        return list;
    }
    for (size_t i = 0; i < scenes.count(); ++i) {
        const std::string* name = scenes[i].string();
        if (!name || !files::safeJoin("", *name + ".scene.json")) {
            log::error(file + ": /scenes/" + std::to_string(i) + ": not a scene name; skipped");
            continue;
        }
        if (std::find(list.begin(), list.end(), *name) != list.end()) {
            log::error(file + ": /scenes/" + std::to_string(i) + ": '" + *name + "' is listed twice");
            continue;
        }
        list.push_back(*name);
    }
    return list;
}

namespace {
// A function-local static, so that functions can be added during static initialisation, before a
// Runtime exists.
std::vector<void (*)()>& afterFirstLoad() {
    static std::vector<void (*)()> fns;
    return fns;
}
}  // namespace

// Per-engine: the build list, the queue of requested loads and the loaded event.
class SceneLoader {
   public:
    SceneLoader() {
        readBuildList();
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::SceneSwap, [this] { swapPhase(); }, hook_order::kSceneSwap);
    }
    ~SceneLoader() {
        // The hook captures this, so it must not outlive the loader. At shutdown the runtime may
        // already be gone.
        if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
    }
    static SceneLoader& current() { return Runtime::current().service<SceneLoader>(); }

    Event<const Scene&, LoadMode> loaded;
    std::vector<std::string> buildList;
    std::map<std::string, std::function<void()>, std::less<>> registered;

    LoadOp request(std::string_view name, bool async) {
        auto op = std::make_shared<SceneLoad>();
        op->name_ = std::string(name);
        Pending p;
        p.op = op;
        p.async = async;
        // Unknown names fail here and are never queued, so they cannot hold back other loads.
        if (!resolve(name, p)) {
            failNow(*op, "Scene '" + std::string(name) + "' is not in the build list");
            return op;
        }
        queue_.push_back(std::move(p));
        return op;
    }

    LoadOp request(int index, bool async) {
        if (index < 0 || index >= static_cast<int>(buildList.size())) {
            auto op = std::make_shared<SceneLoad>();
            op->name_ = std::to_string(index);
            failNow(*op, "Scene '" + std::to_string(index) + "' is not in the build list");
            return op;
        }
        return request(buildList[static_cast<size_t>(index)], async);
    }

    bool startFirst() {
        if (buildList.empty()) {
            log::error("the build list is empty; no first scene");
            return false;
        }
        return startAt(buildList.front());
    }

    bool startAt(const std::string& name) {
        LoadOp op = std::make_shared<SceneLoad>();
        op->name_ = name;
        Pending p;
        p.op = op;
        if (!resolve(op->name_, p)) {
            log::error("Scene '" + name + "' is not in the build list");
            return false;
        }
        // Runs within the call, without waiting for the swap phase or for loads already queued.
        if (!stage(p) || !activate(p)) return false;
        if (!firstRan_) {
            // Set before the functions run, so that a nested start does not run them again.
            firstRan_ = true;
            for (auto fn : afterFirstLoad()) fn();
        }
        return true;
    }

   private:
    struct Pending {
        LoadOp op;
        bool async = false;
        std::string name;
        int buildIndex = -1;
        std::string file;                  // a scene file
        std::function<void()> builder;     // a registered scene
        std::optional<std::string> bytes;  // a bundle scene
        bool staged = false;
        int64_t stagedFrame = -1;
        // A root destroyed while the load is held gives null here and is skipped at activation.
        std::vector<Ref<SceneObject>> staging;
    };

    static void failNow(SceneLoad& op, std::string error) {
        // Logged first, because the string is moved into the op below.
        log::error(error);
        op.failed_ = true;
        op.done_ = true;
        op.error_ = std::move(error);
    }

    void readBuildList() {
        std::string file = paths::contentRoot() + "/project/build.json";
        files::ReadResult r = files::readText(file);
        if (!r) {
            log::error(file + ": " + r.error + "; the build list is empty");
            return;
        }
        buildList = parseBuildList(r.bytes, file);
    }

    bool resolve(std::string_view name, Pending& p) {
        p.name = std::string(name);
        auto it = std::find(buildList.begin(), buildList.end(), name);
        p.buildIndex = it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin());
        // Bundles come first, so a loaded bundle overrides a registered or file scene of the same
        // name, and may supply a scene outside the build list (index -1). Its bytes are taken now
        // and kept until staging.
        for (auto& b : loadedBundles())
            if (auto bytes = b->sceneBytes(name)) {
                p.bytes = std::move(bytes);
                p.file = b->file() + ":" + p.name;
                return true;
            }
        if (p.buildIndex < 0) return false;
        // A builder takes precedence over a scene file of the same name.
        if (auto r = registered.find(name); r != registered.end()) {
            p.builder = r->second;
            return true;
        }
        p.file = paths::contentRoot() + "/scenes/" + p.name + ".scene.json";
        return true;
    }

    // Reads and builds the scene as an inert staging tree.
    bool stage(Pending& p) {
        // Marked before anything can fail, so that swapPhase() does not read a broken scene again.
        p.staged = true;
        p.stagedFrame = Runtime::current().clock().frameCount;
        // A builder has nothing to read; it runs during activation.
        if (!p.builder) {
            std::string text;
            if (p.bytes) {
                text = std::move(*p.bytes);
                p.bytes.reset();
            } else {
                files::ReadResult r = files::readText(p.file);
                if (!r) {
                    failNow(*p.op, "Scene '" + p.name + "' could not be read: " + p.file + ": " + r.error);
                    return false;
                }
                text = std::move(r.bytes);
            }
            ObjectsResult objects = readObjectsJson(text, defaultObjectsSource(p.file, false));
            if (!objects.ok) {
                failNow(*p.op, "Scene '" + p.name + "' is unreadable: " + p.file);
                return false;
            }
            p.staging.assign(objects.roots.begin(), objects.roots.end());
        }
        p.op->progress_ = 0.9f;
        return true;
    }

    bool activate(Pending& p) {
        World& world = World::current();
        Scene& scene = world.replaceScenes(p.name, p.buildIndex, [&](Scene&) {
            if (p.builder) {
                try {
                    p.builder();
                } catch (const std::exception& e) {
                    // The load still completes, with whatever the builder had made before it
                    // threw.
                    log::exception("scene builder of '" + p.name + "': " + e.what());
                }
                return;
            }
            for (auto& r : p.staging)
                if (SceneObject* o = r.get()) world.adopt(o);
        });
        p.staging.clear();
        p.op->progress_ = 1;
        // Finished before the event, so that handlers of loaded see a done op.
        p.op->done_ = true;
        loaded(scene, LoadMode::Single);
        return true;
    }

    void swapPhase() {
        int64_t now = Runtime::current().clock().frameCount;
        // Loads requested by handlers during this phase wait for the next one.
        size_t n = queue_.size();
        // Newly requested async loads are staged here even behind a held one, so that they are
        // ready when their turn comes.
        for (size_t i = 0; i < n && i < queue_.size(); ++i)
            if (queue_[i].async && !queue_[i].staged) stage(queue_[i]);
        while (!queue_.empty()) {
            Pending& head = queue_.front();
            if (head.op->failed()) {
                queue_.pop_front();
                continue;
            }
            // Staged in frame 10, an async load activates in frame 11 at the earliest. Returning
            // rather than skipping keeps request order: a held head blocks the loads behind it.
            if (head.async && (head.stagedFrame >= now || !head.op->allowActivation)) return;
            // A synchronous load is staged only on reaching the head. If that fails, the next one
            // gets its chance in this same phase.
            if (!head.async && !head.staged && !stage(head)) {
                queue_.pop_front();
                continue;
            }
            // Taken off the queue before activation, because builders and loaded handlers may
            // queue more loads.
            Pending p = std::move(head);
            queue_.pop_front();
            activate(p);
            return;  // one activation per frame
        }
    }

    std::deque<Pending> queue_;
    Runtime::HookToken hook_ = 0;
    bool firstRan_ = false;
};

LoadOp Scenes::load(std::string_view name) { return SceneLoader::current().request(name, false); }
LoadOp Scenes::load(int buildIndex) { return SceneLoader::current().request(buildIndex, false); }
LoadOp Scenes::loadAsync(std::string_view name) { return SceneLoader::current().request(name, true); }
LoadOp Scenes::loadAsync(int buildIndex) { return SceneLoader::current().request(buildIndex, true); }

Event<const Scene&, LoadMode>& Scenes::loaded() { return SceneLoader::current().loaded; }

std::string Scenes::activeSceneName() { return World::current().activeScene().name(); }
int Scenes::activeBuildIndex() { return World::current().activeScene().buildIndex(); }
int Scenes::count() { return static_cast<int>(SceneLoader::current().buildList.size()); }
std::string Scenes::nameAt(int index) {
    auto& list = SceneLoader::current().buildList;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : std::string();
}

void Scenes::registerScene(std::string name, std::function<void()> builder) {
    SceneLoader& s = SceneLoader::current();
    // A new name gets the next build index, a listed one keeps its own. The check must come before
    // name is moved from.
    if (std::find(s.buildList.begin(), s.buildList.end(), name) == s.buildList.end())
        s.buildList.push_back(name);
    s.registered[std::move(name)] = std::move(builder);
}

bool Scenes::startFirst() { return SceneLoader::current().startFirst(); }
bool Scenes::startAt(const std::string& name) { return SceneLoader::current().startAt(name); }

bool Scenes::addAfterFirstLoad(void (*fn)()) {
    auto& fns = afterFirstLoad();
    // Null and repeated functions are ignored. The result is always true and merely gives
    // ENGINE_AFTER_FIRST_SCENE_LOAD a value to initialise its static with.
    if (fn && std::find(fns.begin(), fns.end(), fn) == fns.end()) fns.push_back(fn);
    return true;
}

}  // namespace engine
