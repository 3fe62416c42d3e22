#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/AdPictureFolder.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

struct AdMessage;
struct AiAdMessage;

// Which promotion cache an operation serves: the ad panel or the top strip.
enum class AdKind : int32_t { AD = 0, AIAD = 1 };

// Run-time choices the scenes hand to each other during one run, the car id list and the device paths of
// the promotion cache. Nothing here is stored except "product_ICP" and the promotion cache.
//
// Promotion cache (MgrDataAdCache.cpp), brought up to date once per launch by CacheAdTextures and
// CacheAiAdTextures under LocalCachaUrl:
//   "AD/AdConfig.json", "AD/Texture/<name>", "AIAD/AdTopConfig.json", "AIAD/Texture/<name>".
// Each picture is queued once per synchronisation; the missing lists are set as they change and the
// settings file is written once at the end of each synchronisation (and at quit).
// Every file is written through a temporary file and renamed, so a file that exists is complete. Server
// names pass IsSafePictureName before they are queued, requested, tested or written.
//
// Contract with the promotion views: a picture whose file LocalCachaUrl + "AD/Texture/" (or
// "AIAD/Texture/") + name exists is loaded from LocalDownloadUrl + the same; otherwise from the server
// base (GetAdServerUrl / GetAiAdServerUrl) + "Texture/" + name. Names pass IsSafePictureName first.
class MgrData : public engine::ComponentT<MgrData> {
   public:
    static constexpr char kMissingListSeparator = '|';

    std::vector<std::string> carIds = makeCarIds();
    std::string currentCarId;  // writers assign it; readers use GetCurrentCarId()
    int32_t driverId = -1;
    std::string driverName;
    int32_t roomId = -1;
    int32_t buttonId = 0;
    std::string carName;
    float mapScenePos = 9999;
    bool isFirstChooseCar = true;
    bool _isCameraMove = false;
    engine::Vec2 _CureentPos;
    bool isCachaAD = false;
    std::string LocalCachaUrl;
    std::string LocalDownloadUrl;
    std::string lastRandomCarName;  // the last pick of GetRandomCarName

    static void declareFields(engine::Fields<MgrData>& f) {
        f("carIds", &MgrData::carIds);
        f("currentCarId", &MgrData::currentCarId);
        f("driverId", &MgrData::driverId);
        f("driverName", &MgrData::driverName);
        f("roomId", &MgrData::roomId);
        f("buttonId", &MgrData::buttonId);
        f("carName", &MgrData::carName);
        f("mapScenePos", &MgrData::mapScenePos);
        f("isFirstChooseCar", &MgrData::isFirstChooseCar);
        f("_isCameraMove", &MgrData::_isCameraMove);
        f("_CureentPos", &MgrData::_CureentPos);
        f("isCachaAD", &MgrData::isCachaAD);
        f("LocalCachaUrl", &MgrData::LocalCachaUrl);
        f("LocalDownloadUrl", &MgrData::LocalDownloadUrl);
    }

    // The twelve series of nine: animal1 .. tolvetechnology9.
    static std::vector<std::string> makeCarIds();

    // A random id from every position but the last, so the last id is never returned. Remembered in
    // lastRandomCarName.
    std::string GetRandomCarName();
    // currentCarId, or a random pick while it is empty (the field stays empty).
    std::string GetCurrentCarId();

    std::string GetProductIcp() const;
    void SetProductIcp(std::string_view text);
    void OpenActionConfigurationUrl(std::string_view actionName);

    // Start CacheAdTextures / CacheAiAdTextures on this object when isCachaAD is set.
    void StartAdCache();
    void StartAiAdCache();
    // True while either synchronisation routine runs.
    bool IsCaching() const;

    // Server bases by _ExportType: the channel family's host + "/ad2/" or "/adtop/"; "" for another
    // channel, and (with an error) for a host that is neither https nor http to 127.0.0.1 or localhost.
    std::string GetAdServerUrl() const;
    std::string GetAiAdServerUrl() const;

    // Letters, digits, '.', '_' and '-', optionally followed by "?t=" and digits, with no ".." and not
    // ".", and short
    // enough that the saved name with the writer's temporary suffix fits in a file name.
    static bool IsSafePictureName(std::string_view name);
    // A folder path for a file:// address: each segment percent-encoded, the '/' kept.
    static std::string FileAddressPath(std::string_view path);

    // Stored lists of pictures whose download failed: "a.png|b.jpg|".
    void AddMissingTexture(AdKind kind, std::string_view fileName);
    void RemoveMissingTexture(AdKind kind, std::string_view fileName);
    std::vector<std::string> GetMissingTextures(AdKind kind);

    // Downloads baseUrl + fileName into folder (a name with "?t=" is saved without its query). Refused,
    // with a warning and not listed as missing, once the kind's folder holds AdPictureFolder::kMaxBytes.
    engine::Routine DownloadAdFile(AdKind kind, std::string baseUrl, std::string folder,
                                   std::string fileName);
    engine::Routine CacheAdTextures();
    engine::Routine CacheAiAdTextures();

    // Tests: told when either synchronisation is asked to start ("ad" or "aiad").
    static inline std::function<void(const MgrData&, const char* which)> cacheStartProbe;

    void onCreate() override;

   private:
    // True when name may be used; an unsafe one is logged and refused. An empty name passes: the download
    // drops it silently.
    static bool CheckPictureName(const std::string& name);
    // The download lists, built a step of kQueueStep apps, ids or units per frame so that a large
    // configuration never holds up a frame.
    static constexpr size_t kQueueStep = 256;
    engine::Routine QueueAdFiles(const AdMessage& server, const AdMessage* cached, std::string folder,
                                 std::vector<std::string>& queue);
    engine::Routine QueueAiAdFiles(const AiAdMessage& server, const AiAdMessage* cached, std::string folder,
                                   std::vector<std::string>& queue);

    engine::RoutineHandle adCache_;
    engine::RoutineHandle aiAdCache_;
    AdPictureFolder adPictures_, aiAdPictures_;
};

}  // namespace game
