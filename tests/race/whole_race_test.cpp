/*
 * Plays whole races, from loading a level to the garage scene, with injected touches as the only
 * control. playRace does it in one pass: check the loaded scene, hold a finger until three cars
 * have finished, then check places, photos, the victory object and the way out. A per-frame
 * watcher records cars and the photo marker while the race runs, because later frames may change
 * them. The checks after the line are timed from the player's finish, so their order matters.
 */
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrData.h"
#include "core/scenes/MgrLevel.h"
#include "core/ui/AppUIButton.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/finish/EndMove.h"
#include "race/photos/jirping.h"
#include "race/setup/PlayerMark.h"
#include "terrain/Tarn2DT_PathTerrain.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace racetest {
namespace {

constexpr int kScreenW = 320, kScreenH = 180;

// What a car showed in the frame its finish was set.
struct Arrival {
    // The defaults can't pass for a real arrival: no expected place is 0, no expected face is -1
    // and randomFace must be false. A car without an emoji manager therefore fails the checks
    // instead of slipping through.
    int place = 0;
    game::EmojState mood = game::EmojState::none;
    int face = -1;
    bool randomFace = true;
};

template <class Car>
Arrival arrivalOf(const game::EndMove& line, Car& car) {
    Arrival a;
    a.place = line.PlaceOf(car);
    if (game::CarEmoj* holder = car.carEmoj.get())
        if (game::EmojManager* m = holder->manager.get()) {
            a.mood = m->playerEmojState;
            a.face = m->sprIndex;
            a.randomFace = m->randomSpr;
        }
    return a;
}

// Compares each pixel with the first, summing the differences of the three colour channels; alpha
// is ignored. A pixel off by 0.02 in each channel gives 0.06, which is over the limit and ends the
// search. An empty pixel list counts as blank, as the loop never reaches px[0].
bool blank(const engine::Texture2D& t) {
    std::vector<engine::Color> px = t.getPixels();
    for (const engine::Color& c : px)
        if (std::abs(c.r - px[0].r) + std::abs(c.g - px[0].g) + std::abs(c.b - px[0].b) > 0.05f) return false;
    return true;
}

// Magenta pixels within 16 pixels of a screen point (the marker's place when the photo was taken).
int magentaPixelsNear(const engine::Texture2D& t, engine::Vec2 at) {
    std::vector<engine::Color> px = t.getPixels();
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (std::abs(static_cast<float>(x) - at.x) > 16 || std::abs(static_cast<float>(y) - at.y) > 16)
                continue;
            // Pixels are read row by row, so at width 320 the point (10, 2) is index 650. The
            // window includes both edges, at most 33 by 33 pixels, and the loops cut it off at the
            // picture's border.
            const engine::Color& c = px[static_cast<size_t>(y * t.width() + x)];
            if (c.r > 0.85f && c.g < 0.2f && c.b > 0.85f) ++n;
        }
    return n;
}

class WholeRaceTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::Device::setScreenSize(kScreenW, kScreenH);
        ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(kScreenW, kScreenH));
    }
    void TearDown() override {
        // The observer set in playRace refers to a local vector there, so it is removed before the
        // base tear-down can cause another step. This also covers a playRace that an ASSERT left
        // early.
        if (game::MgrLevel* level = game::App::Level()) level->SetStepObserver({});
        RaceWorld::TearDown();
    }

    // Plays the level from the set-up to the garage stand-in; returns the simulated race time.
    void playRace(const std::string& level, bool detailed, double timeLimit) {
        engine::LoadOp op = engine::Scenes::load(level);
        runFrames(1);
        ASSERT_TRUE(op->done() && !op->failed()) << op->error();
        EXPECT_EQ(logCount("race scene: no"), 0);
        for (game::Tarn2DT_PathTerrain* terrain : engine::findAll<game::Tarn2DT_PathTerrain>(true))
            EXPECT_NE(terrain->GetMesh(), nullptr) << terrain->object().name() << " was not built";
        game::MgrData* data = game::App::Data();
        EXPECT_EQ(data->carName, "tolvetechnology5");
        EXPECT_EQ(data->driverName, "driver1");
        game::CarParent* player = game::RaceCars::playerCar.get();
        game::AutoCar* boss = game::RaceCars::bossCar.get();
        game::AutoCar* soldier = game::RaceCars::soldierCar.get();
        ASSERT_TRUE(player && boss && soldier);
        EXPECT_EQ(player->object().name().rfind("tolvetechnology5", 0), 0u);
        // The seated driver's head stays on its body (0.55 above it in the driver's own units).
        runSeconds(0.5);
        if (engine::SceneObject* seat = player->driverParent.get();
            seat && seat->transform().childCount() > 0) {
            engine::Transform& driverBody = *seat->transform().child(0)->child(0);
            engine::Vec3 head = driverBody.toLocalPoint(driverBody.child(0)->position());
            EXPECT_NEAR(head.y, 0.55f, 0.05f) << "the head floats off the body";
        }
        game::EndMove* line = engine::findFirst<game::EndMove>();
        game::jirping* wall = engine::findFirst<game::jirping>();
        engine::Camera* main = engine::Camera::main();
        ASSERT_TRUE(line && wall && main);
        std::vector<std::pair<std::string, double>> steps;
        game::App::Level()->SetStepObserver(
            [&steps](const std::string& step, double time) { steps.emplace_back(step, time); });

        // A finger held right of the car drives it through the pickups to the line.
        h().touchDown(0, kScreenW * 0.9f, kScreenH * 0.5f);
        // Keyed by component address so that the player and the rivals fit in one map. Each car
        // enters once, in the first watched frame where its finish flag is set.
        std::map<const engine::Component*, Arrival> arrivals;
        double lineTime = -1;
        std::vector<engine::Vec2> markAt;
        auto watch = [&] {
            // At most one marker position is added per frame, when the photo count has passed the
            // number recorded, so markAt[i] goes with photo i. Without a PlayerMark in that frame
            // nothing is added, and the next frame tries again.
            if (wall->photoCount > static_cast<int>(markAt.size()))
                if (game::PlayerMark* mark = engine::findFirst<game::PlayerMark>())
                    markAt.push_back(main->worldToScreenPoint(mark->transform().position()).xy());
            if (player->finish && !arrivals.count(player)) arrivals[player] = arrivalOf(*line, *player);
            for (game::AutoCar* rival : {boss, soldier})
                if (rival->finish && !arrivals.count(rival)) arrivals[rival] = arrivalOf(*line, *rival);
            if (lineTime < 0 && line->PlaceOf(*player)) lineTime = engine::Time::now();
        };
        double raceStart = engine::Time::now();
        // Ends when all three cars are in the map or when the time limit is used up in frames, so
        // a car that gets stuck fails the size check below rather than hanging the test.
        for (int frame = 0; frame < static_cast<int>(timeLimit / kDt) && arrivals.size() < 3; ++frame) {
            runFrames(1);
            watch();
        }
        h().touchUp(0, kScreenW * 0.9f, kScreenH * 0.5f);
        ASSERT_EQ(arrivals.size(), 3u) << "player at x " << player->transform().position().x;
        EXPECT_LT(engine::Time::now() - raceStart, timeLimit);

        std::vector<int> places;
        for (auto& [car, a] : arrivals) places.push_back(a.place);
        // The map is ordered by address, which says nothing about the result, so the places are
        // sorted first. Equality with 1, 2, 3 then also rules out two cars sharing a place.
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<int>{1, 2, 3}));
        for (auto& [car, a] : arrivals) {
            static const game::EmojState moods[] = {game::EmojState::happy, game::EmojState::bad,
                                                    game::EmojState::bad};
            static const int faces[] = {6, 1, 0};
            EXPECT_EQ(a.mood, moods[a.place - 1]) << "place " << a.place;
            EXPECT_EQ(a.face, faces[a.place - 1]) << "place " << a.place;
            EXPECT_FALSE(a.randomFace);
        }
        int playerPlace = arrivals[player].place;
        if (detailed) {
            EXPECT_EQ(wall->photoCount, 3);
            for (int i = 0; i < 3; ++i) {
                auto texture = wall->PictureContains->transform()
                                   .child(i)
                                   ->object()
                                   .get<engine::ui::Texture>()
                                   ->mainTexture();
                ASSERT_NE(texture, nullptr) << "photo " << i;
                EXPECT_EQ(texture->width(), kScreenW);
                EXPECT_EQ(texture->height(), kScreenH);
                EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);
                EXPECT_FALSE(blank(*texture)) << "photo " << i;
                ASSERT_GT(markAt.size(), static_cast<size_t>(i));
                // A single magenta pixel near the recorded point fails the photo. The size checks
                // above matter here, since a screen point is used directly as a pixel position.
                EXPECT_EQ(magentaPixelsNear(*texture, markAt[static_cast<size_t>(i)]), 0) << "photo " << i;
                if (std::getenv("RACE_PHOTO_DUMP")) {
                    auto png = texture->encodePng();
                    std::FILE* f = std::fopen(("/tmp/photo" + std::to_string(i) + ".png").c_str(), "wb");
                    std::fwrite(png.data(), 1, png.size(), f);
                    std::fclose(f);
                }
            }
        }

        // The victory object of the place, the music off, the wall 6.3 s after the line.
        ASSERT_GT(lineTime, 0);
        // Measured from lineTime and not from the end of the loop, which may have run on while the
        // rivals were still arriving.
        runSeconds(lineTime + 1.4 - engine::Time::now());
        ASSERT_NE(line->victoryCopy(), nullptr);
        EXPECT_EQ(line->victoryCopy()->name().rfind("Victory" + std::to_string(playerPlace), 0), 0u);
        EXPECT_EQ(line->victoryCopy()->transform().parent(), &main->transform());
        EXPECT_TRUE(approxEqual(line->victoryCopy()->transform().localPosition(), engine::Vec3{0, 0, 10}));
        game::CameraFollowCar* follow = main->object().get<game::CameraFollowCar>();
        ASSERT_NE(follow, nullptr);
        EXPECT_FALSE(follow->backMusicName.empty());
        EXPECT_FALSE(game::App::Audio()->IsAudioPlaying(follow->backMusicName));
        // 6.2 s is just before the change and the further 0.2 s, at 6.4 s, just after it, so the
        // pair pins the moment to that window. A race without photos skips the second check.
        runSeconds(lineTime + 6.2 - engine::Time::now());
        EXPECT_TRUE(wall->image->object().isActiveSelf());
        runSeconds(0.2);
        int photos = static_cast<int>(wall->photos.size());
        if (photos > 0) {
            EXPECT_FALSE(wall->image->object().isActiveSelf());
        }
        runSeconds(0.6);

        // Throw the photos away with injected drags.
        engine::Camera* uiCamera = nullptr;
        for (engine::Camera* c : engine::Camera::all())
            if (c->orthographic && c->object().layer() == 5) uiCamera = c;
        ASSERT_NE(uiCamera, nullptr);
        double lastRelease = 0;
        for (int i = 0; i < photos; ++i) {
            engine::SceneObject& slot = wall->PictureContains->transform().child(i)->object();
            // The position is read afresh for each slot, since earlier throws may have moved
            // things. Down, move and up each get their own frame, so the touch is seen at both
            // points before it ends.
            engine::Vec3 at = uiCamera->worldToScreenPoint(slot.transform().position());
            h().touchDown(1, at.x, at.y);
            runFrames(1);
            h().touchMove(1, at.x + 30, at.y + 30);
            runFrames(1);
            h().touchUp(1, at.x + 30, at.y + 30);
            runFrames(1);
            lastRelease = engine::Time::now();
            runSeconds(0.5);
        }
        EXPECT_TRUE(wall->photos.empty());
        if (detailed) {
            EXPECT_EQ(photos, 3);
        }
        bool waited = false;
        // The step must come no earlier than the last release, so a zero wait from earlier in the
        // race doesn't count. With no photos lastRelease stays 0 and that limit falls away.
        for (auto& [step, time] : steps)
            if (step == "wait(0)" && time >= lastRelease) waited = true;
        EXPECT_TRUE(waited) << "no scene change with delay 0";
        for (game::AppUIButton* button : engine::findAll<game::AppUIButton>(true))
            if (button->transform().parent() && button->transform().parent()->object().name() == "Return") {
                EXPECT_FALSE(button->object().get<engine::Collider>()->enabled());
            }
        h().runUntil([] { return engine::Scenes::activeSceneName() == "selectcarnew2"; }, 10, kDt);
        EXPECT_EQ(engine::Scenes::activeSceneName(), "selectcarnew2");
        // The real garage, found by its controller's type name (the race does not include the menus).
        bool garage = false;
        if (engine::SceneObject* controller = engine::findByName("LevelManager"))
            for (const auto& c : controller->components())
                garage = garage || c->typeName() == "LevelManager_SelectCar";
        EXPECT_TRUE(garage) << "no LevelManager_SelectCar in the garage";
    }
};

TEST_F(WholeRaceTest, AFlatRaceFromTheStartToTheGarage) { playRace("level_flat", true, 120); }

TEST_F(WholeRaceTest, AHillRaceFinishesWithinTwoMinutes) { playRace("level_hills", false, 120); }

}  // namespace
}  // namespace racetest
