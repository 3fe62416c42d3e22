#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "devtools/MyDebug.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/gui/gui_pass.h"
#include "platform/net/web_core.h"
#include "platform/scene/world.h"
#include "tests/core/core_fixture.h"
#include "vehicles/VehicleRegistry.h"
#include "vehicles/parts/CarPartRegistry.h"

namespace devtest {

// A headless engine with a screen of the given size, a read-only data folder of its own and the scenes
// "A", "B" and "title" (each one object "Ground"); boot() builds the repository's "App" in the given
// build mode (its debug console included unless told otherwise) and starts in scene A, with the GUI
// recorder on.
class DevtoolsTest : public coretest::CoreTest {
   protected:
    static constexpr double kDt = 1.0 / 60;

    void boot(game::ExportModel model = game::ExportModel::Debug, int width = 1280, int height = 720,
              bool withConsole = true) {
        game::registerVehicleTypes();
        game::registerCarPartTypes();  // the car templates
        readOnly_ = dir() + "/readonly";
        std::filesystem::create_directories(readOnly_);
        engine::DeviceFacts facts = engine::Device::facts();
        facts.readOnlyDir = readOnly_;
        facts.screenWidth = width;
        facts.screenHeight = height;
        engine::Device::setFacts(facts);
        for (const char* name : {"A", "B", "title"})
            engine::Scenes::registerScene(name, [] { engine::World::current().createObject("Ground"); });
        engine::net::useFakeTransport();  // the app's requests fail at once, frame-timed
        buildApp([&](engine::SceneObject&, game::App& app) {
            app._ExportModel = model;
            if (!withConsole) app._DebugConsole = {};
        });
        engine::Scenes::load("A");
        h().runFor(0.5, kDt);
        engine::gui::GuiPass::current().setRecording(true);
        h().clearLogs();
    }

    // A scene change through the loader, run to its end.
    void loadScene(const std::string& name) {
        ASSERT_TRUE(game::App::Level()->LoadScene(name, 0, game::SceneLoadMode::Default, 0, true, true));
        h().runFor(1.5, kDt);
        ASSERT_EQ(engine::Scenes::activeSceneName(), name);
    }

    // The console's entries as drawn: " <n> name : message".
    static std::vector<std::string> entries() {
        std::vector<std::string> out;
        const auto& names = game::MyDebug::names();
        const auto& messages = game::MyDebug::messages();
        for (size_t i = 0; i < names.size(); ++i)
            out.push_back(" <" + std::to_string(i + 1) + "> " + names[i] + " : " + messages[i]);
        return out;
    }

    static const std::vector<engine::gui::GuiPass::RecordedItem>& recorded() {
        return engine::gui::GuiPass::current().recorded();
    }
    static const engine::gui::GuiPass::RecordedItem* item(std::string_view text) {
        for (const auto& i : recorded())
            if (i.text == text) return &i;
        return nullptr;
    }
    // A mouse click on a GUI rectangle's centre (GUI pixels are y down, input y up).
    void clickGui(const engine::Rect& r) {
        const float x = r.x + r.width / 2,
                    y = static_cast<float>(engine::Device::screenHeight()) - (r.y + r.height / 2);
        h().mouseMove(x, y);
        h().runFrames(2);
        h().mouseDown(0, x, y);
        h().runFrames(1);
        h().mouseUp(0, x, y);
        h().runFrames(2);
    }
    int logged(engine::log::Kind kind, std::string_view needle = {}) {
        return h().capture().count(kind, needle);
    }
    int loggedExactly(std::string_view text) {
        int n = 0;
        for (const engine::log::Entry& e : h().logs()) n += e.text == text ? 1 : 0;
        return n;
    }

    // An object made switched off, to be filled before its components start.
    static engine::SceneObject* inactive(const std::string& name) {
        engine::SceneObject* o = engine::World::current().createObject(name);
        o->setActive(false);
        return o;
    }

    const std::string& readOnly() const { return readOnly_; }

   private:
    std::string readOnly_;
};

// A readable test name from a case name ("an info message" -> "AnInfoMessage").
inline std::string caseName(std::string_view text) {
    std::string out;
    bool up = true;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            up = false;
        } else {
            up = true;
        }
    }
    return out;
}

}  // namespace devtest
