#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/BuildSettings.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class MgrTool;
class MgrData;
class MgrActivities;
class MgrLanguage;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;

// The persistent root object. The first access to any accessor builds it from the resource template
// "App" and brings up every manager in a fixed order. Its build settings are set on the template and
// read-only at run time.
class App : public engine::ComponentT<App> {
   public:
    engine::AssetRef<engine::TemplateAsset> _FingerGesture;
    engine::AssetRef<engine::TemplateAsset> _DebugConsole;
    ExportType _ExportType = ExportType::GoogleFree;
    AssetType _AssetType = AssetType::Resource;
    ExportModel _ExportModel = ExportModel::Release;
    int32_t _AppID = 0;
    std::string _RateUrlApplePay;
    std::string _RateUrlGoogleFree;
    std::string _RateUrlAmazonFree;
    std::string _RateUrlHuaWeiFree;
    std::string _RateUrlGooglePaid;
    std::string _RateUrlAmazonPaid;
    std::string _RateUrlHuaWeiPaid;
    bool _UseKidLock = false;
    bool OpenActivities = false;
    // Server origins "scheme://host[:port]" without a trailing "/", per store-channel family.
    std::string _AdHostGoogle;
    std::string _AdHostAmazon;
    std::string _AdHostHuaWei;
    std::string _AdHostApple;
    // The two candidate seasonal activity endpoints.
    std::string _ActivityUrlA;
    std::string _ActivityUrlB;
    // Pages of the parents' area.
    std::string _ContactUrl;
    std::string _TermsUrl;
    std::string _PrivacyUrl;
    std::string _ChannelPrivacyUrl;
    std::string _ReportUrl;
    std::string _IcpUrl;

    // True when the stored key "FirstRun" was absent at this launch.
    static inline bool FirstRun = false;

    static void declareFields(engine::Fields<App>& f);

    static App* Instance();
    static bool IsReady();
    static MgrTool* Tool();
    static MgrData* Data();
    static MgrActivities* Activities();
    static MgrLanguage* Language();
    static MgrResource* Resource();
    static MgrBundle* Bundle();
    static MgrAudio* Audio();
    static MgrPrefab* Prefab();
    static MgrLevel* Level();

    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    static void LogWarning(std::string_view text);

    void onCreate() override;
    void onStart() override;

   private:
    void LoadManagers();
    template <class T>
    T* GetOrCreateManager();
    template <class T>
    T* TemplateChildManager(std::string_view childName);
    void SetFrameRate();
    void CheckFirstRun();
    void ApplyExportModel();

    static inline engine::Ref<App> app_;
    static inline engine::Ref<MgrTool> tool_;
    static inline engine::Ref<MgrData> data_;
    static inline engine::Ref<MgrActivities> activities_;
    static inline engine::Ref<MgrLanguage> language_;
    static inline engine::Ref<MgrResource> resource_;
    static inline engine::Ref<MgrBundle> bundle_;
    static inline engine::Ref<MgrAudio> audio_;
    static inline engine::Ref<MgrPrefab> prefab_;
    static inline engine::Ref<MgrLevel> level_;
};

}  // namespace game
