#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Kind { Info, Warning, Error, Exception, Assertion };

const char* kindName(Kind k);

using Subscriber = std::function<void(const std::string& text, const std::string& stack, Kind kind)>;

// Writes a message to every subscriber (and stderr, unless quieted); nothing at all while disabled.
void write(Kind kind, std::string_view text, std::string_view stack = {});
inline void info(std::string_view text) { write(Kind::Info, text); }
inline void warning(std::string_view text) { write(Kind::Warning, text); }
inline void error(std::string_view text) { write(Kind::Error, text); }
inline void exception(std::string_view text, std::string_view stack = {}) {
    write(Kind::Exception, text, stack);
}
inline void assertion(std::string_view text) { write(Kind::Assertion, text); }

// The one switch: off means a message reaches nothing, not even a capture.
void setEnabled(bool on);
bool enabled();
// Echo to stderr (on by default; tests and headless runs may quiet it). Colour tags in a message print as
// terminal colours when stderr is a terminal and are left out otherwise; subscribers get the text as given.
void setEcho(bool on);
// The echoed form of a message: with terminal colour codes, or plain.
std::string echoText(std::string_view text, bool terminal);

int subscribe(Subscriber fn);
void unsubscribe(int token);

// Frame number stamped on captured entries; the frame loop keeps it current.
void setFrame(int64_t frame);

struct Entry {
    Kind kind;
    std::string text;
    int64_t frame;
};

// Records every message while alive (RAII).
class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Number of entries of a kind whose text contains needle.
    int count(Kind kind, std::string_view needle = {}) const;
    bool contains(std::string_view needle) const;

   private:
    std::vector<Entry> entries_;
    int token_;
};

}  // namespace engine::log
