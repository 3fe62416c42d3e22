/*
 * Turns a path into a template by one of two routes, then instantiates it, reads its sprite or
 * passes it on. Resolve picks the route for each call. The resource route finishes inside the
 * call, while the bundle route gives MgrBundle a callback that does the remaining work, in a
 * routine started on this component. Destruction is paired with a release of unused assets, at
 * once or through a delayed call. The gate is built from its own resource template, attached to
 * the UI root and then wired to its actions and the back key.
 */
#include "core/resources/MgrPrefab.h"

#include "core/app/App.h"
#include "core/resources/BundleName.h"
#include "core/resources/MgrBundle.h"
#include "core/resources/MgrResource.h"
#include "core/resources/NumLockGate.h"
#include "core/tools/MgrTool.h"
#include "core/ui/QuitApp.h"
#include "core/ui/SceneUiRoots.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/root.h"

namespace game {
namespace {

// Without a MgrResource the result is an empty reference, which prototypeOf turns into null just
// as for a missing template.
engine::AssetRef<engine::TemplateAsset> resourceTemplate(const std::string& path, ResourceRoot root) {
    MgrResource* resources = App::Resource();
    return resources ? resources->Load<engine::TemplateAsset>(path, root)
                     : engine::AssetRef<engine::TemplateAsset>();
}

engine::SceneObject* prototypeOf(const engine::AssetRef<engine::TemplateAsset>& asset) {
    return asset ? asset->root() : nullptr;
}

void releaseAssets() {
    engine::ResourceStore& store = engine::ResourceStore::current();
    store.releaseUnusedAssets();
    store.collectGarbage();
}

}  // namespace

MgrPrefab::From MgrPrefab::Resolve(LoadSource source) {
    switch (source) {
        case LoadSource::Auto: {
            // Read on every call, so a change of _AssetType affects the next operation. Without an
            // App, Auto means Resources.
            const App* app = App::Instance();
            return app && app->_AssetType == AssetType::Bundle ? From::Bundle : From::Resources;
        }
        case LoadSource::Resources:
            return From::Resources;
        case LoadSource::Bundle:
            return From::Bundle;
    }
    // Reached only by a number cast to LoadSource that no case names, such as 3.
    return From::None;
}

engine::SceneObject* MgrPrefab::Place(engine::SceneObject* prototype, engine::SceneObject* parent,
                                      engine::Vec3 position) {
    engine::SceneObject* instance = engine::instantiate(prototype);
    if (!instance) return nullptr;
    if (parent) {
        // The parent is set first, keeping the world pose, and the position after it, so that the
        // position counts from the parent. Under an unrotated, unscaled parent at (10, 0, 0),
        // position (1, 0, 0) ends at world (11, 0, 0).
        instance->transform().setParent(&parent->transform(), true);
        instance->transform().setLocalPosition(position);
    } else {
        instance->transform().setPosition(position);
    }
    return instance;
}

void MgrPrefab::Create(engine::SceneObject* parent, const std::string& path, OnCreated callback,
                       LoadSource source) {
    // Zero means the parent's origin, or the world origin when parent is null.
    Create(parent, path, engine::Vec3::zero(), std::move(callback), source);
}

void MgrPrefab::CreateAt(const std::string& path, engine::Vec3 position, OnCreated callback,
                         LoadSource source) {
    // With a null parent, Place takes position as a world position.
    Create(nullptr, path, position, std::move(callback), source);
}

void MgrPrefab::Create(engine::SceneObject* parent, const std::string& path, engine::Vec3 position,
                       OnCreated callback, LoadSource source) {
    switch (Resolve(source)) {
        case From::Resources: {
            engine::SceneObject* prototype = prototypeOf(resourceTemplate(path, ResourceRoot::PrefabRoot));
            if (!prototype) {
                engine::log::error("MgrPrefab: no template \"" + path + "\"");
                return;
            }
            engine::SceneObject* instance = Place(prototype, parent, position);
            if (instance && callback) callback(instance);
            return;
        }
        case From::Bundle: {
            MgrBundle* bundles = App::Bundle();
            if (!bundles) return;
            engine::Ref<engine::SceneObject> parentRef(parent);
            // An empty parentRef alone can't tell "no parent was given" from "the parent was
            // destroyed during the load". Without this flag the second case would leave an
            // instance at the top of the scene.
            const bool hadParent = parent != nullptr;
            std::function<void(engine::AssetRef<engine::TemplateAsset>)> done =
                [parentRef, hadParent, position,
                 callback = std::move(callback)](engine::AssetRef<engine::TemplateAsset> asset) {
                    engine::SceneObject* prototype = prototypeOf(asset);
                    // A parent destroyed meanwhile takes its would-be child with it.
                    if (!prototype || (hadParent && !parentRef)) return;
                    engine::SceneObject* instance = Place(prototype, parentRef.get(), position);
                    if (instance && callback) callback(instance);
                };
            // The bundle goes by the escaped name, the asset inside it by the plain path. The
            // final true unloads the bundle after the asset step, so the next call for this path
            // loads it again.
            startRoutine(
                bundles->LoadAsset<engine::TemplateAsset>(BundleNameOf(path), path, std::move(done), true));
            return;
        }
        case From::None:
            return;
    }
}

void MgrPrefab::LoadSprite(const std::string& path, OnSprite callback, LoadSource source) {
    switch (Resolve(source)) {
        case From::Resources: {
            engine::SceneObject* prototype = prototypeOf(resourceTemplate(path, ResourceRoot::PrefabRoot));
            if (!prototype) {
                engine::log::error("MgrPrefab: no template \"" + path + "\"");
                return;
            }
            engine::SceneObject* instance = engine::instantiate(prototype);
            if (!instance) return;
            // The instance exists only to be read, so it is switched off before the callback runs.
            instance->setActive(false);
            if (engine::SpriteRenderer* renderer = instance->get<engine::SpriteRenderer>())
                if (callback) callback(renderer->sprite);
            // Also reached when the object has no SpriteRenderer, so the temporary instance
            // doesn't stay in the scene. The callback's shared pointer lets it keep the sprite
            // beyond this.
            engine::destroy(instance);
            return;
        }
        case From::Bundle: {
            MgrBundle* bundles = App::Bundle();
            if (!bundles) return;
            std::function<void(engine::AssetRef<engine::TemplateAsset>)> done =
                [callback = std::move(callback)](engine::AssetRef<engine::TemplateAsset> asset) {
                    engine::SceneObject* prototype = prototypeOf(asset);
                    if (!prototype) return;
                    // The bundle route reads the sprite straight from the template and creates no
                    // instance.
                    if (engine::SpriteRenderer* renderer = prototype->get<engine::SpriteRenderer>())
                        if (callback) callback(renderer->sprite);
                };
            startRoutine(
                bundles->LoadAsset<engine::TemplateAsset>(BundleNameOf(path), path, std::move(done), true));
            return;
        }
        case From::None:
            return;
    }
}

void MgrPrefab::LoadAsset(const std::string& path, OnAsset callback, LoadSource source) {
    switch (Resolve(source)) {
        case From::Resources:
            if (callback) callback(resourceTemplate(path, ResourceRoot::PrefabRoot));
            return;
        case From::Bundle: {
            MgrBundle* bundles = App::Bundle();
            if (!bundles) return;
            std::function<void(engine::AssetRef<engine::TemplateAsset>)> done =
                [callback = std::move(callback)](engine::AssetRef<engine::TemplateAsset> asset) {
                    // On this route an empty reference ends here, without a callback.
                    if (asset && callback) callback(asset);
                };
            startRoutine(
                bundles->LoadAsset<engine::TemplateAsset>(BundleNameOf(path), path, std::move(done), true));
            return;
        }
        case From::None:
            return;
    }
}

void MgrPrefab::DestroyAndUnload(engine::SceneObject* object, float delay) {
    DestroyAndUnloadAfter(object, delay, false);
}

void MgrPrefab::DestroyImmediateAndUnload(engine::SceneObject* object, float delay) {
    DestroyAndUnloadAfter(object, delay, true);
}

void MgrPrefab::DestroyAndUnloadAfter(engine::SceneObject* object, float delay, bool immediate) {
    // Taken before the delay, so an object destroyed in the meantime reads as null when the call
    // fires, where a raw pointer would dangle.
    engine::Ref<engine::SceneObject> ref(object);
    // An exact comparison: 0.001 already goes through the timer.
    if (delay == 0) {
        DestroyAndUnloadNow(ref, immediate);
        return;
    }
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            delay, [ref, immediate] { DestroyAndUnloadNow(ref, immediate); }, false);
}

