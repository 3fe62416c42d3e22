/*
 * Subscribes to the log and to scene loads at creation and drops both at destruction. Log entries
 * pass a filter by kind, get a colour tag and go to MyDebug, which this component adds to its
 * object if missing. A finished scene load restarts the button row.
 */
#include "devtools/TestConsole.h"

#include "devtools/InAppButtonView.h"
#include "devtools/MyDebug.h"
#include "devtools/aids/ShowFPS.h"
#include "platform/data/scenes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {
namespace {

const char* flag(bool on) { return on ? "True" : "False"; }

}  // namespace

void TestConsole::onCreate() {
    // The callbacks capture a Ref, not the raw pointer, so a call that arrives after this
    // component is gone does nothing.
    engine::Ref<TestConsole> self(this);
    logToken_ =
        engine::log::subscribe([self](const std::string& text, const std::string& st, engine::log::Kind k) {
            if (TestConsole* console = self.get()) console->OnLogMessage(text, st, k);
        });
    loadedToken_ = engine::Scenes::loaded().add([self](const engine::Scene&, engine::LoadMode) {
        if (TestConsole* console = self.get()) console->RefreshButtonRow();
    });
    subscribed_ = true;
    if (!object().get<MyDebug>()) object().add<MyDebug>();
    MyDebug::AddMessage("调试测试程序",
                        std::string("已启动！isLog : ") + flag(isLog) + "; isWarning : " + flag(isWarning) +
                            "; isError : " + flag(isError) + "; isException : " + flag(isException));
}

void TestConsole::onDestroy() {
    // The tokens start at 0 and mean something only after onCreate has subscribed, so the flag
    // keeps unset tokens from being removed.
    if (subscribed_) {
        engine::log::unsubscribe(logToken_);
        engine::Scenes::loaded().remove(loadedToken_);
        subscribed_ = false;
    }
    // Logged after the unsubscribe, so this line does not come back to the console being
    // destroyed.
    engine::log::info("Destroy test");
    if (MyDebug* debug = object().get<MyDebug>()) engine::destroy(debug);
    if (ShowFPS* fps = object().get<ShowFPS>()) engine::destroy(fps);
}

void TestConsole::OnLogMessage(const std::string& message, const std::string& stackText,
                               engine::log::Kind kind) {
    output = message;
    stack = stackText;
    // A tag that stays null means the entry is rejected, either because its kind is switched off
    // or because it is an assertion. The two fields above hold the plain text even then.
    const char* tag = nullptr;
    switch (kind) {
        case engine::log::Kind::Info:
            if (isLog) tag = "<color=#000000FF>";
            break;
        case engine::log::Kind::Warning:
            if (isWarning) tag = "<color=#0002FFFF>";
            break;
        case engine::log::Kind::Error:
            if (isError) tag = "<color=#A90404FF>";
            break;
        case engine::log::Kind::Exception:
            if (isException) tag = "<color=#A90404FF>";
            break;
        case engine::log::Kind::Assertion:
            break;
    }
    if (!tag) return;
    output = tag + output + "</color>";
    stack = tag + stack + "</color>";
    // The coloured message takes the entry's name slot and the coloured stack its message slot.
    MyDebug::AddMessage(output, stack);
    if (kind == engine::log::Kind::Error || kind == engine::log::Kind::Exception) {
        // The button's caption is stored apart from the switch, so both are set together;
        // otherwise an open console would still offer "Show".
        MyDebug::Show() = true;
        MyDebug::btnstr() = "Hide";
    }
}

void TestConsole::RefreshButtonRow() {
    InAppButtonView* row = object().getInChildren<InAppButtonView>(true);
    if (!row) return;
    engine::SceneObject& holder = row->object();
    // A row that is switched off stays off; without this check the toggle below would turn it on.
    if (!holder.isActiveSelf()) return;
    // Going off and on runs the row's onDisable and onEnable, which remove the old buttons and
    // build new ones.
    holder.setActive(false);
    holder.setActive(true);
}

}  // namespace game
