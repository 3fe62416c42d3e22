// Prototype or live trees -> the scene and template file format.
#include <unordered_map>

#include "platform/data/field_codec.h"
#include "platform/data/json_writer.h"
#include "platform/data/objects_json.h"

namespace engine {
namespace {

// Packs a handle into one map key with the slot in the upper half: slot 2, generation 5 gives
// 0x0000000200000005. Including the generation keeps a reused slot apart from its earlier holder.
uint64_t handleKey(const HandleTable::Id& id) { return (uint64_t(id.slot) << 32) | id.generation; }

// Lists a tree with parents before children, using its own stack rather than recursion. Children
// are pushed in reverse so that the first one is popped first: for A with children B and C, C then
// B go on, and the result is A, B, C.
void preOrder(const SceneObject* root, std::vector<const SceneObject*>& out) {
    std::vector<const SceneObject*> stack{root};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

// Numbers the objects of all trees first and writes text second, so a reference to an object that
// comes later already finds its id. Objects are written out in full, without "template" or
// "overrides", even if they came from a template.
class ObjectsWriter {
   public:
    explicit ObjectsWriter(int indent) : w_(indent) {
        ctx_.describeRef = [this](const RefBase& ref, bool isObject, RefSpec& out) {
            return describe(ref, isObject, out);
        };
    }

    std::string write(const std::vector<const SceneObject*>& roots) {
        // Numbering runs on across the roots: trees of 3 and 2 objects get ids 1-3 and 4-5. Null
        // roots are passed over here and again when writing.
        int64_t next = 1;
        for (const SceneObject* r : roots) {
            if (!r) continue;
            std::vector<const SceneObject*> all;
            preOrder(r, all);
            for (const SceneObject* o : all) ids_[handleKey(handleOf(o))] = next++;
        }
        w_.beginObject().key("format").value(1).key("objects").beginArray();
        for (const SceneObject* r : roots)
            if (r) object(*r);
        w_.endArray().endObject();
        std::string text = w_.take();
        text += '\n';
        return text;
    }

   private:
    // Describes the target of a reference by id, plus type and index for a component. False means
    // that the target no longer exists or lies outside the trees being written.
    bool describe(const RefBase& ref, bool isObject, RefSpec& out) {
        if (isObject) {
            SceneObject* o = refObject(ref.id);
            if (!o) return false;
            auto it = ids_.find(handleKey(ref.id));
            if (it == ids_.end()) return false;
            out.hasObject = true;
            out.object = it->second;
            return true;
        }
        Component* c = refComponent(ref.id);
        if (!c) return false;
        auto it = ids_.find(handleKey(handleOf(&c->object())));
        if (it == ids_.end()) return false;
        out.hasObject = true;
        out.object = it->second;
        out.component = c->typeName();
        int index = 0;
        // Counts the live components of the same type ahead of this one, as the reader's
        // findComponent does. In A, B, A the last A gets index 1. Both sides must count alike, or
        // references would come back pointing at another component.
        for (auto& other : c->object().components()) {
            if (other.get() == c) break;
            if (!other->destroyed() && other->typeName() == out.component) ++index;
        }
        out.index = index;
        return true;
    }

    void vec3(const char* key, const Vec3& v) {
        w_.key(key).beginArray().value(v.x).value(v.y).value(v.z).endArray();
    }

    void object(const SceneObject& o) {
        w_.beginObject();
        w_.key("id").value(ids_[handleKey(handleOf(&o))]);
        w_.key("name").value(o.name());
        w_.key("tag").value(o.tag());
        w_.key("layer").value(o.layer());
        w_.key("active").value(o.isActiveSelf());
        const Transform& t = o.transform();
        vec3("position", t.localPosition());
        w_.key("rotation");
        // Goes through the field codec for Quat, the same kind the reader uses for "rotation", so
        // both sides agree on its form.
        writeField(*fieldKindOf<Quat>(), &t.localRotation(), w_, ctx_);
        vec3("scale", t.localScale());
        w_.key("components").beginArray();
        for (auto& c : o.components()) {
            // Destroyed components are left out here and in the index count, which keeps the
            // indexes right for the written list.
            if (c->destroyed()) continue;
            w_.beginObject().key("type").value(c->typeName()).key("enabled").value(c->enabled());
            w_.key("fields");
            writeRecord(*c->type().fields(), c->type().self(c.get()), w_, ctx_);
            w_.endObject();
        }
        w_.endArray();
        w_.key("children").beginArray();
        for (Transform* ch : t.children()) object(ch->object());
        w_.endArray();
        w_.endObject();
    }

    json::Writer w_;
    WriteContext ctx_;
    std::unordered_map<uint64_t, int64_t> ids_;
};

}  // namespace

std::string writeObjectsJson(const std::vector<const SceneObject*>& roots, int indent) {
    return ObjectsWriter(indent).write(roots);
}

}  // namespace engine