// Static, so the delayed call needs to capture only the reference and the flag, not this manager.
void MgrPrefab::DestroyAndUnloadNow(const engine::Ref<engine::SceneObject>& object, bool immediate) {
    engine::SceneObject* live = object.get();
    // An object that is already gone also skips the asset release below.
    if (!live) return;
    if (immediate)
        engine::destroyNow(live);
    else
        engine::destroy(live);
    releaseAssets();
}

engine::SceneObject* MgrPrefab::ShowNumLock(std::function<void()> onPass) {
    return OpenGate(kGateTemplate, std::move(onPass), nullptr, false);
}

engine::SceneObject* MgrPrefab::ShowNumLock(std::function<void()> onPass, std::function<void()> onClose) {
    // The true holds even when onClose is empty, so the back key still goes through the view.
    return OpenGate(kGateTemplate, std::move(onPass), std::move(onClose), true);
}

engine::SceneObject* MgrPrefab::ShowNumLockWithClose(std::function<void()> onPass,
                                                     std::function<void()> onClose, bool variant) {
    return OpenGate(variant ? kGateTemplate2 : kGateTemplate, std::move(onPass), std::move(onClose), true);
}

engine::SceneObject* MgrPrefab::OpenGate(const char* templatePath, std::function<void()> onPass,
                                         std::function<void()> onClose, bool withClose) {
    // Gate templates are looked up from ResourceRoot::Root, not from the PrefabRoot used by the
    // other operations, and never come from a bundle.
    engine::SceneObject* prototype = prototypeOf(resourceTemplate(templatePath, ResourceRoot::Root));
    if (!prototype) return nullptr;
    // The template and the root are both checked before anything is instantiated, so these early
    // returns leave no stray gate behind.
    std::vector<engine::ui::Root*> roots = SceneUiRoots();
    if (roots.empty()) {
        engine::log::info("scenes is no UI Root !");
        return nullptr;
    }
    engine::SceneObject* root = nullptr;
    for (engine::ui::Root* r : roots)
        if (r->object().name() == "UI Root") {
            root = &r->object();
            break;
        }
    if (!root) {
        engine::log::info("sences is UIRoot name is not UI Root !");
        return nullptr;
    }
    engine::SceneObject* gate = engine::instantiate(prototype);
    if (!gate) return nullptr;
    gate->transform().setParent(&root->transform(), false);
    // Resets the pose relative to the new parent, so the gate sits at the root's origin with its
    // scale whatever pose the template was saved with.
    gate->transform().setLocalPose(engine::Vec3::zero(), engine::Quat::identity(), engine::Vec3::one());
    gate->setLayer(root->layer());
    NumLockGate* view = gate->get<NumLockGate>();
    // An empty action is left empty: wrapped, it would look set to SetActions and throw when
    // called.
    if (onPass)
        onPass = [pass = std::move(onPass)] {
            // The destructor lowers the depth even if pass throws. Since depth is a counter, a
            // gate passed inside another's action doesn't end the outer scope early.
            GatePassScope scope;
            pass();
        };
    if (view)
        view->SetActions(std::move(onPass), std::move(onClose));
    else
        engine::log::error(std::string("MgrPrefab: the template \"") + templatePath +
                           "\" has no NumLockView");
    if (QuitApp* quit = engine::findFirst<QuitApp>()) {
        std::function<void()> action;
        if (withClose) {
            // The reference is held as a Component and cast back when the back key fires, so a
            // gate destroyed by then, or one without a view, makes the action do nothing.
            engine::Ref<engine::Component> ref(dynamic_cast<engine::Component*>(view));
            action = [ref] {
                if (auto* v = dynamic_cast<NumLockGate*>(ref.get())) v->CloseAndNotify();
            };
        }
        // Without a close action an empty function is registered, which leaves the back key to
        // destroy the gate.
        quit->AddQuitEvent(gate, std::move(action));
    }
    return gate;
}

}  // namespace game
