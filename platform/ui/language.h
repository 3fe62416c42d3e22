#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// The UI language (a BCP-47 tag such as "en", "zh-CN", "ar") that labels use unless they name their own.
// The core sets it when the display language changes.
void setLanguage(std::string_view tag);
const std::string& language();

}  // namespace engine::ui
