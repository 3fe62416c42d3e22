/*
 * Checks how the language manager settles on a language and what it prepares at set-up. The choice
 * starts from the device language or from the stored player value, depending on the source, and is
 * then tested against a bit mask of supported languages, with English as the fallback. The result
 * is written back to languageType, so asking again has to give the same answer. Set-up turns the
 * same mask into a list of names and a log line.
 */
#include <gtest/gtest.h>

#include "core/language/MgrLanguage.h"
#include "platform/device/device.h"
#include "tests/core/core_fixture.h"

using game::LanguageSource;
using game::LanguageType;
using game::MgrLanguage;

namespace {

// The enum value is the bit position: Malay is 25, so its mask is 1 << 25. Values must stay below
// 31 to fit a positive int32_t.
constexpr int32_t bit(LanguageType l) { return int32_t(1) << static_cast<int>(l); }

// A language manager set up from a prototype, so its set-up sees the given fields.
MgrLanguage* makeLanguage(int32_t mask, LanguageType current, LanguageSource source) {
    engine::SceneObject* prototype = engine::makePrototype("MgrLanguage");
    auto* p = prototype->add<MgrLanguage>();
    p->selectLanguage = mask;
    p->languageType = current;
    p->type = source;
    return engine::instantiate(prototype)->get<MgrLanguage>();
}

class MgrLanguageTest : public coretest::CoreTest {};

// With the System source the device language wins if its bit is set, otherwise English is used and
// logged. With the Player source the stored value is tested in the same way, but the fallback is
// silent.
TEST_F(MgrLanguageTest, CurrentLanguageFollowsSourceDeviceAndSupportedSet) {
    struct Case {
        const char* name;
        LanguageSource source;
        engine::DeviceLanguage device;
        int32_t mask;
        int languageType;
        LanguageType expected;
        bool logsFallback;
    };
    // Sets bits 0 to 25, one for each of the 26 languages.
    const int32_t all = (1 << 26) - 1;
    // A device set to English takes the logged fallback path even though its bit is set. Both
    // plain and simplified Chinese map to Chinese, but traditional Chinese needs its own bit 1. In
    // the last row the mask -1 has bit 30 set, yet 30 is still refused because it lies outside
    // 0..25.
    const Case cases[] = {
        {"device English", LanguageSource::System, engine::DeviceLanguage::English,
         bit(LanguageType::Chinese) | bit(LanguageType::English), 0, LanguageType::English, true},
        {"device ChineseSimplified", LanguageSource::System, engine::DeviceLanguage::ChineseSimplified,
         bit(LanguageType::Chinese), 9, LanguageType::Chinese, false},
        {"device Chinese", LanguageSource::System, engine::DeviceLanguage::Chinese,
         bit(LanguageType::Chinese), 9, LanguageType::Chinese, false},
        {"ChineseTraditional, bit 1 clear", LanguageSource::System,
         engine::DeviceLanguage::ChineseTraditional, bit(LanguageType::Chinese), 0, LanguageType::English,
         true},
        {"Portuguese, bit 13 clear", LanguageSource::System, engine::DeviceLanguage::Portuguese,
         all & ~bit(LanguageType::Portuguese), 0, LanguageType::English, true},
        {"device Italian", LanguageSource::System, engine::DeviceLanguage::Italian, all, 0,
         LanguageType::Itanlian, false},
        {"device Unknown", LanguageSource::System, engine::DeviceLanguage::Unknown, all, 0,
         LanguageType::English, true},
        {"Player Thai, bit 15 clear", LanguageSource::Player, engine::DeviceLanguage::Thai, 0, 15,
         LanguageType::English, false},
        {"Player Malay, bit 25 set", LanguageSource::Player, engine::DeviceLanguage::English,
         bit(LanguageType::Malay), 25, LanguageType::Malay, false},
        {"Player value outside 0..25", LanguageSource::Player, engine::DeviceLanguage::English, -1, 30,
         LanguageType::English, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DeviceFacts facts = engine::Device::facts();
        facts.language = c.device;
        engine::Device::setFacts(facts);
        MgrLanguage* language = makeLanguage(c.mask, LanguageType::English, c.source);
        // For the System rows this value must be overwritten: 9 goes in and Chinese comes out.
        language->SetLanguage(c.languageType);
        h().clearLogs();
        EXPECT_EQ(language->GetCurrentLanguage(), c.expected);
        EXPECT_EQ(language->languageType, c.expected);
        // The first call may have changed languageType, as with Thai becoming English, so a second
        // call shows that the result is stable.
        EXPECT_EQ(language->GetCurrentLanguage(), c.expected);
        std::string fallback = std::string("设置默认系统语音") + engine::languageName(c.device);
        // The fallback is logged on each of the two calls above, hence 2 rather than 1.
        EXPECT_EQ(h().capture().count(engine::log::Kind::Info, "设置默认系统语音"), c.logsFallback ? 2 : 0);
        if (c.logsFallback) {
            EXPECT_EQ(h().logs().back().text, fallback);
        }
    }
}

TEST_F(MgrLanguageTest, SetUpListsSupportedLanguagesAndLogsTheirDisplayNames) {
    struct Case {
        int32_t mask;
        std::vector<std::string> list;
        const char* line;
    };
    // Bits 26 and 30 name no language and are skipped. Each display name is followed by a comma,
    // including the last one, and an empty mask still logs a line, which is empty.
    const Case cases[] = {
        {bit(LanguageType::Chinese) | bit(LanguageType::English) | bit(LanguageType::Itanlian),
         {"Chinese", "English", "Itanlian"},
         "简体中文,英语,意大利语,"},
        {bit(LanguageType::Malay) | (1 << 26) | (1 << 30), {"Malay"}, "马来文(暂不支持),"},
        {0, {}, ""},
    };
    for (const Case& c : cases) {
        h().clearLogs();
        MgrLanguage* language = makeLanguage(c.mask, LanguageType::English, LanguageSource::System);
        EXPECT_EQ(language->_CurrentSupportLanguageList, c.list);
        ASSERT_FALSE(h().logs().empty());
        EXPECT_EQ(h().logs().back().text, c.line);
    }
}

TEST_F(MgrLanguageTest, TablesHoldTheTwentySixLanguages) {
    MgrLanguage* language = makeLanguage(0, LanguageType::English, LanguageSource::System);
    ASSERT_EQ(language->languages.size(), 26u);
    ASSERT_EQ(language->tlanguages.size(), 26u);
    // Both tables are indexed by the enum value, so reordering either one would pair languages
    // with the wrong text.
    EXPECT_EQ(language->tlanguages[9], "EN");
    EXPECT_EQ(language->tlanguages[23], "FA(暂不支持)");
    EXPECT_EQ(language->languages[23], "波斯语(暂不支持)");
    EXPECT_STREQ(game::languageTypeName(LanguageType::Itanlian), "Itanlian");
}

}  // namespace
