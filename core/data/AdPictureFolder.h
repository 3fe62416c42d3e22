#pragma once

#include <cstdint>
#include <string>

namespace game {

// The running total of the file sizes in one picture folder of the promotion cache, so that a server
// cannot fill the device: past kMaxBytes nothing more is written there. Nothing is ever deleted for it.
class AdPictureFolder {
   public:
    static constexpr uint64_t kMaxBytes = uint64_t(64) << 20;  // 64 MiB

    // Sums the files directly in folder; again only when the folder changes.
    void open(const std::string& folder);
    uint64_t bytes() const { return total_; }
    bool full() const { return total_ >= kMaxBytes; }
    // Whether size bytes written under name (replacing a file of that name) stay within the cap; when
    // they do, they are counted (a write that then fails stays counted until the next open).
    bool take(const std::string& name, uint64_t size);

   private:
    uint64_t existingSize(const std::string& name) const;

    std::string folder_;
    bool opened_ = false;
    uint64_t total_ = 0;
};

}  // namespace game
