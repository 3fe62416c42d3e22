/*
 * Generates the garage scene from its layout and compares the text with the committed scene, then
 * gives the generator layouts it must refuse. A change to layout or generator fails here until the
 * scene is written again.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/tools/menugen/menu_generator.h"
#include "platform/data/files.h"

namespace garagetest {
namespace {

TEST(GarageSceneWriter, TheCommittedGarageIsMenugensOutput) {
    const std::string dir = RACE_CONTENT_DIR;
    auto layout = engine::files::readText(dir + "/menus/selectcarnew2.garage.json");
    auto committed = engine::files::readText(dir + "/scenes/selectcarnew2.scene.json");
    ASSERT_TRUE(layout && committed);
    menugen::Result r = menugen::generateGarage(layout.bytes, "selectcarnew2.garage.json");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.scene, "selectcarnew2");
    EXPECT_EQ(r.text, committed.bytes) << "run menugen again (see menus/garage/README.md)";
}

// The inputs are an empty room list, 12 drivers, and an array at the top level. The error must
// begin with the given file name, and no partial scene may be returned.
TEST(GarageSceneWriter, ALayoutWithoutRoomsOrDriversIsRefused) {
    for (const char* layout :
         {R"({"scene": "g", "drivers": 22, "rooms": []})",
          R"({"scene": "g", "drivers": 12, "rooms": [{"series": ["animal"]}]})", "[1]"}) {
        menugen::Result r = menugen::generateGarage(layout, "g.garage.json");
        EXPECT_FALSE(r.ok) << layout;
        EXPECT_EQ(r.error.rfind("g.garage.json: ", 0), 0u) << r.error;
        EXPECT_TRUE(r.text.empty());
    }
}

}  // namespace
}  // namespace garagetest
