// A hash map that also carries parallel key and value lists, the form in which templates store it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace zorvek {

// Whoever loads the lists (a template's named references, a configuration file) fills `_keys`
// and `_values` and then calls OnAfterDeserialize to rebuild the map from them.
template <typename TKey, typename TValue>
class SerializableDictionary : public std::unordered_map<TKey, TValue> {
  public:
    std::vector<TKey> _keys;
    std::vector<TValue> _values;

    // The lists are written by whoever authored them; the map is not copied back.
    void OnBeforeSerialize() {}

    // Clears the map and adds pair i of the lists for i below the shorter list's length. A key that
    // occurs twice is an authoring error: the later pair is rejected and false is returned.
    bool OnAfterDeserialize() {
        this->clear();
        bool unique = true;
        const std::size_t count = std::min(_keys.size(), _values.size());
        for (std::size_t i = 0; i < count; ++i) {
            unique = this->try_emplace(_keys[i], _values[i]).second && unique;
        }
        return unique;
    }
};

}  // namespace zorvek
