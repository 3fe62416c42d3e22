#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/data/asset.h"

namespace engine {

// Surface values of colliders (a `.physmat.json` asset: {"friction": 0.4, "bounciness": 0}). A collider
// uses its own material, else its body's, else the project default. Contacts mix friction as
// sqrt(f1 * f2) and take the larger bounciness. Changing a value updates the colliders that use it.
class PhysicsMaterial : public Asset {
   public:
    static constexpr AssetType kType = AssetType::PhysicsMaterial;
    explicit PhysicsMaterial(float friction = 0.4f, float bounciness = 0, std::string path = {});

    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    // Negative or non-finite values are logged and become 0.
    void setFriction(float f);
    void setBounciness(float b);

    // Reads the JSON form; missing keys keep the defaults (0.4, 0); unreadable text gives null with a log
    // line.
    static std::shared_ptr<PhysicsMaterial> fromJson(std::string_view text, std::string path = {});

   private:
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

using PhysicsMaterialRef = AssetRef<PhysicsMaterial>;

}  // namespace engine
