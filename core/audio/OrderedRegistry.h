#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A map whose keys are also kept in order of registration: a key is in the map exactly when it is in the
// list, and walks follow the list.
template <class V>
class OrderedRegistry {
   public:
    bool contains(const std::string& key) const { return map_.count(key) != 0; }
    // The value, or null.
    V* find(const std::string& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    const V* find(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    // A new key goes to the end of the list; a known key keeps its place and gets the new value.
    void set(const std::string& key, V value) {
        auto [it, added] = map_.insert_or_assign(key, std::move(value));
        if (added) names_.push_back(key);
    }
    void remove(const std::string& key) {
        if (map_.erase(key) == 0) return;
        names_.erase(std::find(names_.begin(), names_.end(), key));
    }
    void clear() {
        map_.clear();
        names_.clear();
    }
    bool empty() const { return names_.empty(); }
    size_t size() const { return names_.size(); }
    const std::vector<std::string>& names() const { return names_; }

   private:
    std::unordered_map<std::string, V> map_;
    std::vector<std::string> names_;
};

}  // namespace game
