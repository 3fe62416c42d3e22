/*
 * Shared ground for the promotion view tests: a local server with configurations and pictures, a
 * booted app that points to it, and helpers to place templates, send touches and wait for a
 * result. SetUp fills and starts the server first, because launch() needs its address. A test may
 * then change a reply before it creates the button or view that asks for it. Client time limits
 * are global state, shortened in SetUp and put back in TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/resources/MgrResource.h"
#include "core/tools/NetLimits.h"
#include "menus/parents/ParentsRegistry.h"
#include "platform/device/url_opener.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "promo/PromoRegistry.h"
#include "promo/PromoState.h"
#include "tests/core/promo_server.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace promotest {

// What a test can vary in a launch. Tests name the members in braces, as in {.channel = ...,
// .kidLock = ...}, and C++ wants such names in the order of declaration, so reordering these
// breaks them.
struct Build {
    game::ExportType channel = game::ExportType::GoogleFree;
    bool kidLock = false;
    game::LanguageType language = game::LanguageType::English;
    int width = 1280;
    int height = 720;
};

// Scene "A" of the scene loader's fixtures (a "UI Root" with its UI camera, a QuitApp) with the game's
// promotion templates, _AppID 1001, and a fixture server on 127.0.0.1 as every channel's promotion host.
// Client time-outs are 1 s.
class PromoTest : public scenestest::ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        game::NetLimits& limits = game::NetLimits::current();
        // The reference leads to the shared limits, so this changes them for the whole process
        // until TearDown assigns fresh ones. One second lets a stalled request fail within the 5 s
        // that until() waits by default.
        limits.connectTimeout = limits.textTimeout = limits.pictureTimeout = 1;
        adConfig = fixture("AdConfig.json");
        topConfig = fixture("AdTopConfig.json");
        png = fixture("picture.png");
        jpg = fixture("picture.jpg");
        server.set("/ad2/AdConfig.json", {200, adConfig});
        server.set("/adtop/AdTopConfig.json", {200, topConfig});
        // Each id gets two title pictures, an icon and a poster; 12, for example, has
        // title12_en.png, title12_cn.png, icon12.png and poster12.jpg. The own app 1001 is
        // included, so a wrong pick of it would show as a request and not as a missing file.
        for (int id : {12, 13, 14, 15, 16, 1001}) {
            const std::string n = std::to_string(id);
            for (const std::string& name :
                 {"title" + n + "_en.png", "title" + n + "_cn.png", "icon" + n + ".png"})
                server.set("/ad2/Texture/" + name, {200, png});
            server.set("/ad2/Texture/poster" + n + ".jpg", {200, jpg});
        }
        for (int id : {3, 4, 5, 6, 1001})
            server.set("/adtop/Texture/top" + std::to_string(id) + ".png", {200, png});
        // Started once the default replies are in place. Tests call set() again while it runs, so
        // a reply can be changed at any time.
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        game::NetLimits::current() = {};
        ScenesTest::TearDown();
    }

    static std::string fixture(const std::string& name) {
        auto read = engine::files::readAll(std::string(PROMO_VIEWS_FIXTURES) + "/" + name);
        EXPECT_TRUE(read.ok) << name;
        return read.bytes;
    }
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        // Only the first match is replaced. If there is none, the text comes back unchanged with a
        // recorded failure, so a test cannot quietly run on an unedited configuration.
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    // A new launch in scene A.
    void launch(const Build& b = {}) {
        boot(game::AssetType::Resource, b.width, b.height, [&](engine::SceneObject& proto, game::App& app) {
            app._ExportType = b.channel;
            app._AppID = 1001;
            app._UseKidLock = b.kidLock;
            // All four hosts lead to the same server, so the channel can change without the test
            // caring which host is asked.
            app._AdHostGoogle = app._AdHostAmazon = app._AdHostHuaWei = app._AdHostApple = server.origin();
            for (engine::Transform* child : proto.transform().children()) {
                // The managers sit on child objects, and a child without the component is passed
                // over.
                if (auto* d = child->object().get<game::MgrData>()) d->isCachaAD = false;
                if (auto* language = child->object().get<game::MgrLanguage>()) {
                    language->languageType = b.language;
                    language->type = game::LanguageSource::Player;
                }
            }
        });
        game::registerPromoTypes();
        game::registerParentsTypes();
        // Cleared last, so that requests and log lines made during the boot do not count. Tests
        // that launch several times rely on each round starting from zero.
        server.clearReceived();
        h().clearLogs();
    }
    void setReachable(bool reachable) {
        // The facts are read, changed in one field and written back, which leaves the other device
        // facts as they were.
        engine::DeviceFacts facts = engine::Device::facts();
        facts.reachability =
            reachable ? engine::Reachability::LocalNetwork : engine::Reachability::NotReachable;
        engine::Device::setFacts(facts);
    }

    // A copy of a resource template under "UI Root".
    static engine::SceneObject* place(const std::string& path) {
        game::MgrResource* resources = game::App::Resource();
        auto asset = resources->Load<engine::TemplateAsset>(path, game::ResourceRoot::Root);
        EXPECT_TRUE(asset) << path;
        // The EXPECT above lets the code run on, so a missing template has to be caught before it
        // is used.
        if (!asset) return nullptr;
        engine::SceneObject* copy = engine::instantiate(asset->root(), live("UI Root"), false);
        copy->setLayer(5);
        return copy;
    }
    static game::PromoState& state() { return game::PromoState::current(); }

    // Screen point of an object, through the scene's UI camera.
    static engine::Vec2 screenOf(const engine::SceneObject& o) {
        engine::Camera* camera = live("UI Camera")->get<engine::Camera>();
        engine::Vec3 p = camera->worldToScreenPoint(o.transform().position());
        return {p.x, p.y};
    }
    void tap(const engine::SceneObject& o) {
        const engine::Vec2 p = screenOf(o);
        // Press and release fall in separate frames, so the input code sees the finger down before
        // it goes up. drag() gives the move a frame of its own for the same reason.
        h().touchDown(0, p.x, p.y);
        run(kDt);
        h().touchUp(0, p.x, p.y);
        run(kDt);
    }
    void drag(const engine::SceneObject& o, float dx) {
        // Taken once before the touch starts, so the finger moves by exactly dx even if the object
        // follows it.
        const engine::Vec2 p = screenOf(o);
        h().touchDown(0, p.x, p.y);
        run(kDt);
        h().touchMove(0, p.x + dx, p.y);
        run(kDt);
        h().touchUp(0, p.x + dx, p.y);
        run(kDt);
    }
    // Frames until done holds; on a time-out the last log lines are printed to help find out why.
    bool until(const std::function<bool()>& done, double wall = 5) {
        if (coretest::runFramesUntil(h(), done, wall)) return true;
        std::string tail;
        const auto& logs = h().logs();
        // Prints at most the last 20 lines. The size is checked before subtracting because it is
        // unsigned: 35 lines start at 15, while 5 lines start at 0 instead of wrapping round to a
        // huge number.
        for (size_t i = logs.size() > 20 ? logs.size() - 20 : 0; i < logs.size(); ++i)
            tail += logs[i].text + "\n";
        ADD_FAILURE() << "timed out; last log lines:\n" << tail;
        return false;
    }
    int pictureRequests(const std::string& prefix) const {
        int n = 0;
        // Matches by the start of the path, so it adds up requests for different pictures in one
        // folder.
        for (auto& r : server.received()) n += r.target.starts_with(prefix) ? 1 : 0;
        return n;
    }
    static const std::vector<std::string>& opened() { return engine::device::openedUrls(); }

    coretest::PromoServer server;
    std::string adConfig, topConfig, png, jpg;
};

}  // namespace promotest
