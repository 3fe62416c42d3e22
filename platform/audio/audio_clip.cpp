/*
 * Turns .wav and .ogg bytes into clips without decoding them. loadFile and the resource store's
 * loader both end in fromBytes, where readClipHeader either supplies format, channels, rate and
 * length or makes the load fail with a null result. The encoded bytes sit behind a shared pointer
 * to const data, so copies share them without affecting one another.
 */
#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "platform/base/log.h"
#include "platform/data/resources.h"

namespace engine {
namespace {
std::string lastSegment(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last extension goes, and a leading dot is kept: "a/b.c.wav" gives "b.c", while
    // ".wav" stays ".wav".
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}
}  // namespace

// The name is taken from this->path() because the path parameter has already been moved into the
// base.
AudioClip::AudioClip(std::string path, const audio::ClipHeader& header,
                     std::shared_ptr<const std::vector<uint8_t>> bytes)
    : Asset(std::move(path), kType),
      name_(lastSegment(this->path())),
      length_(header.length),
      channels_(header.channels),
      frequency_(header.frequency),
      format_(header.format),
      bytes_(std::move(bytes)) {}

// The copy is a new object, so code that keys on the clip's address, such as the mixer's cache,
// treats it as a separate sound.
std::shared_ptr<AudioClip> AudioClip::copy() const {
    audio::ClipHeader h{format_, channels_, frequency_, length_};
    return std::make_shared<AudioClip>(path(), h, bytes_);
}

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::vector<uint8_t> bytes, std::string_view origin) {
    std::string error;
    auto header = audio::readClipHeader(bytes, error);
    if (!header) {
        log::error("audio: cannot read " + std::string(origin) + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(origin), *header,
                                       std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("audio: cannot read " + path + ": file not found");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log::error("audio: cannot read " + path + ": read error");
        return nullptr;
    }
    return fromBytes(std::move(bytes), path);
}

void AudioClip::registerLoader() {
    static bool done = false;
    if (done) return;
    done = true;
    auto loader = [](const std::string& path, const std::string& bytes) -> std::shared_ptr<Asset> {
        return fromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
    };
    ResourceStore::registerLoader(".wav", AssetType::AudioClip, loader);
    ResourceStore::registerLoader(".ogg", AssetType::AudioClip, loader);
}

AssetRef<AudioClip> AudioClip::resource(std::string_view path) {
    // Registered here too, so a clip can be loaded before registerTypes() has run.
    registerLoader();
    return ResourceStore::current().load<AudioClip>(path);
}

}  // namespace engine
