#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/CoreRegistry.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/engine/headless.h"
#include "platform/scene/world.h"

namespace coretest {

// One headless engine over a fresh persistent folder, with injectable platform facts. restart() starts a
// new engine on the same folder, as a second launch of the game would.
class CoreTest : public ::testing::Test {
   protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = (std::filesystem::temp_directory_path() /
                ("core_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                   .string();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        start();
    }
    void TearDown() override {
        headless_.reset();
        engine::log::setEnabled(true);
        std::filesystem::remove_all(root_.empty() ? dir_ : root_);
    }

    void start(engine::DevicePlatform platform = engine::DevicePlatform::LinuxDesktop,
               engine::DeviceLanguage language = engine::DeviceLanguage::English) {
        headless_.reset();
        engine::log::setEnabled(true);
        engine::EngineOptions options;
        options.device.platform = platform;
        options.device.language = language;
        options.device.persistentDir = dir_;
        options.seed = 7;
        headless_ = std::make_unique<engine::Headless>(options);
        engine::log::setEcho(false);
        game::registerCoreTypes();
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
        if (root_.empty()) root_ = dir_;
        dir_ = root_ + "/" + sub;
        std::filesystem::create_directories(dir_);
        start();
    }

    engine::Headless& h() { return *headless_; }
    const std::string& dir() const { return dir_; }

   private:
    std::string dir_, root_;
    std::unique_ptr<engine::Headless> headless_;
};

// A template made in code (the dummy console and the like).
inline engine::AssetRef<engine::TemplateAsset> codeTemplate(const std::string& name) {
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>("Test/" + name, engine::makePrototype(name)));
}

}  // namespace coretest
