#include "devtools/MyDebug.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"
#include "devtools/NextLanguage.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"

namespace game {

ConsoleLog& ConsoleLog::current() { return engine::Engine::current().service<ConsoleLog>(); }

void MyDebug::AddMessage(const std::string& name, const std::string& message) {
    ConsoleLog& log = ConsoleLog::current();
    if (log.messages.size() >= ConsoleLog::kMaxEntries) {
        log.messages.erase(log.messages.begin());
        log.names.erase(log.names.begin());
        log.heights.clear();  // numbers follow positions, so every text changes
    }
    log.names.push_back(name);
    log.messages.push_back(message);
}

void MyDebug::ClearMessages() {
    ConsoleLog& log = ConsoleLog::current();
    log.messages.clear();
    log.names.clear();
    log.heights.clear();
}

void MyDebug::onStart() {
    scale = std::max(1, static_cast<int>(std::floor(engine::Device::screenWidth() / 720.0)));
}

void MyDebug::onGui() {
    using engine::gui::GuiStyle;
    const float w = static_cast<float>(engine::Device::screenWidth());
    const float h = static_cast<float>(engine::Device::screenHeight());
    const float s = static_cast<float>(scale);
    ConsoleLog& log = ConsoleLog::current();

    GuiStyle buttonStyle;
    buttonStyle.fontSize = std::round(s * 20);
    buttonStyle.alignment = engine::gui::TextAnchor::MiddleCenter;
    if (engine::gui::button({w - 140 * s, h - 70 * s, 50 * s, 50 * s}, "Clear", buttonStyle)) ClearMessages();
    if (engine::gui::button({w - 70 * s, h - 70 * s, 50 * s, 50 * s}, log.btnstr, buttonStyle)) {
        log.show = !log.show;
        log.btnstr = log.show ? "Hide" : "Show";
    }
    if (!log.show) return;

    GuiStyle textStyle;
    textStyle.fontSize = std::round(s * 10);
    textStyle.wordWrap = true;
    const int font = static_cast<int>(textStyle.fontSize);
    if (log.heightsWidth != w || log.heightsFont != font) {
        log.heights.clear();
        log.heightsWidth = w;
        log.heightsFont = font;
    }
    engine::gui::beginScrollView({25 * s, 10 * s, 0.8f * w, 0.5f * h}, scrollPosition,
                                 {0, 0, 0.8f * w, 75000 + 300 * s});
    // Entries logged during the pass (a label's own warning, say) wait for the next pass.
    const size_t count = std::min(log.messages.size(), log.names.size());
    float y = 50 * s;
    for (size_t i = 0; i < count; ++i) {
        std::string text = " <" + std::to_string(i + 1) + "> " + log.names[i] + " : " + log.messages[i];
        if (log.heights.size() <= i) log.heights.push_back(engine::gui::calcHeight(text, textStyle, w));
        const float lineHeight = log.heights[i];
        engine::gui::label({0, y, w, lineHeight}, text, textStyle);
        y += lineHeight;
    }
    engine::gui::endScrollView();

    MgrLanguage* language = App::Language();
    languageLabel =
        std::string("Language：\n") + (language ? languageTypeName(language->GetCurrentLanguage()) : "");
    if (engine::gui::button({70, h - 70 * s, 50 * s, 50 * s}, languageLabel, buttonStyle)) NextLanguage();
}

}  // namespace game
