/*
 * Finds the current language in the supported list by name, takes the following entry and maps
 * that name back to an enum value, which it stores in the manager. Chinese is the result whenever
 * a step finds nothing.
 */
#include "devtools/NextLanguage.h"

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"
#include "platform/base/log.h"

namespace game {

LanguageType NextLanguage() {
    MgrLanguage* language = App::Language();
    if (!language) {
        engine::log::warning("NextLanguage: no MgrLanguage");
        return LanguageType::Chinese;
    }
    const std::vector<std::string>& list = language->_CurrentSupportLanguageList;
    LanguageType next = LanguageType::Chinese;
    if (list.empty()) {
        engine::log::warning("NextLanguage: no supported languages");
    } else {
        const std::string current = languageTypeName(language->GetCurrentLanguage());
        // A current language that is not in the list counts as entry 0, so the step leads to the
        // second entry.
        size_t k = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == current) k = i;
        // The remainder wraps the end: with 3 entries and k = 2, (2 + 1) % 3 = 0.
        const std::string& name = list[(k + 1) % list.size()];
        for (int l = 0; l < kLanguageCount; ++l)
            if (name == languageTypeName(static_cast<LanguageType>(l))) {
                next = static_cast<LanguageType>(l);
                break;
            }
    }
    engine::log::info(languageTypeName(next));
    language->languageType = next;
    return next;
}

}  // namespace game
