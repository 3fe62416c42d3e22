/*
 * Checks the Settings key-value store and the JSON file behind it. Values are set in memory and
 * reach settings.json through an explicit save, through quitting, or directly when they change
 * after quitting. To prove what was really stored, the tests replace the engine with a new one on
 * the same temporary directory and read the values again. The rest covers bad input: files that
 * cannot be accepted, a failed write, and keys or texts over the size limits.
 */
#include "platform/data/settings.h"

#include <gtest/gtest.h>

#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

class StoredSettings : public ::testing::Test {
   protected:
    EngineOptions options() {
        EngineOptions o;
        o.device.persistentDir = dir_.path();
        return o;
    }
    // The old engine has to be gone before the next one reads the file, so it is reset first.
    // quit() is not called, which lets a test tell saved values from unsaved ones.
    void restart() {
        h_.reset();
        h_ = std::make_unique<Headless>(options());
    }
    std::string file() const { return dir_.file("settings.json"); }
    // Declared before h_ because options(), called to build the engine, needs the directory's
    // path. Members are destroyed in reverse order, so the engine also goes before its directory.
    datatest::TempDir dir_;
    std::unique_ptr<Headless> h_ = std::make_unique<Headless>(options());
};

TEST_F(StoredSettings, TypesAndDefaults) {
    EXPECT_EQ(Settings::getInt("GoogleRateNum", 7), 7);
    // Reading with a default does not store the default.
    EXPECT_FALSE(Settings::hasKey("GoogleRateNum"));
    Settings::setInt("GoogleRateNum", 3);
    Settings::setFloat("Volume", 0.25f);
    Settings::setString("FirstRun", "false");
    EXPECT_EQ(Settings::getInt("GoogleRateNum"), 3);
    EXPECT_EQ(Settings::getFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::getString("FirstRun"), "false");
    // Another type gives the default.
    EXPECT_EQ(Settings::getFloat("GoogleRateNum", -1), -1);
    EXPECT_EQ(Settings::getString("Volume", "d"), "d");
    EXPECT_EQ(Settings::getInt("FirstRun", 9), 9);
    Settings::setFloat("GoogleRateNum", 1.5f);  // a new type replaces the old
    EXPECT_EQ(Settings::getInt("GoogleRateNum", -1), -1);
    Settings::deleteKey("Volume");
    EXPECT_FALSE(Settings::hasKey("Volume"));
    Settings::deleteAll();
    EXPECT_FALSE(Settings::hasKey("FirstRun"));
    for (const char* key : {"engine.screen.width", "engine.screen.height", "engine.screen.fullscreen",
                            "engine.screen.stereo3d", "engine.screen.quality", "engine.screen.monitor"})
        EXPECT_EQ(Settings::getInt(key), 0) << key;
}

TEST_F(StoredSettings, ValuesSurviveARestart) {
    // The smallest int, written this way because 2147483648 does not fit in an int before the
    // minus is applied.
    Settings::setInt("GoogleRateNum", -2147483647 - 1);
    Settings::setFloat("f", 0.1f);
    // Quotes need escaping in JSON, and the last three bytes form one UTF-8 character outside
    // ASCII; both must come back unchanged.
    Settings::setString("FirstRun", "false \"quoted\" \xE4\xBD\xA0");
    ASSERT_TRUE(Settings::save());
    restart();
    EXPECT_EQ(Settings::getInt("GoogleRateNum"), -2147483647 - 1);
    EXPECT_EQ(Settings::getFloat("f"), 0.1f);
    EXPECT_EQ(Settings::getString("FirstRun"), "false \"quoted\" \xE4\xBD\xA0");
    json::Node doc = json::Node::parse(files::readAll(file()).bytes);
    EXPECT_EQ(doc["format"].asInt(), 1);
    // In the file each value sits under a letter for its type, "s" for text and "i" for integers,
    // so the type survives the restart along with the value.
    EXPECT_EQ(doc["values"]["FirstRun"]["s"].value(), "false \"quoted\" \xE4\xBD\xA0");
    EXPECT_EQ(doc["values"]["GoogleRateNum"]["i"].asInt(), -2147483648LL);
}

TEST_F(StoredSettings, QuittingSaves) {
    Settings::setString("Season", "winter");
    // Setting a value does not write the file yet.
    EXPECT_FALSE(files::exists(file()));
    h_->quit();
    EXPECT_TRUE(files::exists(file()));
    restart();
    EXPECT_EQ(Settings::getString("Season"), "winter");
}

