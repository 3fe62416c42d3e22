/*
 * Checks the mapping from an asset path to its bundle name.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/resources/BundleName.h"

namespace {

TEST(BundleNameTest, EscapesThenDropsEveryPercent) {
    struct Case {
        std::string path;
        std::string bundle;
    };
    // The path is URL-escaped with lowercase hex and a space as "+", then the percent signs go:
    // "a+b" becomes "a%2bb" and then "a2bb". Non-ASCII text is escaped byte by byte.
    const Case cases[] = {
        {"Lock/NumLockView", "Lock2fNumLockView"},
        {"%", "25"},
        {"a b", "a+b"},
        {"a+b", "a2bb"},
        {"x?y=1&z", "x3fy3d126z"},
        {"\xC3\xA9", "c3a9"},
        {"\xE9\x9F\xB3", "e99fb3"},
        {"\t", "09"},
        {"\x7F", "7f"},
        {"Aa0-._~*()", "Aa0-._~*()"},
        {"\"`@;:<>'\\!#$,{}|^[]", "2260403b3a3c3e275c2123242c7b7d7c5e5b5d"},
        {"../..", "..2f.."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::BundleNameOf(c.path), c.bundle) << c.path;
}

}  // namespace
