/*
 * Clones a prototype tree into a second, independent one in two passes. The first pass walks the
 * source with an explicit stack, creates each copy as a prototype, copies its component fields and
 * records which new handle stands for which old one. The second pass visits the references in the
 * copies and redirects those that point to something copied; references to anything else stay as
 * they were.
 */
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/data/objects_json.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

// Slot in the high half, generation in the low: slot 3, generation 2 gives 0x300000002.
uint64_t handleKey(const HandleTable::Id& id) { return (uint64_t(id.slot) << 32) | id.generation; }

class Remap : public RefVisitor {
   public:
    std::unordered_map<uint64_t, HandleTable::Id> map;
    void visit(RefBase& ref, bool, bool (*)(Component*)) override {
        // The key leaves out the epoch, so a reference from another epoch could match an entry by
        // chance.
        if (ref.id.epoch != HandleTable::epoch()) return;
        auto it = map.find(handleKey(ref.id));
        if (it != map.end()) ref.id = it->second;
    }
};

}  // namespace

SceneObject* copyPrototype(const SceneObject* source, SceneObject* parent) {
    if (!source || source->destroyed()) {
        log::error("copyPrototype: the source is empty or destroyed");
        return nullptr;
    }
    World& world = World::current();
    Remap remap;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    std::vector<std::pair<const SceneObject*, SceneObject*>> stack;
    SceneObject* root = world.createPrototype(source->name(), parent);
    stack.emplace_back(source, root);
    while (!stack.empty()) {
        auto [src, dst] = stack.back();
        stack.pop_back();
        pairs.emplace_back(src, dst);
        remap.map[handleKey(handleOf(src))] = handleOf(dst);
        dst->setTag(src->tag());
        dst->setLayer(src->layer());
        if (!src->isActiveSelf()) dst->setActive(false);
        const Transform& st = src->transform();
        dst->transform().setLocalPose(st.localPosition(), st.localRotation(), st.localScale());
        for (auto& sc : src->components()) {
            if (sc->destroyed() || !sc->type().create) continue;
            Component* dc = dst->addByType(sc->type());
            if (!dc) continue;
            dc->setEnabled(sc->enabled());
            const FieldList* fl = sc->type().fields();
            void* s = sc->type().self(sc.get());
            void* d = dc->type().self(dc);
            for (auto& f : fl->fields) f.kind->copy(f.access(d), f.access(s));
            remap.map[handleKey(handleOf(sc.get()))] = handleOf(dc);
        }
        auto& ch = src->transform().children();
        // Children are all created first, in sibling order, then pushed in reverse so that the
        // first is popped first.
        std::vector<SceneObject*> made;
        made.reserve(ch.size());
        for (Transform* c : ch) made.push_back(world.createPrototype(c->object().name(), dst));
        for (size_t i = ch.size(); i-- > 0;) stack.emplace_back(&ch[i]->object(), made[i]);
    }
    // This waits for the full map, since a field may refer to an object that the walk reaches
    // later.
    for (auto& [src, dst] : pairs)
        for (auto& dc : dst->components()) {
            void* d = dc->type().self(dc.get());
            for (auto& f : dc->type().fields()->fields)
                if (f.kind->visitRefs) f.kind->visitRefs(f.access(d), remap);
        }
    return root;
}

}  // namespace engine
