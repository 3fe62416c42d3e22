#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// The pattern of a LightCycle, by the values stored in the templates.
enum class LightCycleType { type1 = 0, type2 = 10, type3 = 20, type4 = 30 };

// Blinks car lamps on a fixed timetable: a chase (type1), fill and empty (type2), blink all (type3), or
// fill and empty over a base lamp (type4). Any other type starts nothing.
//
// Built differently from a plain reading of the design, on purpose: type1 and type2 with no lamp and type4
// with fewer than two start nothing (one log line); CurrentIndex also stores 0 for a negative value.
class LightCycle : public engine::ComponentT<LightCycle> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> sprites;
    float interval = 0.5f;
    float delay = 0;
    LightCycleType type = LightCycleType::type1;

    static void declareFields(engine::Fields<LightCycle>& f);

    int CurrentIndex() const { return currentIndex; }
    void CurrentIndex(int value);

    void onStart() override;

   private:
    engine::Routine Chase();
    engine::Routine FillAndEmpty();
    engine::Routine BlinkAll();
    engine::Routine FillOverBase();

    int currentIndex = 0;
};

}  // namespace game
