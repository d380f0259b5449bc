// What the object-pool module knows of every pool, whatever its object type.
#pragma once

#include <string>
#include <utility>

namespace framework {

class ObjectPoolBase {
  public:
    explicit ObjectPoolBase(std::string name) : m_Name(std::move(name)) {}
    virtual ~ObjectPoolBase() = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return m_Name; }
    // Objects held, spawned or not.
    virtual int Count() const = 0;
    // Objects held and not spawned.
    virtual int CanSpawnCount() const = 0;
    // Most objects held at once.
    virtual int Capacity() const = 0;
    // Lowering it releases unspawned objects beyond it; negative values count as 0.
    virtual void SetCapacity(int capacity) = 0;
    // Destroys every unspawned object.
    virtual void ReleaseAllUnused() = 0;

  private:
    std::string m_Name;
};

}  // namespace framework
