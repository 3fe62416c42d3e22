/*
 * Brings the two promotion picture caches in line with their server. Each routine fetches the
 * server configuration, reads the copy on the device, retries the pictures listed as missing,
 * queues what is new, raised or absent, and downloads the queue one picture at a time. The fetched
 * configuration replaces the device copy only after the downloads, since its version numbers are
 * what the next run compares with. Failed downloads go into a list in the settings, which ties one
 * run to the retries of the next.
 */
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/tools/NetLimits.h"
#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/numbers.h"
#include "platform/data/paths.h"
#include "platform/data/settings.h"
#include "platform/net/reachability.h"
#include "platform/net/web_request.h"
#include "platform/time/clock.h"
#include "promo/PromoRecords.h"

namespace game {
namespace {

using engine::log::info;
using engine::log::warning;

const char* missingListKey(AdKind kind) {
    return kind == AdKind::AD ? "ADMissingTexturePathCollection" : "AIADMissingTexturePathCollection";
}

// The '|'-separated pieces of a stored list, empty ones included, so indexes match the stored text.
std::vector<std::string> listPieces(AdKind kind) {
    // "a.png||b.jpg|" gives "a.png", "" and "b.jpg": the empty piece keeps its place, while the
    // closing separator adds no piece of its own.
    std::string text = engine::Settings::getString(missingListKey(kind));
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at; (at = text.find(MgrData::kMissingListSeparator, from)) != std::string::npos;
         from = at + 1)
        pieces.push_back(text.substr(from, at - from));
    // Keeps the last name of a text that does not end with the separator.
    if (from < text.size()) pieces.push_back(text.substr(from));
    return pieces;
}

// Ends each entry with the separator and leaves out empty ones, so a list that is read and stored
// again loses its gaps: "a.png", "" and "b.jpg" become "a.png|b.jpg|".
std::string listText(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries)
        if (!e.empty()) text += e + MgrData::kMissingListSeparator;
    return text;
}

// Sets the stored value; the file is written once at the end of each synchronisation and at quit.
void storeList(AdKind kind, const std::string& text) {
    engine::Settings::setString(missingListKey(kind), text);
}

void saveLists() {
    if (engine::Settings::unsaved()) engine::Settings::save();
}

// Looks at the text before the first dot. The queue builders append an extension to a
// configuration field, so an empty field arrives as ".png" or ".jpg" and is recognised here.
bool baseNameEmpty(std::string_view name) { return name.substr(0, name.find('.')).empty(); }

// Explicit ASCII ranges, so the answer does not depend on the locale. Leaving out '/' and '\'
// keeps a name to one path segment, and leaving out '|' keeps it from splitting the stored missing
// list.
bool pictureNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

std::string formatOne(std::string_view format, std::string_view arg) {
    std::string out(format);
    if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, arg);
    return out;
}

// Only LanguageType::Chinese counts: ChineseTraditional, like an absent language manager, leads to
// the English title pictures.
bool chineseTitles() {
    MgrLanguage* language = App::Language();
    return language && language->GetCurrentLanguage() == LanguageType::Chinese;
}

// The top-strip list of own for this build's channel: the fixed list when fixed, else the smart one.
const std::vector<int32_t>* channelList(const AdUnitMessage& own, ExportType channel, bool fixed) {
    // The result points into own, so it is valid only as long as the parsed configuration is. A
    // channel without a case gives null, and the caller then collects no units.
    switch (channel) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return fixed ? &own.GoogleFixedAdList : &own.GoogleSmartAdList;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return fixed ? &own.AmazonFixedAdList : &own.AmazonSmartAdList;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return fixed ? &own.HuaWeiFixedAdList : &own.HuaWeiSmartAdList;
        case ExportType::ApplePay:
            return fixed ? &own.AppleFixedAdList : &own.AppleSmartAdList;
    }
    return nullptr;
}

