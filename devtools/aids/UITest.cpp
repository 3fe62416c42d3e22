/*
 * Connects the button on its own object to BtnClick, which checks the typed text against the known
 * car ids, stores it as the chosen car and has the garage show it.
 */
#include "devtools/aids/UITest.h"

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace game {

void UITest::declareFields(engine::Fields<UITest>& f) {
    f("inputText", &UITest::inputText);
    f("levelManager", &UITest::levelManager);
}

void UITest::onStart() {
    engine::ui::Button* button = object().get<engine::ui::Button>();
    if (!button) {
        engine::log::error("UITest: no ui::Button on \"" + object().name() + "\"");
        return;
    }
    // The handler holds a Ref rather than a raw pointer, so a click after this component is gone
    // does nothing.
    engine::Ref<UITest> self(this);
    button->onClickEvent.add([self] {
        if (UITest* t = self.get()) t->BtnClick();
    });
}

void UITest::BtnClick() {
    engine::ui::InputField* field = inputText.get();
    const std::string text = field ? field->text() : std::string();
    if (text.empty()) return;
    MgrData* data = App::Data();
    // Without the data manager no id can be checked, so the text is refused as well.
    if (!data || std::find(data->carIds.begin(), data->carIds.end(), text) == data->carIds.end()) {
        engine::log::warning("UITest: not a car id: " + text);
        return;
    }
    data->carName = text;
    LevelManager_SelectCar* garage = levelManager.get();
    if (!garage) return;
    // The current button takes the typed id too, so selecting it again later saves this car and
    // not its former one.
    if (ButtonBase_SelectCar* button = garage->curButton.get()) button->carName = text;
    garage->ChangeCar(text);
}

}  // namespace game
