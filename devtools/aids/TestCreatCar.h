#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// Places two cars side by side at start: _CarName[_auto] at (-3, 6) and _CarName[_player] at (3, 6).
class TestCreatCar : public engine::ComponentT<TestCreatCar> {
   public:
    std::vector<std::string> _CarName;
    int _auto = 0;
    int _player = 0;

    static void declareFields(engine::Fields<TestCreatCar>& f) {
        f("_CarName", &TestCreatCar::_CarName);
        f("_auto", &TestCreatCar::_auto);
        f("_player", &TestCreatCar::_player);
    }

    void onStart() override;
};

}  // namespace game
