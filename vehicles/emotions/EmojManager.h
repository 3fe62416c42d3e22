#pragma once

#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "vehicles/emotions/EmojRoot.h"
#include "vehicles/emotions/EmojState.h"

namespace game {

class CarParent;
class AutoCar;

// The emotion state machine of one car, added at run time by its CarEmoj. Outside code requests a mood
// by writing playerEmojState (and, to choose the face, randomSpr false and sprIndex).
class EmojManager : public engine::ComponentT<EmojManager> {
   public:
    std::vector<std::pair<std::type_index, engine::Ref<EmojRoot>>> states;  // one per state class
    engine::Ref<EmojRoot> currentState;
    EmojState playerEmojState = EmojState::none;
    bool randomSpr = true;
    int sprIndex = 0;
    engine::Ref<CarParent> carParent;
    engine::Ref<AutoCar> autoCar;

    static void declareFields(engine::Fields<EmojManager>& f);

    // Adds the state component, runs its Init and registers it; a class is registered once.
    template <class T>
    T* AddState() {
        if (EmojRoot* s = Find(typeid(T))) return static_cast<T*>(s);
        T* s = object().add<T>();
        s->Init();
        states.emplace_back(typeid(T), engine::Ref<EmojRoot>(s));
        return s;
    }
    // Exit of the current state, then the switch, then Enter of the new one.
    template <class T>
    void ChangeState() {
        ChangeTo(Find(typeid(T)));
    }

    void onStart() override;
    void onFrame() override;

   private:
    EmojRoot* Find(std::type_index type) const;
    void ChangeTo(EmojRoot* next);
};

}  // namespace game