TEST_F(StoredSettings, ChangesAfterTheQuittingEventAreSavedAtOnce) {
    h_->quit();
    // Saving at quit has already happened, so this change has to write itself; no save is called
    // before the restart.
    Settings::setInt("late", 1);  // an onQuit handler, say
    restart();
    EXPECT_EQ(Settings::getInt("late"), 1);
}

TEST_F(StoredSettings, AFailureBeforeTheRenameLeavesTheOldFileValid) {
    Settings::setInt("n", 1);
    ASSERT_TRUE(Settings::save());
    Settings::setInt("n", 2);
    // Arms one failure between writing the new content and renaming it into place, the point at
    // which the old file must still be whole.
    files::failNextReplaceBeforeRename();
    h_->clearLogs();
    EXPECT_FALSE(Settings::save());
    EXPECT_EQ(h_->capture().count(log::Kind::Error, "settings: cannot write"), 1);
    json::Node doc = json::Node::parse(files::readAll(file()).bytes);
    EXPECT_EQ(doc["values"]["n"]["i"].asInt(), 1);
    // The 2 existed just in memory and is lost with the old engine, so the value from the last
    // good save returns.
    restart();
    EXPECT_EQ(Settings::getInt("n"), 1);
}

class CorruptSettings : public StoredSettings, public ::testing::WithParamInterface<std::string> {};

TEST_P(CorruptSettings, StartEmptyAndKeepTheBadFile) {
    // The engine is taken down first because the file is read when a new one starts.
    h_.reset();
    ASSERT_TRUE(files::writeReplace(file(), GetParam()));
    h_ = std::make_unique<Headless>(options());
    EXPECT_FALSE(Settings::hasKey("a"));
    EXPECT_EQ(h_->capture().count(log::Kind::Error, "settings file unreadable, starting empty"), 1);
    // The refused file is moved aside byte for byte, not deleted. The limit of 8388608 bytes is
    // passed because the largest case is over 5 MiB.
    EXPECT_EQ(files::readAll(file() + ".bad", size_t(8) << 20).bytes, GetParam());
    EXPECT_FALSE(files::exists(file()));
    Settings::setInt("a", 5);
    EXPECT_TRUE(Settings::save());
    restart();
    EXPECT_EQ(Settings::getInt("a"), 5);
}

// One bad value is enough to refuse the whole file: an unknown type letter, a fraction or
// 4294967296 under "i", or two types for one key. The last case is well-formed JSON whose text of
// 5242880 characters is simply too long.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSettings,
    ::testing::Values(std::string("not json"), std::string(""), std::string(R"({"format": 1, "values": []})"),
                      std::string(R"({"format": 2, "values": {}})"),
                      std::string(R"({"format": 1, "values": {"a": {"x": 1}}})"),
                      std::string(R"({"format": 1, "values": {"a": {"i": 1.5}}})"),
                      std::string(R"({"format": 1, "values": {"a": {"i": 1, "s": "x"}}})"),
                      std::string(R"({"format": 1, "values": {"a": {"i": 4294967296}}})"),
                      R"({"format": 1, "values": {"a": {"s": ")" + std::string(5 << 20, 'x') + "\"}}}"),
    [](const auto& info) { return testsupport::caseName(info.index, info.param); });

TEST_F(StoredSettings, OverLongKeysAndTextsAreRefusedKeepingTheOldValue) {
    Settings::setString("k", "old");
    h_->clearLogs();
    Settings::setString(std::string(257, 'k'), "v");
    EXPECT_FALSE(Settings::hasKey(std::string(257, 'k')));
    // One character over the limit of 1048576. The refusal leaves the old value in place instead
    // of cutting the new one short.
    Settings::setString("k", std::string((1 << 20) + 1, 'x'));
    EXPECT_EQ(Settings::getString("k"), "old");
    // One error for the key of 257 characters and one for the long text.
    EXPECT_EQ(h_->capture().count(log::Kind::Error), 2);
    Settings::setString(std::string(256, 'k'), std::string(1 << 20, 'x'));  // at the limits
    EXPECT_TRUE(Settings::hasKey(std::string(256, 'k')));
    // Texts that would make the file too big to read back are refused as well.
    for (int i = 0; i < 4; ++i) Settings::setString("big" + std::to_string(i), std::string(1 << 20, 'y'));
    EXPECT_TRUE(Settings::hasKey("big1"));
    EXPECT_FALSE(Settings::hasKey("big2"));
    // Shows that whatever was accepted can be written and read back, even this close to the size
    // limit.
    ASSERT_TRUE(Settings::save());
    restart();
    EXPECT_EQ(Settings::getString("k"), "old");
    EXPECT_TRUE(Settings::hasKey("big1"));
}

}  // namespace
