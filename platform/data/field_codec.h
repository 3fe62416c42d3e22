#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/scene/fields.h"

namespace engine {

namespace json {
class Node;
class Writer;
}  // namespace json

// One problem found in a content file: the file, a JSON pointer into it and the reason.
struct ContentProblem {
    log::Kind kind = log::Kind::Warning;
    std::string file;
    std::string pointer;
    std::string reason;
};
// Logs "file: pointer: reason" and passes the problem to every sink (the content validator adds one).
void reportContentProblem(log::Kind kind, std::string_view file, std::string_view pointer,
                          std::string_view reason);
int addContentProblemSink(std::function<void(const ContentProblem&)> sink);
void removeContentProblemSink(int token);

// A reference as written in a file, before it is resolved.
struct RefSpec {
    bool hasObject = false;
    int64_t object = 0;
    bool hasPath = false;
    std::string path;
    std::string component;  // type name; "" = the first component the field accepts
    int index = 0;          // among the object's components of that type
};

// State of one read: where in which file, how strict, and how references and assets resolve.
class ReadContext {
   public:
    std::string file = "json";
    bool strict = false;             // the first failure rejects the whole read
    bool reportUnknownKeys = false;  // unknown record keys are problems (content files)
    int failures = 0;

    // Deferred references: the objects loader resolves them once every object of the file exists. Null:
    // references read as empty. accepts null: any component.
    std::function<void(RefBase& ref, bool isObject, bool (*accepts)(Component*), const RefSpec& spec)>
        deferRef;
    // Asset references; null: they read as empty.
    std::function<std::shared_ptr<Asset>(const std::string& path, AssetType type)> loadAsset;

    void push(std::string_view key);
    void push(size_t index);
    void pop();
    const std::string& pointer() const { return pointer_; }

    // Reports a problem at the current pointer; returns false so codecs can `return ctx.fail(...)`.
    bool fail(std::string_view reason);
    void warn(std::string_view reason);

   private:
    std::string pointer_;
    std::vector<size_t> marks_;
};

class WriteContext {
   public:
    // Describes a handle for writing; false writes null (targets outside what is written).
    std::function<bool(const RefBase& ref, bool isObject, RefSpec& out)> describeRef;
};

// Reads and writes one C++ value type. read gets a present node (null included: handle types read it as
// empty, others fail); it must leave the value untouched when it fails. The kind is the field's own.
struct FieldCodec {
    std::function<bool(const json::Node& in, void* out, ReadContext& ctx, const FieldKind& kind)> read;
    std::function<void(json::Writer& w, const void* in, WriteContext& ctx, const FieldKind& kind)> write;
};

// Codecs of value types, by the C++ type (FieldKind::type, or FieldKind::codec when set).
void registerFieldKind(std::type_index type, FieldCodec codec);
const FieldCodec* findFieldCodec(std::type_index type);
bool hasCodec(const FieldKind& kind);

bool readField(const FieldKind& kind, const json::Node& in, void* out, ReadContext& ctx);
void writeField(const FieldKind& kind, const void* in, json::Writer& w, WriteContext& ctx);
// A record: an object of its fields. Missing and null keys keep their values; unknown keys are ignored
// (or reported, with reportUnknownKeys).
bool readRecord(const FieldList& list, const json::Node& in, void* self, ReadContext& ctx);
void writeRecord(const FieldList& list, const void* self, json::Writer& w, WriteContext& ctx);

// Reference JSON: {"object": id}, {"object": id, "component": "Type", "index": n}, {"path": "A/B"}, ...
bool readRefSpec(const json::Node& in, RefSpec& out, ReadContext& ctx);
void writeRefSpec(json::Writer& w, const RefSpec& spec);

}  // namespace engine
