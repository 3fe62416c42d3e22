#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class DevicePlatform { LinuxDesktop, WindowsDesktop, MacDesktop, Android, IPhone };

// Device languages the game can map (plus English, Persian, Hindi, Malay and Unknown).
enum class DeviceLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    Spanish,
    Russian,
    French,
    German,
    Danish,
    Polish,
    Finnish,
    Norwegian,
    Portuguese,
    Swedish,
    Thai,
    Turkish,
    Italian,
    Indonesian,
    Vietnamese,
    Ukrainian,
    Arabic,
    Dutch,
    English,
    Persian,
    Hindi,
    Malay,
    Unknown,
};

enum class Reachability { NotReachable, Carrier, LocalNetwork };

const char* platformName(DevicePlatform p);
const char* languageName(DeviceLanguage l);
const char* reachabilityName(Reachability r);

// "zh_TW.UTF-8", "nb-NO", "en" ... -> device language.
DeviceLanguage languageFromLocale(std::string_view locale);
// The desktop's preferred locale, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
DeviceLanguage detectDesktopLanguage();

// Facts about the device; all injectable for tests.
struct DeviceFacts {
    DevicePlatform platform = DevicePlatform::LinuxDesktop;
    DeviceLanguage language = DeviceLanguage::English;
    Reachability reachability = Reachability::LocalNetwork;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string persistentDir;
    std::string readOnlyDir;
};

namespace Device {
const DeviceFacts& facts();
void setFacts(const DeviceFacts& f);
DevicePlatform platform();
DeviceLanguage language();
Reachability reachability();
int screenWidth();
int screenHeight();
void setScreenSize(int w, int h);
bool isMobile();
}  // namespace Device

}  // namespace engine
