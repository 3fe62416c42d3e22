#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

// Streams JSON text. Commas and (with indent > 0) line breaks are placed automatically; arrays whose
// first element is a plain value stay on one line. Floats are written in their shortest exact form;
// non-finite numbers are written as null.
class Writer {
   public:
    explicit Writer(int indent = 0) : indent_(indent) {}

    Writer& beginObject();
    // An object kept on one line (small records such as references).
    Writer& beginInlineObject();
    Writer& endObject();
    Writer& beginArray();
    Writer& endArray();
    Writer& key(std::string_view k);

    Writer& null();
    Writer& value(bool v);
    Writer& value(int32_t v);
    Writer& value(int64_t v);
    Writer& value(uint64_t v);
    Writer& value(float v);
    Writer& value(double v);
    Writer& value(std::string_view v);
    Writer& value(const std::string& v) { return value(std::string_view(v)); }
    Writer& value(const char* v) { return value(std::string_view(v)); }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

    static void escape(std::string& out, std::string_view s);

   private:
    struct Level {
        bool object;
        bool inlined;
        int count;
    };
    void beforeValue(bool container);
    void newline(size_t depth);
    bool insideInline() const;  // inside an inline object: everything stays on its line
    std::string out_;
    std::vector<Level> stack_;
    int indent_;
    bool afterKey_ = false;
};

}  // namespace engine::json
