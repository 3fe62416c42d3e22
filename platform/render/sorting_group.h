#pragma once

#include <string>

#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace engine {

// The renderers under an enabled group sort as one unit by the group's layer and order and are drawn
// contiguously; inside it they sort by their own keys. Nested groups compare level by level, outermost first.
class SortingGroup : public ComponentT<SortingGroup> {
   public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void declareFields(Fields<SortingGroup>& f) {
        f("sortingLayerName", &SortingGroup::sortingLayerName);
        f("sortingOrder", &SortingGroup::sortingOrder);
    }
    void onCreate() override;
    int sortingLayerIndex();

   private:
    std::string resolvedLayerName_;
    int resolvedLayer_ = -1;
    uint64_t resolvedGeneration_ = 0;
};

}  // namespace engine
