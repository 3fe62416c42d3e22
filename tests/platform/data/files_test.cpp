/*
 * Covers the file helpers and the choice of data folders. Files are written to temporary folders
 * and read back, which shows that a read gives the whole content or an error and that a failed
 * replacement leaves the old content in place. Path joining is checked with a table of accepted
 * and refused names. The folder test changes the device facts and environment variables, which
 * belong to the whole process, so its steps depend on their order.
 */
#include "platform/data/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/paths.h"
#include "platform/device/device.h"
#include "tests/platform/data/test_support.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

struct JoinCase {
    const char* relative;
    const char* joined;  // null: refused
};

class SafeJoin : public ::testing::TestWithParam<JoinCase> {};

// A doubtful path is refused, not tidied up: a/./b gives nothing instead of /base/a/b.
TEST_P(SafeJoin, RefusesEverythingButPlainRelativePaths) {
    auto r = files::safeJoin("/base", GetParam().relative);
    if (GetParam().joined) {
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, GetParam().joined);
    } else {
        EXPECT_FALSE(r) << GetParam().relative;
    }
}

// Dots are a problem only when they make up a whole segment, so ..a/b.. passes while a/../b does
// not. Empty segments, backslashes and control characters are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Paths, SafeJoin,
    ::testing::Values(JoinCase{"a.txt", "/base/a.txt"}, JoinCase{"Prefabs/driver1", "/base/Prefabs/driver1"},
                      JoinCase{"..a/b..", "/base/..a/b.."}, JoinCase{"", nullptr},
                      JoinCase{"/etc/passwd", nullptr}, JoinCase{"..", nullptr}, JoinCase{"a/../b", nullptr},
                      JoinCase{"a/./b", nullptr}, JoinCase{"a//b", nullptr}, JoinCase{"a/", nullptr},
                      JoinCase{"a\\b", nullptr}, JoinCase{"a\tb", nullptr}, JoinCase{"a\x7f", nullptr}),
    [](const auto& info) { return testsupport::caseName(info.index, info.param.relative); });

// Kept out of the table because its rows are C strings, which would end at the NUL. The explicit
// length 3 keeps the byte in the view.
TEST(SafeJoin_, RefusesAnEmbeddedNul) { EXPECT_FALSE(files::safeJoin("/base", std::string_view("a\0b", 3))); }

TEST(Files, ReadAllHonoursTheCap) {
    datatest::TempDir dir;
    std::string path = dir.file("ten.bin");
    ASSERT_TRUE(files::writeReplace(path, "0123456789"));
    // The cap is inclusive: ten bytes pass a cap of 10 and fail a cap of 9, and then no partial
    // content is returned.
    EXPECT_EQ(files::readAll(path, 10).bytes, "0123456789");
    files::ReadResult capped = files::readAll(path, 9);
    EXPECT_FALSE(capped);
    EXPECT_EQ(capped.error, "file too large");
    EXPECT_TRUE(capped.bytes.empty());
    files::ReadResult missing = files::readAll(dir.file("none"));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "file not found");
    EXPECT_FALSE(files::readAll(dir.path()));  // a folder is not a file
}

TEST(Files, WriteReplaceSwapsWholeFilesAndLeavesNoTemporary) {
    datatest::TempDir dir;
    std::string path = dir.file("data.json");
    ASSERT_TRUE(files::writeReplace(path, "first"));
    ASSERT_TRUE(files::writeReplace(path, "second, longer"));
    EXPECT_EQ(files::readAll(path).bytes, "second, longer");
    EXPECT_FALSE(files::exists(path + ".tmp"));
    // Makes the following writeReplace fail before the new file takes the old one's place. The
    // target must then still hold the second text in full.
    files::failNextReplaceBeforeRename();
    std::string error;
    EXPECT_FALSE(files::writeReplace(path, "third", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files::readAll(path).bytes, "second, longer");
    // Parent folders are not created on demand; callers need createDirectories first.
    EXPECT_FALSE(files::writeReplace(dir.file("no/such/folder/x"), "y"));
}

TEST(Files, FoldersAndRemove) {
    datatest::TempDir dir;
    std::string nested = dir.file("a/b/c");
    EXPECT_TRUE(files::createDirectories(nested));
    EXPECT_TRUE(files::dirExists(nested));
    // exists answers for files, so a folder needs dirExists.
    EXPECT_FALSE(files::exists(nested));
    std::string f = nested + "/f";
    ASSERT_TRUE(files::writeReplace(f, "x"));
    EXPECT_TRUE(files::exists(f));
    EXPECT_TRUE(files::remove(f));
    EXPECT_FALSE(files::exists(f));
    // Removing a file that is not there counts as success, so callers need no check beforehand.
    EXPECT_TRUE(files::remove(f));  // already gone
}

TEST(Paths, DeviceFactsOverrideTheDesktopFolders) {
    DeviceFacts facts;
    facts.persistentDir = "/p";
    facts.readOnlyDir = "/r";
    Device::setFacts(facts);
    EXPECT_EQ(paths::persistent(), "/p");
    EXPECT_EQ(paths::readOnlyData(), "/r");
    // Empty facts bring the desktop rules back, so the checks below see the fallbacks instead of
    // /p and /r.
    Device::setFacts(DeviceFacts{});
    EXPECT_EQ(paths::readOnlyData(), paths::executableDir() + "/data");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(paths::persistent(), "/xdg/racegame");
    // XDG_DATA_HOME comes before HOME, so it has to be gone before the HOME fallback can be seen.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(paths::persistent(), "/home/kid/.local/share/racegame");
}

}  // namespace