// Points at the host text inside app, or is null for a channel without a case, which serverBase
// turns into an empty base.
const std::string* channelHost(const App& app) {
    switch (app._ExportType) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return &app._AdHostGoogle;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return &app._AdHostAmazon;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return &app._AdHostHuaWei;
        case ExportType::ApplePay:
            return &app._AdHostApple;
    }
    return nullptr;
}

std::string serverBase(std::string_view folder) {
    App* app = App::Instance();
    const std::string* host = app ? channelHost(*app) : nullptr;
    if (!host) return {};
    if (!IsHttpsOrLoopback(*host)) {
        engine::log::error(formatOne("MgrData: promotion host must be https: {0}", *host));
        return {};
    }
    // The folder brings its own leading and trailing '/', so callers can append a file name
    // directly.
    return *host + std::string(folder);
}

// A failed write is logged and not reported to the caller, so the synchronisation carries on.
void writeConfig(const std::string& path, const std::string& bytes) {
    std::string error;
    if (!engine::files::writeReplace(path, bytes, &error))
        engine::log::error("MgrData: cannot write " + path + ": " + error);
}

void ensureFolder(const std::string& folder) {
    if (!engine::files::createDirectories(folder)) engine::log::error("MgrData: cannot create " + folder);
}

}  // namespace

std::string MgrData::GetAdServerUrl() const { return serverBase("/ad2/"); }
std::string MgrData::GetAiAdServerUrl() const { return serverBase("/adtop/"); }

bool MgrData::IsSafePictureName(std::string_view name) {
    // "car.png?t=12" splits into the stem "car.png", which becomes the file name, and "?t=12",
    // which is used only in the request. Without a '?' the stem is the whole name.
    size_t query = name.find('?');
    std::string_view stem = name.substr(0, query);
    if (stem.empty() || stem == "." || stem.find("..") != std::string_view::npos) return false;
    // The writer adds a suffix for its temporary file: both names must fit in a file name.
    if (stem.size() + engine::files::kReplaceSuffix.size() > engine::files::kMaxNameBytes) return false;
    if (!std::all_of(stem.begin(), stem.end(), pictureNameChar)) return false;
    if (query == std::string_view::npos) return true;
    std::string_view rest = name.substr(query);
    // The size test refuses a bare "?t=", because all_of over no digits would return true.
    if (!rest.starts_with("?t=") || rest.size() == 3) return false;
    return std::all_of(rest.begin() + 3, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool MgrData::CheckPictureName(const std::string& name) {
    if (name.empty() || IsSafePictureName(name)) return true;
    warning(formatOne("MgrData: unsafe picture name skipped: {0}", name));
    return false;
}

void MgrData::AddMissingTexture(AdKind kind, std::string_view fileName) {
    std::string name(fileName);
    if (!CheckPictureName(name)) return;
    std::vector<std::string> entries = listPieces(kind);
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) return;
    // An empty name gets past CheckPictureName, but listText leaves it out of the stored text.
    entries.push_back(name);
    std::string text = listText(entries);
    info(text);
    storeList(kind, text);
}

void MgrData::RemoveMissingTexture(AdKind kind, std::string_view fileName) {
    std::vector<std::string> entries = listPieces(kind);
    // Removes every entry equal to the full name, including any "?t=" part, which is the form
    // AddMissingTexture stores. A name that is not listed changes nothing.
    std::erase(entries, std::string(fileName));
    storeList(kind, listText(entries));
}

std::vector<std::string> MgrData::GetMissingTextures(AdKind kind) {
    std::vector<std::string> pieces = listPieces(kind);
    std::vector<std::string> names;
    bool dropped = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        if (!CheckPictureName(pieces[i])) {
            dropped = true;
            continue;
        }
        // The index counts empty and refused pieces too, so it gives the position in the stored
        // text as it was read.
        info(std::to_string(i) + " " + pieces[i]);
        names.push_back(pieces[i]);
    }
    // Stores the list without the refused names, so that they are not met and warned about again
    // on the next run.
    if (dropped) storeList(kind, listText(names));
    return names;
}

