/*
 * Drives the finish line by handing car colliders straight to the overlap handlers, then runs the
 * clock and checks places, moods, sounds and the victory object. The fixture supplies a main
 * camera and a finish line with three victory prototypes, and arrive() stands in for a car rolling
 * over the line. Fireworks, balloons and the victory screen are built by hand inside their own
 * tests. Most checks depend on simulated time since the arrival, so the runSeconds calls add up
 * and their order matters.
 */
#include <string>
#include <vector>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/scale_tween.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/finish/EndMove.h"
#include "race/finish/FinishDecor.h"
#include "race/finish/Victory.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/emotions/EmojManager.h"

namespace racetest {
namespace {

using game::EmojState;

// A sprite in front of the main camera, so that its object counts as visible.
void addVisibleSprite(engine::SceneObject* o) {
    auto* sprite = o->add<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::whole(engine::Texture2D::solid(8, 8, engine::Color::white()));
}

// Base for the finish tests. The camera, its follow component and the line are kept as members
// because arrive() and the checks go through them; a test may point line at a new EndMove.
class FinishTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        camera = makeMainCamera();
        follow = camera->add<game::CameraFollowCar>();
        // The follow component stays on the camera but is switched off. The line still has to find
        // it, as the check on followCamera in the sequence test shows.
        follow->setEnabled(false);
        line = engine::createObject("EndLine")->add<game::EndMove>();
        // The list order is the place order: entry 0 is for first place, entry 2 for third and
        // later.
        for (const char* name : {"Victory1", "Victory2", "Victory3"})
            line->VictoryGm.push_back(codeTemplate(name, engine::makePrototype(name)));
    }
    // Calls the handler directly, so no physics step or driving is needed. The car's object must
    // carry a collider, because the result of get is dereferenced unchecked.
    void arrive(engine::Component* car) {
        line->onOverlap(engine::Phase::Enter, *car->object().get<engine::Collider>());
    }
    engine::SceneObject* camera = nullptr;
    game::CameraFollowCar* follow = nullptr;
    game::EndMove* line = nullptr;
};

TEST_F(FinishTest, PlacesGiveTheEmotionAndTheVictoryObjectOfTheTable) {
    struct Row {
        int rivalsBefore;
        EmojState state;
        int face;
        const char* victory;
    };
    // The player's place is rivalsBefore + 1. With one rival ahead the player comes second, turns
    // bad with face 1 and gets Victory2.
    for (Row row : {Row{0, EmojState::happy, 6, "Victory1"}, Row{1, EmojState::bad, 1, "Victory2"},
                    Row{2, EmojState::bad, 0, "Victory3"}}) {
        // Logs and sounds carry over between rows, and the photo wall message is expected exactly
        // once per row.
        h().clearLogs();
        clearAudio();
        // A new line starts with no arrivals and an empty list, so the prototypes are added again.
        // Reusing the old one would count the cars of the row before and shift the places.
        line = engine::createObject("EndLine")->add<game::EndMove>();
        for (const char* name : {"Victory1", "Victory2", "Victory3"})
            line->VictoryGm.push_back(codeTemplate(name, engine::makePrototype(name)));
        game::EmojManager* playerMood = nullptr;
        game::CarParent* player = makePlayer(0, &playerMood);
        std::vector<game::EmojManager*> rivalMoods(2);
        std::vector<game::AutoCar*> rivals{makeRival(0, &rivalMoods[0]), makeRival(0, &rivalMoods[1])};
        for (int i = 0; i < row.rivalsBefore; ++i) arrive(rivals[static_cast<size_t>(i)]);
        arrive(player);
        // Long enough for the victory copy, which the sequence test places between 1.2 and 1.4 s
        // after the arrival.
        runSeconds(1.4);
        EXPECT_TRUE(player->finish);
        EXPECT_EQ(player->carmovestate, game::CarMoveState::LoseControl);
        EXPECT_EQ(playerMood->playerEmojState, row.state) << row.victory;
        EXPECT_EQ(playerMood->sprIndex, row.face);
        EXPECT_FALSE(playerMood->randomSpr);
        ASSERT_NE(line->victoryCopy(), nullptr);
        // rfind with position 0 is a prefix test, so the copy may carry a suffix after the
        // prototype's name.
        EXPECT_EQ(line->victoryCopy()->name().rfind(row.victory, 0), 0u) << line->victoryCopy()->name();
        // The copy hangs under the camera at local z 10, so it moves with the view.
        EXPECT_EQ(line->victoryCopy()->transform().parent(), &camera->transform());
        EXPECT_EQ(line->victoryCopy()->transform().localPosition(), (engine::Vec3{0, 0, 10}));
        // In the row with no rival ahead, no rival has arrived and there is no rival mood to
        // check.
        if (row.rivalsBefore > 0) {
            EXPECT_EQ(rivalMoods[0]->playerEmojState, EmojState::happy);
            EXPECT_EQ(rivalMoods[0]->sprIndex, 6);
            EXPECT_EQ(rivals[0]->carmovestate, game::AutoCarMoveState::LoseControl);
        }
        // The fixture has no photo wall, so this message is the trace that the line reached the
        // hand-over, once.
        EXPECT_EQ(logCount("no photo wall in this scene"), 1);
    }
}

