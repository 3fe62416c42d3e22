/*
 * Maps the font at the path given to the constructor and, when mapping gives nothing, reads the
 * whole file through a stream instead; the destructor undoes the mapping.
 */
#include "platform/gui/font_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace engine::gui {

FontBytes::FontBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // mmap rejects a zero length, so an empty file goes on to the stream read below, which
        // leaves size_ at 0.
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                mapped_ = p;
                data_ = static_cast<const unsigned char*>(p);
                size_ = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    if (mapped_) return;
    std::ifstream in(path, std::ios::binary);
    read_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    data_ = read_.data();
    size_ = read_.size();
}

FontBytes::~FontBytes() {
    if (mapped_) ::munmap(mapped_, size_);
}

}  // namespace engine::gui
