/*
 * Builds one persistent root object on demand and hands out the managers that live under it. An
 * accessor goes through IsReady() to Instance(), which returns the live root or builds it from the
 * "App" template; setting up the component runs onCreate, which registers the root, loads the
 * managers and applies the build settings. The root and its managers are held in static refs
 * shared by the whole program. The order in onCreate matters: the root is registered before the
 * managers are created, and the managers exist before ApplyExportModel sets the language source.
 */
#include "core/app/App.h"

#include "core/app/CoreRegistry.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/resources/MgrBundle.h"
#include "core/resources/MgrPrefab.h"
#include "core/resources/MgrResource.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {
namespace {

// Fills "{0}" of a format with one argument.
std::string formatOne(std::string_view format, std::string_view arg) {
    std::string out(format);
    // The search resumes after the inserted text, so a "{0}" inside arg is not replaced again and
    // the loop ends. With "<color=#ff0000>{0}</color>" and "RELEASE" the match is at 15 and the
    // next search starts at 22.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + arg.size()))
        out.replace(at, 3, arg);
    return out;
}

}  // namespace

// Ties each field name used in the template's data to its member; a renamed string needs the same
// rename in the content. FirstRun is left out because it is run state, not a build setting.
void App::declareFields(engine::Fields<App>& f) {
    f("_FingerGesture", &App::_FingerGesture);
    f("_DebugConsole", &App::_DebugConsole);
    f("_ExportType", &App::_ExportType);
    f("_AssetType", &App::_AssetType);
    f("_ExportModel", &App::_ExportModel);
    f("_AppID", &App::_AppID);
    f("_RateUrlApplePay", &App::_RateUrlApplePay);
    f("_RateUrlGoogleFree", &App::_RateUrlGoogleFree);
    f("_RateUrlAmazonFree", &App::_RateUrlAmazonFree);
    f("_RateUrlHuaWeiFree", &App::_RateUrlHuaWeiFree);
    f("_RateUrlGooglePaid", &App::_RateUrlGooglePaid);
    f("_RateUrlAmazonPaid", &App::_RateUrlAmazonPaid);
    f("_RateUrlHuaWeiPaid", &App::_RateUrlHuaWeiPaid);
    f("_UseKidLock", &App::_UseKidLock);
    f("OpenActivities", &App::OpenActivities);
    f("_AdHostGoogle", &App::_AdHostGoogle);
    f("_AdHostAmazon", &App::_AdHostAmazon);
    f("_AdHostHuaWei", &App::_AdHostHuaWei);
    f("_AdHostApple", &App::_AdHostApple);
    f("_ActivityUrlA", &App::_ActivityUrlA);
    f("_ActivityUrlB", &App::_ActivityUrlB);
    f("_ContactUrl", &App::_ContactUrl);
    f("_TermsUrl", &App::_TermsUrl);
    f("_PrivacyUrl", &App::_PrivacyUrl);
    f("_ChannelPrivacyUrl", &App::_ChannelPrivacyUrl);
    f("_ReportUrl", &App::_ReportUrl);
    f("_IcpUrl", &App::_IcpUrl);
}

App* App::Instance() {
    if (App* live = app_.get()) return live;
    // The template names component types, App among them, so they have to be registered before it
    // is loaded.
    registerCoreTypes();
    engine::SceneObject* object = nullptr;
    if (engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate("App")) {
        object = engine::instantiate(prototype);
    } else {
        engine::log::error("App: resource template \"App\" is missing");
    }
    if (!object) {
        // Reached when the template is missing or could not be instantiated. The root then runs on
        // the defaults in App.h: GoogleFree, Release and empty addresses.
        object = engine::createObject("App");
        object->add<App>();
    } else if (!object->get<App>()) {
        engine::log::error("App: the template \"App\" carries no App component");
        object->add<App>();
    }
    object->setName("App");
    // onCreate sets app_ itself; this covers a component whose onCreate has not run yet.
    if (!app_) app_ = object->get<App>();
    return app_.get();
}

// The result is always true. Callers want the side effect: the root is built if none is live.
bool App::IsReady() {
    Instance();
    return true;
}

// This and the accessors below can return null while LoadManagers is still running: re-entrant
// code finds the registered root at once, but managers later in the load order are not assigned
// yet. Callers therefore check the result.
MgrTool* App::Tool() {
    IsReady();
    return tool_.get();
}
MgrData* App::Data() {
    IsReady();
    return data_.get();
}
MgrActivities* App::Activities() {
    IsReady();
    return activities_.get();
}
MgrLanguage* App::Language() {
    IsReady();
    return language_.get();
}
MgrResource* App::Resource() {
    IsReady();
    return resource_.get();
}
MgrBundle* App::Bundle() {
    IsReady();
    return bundle_.get();
}
MgrAudio* App::Audio() {
    IsReady();
    return audio_.get();
}
MgrPrefab* App::Prefab() {
    IsReady();
    return prefab_.get();
}
MgrLevel* App::Level() {
    IsReady();
    return level_.get();
}

