#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {

const char* usage() {
    return "usage: game [--headless --frames N [--dt S]] [--seed K]\n";
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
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
            if (end != s.c_str() + s.size() || !std::isfinite(out.dt) || out.dt <= 0 || out.dt > 1) {
                error = "--dt takes seconds in (0, 1]";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            auto r = std::from_chars(v.data(), v.data() + v.size(), out.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed takes a whole number";
                return false;
            }
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    if (out.headless && out.frames == 0 && !out.help) {
        error = "--headless needs --frames N";
        return false;
    }
    return true;
}

}  // namespace app
