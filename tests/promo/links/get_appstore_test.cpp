/*
 * Checks how the country code held by the engine's store is returned, logged and judged as China
 * or not. A case boots the game, sets its code and then asks GetAppstore.
 */
#include <optional>
#include <string>

#include "promo/GetAppstore.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

struct CountryCase {
    const char* name;
    // Unset and empty are separate cases: each has to come back as it was set, though both log the
    // same text.
    std::optional<std::string> code;
    bool china;
};

class Country : public MenusTest, public ::testing::WithParamInterface<CountryCase> {
   protected:
    void TearDown() override {
        // The code is set through a free function and would carry over into the next test.
        engine::store::setCountryCode(std::nullopt);
        MenusTest::TearDown();
    }
};

TEST_P(Country, OnlyCHNOrCNIsChina) {
    const CountryCase& c = GetParam();
    bootWith({});
    engine::store::setCountryCode(c.code);
    EXPECT_EQ(game::GetAppstore::CountryCode(), c.code);
    EXPECT_EQ(game::GetAppstore::IsChine(), c.china);
    // Two calls were made above, yet the line is logged once.
    EXPECT_EQ(loggedExactly("current CountryCode show : " + c.code.value_or("")), 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, Country,
                         ::testing::Values(CountryCase{"Unset", std::nullopt, false},
                                           CountryCase{"CHN", "CHN", true}, CountryCase{"CN", "CN", true},
                                           CountryCase{"LowerCase", "cn", false},
                                           CountryCase{"Padded", " CN", false},
                                           CountryCase{"US", "USA", false}, CountryCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<CountryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace menustest
