#include "platform/data/json_mapper.h"

#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"

namespace engine::json::detail {

bool readInto(std::string_view text, const FieldKind& kind, void* out, std::string_view what) {
    std::string error;
    Node doc = Node::tryParse(text, error);
    if (doc.isMissing()) {
        log::warning(std::string(what) + ": invalid JSON at " + error);
        return false;
    }
    ReadContext ctx;
    ctx.file = std::string(what);
    ctx.strict = true;
    return readField(kind, doc, out, ctx);
}

std::string writeFrom(const FieldKind& kind, const void* in, int indent) {
    Writer w(indent);
    WriteContext ctx;
    writeField(kind, in, w, ctx);
    return w.take();
}

}  // namespace engine::json::detail
