/*
 * Keeps the console's entries in one per-engine log and draws them in immediate mode. Each GUI
 * pass records the rectangles of its buttons before drawing them, and PointerOnButtons tests the
 * pointer against those, so canvas buttons underneath can ignore the click. The static methods
 * work on the shared log and need no console object. Names, messages and cached heights are
 * matched by index.
 */
#include "devtools/MyDebug.h"

#include <algorithm>
#include <cmath>

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"
#include "devtools/NextLanguage.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/input/input_query.h"

namespace game {

ConsoleLog& ConsoleLog::current() { return engine::Engine::current().service<ConsoleLog>(); }

bool ConsoleLog::PointerOnButtons() {
    const ConsoleLog* log = engine::Engine::current().findService<ConsoleLog>();
    if (!log || log->buttonRects.empty()) return false;
    const float h = static_cast<float>(engine::Device::screenHeight());
    // The rectangles count y from the top and input positions from the bottom, hence the flip: on
    // a screen 1280 high, a pointer at y = 40 is tested at 1240.
    auto on = [&](engine::Vec2 p) {
        for (const engine::Rect& r : log->buttonRects)
            if (r.contains({p.x, h - p.y})) return true;
        return false;
    };
    for (int i = 0; i < engine::input::touchCount(); ++i)
        if (on(engine::input::touch(i).position)) return true;
    return on(engine::input::mousePosition());
}

void MyDebug::AddMessage(const std::string& name, const std::string& message) {
    ConsoleLog& log = ConsoleLog::current();
    // At 1000 entries the oldest is dropped before the new one goes in. Both lists lose their
    // first element together, which keeps the indexes matched.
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
    // One step per full 720 pixels of width: 1080 gives 1, 1440 gives 2, and 500 would give 0 but
    // is raised to 1.
    scale = std::max(1, static_cast<int>(std::floor(engine::Device::screenWidth() / 720.0)));
}

void MyDebug::onGui() {
    using engine::gui::GuiStyle;
    const float w = static_cast<float>(engine::Device::screenWidth());
    const float h = static_cast<float>(engine::Device::screenHeight());
    const float s = static_cast<float>(scale);
    ConsoleLog& log = ConsoleLog::current();
    // Refilled in each pass, so the language button's rectangle is gone again once the console is
    // hidden.
    log.buttonRects.clear();

    GuiStyle buttonStyle;
    buttonStyle.fontSize = std::round(s * 20);
    buttonStyle.alignment = engine::gui::TextAnchor::MiddleCenter;
    const engine::Rect clear{w - 140 * s, h - 70 * s, 50 * s, 50 * s},
        show{w - 70 * s, h - 70 * s, 50 * s, 50 * s};
    log.buttonRects = {clear, show};
    if (engine::gui::button(clear, "Clear", buttonStyle)) ClearMessages();
    if (engine::gui::button(show, log.btnstr, buttonStyle)) {
        log.show = !log.show;
        log.btnstr = log.show ? "Hide" : "Show";
    }
    if (!log.show) return;

    GuiStyle textStyle;
    textStyle.fontSize = std::round(s * 10);
    textStyle.wordWrap = true;
    const int font = static_cast<int>(textStyle.fontSize);
    // Wrapped heights depend on the width and the font size, so a change in either discards the
    // cache.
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
        // Entries are visited in order, so the cache grows by one exactly when it reaches an entry
        // not yet measured. Older entries reuse their height from earlier passes.
        if (log.heights.size() <= i) log.heights.push_back(engine::gui::calcHeight(text, textStyle, w));
        const float lineHeight = log.heights[i];
        engine::gui::label({0, y, w, lineHeight}, text, textStyle);
        y += lineHeight;
    }
    engine::gui::endScrollView();

    MgrLanguage* language = App::Language();
    languageLabel =
        std::string("Language：\n") + (language ? languageTypeName(language->GetCurrentLanguage()) : "");
    const engine::Rect languageRect{70, h - 70 * s, 50 * s, 50 * s};
    log.buttonRects.push_back(languageRect);
    if (engine::gui::button(languageRect, languageLabel, buttonStyle)) NextLanguage();
}

void MyDebug::onDisable() {
    // Without this, the rectangles of the last pass would go on swallowing clicks after the
    // console has disappeared.
    if (ConsoleLog* log = engine::Engine::current().findService<ConsoleLog>()) log->buttonRects.clear();
}

}  // namespace game
