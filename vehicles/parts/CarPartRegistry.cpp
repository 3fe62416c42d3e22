/*
 * Makes the car-model parts known to the data layer in one call, first the enum that LightCycle
 * uses and then the component classes, grouped by the folder they live in. The function keeps no
 * state of its own. The same 42 component names appear as strings in memberNames in
 * CarPartRules.cpp, in a different order, and the two lists have to be kept in step by hand.
 */
#include "vehicles/parts/CarPartRegistry.h"

#include "platform/data/type_registry.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/animals/Animal7.h"
#include "vehicles/parts/animals/Animal8.h"
#include "vehicles/parts/animals/AnimalNeck.h"
#include "vehicles/parts/animals/BearCar.h"
#include "vehicles/parts/animals/Car_Animal6.h"
#include "vehicles/parts/bobbing/CarZebra_Light.h"
#include "vehicles/parts/bobbing/Car_Fan.h"
#include "vehicles/parts/bobbing/Car_TrailRenderer.h"
#include "vehicles/parts/bobbing/Legend3.h"
#include "vehicles/parts/bobbing/Monster1.h"
#include "vehicles/parts/bobbing/Monster3.h"
#include "vehicles/parts/bobbing/Monster6.h"
#include "vehicles/parts/bobbing/Monster9.h"
#include "vehicles/parts/flames/Anim_TailFlame.h"
#include "vehicles/parts/flames/CarMoveParticle.h"
#include "vehicles/parts/flames/Car_AnimTailFlameControl.h"
#include "vehicles/parts/flames/Car_AnimTailFlameFade.h"
#include "vehicles/parts/flames/Engine7.h"
#include "vehicles/parts/flames/ExhaustPipe.h"
#include "vehicles/parts/flames/Feather.h"
#include "vehicles/parts/flames/MaxFire.h"
#include "vehicles/parts/flames/PaoPaoFire.h"
#include "vehicles/parts/flames/TailFlame.h"
#include "vehicles/parts/flames/Thruster.h"
#include "vehicles/parts/lights/FlashingLight.h"
#include "vehicles/parts/lights/Legend1.h"
#include "vehicles/parts/lights/Legend2.h"
#include "vehicles/parts/lights/LightCycle.h"
#include "vehicles/parts/lights/Monster5.h"
#include "vehicles/parts/lights/Monster7.h"
#include "vehicles/parts/nozzles/CarNozzle.h"
#include "vehicles/parts/nozzles/CarNozzle_Special.h"
#include "vehicles/parts/nozzles/CarNozzle_TailFrame.h"
#include "vehicles/parts/skeletal/CarAnim.h"
#include "vehicles/parts/skeletal/CarAnim_TimeScale.h"
#include "vehicles/parts/skeletal/CarParticle.h"
#include "vehicles/parts/skeletal/Christmas9.h"
#include "vehicles/parts/skeletal/Legend5.h"
#include "vehicles/parts/skeletal/Technology4.h"
#include "vehicles/parts/skeletal/TolveEngineCarAniChange.h"
#include "vehicles/parts/tracks/TrackAnim.h"
#include "vehicles/parts/tracks/TrackControlPoint.h"

namespace game {

// A new part needs its header included above and a line here. It also needs an entry in
// memberNames, because the validator looks for uncarried parts only among those strings; a part
// registered here alone would never be reported as unused.
void registerCarPartTypes() {
    // Each pair ties a name used in data to a number, and the numbers go up in steps of 10, not 1:
    // type3 is 20, not 2. Data that stores the number depends on these values, so inserting a new
    // type must not shift the existing ones.
    ENGINE_REGISTER_ENUM(LightCycleType, {"type1", 0}, {"type2", 10}, {"type3", 20}, {"type4", 30});
    ENGINE_REGISTER_COMPONENT(Animal7);
    ENGINE_REGISTER_COMPONENT(Animal8);
    ENGINE_REGISTER_COMPONENT(AnimalNeck);
    ENGINE_REGISTER_COMPONENT(BearCar);
    // Templates with this part are checked for at least 3 entries in both lights1 and lights2.
    ENGINE_REGISTER_COMPONENT(Car_Animal6);
    ENGINE_REGISTER_COMPONENT(CarZebra_Light);
    ENGINE_REGISTER_COMPONENT(Car_Fan);
    ENGINE_REGISTER_COMPONENT(Car_TrailRenderer);
    ENGINE_REGISTER_COMPONENT(Legend3);
    ENGINE_REGISTER_COMPONENT(Monster1);
    ENGINE_REGISTER_COMPONENT(Monster3);
    ENGINE_REGISTER_COMPONENT(Monster6);
    ENGINE_REGISTER_COMPONENT(Monster9);
    ENGINE_REGISTER_COMPONENT(Anim_TailFlame);
    ENGINE_REGISTER_COMPONENT(CarMoveParticle);
    ENGINE_REGISTER_COMPONENT(Car_AnimTailFlameControl);
    ENGINE_REGISTER_COMPONENT(Car_AnimTailFlameFade);
    ENGINE_REGISTER_COMPONENT(Engine7);
    ENGINE_REGISTER_COMPONENT(ExhaustPipe);
    ENGINE_REGISTER_COMPONENT(Feather);
    ENGINE_REGISTER_COMPONENT(MaxFire);
    ENGINE_REGISTER_COMPONENT(PaoPaoFire);
    ENGINE_REGISTER_COMPONENT(TailFlame);
    ENGINE_REGISTER_COMPONENT(Thruster);
    ENGINE_REGISTER_COMPONENT(FlashingLight);
    ENGINE_REGISTER_COMPONENT(Legend1);
    ENGINE_REGISTER_COMPONENT(Legend2);
    // Its type field holds the LightCycleType registered at the top; type4 additionally needs two
    // or more sprites to pass the template check.
    ENGINE_REGISTER_COMPONENT(LightCycle);
    ENGINE_REGISTER_COMPONENT(Monster5);
    ENGINE_REGISTER_COMPONENT(Monster7);
    ENGINE_REGISTER_COMPONENT(CarNozzle);
    ENGINE_REGISTER_COMPONENT(CarNozzle_Special);
    ENGINE_REGISTER_COMPONENT(CarNozzle_TailFrame);
    ENGINE_REGISTER_COMPONENT(CarAnim);
    ENGINE_REGISTER_COMPONENT(CarAnim_TimeScale);
    ENGINE_REGISTER_COMPONENT(CarParticle);
    ENGINE_REGISTER_COMPONENT(Christmas9);
    ENGINE_REGISTER_COMPONENT(Legend5);
    ENGINE_REGISTER_COMPONENT(Technology4);
    ENGINE_REGISTER_COMPONENT(TolveEngineCarAniChange);
    ENGINE_REGISTER_COMPONENT(TrackAnim);
    // The template check compares its five wheel lists and wants them equally long.
    ENGINE_REGISTER_COMPONENT(TrackControlPoint);
}

}  // namespace game