// The strings are taken by value because the coroutine still needs them after it has been
// suspended in the request; its frame holds its own copies.
engine::Routine MgrData::DownloadAdFile(AdKind kind, std::string baseUrl, std::string folder,
                                        std::string fileName) {
    // A name such as ".png", made from an empty configuration field, ends here without a request,
    // a warning or an entry in the missing list.
    if (baseNameEmpty(fileName)) co_return;
    if (!CheckPictureName(fileName)) co_return;
    // "a.png?t=5" is requested and listed under its full name but saved as "a.png", the name the
    // views look for on the device.
    std::string savedName = fileName;
    if (fileName.find("?t=") != std::string::npos) savedName = fileName.substr(0, fileName.find('?'));
    AdPictureFolder& pictures = kind == AdKind::AD ? adPictures_ : aiAdPictures_;
    pictures.open(folder);
    // Tested before the request, so that a full folder costs no download.
    if (pictures.full()) {
        warning("MgrData: picture folder full (" + std::to_string(pictures.bytes()) +
                " bytes), download refused: " + fileName);
        co_return;
    }
    const std::string url = baseUrl + fileName;
    engine::WebRequest request = engine::WebRequest::get(url, PictureRequestOptions());
    co_await request.send();
    std::string error = RequestError(request);
    std::optional<std::string> path;
    if (error.empty()) {
        // The method is public and can be called without the cache routines, which otherwise
        // create the folder beforehand.
        if (!engine::files::dirExists(folder)) ensureFolder(folder);
        path = engine::files::safeJoin(folder, savedName);
        const std::vector<uint8_t>& bytes = request.bytes();
        // A view of the request's own bytes, not a copy: request has to stay alive and unchanged
        // until writeReplace returns.
        std::string_view body(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!path) {
            error = "unsafe picture path";
        } else if (!pictures.take(savedName, body.size())) {
            // Leaves without AddMissingTexture, unlike a failed request or write, so the cap does
            // not put the picture among the next run's retries.
            warning("MgrData: picture of " + std::to_string(body.size()) +
                    " bytes would pass the picture folder cap, refused: " + fileName);
            co_return;
        } else if (!engine::files::writeReplace(*path, body, &error) && error.empty()) {
            // A fallback text for a write that failed without giving a reason. Error must not stay
            // empty here, or the failed write would be treated as a success below.
            error = "cannot write " + *path;
        }
    }
    // Request, path and write failures meet here. The full name is listed, so the next
    // synchronisation asks for it again even when the configuration has not changed.
    if (!error.empty()) {
        AddMissingTexture(kind, fileName);
        warning(error + ":" + url);
        co_return;
    }
    // Reached only with an empty error, which also means that path holds a value for the log line
    // below.
    RemoveMissingTexture(kind, fileName);
    info("缓存路径：" + *path);
}

