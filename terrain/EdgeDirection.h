#pragma once

namespace game {

// The side of a terrain an edge faces. None appears only in override lists: "use the geometry".
enum class EdgeDirection { Top = 0, Left = 1, Right = 2, Bottom = 3, None = 100 };

// Top <-> Bottom, Left <-> Right; None stays.
constexpr EdgeDirection invertDirection(EdgeDirection d) {
    switch (d) {
        case EdgeDirection::Top:
            return EdgeDirection::Bottom;
        case EdgeDirection::Bottom:
            return EdgeDirection::Top;
        case EdgeDirection::Left:
            return EdgeDirection::Right;
        case EdgeDirection::Right:
            return EdgeDirection::Left;
        default:
            return d;
    }
}

// Anything that rebuilds from its object's data when asked.
class IRebuildable {
   public:
    virtual ~IRebuildable() = default;
    virtual void Build(bool fullBuild) = 0;
};

}  // namespace game
