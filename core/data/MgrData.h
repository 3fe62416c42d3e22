#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace game {

// Run-time choices the scenes hand to each other during one run, the car id list and the device paths of
// the promotion cache. Nothing here is stored except "product_ICP".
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

    // Promotion cache synchronisation; filled in by the network services.
    void StartAdCache();
    void StartAiAdCache();

    // Tests: told when either synchronisation is asked to start ("ad" or "aiad").
    static inline std::function<void(const MgrData&, const char* which)> cacheStartProbe;

    void onCreate() override;
};

}  // namespace game
