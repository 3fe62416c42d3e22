/*
 * Gives the data tests their fixture paths and throwaway folders. The folder macros fall back to
 * the current directory, so the header also compiles when the build defines neither.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/data/paths.h"

#ifndef DATA_FIXTURES_DIR
#define DATA_FIXTURES_DIR "."
#endif
#ifndef DATA_TEST_DATA_DIR
#define DATA_TEST_DATA_DIR "."
#endif

namespace datatest {

inline std::string fixture(const std::string& rel) { return std::string(DATA_FIXTURES_DIR) + "/" + rel; }

// Points the resource and content roots at the fixtures (no generated resources).
inline void useFixtureRoots() {
    engine::paths::setResourceRoot(fixture("resources"));
    engine::paths::setGeneratedResourceRoot("");
    engine::paths::setContentRoot(fixture("content"));
}

// A fresh folder, removed with the object.
class TempDir {
   public:
    TempDir() {
        // mkdtemp writes the unique suffix over the six X characters in place, so it needs this
        // writable string. path_ copies the result before tmpl goes away.
        std::string tmpl = (std::filesystem::temp_directory_path() / "datatest-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        path_ = made ? made : "/tmp";
    }
    ~TempDir() {
        // The error_code overload reports a failed removal through ec instead of throwing out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

   private:
    std::string path_;
};

}  // namespace datatest
