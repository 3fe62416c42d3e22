/*
 * Plays the game from boot to the title's quit with taps, drags and keys, then launches it again
 * on the same folder, checking loads, stored settings and photos on the way. A VisitRow describes
 * a starting condition, which WholeVisit::SetUp turns into a stopped server or a prepared settings
 * file before the test calls start. The test is one chain: each stage needs the scene that the
 * stage before reached, so the fatal checks end the visit where it breaks. The records kept by
 * VisitWorld are checked after single steps and, as a whole, on the return to the title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/GameData.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "core/scenes/MgrLevel.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/Button_SelectDriver.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "menus/map/LevelManager_SelectMap.h"
#include "menus/map/SelectMap_Button.h"
#include "menus/title/StartButtonClick.h"
#include "menus/title/TitleManager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_backend.h"
#include "platform/data/files.h"
#include "platform/data/scenes.h"
#include "platform/data/settings.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/runtime.h"
#include "platform/ui/texture.h"
#include "race/finish/EndMove.h"
#include "race/photos/DragPicture.h"
#include "race/photos/jirping.h"
#include "race/setup/PlayerMark.h"
#include "tests/support/case_name.h"
#include "tests/visit/visit_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace visittest {
namespace {

namespace fs = std::filesystem;
using game::LevelManager_SelectCar;
using game::SelectCarState;

// Must match the size VisitWorld::start gives the offscreen renderer, since screen points are
// measured against it.
constexpr float kW = 1280, kH = 720;

// Inside the screen, margin pixels from the left and right edges and 40 from the others.
bool onScreen(engine::Vec2 p, float margin) {
    // The bounds are exclusive: with margin 120, x passes from just above 120 to just below 1160,
    // and y between 40 and 680.
    return p.x > margin && p.x < kW - margin && p.y > 40 && p.y < kH - 40;
}

// A variation of the visit: what is on the folder before the first start, and what the visit then expects.
struct VisitRow {
    // Names the test case, and the test body compares it with "DamagedSettings", so rename that
    // row in both places.
    const char* name;
    // Runs in SetUp, before any engine exists; when empty, the folder stays fresh.
    std::function<void(const std::string& dir)> prepare;
    bool serverUp = true;
    std::vector<std::string> allowedErrors;
    // What App::FirstRun must be once the first start is done.
    bool firstRun = true;
    bool foreignIds = false;  // the garage first opens on room 0, driver 0, button 0
};

// JSON that breaks off after a key. The test expects these exact bytes again in settings.json.bad.
const char* const kDamaged = "{\"format\": 1, \"values\": {\"driverId\": ";

// Binary mode keeps the bytes unchanged on every platform, which the comparison with the .bad copy
// relies on. It returns void because ASSERT_ macros need that.
void writeFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Several colours: a real capture, not a cleared target.
bool hasPicture(const engine::SceneObject& photo) {
    auto* widget = photo.get<engine::ui::Texture>();
    if (!widget || !widget->mainTexture()) return false;
    // Each pixel is compared with the first by the sum of its channel differences: 0.02 in each of
    // red, green and blue makes 0.06 and counts as another colour. An empty pixel list never
    // reaches px[0] and gives false.
    std::vector<engine::Color> px = widget->mainTexture()->getPixels();
    for (const engine::Color& c : px)
        if (std::abs(c.r - px[0].r) + std::abs(c.g - px[0].g) + std::abs(c.b - px[0].b) > 0.05f) return true;
    return false;
}

class WholeVisit : public VisitWorld, public ::testing::WithParamInterface<VisitRow> {
   protected:
    // The base set-up comes first because the row needs its server and folder.
    void SetUp() override {
        VisitWorld::SetUp();
        const VisitRow& row = GetParam();
        // The server object stays, so start still gives the game its origin, where nothing answers
        // any more.
        if (!row.serverUp) server->stop();
        allowedErrors = row.allowedErrors;
        if (row.prepare) {
            const std::string d = dir();
            row.prepare(d);
        }
    }

    // With no null backend the count is 0, so a check that wants one play fails instead of passing
    // unnoticed.
    int audioPlays(const std::string& clip) const {
        int n = 0;
        if (engine::NullAudioBackend* b = engine::audio::nullBackend())
            for (const engine::AudioEvent& e : b->events())
                if (e.kind == engine::AudioEventKind::Play && e.clip == clip) ++n;
        return n;
    }
    size_t acceptedCount() const {
        return static_cast<size_t>(
            std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.accepted; }));
    }
    // Searched for on each call, because the manager belongs to the loaded garage scene; fetch it
    // again after every return there.
    LevelManager_SelectCar* garage() { return engine::findFirst<LevelManager_SelectCar>(); }

    // The driver button of that id on screen, the row dragged until it shows.
    engine::SceneObject* driverOnScreen(int driverId) {
        // Each try looks first, then drags the row 400 pixels to the left and lets it run on for
        // 0.3 s before the next look. Gives null when the driver never shows.
        for (int tries = 0; tries < 8; ++tries) {
            for (game::Button_SelectDriver* b : engine::findAll<game::Button_SelectDriver>())
                if (b->driverId == driverId)
                    if (auto at = testsupport::Visit::screenPointOf(b->object()); at && onScreen(*at, 120))
                        return &b->object();
            visit().dragFrom({900, 340}, {500, 340});
            visit().run(0.3);
        }
        return nullptr;
    }
    // A car button of the room on screen, the strip dragged until one shows.
    game::ButtonBase_SelectCar* carOnScreen(int roomId) {
        for (int tries = 0; tries < 12; ++tries) {
            // The huge start value means no button of the room was found, which makes the drag
            // below go left.
            float nearest = 1e9f;  // screen x of the room's button nearest the middle
            for (game::ButtonBase_SelectCar* b : engine::findAll<game::ButtonBase_SelectCar>()) {
                if (b->roomId != roomId) continue;
                auto at = testsupport::Visit::screenPointOf(b->object());
                if (!at) continue;
                if (onScreen(*at, 200)) return b;
                if (std::abs(at->x - kW / 2) < std::abs(nearest - kW / 2)) nearest = at->x;
            }
            // The strip is pulled so that the nearest button moves towards the middle. With it at
            // x 200, dx is 500 and the finger goes from 390 to 890; with it at 1500, the finger
            // goes from 890 to 390.
            const float dx = nearest < kW / 2 ? 500.f : -500.f;
            visit().dragFrom({kW / 2 - dx / 2, 570}, {kW / 2 + dx / 2, 570});
            visit().run(0.3);
        }
        return nullptr;
    }
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// VisitRow; without it a failure would print the row as raw bytes.
void PrintTo(const VisitRow& r, std::ostream* os) { *os << r.name; }

// The child's whole visit with taps, drags and keys: boot, logo, title, garage, map, a race to the finish,
// the photo wall, the garage again and the title's quit; then what a second launch finds.
TEST_P(WholeVisit, FromTheLogoThroughARaceAndBackToTheTitle) {
    const VisitRow& row = GetParam();
    start();
    testsupport::Visit& v = visit();
    std::vector<std::string> skipped;  // checks of things the scenes do not hold yet
    EXPECT_EQ(game::App::FirstRun, row.firstRun);
    if (std::string(row.name) == "DamagedSettings") {
        EXPECT_EQ(engine::files::readAll(dir() + "/settings.json.bad").bytes, kDamaged);
    }

    // boot: five jingles, then the logo 4.1 s after the start.
    ASSERT_TRUE(v.waitUntil(
        "boot", [&] { return !calls.empty(); }, 6));
    // This mode goes to the logo directly, while the kMenu loads pass through the "Loading" scene,
    // as the list of loaded scenes near the end shows.
    EXPECT_TRUE(lastAcceptedIs("logo", 0.1f, SceneLoadMode::StreamFadeAsync));
    // The tolerance of 0.05 s is three frames of 1/60 s.
    EXPECT_NEAR(callTimes.front(), 4.1, 0.05);
    for (const char* jingle :
         {"quendarl_idea", "quendarl_aha", "quendarl_water", "quendarl_new_brand", "quendarl_end"})
        EXPECT_EQ(audioPlays(jingle), 1) << jingle;
    EXPECT_TRUE(game::App::Activities()->_isCheckActivitiesFinish);

    // logo: a tap at 1 s goes to the title; the timed load dies with the scene, a second tap is refused.
    ASSERT_TRUE(v.waitUntil(
        "logo arrives", [] { return engine::Scenes::activeSceneName() == "logo"; }, 3));
    v.run(1.0);
    ASSERT_TRUE(v.tapObject("UI Root/TapArea"));
    EXPECT_TRUE(lastAcceptedIs("title", 0.5f, kMenu));
    // The second tap does reach the loader and is recorded in calls, so the count of accepted
    // calls is what must stay the same.
    const size_t afterTap = acceptedCount();
    ASSERT_TRUE(v.tapObject("UI Root/TapArea"));
    ASSERT_FALSE(calls.empty());
    EXPECT_FALSE(calls.back().accepted) << "the second tap";
    EXPECT_EQ(acceptedCount(), afterTap);

    // title: the cars drive; the start button goes to the garage once.
    ASSERT_TRUE(v.waitScene("title", 8));
    v.run(2);
    auto* title = engine::findFirst<game::TitleManager>();
    ASSERT_NE(title, nullptr);
    std::vector<engine::SceneObject*> cars;
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             title->playerCar.get(), title->car_boss.get(), title->car_soldier.get()})
        if (c) cars.push_back(&c->object());
    // Null references were left out above, so a missing car shows up here as a smaller count.
    ASSERT_EQ(cars.size(), 3u) << "the title's three cars";
    std::vector<float> xs;
    for (auto* c : cars) xs.push_back(c->transform().position().x);
    v.run(0.5);
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_GT(cars[i]->transform().position().x, xs[i] + 0.1f) << cars[i]->name() << " does not drive";
    // Looked up now, while the title is loaded; the setting that depends on it is checked only
    // after the restart.
    const bool titleHasAdButton = engine::findByName("AdButton") != nullptr;
    ASSERT_TRUE(v.tapObject("UI Root/StartButton"));
    EXPECT_TRUE(lastAcceptedIs("selectcarnew2", 0.5f, kMenu));
    // Unlike on the logo, the second tap must not even reach the loader, so the count of all calls
    // is compared.
    const size_t afterStart = calls.size();
    ASSERT_TRUE(v.tapObject("UI Root/StartButton"));
    EXPECT_EQ(calls.size(), afterStart) << "a second tap on the start button";

    // garage: driver 3, the rooms, a car of room 2, the map.
    ASSERT_TRUE(v.waitScene("selectcarnew2", 8));
    LevelManager_SelectCar* m = garage();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(v.waitUntil(
        "driver row", [&] { return m->curState == SelectCarState::chooseDriver; }, 8));
    // Ids count from 0 and names from 1 here: driver 3 is the object "Driver4" and the driverName
    // "driver4".
    engine::SceneObject* driver = driverOnScreen(3);
    ASSERT_NE(driver, nullptr) << "driver 3 never came on screen";
    EXPECT_EQ(driver->name(), "Driver4");
    ASSERT_TRUE(v.tapObject("Driver4"));
    game::MgrData* data = game::App::Data();
    ASSERT_TRUE(v.waitUntil(
        "driver 3 chosen", [&] { return data->driverName == "driver4"; }, 1));
    v.run(0.3);
    ASSERT_TRUE(v.tapObject("NextButton"));
    ASSERT_TRUE(v.waitUntil(
        "rooms", [&] { return m->curState == SelectCarState::chooseCar; }, 5));
    v.run(0.5);
    game::ButtonBase_SelectCar* car = carOnScreen(2);
    ASSERT_NE(car, nullptr) << "no car of room 2 came on screen";
    // Copied out because the button goes away with the garage scene, while both values are still
    // compared in later scenes, buttonId even after the restart.
    const std::string carName = car->carName;
    const int buttonId = car->buttonId;
    ASSERT_TRUE(v.tapObject(car->object().name()));
    ASSERT_TRUE(v.waitUntil(
        "room 2 with the model",
        [&] {
            // rfind with position 0 tests for a prefix, so a suffix such as "(Clone)" on the
            // model's name does no harm. curGoCar is tested before its name is read.
            return m->curState == SelectCarState::chooseCar && m->curRoomIndex == 2 && m->curGoCar &&
                   m->curGoCar->name().rfind(carName + "choosecar", 0) == 0;
        },
        3));
    v.run(0.3);
    ASSERT_TRUE(v.tapObject("NextButton"));
    EXPECT_TRUE(lastAcceptedIs("selectscenenew", 0.8f, kMenu));
    EXPECT_EQ(data->driverId, 3);
    EXPECT_EQ(data->driverName, "driver4");
    EXPECT_EQ(data->carName, carName);
    EXPECT_EQ(data->roomId, 2);
    EXPECT_EQ(data->buttonId, buttonId);
    // The same choice must also be in the stored settings, as the second launch has nothing else
    // to go by. The car's name is not checked there: it is expected to be empty after the restart.
    EXPECT_EQ(game::GameData::GetDriverId(), 3);
    EXPECT_EQ(engine::Settings::getString("driverName"), "driver4");
    EXPECT_EQ(game::GameData::GetRoomId(), 2);
    EXPECT_EQ(game::GameData::GetButtonId(), buttonId);

    // map: the first-visit pan, a drag until the flat level's button shows, its tap.
    ASSERT_TRUE(v.waitScene("selectscenenew", 8));
    auto* map = engine::findFirst<game::LevelManager_SelectMap>();
    ASSERT_TRUE(map && map->mainCamera);
    // The newest arrival is the map's own, because "Loading" is not recorded as one. Read it
    // before the next load adds another.
    const double mapArrival = arrivals.back().at;
    ASSERT_TRUE(v.waitUntil(
        "first-visit pan",
        [&] { return std::abs(map->mainCamera->transform().position().x - map->innerBounds.min) < 0.01f; },
        4));
    // The wait above allows 4 s so that a late pan is reported here with its time and not as a
    // timeout.
    EXPECT_LE(engine::Time::now() - mapArrival, 3.2 + 0.05) << "0.2 s before the pan, 3 s of pan";
    for (int tries = 0; tries < 8; ++tries) {
        auto at = testsupport::Visit::screenPointOf("Level_level_flat");
        ASSERT_TRUE(at);
        if (onScreen(*at, 150)) break;
        // Drags the map so that the button moves towards the middle: at x 1500 the finger goes
        // from 640 to 240.
        const float dx = at->x > kW / 2 ? -400.f : 400.f;
        v.dragFrom({640, 360}, {640 + dx, 360});
        v.run(0.5);
    }
    auto* flat = engine::findByName("Level_level_flat")->get<game::SelectMap_Button>();
    ASSERT_TRUE(v.waitUntil(
        "flat level ready", [&] { return flat->isReady; }, 4));
    ASSERT_TRUE(v.tapObject("Level_level_flat"));
    EXPECT_TRUE(lastAcceptedIs("level_flat", 0.5f, kMenu));
    EXPECT_NE(data->mapScenePos, game::LevelManager_SelectMap::kNoPosition);

    // race: the chosen car and driver, a finger held right of the car to the finish.
    ASSERT_TRUE(v.waitScene("level_flat", 15));
    game::CarParent* player = game::RaceCars::playerCar.get();
    game::AutoCar* boss = game::RaceCars::bossCar.get();
    game::AutoCar* soldier = game::RaceCars::soldierCar.get();
    ASSERT_TRUE(player && boss && soldier);
    EXPECT_EQ(player->object().name().rfind(carName, 0), 0u) << player->object().name();
    engine::SceneObject* seat = player->driverParent.get();
    ASSERT_TRUE(seat && seat->transform().childCount() > 0) << "no driver in the car";
    EXPECT_EQ(seat->transform().child(0)->object().name().rfind("driver4", 0), 0u)
        << seat->transform().child(0)->object().name();
    EXPECT_NE(engine::findFirst<game::PlayerMark>(), nullptr);
    game::EndMove* line = engine::findFirst<game::EndMove>();
    game::jirping* wall = engine::findFirst<game::jirping>();
    ASSERT_TRUE(line) << "no finish line";
    ASSERT_TRUE(wall) << "no photo wall";
    // Stays -1 until the player's car has a place.
    double lineTime = -1;
    std::vector<int> places;
    std::set<const engine::Component*> placed;
    // Notes each car's place once, the first time PlaceOf is not 0, and the time when the player's
    // is first seen. It returns true from then on, which ends the hold below; the later waits call
    // it for its notes on the other two cars.
    auto watchLine = [&] {
        for (const engine::Component* c :
             std::initializer_list<const engine::Component*>{player, boss, soldier})
            if (!placed.count(c) && line->PlaceOf(*c) != 0) {
                placed.insert(c);
                places.push_back(line->PlaceOf(*c));
            }
        if (lineTime < 0 && line->PlaceOf(*player) != 0) lineTime = engine::Time::now();
        return lineTime >= 0;
    };
    // The finger rests at (1152, 360) for at most 120 s.
    ASSERT_TRUE(v.holdAt({kW * 0.9f, kH * 0.5f}, 120, watchLine))
        << "the car did not reach the line; at x " << player->transform().position().x << "\n"
        << v.lastLogLines();
    // The wall shows (and counts a review request) 6.3 s after the line.
    ASSERT_TRUE(v.waitUntil(
        "photo wall",
        [&] {
            // The result is not needed here, but the call must stay, so that a rival finishing
            // during this wait is noted.
            watchLine();
            return wall->wallStarted() && engine::Settings::getInt("GoogleRateNum", 0) > 0;
        },
        10));
    // Has to follow the wait directly: any frames run in between would be added to the measured
    // time.
    EXPECT_NEAR(engine::Time::now() - lineTime, 6.3, 0.05);
    ASSERT_TRUE(v.waitUntil(
        "all three places",
        [&] {
            watchLine();
            return placed.size() == 3;
        },
        30));
    // Which car wins is left open; sorted, the list shows that each place was given exactly once.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(wall->photoCount, 3);
    v.run(1);

    // The three photos dragged off the wall.
    std::vector<engine::SceneObject*> photos;
    for (auto& p : wall->m_dragPictures)
        if (p) photos.push_back(&p->object());
    ASSERT_EQ(photos.size(), 3u);
    // All three pictures are checked before the first drag, while the photos are still on the
    // wall.
    for (engine::SceneObject* photo : photos) EXPECT_TRUE(hasPicture(*photo)) << photo->name();
    for (engine::SceneObject* photo : photos) {
        auto at = testsupport::Visit::screenPointOf(*photo);
        ASSERT_TRUE(at);
        v.dragFrom(*at, {at->x + 300, at->y - 250}, 12, 2);
        v.run(0.4);
    }
    // Nothing is tapped for this load: it follows from the last photo leaving the wall, and it has
    // no delay.
    EXPECT_TRUE(lastAcceptedIs("selectcarnew2", 0, kMenu));

    // garage again: driver 3 and room 2 chosen at the start; the back key to the title, and there the quit.
    ASSERT_TRUE(v.waitScene("selectcarnew2", 10));
    m = garage();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(v.waitUntil(
        "driver row again", [&] { return m->curState == SelectCarState::chooseDriver; }, 8));
    // The two names differ by an underscore only: _curButton is the driver's button and curButton
    // the car's.
    ASSERT_TRUE(m->_curButton && m->curButton);
    EXPECT_EQ(m->_curButton->driverId, 3);
    EXPECT_EQ(m->curRoomIndex, 2);
    EXPECT_EQ(m->curButton->buttonId, buttonId);
    v.run(0.5);
    v.pressBack();
    EXPECT_TRUE(lastAcceptedIs("title", 0.8f, kMenu));
    ASSERT_TRUE(v.waitScene("title", 8));
    v.run(0.5);

    // Throughout: the scenes in order, each arrival settled, no error, one of each kept object.
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"boot", "logo", "Loading", "title", "Loading", "selectcarnew2",
                                        "Loading", "selectscenenew", "Loading", "level_flat", "Loading",
                                        "selectcarnew2", "Loading", "title"}));
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.scene);
        // A value of -1 means that the loader never came free, or the fade never cleared, before
        // the next arrival. The upper limit for the loader is 0.3 s plus one frame, about 0.317 s,
        // with a little room for rounding.
        EXPECT_GE(a.freeAfter, 0);
        EXPECT_LE(a.freeAfter, 0.3 + 1e-6 + 1.0 / 60);
        EXPECT_GE(a.clearAfter, 0);
        EXPECT_LE(a.clearAfter, 1.5);
        EXPECT_TRUE(a.gesturesOn);
        EXPECT_TRUE(a.uiInputOn);
    }
    EXPECT_EQ(unexpectedErrors(), std::vector<std::string>{});
    int apps = 0, consoles = 0;
    for (engine::SceneObject* o : engine::World::current().listing()) {
        // The listing can still hold null entries and destroyed objects, which must not count as
        // second copies.
        if (!o || o->destroyed()) continue;
        apps += o->name() == "App";
        consoles += o->name() == "DebugConsole(Clone)";
    }
    EXPECT_EQ(apps, 1);
    EXPECT_EQ(consoles, 1);
    EXPECT_EQ(engine::findAll<engine::GestureRecognizer>(true).size(), 1u);
    if (!row.serverUp) {
        EXPECT_FALSE(fs::exists(dir() + "/AD/AdConfig.json")) << "a promotion with the server down";
    }

    v.pressBack();
    // The quit is only requested at this point and the engine still exists, so the folder can be
    // examined before restart replaces the engine.
    EXPECT_TRUE(engine::quitRequested());
    const auto prefs = engine::files::readAll(dir() + "/ScreenSelectorPrefs.txt");
    ASSERT_TRUE(prefs.ok);
    EXPECT_EQ(std::count(prefs.bytes.begin(), prefs.bytes.end(), '\n'), 6);
    // Nothing may be left unsaved, or the second launch would not find it on disk.
    EXPECT_FALSE(engine::Settings::unsaved());

    // A second launch finds the choices and counters, and runs to the garage with them.
    restart();
    EXPECT_EQ(engine::Settings::getString("driverName"), "driver4");
    // In the ForeignStoredIds row these checks also show that the stray ids written before the
    // first start have been replaced.
    EXPECT_EQ(game::GameData::GetDriverId(), 3);
    EXPECT_EQ(game::GameData::GetButtonId(), buttonId);
    EXPECT_EQ(game::GameData::GetRoomId(), 2);
    EXPECT_EQ(engine::Settings::getString("FirstRun"), "false");
    // One race was finished, so the photo wall has counted one request.
    EXPECT_EQ(engine::Settings::getInt("GoogleRateNum", 0), 1);
    EXPECT_FALSE(engine::Settings::hasKey("IsFirstInHalloween"));
    EXPECT_FALSE(engine::Settings::hasKey("IsFirstInXmas"));
    const bool rateCounter = engine::Settings::hasKey("GoogleRateInAppNum");
    // Read before the second launch reaches the title, whose start would raise the count. The 2
    // expected below are the first launch's two visits: from the logo and from the garage.
    const int titleStarts = engine::Settings::getInt("GoogleRateInAppNum", 0);
    if (row.serverUp) {
        // kOwnIcp is the value VisitWorld::SetUp put into the served configuration, so finding it
        // in the settings shows that it came all the way from the server.
        if (titleHasAdButton)
            EXPECT_EQ(engine::Settings::getString("product_ICP"), kOwnIcp);
        else
            skipped.push_back(
                "the title holds no promotion button (\"AdButton\"), which stores \"product_ICP\"");
        EXPECT_TRUE(fs::exists(dir() + "/AD/AdConfig.json"));
        EXPECT_TRUE(fs::exists(dir() + "/AIAD/AdTopConfig.json"));
    }
    // The logo is not tapped this time, so the timed load that the first launch's tap cut short is
    // tried here.
    ASSERT_TRUE(v.waitScene("logo", 8));
    ASSERT_TRUE(v.waitScene("title", 8));  // the logo's own timer
    v.run(0.5);
    ASSERT_TRUE(v.tapObject("UI Root/StartButton"));
    ASSERT_TRUE(v.waitScene("selectcarnew2", 8));
    m = garage();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(v.waitUntil(
        "driver row", [&] { return m->curState == SelectCarState::chooseDriver; }, 8));
    ASSERT_TRUE(m->_curButton);
    EXPECT_EQ(m->_curButton->driverId, 3);
    EXPECT_EQ(m->curRoomIndex, 2);
    // The car and the map position are held in memory only and start empty in a new launch, unlike
    // the driver and the room.
    EXPECT_EQ(game::App::Data()->carName, "");
    EXPECT_EQ(game::App::Data()->mapScenePos, game::LevelManager_SelectMap::kNoPosition);
    EXPECT_EQ(unexpectedErrors(), std::vector<std::string>{});

    if (rateCounter)
        EXPECT_EQ(titleStarts, 2) << "two title starts";
    else
        skipped.push_back("the title holds no in-app rate counter (\"GoogleRateInApp\")");
    // Done last because GTEST_SKIP leaves the test at once; by now every other check has run. The
    // reasons are joined with semicolons.
    if (!skipped.empty()) {
        std::string why;
        for (const std::string& s : skipped) why += (why.empty() ? "" : "; ") + s;
        GTEST_SKIP() << why;
    }
}

// The values are positional, in the order of VisitRow's fields, so a new field belongs at the end
// or in every row. The last argument builds the case names, which googletest needs to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeVisit,
    ::testing::Values(VisitRow{"FirstRun", {}, true, {}, true},
                      VisitRow{"DamagedSettings",
                               [](const std::string& dir) { writeFile(dir + "/settings.json", kDamaged); },
                               true,
                               {"settings file unreadable"},
                               true},
                      VisitRow{"ForeignStoredIds",
                               [](const std::string& dir) {
                                   // "s" marks a string and "i" an integer. The stored FirstRun of
                                   // "false" is why this row expects firstRun to be false.
                                   writeFile(dir + "/settings.json",
                                             "{\"format\": 1, \"values\": {\"FirstRun\": {\"s\": \"false\"}, "
                                             "\"roomId\": {\"i\": 99}, \"driverId\": {\"i\": -3}, "
                                             "\"buttonId\": {\"i\": 1000}}}\n");
                               },
                               true,
                               {},
                               false,
                               true},
                      VisitRow{"ServerStopped", {}, false, {}, true}),
    [](const ::testing::TestParamInfo<VisitRow>& i) { return testsupport::caseName(i.index, i.param.name); });

}  // namespace
}  // namespace visittest
