/*
 * Steps the stored car id through MgrData.carIds on each click and refreshes the label, which
 * falls back to the default car while no name is stored.
 */
#include "menus/garage/NextCarButton.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "race/setup/GameController.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void NextCarButton::onClick() {
    MgrData* data = App::Data();
    if (!data || data->carIds.empty()) return;
    race::PlayAudio("button_press");
    const auto& ids = data->carIds;
    std::string current = data->carName.empty() ? GameController::kDefaultCar : data->carName;
    auto it = std::find(ids.begin(), ids.end(), current);
    // The last id and an id missing from the list both go to the front: with {a, b, c}, b gives c
    // and c gives a.
    data->carName = (it == ids.end() || it + 1 == ids.end()) ? ids.front() : *(it + 1);
    Show();
}

void NextCarButton::Show() {
    MgrData* data = App::Data();
    if (engine::ui::Label* label = idLabel.get())
        label->text = data && !data->carName.empty() ? data->carName : GameController::kDefaultCar;
}

}  // namespace game
