/*
 * Turns a language value into a short code and a list of objects through parallel tables indexed
 * by the number behind LanguageType. On the first frame StartView calls ShowLanguage, which takes
 * the current value from the language manager, stores its code and activates the objects of its
 * list. A new language needs an entry at the same index in each table and a larger kLists.
 */
#include "core/ui/ViewBase.h"

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"

namespace game {
namespace {

// The system's own codes, by LanguageType.
constexpr const char* kCodes[] = {"CN", "HK", "JA", "KO", "ES", "RU", "FR", "DE", "DA",
                                  "EN", "PL", "FI", "NO", "PT", "SE", "TH", "TR", "IT",
                                  "ID", "VN", "UK", "SA", "NL", "FA", "HI", "MY"};
// Fallback index for both lookups. "EN" and _English stand at index 9, so the enumerator must keep
// that value.
constexpr int kEnglish = static_cast<int>(LanguageType::English);

}  // namespace

const char* const ViewBase::kListNames[kLists] = {
    "_Chinese", "_ChineseTr", "_Japanese", "_Korean",   "_Spanish",    "_Russian",    "_French",
    "_German",  "_Danish",    "_English",  "_Polish",   "_Finnish",    "_Norwegian",  "_Portuguese",
    "_Swedish", "_Thai",      "_Turkish",  "_Itanlian", "_Indonesian", "_Vietnamese", "_Ukrainian",
    "_Arabic",  "_Dutch",     "_Persian",  "_Hindi",    "_Malay"};

// Pointers to members let one static table serve every view. Index 14, for example, joins "SE",
// "_Swedish" and &ViewBase::_Swedish; a shifted entry would load one language's objects into
// another's list.
ViewBase::ObjectList ViewBase::*const ViewBase::kListMembers[kLists] = {
    &ViewBase::_Chinese,   &ViewBase::_ChineseTr,  &ViewBase::_Japanese,   &ViewBase::_Korean,
    &ViewBase::_Spanish,   &ViewBase::_Russian,    &ViewBase::_French,     &ViewBase::_German,
    &ViewBase::_Danish,    &ViewBase::_English,    &ViewBase::_Polish,     &ViewBase::_Finnish,
    &ViewBase::_Norwegian, &ViewBase::_Portuguese, &ViewBase::_Swedish,    &ViewBase::_Thai,
    &ViewBase::_Turkish,   &ViewBase::_Itanlian,   &ViewBase::_Indonesian, &ViewBase::_Vietnamese,
    &ViewBase::_Ukrainian, &ViewBase::_Arabic,     &ViewBase::_Dutch,      &ViewBase::_Persian,
    &ViewBase::_Hindi,     &ViewBase::_Malay};

const char* ViewBase::CodeOf(int languageValue) {
    return languageValue >= 0 && languageValue < kLists ? kCodes[languageValue] : kCodes[kEnglish];
}

ViewBase::ObjectList& ViewBase::ListOf(int languageValue) {
    return this->*kListMembers[languageValue >= 0 && languageValue < kLists ? languageValue : kEnglish];
}

// An override that does not call this or ShowLanguage leaves the lists inactive.
void ViewBase::StartView() { ShowLanguage(); }

void ViewBase::ShowLanguage() {
    MgrLanguage* manager = App::Language();
    const int current = manager ? static_cast<int>(manager->GetCurrentLanguage()) : kEnglish;
    language = CodeOf(current);
    // Null entries are skipped. An empty list shows nothing; there is no fallback to the English
    // one.
    for (const engine::Ref<engine::SceneObject>& slot : ListOf(current))
        if (engine::SceneObject* object = slot.get()) object->setActive(true);
}

}  // namespace game
