#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/CoreRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "platform/scene/world.h"
#include "tests/support/temp_dir.h"

namespace coretest {

// One headless engine over a fresh persistent folder, with injectable platform facts. restart() starts a
// new engine on the same folder, as a second launch of the game would.
class CoreTest : public ::testing::Test {
   protected:
    void SetUp() override {
        dir_ = std::make_unique<testsupport::TempDir>("core_test");
        start();
    }
    void TearDown() override {
        headless_.reset();
        engine::log::setEnabled(true);
        dir_.reset();
    }

    void start(engine::DevicePlatform platform = engine::DevicePlatform::LinuxDesktop,
               engine::DeviceLanguage language = engine::DeviceLanguage::English) {
        headless_.reset();
        engine::log::setEnabled(true);
        engine::EngineOptions options;
        options.device.platform = platform;
        options.device.language = language;
        options.device.persistentDir = dir();
        options.seed = 7;
        headless_ = std::make_unique<engine::Headless>(options);
        engine::log::setEcho(false);
        game::registerCoreTypes();
        game::registerDevtoolsTypes();  // the App template's debug console
        game::App::FirstRun = false;
    }
    // Quits the running engine (which saves the settings) and starts a new one on the same folder.
    void restart() {
        headless_->quit();
        start();
    }

    // The loaded "App" prototype, patched before the first access builds the root from it.
    static game::App* buildApp(const std::function<void(engine::SceneObject&, game::App&)>& patch = {}) {
        engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate("App");
        if (prototype && patch)
            if (game::App* app = prototype->get<game::App>()) patch(*prototype, *app);
        return game::App::Instance();
    }

    // Moves the persistent folder into sub inside the fresh one and starts a new engine there.
    void moveInto(const std::string& sub) {
        moved_ = dir_->path() + "/" + sub;
        std::filesystem::create_directories(moved_);
        start();
    }

    engine::Headless& h() { return *headless_; }
    const std::string& dir() const { return moved_.empty() ? dir_->path() : moved_; }

   private:
    std::unique_ptr<testsupport::TempDir> dir_;
    std::string moved_;  // a folder inside dir_, after moveInto
    std::unique_ptr<engine::Headless> headless_;
};

// A template made in code (the dummy console and the like).
inline engine::AssetRef<engine::TemplateAsset> codeTemplate(const std::string& name) {
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>("Test/" + name, engine::makePrototype(name)));
}

}  // namespace coretest
