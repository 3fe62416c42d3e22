/*
 * Tests the mood bubbles over the cars and the rules by which overtaking sets off a mood. The
 * bubble tests run full scene cars: they write the wanted mood to the manager, run frames, and
 * read the scale and visibility of the bubble objects. The overtaking tests run no frames; they
 * move three bare cars, call the checks by hand and read the flags and moods left behind. A bubble
 * grows, holds at scale 2.5 and is gone within 2.6 s of its request, and the waits are chosen
 * against that timeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/random.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "tests/vehicles/car_world.h"
#include "vehicles/RaceCars.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojIdle.h"
#include "vehicles/emotions/EmojManager.h"

namespace vehicletest {
namespace {

using game::EmojState;

class Emotions : public CarWorld {
   protected:
    void SetUp() override {
        CarWorld::SetUp();
        spawnPlayer(-100, 1.5f);
        runSeconds(1);
        manager = car->carEmoj->manager.get();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the manager without checking it again.
        ASSERT_NE(manager, nullptr);
        happy = car->carEmoj->happyObj.get();
        bad = car->carEmoj->badObj.get();
    }
    // Writes the wanted mood and nothing else; the manager takes it up when frames run, so at
    // least one frame has to follow.
    void request(EmojState mood) { manager->playerEmojState = mood; }
    // A hidden bubble counts as 0, so a scale left over from an earlier showing cannot pass for a
    // visible one.
    float happyScale() const { return happy->isActiveSelf() ? happy->transform().localScale().x : 0.f; }
    float badScale() const { return bad->isActiveSelf() ? bad->transform().localScale().x : 0.f; }
    bool idle() const { return dynamic_cast<game::EmojIdle*>(manager->currentState.get()) != nullptr; }

    game::EmojManager* manager = nullptr;
    engine::SceneObject* happy = nullptr;
    engine::SceneObject* bad = nullptr;
};

TEST_F(Emotions, BubbleGrowsHoldsShrinksAndTheCarReturnsToIdle) {
    ASSERT_TRUE(idle());
    request(EmojState::happy);
    // The checks sample one bubble's life: growing at 0.26 s, full at 0.76 s and 1.96 s, shrinking
    // at 2.26 s and hidden at 2.56 s.
    runSeconds(0.26);
    EXPECT_GT(happyScale(), 1.2f);
    EXPECT_LT(happyScale(), 2.4f);
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(happyScale(), 2.5f);
    request(EmojState::happy);  // happy while happy: nothing new
    // If the repeated request at 0.76 s restarted the hold, the bubble would still be full at 2.26
    // s and the later checks would fail.
    runSeconds(1.2);
    EXPECT_FLOAT_EQ(happyScale(), 2.5f);
    runSeconds(0.3);
    EXPECT_GT(happyScale(), 1.1f);
    EXPECT_LT(happyScale(), 2.4f);
    runSeconds(0.3);
    EXPECT_FALSE(happy->isActiveSelf());
    EXPECT_TRUE(idle());
    EXPECT_EQ(manager->playerEmojState, EmojState::idle);
}

TEST_F(Emotions, SadWhileHappySwapsAtOnceAndTheOldTimerDoesNothing) {
    request(EmojState::happy);
    runSeconds(1);
    request(EmojState::bad);
    runFrames(1);
    EXPECT_FALSE(happy->isActiveSelf());
    EXPECT_TRUE(bad->isActiveSelf());
    runSeconds(1.6);  // past the happy bubble's 2 s
    EXPECT_FLOAT_EQ(badScale(), 2.5f);
    // Now 2.62 s after the sad request, so the sad bubble has had its own full time.
    runSeconds(1.0);
    EXPECT_FALSE(bad->isActiveSelf());
    EXPECT_TRUE(idle());
}

TEST_F(Emotions, HappySadHappyWithinTwoSecondsKeepsTheSecondHappyItsFullTime) {
    request(EmojState::happy);
    runSeconds(0.5);
    request(EmojState::bad);
    runSeconds(0.5);
    request(EmojState::happy);
    runFrames(1);
    // The first happy bubble's timer would have ended the showing by now, but the second request
    // is 1.62 s old and its bubble is still full.
    runSeconds(1.6);  // 2.6 s after the first happy one
    EXPECT_FLOAT_EQ(happyScale(), 2.5f);
    // The second bubble is now 2.32 s old and shrinking; after another 0.3 s it is gone.
    runSeconds(0.7);
    EXPECT_GT(happyScale(), 1);
    EXPECT_LT(happyScale(), 2.4f);
    runSeconds(0.3);
    EXPECT_FALSE(happy->isActiveSelf());
}

TEST_F(Emotions, IdleLaughsAfterEightToTwelveSecondsAndItsTimerRestsWhileAMoodShows) {
    request(EmojState::bad);
    runSeconds(2.7);
    ASSERT_TRUE(idle());
    // The pointer is read again below while the happy state is current, so the test relies on the
    // manager keeping the idle state alive.
    auto* idleState = dynamic_cast<game::EmojIdle*>(manager->currentState.get());
    const double start = engine::Time::timeSinceStart();
    request(EmojState::happy);
    runSeconds(1);
    EXPECT_EQ(idleState->idleTimer, 0);  // not counting while the happy bubble shows
    runSeconds(1.7);
    ASSERT_TRUE(idle());
    const double idleFrom = engine::Time::timeSinceStart();
    double laugh = -1;
    // 13 * 50 frames of 0.02 s make 13 s, past the latest laugh at 12 s. Without a laugh the loop
    // ends with -1, which fails the first check below.
    for (int i = 0; i < 13 * 50 && laugh < 0; ++i) {
        runFrames(1);
        if (happy->isActiveSelf()) laugh = engine::Time::timeSinceStart() - idleFrom;
    }
    EXPECT_GT(laugh, 8);
    EXPECT_LE(laugh, 12.1);
    EXPECT_GT(idleFrom - start, 2.5);
}

TEST_F(Emotions, BubbleSoundsComeFromThePlayerOnlyAndFollowTheGenerator) {
    bool sawLeap = false, sawCrash = false;
    for (int round = 0; round < 12; ++round) {
        const bool isBad = round % 2 == 1;
        clearAudio();
        // The generator's state is saved, the frame makes its draws, and then the state is put
        // back so that the test can repeat the same draws and predict the clip.
        engine::RandomState before = engine::Random::state();
        request(isBad ? EmojState::bad : EmojState::happy);
        runFrames(1);
        engine::Random::setState(before);
        // The result is dropped, but the draw has to be made: it comes before the sound draws, and
        // skipping it would shift them.
        engine::Random::range(0, isBad ? 2 : 7);  // the face
        std::string expected;
        if (isBad) {
            // The number is drawn before the choice between leap and crash, and also when the
            // crash clip wins. Changing the order or number of random draws in the bubble code
            // breaks this prediction.
            const int n = engine::Random::range(1, 3);
            expected = engine::Random::value() < 0.5f ? "pesk_leap0" + std::to_string(n) : "pesk_crash03";
            (expected == "pesk_crash03" ? sawCrash : sawLeap) = true;
        } else {
            expected = "pesk_laugh0" + std::to_string(engine::Random::range(1, 3));
        }
        std::vector<std::string> clips = playedClips();
        ASSERT_EQ(clips.size(), 1u) << round;
        EXPECT_EQ(clips[0], expected);
        // Long enough for the bubble to end, so the next round starts from idle.
        runSeconds(2.7);
    }
    // Six of the twelve rounds are sad ones. The seed fixed in CarWorld::SetUp makes their draws
    // repeatable, so both kinds turning up is not left to luck.
    EXPECT_TRUE(sawLeap && sawCrash);

    struct Row {
        bool canPlay;
        game::CarMoveState state;
    };
    // Either condition alone mutes the bubble: audio off in the normal state, or audio on with
    // control lost. The bubble itself still shows.
    for (const Row& r :
         {Row{false, game::CarMoveState::Normal}, Row{true, game::CarMoveState::LoseControl}}) {
        car->m_canPlayAudio = r.canPlay;
        car->carmovestate = r.state;
        clearAudio();
        request(EmojState::happy);
        runFrames(1);
        EXPECT_TRUE(happy->isActiveSelf());
        EXPECT_TRUE(playedClips().empty());
        runSeconds(2.7);
    }

    game::AutoCar* rival = spawnRival(-60, 1.5f);
    runFrames(2);
    clearAudio();
    rival->carEmoj->manager->playerEmojState = EmojState::happy;
    runFrames(1);
    EXPECT_TRUE(rival->carEmoj->happyObj->isActiveSelf());
    EXPECT_TRUE(playedClips().empty());
}

TEST_F(Emotions, AShortFaceListKeepsTheFaceAndLogsOnce) {
    car->carEmoj->happyEmojs.clear();
    // Both the car's own list and those of the root objects are emptied, so index 6 finds no face
    // in either.
    for (auto* s : engine::findAll<game::EmojRoot>()) s->happyEmojs.clear();
    auto* face = happy->transform().child(0)->object().get<engine::SpriteRenderer>();
    auto before = face->sprite;
    manager->randomSpr = false;
    manager->sprIndex = 6;
    request(EmojState::happy);
    runFrames(1);
    EXPECT_TRUE(happy->isActiveSelf());
    EXPECT_EQ(face->sprite, before);
    // The first bubble has ended, so the second request meets the missing face anew, and the log
    // still has to hold one line.
    runSeconds(3);
    request(EmojState::happy);
    runFrames(1);
    EXPECT_EQ(logCount("no face"), 1);
}

TEST(EmojHolder, WithoutACarThereIsNoManager) {
    engine::Headless h;
    auto* holder = engine::createObject("Lonely")->add<game::CarEmoj>();
    h.runFrames(2);
    EXPECT_FALSE(holder->manager);
    EXPECT_EQ(holder->object().get<game::EmojManager>(), nullptr);
}

// The six-row overtaking table on three bare cars whose managers never run.
class Overtaking : public ::testing::Test {
   protected:
    void SetUp() override {
        h = std::make_unique<engine::Headless>();
        player = makeCar<game::CarParent>("Player");
        boss = makeCar<game::AutoCar>("Boss");
        soldier = makeCar<game::AutoCar>("Soldier");
        boss->playerTransform = &player->object();
        soldier->playerTransform = &player->object();
        // These are shared by the whole program and outlive a test, so each SetUp has to point all
        // three at its own cars.
        game::RaceCars::playerCar = player;
        game::RaceCars::bossCar = boss;
        game::RaceCars::soldierCar = soldier;
    }
    template <class Car>
    Car* makeCar(const char* name) {
        engine::SceneObject* o = engine::createObject(name);
        Car* c = o->add<Car>();
        c->setEnabled(false);
        auto* holder = o->add<game::CarEmoj>();
        holder->setEnabled(false);
        // Added by hand and disabled, so a mood written by the checks stays in playerEmojState for
        // the test to read.
        auto* m = o->add<game::EmojManager>();
        m->setEnabled(false);
        holder->manager = m;
        if constexpr (std::is_same_v<Car, game::CarParent>)
            holder->carParent = c;
        else
            holder->autoCar = c;
        c->carEmoj = holder;
        return c;
    }
    // Places the cars and runs every holder's check once; returns which rows fired, as "1..6".
    std::string at(float p, float b, float s) {
        player->transform().setPosition({p, 0, 0});
        boss->transform().setPosition({b, 0, 0});
        soldier->transform().setPosition({s, 0, 0});
        // A flag stays set while a lead lasts, so a row counts as fired when its flag goes from
        // false to true between the two snapshots. A flag that was set already is not reported.
        const bool before[6] = {player->overtakeCar1, player->overtakeCar2,    boss->aiOvertakeCar1,
                                boss->aiOvertakeCar2, soldier->aiOvertakeCar1, soldier->aiOvertakeCar2};
        for (auto* holder : {player->carEmoj.get(), boss->carEmoj.get(), soldier->carEmoj.get()})
            holder->CheckOvertakes();
        const bool after[6] = {player->overtakeCar1, player->overtakeCar2,    boss->aiOvertakeCar1,
                               boss->aiOvertakeCar2, soldier->aiOvertakeCar1, soldier->aiOvertakeCar2};
        std::string fired;
        for (int i = 0; i < 6; ++i)
            if (!before[i] && after[i]) fired += std::to_string(i + 1);
        return fired;
    }
    template <class Car>
    static EmojState mood(Car* c) {
        return c->carEmoj->manager->playerEmojState;
    }

    std::unique_ptr<engine::Headless> h;
    game::CarParent* player = nullptr;
    game::AutoCar* boss = nullptr;
    game::AutoCar* soldier = nullptr;
};

TEST_F(Overtaking, EachRowFiresOnceAndRearmsWhenTheLeadIsTakenBack) {
    EXPECT_EQ(at(0, 0, 0), "");
    EXPECT_EQ(at(0, 3, 0), "");  // a margin of exactly 3 is not more than 3
    // The boss leads both others by 4, which is more than 3, so its rows 3 and 4 fire. The
    // overtaker turns happy and the two overtaken cars turn bad.
    EXPECT_EQ(at(0, 4, 0), "34");
    EXPECT_EQ(mood(boss), EmojState::happy);
    EXPECT_EQ(mood(player), EmojState::bad);
    EXPECT_EQ(mood(soldier), EmojState::bad);
    EXPECT_EQ(at(0, 9, 0), "");
    EXPECT_EQ(at(20, 9, 0), "1");  // the player's second flag was never cleared
    // The soldier is 10 ahead of the player and 21 ahead of the boss, so both of its rows fire.
    EXPECT_EQ(at(20, 9, 30), "56");
    // The soldier's lead in the step before cleared the player's second flag, so passing the
    // soldier by 10 can fire row 2 now.
    EXPECT_EQ(at(40, 9, 30), "2");
    // The boss had fallen behind both cars since its first lead, which rearmed rows 3 and 4.
    EXPECT_EQ(at(40, 50, 30), "34");
    EXPECT_EQ(at(40, 50, 60), "56");
    // Not against a finished car.
    boss->finish = true;
    EXPECT_EQ(at(70, 50, 60), "2");  // row 1 skips the finished boss
    // The player's lead over the soldier at 70 against 60 rearmed row 5, and the soldier now takes
    // it back by 10.
    EXPECT_EQ(at(70, 50, 80), "5");
    soldier->finish = true;
    // The player leads the soldier by 10 and the boss by 40, but both have finished, so neither
    // row fires.
    EXPECT_EQ(at(90, 50, 80), "");
}

TEST_F(Overtaking, NothingWithoutAllThreeCars) {
    game::RaceCars::soldierCar = nullptr;
    EXPECT_EQ(at(0, 10, 20), "");
    game::RaceCars::soldierCar = soldier;
    engine::destroyNow(&boss->object());
    player->transform().setPosition({0, 0, 0});
    // Called directly, because at() would move the boss and read its flags, and the boss is
    // destroyed.
    player->carEmoj->CheckOvertakes();
    soldier->carEmoj->CheckOvertakes();
    // The soldier still stands at 20 from the call above, 20 ahead of the player, yet its flag
    // stays clear with the boss gone.
    EXPECT_FALSE(soldier->aiOvertakeCar1);
}

}  // namespace
}  // namespace vehicletest
