// The object-pool module: named pools of reusable objects, found by name and object type.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/framework_component.h"
#include "framework/object_pool/object_pool.h"
#include "framework/object_pool/object_pool_base.h"

namespace framework {

class ObjectPoolComponent final : public FrameworkComponent {
  public:
    int Count() const { return static_cast<int>(m_Pools.size()); }
    bool HasObjectPool(std::string_view name) const { return m_Pools.contains(name); }

    // Null (with a warning) for an empty name or one already taken.
    template <typename T>
    ObjectPool<T>* CreateObjectPool(std::string name, int capacity, typename ObjectPool<T>::Factory factory) {
        if (!CanCreate(name)) return nullptr;
        auto pool = std::make_unique<ObjectPool<T>>(name, capacity, std::move(factory));
        ObjectPool<T>* created = pool.get();
        m_Pools.emplace(std::move(name), std::move(pool));
        return created;
    }
    // Null when there is no pool of that name holding T objects.
    template <typename T>
    ObjectPool<T>* GetObjectPool(std::string_view name) const {
        return dynamic_cast<ObjectPool<T>*>(GetObjectPoolBase(name));
    }
    ObjectPoolBase* GetObjectPoolBase(std::string_view name) const;
    std::vector<ObjectPoolBase*> GetAllObjectPools() const;
    bool DestroyObjectPool(std::string_view name);
    // Destroys the unspawned objects of every pool.
    void ReleaseAllUnused();

    void Shutdown() override { m_Pools.clear(); }

  private:
    bool CanCreate(const std::string& name) const;

    std::map<std::string, std::unique_ptr<ObjectPoolBase>, std::less<>> m_Pools;
};

}  // namespace framework
