// A named pool of reusable objects of one type: spawn, unspawn, and a capacity on what it holds.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/object_pool/object_pool_base.h"

namespace framework {

template <typename T>
class ObjectPool final : public ObjectPoolBase {
  public:
    using Factory = std::function<std::unique_ptr<T>()>;

    ObjectPool(std::string name, int capacity, Factory factory)
        : ObjectPoolBase(std::move(name)), m_Capacity(std::max(capacity, 0)), m_Factory(std::move(factory)) {}

    // An unspawned object if there is one, else a new one from the factory while fewer than
    // Capacity are held; null when the pool is full or the factory gives nothing.
    T* Spawn() {
        for (Entry& entry : m_Objects) {
            if (!entry.spawned) {
                entry.spawned = true;
                return entry.object.get();
            }
        }
        if (Count() >= m_Capacity || !m_Factory) return nullptr;
        std::unique_ptr<T> object = m_Factory();
        if (!object) return nullptr;
        m_Objects.push_back({std::move(object), true});
        return m_Objects.back().object.get();
    }

    // Makes a spawned object of this pool available again; false for any other object.
    bool Unspawn(const T* object) {
        const auto found = std::find_if(m_Objects.begin(), m_Objects.end(), [object](const Entry& entry) {
            return entry.object.get() == object;
        });
        if (found == m_Objects.end() || !found->spawned) return false;
        found->spawned = false;
        Trim();
        return true;
    }

    int Count() const override { return static_cast<int>(m_Objects.size()); }
    int CanSpawnCount() const override {
        return static_cast<int>(std::count_if(m_Objects.begin(), m_Objects.end(),
                                              [](const Entry& entry) { return !entry.spawned; }));
    }
    int Capacity() const override { return m_Capacity; }
    void SetCapacity(int capacity) override {
        m_Capacity = std::max(capacity, 0);
        Trim();
    }
    void ReleaseAllUnused() override {
        std::erase_if(m_Objects, [](const Entry& entry) { return !entry.spawned; });
    }

  private:
    struct Entry {
        std::unique_ptr<T> object;
        bool spawned = false;
    };

    // Releases unspawned objects, oldest first, while more than Capacity are held.
    void Trim() {
        for (auto it = m_Objects.begin(); it != m_Objects.end() && Count() > m_Capacity;) {
            it = it->spawned ? std::next(it) : m_Objects.erase(it);
        }
    }

    int m_Capacity = 0;
    Factory m_Factory;
    std::vector<Entry> m_Objects;
};

}  // namespace framework
