#pragma once

#include "core/language/LanguageType.h"

namespace game {

// Steps the display language to the next entry of MgrLanguage's supported list (after the last, the
// first) and returns it. Nothing already shown is refreshed.
LanguageType NextLanguage();

}  // namespace game
