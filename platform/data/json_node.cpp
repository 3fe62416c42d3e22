// The JSON parser. nlohmann-json stays inside this file: its SAX parser (exceptions off) fills a compact
// document of our own, which also limits the nesting depth.
#include "platform/data/json_node.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/data/json_writer.h"
#include "platform/data/numbers.h"

namespace engine::json {

// Every value of a document in one array; containers point at runs of their children.
struct Node::Doc {
    enum class Type : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };
    struct Value {
        Type type = Type::Null;
        uint32_t first = 0;  // String: index in strings; Array: offset in items; Object: offset in members
        uint32_t count = 0;  // containers: element count
        union {
            bool b;
            int64_t i;
            uint64_t u;
            double d;
        };
        Value() : i(0) {}
    };
    struct Member {
        uint32_t keyFirst, keyCount, value;
    };
    std::vector<Value> values;
    std::vector<uint32_t> items;
    std::vector<Member> members;
    std::vector<std::string> strings;
    std::string keys;

    std::string_view str(uint32_t first, uint32_t count) const {
        return std::string_view(keys).substr(first, count);
    }
};

namespace {

using Json = nlohmann::json;
using Doc = Node::Doc;

class DocBuilder {
   public:
    explicit DocBuilder(Doc& d) : d_(d) {}

    bool null() { return add(Doc::Value()); }
    bool boolean(bool v) {
        Doc::Value x;
        x.type = Doc::Type::Bool;
        x.b = v;
        return add(x);
    }
    bool number_integer(int64_t v) {
        Doc::Value x;
        x.type = Doc::Type::Int;
        x.i = v;
        return add(x);
    }
    bool number_unsigned(uint64_t v) {
        Doc::Value x;
        if (v <= uint64_t(std::numeric_limits<int64_t>::max())) {
            x.type = Doc::Type::Int;
            x.i = static_cast<int64_t>(v);
        } else {
            x.type = Doc::Type::Uint;
            x.u = v;
        }
        return add(x);
    }
    bool number_float(double v, const std::string&) {
        Doc::Value x;
        x.type = Doc::Type::Float;
        x.d = v;
        return add(x);
    }
    bool string(std::string& s) {
        Doc::Value x;
        x.type = Doc::Type::String;
        x.first = static_cast<uint32_t>(d_.strings.size());
        d_.strings.push_back(std::move(s));
        return add(x);
    }
    bool binary(std::vector<uint8_t>&) { return false; }
    bool start_object(std::size_t) { return open(true); }
    bool key(std::string& k) {
        Frame& f = frames_[depth_ - 1];
        f.pendingKey = static_cast<uint32_t>(d_.keys.size());
        f.pendingKeyLen = static_cast<uint32_t>(k.size());
        d_.keys += k;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        if (error.empty()) {
            byte = position > 0 ? position - 1 : 0;  // the offending character's offset
            error = ex.what();
            // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> the reason.
            if (size_t p = error.find(": "); p != std::string::npos) error = error.substr(p + 2);
        }
        return false;
    }

    bool tooDeep = false;
    size_t byte = 0;
    std::string error;

   private:
    struct Frame {
        bool object;
        uint32_t value;  // the container's index in values
        uint32_t pendingKey = 0, pendingKeyLen = 0;
        std::vector<uint32_t> items;
        std::vector<Doc::Member> members;
    };

