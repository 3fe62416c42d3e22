#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::gui {

// A font file's bytes, mapped read-only so that only the pages a glyph needs are read; read into memory
// when the file cannot be mapped. Empty when the file cannot be read.
class FontBytes {
   public:
    FontBytes() = default;
    explicit FontBytes(const std::string& path);
    ~FontBytes();
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

   private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    void* mapped_ = nullptr;
    std::vector<unsigned char> read_;
};

}  // namespace engine::gui
