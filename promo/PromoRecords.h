#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/fields.h"

namespace engine {
class Texture2D;
}

namespace game {

// The records of the two promotion configurations, "AdConfig.json" (AdMessage) and "AdTopConfig.json"
// (AiAdMessage). Members are read by exact name; unknown members are ignored and absent ones keep the
// defaults below (empty texts, 0, false, empty lists). A member of the wrong JSON type, an integer outside
// 32 bits, invalid JSON, a root that is no object or a colour channel outside 0..255 rejects the whole
// text.

// A colour as the configurations write it: {"r", "g", "b", "a"}, each 0..255.
struct AdColor {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t a = 0;

    static void declareFields(engine::Fields<AdColor>& f) {
        f("r", &AdColor::r);
        f("g", &AdColor::g);
        f("b", &AdColor::b);
        f("a", &AdColor::a);
    }
};

// One promoted app of "AdConfig.json".
struct AdItemMessage {
    int32_t AppID = 0;
    int32_t SortID = 0;
    int32_t Version = 0;
    bool RandomAd = false;
    bool RandomAdPoster = false;
    std::string IconChineseName;
    std::string IconEnglishName;
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string ICP;
    std::string OthersAdd;
    std::string TitleButtonTexNameEn;
    std::string TitleButtonTexNameCn;
    std::string BigAdTexName;
    std::string IconAdTexName;
    int32_t BigAdTexHeightEn = 0;
    int32_t BigAdTexHeightCn = 0;
    int32_t IconAdTexHeightEn = 0;
    int32_t IconAdTexHeightCn = 0;

    static void declareFields(engine::Fields<AdItemMessage>& f);
};

// The root of "AdConfig.json".
struct AdMessage {
    int32_t Type = 0;
    AdColor BGColor;
    int32_t PosterNum = 0;
    int32_t AppMaxNum = 0;
    int32_t GoogleMaxNum = 0;
    int32_t AmazonMaxNum = 0;
    int32_t HuaWeiMaxNum = 0;
    int32_t OthersMaxNum = 0;
    std::vector<int32_t> PosterList;
    std::vector<int32_t> GoogleList;
    std::vector<int32_t> AppleList;
    std::vector<int32_t> AmazonList;
    std::vector<int32_t> HuaWeiList;
    std::vector<int32_t> OthersList;
    std::vector<AdItemMessage> ADItemMessages;

    static void declareFields(engine::Fields<AdMessage>& f);
};

// One app of "AdTopConfig.json".
struct AdUnitMessage {
    int32_t AppID = 0;
    int32_t SortID = 0;
    int32_t Version = 0;
    std::string ChineseName;
    std::string EnglishName;
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string iconName;
    std::shared_ptr<engine::Texture2D> Icon;  // a picture slot; never read from or written to JSON
    std::vector<int32_t> AppleSmartAdList;
    std::vector<int32_t> AppleFixedAdList;
    std::vector<int32_t> GoogleSmartAdList;
    std::vector<int32_t> GoogleFixedAdList;
    std::vector<int32_t> AmazonSmartAdList;
    std::vector<int32_t> AmazonFixedAdList;
    std::vector<int32_t> HuaWeiSmartAdList;
    std::vector<int32_t> HuaWeiFixedAdList;

    static void declareFields(engine::Fields<AdUnitMessage>& f);
};

// The root of "AdTopConfig.json".
struct AiAdMessage {
    int32_t Type = 0;
    AdColor BGColor;
    int32_t MaxNum = 0;
    bool _GeneralMode = false;
    int32_t _GeneralAdType = 0;
    std::vector<int32_t> _GeneralFixedAdList;
    std::vector<int32_t> _GeneralSmartAdList;
    std::vector<AdUnitMessage> ADUnitMessages;

    static void declareFields(engine::Fields<AiAdMessage>& f);
};

// Registers the five records by name; harmless to call again.
void registerPromoRecords();

// The record of a configuration text, or nothing (with one log line) when the text is rejected.
std::optional<AdMessage> ParseAdMessage(std::string_view text);
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text);

}  // namespace game
