/*
 * Checks that writing a bundle file creates it when it is absent, leaves an existing one alone,
 * and limits the requested length to the bytes at hand. Each case reads the file back and compares
 * the log lines, which show the branch that was taken.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/resources/BundleFile.h"
#include "platform/data/files.h"
#include "tests/core/core_fixture.h"

namespace {

class BundleFileTest : public coretest::CoreTest {};

TEST_F(BundleFileTest, WritesOnceAndNeverPastTheBuffer) {
    const std::vector<uint8_t> bytes{'a', 'b', 'c', 'd'};
    struct Case {
        const char* name;
        const char* existing;  // file content before, or null
        int64_t length;
        const char* after;
        bool warned;
    };
    // A length of 9 over a 4-byte buffer writes 4 bytes and warns once. A length of -1 also warns,
    // but still creates an empty file.
    const Case cases[] = {
        {"first bytes", nullptr, 2, "ab", false},
        {"whole buffer", nullptr, 4, "abcd", false},
        {"length past the buffer", nullptr, 9, "abcd", true},
        {"negative length", nullptr, -1, "", true},
        {"existing file", "old", 4, "old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is part of the path, so no case finds a file left by another.
        const std::string path = dir() + "/" + c.name + ".bundle";
        if (c.existing) {
            ASSERT_TRUE(engine::files::writeReplace(path, c.existing));
        }
        h().clearLogs();
        game::WriteBundleFile(path, bytes, c.length);
        EXPECT_EQ(engine::files::readAll(path).bytes, c.after);
        EXPECT_EQ(h().capture().contains("file is exists ! path: " + path), c.existing != nullptr);
        EXPECT_EQ(h().capture().contains("create ab file ! path: " + path), c.existing == nullptr);
        EXPECT_EQ(h().capture().contains("write ab file ! path: " + path), c.existing == nullptr);
        EXPECT_EQ(h().capture().count(engine::log::Kind::Warning, "WriteBundleFile"), c.warned ? 1 : 0);
    }
}

}  // namespace
