#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/language/LanguageType.h"
#include "platform/scene/component.h"

namespace game {

// Decides the display language: the device language among the supported ones (System), or the language
// set here (Player); English is the fallback.
class MgrLanguage : public engine::ComponentT<MgrLanguage> {
   public:
    std::vector<std::string> languages;   // display names, by LanguageType
    std::vector<std::string> tlanguages;  // codes, by LanguageType
    std::vector<std::string> _CurrentSupportLanguageList;
    int32_t selectLanguage = 0;  // bit n set: LanguageType n is supported
    LanguageType languageType = LanguageType::English;
    LanguageSource type = LanguageSource::System;

    MgrLanguage();

    static void declareFields(engine::Fields<MgrLanguage>& f) {
        f("languages", &MgrLanguage::languages);
        f("tlanguages", &MgrLanguage::tlanguages);
        f("_CurrentSupportLanguageList", &MgrLanguage::_CurrentSupportLanguageList);
        f("selectLanguage", &MgrLanguage::selectLanguage);
        f("languageType", &MgrLanguage::languageType);
        f("type", &MgrLanguage::type);
    }

    // The current language; also stored in languageType. System mode reads the device on every call.
    LanguageType GetCurrentLanguage();
    // Bit of the language set in selectLanguage; values outside 0..25 are never supported.
    bool IsLanguageSupported(LanguageType language) const;
    void SetDefaultLanguage();
    void SetLanguage(LanguageType language) { languageType = language; }
    void SetLanguage(int language) { languageType = static_cast<LanguageType>(language); }

    void onCreate() override;

   private:
    std::string textBuilder_;
};

}  // namespace game
