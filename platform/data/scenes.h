#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/data/type_registry.h"
#include "platform/scene/world.h"

namespace engine {

enum class LoadMode { Single, Additive };

// A requested scene load. progress: 0 requested, 0.9 read and built (held while allowActivation is
// false), 1 active. An unknown scene or an unreadable file gives a done, failed op; nothing else changes.
class SceneLoad {
   public:
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return name_; }
    bool allowActivation = true;

   private:
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::string name_;
};
using LoadOp = std::shared_ptr<SceneLoad>;

// The scene names of a build list's text ({"scenes": [names]}): names that are not plain scene names and
// repeats are skipped, each with an error naming file; anything else gives an empty list with an error.
std::vector<std::string> parseBuildList(std::string_view text, const std::string& file);

// Scene changes of the running engine. Scenes are named by the build list
// (content/project/build.json); a scene's position there is its build index. Loads apply at the
// scene-swap phase, in request order; a held op holds back the ones behind it.
class Scenes {
   public:
    // Single-mode load at this frame's swap phase (the next frame's when called after it).
    static LoadOp load(std::string_view name);
    static LoadOp load(int buildIndex);
    // Read and built at the first swap phase; activated at a later one once allowActivation is true.
    static LoadOp loadAsync(std::string_view name);
    static LoadOp loadAsync(int buildIndex);

    // Raised after every activation, after the new objects' onCreate/onEnable and before their onStart.
    static Event<const Scene&, LoadMode>& loaded();

    static std::string activeSceneName();
    static int activeBuildIndex();
    static int count();
    static std::string nameAt(int index);  // "" when out of range

    // Tests: a scene built in code, loadable by name (appended to the build list when new).
    static void registerScene(std::string name, std::function<void()> builder);

    // Start-up: loads build index 0 at once, raises loaded, then runs the after-first-load functions once.
    static bool startFirst();
    // The same for a named scene instead of index 0 (false, with an error, for a name not in the list).
    static bool startAt(const std::string& name);
    static bool addAfterFirstLoad(void (*fn)());
};

}  // namespace engine

// Runs fn once, after the first scene's loaded event (use it inside a registration function).
#define ENGINE_AFTER_FIRST_SCENE_LOAD(fn)                                                       \
    [[maybe_unused]] static const bool ENGINE_DATA_CONCAT(engineAfterFirstLoad_, __COUNTER__) = \
        ::engine::Scenes::addAfterFirstLoad(fn)
