/*
 * Looks up, lists, destroys and vets the pools in one name-ordered map that owns them. The
 * header's CreateObjectPool asks CanCreate before it inserts, and its GetObjectPool casts what
 * GetObjectPoolBase finds.
 */
#include "framework/object_pool/object_pool_component.h"

#include "engine/log.h"

namespace framework {

ObjectPoolBase* ObjectPoolComponent::GetObjectPoolBase(std::string_view name) const {
    const auto found = m_Pools.find(name);
    return found == m_Pools.end() ? nullptr : found->second.get();
}

std::vector<ObjectPoolBase*> ObjectPoolComponent::GetAllObjectPools() const {
    std::vector<ObjectPoolBase*> pools;
    for (const auto& [name, pool] : m_Pools) pools.push_back(pool.get());
    return pools;
}

bool ObjectPoolComponent::DestroyObjectPool(std::string_view name) {
    const auto found = m_Pools.find(name);
    if (found == m_Pools.end()) return false;
    // Erasing the entry destroys the pool and every object it holds, spawned ones included, so
    // pointers from its Spawn dangle afterwards.
    m_Pools.erase(found);
    return true;
}

void ObjectPoolComponent::ReleaseAllUnused() {
    for (const auto& [name, pool] : m_Pools) pool->ReleaseAllUnused();
}

bool ObjectPoolComponent::CanCreate(const std::string& name) const {
    if (name.empty() || HasObjectPool(name)) {
        engine::Log::Warning("Object pool name '{0}' is invalid or already exists.", name);
        return false;
    }
    return true;
}

}  // namespace framework
