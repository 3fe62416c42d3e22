#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace engine {
class Sprite;
}

namespace game {

// Where a template is taken from: Auto follows App::_AssetType. Other values make every operation that
// takes one return at once without calling back.
enum class LoadSource : int32_t { Auto, Resources, Bundle };

// Creates scene objects from templates ("Prefabs/" + path, or the bundle BundleNameOf(path) holding the
// asset path), reads a template's sprite or the template itself, destroys objects while releasing memory,
// opens the parental gate under "UI Root" and asks for a review. Resources calls back before returning;
// Bundle calls back inside the call when the bundle is registered, else in a later frame. A missing template
// or bundle gives no instance and no callback (a missing resource template logs
// "MgrPrefab: no template \"<path>\"").
//
// Placing under a parent keeps the template's world rotation and scale: under a scaled UI root a template
// keeps its world scale (its local scale is divided by the root's).
class MgrPrefab : public engine::ComponentT<MgrPrefab> {
   public:
    using OnCreated = std::function<void(engine::SceneObject*)>;
    using OnSprite = std::function<void(std::shared_ptr<engine::Sprite>)>;
    using OnAsset = std::function<void(engine::AssetRef<engine::TemplateAsset>)>;

    static constexpr const char* kGateTemplate = "Lock/NumLockView";
    static constexpr const char* kGateTemplate2 = "Lock/NumLockView2";
    static constexpr const char* kRateKey = "GoogleRateNum";

    void Create(engine::SceneObject* parent, const std::string& path, OnCreated callback,
                LoadSource source = LoadSource::Auto);
    void Create(engine::SceneObject* parent, const std::string& path, engine::Vec3 position,
                OnCreated callback, LoadSource source = LoadSource::Auto);
    void CreateAt(const std::string& path, engine::Vec3 position, OnCreated callback,
                  LoadSource source = LoadSource::Auto);
    void LoadSprite(const std::string& path, OnSprite callback, LoadSource source = LoadSource::Auto);
    void LoadAsset(const std::string& path, OnAsset callback, LoadSource source = LoadSource::Auto);

    // delay exactly 0: destroyed at the end of this frame; else after delay seconds of scaled time through
    // MgrTool (a scene change before then drops it). Then unreferenced assets are released.
    void DestroyAndUnload(engine::SceneObject* object, float delay);
    void DestroyImmediateAndUnload(engine::SceneObject* object, float delay);

    // The parental gate under the first active UI root named "UI Root", registered with the active QuitApp
    // (without an action: the back key destroys it). Null when the template or the root is missing.
    engine::SceneObject* ShowNumLock(std::function<void()> onPass);
    // With a close action; the back key closes it through NumLockView::CloseAndNotify.
    engine::SceneObject* ShowNumLock(std::function<void()> onPass, std::function<void()> onClose);
    // As the two-action form; variant takes "Lock/NumLockView2".
    engine::SceneObject* ShowNumLockWithClose(std::function<void()> onPass, std::function<void()> onClose,
                                              bool variant);

    // Held while a gate's pass action runs: every gate form wraps its pass action in one, so an opener can
    // tell a call made from a passed gate (which needs no second gate) from any other.
    class GatePassScope {
       public:
        GatePassScope() { ++depth_; }
        ~GatePassScope() { --depth_; }
        GatePassScope(const GatePassScope&) = delete;
        GatePassScope& operator=(const GatePassScope&) = delete;

       private:
        friend class MgrPrefab;
        static inline int depth_ = 0;
    };
    static bool InGatePass() { return GatePassScope::depth_ > 0; }

    // Counts the call in "GoogleRateNum" (up to 17) and asks for a review on every third counted call.
    void MaybeAskForReview();
    // GoogleFree and GooglePaid only.
    void RequestReview();

   private:
    enum class From { Resources, Bundle, None };
    static From Resolve(LoadSource source);
    static engine::SceneObject* Place(engine::SceneObject* prototype, engine::SceneObject* parent,
                                      engine::Vec3 position);
    engine::SceneObject* OpenGate(const char* templatePath, std::function<void()> onPass,
                                  std::function<void()> onClose, bool withClose);
    static void DestroyAndUnloadNow(const engine::Ref<engine::SceneObject>& object, bool immediate);
    void DestroyAndUnloadAfter(engine::SceneObject* object, float delay, bool immediate);
    static engine::Routine ReviewSteps();
};

}  // namespace game
