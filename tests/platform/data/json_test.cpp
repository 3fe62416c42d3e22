/*
 * Tests the two ways of reading JSON, the writer, and the strict number parsers. The typed way
 * maps text onto records through their declareFields lists and gives a whole record or nothing,
 * with a log line naming the place. The tree way gives Node values that never fail on lookup: a
 * wrong key, index or type leads to a missing node, so lookups can be chained without checks. The
 * small records at the top are the targets of the typed tests, and log captures confirm that good
 * input is silent.
 */
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_mapper.h"
#include "platform/data/json_node.h"
#include "platform/data/numbers.h"
#include "tests/platform/data/test_support.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

// Records shaped like the promotion configuration.
struct AdItem {
    int32_t AppID = 0;
    bool RandomAd = false;
    std::string IconAdTexName;
    // Binds JSON keys to members. A member without an entry here would be neither read nor
    // written, and the key string, not the member name, is what appears in the text.
    static void declareFields(Fields<AdItem>& f) {
        f("AppID", &AdItem::AppID);
        f("RandomAd", &AdItem::RandomAd);
        f("IconAdTexName", &AdItem::IconAdTexName);
    }
};
struct Rgba {
    int32_t r = 0, g = 0, b = 0, a = 0;
    static void declareFields(Fields<Rgba>& f) {
        f("r", &Rgba::r);
        f("g", &Rgba::g);
        f("b", &Rgba::b);
        f("a", &Rgba::a);
    }
};
// Nests a record, plain lists and a list of records, so that error paths several levels deep can
// be tested.
struct AdConfig {
    int32_t Type = 0;
    Rgba BGColor;
    int32_t PosterNum = 0;
    std::vector<int32_t> GoogleList;
    std::vector<int32_t> AppleList;
    std::vector<AdItem> ADItemMessages;
    static void declareFields(Fields<AdConfig>& f) {
        f("Type", &AdConfig::Type);
        f("BGColor", &AdConfig::BGColor);
        f("PosterNum", &AdConfig::PosterNum);
        f("GoogleList", &AdConfig::GoogleList);
        f("AppleList", &AdConfig::AppleList);
        f("ADItemMessages", &AdConfig::ADItemMessages);
    }
};

// Records shaped like the power-up tuning file.
struct PropInform {
    // Holds the text "true" or "false", not a bool, so it is written with quotes.
    std::string m_useLimit;
    float m_limitSpeed = 0;
    std::string m_useVector3Right;
    float m_addForce = 0;
    static void declareFields(Fields<PropInform>& f) {
        f("m_useLimit", &PropInform::m_useLimit);
        f("m_limitSpeed", &PropInform::m_limitSpeed);
        f("m_useVector3Right", &PropInform::m_useVector3Right);
        f("m_addForce", &PropInform::m_addForce);
    }
};
// The mapper expects an object at the top level, so the list is wrapped in a record with a single
// key.
struct PropInformArray {
    std::vector<PropInform> m_array;
    static void declareFields(Fields<PropInformArray>& f) { f("m_array", &PropInformArray::m_array); }
};

TEST(JsonRead, AbsentListsReadAsEmptyAndUnknownKeysAreIgnored) {
    files::ReadResult text = files::readText(datatest::fixture("resources/Jsons/AdConfig.json"));
    ASSERT_TRUE(text);
    log::Capture logs;
    auto cfg = json::read<AdConfig>(text.bytes);
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Type, 1);
    EXPECT_EQ(cfg->BGColor.b, 30);
    EXPECT_EQ(cfg->GoogleList, (std::vector<int32_t>{101, 102}));
    EXPECT_TRUE(cfg->AppleList.empty());
    EXPECT_TRUE(cfg->ADItemMessages.empty());
    int walked = 0;
    for (auto& item : cfg->ADItemMessages) walked += item.AppID;  // the cache walk must not crash
    EXPECT_EQ(walked, 0);
    // Ignored keys and absent lists are normal input and must not fill the log.
    EXPECT_TRUE(logs.entries().empty());
}

// A null member counts as absent: Type keeps its default 0, while PosterNum in the same object is
// still read.
TEST(JsonRead, NullKeepsDefaults) {
    auto cfg = json::read<AdConfig>(R"({"Type": null, "ADItemMessages": null, "PosterNum": 3})");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Type, 0);
    EXPECT_TRUE(cfg->ADItemMessages.empty());
    EXPECT_EQ(cfg->PosterNum, 3);
}

struct Rejected {
    const char* text;
    const char* logged;  // part of the one log line
};

class JsonReject : public ::testing::TestWithParam<Rejected> {};