TEST_F(FinishTest, VictoryAppearsAfterTheSequenceAndTheMusicStops) {
    game::CarParent* player = makePlayer(0);
    follow->backMusicName = "bgm_ingame_1";
    arrive(player);
    struct Row {
        double at;
        const char* clip;
    };
    double t = 0;
    // The times count from the arrival and t holds what has already run. The second row therefore
    // runs 0.8 - 0.5 = 0.3 s, and its clip must still be silent before that.
    for (Row row : {Row{0.5, "engine_stop"}, Row{0.8, "end_cheers"}}) {
        EXPECT_FALSE(played(row.clip));
        runSeconds(row.at - t);
        t = row.at;
        EXPECT_TRUE(played(row.clip));
    }
    // Goes from 0.8 to 1.2 s, where the copy must not exist yet; the next 0.2 s end at 1.4 s,
    // where it must.
    runSeconds(1.2 - t);
    EXPECT_EQ(line->victoryCopy(), nullptr);
    runSeconds(0.2);
    EXPECT_NE(line->victoryCopy(), nullptr);
    EXPECT_EQ(line->followCamera.get(), follow);
}

TEST_F(FinishTest, EachCarCountsOnceAndTheFourthPlaceIsClamped) {
    game::EmojManager* playerMood = nullptr;
    game::CarParent* player = makePlayer(0, &playerMood);
    std::vector<game::AutoCar*> rivals{makeRival(0), makeRival(0), makeRival(0)};
    arrive(rivals[0]);
    arrive(rivals[0]);  // rolls out and back in
    EXPECT_EQ(line->arrivalCount, 1);
    arrive(rivals[1]);
    arrive(rivals[2]);
    arrive(player);
    arrive(player);
    // Six overlaps come from four cars; the repeats of the first rival and of the player add
    // nothing.
    EXPECT_EQ(line->arrivalCount, 4);
    runSeconds(1.4);
    ASSERT_NE(line->victoryCopy(), nullptr);
    // Fourth place would be index 3 in a list of three, so the last entry is used, along with the
    // face of third place.
    EXPECT_EQ(line->victoryCopy()->name().rfind("Victory3", 0), 0u);
    EXPECT_EQ(playerMood->sprIndex, 0);
    int victories = 0;
    // Counts the copies under the camera, since victoryCopy() shows just one and would not reveal
    // a second from the player's repeated overlap.
    for (engine::Transform* child : camera->transform().children())
        if (child->object().name().rfind("Victory", 0) == 0) ++victories;
    EXPECT_EQ(victories, 1);
}

TEST_F(FinishTest, AnEmptyVictoryListLogsOnceAndStillFinishes) {
    line->VictoryGm.clear();
    game::CarParent* player = makePlayer(0);
    arrive(player);
    runSeconds(1.4);
    EXPECT_EQ(line->victoryCopy(), nullptr);
    EXPECT_EQ(logCount("EndMove: no victory object"), 1);
    EXPECT_EQ(logCount("no photo wall in this scene"), 1);  // the hand-over was still tried
}

TEST_F(FinishTest, ARivalBrakesAloudOnlyWhileOnScreen) {
    game::AutoCar* hidden = makeRival(0);
    arrive(hidden);
    runSeconds(1);
    EXPECT_TRUE(hidden->finish);
    EXPECT_FALSE(played("car_brake"));

    game::AutoCar* shown = makeRival(0);
    addVisibleSprite(&shown->object());
    // The sprite has to count as visible before the overlap, so frames run between adding it and
    // the arrival.
    runFrames(2);
    arrive(shown);
    runSeconds(1);
    // The total covers both rivals, so the hidden one has still made no sound.
    EXPECT_EQ(playCount("car_brake"), 1);
}

TEST_F(FinishTest, FireworksFireForBodiesWhileStopped) {
    engine::SceneObject* zone = engine::createObject("Fireworks");
    addVisibleSprite(zone);
    auto* fire = zone->add<game::FinallyParticleUse>();
    auto* ps = engine::createObject("Sparks", zone)->add<engine::ParticleSystem>();
    ps->playOnStart = false;
    ps->loop = false;
    ps->duration = 1;
    // Begins from a stopped system. With no loop and a duration of 1 s it also ends by itself,
    // which the second firing needs.
    ps->stop(true, true);
    runFrames(2);
    auto* wheel = engine::createObject("Wheel");
    wheel->setTag("Wheel");
    auto* wheelCollider = wheel->add<engine::BoxCollider>();
    // An object tagged Wheel must not set off the fireworks; the car body below must.
    fire->onOverlap(engine::Phase::Enter, *wheelCollider);
    EXPECT_TRUE(ps->isStopped());
    game::CarParent* player = makePlayer(0);
    auto* body = player->object().get<engine::Collider>();
    fire->onOverlap(engine::Phase::Enter, *body);
    EXPECT_TRUE(ps->isPlaying());
    // The system is still playing, so this overlap adds no second sound.
    fire->onOverlap(engine::Phase::Enter, *body);
    // Any of the three clips may be the one played, so the sum is compared instead of a single
    // name.
    auto fired = [this] {
        return playCount("fireworks_1") + playCount("fireworks_2") + playCount("fireworks_3");
    };
    EXPECT_EQ(fired(), 1);
    // Passes the 1 s duration, so the system has stopped and the next body fires it again.
    runSeconds(1.1);
    fire->onOverlap(engine::Phase::Enter, *body);
    EXPECT_EQ(fired(), 2);
}

