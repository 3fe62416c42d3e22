/*
 * Turns the command line into an Options value and picks the seed of a run. parseOptions walks the
 * arguments once, checking each value as it is read, and stops at the first bad one with a message
 * in error. Fields set before that point keep their new values, so a caller should use the result
 * only when it returned true. Rules that span several options are checked after the walk.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {

const char* usage() {
    return "usage: game [--headless --frames N [--dt S]] [--seed K] [--size WxH] [--software] [--scene "
           "NAME]\n            [--data-dir DIR] [--readonly-dir DIR] [--resource-dir DIR]\n";
}

namespace {
// "1280x720": each side 1 to 8192.
bool parseSize(std::string_view v, int& w, int& h) {
    // Splits at the first x, so "640x480x2" leaves "480x2" as the second side, which the end check
    // below refuses.
    size_t x = v.find('x');
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars is content with a leading number, so the end pointer must be compared to
        // refuse "12ab". An empty side fails with an error code.
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 1 && out <= 8192;
    };
    return side(v.substr(0, x), w) && side(v.substr(x + 1), h);
}
}  // namespace

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the option's value, whatever it looks like: "--scene
        // --software" names a scene "--software". Moving i past it keeps the loop from reading the
        // value as an option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            auto r = std::from_chars(v.data(), v.data() + v.size(), out.frames);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || out.frames < 0) {
                error = "--frames takes a whole number >= 0";
                return false;
            }
        } else if (a == "--dt") {
            if (!value(v)) return false;
            char* end = nullptr;
            std::string s(v);
            out.dt = std::strtod(s.c_str(), &end);
            // An empty value passes the end check with a result of 0, and is then refused by the
            // test for dt <= 0.
            if (end != s.c_str() + s.size() || !std::isfinite(out.dt) || out.dt <= 0 || out.dt > 1) {
                error = "--dt takes seconds in (0, 1]";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            auto r = std::from_chars(v.data(), v.data() + v.size(), out.seed);
            // The seed is unsigned, so from_chars refuses a minus sign; a number beyond 64 bits
            // comes back as a range error.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed takes a whole number";
                return false;
            }
            out.seedGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "--size takes WxH, each side 1 to 8192";
                return false;
            }
        } else if (a == "--software") {
            out.software = true;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--scene takes a scene name";
                return false;
            }
            out.scene = std::string(v);
        } else if (a == "--data-dir" || a == "--readonly-dir" || a == "--resource-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = std::string(a) + " takes a folder";
                return false;
            }
            (a == "--data-dir"       ? out.dataDir
             : a == "--readonly-dir" ? out.readOnlyDir
                                     : out.resourceDir) = std::string(v);
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    // Tested after the loop so that --frames may come before or after --headless. Asking for help
    // lifts the demand.
    if (out.headless && out.frames == 0 && !out.help) {
        error = "--headless needs --frames N";
        return false;
    }
    return true;
}

// seedGiven is what tells an explicit "--seed 1" from the default 1: in a window the first gives
// 1, the second clockNow.
uint64_t runSeed(const Options& opt, bool headless, uint64_t clockNow) {
    if (opt.seedGiven || headless) return opt.seed;
    return clockNow;
}

}  // namespace app
