/*
 * Checks that the shared car slots of RaceCars read as absent both before they are set and once
 * the car they refer to has been destroyed, while a slot whose car is still alive keeps returning
 * that same car.
 */
#include <gtest/gtest.h>

#include "tests/core/core_fixture.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace {

class RaceCarsTest : public coretest::CoreTest {};

TEST_F(RaceCarsTest, UnsetOrDestroyedCarsReadAbsent) {
    EXPECT_FALSE(game::RaceCars::playerCar);
    auto* player = engine::createObject("Player")->add<game::CarParent>();
    auto* boss = engine::createObject("Boss")->add<game::AutoCar>();
    game::RaceCars::playerCar = player;
    game::RaceCars::bossCar = boss;
    EXPECT_EQ(game::RaceCars::playerCar.get(), player);
    engine::destroyNow(&player->object());
    EXPECT_FALSE(game::RaceCars::playerCar);
    EXPECT_EQ(game::RaceCars::bossCar.get(), boss);
    EXPECT_FALSE(game::RaceCars::soldierCar);
}

}  // namespace
