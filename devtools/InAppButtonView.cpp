/*
 * Fills the object with buttons cloned from a template, each pairing an action with a function
 * that computes its caption. Enabling builds and lays out the row, and disabling destroys it, so
 * switching the object off and on is a full rebuild. A click runs the action and then recomputes
 * the caption, unless the pointer is on one of the console's own buttons.
 */
#include "devtools/InAppButtonView.h"

#include <cmath>

#include "core/app/App.h"
#include "core/language/MgrLanguage.h"
#include "devtools/MyDebug.h"
#include "devtools/NextLanguage.h"
#include "devtools/aids/QuickTest.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/label.h"

namespace game {
namespace {

// The presence of this key is the switch, not its value: present means System, absent means
// Player.
constexpr const char* kLanguageSystemKey = "LanguageSystem";

const char* sourceName(LanguageSource s) { return s == LanguageSource::System ? "System" : "Player"; }

}  // namespace

void InAppButtonView::onEnable() {
    engine::log::info("OnEnable");
    Build();
}

void InAppButtonView::onDisable() {
    engine::log::info("OnDisable");
    RemoveButtons();
}

// Clearing the list drops the handles without destroying objects, so this relies on onDisable
// having removed the previous row.
void InAppButtonView::Build() {
    buttons.clear();
    MgrLanguage* language = App::Language();
    // Brings the manager in line with the stored setting before the captions are computed, because
    // the first caption reads the type back from it.
    if (language)
        language->type =
            engine::Settings::hasKey(kLanguageSystemKey) ? LanguageSource::System : LanguageSource::Player;
    AddButton(
        [] {
            // The manager is looked up again at each click instead of being captured, so the
            // handler holds no pointer that could go stale.
            MgrLanguage* l = App::Language();
            if (engine::Settings::hasKey(kLanguageSystemKey)) {
                engine::Settings::deleteKey(kLanguageSystemKey);
                if (l) l->type = LanguageSource::Player;
            } else {
                engine::Settings::setString(kLanguageSystemKey, "true");
                if (l) l->type = LanguageSource::System;
            }
        },
        [] {
            MgrLanguage* l = App::Language();
            return std::string("语言跟随\n<color=green>") + (l ? sourceName(l->type) : "") + "</color>";
        });
    AddButton([] { NextLanguage(); },
              [] {
                  MgrLanguage* l = App::Language();
                  return std::string("系统语言\n<color=green>") +
                         (l ? languageTypeName(l->GetCurrentLanguage()) : "") + "</color>";
              });
    AddButton(
        [] {
            if (QuickTest* test = engine::findFirst<QuickTest>())
                test->Run();
            else
                engine::log::error("该场景没有快速测试脚本");
        },
        [] { return std::string("快速测试\n<color=green>跳过</color>"); });
    LayoutButtons();
}

// Clones the template under this object and wires it up. A missing template or a clone without the
// needed parts adds nothing to the list, so the list counts usable buttons only.
void InAppButtonView::AddButton(std::function<void()> action, std::function<std::string()> caption) {
    engine::TemplateAsset* prefab = _ButtonPrefabs.get();
    engine::SceneObject* prototype = prefab ? prefab->root() : nullptr;
    if (!prototype) {
        engine::log::error("InAppButtonView: no button template");
        return;
    }
    engine::SceneObject* copy = engine::instantiate(prototype, &object(), false);
    if (!copy) return;
    copy->transform().setLocalScale(engine::Vec3::one());
    copy->setActive(true);
    engine::SceneObject* first =
        copy->transform().childCount() > 0 ? &copy->transform().child(0)->object() : nullptr;
    engine::ui::Label* label = first ? first->get<engine::ui::Label>() : nullptr;
    engine::ui::Button* button = copy->get<engine::ui::Button>();
    if (!label || !button) {
        engine::log::error("InAppButtonView: the button template \"" + prefab->path() +
                           "\" needs a ui::Button and a first child with a ui::Label");
        engine::destroy(copy);
        return;
    }
    buttons.emplace_back(copy);
    // The caption has to be called before the lambda below moves it away.
    label->text = caption();
    // The handler keeps a Ref and checks it after the action, since the action may have led to the
    // label's destruction.
    engine::Ref<engine::ui::Label> labelRef(label);
    button->onClickEvent.add([action = std::move(action), caption = std::move(caption), labelRef] {
        if (ConsoleLog::PointerOnButtons()) return;  // the console's button above it took the click
        action();
        if (engine::ui::Label* l = labelRef.get()) l->text = caption();
    });
}

// Splits the canvas width evenly: 1000 pixels and 3 buttons give floor(333.33) = 333 per cell.
// Rounding down keeps the cells' sum within the width, and the check for an empty list prevents a
// division by zero.
void InAppButtonView::LayoutButtons() {
    engine::ui::GridLayout* grid = object().get<engine::ui::GridLayout>();
    engine::ui::CanvasScaler* scaler = object().getInParents<engine::ui::CanvasScaler>(true);
    engine::ui::Canvas* canvas = scaler ? scaler->object().get<engine::ui::Canvas>() : nullptr;
    if (!grid || !canvas || buttons.empty()) return;
    const float width = canvas->rectSize().x;
    grid->cellSize = {std::floor(width / static_cast<float>(buttons.size())), 50};
}

void InAppButtonView::RemoveButtons() {
    for (auto& b : buttons)
        if (engine::SceneObject* o = b.get()) engine::destroy(o);
    buttons.clear();
}

}  // namespace game