// One bad value discards the whole record, even when the rest of it is valid. The second argument
// of read is the name that leads the log line.
TEST_P(JsonReject, GivesNothingAndOneLogLine) {
    log::Capture logs;
    EXPECT_FALSE(json::read<AdConfig>(GetParam().text, "AdConfig.json"));
    ASSERT_EQ(logs.entries().size(), 1u);
    EXPECT_NE(logs.entries()[0].text.find(GetParam().logged), std::string::npos) << logs.entries()[0].text;
}

// Paths count list items from 0, so /ADItemMessages/1/AppID is the second item. 2147483648 is one
// more than an int32 holds. Byte positions also start at 0: in {"Type": 1,} the brace after the
// stray comma is byte 11.
INSTANTIATE_TEST_SUITE_P(Mapper, JsonReject,
                         ::testing::Values(Rejected{R"({"Type": "1"})", "AdConfig.json: /Type:"},
                                           Rejected{R"({"Type": 2147483648})", "/Type: integer out of range"},
                                           Rejected{R"({"ADItemMessages": [{"AppID": 1}, {"AppID": true}]})",
                                                    "/ADItemMessages/1/AppID"},
                                           Rejected{R"({"GoogleList": [1, 2.5]})", "/GoogleList/1"},
                                           Rejected{R"({"BGColor": [1, 2]})", "/BGColor"},
                                           Rejected{R"([1, 2])", "expected an object"},
                                           Rejected{R"({"Type": 1,})", "invalid JSON at byte 11"},
                                           Rejected{"", "invalid JSON at byte 0"}),
                         [](const auto& info) { return testsupport::caseName(info.index, info.param.text); });

TEST(JsonRead, NestingDepthAndSizeAreCapped) {
    log::Capture logs;
    // Each bracket adds a level, so 200 go past the limit of 128, while the 100 used below stay
    // under it.
    std::string deep = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(json::Node::parse(deep).isMissing());
    EXPECT_TRUE(logs.contains("nesting deeper than 128"));
    std::string ok = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(json::Node::parse(ok).isArray());
    std::string huge(json::kMaxTextBytes + 1, ' ');
    EXPECT_TRUE(json::Node::parse(huge).isMissing());
}

TEST(JsonWrite, TuningRecordsGiveTheExactKeysInOrder) {
    PropInformArray a;
    a.m_array.push_back({"false", 12.5f, "true", 300});
    a.m_array.push_back({"true", 0.1f, "false", -2});
    // Compares the complete text, so key order, spacing and number format are all fixed: members
    // follow declareFields, whole floats have no fraction, and 0.1f is written as 0.1, not with
    // the extra digits of its stored value.
    EXPECT_EQ(
        json::write(a),
        R"({"m_array":[{"m_useLimit":"false","m_limitSpeed":12.5,"m_useVector3Right":"true","m_addForce":300},)"
        R"({"m_useLimit":"true","m_limitSpeed":0.1,"m_useVector3Right":"false","m_addForce":-2}]})");
    EXPECT_EQ(json::write(PropInformArray{}), R"({"m_array":[]})");
    auto back = json::read<PropInformArray>(json::write(a));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_array.size(), 2u);
    // Exact equality is intended: the short text must lead back to the same float.
    EXPECT_EQ(back->m_array[1].m_limitSpeed, 0.1f);
    EXPECT_EQ(back->m_array[0].m_useVector3Right, "true");
}

TEST(JsonNode, ActivityRepliesReadAsTheTreeSays) {
    auto load = [](const char* name) {
        files::ReadResult r = files::readText(datatest::fixture(std::string("replies/") + name));
        EXPECT_TRUE(r) << name;
        // The text in r is gone once the lambda returns, so the node must not point into it.
        return json::Node::parse(r.bytes);
    };
    json::Node ok = load("activities_200.json");
    EXPECT_EQ(ok["code"].asInt(), 200);
    EXPECT_EQ(ok["date"].value(), "2023-12-20 10:00:00");
    ASSERT_EQ(ok["data"].asArray().size(), 2u);
    EXPECT_EQ(ok["data"][0]["actionName"].value(), "Action_Xmas");
    EXPECT_EQ(ok["data"][1]["actionType"].asInt(), 1);
    // value gives the text form of a number too, so the same member can be read as an integer or
    // as a string.
    EXPECT_EQ(ok["data"][1]["actionType"].value(), "1");
    EXPECT_EQ(ok.keyAt(0), "code");
    EXPECT_EQ(ok.keyAt(3), "data");  // members in file order

    json::Node busy = load("activities_500.json");
    EXPECT_NE(busy["code"].asInt(), 200);
    EXPECT_EQ(busy["message"].value(), "server busy");
    EXPECT_EQ(busy["history"].count(), 2u);

    json::Node noData = load("no_data.json");
    EXPECT_TRUE(noData["data"].isMissing());
    EXPECT_EQ(noData["data"].count(), 0u);
    EXPECT_TRUE(noData["data"].asArray().empty());
    // Lookup in a missing node gives another missing node, so a reply without data can be walked
    // like a full one.
    EXPECT_TRUE(noData["data"][0]["actionName"].isMissing());

    json::Node emptyDate = load("empty_date.json");
    EXPECT_EQ(emptyDate["date"].value(), "");
    EXPECT_EQ(emptyDate["code"].asInt(), 200);  // a string holding an integer
    EXPECT_TRUE(emptyDate["data"].isArray());
}