TEST_F(FinishTest, BalloonsPopOnceAndAreRearmedUnlessDestroyed) {
    game::CarParent* player = makePlayer(0);
    game::AutoCar* rival = makeRival(0);
    // Builds a visible trigger with a child particle system that does not start by itself, so that
    // playing particles prove a pop.
    auto balloon = [](const char* name) {
        engine::SceneObject* o = engine::createObject(name);
        addVisibleSprite(o);
        o->add<engine::BoxCollider>()->setTrigger(true);
        engine::createObject("Pop", o)->add<engine::ParticleSystem>()->playOnStart = false;
        return o->add<game::QiqiuPS>();
    };
    game::QiqiuPS* a = balloon("BalloonA");
    game::QiqiuPS* b = balloon("BalloonB");
    auto* gift = engine::createObject("Gift")->add<game::EndGift>();
    gift->EndGiftGms = {a, b};
    runFrames(2);
    a->onOverlap(engine::Phase::Enter, *player->object().get<engine::Collider>());
    // A second car on a popped balloon must change nothing; the three clips below add up to one
    // pop.
    a->onOverlap(engine::Phase::Enter, *rival->object().get<engine::Collider>());
    EXPECT_TRUE(a->IsPlay);
    EXPECT_FALSE(a->object().get<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(a->popParticles->isPlaying());
    int pops = playCount("magic-hit-1") + playCount("magic-hit-2") + playCount("magic-hit-3");
    EXPECT_EQ(pops, 1);
    runSeconds(0.6);
    EXPECT_FALSE(a->popParticles->emission.enabled);

    b->onOverlap(engine::Phase::Enter, *player->object().get<engine::Collider>());
    // The gift's list still refers to this balloon when onInvisible runs, so rearming has to pass
    // over a destroyed entry and still restore the other one.
    engine::destroyNow(&b->object());
    gift->onInvisible();
    EXPECT_FALSE(a->IsPlay);
    EXPECT_TRUE(a->object().get<engine::SpriteRenderer>()->enabled());
    // Shows that rearming restores the behaviour as well as the sprite.
    a->onOverlap(engine::Phase::Enter, *player->object().get<engine::Collider>());
    EXPECT_TRUE(a->IsPlay);
}

TEST_F(FinishTest, VictoryShowsItsNumberAtOnceAndAnimatesAfterTheTweens) {
    engine::SceneObject* root = engine::createObject("Victory2");
    auto* back = root->add<engine::AlphaTween>();
    back->duration = 0.4f;
    engine::SceneObject* trophy = engine::createObject("Trophy", root);
    auto* grow = trophy->add<engine::ScaleTween>();
    grow->duration = 0.5f;
    grow->setEnabled(false);
    auto* number = engine::createObject("Number", root)->add<engine::Animator>();
    // A minimal controller: the Int parameter Number starts at 0, so reading 2 later proves that
    // Victory wrote it.
    number->setController(std::make_shared<engine::AnimatorController>(
        std::vector<engine::AnimatorParameter>{{"Number", engine::AnimatorParameterType::Int, 0}},
        std::vector<engine::AnimatorStateData>{{"show", 1, true, {}, {}, {}}}, "show",
        std::vector<engine::AnimatorTransition>{}));
    number->setEnabled(false);
    auto* victory = root->add<game::Victory>();
    victory->Num = 2;
    victory->BackAlpha = back;
    victory->JiangbeiScal = grow;
    runFrames(1);
    EXPECT_EQ(number->getInteger("Number"), 2);
    EXPECT_FALSE(grow->enabled());
    // The background tween lasts 0.4 s, so 0.42 s is just past it and the trophy starts to grow.
    // Another 0.5 s brings the time to 0.92 s, past 0.4 + 0.5, where the number starts.
    runSeconds(0.42);
    EXPECT_TRUE(grow->enabled());
    EXPECT_FALSE(number->enabled());
    runSeconds(0.5);
    EXPECT_TRUE(number->enabled());
    EXPECT_FALSE(played("coin_magic"));
    struct Row {
        double after;
        int coins;
    };
    // S + D = 0.9 s so far; the coins come at 2.7, 3.2 and 3.7 s.
    for (Row row : {Row{1.7, 0}, Row{0.2, 1}, Row{0.5, 2}, Row{0.5, 3}}) {
        // The steps add to the 0.92 s already run: 2.62 s is before the first coin, and 2.82, 3.32
        // and 3.82 s each follow one more coin.
        runSeconds(row.after);
        EXPECT_EQ(playCount("coin_magic"), row.coins);
    }
}

}  // namespace
}  // namespace racetest
