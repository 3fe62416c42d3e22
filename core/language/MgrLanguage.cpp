/*
 * Decides which language is in use and lists the supported ones. The choice comes either from the
 * player's stored languageType or from the device language through a table, and in both cases the
 * bits of selectLanguage must allow it; otherwise English is used. GetCurrentLanguage also writes
 * its result to languageType, so asking for the language can change the stored one. The name
 * tables are indexed by the number of the LanguageType value.
 */
#include "core/language/MgrLanguage.h"

#include "platform/base/log.h"
#include "platform/device/device.h"

namespace game {
namespace {

// Must follow the order of LanguageType. A missing entry would still compile and leave a null
// pointer at the end.
const char* const kNames[kLanguageCount] = {
    "Chinese",    "ChineseTraditional",
    "Japanese",   "Korean",
    "Spanish",    "Russian",
    "French",     "German",
    "Danish",     "English",
    "Polish",     "Finnish",
    "Norwegian",  "Portuguese",
    "Swedish",    "Thai",
    "Turkish",    "Itanlian",
    "Indonesian", "Vietnamese",
    "Ukrainian",  "Arabic",
    "Dutch",      "Persian",
    "Hindi",      "Malay",
};

// The bracketed note on the last three is part of the text; whether a language is supported
// depends on selectLanguage alone.
const char* const kDisplayNames[kLanguageCount] = {
    "简体中文",
    "繁体中文",
    "日语",
    "韩语",
    "西班牙语",
    "俄语",
    "法语",
    "德语",
    "丹麦语",
    "英语",
    "波兰语",
    "芬兰语",
    "挪威语",
    "葡萄牙语",
    "瑞典语",
    "泰语",
    "土耳其语",
    "意大利语",
    "印尼语",
    "越南语",
    "乌克兰语",
    "阿拉伯语",
    "荷兰语",
    "波斯语(暂不支持)",
    "印地语(暂不支持)",
    "马来文(暂不支持)",
};

// Goes by position like the names: index 9, English, is "EN".
const char* const kCodes[kLanguageCount] = {
    "CN", "HK", "JA", "KO", "ES", "RU",           "FR",           "DE",           "DA",
    "EN", "PL", "FI", "NO", "PT", "SE",           "TH",           "TR",           "IT",
    "ID", "VN", "UK", "SA", "NL", "FA(暂不支持)", "HI(暂不支持)", "MY(暂不支持)",
};

// Pairs a device language with one of ours; several device values may lead to the same language,
// as the first two rows show.
struct DeviceRow {
    engine::DeviceLanguage device;
    LanguageType language;
};

// Tested in order; the first match decides. English, Persian, Hindi and Malay have no row.
const DeviceRow kDeviceRows[] = {
    {engine::DeviceLanguage::Chinese, LanguageType::Chinese},
    {engine::DeviceLanguage::ChineseSimplified, LanguageType::Chinese},
    {engine::DeviceLanguage::ChineseTraditional, LanguageType::ChineseTraditional},
    {engine::DeviceLanguage::Japanese, LanguageType::Japanese},
    {engine::DeviceLanguage::Korean, LanguageType::Korean},
    {engine::DeviceLanguage::Spanish, LanguageType::Spanish},
    {engine::DeviceLanguage::Russian, LanguageType::Russian},
    {engine::DeviceLanguage::French, LanguageType::French},
    {engine::DeviceLanguage::German, LanguageType::German},
    {engine::DeviceLanguage::Danish, LanguageType::Danish},
    {engine::DeviceLanguage::Polish, LanguageType::Polish},
    {engine::DeviceLanguage::Finnish, LanguageType::Finnish},
    {engine::DeviceLanguage::Norwegian, LanguageType::Norwegian},
    {engine::DeviceLanguage::Portuguese, LanguageType::Portuguese},
    {engine::DeviceLanguage::Swedish, LanguageType::Swedish},
    {engine::DeviceLanguage::Thai, LanguageType::Thai},
    {engine::DeviceLanguage::Turkish, LanguageType::Turkish},
    {engine::DeviceLanguage::Italian, LanguageType::Itanlian},
    {engine::DeviceLanguage::Indonesian, LanguageType::Indonesian},
    {engine::DeviceLanguage::Vietnamese, LanguageType::Vietnamese},
    {engine::DeviceLanguage::Ukrainian, LanguageType::Ukrainian},
    {engine::DeviceLanguage::Arabic, LanguageType::Arabic},
    {engine::DeviceLanguage::Dutch, LanguageType::Dutch},
};

}  // namespace

const char* languageTypeName(LanguageType l) {
    int i = static_cast<int>(l);
    return i >= 0 && i < kLanguageCount ? kNames[i] : "";
}

MgrLanguage::MgrLanguage()
    : languages(kDisplayNames, kDisplayNames + kLanguageCount), tlanguages(kCodes, kCodes + kLanguageCount) {}

void MgrLanguage::onCreate() {
    // Both results are cleared first, so a repeated call does not list languages twice.
    _CurrentSupportLanguageList.clear();
    textBuilder_.clear();
    for (int i = 0; i < kLanguageCount; ++i) {
        if (!IsLanguageSupported(static_cast<LanguageType>(i))) continue;
        // Falls back to the built-in name when languages holds fewer entries than there are
        // languages.
        textBuilder_ += i < static_cast<int>(languages.size()) ? languages[i] : std::string(kDisplayNames[i]);
        textBuilder_ += ",";
        _CurrentSupportLanguageList.emplace_back(kNames[i]);
    }
    engine::log::info(textBuilder_);
}

bool MgrLanguage::IsLanguageSupported(LanguageType language) const {
    int i = static_cast<int>(language);
    if (i < 0 || i >= kLanguageCount) return false;
    // Bit i stands for the language numbered i: 513 is 1 + 512, so it allows Chinese (0) and
    // English (9). The unsigned cast makes the shift fill with zeros, and -1 allows all 26.
    return ((static_cast<uint32_t>(selectLanguage) >> i) & 1u) != 0;
}

void MgrLanguage::SetDefaultLanguage() {
    // The device language is only logged; the default is English whatever it is.
    engine::log::info(std::string("设置默认系统语音") + engine::languageName(engine::Device::language()));
    languageType = LanguageType::English;
}

LanguageType MgrLanguage::GetCurrentLanguage() {
    if (type == LanguageSource::Player) {
        if (IsLanguageSupported(languageType)) return languageType;
        // An unsupported player choice is overwritten, not just passed over, and English is
        // returned without a test of its own bit.
        languageType = LanguageType::English;
        return languageType;
    }
    engine::DeviceLanguage device = engine::Device::language();
    for (const DeviceRow& row : kDeviceRows) {
        if (row.device != device) continue;
        if (IsLanguageSupported(row.language)) {
            languageType = row.language;
            return languageType;
        }
        // The device language was found but is not supported, so no later row is tried. A device
        // language without a row, such as English, reaches the same default by running off the
        // table.
        break;
    }
    SetDefaultLanguage();
    return LanguageType::English;
}

}  // namespace game
