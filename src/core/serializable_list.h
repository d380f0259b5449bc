// A list wrapper with one field, `list`, so that lists of lists can be stored in design assets.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

namespace zorvek {

template <typename T>
class SerializableList {
  public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    SerializableList() = default;
    SerializableList(std::initializer_list<T> items) : list(items) {}
    template <std::ranges::input_range Range>
    explicit SerializableList(const Range& items)
        : list(std::ranges::begin(items), std::ranges::end(items)) {}
    // An empty list with room for `capacity` items.
    explicit SerializableList(int capacity) { list.reserve(static_cast<std::size_t>(std::max(capacity, 0))); }

    // Out-of-range indices throw std::out_of_range, as the wrapped list does.
    T& operator[](int index) { return list[Checked(index)]; }
    const T& operator[](int index) const { return list[Checked(index)]; }

    int Count() const { return static_cast<int>(list.size()); }
    bool IsReadOnly() const { return false; }

    void Add(const T& item) { list.push_back(item); }
    void Clear() { list.clear(); }
    bool Contains(const T& item) const { return std::find(list.begin(), list.end(), item) != list.end(); }
    // Copies every item into `array` from `arrayIndex` on; throws when they do not fit.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + list.size()) {
            throw std::out_of_range("SerializableList::CopyTo: destination too small");
        }
        std::copy(list.begin(), list.end(), array.begin() + arrayIndex);
    }
    // Index of the first equal item, or -1.
    int IndexOf(const T& item) const {
        const auto found = std::find(list.begin(), list.end(), item);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }
    // `index` may equal Count (append).
    void Insert(int index, const T& item) {
        if (index < 0 || index > Count()) {
            throw std::out_of_range("SerializableList::Insert: index out of range");
        }
        list.insert(list.begin() + index, item);
    }
    // Removes the first equal item; true if there was one.
    bool Remove(const T& item) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }
    void RemoveAt(int index) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
    void RemoveRange(int index, int count) {
        if (index < 0 || count < 0 || index > Count() - count) {
            throw std::out_of_range("SerializableList::RemoveRange: range out of bounds");
        }
        list.erase(list.begin() + index, list.begin() + index + count);
    }

    iterator begin() { return list.begin(); }
    iterator end() { return list.end(); }
    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

    friend bool operator==(const SerializableList&, const SerializableList&) = default;

    std::vector<T> list;

  private:
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range("SerializableList: index out of range");
        }
        return static_cast<std::size_t>(index);
    }
};

using IntSerializableList = SerializableList<int>;

}  // namespace zorvek
