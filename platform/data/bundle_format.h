#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The asset bundle file (".bundle", little-endian): "RGBUNDL1", u32 version 1, u32 entry count; per entry
// u16 name length, the UTF-8 name, u8 kind, u64 offset, u64 size; then the entries' bytes.
enum class BundleEntryKind : uint8_t {
    Template = 1,
    Scene = 2,
    Text = 3,
    Texture = 4,
    AudioClip = 5,
    Other = 6
};

inline constexpr uint32_t kBundleVersion = 1;
inline constexpr size_t kBundleMaxEntries = 4096;
inline constexpr size_t kBundleMaxName = 512;
inline constexpr uint64_t kBundleMaxFile = uint64_t(256) << 20;

struct BundleEntry {
    std::string name;
    BundleEntryKind kind = BundleEntryKind::Other;
    uint64_t offset = 0;
    uint64_t size = 0;
};

struct BundleInput {
    std::string name;
    BundleEntryKind kind = BundleEntryKind::Other;
    std::string bytes;
};

// The bundle bytes, or nothing (error says why) when the inputs break a limit.
std::optional<std::string> packBundle(const std::vector<BundleInput>& inputs, std::string& error);
// The entry table, checked: limits, names (unique, safe paths), kinds, and offsets inside the file.
std::optional<std::vector<BundleEntry>> parseBundle(std::string_view bytes, std::string& error);

// The entry kind and name for a file: "Prefabs/x.template.json" -> Template "Prefabs/x";
// "scenes/Level1.scene.json" -> Scene "Level1" (scenes are named without folders).
BundleEntryKind bundleKindForFile(std::string_view relativePath, std::string& name);

}  // namespace engine
