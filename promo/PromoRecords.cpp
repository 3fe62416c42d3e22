/*
 * Binds the promotion records to their JSON names and turns configuration text into records. Each
 * declareFields pairs a name in the text with a member, and the JSON reader fills the record from
 * those pairs, going down into nested records through their own lists. The two parse functions add
 * the one check that the reader can't make from types alone, the range of the background colour.
 */
#include "promo/PromoRecords.h"

#include "platform/base/log.h"
#include "platform/data/json_mapper.h"
#include "platform/data/type_registry.h"

namespace game {
namespace {

// Both ends are allowed: 0 and 255 pass, -1 and 256 don't.
bool channelOk(int32_t c) { return c >= 0 && c <= 255; }

// what is the configuration's name and serves only the log line. One bad channel is enough to
// refuse the colour.
bool colorOk(const AdColor& c, std::string_view what) {
    if (channelOk(c.r) && channelOk(c.g) && channelOk(c.b) && channelOk(c.a)) return true;
    engine::log::warning(std::string(what) + ": /BGColor: colour channel outside 0..255");
    return false;
}

}  // namespace

// The quoted name must match the configuration's spelling exactly. After a typing slip the member
// would keep its default without any error, because unknown and absent names are both accepted.
// The same goes for the lists below.
void AdItemMessage::declareFields(engine::Fields<AdItemMessage>& f) {
    f("AppID", &AdItemMessage::AppID);
    f("SortID", &AdItemMessage::SortID);
    f("Version", &AdItemMessage::Version);
    f("RandomAd", &AdItemMessage::RandomAd);
    f("RandomAdPoster", &AdItemMessage::RandomAdPoster);
    f("IconChineseName", &AdItemMessage::IconChineseName);
    f("IconEnglishName", &AdItemMessage::IconEnglishName);
    f("AppleAdd", &AdItemMessage::AppleAdd);
    f("GoogleAdd", &AdItemMessage::GoogleAdd);
    f("AmazonAdd", &AdItemMessage::AmazonAdd);
    f("HuaWeiAdd", &AdItemMessage::HuaWeiAdd);
    f("ICP", &AdItemMessage::ICP);
    f("OthersAdd", &AdItemMessage::OthersAdd);
    f("TitleButtonTexNameEn", &AdItemMessage::TitleButtonTexNameEn);
    f("TitleButtonTexNameCn", &AdItemMessage::TitleButtonTexNameCn);
    f("BigAdTexName", &AdItemMessage::BigAdTexName);
    f("IconAdTexName", &AdItemMessage::IconAdTexName);
    f("BigAdTexHeightEn", &AdItemMessage::BigAdTexHeightEn);
    f("BigAdTexHeightCn", &AdItemMessage::BigAdTexHeightCn);
    f("IconAdTexHeightEn", &AdItemMessage::IconAdTexHeightEn);
    f("IconAdTexHeightCn", &AdItemMessage::IconAdTexHeightCn);
}

// Apple's count is named AppMaxNum although its list is AppleList; FamilyIconCount and
// FamilyFixedList pair the two. BGColor and ADItemMessages are records themselves and are read
// through their own field lists.
void AdMessage::declareFields(engine::Fields<AdMessage>& f) {
    f("Type", &AdMessage::Type);
    f("BGColor", &AdMessage::BGColor);
    f("PosterNum", &AdMessage::PosterNum);
    f("AppMaxNum", &AdMessage::AppMaxNum);
    f("GoogleMaxNum", &AdMessage::GoogleMaxNum);
    f("AmazonMaxNum", &AdMessage::AmazonMaxNum);
    f("HuaWeiMaxNum", &AdMessage::HuaWeiMaxNum);
    f("OthersMaxNum", &AdMessage::OthersMaxNum);
    f("PosterList", &AdMessage::PosterList);
    f("GoogleList", &AdMessage::GoogleList);
    f("AppleList", &AdMessage::AppleList);
    f("AmazonList", &AdMessage::AmazonList);
    f("HuaWeiList", &AdMessage::HuaWeiList);
    f("OthersList", &AdMessage::OthersList);
    f("ADItemMessages", &AdMessage::ADItemMessages);
}

// Icon is left out on purpose of the format: it holds a loaded texture, which has no JSON form.
// Each store has a smart and a fixed list, and FamilyUnitList chooses between them.
void AdUnitMessage::declareFields(engine::Fields<AdUnitMessage>& f) {
    f("AppID", &AdUnitMessage::AppID);
    f("SortID", &AdUnitMessage::SortID);
    f("Version", &AdUnitMessage::Version);
    f("ChineseName", &AdUnitMessage::ChineseName);
    f("EnglishName", &AdUnitMessage::EnglishName);
    f("AppleAdd", &AdUnitMessage::AppleAdd);
    f("GoogleAdd", &AdUnitMessage::GoogleAdd);
    f("AmazonAdd", &AdUnitMessage::AmazonAdd);
    f("HuaWeiAdd", &AdUnitMessage::HuaWeiAdd);
    f("iconName", &AdUnitMessage::iconName);
    f("AppleSmartAdList", &AdUnitMessage::AppleSmartAdList);
    f("AppleFixedAdList", &AdUnitMessage::AppleFixedAdList);
    f("GoogleSmartAdList", &AdUnitMessage::GoogleSmartAdList);
    f("GoogleFixedAdList", &AdUnitMessage::GoogleFixedAdList);
    f("AmazonSmartAdList", &AdUnitMessage::AmazonSmartAdList);
    f("AmazonFixedAdList", &AdUnitMessage::AmazonFixedAdList);
    f("HuaWeiSmartAdList", &AdUnitMessage::HuaWeiSmartAdList);
    f("HuaWeiFixedAdList", &AdUnitMessage::HuaWeiFixedAdList);
}

// _GeneralMode decides which members count: when true, AiAdPanel reads _GeneralAdType and the two
// general lists, otherwise Type and the lists of the running app's unit. ADUnitMessages is needed
// in both cases, since the chosen ids are looked up there.
void AiAdMessage::declareFields(engine::Fields<AiAdMessage>& f) {
    f("Type", &AiAdMessage::Type);
    f("BGColor", &AiAdMessage::BGColor);
    f("MaxNum", &AiAdMessage::MaxNum);
    f("_GeneralMode", &AiAdMessage::_GeneralMode);
    f("_GeneralAdType", &AiAdMessage::_GeneralAdType);
    f("_GeneralFixedAdList", &AiAdMessage::_GeneralFixedAdList);
    f("_GeneralSmartAdList", &AiAdMessage::_GeneralSmartAdList);
    f("ADUnitMessages", &AiAdMessage::ADUnitMessages);
}

// A new record type with its own field list needs a line here to be known by name.
void registerPromoRecords() {
    ENGINE_REGISTER_RECORD(AdColor);
    ENGINE_REGISTER_RECORD(AdItemMessage);
    ENGINE_REGISTER_RECORD(AdMessage);
    ENGINE_REGISTER_RECORD(AdUnitMessage);
    ENGINE_REGISTER_RECORD(AiAdMessage);
}

std::optional<AdMessage> ParseAdMessage(std::string_view text) {
    auto message = engine::json::read<AdMessage>(text, "AdConfig.json");
    // The test for a message comes first because a failed read leaves nothing to take a colour
    // from; that empty result is passed on as it is. A text without BGColor keeps zeros and
    // passes.
    if (message && !colorOk(message->BGColor, "AdConfig.json")) return std::nullopt;
    return message;
}

// Only the colour's range is checked here. MaxNum and the ids arrive as written, so the strip has
// to bound the count and cope with ids that match no unit.
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text) {
    auto message = engine::json::read<AiAdMessage>(text, "AdTopConfig.json");
    if (message && !colorOk(message->BGColor, "AdTopConfig.json")) return std::nullopt;
    return message;
}

}  // namespace game
