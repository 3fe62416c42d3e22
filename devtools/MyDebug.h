#pragma once

#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// The console's entries and switch, shared by every console of one engine run (a per-engine service).
struct ConsoleLog {
    static constexpr size_t kMaxEntries = 1000;
    std::vector<std::string> messages;
    std::vector<std::string> names;
    bool show = false;
    std::string btnstr = "Show";
    // Cached label heights per entry, valid for one (width, font size).
    std::vector<float> heights;
    float heightsWidth = -1;
    int heightsFont = -1;
    // The console's buttons as drawn in the last pass (pixels, top-left).
    std::vector<engine::Rect> buttonRects;

    static ConsoleLog& current();
    // Whether the pointer (a touch, or the mouse) is on one of the console's own buttons; a click there
    // belongs to the console, not to the canvas under it.
    static bool PointerOnButtons();
};

// The on-screen console: "Clear" and "Show"/"Hide" at the bottom right, the entries in a scroll view, and a
// button that steps the display language.
class MyDebug : public engine::ComponentT<MyDebug> {
   public:
    engine::Vec2 scrollPosition{0, 0};
    std::string languageLabel;
    int scale = 1;

    static void declareFields(engine::Fields<MyDebug>& f) { f("scrollPosition", &MyDebug::scrollPosition); }

    static void AddMessage(const std::string& name, const std::string& message);
    static void ClearMessages();
    static const std::vector<std::string>& messages() { return ConsoleLog::current().messages; }
    static const std::vector<std::string>& names() { return ConsoleLog::current().names; }
    static bool& Show() { return ConsoleLog::current().show; }
    static std::string& btnstr() { return ConsoleLog::current().btnstr; }

    void onStart() override;
    void onGui() override;
    void onDisable() override;
};

}  // namespace game
