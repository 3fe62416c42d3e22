#include "platform/data/json_writer.h"

#include <cmath>

#include "platform/data/numbers.h"

namespace engine::json {

void Writer::newline(size_t depth) {
    if (indent_ <= 0) return;
    out_ += '\n';
    out_.append(depth * static_cast<size_t>(indent_), ' ');
}

void Writer::beforeValue(bool container) {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    Level& l = stack_.back();
    if (l.count == 0 && !l.object && !insideInline()) l.inlined = !container;
    if (l.count > 0) out_ += l.inlined && indent_ > 0 ? ", " : ",";
    if (!l.inlined) newline(stack_.size());
    ++l.count;
}

bool Writer::insideInline() const {
    for (auto& l : stack_)
        if (l.inlined && l.object) return true;
    return false;
}

Writer& Writer::beginObject() {
    beforeValue(true);
    out_ += '{';
    stack_.push_back({true, insideInline(), 0});
    return *this;
}

Writer& Writer::beginInlineObject() {
    beforeValue(true);
    out_ += '{';
    stack_.push_back({true, true, 0});
    return *this;
}

Writer& Writer::endObject() {
    if (stack_.empty()) return *this;
    Level l = stack_.back();
    stack_.pop_back();
    if (l.count > 0 && !l.inlined) newline(stack_.size());
    out_ += '}';
    return *this;
}

Writer& Writer::beginArray() {
    beforeValue(true);
    out_ += '[';
    stack_.push_back({false, insideInline(), 0});
    return *this;
}

Writer& Writer::endArray() {
    if (stack_.empty()) return *this;
    Level l = stack_.back();
    stack_.pop_back();
    if (l.count > 0 && !l.inlined) newline(stack_.size());
    out_ += ']';
    return *this;
}

Writer& Writer::key(std::string_view k) {
    if (!stack_.empty()) {
        Level& l = stack_.back();
        if (l.count > 0) out_ += l.inlined && indent_ > 0 ? ", " : ",";
        if (!l.inlined) newline(stack_.size());
        ++l.count;
    }
    out_ += '"';
    escape(out_, k);
    out_ += indent_ > 0 ? "\": " : "\":";
    afterKey_ = true;
    return *this;
}

Writer& Writer::null() {
    beforeValue(false);
    out_ += "null";
    return *this;
}

Writer& Writer::value(bool v) {
    beforeValue(false);
    out_ += v ? "true" : "false";
    return *this;
}

Writer& Writer::value(int32_t v) { return value(static_cast<int64_t>(v)); }

Writer& Writer::value(int64_t v) {
    beforeValue(false);
    out_ += std::to_string(v);
    return *this;
}

Writer& Writer::value(uint64_t v) {
    beforeValue(false);
    out_ += std::to_string(v);
    return *this;
}

Writer& Writer::value(float v) {
    if (!std::isfinite(v)) return null();
    beforeValue(false);
    out_ += formatFloat(v);
    return *this;
}

Writer& Writer::value(double v) {
    if (!std::isfinite(v)) return null();
    beforeValue(false);
    out_ += formatDouble(v);
    return *this;
}

Writer& Writer::value(std::string_view v) {
    beforeValue(false);
    out_ += '"';
    escape(out_, v);
    out_ += '"';
    return *this;
}

void Writer::escape(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else {
                    // Keep valid UTF-8 sequences; a broken byte becomes U+FFFD so the text stays valid JSON.
                    size_t len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
                    bool ok = len > 0 && i + len <= s.size();
                    for (size_t k = 1; ok && k < len; ++k)
                        ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
                    if (ok && len == 3) {
                        unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
                        ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
                    }
                    if (ok && len == 4) {
                        unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
                        ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
                    }
                    if (ok) {
                        out.append(s.substr(i, len));
                        i += len - 1;
                    } else {
                        out += "\xEF\xBF\xBD";
                    }
                }
        }
    }
}

}  // namespace engine::json
