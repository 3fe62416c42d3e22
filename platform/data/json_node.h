#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

inline constexpr size_t kMaxDepth = 128;
inline constexpr size_t kMaxTextBytes = size_t(16) << 20;  // 16 MiB

// A read-only view of a parsed JSON document. Lookups never fail: a missing key, an index out of range
// or a lookup on the wrong kind of node gives an empty (missing) node.
class Node {
   public:
    Node() = default;

    // Invalid JSON (or nesting over kMaxDepth, or text over kMaxTextBytes) gives a missing node and one
    // log line with the byte position.
    static Node parse(std::string_view text);
    // As parse, but no log: error gets "byte N: reason".
    static Node tryParse(std::string_view text, std::string& error);

    bool isMissing() const { return v_ == kMissing; }
    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isInteger() const;  // a number written without fraction or exponent
    bool isBool() const;

    Node operator[](std::string_view key) const;
    Node operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    Node operator[](size_t index) const;
    Node operator[](int index) const { return index < 0 ? Node() : (*this)[static_cast<size_t>(index)]; }
    bool has(std::string_view key) const { return !(*this)[key].isMissing(); }

    // Array or object size; 0 otherwise.
    size_t count() const;
    // Object members in file order.
    std::string_view keyAt(size_t index) const;
    Node valueAt(size_t index) const;

    // Text form: strings as they are, numbers in shortest form, "true"/"false", "" for null or missing,
    // compact JSON for arrays and objects.
    std::string value() const;
    // Integers as they are, floats truncated, a string holding an integer parsed, anything else 0.
    int64_t asInt() const;
    // Numbers, a string holding a number parsed, anything else 0.
    double asFloat() const;
    // true, a non-zero number or the string "true".
    bool asBool() const;
    // The elements of an array; empty otherwise.
    std::vector<Node> asArray() const;

    // Exact reads for codecs: false (and out untouched) when the node is not of that kind.
    bool getBool(bool& out) const;
    bool getInt64(int64_t& out) const;  // an integer, or a number with an integral value, in range
    bool getDouble(double& out) const;
    const std::string* string() const;  // null unless a string

    struct Doc;

   private:
    static constexpr uint32_t kMissing = 0xFFFFFFFFu;
    Node(std::shared_ptr<const Doc> doc, uint32_t v) : doc_(std::move(doc)), v_(v) {}
    const void* entry() const;
    std::shared_ptr<const Doc> doc_;
    uint32_t v_ = kMissing;
};

}  // namespace engine::json
