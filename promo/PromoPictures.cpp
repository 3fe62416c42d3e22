/*
 * Turns promotion records into picture file names, addresses and finished textures, and holds the
 * list helpers that pick which apps are shown. A caller builds a name, gets its address from
 * PictureAddress and passes that to RequestPicture, then looks at the reply. The list helpers
 * change the caller's list in place and draw from the engine's random source.
 */
#include "promo/PromoPictures.h"

#include <utility>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/tools/NetLimits.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/files.h"
#include "platform/net/web_request.h"

namespace game {

bool ChineseDisplay() {
    MgrLanguage* language = App::Language();
    return language && language->GetCurrentLanguage() == LanguageType::Chinese;
}

std::string ButtonPictureName(const AdItemMessage& item) {
    return (ChineseDisplay() ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn) + ".png";
}
std::string PosterPictureName(const AdItemMessage& item) { return item.BigAdTexName + ".jpg"; }
std::string IconPictureName(const AdItemMessage& item) { return item.IconAdTexName + ".png"; }
std::string StripPictureName(const AdUnitMessage& unit) { return unit.iconName + ".png"; }

std::optional<std::string> PictureAddress(const std::string& cacheFolder, const std::string& serverBase,
                                          const std::string& name) {
    // Checked first because the name comes from a server and is about to become part of a file
    // path and an address.
    if (!MgrData::IsSafePictureName(name)) {
        engine::log::warning("promo: unsafe picture name skipped: " + name);
        return std::nullopt;
    }
    std::string address;
    MgrData* data = App::Data();
    std::optional<std::string> cached =
        data ? engine::files::safeJoin(data->LocalCachaUrl + cacheFolder, name) : std::nullopt;
    // The existence test uses the folder's path while the address uses its download form, so both
    // bases must lead to the same folder. cached is set only when data is not null, which makes
    // the use of data here valid.
    if (cached && engine::files::exists(*cached))
        address = data->LocalDownloadUrl + cacheFolder + "/" + name;
    else
        address = serverBase + "Texture/" + name;
    engine::log::info(address);
    return address;
}

int32_t Clamp(int32_t count, const std::vector<int32_t>& list) {
    const auto length = static_cast<int64_t>(list.size());
    // Compared in 64 bits so that a long list can't wrap. For a list of 3, a count of 5 gives 3
    // and -1 gives 0.
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(count, 0), length));
}

// count must not be negative, or the first loop would go on erasing from an empty list. The same
// entry can be drawn more than once: {1, 2, 3} with draws 2, 2, 0 becomes {3, 1, 2}, then {2, 3,
// 1}, and stays so.
void CutAndShuffle(std::vector<int32_t>& list, int32_t count) {
    while (static_cast<int64_t>(list.size()) > count)
        list.erase(list.begin() + engine::Random::range(0, static_cast<int>(list.size())));
    if (list.empty()) return;
    for (int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())));
        const int32_t id = list[at];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        list.insert(list.begin(), id);
    }
}

void ShuffleToFront(std::vector<int32_t>& list) {
    const auto n = static_cast<int32_t>(list.size());
    // The count equals the length, so nothing is cut and only the moves happen.
    CutAndShuffle(list, n);
}

// reply is written after the wait, so it must live until the routine ends; AiAdIcon keeps it in
// its own routine. An empty error means that texture is set.
engine::Routine RequestPicture(std::string url, PictureReply* reply) {
    engine::WebRequest request = engine::WebRequest::getTexture(std::move(url), PictureRequestOptions());
    co_await request.send();
    reply->error = RequestError(request);
    if (reply->error.empty()) {
        reply->texture = request.texture();
        if (!reply->texture) reply->error = "picture did not decode";
    }
}

}  // namespace game
