/*
 * Turns overtakes between the player, the boss and the soldier into moods. At start each holder
 * finds out which kind of car it sits on and adds an EmojManager; after that it checks, each
 * frame, only the rows in which its own car leads. The overtake flags live on the cars and are
 * shared by the holders: a row that fires clears the other car's flag and so re-arms the opposite
 * row.
 */
#include "vehicles/emotions/CarEmoj.h"

#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

namespace {
// The margin keeps cars running side by side from trading moods: once one has fired at 3.1 ahead,
// the other must get more than 3 in front before its own row fires.
constexpr float kMargin = 3;

template <class Car>
EmojManager* managerOf(Car* car) {
    CarEmoj* holder = car ? car->carEmoj.get() : nullptr;
    return holder ? holder->manager.get() : nullptr;
}

void setMood(EmojManager* m, EmojState mood) {
    if (m && m->playerEmojState != mood) m->playerEmojState = mood;
}

float xOf(const engine::Component* car) { return car->transform().position().x; }

// One row: when `ahead` leads `behind` by more than the margin, its flag is off and `behind` has not
// finished, the row fires: the flag is set, the other car's matching flag cleared, and both react.
template <class A, class B>
void row(A* ahead, float lead, bool& flag, B* behind, bool& othersFlag) {
    // The flag makes a lasting lead count once; it blocks this row until the other car's row
    // clears it.
    if (lead > kMargin && !flag && !behind->finish) {
        flag = true;
        othersFlag = false;
        setMood(managerOf(behind), EmojState::bad);
        setMood(managerOf(ahead), EmojState::happy);
    }
}
}  // namespace

void CarEmoj::declareFields(engine::Fields<CarEmoj>& f) {
    f("happyObj", &CarEmoj::happyObj);
    f("badObj", &CarEmoj::badObj);
    f("happyEmojs", &CarEmoj::happyEmojs);
    f("badEmojs", &CarEmoj::badEmojs);
    f("manager", &CarEmoj::manager);
    f("carParent", &CarEmoj::carParent);
    f("autoCar", &CarEmoj::autoCar);
}

void CarEmoj::onStart() {
    // The player's component wins if both are present; an object with neither gets no manager
    // here.
    if (CarParent* car = object().get<CarParent>())
        carParent = car;
    else if (AutoCar* rival = object().get<AutoCar>())
        autoCar = rival;
    else
        return;
    EmojManager* m = object().add<EmojManager>();
    manager = m;
    m->carParent = carParent;
    m->autoCar = autoCar;
}

void CarEmoj::onFrame() { CheckOvertakes(); }

void CarEmoj::CheckOvertakes() {
    CarParent* player = RaceCars::playerCar.get();
    AutoCar* boss = RaceCars::bossCar.get();
    AutoCar* soldier = RaceCars::soldierCar.get();
    // All three cars are needed, so with one absent no overtake is reported, not even between the
    // other two.
    if (!player || !boss || !soldier) return;
    if (carParent && carParent.get() == player) {
        // Flags go in fixed pairs: the player's overtakeCar1 with the boss's aiOvertakeCar1,
        // overtakeCar2 with the soldier's aiOvertakeCar1, and the rivals' two aiOvertakeCar2. A
        // row and its mirror must pass the same pair, or the re-arming breaks.
        row(player, xOf(player) - xOf(boss), player->overtakeCar1, boss, boss->aiOvertakeCar1);
        row(player, xOf(player) - xOf(soldier), player->overtakeCar2, soldier, soldier->aiOvertakeCar1);
    } else if (autoCar && autoCar.get() == boss) {
        // The distance is used as the boss's lead, so the row relies on it being positive when the
        // boss is in front.
        row(boss, boss->GetDistanceToPlayer(), boss->aiOvertakeCar1, player, player->overtakeCar1);
        row(boss, xOf(boss) - xOf(soldier), boss->aiOvertakeCar2, soldier, soldier->aiOvertakeCar2);
    } else if (autoCar && autoCar.get() == soldier) {
        row(soldier, soldier->GetDistanceToPlayer(), soldier->aiOvertakeCar1, player, player->overtakeCar2);
        row(soldier, xOf(soldier) - xOf(boss), soldier->aiOvertakeCar2, boss, boss->aiOvertakeCar2);
    }
}

}  // namespace game
