#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/ref.h"

namespace engine {

// Components updated by an animation pass, in the order they registered. A pass sees only the components
// that were listed when it began; destroyed ones drop out at the next pass.
template <class T>
class ComponentList {
   public:
    void add(T* c) { items_.emplace_back(c); }

    template <class Fn>
    void forEach(Fn&& fn) {
        const size_t count = items_.size();
        bool holes = false;
        for (size_t i = 0; i < count; ++i) {
            T* c = items_[i].get();
            if (!c) {
                holes = true;
                continue;
            }
            fn(*c);
        }
        if (holes) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    }

    size_t size() const { return items_.size(); }

   private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
