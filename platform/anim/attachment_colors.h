#pragma once

#include <vector>

#include "platform/base/color.h"
#include "platform/base/ref.h"

namespace engine {

class Component;
class SceneObject;

// The coloured parts below a skeleton (every ColorTarget component of its descendants). Each keeps its own
// colour; what is shown is that colour, with a keyed alpha in place of its own alpha, times the skeleton's
// colour. A colour set from outside since the last write becomes the part's own colour.
class AttachmentColors {
   public:
    void collect(SceneObject& root);
    void begin();
    void setAlpha(const SceneObject& part, float alpha);
    void apply(const Color& tint);

   private:
    struct Part {
        Ref<Component> target;
        Ref<SceneObject> object;
        Color own;
        Color written;
        bool hasWritten = false;
        bool alphaKeyed = false;
        float alpha = 1;
    };
    std::vector<Part> parts_;
};

}  // namespace engine
