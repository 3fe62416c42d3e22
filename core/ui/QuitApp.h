#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/scenes/SceneLoadMode.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// One pop-up registered with the back key.
struct QuitEvent {
    engine::Ref<engine::SceneObject> go;
    std::function<void()> action;  // none: the back key destroys go
    uint64_t serial = 0;           // identity in the list
};

// What the back key does when no pop-up is registered.
enum class BackType : int32_t { Defult, Quit, Title, EXP };

// The scene's back-key handler. Content keeps it on an object of its own: the scene loader destroys that
// whole object when a load starts. While the object is inactive the back key is not watched.
class QuitApp : public engine::ComponentT<QuitApp> {
   public:
    static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";

    BackType _BackType = BackType::Title;
    SceneLoadMode _LoadType = SceneLoadMode::LoadingCacheStreamFadeAsync;
    std::string LevelName = "title";
    std::vector<QuitEvent> _QuitEventLists;  // oldest first
    std::function<void()> _Event;            // replaces the scene load of Defult and Title

    static void declareFields(engine::Fields<QuitApp>& f) {
        f("_BackType", &QuitApp::_BackType);
        f("_LoadType", &QuitApp::_LoadType);
        f("LevelName", &QuitApp::LevelName).names(engine::NameKind::Scene);
    }

    void AddQuitEvent(engine::SceneObject* go, std::function<void()> action);
    void RemoveDeadQuitEvents();
    // The leave dialog under the first active UI root (EXP with nothing registered).
    void OpenConfirm();

    void onFrame() override;

   private:
    void OnBack();
    uint64_t nextSerial_ = 0;
};

}  // namespace game
