/*
 * Gives the menu pages their shared steps: build and language queries, a link opener that can put
 * the gate first, and a loader that hangs a page under the UI root. The queries have an answer
 * even without App or MgrLanguage: no kid lock, GoogleFree and English. The loader checks the
 * template and the root before it instantiates, so neither failure leaves an object in the scene.
 */
#include "menus/parents/ParentLinks.h"

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"
#include "core/resources/MgrPrefab.h"
#include "core/resources/MgrResource.h"
#include "core/ui/QuitApp.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/root.h"

namespace game {

bool KidLockOn() {
    const App* app = App::Instance();
    return app && app->_UseKidLock;
}

ExportType CurrentExportType() {
    const App* app = App::Instance();
    return app ? app->_ExportType : ExportType::GoogleFree;
}

LanguageType CurrentLanguage() {
    MgrLanguage* language = App::Language();
    return language ? language->GetCurrentLanguage() : LanguageType::English;
}

engine::SceneObject* OpenThroughKidLock(const std::function<void()>& open) {
    // Without the lock, open has already run when this returns; with it, open is only handed to
    // the gate and may never run.
    if (!KidLockOn()) {
        if (open) open();
        return nullptr;
    }
    MgrPrefab* prefab = App::Prefab();
    return prefab ? prefab->ShowNumLock(open) : nullptr;
}

engine::SceneObject* OpenPageUnderUiRoot(const std::string& owner, const std::string& name,
                                         std::function<void()> closeAction) {
    MgrResource* resources = App::Resource();
    engine::AssetRef<engine::TemplateAsset> asset =
        resources ? resources->Load<engine::TemplateAsset>(name, ResourceRoot::Root)
                  : engine::AssetRef<engine::TemplateAsset>();
    engine::SceneObject* prototype = asset ? asset->root() : nullptr;
    if (!prototype) {
        engine::log::error(owner + ": no template \"" + name + "\"");
        return nullptr;
    }
    std::vector<engine::ui::Root*> roots = engine::ui::Root::list();
    if (roots.empty()) {
        engine::log::error(owner + ": no UI root");
        return nullptr;
    }
    engine::SceneObject* root = &roots.front()->object();
    engine::SceneObject* page = engine::instantiate(prototype);
    if (!page) return nullptr;
    page->transform().setParent(&root->transform(), false);
    // Set after the parent, so the page's place does not depend on the pose saved in the template.
    page->transform().setLocalPose(engine::Vec3::zero(), engine::Quat::identity(), engine::Vec3::one());
    page->setLayer(root->layer());
    // In a scene without a QuitApp the page is still returned, but closeAction is dropped and will
    // not run.
    if (QuitApp* quit = engine::findFirst<QuitApp>()) quit->AddQuitEvent(page, std::move(closeAction));
    return page;
}

}  // namespace game