// Hands its names back through queue. The references and the cached pointer are used across
// frames, so the caller must keep all three objects alive until the routine ends; CacheAdTextures
// does so by awaiting it with them in its own frame.
engine::Routine MgrData::QueueAdFiles(const AdMessage& server, const AdMessage* cached, std::string folder,
                                      std::vector<std::string>& queue) {
    size_t work = 0;
    std::unordered_set<std::string> queued;  // each picture once, whatever the configuration repeats
    auto add = [&](const std::string& name) {
        if (queued.insert(name).second) queue.push_back(name);
    };
    const bool chinese = chineseTitles();
    if (cached) info(" AD Local config");
    // Holds a list for each id because the device copy may repeat an AppID. One entry at or above
    // the server's version is enough: with cached versions 3 and 5, a server version of 4 is up to
    // date.
    std::unordered_map<int32_t, std::vector<const AdItemMessage*>> cachedById;
    if (cached)
        for (const AdItemMessage& local : cached->ADItemMessages) cachedById[local.AppID].push_back(&local);
    for (const AdItemMessage& app : server.ADItemMessages) {
        // The count is raised before the test, so 600 apps pause twice, at the 256th and the
        // 512th.
        if (++work % kQueueStep == 0) co_await engine::wait::nextFrame();
        const std::string title = (chinese ? app.TitleButtonTexNameCn : app.TitleButtonTexNameEn) + ".png";
        const std::string icon = app.IconAdTexName + ".png";
        const std::string poster = app.BigAdTexName + ".jpg";
        bool upToDate = false;
        if (auto same = cachedById.find(app.AppID); same != cachedById.end()) {
            for (const AdItemMessage* local : same->second) {
                info("server/local " + std::to_string(app.Version) + " : " + std::to_string(local->Version));
                if (local->Version >= app.Version) {
                    upToDate = true;
                    break;
                }
            }
        }
        // New, raised, or nothing cached to compare with: every flagged file again.
        if (!upToDate) {
            info("[覆盖下载]" + title + "|" + icon + "|" + poster);
            // These files are queued without looking at the disk, since a raised version can bring
            // a new picture under an old name. RandomAd governs the icon, RandomAdPoster the title
            // and the poster. A ".png" from an empty field may be queued too, and DownloadAdFile
            // drops it.
            if (app.RandomAd && CheckPictureName(icon)) add(icon);
            if (app.RandomAdPoster) {
                if (CheckPictureName(title)) add(title);
                if (CheckPictureName(poster)) add(poster);
            }
            continue;
        }
        // For an app whose version has not risen, only files absent from the disk are queued. The
        // tests in memory come first, so the disk is not asked about a picture that is unflagged
        // or already queued. A name that passes the check here has no "?t=" part, because it ends
        // in its extension, so path is exactly where the download saves it.
        auto addMissing = [&](const std::string& name, bool flag, const char* label) {
            if (baseNameEmpty(name) || !flag || queued.count(name) || !CheckPictureName(name)) return;
            const std::string path = folder + "/" + name;
            if (engine::files::exists(path)) return;
            info(label + path);
            add(name);
        };
        addMissing(title, app.RandomAdPoster, "[补充下载]_btnTexName : ");
        addMissing(icon, app.RandomAd, "[补充下载]_iconTexName : ");
        addMissing(poster, app.RandomAdPoster, "[补充下载]_bigAdTexName : ");
    }
}

engine::Routine MgrData::QueueAiAdFiles(const AiAdMessage& server, const AiAdMessage* cached,
                                        std::string folder, std::vector<std::string>& queue) {
    // Without an App neither the app id nor the channel is known, so the queue stays empty.
    const App* app = App::Instance();
    if (!app) co_return;
    size_t work = 0;
    // Units by app id, each indexed once; an id of the lists is taken once and each icon queued once,
    // whatever the configuration repeats.
    std::unordered_map<int32_t, std::vector<const AdUnitMessage*>> serverById;
    // The maps hold pointers into the two configurations, which therefore must not change or go
    // away while this routine is suspended.
    for (const AdUnitMessage& u : server.ADUnitMessages) serverById[u.AppID].push_back(&u);
    std::unordered_map<int32_t, const AdUnitMessage*> firstCached;
    // try_emplace keeps the first cached unit when an AppID is repeated; later ones do not take
    // part in the version test.
    if (cached)
        for (const AdUnitMessage& u : cached->ADUnitMessages) firstCached.try_emplace(u.AppID, &u);
    std::unordered_set<int32_t> seenIds;
    std::unordered_set<std::string> queued;
    for (const AdUnitMessage& own : server.ADUnitMessages) {
        // Only the units of this build's own app carry the lists to follow; the ids in them name
        // the apps to be promoted.
        if (own.AppID != app->_AppID) continue;
        std::vector<const AdUnitMessage*> units;
        // A server Type other than 0 selects the fixed list, and 0 the smart one.
        if (const std::vector<int32_t>* ids = channelList(own, app->_ExportType, server.Type != 0)) {
            for (int32_t id : *ids) {
                if (++work % kQueueStep == 0) co_await engine::wait::nextFrame();
                if (!seenIds.insert(id).second) continue;
                // An id may stand for several units, and all of them are taken. An id without a
                // unit adds nothing.
                if (auto it = serverById.find(id); it != serverById.end())
                    units.insert(units.end(), it->second.begin(), it->second.end());
                info(cached ? "AIAD 本地文件存在，需要对比版本号！" : "AIAD 本地文件不存在，需要重新加载！");
            }
        }
        info("_unitList : " + std::to_string(units.size()));
        for (const AdUnitMessage* unit : units) {
            if (++work % kQueueStep == 0) co_await engine::wait::nextFrame();
            const std::string icon = unit->iconName + ".png";
            if (queued.count(icon) || !CheckPictureName(icon)) continue;
            bool upToDate = false;
            if (auto local = firstCached.find(unit->AppID); local != firstCached.end()) {
                const std::string path = folder + "/" + icon;
                const bool exists = engine::files::exists(path);
                info("该路径：" + path + "  是否存在：" + (exists ? "True" : "False"));
                // Needs both a version that has not risen and the file itself: with cached and
                // server version 4 but no file on the disk, the icon is queued again. An app
                // absent from the cached copy leaves upToDate false.
                upToDate = local->second->Version >= unit->Version && exists;
            }
            if (upToDate) continue;
            info("AIAD覆盖/新增下载" + icon);
            queued.insert(icon);
            queue.push_back(icon);
        }
    }
}

