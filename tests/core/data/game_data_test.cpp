/*
 * Checks how the saved choices and the two seasonal flags travel through the settings store. A
 * value is written through GameData, the fixture is started again, and the value is read back
 * through GameData or straight from the settings. The two flags are linked: clearing one re-arms
 * the other, so the tests look at both stored numbers after a change.
 */
#include <gtest/gtest.h>

#include "core/data/GameData.h"
#include "platform/data/settings.h"
#include "tests/core/core_fixture.h"

using game::GameData;

namespace {

class GameDataTest : public coretest::CoreTest {
   protected:
    // A crash-like restart: nothing is saved on the way out.
    void restartWithoutQuit() { start(); }
};

TEST_F(GameDataTest, FreshInstallGivesTheDefaults) {
    EXPECT_EQ(GameData::GetDriverName(), "driver1");
    EXPECT_EQ(GameData::GetDriverId(), 0);
    EXPECT_EQ(GameData::GetButtonId(), 0);
    EXPECT_EQ(GameData::GetRoomId(), 0);
    EXPECT_TRUE(GameData::IsFirstInHalloween());
    EXPECT_TRUE(GameData::IsFirstInXmas());
}

TEST_F(GameDataTest, ChoicesSurviveARestart) {
    GameData::SaveCarButton(3, 2);
    GameData::SaveDriver("driverboss3", 4);
    restart();
    EXPECT_EQ(GameData::GetButtonId(), 3);
    EXPECT_EQ(GameData::GetRoomId(), 2);
    EXPECT_EQ(GameData::GetDriverName(), "driverboss3");
    EXPECT_EQ(GameData::GetDriverId(), 4);
}

TEST_F(GameDataTest, SeasonalFlagsCycleAndSaveAtOnce) {
    GameData::SetFirstInHalloween(false);
    restartWithoutQuit();
    // Setting a flag to false stores 1 under its own key and -1 under the other season's key,
    // which makes that season pending again.
    EXPECT_EQ(engine::Settings::getInt("IsFirstInHalloween"), 1);
    EXPECT_EQ(engine::Settings::getInt("IsFirstInXmas"), -1);
    EXPECT_FALSE(GameData::IsFirstInHalloween());
    EXPECT_TRUE(GameData::IsFirstInXmas());

    GameData::SetFirstInXmas(false);
    EXPECT_EQ(engine::Settings::getInt("IsFirstInHalloween"), -1);
    // Setting a flag to true does not touch the other season, so Xmas keeps its 1 and still reads
    // as false.
    GameData::SetFirstInHalloween(true);
    EXPECT_EQ(engine::Settings::getInt("IsFirstInXmas"), 1);  // left alone
    EXPECT_FALSE(GameData::IsFirstInXmas());
}

TEST_F(GameDataTest, StoredValuesOutsideTheWrittenOnesCountAsPending) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool pending;
    };
    // Neither 0 nor the text "1" marks a season as seen, while 2 does, just as the written 1 does.
    const Case cases[] = {
        {"zero", [] { engine::Settings::setInt("IsFirstInXmas", 0); }, true},
        {"a text", [] { engine::Settings::setString("IsFirstInXmas", "1"); }, true},
        {"two", [] { engine::Settings::setInt("IsFirstInXmas", 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings::deleteAll();
        c.store();
        EXPECT_EQ(GameData::IsFirstInXmas(), c.pending);
    }
}

TEST_F(GameDataTest, ClearingAFlagDeletesItAndAMissingOneIsFine) {
    GameData::ClearXmasFlag();
    EXPECT_FALSE(engine::Settings::hasKey("IsFirstInXmas"));
    GameData::SetFirstInHalloween(false);
    GameData::ClearHalloweenFlag();
    EXPECT_FALSE(engine::Settings::hasKey("IsFirstInHalloween"));
    // Setting the Halloween flag wrote the Xmas key as well, and clearing Halloween must leave
    // that key in place.
    EXPECT_TRUE(engine::Settings::hasKey("IsFirstInXmas"));
    EXPECT_TRUE(GameData::IsFirstInHalloween());
}

}  // namespace
