#include "platform/data/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine::files {
namespace {
namespace fs = std::filesystem;
bool gFailBeforeRename = false;

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool syncDir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

bool exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dirExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return dirExists(path);
}

bool remove(const std::string& path) {
    if (path.empty()) return false;
    if (::unlink(path.c_str()) == 0) return true;
    return errno == ENOENT;
}

ReadResult readAll(const std::string& path, size_t maxBytes) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno == ENOENT ? "file not found" : errnoText("cannot open");
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = "not a regular file";
        return r;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.error = "file too large";
        return r;
    }
    r.bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (true) {
        if (got == r.bytes.size()) {
            // The file may have grown since fstat: read on, within the cap.
            char probe[4096];
            ssize_t n = ::read(fd, probe, sizeof probe);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) {
                ::close(fd);
                r.bytes.clear();
                r.error = "file too large";
                return r;
            }
            r.bytes.append(probe, static_cast<size_t>(n));
            got = r.bytes.size();
            continue;
        }
        ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = errnoText("read failed");
            ::close(fd);
            r.bytes.clear();
            return r;
        }
        if (n == 0) {
            r.bytes.resize(got);
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    r.ok = true;
    return r;
}

ReadResult readText(const std::string& path, size_t maxBytes) {
    ReadResult r = readAll(path, maxBytes);
    if (r.ok && r.bytes.size() >= 3 && r.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) r.bytes.erase(0, 3);
    return r;
}

bool writeReplace(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (path.empty()) return fail("empty path");
    std::string dir = fs::path(path).parent_path().string();
    std::string tmp = path + std::string(kReplaceSuffix);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errnoText("cannot create temporary file"));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = errnoText("write failed");
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(why);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string why = errnoText("fsync failed");
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    ::close(fd);
    if (gFailBeforeRename) {
        gFailBeforeRename = false;
        ::unlink(tmp.c_str());
        return fail("injected failure before rename");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = errnoText("rename failed");
        ::unlink(tmp.c_str());
        return fail(why);
    }
    syncDir(dir);
    return true;
}

std::optional<std::string> safeJoin(std::string_view base, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    for (unsigned char c : relative)
        if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view seg = relative.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return std::nullopt;
        start = end + 1;
    }
    std::string out(base);
    if (!out.empty() && out.back() != '/') out += '/';
    out += relative;
    return out;
}

void failNextReplaceBeforeRename() { gFailBeforeRename = true; }

}  // namespace engine::files
