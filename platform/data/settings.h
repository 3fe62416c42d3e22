#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Stored settings of the running engine: 32-bit integers, floats and UTF-8 texts by key, kept in
// settings.json in the persistent folder. Read at first use; saved atomically by save() and when the
// engine quits. Reading a key stored with another type gives the default.
class Settings {
   public:
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxTextBytes = size_t(1) << 20;  // 1 MiB
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;  // 4 MiB

    static int32_t getInt(std::string_view key, int32_t def = 0);
    static void setInt(std::string_view key, int32_t value);
    static float getFloat(std::string_view key, float def = 0);
    static void setFloat(std::string_view key, float value);
    static std::string getString(std::string_view key, std::string_view def = {});
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Writes the file now; false (with a log line) when it could not be written.
    static bool save();
    // True while a change has not been written yet.
    static bool unsaved();

    static std::string filePath();
};

}  // namespace engine
