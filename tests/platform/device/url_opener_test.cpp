/*
 * Checks which URLs openUrl refuses and what reaches the opener behind it. The first test relies
 * on the Headless keeping a list of opened URLs, and the second installs its own opener, after
 * which that list stays empty.
 */
#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

TEST(OpenUrl, RefusesEmptyLongAndControlCharacterUrls) {
    Headless h;
    struct Case {
        const char* name;
        std::string url;
        bool ok;
    } cases[] = {
        {"plain", "https://example.org/page?a=1", true},
        {"longest", "https://e.org/" + std::string(device::kMaxUrlBytes - 14, 'a'), true},
        {"empty", "", false},
        {"too long", "https://e.org/" + std::string(device::kMaxUrlBytes - 13, 'a'), false},
        {"newline", "https://e.org/\nrm -rf", false},
        {"nul", std::string("https://e.org/\0x", 16), false},
        {"delete", "https://e.org/\x7f", false},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(device::openUrl(c.url, &error), c.ok) << c.name;
        EXPECT_EQ(error.empty(), c.ok) << c.name;
    }
    // ASSERT stops the test here if the count is wrong, before the list is indexed. Only the plain
    // and longest rows get this far.
    ASSERT_EQ(device::openedUrls().size(), 2u);
    EXPECT_EQ(device::openedUrls()[0], "https://example.org/page?a=1");
}

TEST(OpenUrl, ARecordingOpenerSeesEachUrlWhole) {
    Headless h;
    std::vector<std::string> seen;
    device::setUrlOpener([&](const std::string& url, std::string& error) {
        seen.push_back(url);
        // Set on both outcomes; the return value alone decides whether openUrl succeeds.
        error = "no browser";
        return url.find("fail") == std::string::npos;
    });
    // The space, semicolon and ampersand must arrive unchanged in one string. This call also omits
    // the error pointer, which is optional.
    EXPECT_TRUE(device::openUrl("https://e.org/a b;c&d"));
    std::string error;
    EXPECT_FALSE(device::openUrl("https://e.org/fail", &error));
    EXPECT_EQ(error, "no browser");
    EXPECT_EQ(seen, (std::vector<std::string>{"https://e.org/a b;c&d", "https://e.org/fail"}));
    EXPECT_TRUE(device::openedUrls().empty());
}

}  // namespace
