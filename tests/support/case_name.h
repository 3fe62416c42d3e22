#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// A stable, readable name for a parameterised case: its index, then the letters and digits of text with
// every other run turned into one '_', at most 40 characters of it ("3_format_2_values"; "4_empty" for no
// text). The index keeps names unique; ctest -R picks a case by it.
inline std::string caseName(size_t index, std::string_view text) {
    std::string out = std::to_string(index) + "_";
    const size_t start = out.size();
    bool gap = false;
    for (char ch : text) {
        if (out.size() - start >= 40) break;
        const bool word = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!word) {
            gap = out.size() > start;
            continue;
        }
        if (gap) out += '_';
        gap = false;
        out += ch;
    }
    if (out.size() == start) out += "empty";
    return out;
}

}  // namespace testsupport
