/*
 * Runs the game headless against a local promotion server and records what the level loader does,
 * for tests that drive it as a player would. SetUp fills the server and makes the folder; start
 * builds an engine, prepares the game and installs two hooks and a load observer, which stopEngine
 * takes off again before the engine goes. The observer fills calls and callTimes, the scene hook
 * fills loaded and arrivals, and the end-of-frame hook completes the newest arrival. restart
 * clears these records and starts again on the same folder, so a test can check what was stored.
 */
#include "tests/visit/visit_world.h"

#include "app/options.h"
#include "app/prepare_game.h"
#include "app/startup.h"
#include "core/app/App.h"
#include "core/scenes/FadeScene.h"
#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/engine/frame_hooks.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/runtime.h"
#include "platform/ui/event_camera.h"
#include "tests/support/game_world.h"

namespace visittest {

namespace {

std::string promoFixture(const std::string& name) {
    auto read = engine::files::readAll(std::string(VISIT_PROMO_FIXTURES) + "/" + name);
    EXPECT_TRUE(read.ok) << name;
    return read.bytes;
}

}  // namespace

void VisitWorld::SetUp() {
    dir_ = std::make_unique<testsupport::TempDir>("whole_visit");
    server = std::make_unique<coretest::PromoServer>();
    // The shared fixture has no record of this game itself (the "App" template's _AppID 1001): the visit
    // adds one, whose filing number the promotion button stores.
    std::string config = promoFixture("AdConfig.json");
    const std::string items = "\"ADItemMessages\": [";
    const size_t at = config.find(items);
    EXPECT_NE(at, std::string::npos);
    // The check above does not stop the set-up, so this one is needed: npos plus the 19 characters
    // of items would wrap round to 18 and put the record in the wrong place. The record ends in a
    // comma because others follow it in the array.
    if (at != std::string::npos)
        config.insert(at + items.size(), std::string("{\"AppID\": 1001, \"ICP\": \"") + kOwnIcp + "\"},");
    server->set("/ad2/AdConfig.json", {200, config});
    server->set("/adtop/AdTopConfig.json", {200, promoFixture("AdTopConfig.json")});
    const std::string png = promoFixture("picture.png"), jpg = promoFixture("picture.jpg");
    for (const char* name : {"icon12.png", "icon13.png", "title12_en.png", "title13_en.png"})
        server->set(std::string("/ad2/Texture/") + name, {200, png});
    for (const char* name : {"poster12.jpg", "poster13.jpg"})
        server->set(std::string("/ad2/Texture/") + name, {200, jpg});
    for (const char* name : {"top1001.png", "top12.png", "top13.png", "top14.png"})
        server->set(std::string("/adtop/Texture/") + name, {200, png});
    ASSERT_TRUE(server->start());
}

// The engine goes first, while its server and folder still exist. The server may be null.
void VisitWorld::TearDown() {
    stopEngine();
    if (server) server->stop();
    dir_.reset();
}

// Does nothing when no engine runs, so start and TearDown can call it freely. The observer and
// both hooks hold this object's address and are removed before the host is destroyed.
void VisitWorld::stopEngine() {
    if (!host_) return;
    if (game::MgrLevel* level = game::App::Level()) level->SetLoadObserver({});
    engine::Scenes::loaded().remove(loadedToken_);
    engine::Runtime::current().removePhaseHook(watchToken_);
    host_.reset();
    app::resetGameRoots();
    engine::log::setEnabled(true);
}

void VisitWorld::start(const std::string& scene) {
    stopEngine();
    if (beforeStart) beforeStart(dir());
    engine::log::setEnabled(true);
    engine::EngineOptions eo;
    eo.seed = 1;
    eo.device.persistentDir = dir();
    host_ = std::make_unique<engine::Headless>(eo);
    engine::log::setEcho(false);
    // The Visit is kept over restarts and attached to the new host, so a reference a test took
    // from visit() stays good.
    if (visit_)
        visit_->attach(*host_);
    else
        visit_ = std::make_unique<testsupport::Visit>(*host_);
    app::prepareGame(testsupport::contentRoots());
    // The test build's hosts point at the fixture server (or where no server listens).
    const std::string origin = server ? server->origin() : "http://127.0.0.1:9";
    // Written to the template before startGame runs, and to all four host fields, so the choice of
    // store does not matter.
    if (engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate("App"))
        if (game::App* app = prototype->get<game::App>())
            app->_AdHostGoogle = app->_AdHostAmazon = app->_AdHostHuaWei = app->_AdHostApple = origin;
    // The software renderer takes the photos; the screen itself is not drawn (as when minimised), which
    // would make the visit eight times slower under the sanitizers.
    ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(1280, 720));
    engine::RenderSystem::current().setMinimised(true);
    // Both hooks go in before startGame to catch its first loads. A trip from title to garage adds
    // "Loading" and "selectcarnew2" to loaded, but only the latter to arrivals.
    loadedToken_ = engine::Scenes::loaded().add([this](const engine::Scene& s, engine::LoadMode) {
        loaded.push_back(s.name());
        if (s.name() == game::MgrLevel::kLoadingScene || !game::App::Level()) return;
        arrivals.push_back({s.name(), engine::Time::now()});
    });
    watchToken_ =
        engine::Runtime::current().addPhaseHook(engine::FramePhase::EndOfFrame, [this] { watchArrival(); });
    game::App::FirstRun = false;  // as in a new process
    app::Options opt;
    opt.scene = scene;
    ASSERT_TRUE(app::startGame(opt));
    ASSERT_NE(game::App::Level(), nullptr);
    // Set once Level is known to exist, so a load asked for inside startGame is not in calls. The
    // two lists grow together and share their indices.
    game::App::Level()->SetLoadObserver([this](const game::MgrLevel::LoadCall& c) {
        calls.push_back(c);
        callTimes.push_back(engine::Time::now());
    });
    if (loaded.empty() || loaded.front() != engine::Scenes::activeSceneName())
        loaded.insert(loaded.begin(), engine::Scenes::activeSceneName());  // loaded before the hook
}

