/*
 * Checks how the run's random seed is chosen: a seed from the command line wins in both modes,
 * otherwise a headless run gets the fixed 1 and a windowed run the clock value passed in, here
 * 123456.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunSeed, GivenSeedsHoldAndWindowsTakeTheClock) {
    struct Row {
        const char* name;
        const char* seedArg;  // null: no --seed
        bool headless;
        uint64_t expected;
    } rows[] = {
        {"given, window", "7", false, 7},
        {"given, headless", "7", true, 7},
        {"none, headless", nullptr, true, 1},
        {"none, window", nullptr, false, 123456},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // argv needs writable characters, hence the local strings. Without a seed the count passed
        // is 1, so the flag and the empty value are not looked at.
        std::string prog = "game", flag = "--seed", value = r.seedArg ? r.seedArg : "";
        char* argv[] = {prog.data(), flag.data(), value.data()};
        app::Options opt;
        std::string error;
        ASSERT_TRUE(app::parseOptions(r.seedArg ? 3 : 1, argv, opt, error)) << error;
        EXPECT_EQ(opt.seedGiven, r.seedArg != nullptr);
        EXPECT_EQ(app::runSeed(opt, r.headless, 123456), r.expected);
    }
}

}  // namespace