engine::Routine MgrData::CacheAdTextures() {
    // Without a network nothing is touched, and pictures saved earlier remain on the device.
    if (engine::net::reachability() == engine::Reachability::NotReachable) co_return;
    info("-------------------------------------------LoadAdTextureComplete:开始缓存");
    const std::string base = GetAdServerUrl();
    info("AD服务器地址：" + base);
    info("AD保存路径地址：" + engine::paths::persistent());
    info("AD加载本地路径地址：" + LocalCachaUrl);
    co_await engine::wait::seconds(0.1);

    const std::string configUrl = base + "AdConfig.json";
    engine::WebRequest fetch = engine::WebRequest::get(configUrl, TextRequestOptions());
    co_await fetch.send();
    if (fetch.result() != engine::WebResult::Success) {
        info(RequestError(fetch));
        co_return;
    }
    std::optional<AdMessage> server = ParseAdMessage(fetch.text().value_or(""));
    // An answer that cannot be parsed ends the run before any file is written, so it does not
    // replace the stored configuration.
    if (!server) co_return;
    // The bytes are kept as received, to be stored unchanged at the end. They are copied now
    // because the next line replaces the request that owns them.
    const std::string serverBytes(fetch.bytes().begin(), fetch.bytes().end());
    fetch = engine::WebRequest();

    const std::string folder = LocalCachaUrl + "AD/Texture";
    if (!engine::files::dirExists(folder)) {
        info("AD/Texture文件夹不存在，需要创建新的文件夹");
        ensureFolder(folder);
    }
    const std::string configPath = LocalCachaUrl + "AD/AdConfig.json";
    // On a first run the server's copy is stored at once and then read back as the cached one. All
    // versions are therefore equal, and QueueAdFiles picks pictures by their absence from the
    // disk.
    if (!engine::files::exists(configPath)) {
        info("AD/AdConfig 不存在，需要创建新的文件");
        writeConfig(configPath, serverBytes);
    }
    // Stays empty when the device copy cannot be read or parsed; QueueAdFiles then treats every
    // app as new. The inner block releases the local request before the downloads start.
    std::optional<AdMessage> cached;
    {
        const std::string localUrl = LocalDownloadUrl + "AD/AdConfig.json";
        engine::WebRequest local = engine::WebRequest::get(localUrl, TextRequestOptions());
        co_await local.send();
        if (local.result() == engine::WebResult::Success) cached = ParseAdMessage(local.text().value_or(""));
    }

    const std::string textureBase = base + "Texture/";
    // A copy of the list, because each download rewrites the stored one while the loop runs.
    // Retrying before the queue is built means that a recovered file already exists when
    // QueueAdFiles looks for absent ones.
    const std::vector<std::string> retries = GetMissingTextures(AdKind::AD);
    for (const std::string& name : retries) co_await DownloadAdFile(AdKind::AD, textureBase, folder, name);

    const double start = engine::Time::now();
    std::vector<std::string> queue;
    co_await QueueAdFiles(*server, cached ? &*cached : nullptr, folder, queue);
    info("需要下载的文件数量：" + std::to_string(queue.size()));
    for (size_t i = 0; i < queue.size(); ++i) {
        info(std::to_string(i) + "/" + std::to_string(queue.size()));
        co_await DownloadAdFile(AdKind::AD, textureBase, folder, queue[i]);
    }
    info("-------------------------------------------LoadAdTextureComplete耗时:" +
         engine::formatDouble(engine::Time::now() - start));
    // Written even when some downloads failed. Their versions will then match on the next run, and
    // it is the missing list that brings those pictures back.
    writeConfig(configPath, serverBytes);
    saveLists();
}

