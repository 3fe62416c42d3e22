/*
 * Gives mesh holders generated meshes of their own, draws debug arcs, and keeps lookup tables of
 * field attributes. Ownership of a mesh is read from its name alone: a common prefix marks it as
 * generated, and the object's name plus the holder's instance id tell whose it is. The attribute
 * setters and finders meet in one static map per attribute type, keyed by type and field name.
 */
#include "terrain/ProceduralMeshUtil.h"

#include <cmath>
#include <map>

#include "platform/base/math.h"
#include "platform/render/debug_draw.h"
#include "platform/scene/scene_object.h"
#include "terrain/RestoreMesh.h"

namespace game {

bool ProceduralMeshUtil::IsProceduralMesh(const engine::MeshHolder* holder) {
    return holder && holder->mesh && holder->mesh->name.starts_with(prefix);
}

std::string ProceduralMeshUtil::GetProceduralName(const engine::MeshHolder* holder) {
    if (!holder) return prefix;
    return prefix + holder->object().name() + "_" + std::to_string(holder->instanceId());
}

bool ProceduralMeshUtil::IsOwnProceduralMesh(const engine::MeshHolder* holder) {
    return holder && holder->mesh && holder->mesh->name == GetProceduralName(holder);
}

// A generated mesh named for another holder is copied too, so two holders pointing at the same one
// stop changing each other's vertices. Renaming the object changes the expected name, so the next
// call makes a fresh copy.
void ProceduralMeshUtil::EnsureProceduralMesh(engine::MeshHolder* holder, bool keepRestore) {
    if (!holder) return;
    if (!IsProceduralMesh(holder)) {
        if (keepRestore) {
            RestoreMesh* restore = holder->object().get<RestoreMesh>();
            if (!restore) restore = holder->object().add<RestoreMesh>();
            // Taken before an empty mesh is created below, so a holder that had none is remembered
            // as null.
            restore->_originalMesh = holder->mesh;
        }
        if (!holder->mesh) holder->mesh = engine::Mesh::create();
    } else if (IsOwnProceduralMesh(holder)) {
        return;
    }
    holder->mesh = engine::Mesh::copy(*holder->mesh);
    holder->mesh->name = GetProceduralName(holder);
}

int DrawArc(const engine::Vec3& center, float radius, float middleDegrees, float arcDegrees) {
    // One line per 0.4 units of arc, rounded down: radius 1 over 90 degrees is 1.57 long and gets
    // 3 lines of 30 degrees. An arc shorter than 0.4 draws nothing and returns 0.
    int segments = engine::math::truncInt(radius * 2 * engine::math::kPi * (arcDegrees / 360.f) / 0.4f);
    if (segments <= 0) return 0;
    float step = arcDegrees * engine::math::kDeg2Rad / static_cast<float>(segments);
    float angle = (middleDegrees - arcDegrees / 2) * engine::math::kDeg2Rad;
    for (int i = 0; i < segments; ++i) {
        engine::Vec3 a = center + engine::Vec3{std::cos(angle), 0, std::sin(angle)} * radius;
        engine::Vec3 b = center + engine::Vec3{std::cos(angle + step), 0, std::sin(angle + step)} * radius;
        engine::debug::line(a, b);
        angle += step;
    }
    return segments;
}

int DrawCircle(const engine::Vec3& center, float radius) { return DrawArc(center, radius, 0, 360); }

namespace {
template <class A>
std::map<std::string, A, std::less<>>& table() {
    // Built on first use, so a setter may run during static initialisation of another source file.
    static std::map<std::string, A, std::less<>> t;
    return t;
}
std::string keyOf(std::string_view type, std::string_view field) {
    return std::string(type) + "." + std::string(field);
}
}  // namespace

void setLimitPair(std::string_view typeName, std::string_view field, LimitPairAttribute limits) {
    table<LimitPairAttribute>()[keyOf(typeName, field)] = limits;
}

const LimitPairAttribute* findLimitPair(std::string_view typeName, std::string_view field) {
    auto& t = table<LimitPairAttribute>();
    auto it = t.find(keyOf(typeName, field));
    // Map nodes do not move, so the pointer stays good as more limits are added; setting the same
    // field again changes the value it points to.
    return it == t.end() ? nullptr : &it->second;
}

void setLabel(std::string_view typeName, std::string_view field, LabelAttribute label) {
    table<LabelAttribute>()[keyOf(typeName, field)] = std::move(label);
}

const LabelAttribute* findLabel(std::string_view typeName, std::string_view field) {
    auto& t = table<LabelAttribute>();
    auto it = t.find(keyOf(typeName, field));
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace game