    bool add(const Doc::Value& v) {
        uint32_t index = static_cast<uint32_t>(d_.values.size());
        d_.values.push_back(v);
        attach(index);
        return true;
    }
    void attach(uint32_t index) {
        if (depth_ == 0) return;  // the root
        Frame& f = frames_[depth_ - 1];
        if (f.object)
            f.members.push_back({f.pendingKey, f.pendingKeyLen, index});
        else
            f.items.push_back(index);
    }
    bool open(bool object) {
        if (depth_ >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        Doc::Value v;
        v.type = object ? Doc::Type::Object : Doc::Type::Array;
        uint32_t index = static_cast<uint32_t>(d_.values.size());
        d_.values.push_back(v);
        attach(index);
        // Frames are reused by depth, keeping their buffers.
        if (frames_.size() <= depth_) frames_.emplace_back();
        Frame& f = frames_[depth_++];
        f.object = object;
        f.value = index;
        f.items.clear();
        f.members.clear();
        return true;
    }
    bool close() {
        Frame& f = frames_[--depth_];
        Doc::Value& v = d_.values[f.value];
        if (f.object) {
            v.first = static_cast<uint32_t>(d_.members.size());
            v.count = static_cast<uint32_t>(f.members.size());
            d_.members.insert(d_.members.end(), f.members.begin(), f.members.end());
        } else {
            v.first = static_cast<uint32_t>(d_.items.size());
            v.count = static_cast<uint32_t>(f.items.size());
            d_.items.insert(d_.items.end(), f.items.begin(), f.items.end());
        }
        return true;
    }

    Doc& d_;
    std::vector<Frame> frames_;
    size_t depth_ = 0;
};

size_t depthErrorByte(std::string_view text) {
    size_t depth = 0;
    bool inString = false, escape = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) return i;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

void writeValue(Writer& w, const Doc& d, uint32_t index) {
    const Doc::Value& v = d.values[index];
    switch (v.type) {
        case Doc::Type::Null:
            w.null();
            break;
        case Doc::Type::Bool:
            w.value(v.b);
            break;
        case Doc::Type::Int:
            w.value(v.i);
            break;
        case Doc::Type::Uint:
            w.value(v.u);
            break;
        case Doc::Type::Float:
            w.value(v.d);
            break;
        case Doc::Type::String:
            w.value(d.strings[v.first]);
            break;
        case Doc::Type::Array:
            w.beginArray();
            for (uint32_t i = 0; i < v.count; ++i) writeValue(w, d, d.items[v.first + i]);
            w.endArray();
            break;
        case Doc::Type::Object:
            w.beginObject();
            for (uint32_t i = 0; i < v.count; ++i) {
                const Doc::Member& m = d.members[v.first + i];
                w.key(d.str(m.keyFirst, m.keyCount));
                writeValue(w, d, m.value);
            }
            w.endObject();
            break;
    }
}

}  // namespace

Node Node::tryParse(std::string_view text, std::string& error) {
    error.clear();
    if (text.size() > kMaxTextBytes) {
        error = "byte " + std::to_string(kMaxTextBytes) + ": text larger than 16 MiB";
        return {};
    }
    auto doc = std::make_shared<Doc>();
    doc->values.reserve(text.size() / 32 + 1);
    DocBuilder sax(*doc);
    bool ok = Json::sax_parse(text.data(), text.data() + text.size(), &sax,
                              nlohmann::detail::input_format_t::json, true);
    if (!ok || sax.tooDeep || !sax.error.empty() || doc->values.empty()) {
        if (sax.tooDeep)
            error = "byte " + std::to_string(depthErrorByte(text)) + ": nesting deeper than " +
                    std::to_string(kMaxDepth);
        else
            error =
                "byte " + std::to_string(sax.byte) + ": " + (sax.error.empty() ? "invalid JSON" : sax.error);
        return {};
    }
    doc->values.shrink_to_fit();
    return Node(std::move(doc), 0);
}

Node Node::parse(std::string_view text) {
    std::string error;
    Node n = tryParse(text, error);
    if (!error.empty()) log::warning("invalid JSON at " + error);
    return n;
}

const void* Node::entry() const { return v_ == kMissing ? nullptr : &doc_->values[v_]; }

namespace {
const Doc::Value* V(const void* p) { return static_cast<const Doc::Value*>(p); }
bool is(const void* p, Doc::Type t) { return p && V(p)->type == t; }
}  // namespace

bool Node::isNull() const { return is(entry(), Doc::Type::Null); }
bool Node::isObject() const { return is(entry(), Doc::Type::Object); }
bool Node::isArray() const { return is(entry(), Doc::Type::Array); }
bool Node::isString() const { return is(entry(), Doc::Type::String); }
bool Node::isNumber() const {
    const void* e = entry();
    return is(e, Doc::Type::Int) || is(e, Doc::Type::Uint) || is(e, Doc::Type::Float);
}
bool Node::isInteger() const { return is(entry(), Doc::Type::Int) || is(entry(), Doc::Type::Uint); }
bool Node::isBool() const { return is(entry(), Doc::Type::Bool); }

Node Node::operator[](std::string_view key) const {
    if (!isObject()) return {};
    const Doc::Value& v = doc_->values[v_];
    for (uint32_t i = 0; i < v.count; ++i) {
        const Doc::Member& m = doc_->members[v.first + i];
        if (doc_->str(m.keyFirst, m.keyCount) == key) return Node(doc_, m.value);
    }
    return {};
}

Node Node::operator[](size_t index) const {
    if (!isArray()) return {};
    const Doc::Value& v = doc_->values[v_];
    if (index >= v.count) return {};
    return Node(doc_, doc_->items[v.first + index]);
}

size_t Node::count() const { return isArray() || isObject() ? doc_->values[v_].count : 0; }

std::string_view Node::keyAt(size_t index) const {
    if (!isObject() || index >= count()) return {};
    const Doc::Member& m = doc_->members[doc_->values[v_].first + index];
    return doc_->str(m.keyFirst, m.keyCount);
}

Node Node::valueAt(size_t index) const {
    if (!isObject() || index >= count()) return {};
    return Node(doc_, doc_->members[doc_->values[v_].first + index].value);
}

std::string Node::value() const {
    const void* e = entry();
    if (!e) return {};
    const Doc::Value& v = *V(e);
    switch (v.type) {
        case Doc::Type::String:
            return doc_->strings[v.first];
        case Doc::Type::Bool:
            return v.b ? "true" : "false";
        case Doc::Type::Int:
            return std::to_string(v.i);
        case Doc::Type::Uint:
            return std::to_string(v.u);
        case Doc::Type::Float:
            return formatDouble(v.d);
        case Doc::Type::Array:
        case Doc::Type::Object: {
            Writer w;
            writeValue(w, *doc_, v_);
            return w.take();
        }
        default:
            return {};
    }
}

int64_t Node::asInt() const {
    const void* e = entry();
    if (!e) return 0;
    const Doc::Value& v = *V(e);
    switch (v.type) {
        case Doc::Type::Int:
            return v.i;
        case Doc::Type::Uint:
            return std::numeric_limits<int64_t>::max();
        case Doc::Type::Float:
            if (!std::isfinite(v.d)) return 0;
            if (v.d >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (v.d <= -9.2e18) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(v.d);
        case Doc::Type::String:
            return parseInt64(doc_->strings[v.first]).value_or(0);
        default:
            return 0;
    }
}

double Node::asFloat() const {
    const void* e = entry();
    if (!e) return 0;
    const Doc::Value& v = *V(e);
    switch (v.type) {
        case Doc::Type::Int:
            return static_cast<double>(v.i);
        case Doc::Type::Uint:
            return static_cast<double>(v.u);
        case Doc::Type::Float:
            return v.d;
        case Doc::Type::String:
            return parseDouble(doc_->strings[v.first]).value_or(0);
        default:
            return 0;
    }
}

bool Node::asBool() const {
    const void* e = entry();
    if (!e) return false;
    const Doc::Value& v = *V(e);
    if (v.type == Doc::Type::Bool) return v.b;
    if (isNumber()) return asFloat() != 0;
    if (v.type == Doc::Type::String) return doc_->strings[v.first] == "true";
    return false;
}

std::vector<Node> Node::asArray() const {
    std::vector<Node> out;
    size_t n = isArray() ? count() : 0;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back((*this)[i]);
    return out;
}

bool Node::getBool(bool& out) const {
    if (!isBool()) return false;
    out = V(entry())->b;
    return true;
}

bool Node::getInt64(int64_t& out) const {
    const void* e = entry();
    if (!e) return false;
    const Doc::Value& v = *V(e);
    if (v.type == Doc::Type::Int) {
        out = v.i;
        return true;
    }
    if (v.type == Doc::Type::Float) {
        if (!std::isfinite(v.d) || std::floor(v.d) != v.d || v.d < -9.2e18 || v.d > 9.2e18) return false;
        out = static_cast<int64_t>(v.d);
        return true;
    }
    return false;
}

bool Node::getDouble(double& out) const {
    if (!isNumber()) return false;
    out = asFloat();
    return true;
}

const std::string* Node::string() const {
    if (!isString()) return nullptr;
    return &doc_->strings[doc_->values[v_].first];
}

}  // namespace engine::json