// Follows the same order as CacheAdTextures, with its own configuration, folder and missing list.
engine::Routine MgrData::CacheAiAdTextures() {
    if (engine::net::reachability() == engine::Reachability::NotReachable) co_return;
    info("---------------------------------------------------LoadAiAdTextureComplete:开始缓存");
    const std::string base = GetAiAdServerUrl();
    info("AIAD服务器地址：" + base);
    info("AIAD保存路径地址：" + engine::paths::persistent());
    info("AIAD加载本地路径地址：" + LocalCachaUrl);
    co_await engine::wait::seconds(0.1);

    const std::string configUrl = base + "AdTopConfig.json";
    engine::WebRequest fetch = engine::WebRequest::get(configUrl, TextRequestOptions());
    co_await fetch.send();
    if (fetch.result() != engine::WebResult::Success) {
        info(RequestError(fetch));
        co_return;
    }
    std::optional<AiAdMessage> server = ParseAiAdMessage(fetch.text().value_or(""));
    // Taken earlier than in CacheAdTextures, so the time logged at the end also covers the local
    // configuration and the retries.
    const double start = engine::Time::now();
    if (!server) co_return;
    const std::string serverBytes(fetch.bytes().begin(), fetch.bytes().end());
    fetch = engine::WebRequest();

    const std::string folder = LocalCachaUrl + "AIAD/Texture";
    if (!engine::files::dirExists(folder)) {
        info("不存在AIAD/Texture文件夹，路径：" + folder);
        ensureFolder(folder);
    }
    const std::string configPath = LocalCachaUrl + "AIAD/AdTopConfig.json";
    // As in CacheAdTextures, a first run compares the server's copy with itself; icons are still
    // queued because QueueAiAdFiles also requires the file to exist.
    if (!engine::files::exists(configPath)) {
        info("不存在AIAD/AdTopConfig.json文件，路径：" + configPath);
        writeConfig(configPath, serverBytes);
    }
    std::optional<AiAdMessage> cached;
    {
        const std::string localUrl = LocalDownloadUrl + "AIAD/AdTopConfig.json";
        engine::WebRequest local = engine::WebRequest::get(localUrl, TextRequestOptions());
        co_await local.send();
        if (local.result() == engine::WebResult::Success)
            cached = ParseAiAdMessage(local.text().value_or(""));
    }

    const std::string textureBase = base + "Texture/";
    const std::vector<std::string> retries = GetMissingTextures(AdKind::AIAD);
    for (const std::string& name : retries) co_await DownloadAdFile(AdKind::AIAD, textureBase, folder, name);

    std::vector<std::string> queue;
    co_await QueueAiAdFiles(*server, cached ? &*cached : nullptr, folder, queue);
    info("AIAD Download count : " + std::to_string(queue.size()));
    for (const std::string& name : queue) co_await DownloadAdFile(AdKind::AIAD, textureBase, folder, name);
    info("---------------------------------------------------LoadAiAdTextureComplete耗时:" +
         engine::formatDouble(engine::Time::now() - start));
    // Kept until after the queue: a run cut short during the downloads leaves the older versions
    // in place, so raised units are still seen as raised next time.
    writeConfig(configPath, serverBytes);
    saveLists();
}

}  // namespace game