void App::Log(std::string_view text) { engine::log::info(text); }
void App::LogError(std::string_view text) { engine::log::error(text); }
void App::LogWarning(std::string_view text) { engine::log::warning(text); }

void App::onCreate() {
    // First: the rest may re-enter Instance(), which must find this root.
    if (!app_)
        app_ = this;
    else if (app_.get() != this)
        engine::log::warning("App: a second root was set up; the registered root stays");
    engine::keepAcrossScenes(&object());
    LoadManagers();
    SetFrameRate();
    CheckFirstRun();
    // Comes after LoadManagers because it writes to the language manager.
    ApplyExportModel();
    engine::log::info(formatOne("<color=#ff0000>{0}</color>", "RELEASE"));
}

void App::onStart() {
    if (MgrData* data = Data()) {
        data->StartAdCache();
        data->StartAiAdCache();
    }
}

template <class T>
T* App::GetOrCreateManager() {
    // Looking by type first adopts a manager already placed under the root instead of making a
    // second one.
    if (T* found = object().getInChildren<T>()) return found;
    engine::SceneObject* holder = engine::createObject(T::staticType().name);
    T* manager = holder->add<T>();
    // As a child of the root, the holder survives scene loads with it and is found by the search
    // above next time.
    holder->transform().setParent(&transform(), true);
    return manager;
}

template <class T>
T* App::TemplateChildManager(std::string_view childName) {
    for (engine::Transform* child : transform().children()) {
        if (child->object().name() != childName) continue;
        if (T* manager = child->object().get<T>()) return manager;
        // Only the first child with this name counts. If it lacks the component, the fallback
        // below still searches the root's children by type before it creates one.
        break;
    }
    engine::log::error("App: template child \"" + std::string(childName) + "\" is missing");
    return GetOrCreateManager<T>();
}

void App::LoadManagers() {
    // Data and language are expected as named children of the template, so their absence is logged
    // as an error; the seven others are created silently when absent.
    data_ = TemplateChildManager<MgrData>("MgrData");
    language_ = TemplateChildManager<MgrLanguage>("MgrLanguage");
    tool_ = GetOrCreateManager<MgrTool>();
    resource_ = GetOrCreateManager<MgrResource>();
    bundle_ = GetOrCreateManager<MgrBundle>();
    audio_ = GetOrCreateManager<MgrAudio>();
    prefab_ = GetOrCreateManager<MgrPrefab>();
    level_ = GetOrCreateManager<MgrLevel>();
    activities_ = GetOrCreateManager<MgrActivities>();
}

// Platforms other than Android and iPhone keep the engine's own target.
void App::SetFrameRate() {
    auto platform = engine::Device::platform();
    if (platform == engine::DevicePlatform::Android || platform == engine::DevicePlatform::IPhone)
        engine::Time::setTargetFrameRate(60);
}

void App::CheckFirstRun() {
    // Only the presence of the key counts; the stored text "false" is not read here. FirstRun
    // stays true for the rest of the launch that wrote the key.
    if (engine::Settings::hasKey("FirstRun")) return;
    engine::Settings::setString("FirstRun", "false");
    FirstRun = true;
}

void App::ApplyExportModel() {
    // The gesture object lives for the whole run: every scene load switches it back on.
    if (engine::TemplateAsset* gesture = _FingerGesture.get())
        if (engine::SceneObject* prototype = gesture->root())
            if (engine::SceneObject* made = engine::instantiate(prototype)) engine::keepAcrossScenes(made);
    MgrLanguage* language = language_.get();
    switch (_ExportModel) {
        case ExportModel::Debug:
            if (language) language->type = LanguageSource::Player;
            if (engine::TemplateAsset* console = _DebugConsole.get())
                if (engine::SceneObject* prototype = console->root())
                    if (engine::SceneObject* made = engine::instantiate(prototype))
                        engine::keepAcrossScenes(made);
            engine::log::info("<color=#DC00FFFF>Test Model !</color>");
            engine::log::setEnabled(true);
            break;
        case ExportModel::Release:
            if (language) language->type = LanguageSource::System;
            // Logged before the next line switches logging off.
            engine::log::info("<color=#DC00FFFF>Release Model !</color>");
            engine::log::setEnabled(false);
            break;
    }
}

}  // namespace game
