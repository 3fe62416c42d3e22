/*
 * Keeps one process-wide language tag, "en" until a non-empty tag replaces it; a reference held
 * from language() sees later changes.
 */
#include "platform/ui/language.h"

#include "platform/base/log.h"

namespace engine::ui {
namespace {
std::string& slot() {
    static std::string tag = "en";
    return tag;
}
}  // namespace

void setLanguage(std::string_view tag) {
    if (tag.empty()) {
        log::warning("ui: empty language tag ignored");
        return;
    }
    slot() = std::string(tag);
}

const std::string& language() { return slot(); }

}  // namespace engine::ui
