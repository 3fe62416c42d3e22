#pragma once

#include <cstdint>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// Feeds the game's log into the console: each accepted entry coloured by its kind; errors and exceptions
// open the console. Switches the developer button row off and on after every completed scene load, so
// the row rebuilds the buttons the scene clean-up stripped.
class TestConsole : public engine::ComponentT<TestConsole> {
   public:
    std::string output;
    std::string stack;
    bool isError = true;
    bool isLog = true;
    bool isWarning = true;
    bool isException = true;
    static constexpr int messagesNum = 200;

    static void declareFields(engine::Fields<TestConsole>& f) {
        f("isError", &TestConsole::isError);
        f("isLog", &TestConsole::isLog);
        f("isWarning", &TestConsole::isWarning);
        f("isException", &TestConsole::isException);
    }

    void OnLogMessage(const std::string& message, const std::string& stackText, engine::log::Kind kind);

    void onCreate() override;
    void onDestroy() override;

   private:
    void RefreshButtonRow();
    int logToken_ = 0;
    uint64_t loadedToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
