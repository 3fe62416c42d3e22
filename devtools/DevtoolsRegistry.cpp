/*
 * Registers the developer components, one record and one enum by type, so the data layer can
 * handle them, and then adds the devtools validator rule.
 */
#include "devtools/DevtoolsRegistry.h"

#include "devtools/CarCycler.h"
#include "devtools/DebugOnly.h"
#include "devtools/DemoDevPanel.h"
#include "devtools/DevtoolsRules.h"
#include "devtools/InAppButtonView.h"
#include "devtools/MyDebug.h"
#include "devtools/TestConsole.h"
#include "devtools/TestController.h"
#include "devtools/UI_Prop.h"
#include "devtools/aids/MyWdsCompoment.h"
#include "devtools/aids/QuickTest.h"
#include "devtools/aids/ShowFPS.h"
#include "devtools/aids/ShowResolution.h"
#include "devtools/aids/Test1.h"
#include "devtools/aids/TestCreatCar.h"
#include "devtools/aids/UITest.h"
#include "platform/data/type_registry.h"

namespace game {

void registerDevtoolsTypes() {
    ENGINE_REGISTER_COMPONENT(DemoDevPanel);
    ENGINE_REGISTER_COMPONENT(DebugOnly);
    ENGINE_REGISTER_COMPONENT(TestConsole);
    ENGINE_REGISTER_COMPONENT(MyDebug);
    ENGINE_REGISTER_COMPONENT(InAppButtonView);
    // UI_Prop goes in as a record, not a component: TestController holds a vector of them as a
    // declared field.
    ENGINE_REGISTER_RECORD(UI_Prop);
    ENGINE_REGISTER_COMPONENT(TestController);
    ENGINE_REGISTER_COMPONENT(QuickTest);
    ENGINE_REGISTER_COMPONENT(ShowFPS);
    ENGINE_REGISTER_COMPONENT(ShowResolution);
    ENGINE_REGISTER_COMPONENT(Test1);
    ENGINE_REGISTER_COMPONENT(TestCreatCar);
    ENGINE_REGISTER_COMPONENT(UITest);
    ENGINE_REGISTER_ENUM(LayerFlags, "Layer1", "Layer2", "Layer3", "Layer4", "Layer5", "Layer6", "Layer7",
                         "Layer8", "Layer9", "Layer10");
    ENGINE_REGISTER_COMPONENT(MyWdsCompoment);
    ENGINE_REGISTER_COMPONENT(CarCycler);
    // A function-local static is initialised once, so a repeated call of this function does not
    // add the rule twice. The comma expression runs the void call and then yields true for the
    // bool.
    [[maybe_unused]] static const bool ruleAdded = (addDevtoolsRule(), true);
}

}  // namespace game