// A quit already requested, as by the title's back key, is not repeated. The records are cleared
// before start, because its hooks fill them while the game starts. beforeStart is kept and runs
// again.
void VisitWorld::restart(const std::string& scene) {
    if (host_ && !engine::quitRequested()) host_->quit();
    loaded.clear();
    calls.clear();
    callTimes.clear();
    arrivals.clear();
    start(scene);
}

// Looks only at the newest arrival; one overtaken by the next scene keeps its -1. Each time is
// written once: an arrival at 10.0 whose loader frees at 10.3 gets freeAfter 0.3.
void VisitWorld::watchArrival() {
    if (arrivals.empty()) return;
    Arrival& a = arrivals.back();
    const double since = engine::Time::now() - a.at;
    game::MgrLevel* level = game::App::Level();
    if (a.freeAfter < 0 && level && !level->isLoading) {
        a.freeAfter = since;
        engine::GestureRecognizer* gestures = engine::findFirst<engine::GestureRecognizer>();
        a.gesturesOn = gestures && gestures->enabled();
        // Starts true, so one camera with touch or mouse off turns it false, while a scene with no
        // cameras leaves it true.
        a.uiInputOn = true;
        for (engine::ui::EventCamera* camera : engine::ui::EventCamera::list())
            a.uiInputOn = a.uiInputOn && camera->useTouch && camera->useMouse;
    }
    game::FadeScene* fade = game::FadeScene::Current();
    // A fade at alpha 0 with a positive direction does not count as clear yet.
    if (a.clearAfter < 0 && (!fade || (fade->color.a <= 0 && fade->direction <= 0))) a.clearAfter = since;
}

// Searches from the newest call back, passing over refused ones. The pointer leads into calls, so
// the next recorded call may invalidate it.
const game::MgrLevel::LoadCall* VisitWorld::lastAccepted() const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->accepted) return &*it;
    return nullptr;
}

::testing::AssertionResult VisitWorld::lastAcceptedIs(const std::string& scene, float delay,
                                                      SceneLoadMode mode) const {
    const game::MgrLevel::LoadCall* c = lastAccepted();
    if (!c) return ::testing::AssertionFailure() << "no load accepted, wanted " << scene;
    // The delay is compared exactly, so pass the same float the game uses, such as 0.8f.
    if (c->scene != scene || c->delay != delay || c->mode != mode || c->extraWait != 0 || !c->fadeFirst ||
        !c->fadeLast)
        return ::testing::AssertionFailure()
               << "wanted (" << scene << ", " << delay << ", mode " << static_cast<int>(mode) << "), got ("
               << c->scene << ", " << c->delay << ", mode " << static_cast<int>(c->mode) << ", "
               << c->extraWait << ", " << c->fadeFirst << ", " << c->fadeLast << ")";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> VisitWorld::unexpectedErrors() const {
    std::vector<std::string> out;
    for (const auto& e : host_->logs()) {
        // A missing audio clip counts as an error whatever the kind of its log line.
        if (e.kind != engine::log::Kind::Error &&
            e.text.find("There is no this audio clip") == std::string::npos)
            continue;
        bool allowed = false;
        for (const std::string& a : allowedErrors) allowed = allowed || e.text.find(a) != std::string::npos;
        if (!allowed) out.push_back(e.text);
    }
    return out;
}

}  // namespace visittest
