#pragma once

#include <cstdint>

namespace game {

// The display languages, in the order of the language tables.
enum class LanguageType : int32_t {
    Chinese,
    ChineseTraditional,
    Japanese,
    Korean,
    Spanish,
    Russian,
    French,
    German,
    Danish,
    English,
    Polish,
    Finnish,
    Norwegian,
    Portuguese,
    Swedish,
    Thai,
    Turkish,
    Itanlian,
    Indonesian,
    Vietnamese,
    Ukrainian,
    Arabic,
    Dutch,
    Persian,
    Hindi,
    Malay,
};

inline constexpr int kLanguageCount = 26;

// Where the current language comes from.
enum class LanguageSource : int32_t { System, Player };

// The enumerator name of a language ("Itanlian" for 17); "" outside 0..25.
const char* languageTypeName(LanguageType l);

}  // namespace game