TEST(JsonNode, ValueAndConversionsFollowTheTextForm) {
    json::Node n =
        json::Node::parse(R"({"f": 2.75, "big": 1e20, "t": true, "n": null, "s": "x", "o": {"a": [1]}})");
    EXPECT_EQ(n["f"].value(), "2.75");
    // asInt drops the fraction, and text that is no number gives 0. A 0 alone therefore does not
    // prove that the member held one.
    EXPECT_EQ(n["f"].asInt(), 2);
    EXPECT_EQ(n["big"].value(), "1e+20");
    EXPECT_EQ(n["t"].value(), "true");
    EXPECT_TRUE(n["t"].asBool());
    // An empty value does not tell null from an empty string; isNull does.
    EXPECT_EQ(n["n"].value(), "");
    EXPECT_TRUE(n["n"].isNull());
    EXPECT_EQ(n["s"].asInt(), 0);
    EXPECT_EQ(n["o"].value(), R"({"a":[1]})");
    EXPECT_TRUE(n["s"]["k"].isMissing());  // not an object
    EXPECT_TRUE(n["o"]["a"][5].isMissing());
    EXPECT_TRUE(n["missing"]["deeper"][0].isMissing());
}

TEST(JsonNode, InvalidJsonGivesAMissingNodeAndALogLine) {
    log::Capture logs;
    json::Node n = json::Node::parse("{\"a\": [1, 2}");
    EXPECT_TRUE(n.isMissing());
    EXPECT_EQ(n["a"].count(), 0u);
    // In {"a": [1, 2} the brace at byte 11 stands where a comma or a closing bracket is due.
    EXPECT_EQ(logs.count(log::Kind::Warning, "invalid JSON at byte 11"), 1);
}

// i and f count only when the flag before them is true; otherwise they are fillers.
struct NumberCase {
    const char* text;
    bool intOk;
    int32_t i;
    bool floatOk;
    float f;
};

class Numbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, ParseTheWholeTextOrNothing) {
    const NumberCase& c = GetParam();
    auto i = parseInt(c.text);
    auto f = parseFloat(c.text);
    EXPECT_EQ(i.has_value(), c.intOk) << c.text;
    // The flag is tested along with the result, so a value that should have been refused fails
    // once above and is not compared with a filler as well.
    if (i && c.intOk) {
        EXPECT_EQ(*i, c.i);
    }
    EXPECT_EQ(f.has_value(), c.floatOk) << c.text;
    if (f && c.floatOk) {
        EXPECT_EQ(*f, c.f);
    }
}

// Both parsers refuse spaces, trailing letters, hexadecimal and a decimal comma. 2147483648 is one
// too large for int32 but is exactly 2^31 as a float, so only parseInt refuses it. 1e40 is beyond
// the float range and is refused rather than turned into infinity, just as the words nan and inf
// are.
INSTANTIATE_TEST_SUITE_P(
    Text, Numbers,
    ::testing::Values(NumberCase{"42", true, 42, true, 42}, NumberCase{"-7", true, -7, true, -7},
                      NumberCase{"+3", true, 3, true, 3}, NumberCase{"2.5", false, 0, true, 2.5f},
                      NumberCase{"1e3", false, 0, true, 1000}, NumberCase{"", false, 0, false, 0},
                      NumberCase{" 1", false, 0, false, 0}, NumberCase{"1 ", false, 0, false, 0},
                      NumberCase{"12abc", false, 0, false, 0},
                      NumberCase{"2147483648", false, 0, true, 2147483648.f},
                      NumberCase{"nan", false, 0, false, 0}, NumberCase{"inf", false, 0, false, 0},
                      NumberCase{"1e40", false, 0, false, 0}, NumberCase{"--1", false, 0, false, 0},
                      NumberCase{"0x10", false, 0, false, 0}, NumberCase{"1,5", false, 0, false, 0}),
    [](const auto& info) { return testsupport::caseName(info.index, info.param.text); });

}  // namespace
