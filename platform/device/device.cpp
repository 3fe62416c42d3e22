/*
 * Holds one process-wide record of facts about the device and turns its enumerations into names.
 * The Device functions read and write that single record, and setFacts() also passes the folders
 * on to the paths module. Separately, detectDesktopLanguage() picks a locale from the environment
 * and languageFromLocale() maps it to a language; neither stores its result, so the caller has to
 * put it into the facts.
 */
#include "platform/device/device.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/data/paths.h"

namespace engine {
namespace {
// Callers get a reference to the one shared record, so a reference from Device::facts() also shows
// later changes.
DeviceFacts& current() {
    static DeviceFacts f;
    return f;
}
}  // namespace

const char* platformName(DevicePlatform p) {
    switch (p) {
        case DevicePlatform::LinuxDesktop:
            return "LinuxDesktop";
        case DevicePlatform::WindowsDesktop:
            return "WindowsDesktop";
        case DevicePlatform::MacDesktop:
            return "MacDesktop";
        case DevicePlatform::Android:
            return "Android";
        case DevicePlatform::IPhone:
            return "IPhone";
    }
    // Reached for a number cast to the enumeration that matches no case, so the caller gets a
    // valid string and not null.
    return "LinuxDesktop";
}

const char* languageName(DeviceLanguage l) {
    // Indexed by the enumerator's number, so the order must follow DeviceLanguage, with Unknown
    // last. A language added in one place and not the other shifts the names after it.
    static const char* const names[] = {"Chinese",
                                        "ChineseSimplified",
                                        "ChineseTraditional",
                                        "Japanese",
                                        "Korean",
                                        "Spanish",
                                        "Russian",
                                        "French",
                                        "German",
                                        "Danish",
                                        "Polish",
                                        "Finnish",
                                        "Norwegian",
                                        "Portuguese",
                                        "Swedish",
                                        "Thai",
                                        "Turkish",
                                        "Italian",
                                        "Indonesian",
                                        "Vietnamese",
                                        "Ukrainian",
                                        "Arabic",
                                        "Dutch",
                                        "English",
                                        "Persian",
                                        "Hindi",
                                        "Malay",
                                        "Unknown"};
    int i = static_cast<int>(l);
    return (i >= 0 && i <= static_cast<int>(DeviceLanguage::Unknown)) ? names[i] : "Unknown";
}

const char* reachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable:
            return "NotReachable";
        case Reachability::Carrier:
            return "Carrier";
        case Reachability::LocalNetwork:
            return "LocalNetwork";
    }
    return "NotReachable";
}

DeviceLanguage languageFromLocale(std::string_view locale) {
    // Normalises the locale before splitting it: "pt-BR.UTF-8" stops at the dot and becomes
    // "pt_br", giving language "pt" and region "br". The cast to unsigned char is needed because
    // tolower() is undefined for negative values other than EOF.
    std::string s;
    for (char c : locale) {
        if (c == '.' || c == '@' || c == ':') break;
        s.push_back(c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    std::string lang = s.substr(0, s.find('_'));
    // Without the npos test, adding 1 would wrap to 0 and a plain "ja" would get "ja" as its
    // region too.
    std::string region = s.find('_') == std::string::npos ? "" : s.substr(s.find('_') + 1);
    // Chinese is the one language where the region decides: "zh_TW" gives Traditional, while
    // "zh_CN" and a bare "zh" give Simplified.
    if (lang == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return DeviceLanguage::ChineseTraditional;
        }
        return DeviceLanguage::ChineseSimplified;
    }
    struct Row {
        const char* code;
        DeviceLanguage lang;
    };
    static const Row rows[] = {
        {"ja", DeviceLanguage::Japanese},   {"ko", DeviceLanguage::Korean},
        {"es", DeviceLanguage::Spanish},    {"ru", DeviceLanguage::Russian},
        {"fr", DeviceLanguage::French},     {"de", DeviceLanguage::German},
        {"da", DeviceLanguage::Danish},     {"pl", DeviceLanguage::Polish},
        {"fi", DeviceLanguage::Finnish},    {"nb", DeviceLanguage::Norwegian},
        {"nn", DeviceLanguage::Norwegian},  {"no", DeviceLanguage::Norwegian},
        {"pt", DeviceLanguage::Portuguese}, {"sv", DeviceLanguage::Swedish},
        {"th", DeviceLanguage::Thai},       {"tr", DeviceLanguage::Turkish},
        {"it", DeviceLanguage::Italian},    {"id", DeviceLanguage::Indonesian},
        {"vi", DeviceLanguage::Vietnamese}, {"uk", DeviceLanguage::Ukrainian},
        {"ar", DeviceLanguage::Arabic},     {"nl", DeviceLanguage::Dutch},
        {"en", DeviceLanguage::English},    {"fa", DeviceLanguage::Persian},
        {"hi", DeviceLanguage::Hindi},      {"ms", DeviceLanguage::Malay},
    };
    // Codes are compared whole, so a three-letter code such as "eng" matches no row and gives
    // Unknown.
    for (auto& r : rows)
        if (lang == r.code) return r.lang;
    return DeviceLanguage::Unknown;
}

DeviceLanguage detectDesktopLanguage() {
    // The order is the priority: the first variable that names a real locale decides, even if its
    // language turns out to be Unknown.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string first(v);
        // LANGUAGE may hold a list of preferences, and the first is taken: "de:en" gives "de".
        first = first.substr(0, first.find(':'));
        // "C" and "POSIX" name no language, so the next variable gets its turn. English is the
        // answer when none of the four names one.
        if (first == "C" || first == "POSIX") continue;
        return languageFromLocale(first);
    }
    return DeviceLanguage::English;
}

namespace Device {
const DeviceFacts& facts() { return current(); }
// Call this before the first use of the settings, because their store asks for the persistent
// folder once and keeps the answer.
void setFacts(const DeviceFacts& f) {
    current() = f;
    paths::setDeviceDirs(f.persistentDir, f.readOnlyDir);
}
DevicePlatform platform() { return current().platform; }
DeviceLanguage language() { return current().language; }
Reachability reachability() { return current().reachability; }
int screenWidth() { return current().screenWidth; }
int screenHeight() { return current().screenHeight; }
void setScreenSize(int w, int h) {
    // Width and height change together or not at all: a call with 0 and 720 leaves the previous
    // size in place.
    if (w > 0 && h > 0) {
        current().screenWidth = w;
        current().screenHeight = h;
    }
}
bool isMobile() {
    return current().platform == DevicePlatform::Android || current().platform == DevicePlatform::IPhone;
}
}  // namespace Device

}  // namespace engine
