/*
 * Checks the text file that ClosingScript writes on quit: six integers from the stored settings,
 * one per line, with 0 for a missing key. The tests subscribe through RunOnStart and then end the
 * run, or call WriteScreenSettings directly to see its result.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/app/ClosingScript.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "tests/core/core_fixture.h"

using game::ClosingScript;

namespace {

class ClosingScriptTest : public coretest::CoreTest {
   protected:
    std::string fileText() const { return engine::files::readAll(ClosingScript::FilePath()).bytes; }
};

TEST_F(ClosingScriptTest, QuitWritesTheSixStoredScreenSettings) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        const char* file;
    };
    // The file has its own order: width, height, fullscreen, a fourth value that no row stores,
    // quality, monitor. That is why 0 stands between -1 and 3.
    const Case cases[] = {
        {"nothing stored", {}, "0\n0\n0\n0\n0\n0\n"},
        {"stored values",
         {{"engine.screen.width", 1280},
          {"engine.screen.height", 720},
          {"engine.screen.fullscreen", -1},
          {"engine.screen.quality", 3},
          {"engine.screen.monitor", 2}},
         "1280\n720\n-1\n0\n3\n2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        engine::Settings::deleteAll();
        for (auto& [key, value] : c.stored) engine::Settings::setInt(key, value);
        ClosingScript::RunOnStart();
        ClosingScript::RunOnStart();  // subscribes once
        h().quit();
        EXPECT_EQ(fileText(), c.file);
    }
}

TEST_F(ClosingScriptTest, SecondRunReplacesTheFirstRunsFileWithoutByteOrderMark) {
    engine::Settings::setInt("engine.screen.width", 800);
    ClosingScript::RunOnStart();
    // Ends the first run, which writes its file before the second run begins.
    restart();
    EXPECT_EQ(fileText().substr(0, 4), "800\n");
    engine::Settings::setInt("engine.screen.width", -7);
    ClosingScript::RunOnStart();
    h().quit();
    std::string text = fileText();
    EXPECT_EQ(text, "-7\n0\n0\n0\n0\n0\n");
    // 0xEF is the first byte of a UTF-8 byte order mark; the cast matters where char is signed.
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF);
}

TEST_F(ClosingScriptTest, FailedWriteIsLoggedAndKeepsTheOldFile) {
    ASSERT_TRUE(ClosingScript::WriteScreenSettings());
    engine::Settings::setInt("engine.screen.width", 1024);
    engine::files::failNextReplaceBeforeRename();
    h().clearLogs();
    EXPECT_FALSE(ClosingScript::WriteScreenSettings());
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error, "ScreenSelectorPrefs.txt"), 1);
    // Still the first write's zeros: the new 1024 never reached the file.
    EXPECT_EQ(fileText(), "0\n0\n0\n0\n0\n0\n");
}

}  // namespace
