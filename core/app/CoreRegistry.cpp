/*
 * Makes the core's enumerations, records and components known by name to the data layer, so that
 * scenes and templates can refer to them. Promo, input and UI types are added through their own
 * registration functions, called from here. App::Instance() runs this whenever it has to build the
 * root, before it loads the template, so whatever is added here must tolerate being run again.
 */
#include "core/app/CoreRegistry.h"

#include "core/app/App.h"
#include "core/app/BootStart.h"
#include "core/app/ClosingScript.h"
#include "core/audio/MgrAudio.h"
#include "core/data/ActivityManager.h"
#include "core/data/FireBaseLog.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/resources/MgrBundle.h"
#include "core/resources/MgrPrefab.h"
#include "core/resources/MgrResource.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/Collider2DEvent.h"
#include "core/tools/MgrTool.h"
#include "core/tools/SpriteAnimation.h"
#include "core/tools/VisibleEvent.h"
#include "core/ui/CoreUiRegistry.h"
#include "platform/data/scenes.h"
#include "platform/data/type_registry.h"
#include "platform/input/input_types.h"
#include "platform/render/camera.h"
#include "promo/PromoRecords.h"

namespace game {

void registerCoreTypes() {
    // The names stand in the order of the enumerators in BuildSettings.h: GoogleFree is 0,
    // GooglePaid 1 and ApplePay 6. A value added or moved there needs the same change here, and so
    // do the two enumerations below.
    ENGINE_REGISTER_ENUM(ExportType, "GoogleFree", "GooglePaid", "AmazonFree", "AmazonPaid", "HuaWeiFree",
                         "HuaWeiPaid", "ApplePay");
    ENGINE_REGISTER_ENUM(AssetType, "Resource", "Bundle");
    ENGINE_REGISTER_ENUM(ExportModel, "Release", "Debug");
    ENGINE_REGISTER_ENUM(LanguageSource, "System", "Player");
    ENGINE_REGISTER_ENUM(LanguageType, "Chinese", "ChineseTraditional", "Japanese", "Korean", "Spanish",
                         "Russian", "French", "German", "Danish", "English", "Polish", "Finnish", "Norwegian",
                         "Portuguese", "Swedish", "Thai", "Turkish", "Itanlian", "Indonesian", "Vietnamese",
                         "Ukrainian", "Arabic", "Dutch", "Persian", "Hindi", "Malay");
    ENGINE_REGISTER_ENUM(ResourceRoot, "Root", "JsonRoot", "PrefabRoot", "AnimationRoot", "TextureRoot",
                         "AudioRoot");
    ENGINE_REGISTER_ENUM(LastFrameMode, "Null", "Empty", "FirstFrame");
    ENGINE_REGISTER_RECORD(RandomTimer);
    ENGINE_REGISTER_RECORD(AppleActionData);
    registerPromoRecords();
    // App::Instance() depends on this entry: the "App" template carries an App component.
    ENGINE_REGISTER_COMPONENT(App);
    ENGINE_REGISTER_COMPONENT(BootStart);
    ENGINE_REGISTER_COMPONENT(MgrData);
    ENGINE_REGISTER_COMPONENT(MgrLanguage);
    ENGINE_REGISTER_COMPONENT(MgrTool);
    ENGINE_REGISTER_COMPONENT(MgrResource);
    ENGINE_REGISTER_COMPONENT(MgrBundle);
    ENGINE_REGISTER_COMPONENT(MgrAudio);
    ENGINE_REGISTER_COMPONENT(MgrPrefab);
    ENGINE_REGISTER_COMPONENT(MgrLevel);
    ENGINE_REGISTER_COMPONENT(MgrActivities);
    ENGINE_REGISTER_COMPONENT(ActivityManager);
    ENGINE_REGISTER_COMPONENT(FireBaseLog);
    ENGINE_REGISTER_COMPONENT(Collider2DEvent);
    ENGINE_REGISTER_COMPONENT(VisibleEvent);
    ENGINE_REGISTER_COMPONENT(SpriteAnimation);
    // Engine types named by the core's own content: the gesture object and the boot scene's camera.
    engine::input::registerTypes();
    ENGINE_REGISTER_COMPONENT(engine::Camera);
    registerCoreUiTypes();
    // Only the hook is set here. RunOnStart itself runs after the first scene has loaded and then
    // subscribes the writer of the screen settings.
    ENGINE_AFTER_FIRST_SCENE_LOAD(&ClosingScript::RunOnStart);
}

}  // namespace game
