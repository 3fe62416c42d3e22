#include <gtest/gtest.h>

#include <string>

#include "platform/data/validator.h"
#include "tests/vehicles/car_world.h"

namespace vehicletest {
namespace {

class VehicleContent : public CarWorld {};

// Every scene, template and name of the vehicle content resolves. (Other areas' content is checked by the
// content validator; this test looks only at the files made for the cars.)
TEST_F(VehicleContent, ResolvesWithoutProblems) {
    engine::validator::Options options;
    options.contentRoot = VEHICLES_CONTENT_DIR;
    options.resourceRoots = {std::string(VEHICLES_CONTENT_DIR) + "/resources", VEHICLES_GENERATED_DIR};
    options.dataDir = std::string(VEHICLES_CONTENT_DIR) + "/data";
    int ours = 0;
    for (const auto& p : engine::validator::run(options)) {
        bool vehicle = false;
        for (const char* name :
             {"cartest.scene", "tolvetechnology5", "PickupJump.", "PickupAccelerate.", "PickupWheelsBurning.",
              "PickupHalloween.", "PickupXmas.", "Coin.template", "Prefabs/driver", "Animations/fx_",
              "Animations/coin.", "Physics/Ground.", "Physics/Chassis.", "Physics/Wheel.", "vehicles.gen"})
            vehicle = vehicle || p.file.find(name) != std::string::npos;
        if (vehicle) {
            ADD_FAILURE() << engine::validator::format(p);
            ++ours;
        }
    }
    EXPECT_EQ(ours, 0);
}

}  // namespace
}  // namespace vehicletest
