#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip_header.h"
#include "platform/data/asset.h"

namespace engine {

// A sound: its encoded file bytes (shared between copies) and what the header says about them. The mixer
// decodes a clip on its first play and keeps the decoded sound until the clip is released.
class AudioClip : public Asset {
   public:
    static constexpr AssetType kType = AssetType::AudioClip;

    AudioClip(std::string path, const audio::ClipHeader& header,
              std::shared_ptr<const std::vector<uint8_t>> bytes);

    // The last path segment of where the clip came from, without its extension.
    const std::string& name() const { return name_; }
    double length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    audio::ClipFormat format() const { return format_; }
    const std::vector<uint8_t>& bytes() const { return *bytes_; }

    // An independent clip over the same sound.
    std::shared_ptr<AudioClip> copy() const;

    // From a file's bytes; origin names the file in log lines. A damaged or unsupported file logs an
    // error with the origin and gives nothing.
    static std::shared_ptr<AudioClip> fromBytes(std::vector<uint8_t> bytes, std::string_view origin);
    // Reads a .wav or .ogg file.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path);

    // Lets the resource store and bundles make clips of .wav and .ogg files (once; later calls do nothing).
    static void registerLoader();
    // A clip resource by extension-less path ("Audios/button_press", "BundleAudios/intro"); empty when
    // there is none.
    static AssetRef<AudioClip> resource(std::string_view path);

   private:
    std::string name_;
    double length_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    audio::ClipFormat format_ = audio::ClipFormat::Wav;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

using ClipRef = AssetRef<AudioClip>;

}  // namespace engine
