/*
 * Pins down the exact text that the URL helpers produce: query addresses, form bodies, percent
 * escapes, and repaired UTF-8.
 */
#include "platform/net/url_text.h"

#include <gtest/gtest.h>

using namespace engine::net;

namespace {

TEST(UrlText, QueryAddressesKeepEachValueWhole) {
    struct Case {
        const char* base;
        FormFields fields;
        const char* address;
    } cases[] = {
        {"a/b", {{"k", "1"}, {"m", "2"}}, "a/b?k=1&m=2&"},
        {"a/b", {}, "a/b?"},
        {"a/b", {{"q", "x&y=z"}}, "a/b?q=x%26y%3Dz&"},
        {"a/b", {{"name", "J\xc3\xbcrgen M"}}, "a/b?name=J%C3%BCrgen%20M&"},
    };
    // The address keeps a trailing & after the last field, and a bare ? when there are no fields.
    // A space becomes %20 here but + in a form body.
    for (auto& c : cases) EXPECT_EQ(queryAddress(c.base, c.fields), c.address) << c.address;
}

TEST(UrlText, EscapingAndFormBodies) {
    EXPECT_EQ(escape("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(escape(" /?#[]@!$&'()*+,;=%"), "%20%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%25");
    EXPECT_EQ(escape("\xe2\x82\xac"), "%E2%82%AC");
    EXPECT_EQ(formBody({{"b", "2"}, {"a", "1 x"}, {"c", "&="}}), "b=2&a=1+x&c=%26%3D");
    EXPECT_EQ(formBody({}), "");
}

TEST(UrlText, PercentDecodingAndUtf8Repair) {
    EXPECT_EQ(percentDecode("/data/a%20b.png"), "/data/a b.png");
    // A cut or non-hex escape gives no value at all, not a partly decoded string.
    EXPECT_FALSE(percentDecode("bad%2"));
    EXPECT_FALSE(percentDecode("bad%zz"));
    const std::pair<std::string, std::string> utf8[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"a\xff"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"cut \xe2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // Each byte that can't be part of a valid sequence becomes one U+FFFD, so the cut two-byte
    // tail gives two of them.
    for (auto& [in, out] : utf8) EXPECT_EQ(sanitizeUtf8(in), out) << in;
}

}  // namespace
