#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"
#include "core/resources/MgrPrefab.h"
#include "menus/MenuRegistry.h"
#include "menus/parents/NumLockView.h"
#include "platform/anim/anim_types.h"
#include "platform/device/store_bridge.h"
#include "platform/device/url_opener.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace menustest {

// The fixture scene "A" (a "UI Root" with its UI camera and a back-key handler) with the menus' components
// and the real gate template; the App's build settings are patched before the root is made.
class MenusTest : public scenestest::ScenesTest {
   public:
    using Patch = std::function<void(game::App&)>;

    void SetUp() override {
        ScenesTest::SetUp();
        engine::anim::registerTypes();
        game::registerMenuTypes();
    }
    void bootWith(const Patch& patch, int width = 1280, int height = 720) {
        boot(game::AssetType::Resource, width, height, [&](engine::SceneObject&, game::App& app) {
            app._DebugConsole = {};  // the developer row would take taps at the screen's bottom
            if (patch) patch(app);
        });
    }
    static engine::SceneObject* uiRoot() { return live("UI Root"); }
    void wait(double seconds) { run(seconds); }
    static void setLanguage(game::LanguageType language) {
        game::MgrLanguage* l = game::App::Language();
        l->type = game::LanguageSource::Player;
        l->languageType = language;
    }

    // A template instantiated under "UI Root" as a scene would hold it.
    engine::SceneObject* place(const std::string& path) {
        engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path);
        EXPECT_NE(prototype, nullptr) << path;
        if (!prototype) return nullptr;
        engine::SceneObject* o = engine::instantiate(prototype);
        o->transform().setParent(&uiRoot()->transform(), false);
        return o;
    }

    engine::Vec2 screenOf(const engine::SceneObject* o) {
        engine::Camera* camera = live("UI Camera")->get<engine::Camera>();
        engine::Vec3 p = camera->worldToScreenPoint(o->transform().position());
        return {p.x, p.y};
    }
    void tap(const engine::SceneObject* o, int id = 0) {
        ASSERT_NE(o, nullptr);
        const engine::Vec2 p = screenOf(o);
        h().touchDown(id, p.x, p.y);
        run(kDt);
        h().touchUp(id, p.x, p.y);
        run(kDt);
    }
    void backKey() {
        h().keyDown(engine::Key::Escape);
        run(kDt);
        h().keyUp(engine::Key::Escape);
        run(kDt);
    }
    static engine::SceneObject* child(engine::SceneObject* o, const std::string& path) {
        engine::Transform* t = o ? o->transform().find(path) : nullptr;
        return t ? &t->object() : nullptr;
    }

    // The live gates, oldest first.
    static std::vector<game::NumLockView*> gates() {
        std::vector<game::NumLockView*> out;
        for (engine::SceneObject* o : engine::World::current().listing())
            if (o && !o->destroyPending() && o->isActiveInTree())
                if (game::NumLockView* v = o->get<game::NumLockView>()) out.push_back(v);
        return out;
    }
    // Answers the newest gate right and waits until it is gone.
    void passGate() {
        std::vector<game::NumLockView*> live = gates();
        ASSERT_FALSE(live.empty());
        game::NumLockView* v = live.back();
        run(0.15);  // past the colliders' first 0.1 s
        tap(v->_Anses[size_t(v->answerIndex)].get());
        run(0.7);
    }
    static const std::vector<std::string>& opened() { return engine::device::openedUrls(); }
};

}  // namespace menustest
