/*
 * Converts C++ fields to and from JSON by walking their FieldKind descriptions. readField and
 * writeField switch on the category: references, enums, sequences and records are handled here,
 * and other values go to a codec looked up by C++ type. Records and sequences recurse, while
 * ReadContext tracks the JSON pointer so that a problem deep inside is reported at its exact
 * place. The codec table and the problem sinks are shared by the whole process, and built-in
 * codecs are added on the first registration or lookup.
 */
#include "platform/data/field_codec.h"

#include <map>
#include <unordered_map>

#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/type_registry.h"

namespace engine {

// builtin_codecs.cpp
void registerBuiltinFieldKinds(void (*put)(std::type_index, FieldCodec));

namespace {

// A function-local static is built on first use, so a registration made during static
// initialization of another source file finds the table ready.
std::unordered_map<std::type_index, FieldCodec>& codecs() {
    static std::unordered_map<std::type_index, FieldCodec> m;
    return m;
}

// Ordered by token, and tokens only grow, so sinks run in the order they were added.
std::map<int, std::function<void(const ContentProblem&)>>& sinks() {
    static std::map<int, std::function<void(const ContentProblem&)>> m;
    return m;
}

// The static initializer runs its lambda once. It writes to codecs() directly because
// registerFieldKind calls back into this function, which would re-enter the static while it is
// still being initialized.
void ensureBuiltins() {
    static bool done = [] {
        registerBuiltinFieldKinds([](std::type_index t, FieldCodec c) { codecs()[t] = std::move(c); });
        return true;
    }();
    (void)done;
}

// Adds one JSON Pointer segment, escaping the two special characters: "a/b~c" becomes "/a~1b~0c".
// Working one character at a time keeps the '~' of an escape from being escaped again.
void appendPointerToken(std::string& out, std::string_view key) {
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

}  // namespace

void reportContentProblem(log::Kind kind, std::string_view file, std::string_view pointer,
                          std::string_view reason) {
    std::string line(file);
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += reason;
    if (!sinks().empty()) {  // before the log line, so a sink can tell its own lines apart
        ContentProblem p{kind, std::string(file), std::string(pointer.empty() ? "/" : pointer),
                         std::string(reason)};
        // Iterating a copy lets a sink add or remove sinks while it runs; the change applies from
        // the next problem on.
        auto snapshot = sinks();
        for (auto& [token, fn] : snapshot) fn(p);
    }
    log::write(kind, line);
}

// The first token is 1 and removed tokens are not handed out again, so a stale token cannot remove
// a newer sink.
int addContentProblemSink(std::function<void(const ContentProblem&)> sink) {
    static int next = 0;
    sinks()[++next] = std::move(sink);
    return next;
}
void removeContentProblemSink(int token) { sinks().erase(token); }

// Each push records the pointer's length and pop cuts back to it. With "/items", push(2) marks 6
// and gives "/items/2"; pop restores "/items". Every push needs a matching pop, on failure too, or
// later problems are reported at the wrong place.
void ReadContext::push(std::string_view key) {
    marks_.push_back(pointer_.size());
    appendPointerToken(pointer_, key);
}
void ReadContext::push(size_t index) {
    marks_.push_back(pointer_.size());
    pointer_ += '/';
    pointer_ += std::to_string(index);
}
void ReadContext::pop() {
    if (marks_.empty()) return;
    pointer_.resize(marks_.back());
    marks_.pop_back();
}
// Unlike warn, this counts towards failures. That count is how a caller of a non-strict read can
// tell that a nested value was rejected, since readField may still return true.
bool ReadContext::fail(std::string_view reason) {
    ++failures;
    reportContentProblem(log::Kind::Warning, file, pointer_, reason);
    return false;
}
void ReadContext::warn(std::string_view reason) {
    reportContentProblem(log::Kind::Warning, file, pointer_, reason);
}

void registerFieldKind(std::type_index type, FieldCodec codec) {
    // Built-ins go in first, so a codec registered here for the same type replaces the built-in
    // one instead of being overwritten by it later.
    ensureBuiltins();
    codecs()[type] = std::move(codec);
}

// The pointer stays valid as more codecs are added, since unordered_map does not move its
// elements. Registering the same type again changes the codec behind it.
const FieldCodec* findFieldCodec(std::type_index type) {
    ensureBuiltins();
    auto it = codecs().find(type);
    return it == codecs().end() ? nullptr : &it->second;
}

// Tells whether a kind can be handled all the way down: a sequence needs it of its element and a
// record of each field. References and enums need no registered codec.
bool hasCodec(const FieldKind& kind) {
    switch (kind.category) {
        case FieldKind::Category::Ref:
        case FieldKind::Category::Enum:
            return true;
        case FieldKind::Category::Sequence:
            return kind.element && hasCodec(*kind.element);
        case FieldKind::Category::Record: {
            const FieldList* list = kind.record ? kind.record() : nullptr;
            if (!list) return false;
            for (auto& f : list->fields)
                if (!hasCodec(*f.kind)) return false;
            return true;
        }
        case FieldKind::Category::Value:
            // typeid(void) marks an unset codec type, in which case the field's own type is the
            // key. readField and writeField choose the key the same way.
            return findFieldCodec(kind.codec != typeid(void) ? kind.codec : kind.type) != nullptr;
    }
    return false;
}

bool readRefSpec(const json::Node& in, RefSpec& out, ReadContext& ctx) {
    if (!in.isObject()) return ctx.fail("expected a reference object or null");
    // Filled locally and moved out at the end, so a failure leaves the caller's spec as it was.
    RefSpec spec;
    if (json::Node o = in["object"]; !o.isMissing()) {
        if (!o.getInt64(spec.object) || !o.isInteger())
            return ctx.fail("reference \"object\" must be an integer id");
        spec.hasObject = true;
    }
    if (json::Node p = in["path"]; !p.isMissing()) {
        if (!p.string()) return ctx.fail("reference \"path\" must be a string");
        spec.path = *p.string();
        spec.hasPath = true;
    }
    if (json::Node c = in["component"]; !c.isMissing()) {
        if (!c.string()) return ctx.fail("reference \"component\" must be a type name");
        spec.component = *c.string();
    }
    if (json::Node i = in["index"]; !i.isMissing()) {
        int64_t v = 0;
        if (!i.getInt64(v) || v < 0 || v > 1000000)
            return ctx.fail("reference \"index\" must be a small integer");
        spec.index = static_cast<int>(v);
    }
    if (!spec.hasObject && !spec.hasPath) return ctx.fail("a reference needs \"object\" or \"path\"");
    out = std::move(spec);
    return true;
}

// Leaves out an empty component and index 0, the defaults readRefSpec starts from, so {"object":
// 7} reads back to the same spec.
void writeRefSpec(json::Writer& w, const RefSpec& spec) {
    w.beginInlineObject();
    if (spec.hasObject) w.key("object").value(spec.object);
    if (spec.hasPath) w.key("path").value(spec.path);
    if (!spec.component.empty()) w.key("component").value(spec.component);
    if (spec.index > 0) w.key("index").value(spec.index);
    w.endObject();
}

bool readField(const FieldKind& kind, const json::Node& in, void* out, ReadContext& ctx) {
    switch (kind.category) {
        case FieldKind::Category::Ref: {
            RefBase& ref = *static_cast<RefBase*>(out);
            if (in.isNull()) {
                ref.id = {};
                return true;
            }
            RefSpec spec;
            if (!readRefSpec(in, spec, ctx)) return false;
            ref.id = {};
            // The handle is empty until deferRef's owner resolves it. It is passed by reference to
            // be filled later, so the field must stay at its address until then.
            if (ctx.deferRef) ctx.deferRef(ref, kind.refIsObject, kind.refAccepts, spec);
            return true;
        }
        case FieldKind::Category::Enum: {
            int64_t v = 0;
            if (const std::string* s = in.string()) {
                const EnumNames* names = enumNames(kind.type);
                bool found = false;
                if (names)
                    for (auto& [n, value] : *names)
                        if (n == *s) {
                            v = value;
                            found = true;
                            break;
                        }
                if (!found) return ctx.fail("unknown value name '" + *s + "'");
            } else if (!in.getInt64(v)) {
                // An integer is stored without being matched to a name, which lets the number
                // writeField emits for an unnamed value read back.
                return ctx.fail("expected a value name or an integer");
            }
            kind.setInt(out, v);
            return true;
        }
        case FieldKind::Category::Sequence: {
            if (!in.isArray()) return ctx.fail("expected an array");
            size_t n = in.count();
            if (kind.fixedSize) {
                size_t have = kind.size(out);
                if (n != have) return ctx.fail("expected an array of " + std::to_string(have) + " elements");
            } else {
                // Sized once before the first element is read: growing it later could move
                // elements whose handles were already given to deferRef.
                kind.resize(out, n);
            }
            bool ok = true;
            for (size_t i = 0; i < n; ++i) {
                ctx.push(i);
                bool e = readField(*kind.element, in[i], kind.at(out, i), ctx);
                ctx.pop();
                if (!e) {
                    ok = false;
                    if (ctx.strict) return false;
                }
            }
            // Outside strict mode a bad element does not fail the array; the rest are still read
            // and the failure shows only in ctx.failures. A wrong count for a fixed-size array
            // fails in both modes.
            return ok || !ctx.strict;
        }
        case FieldKind::Category::Record: {
            const FieldList* list = kind.record ? kind.record() : nullptr;
            if (!list) return ctx.fail("record without fields");
            return readRecord(*list, in, out, ctx);
        }
        case FieldKind::Category::Value: {
            std::type_index key = kind.codec != typeid(void) ? kind.codec : kind.type;
            const FieldCodec* codec = findFieldCodec(key);
            if (!codec || !codec->read) return ctx.fail("this field type has no JSON form");
            void* view = kind.codecView ? kind.codecView(out) : out;
            return codec->read(in, view, ctx, kind);
        }
    }
    return false;
}

bool readRecord(const FieldList& list, const json::Node& in, void* self, ReadContext& ctx) {
    if (!in.isObject()) return ctx.fail("expected an object");
    bool ok = true;
    for (const Field& f : list.fields) {
        json::Node v = in[f.name];
        // A null here keeps the field's current value, even for a reference. A null inside an
        // array does reach readField, where it empties the handle.
        if (v.isMissing() || v.isNull()) continue;
        ctx.push(f.name);
        bool e = readField(*f.kind, v, f.access(self), ctx);
        ctx.pop();
        if (!e) {
            ok = false;
            if (ctx.strict) return false;
        }
    }
    // Unknown keys are only warned about: they neither add to failures nor change the result, even
    // in strict mode.
    if (ctx.reportUnknownKeys)
        for (size_t i = 0; i < in.count(); ++i)
            if (!list.find(in.keyAt(i))) {
                ctx.push(in.keyAt(i));
                ctx.warn("unknown field '" + std::string(in.keyAt(i)) + "'");
                ctx.pop();
            }
    return ok || !ctx.strict;
}

// Whatever has no JSON form is written as null, so the output stays well formed and, inside a
// record, readRecord skips it on the way back.
void writeField(const FieldKind& kind, const void* in, json::Writer& w, WriteContext& ctx) {
    switch (kind.category) {
        case FieldKind::Category::Ref: {
            const RefBase& ref = *static_cast<const RefBase*>(in);
            RefSpec spec;
            if (!ref.empty() && ctx.describeRef && ctx.describeRef(ref, kind.refIsObject, spec))
                writeRefSpec(w, spec);
            else
                w.null();
            return;
        }
        case FieldKind::Category::Enum: {
            int64_t v = kind.getInt(in);
            if (const EnumNames* names = enumNames(kind.type))
                for (auto& [n, value] : *names)
                    if (value == v) {
                        w.value(n);
                        return;
                    }
            // No name matches this value, so the number itself is written. When several names
            // share a value, the first in the list is used.
            w.value(v);
            return;
        }
        case FieldKind::Category::Sequence: {
            void* p = const_cast<void*>(in);  // at() is non-const; nothing is changed
            size_t n = kind.size(in);
            w.beginArray();
            for (size_t i = 0; i < n; ++i) writeField(*kind.element, kind.at(p, i), w, ctx);
            w.endArray();
            return;
        }
        case FieldKind::Category::Record: {
            const FieldList* list = kind.record ? kind.record() : nullptr;
            if (!list) {
                w.null();
                return;
            }
            writeRecord(*list, in, w, ctx);
            return;
        }
        case FieldKind::Category::Value: {
            std::type_index key = kind.codec != typeid(void) ? kind.codec : kind.type;
            const FieldCodec* codec = findFieldCodec(key);
            if (!codec || !codec->write) {
                w.null();
                return;
            }
            const void* view = kind.codecView ? kind.codecView(const_cast<void*>(in)) : in;
            codec->write(w, view, ctx, kind);
            return;
        }
    }
}

// Writes each field in list order, including those at their default. The const_cast is there
// because access takes a non-const pointer; the fields are only read.
void writeRecord(const FieldList& list, const void* self, json::Writer& w, WriteContext& ctx) {
    w.beginObject();
    for (const Field& f : list.fields) {
        w.key(f.name);
        writeField(*f.kind, f.access(const_cast<void*>(self)), w, ctx);
    }
    w.endObject();
}

}  // namespace engine
