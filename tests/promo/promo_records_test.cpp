/*
 * Checks how JSON text becomes the two promotion records, AdMessage and AiAdMessage. Fixture files
 * show that a full document lands in the right members, small inline texts show what absent and
 * unknown members do, and two tables of bad texts show that one wrong value empties the whole
 * result. Both parsers return a value that is tested before it is read through, so a rejected text
 * stops a test instead of crashing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_mapper.h"
#include "promo/PromoRecords.h"

using game::AdMessage;
using game::AiAdMessage;

namespace {

std::string fixture(const char* name) {
    // A failed read only marks the test as failed. The bytes still go on to the parser, and the
    // ASSERT after it ends the test.
    auto read = engine::files::readAll(std::string(PROMO_FIXTURES) + "/" + name);
    EXPECT_TRUE(read.ok) << name;
    return read.bytes;
}

TEST(PromoRecords, FixtureFilesParseInFull) {
    auto ad = game::ParseAdMessage(fixture("AdConfig.json"));
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Type, 1);
    EXPECT_EQ(ad->BGColor.r, 255);
    EXPECT_EQ(ad->BGColor.a, 255);
    EXPECT_EQ(ad->PosterNum, 4);
    EXPECT_EQ(ad->AmazonMaxNum, 5);
    EXPECT_EQ(ad->PosterList, (std::vector<int32_t>{12, 13}));
    EXPECT_EQ(ad->AppleList, (std::vector<int32_t>{13}));
    EXPECT_TRUE(ad->HuaWeiList.empty());
    ASSERT_EQ(ad->ADItemMessages.size(), 2u);
    const game::AdItemMessage& app = ad->ADItemMessages[0];
    EXPECT_EQ(app.AppID, 12);
    EXPECT_EQ(app.Version, 3);
    EXPECT_TRUE(app.RandomAd);
    EXPECT_TRUE(app.RandomAdPoster);
    EXPECT_EQ(app.IconChineseName, "小火车");
    EXPECT_EQ(app.ICP, "ICP-12");
    EXPECT_EQ(app.TitleButtonTexNameCn, "title12_cn");
    EXPECT_EQ(app.BigAdTexName, "poster12");
    EXPECT_EQ(app.IconAdTexHeightCn, 130);
    EXPECT_FALSE(ad->ADItemMessages[1].RandomAdPoster);

    auto top = game::ParseAiAdMessage(fixture("AdTopConfig.json"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Type, 0);
    EXPECT_EQ(top->BGColor.b, 30);
    EXPECT_EQ(top->MaxNum, 3);
    EXPECT_EQ(top->_GeneralSmartAdList, (std::vector<int32_t>{12, 13, 14}));
    ASSERT_EQ(top->ADUnitMessages.size(), 4u);
    EXPECT_EQ(top->ADUnitMessages[0].GoogleSmartAdList, (std::vector<int32_t>{12, 13, 14}));
    EXPECT_EQ(top->ADUnitMessages[0].AppleFixedAdList, (std::vector<int32_t>{13}));
    EXPECT_EQ(top->ADUnitMessages[1].iconName, "top12");
    EXPECT_TRUE(top->ADUnitMessages[1].GoogleSmartAdList.empty());  // absent
    EXPECT_EQ(top->ADUnitMessages[1].Icon, nullptr);
    // Written back to JSON, a unit with a null Icon must leave the key out. The capital letter and
    // the closing quote keep the search from matching iconName.
    EXPECT_EQ(engine::json::write(top->ADUnitMessages[1]).find("Icon\""), std::string::npos);
}

TEST(PromoRecords, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // One unknown member sits at the top level and one inside an item, so skipping has to work at
    // both depths while AppID beside it is still read.
    auto ad = game::ParseAdMessage(R"({"Extra": [1, "x"], "ADItemMessages": [{"AppID": 7, "Shiny": true}]})");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Type, 0);
    EXPECT_EQ(ad->BGColor.a, 0);
    EXPECT_TRUE(ad->PosterList.empty());
    ASSERT_EQ(ad->ADItemMessages.size(), 1u);
    EXPECT_EQ(ad->ADItemMessages[0].AppID, 7);
    EXPECT_FALSE(ad->ADItemMessages[0].RandomAd);
    EXPECT_EQ(ad->ADItemMessages[0].IconAdTexName, "");

    auto top = game::ParseAiAdMessage("{}");
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->_GeneralFixedAdList.empty());
    EXPECT_TRUE(top->_GeneralSmartAdList.empty());
    EXPECT_TRUE(top->ADUnitMessages.empty());
}

TEST(PromoRecords, RejectsTheWholeTextWithOneLogLine) {
    // Most rows break one value: a fraction or text where a number belongs, 2147483648 as one past
    // the largest signed 32-bit integer, 300 and -1 outside a colour part's 0 to 255. The last two
    // are broken JSON and an array at the top.
    const char* texts[] = {
        R"({"ADItemMessages": [{"AppID": 12.5}]})",
        R"({"ADItemMessages": [{"RandomAd": "yes"}]})",
        R"({"Type": true})",
        R"({"Type": 2147483648})",
        R"({"PosterList": [1, "2"]})",
        R"({"PosterList": 5})",
        R"({"ADItemMessages": [{"AppID": 1}, 3]})",
        R"({"BGColor": {"r": 300}})",
        R"({"BGColor": {"g": -1}})",
        R"({"Type": )",
        R"([1, 2])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A fresh capture for each text keeps the count to that text. One entry means that a fault
        // deep in a list is not logged again at each level above it.
        engine::log::Capture capture;
        EXPECT_FALSE(game::ParseAdMessage(text));
        EXPECT_EQ(capture.entries().size(), 1u);
    }
    const char* topTexts[] = {
        R"({"ADUnitMessages": [{"GoogleSmartAdList": [12, 13.5]}]})",
        R"({"_GeneralMode": 1})",
        R"({"BGColor": {"a": 256}})",
        R"("text")",
    };
    for (const char* text : topTexts) {
        SCOPED_TRACE(text);
        engine::log::Capture capture;
        EXPECT_FALSE(game::ParseAiAdMessage(text));
        EXPECT_EQ(capture.entries().size(), 1u);
    }
}

}  // namespace
