#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh folder under the temporary folder, named prefix_<pid>_<serial>, removed with its contents when
// the TempDir ends. Header-only, so every test binary can use it without linking the support library.
class TempDir {
   public:
    explicit TempDir(const std::string& prefix) {
        static int serial = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                    .string();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

   private:
    std::string path_;
};

}  // namespace testsupport
