/*
 * Looks up and removes entries in the group's list of entity pointers. Lookups scan that list from
 * the front, so their cost grows with the group's size.
 */
#include "framework/entity/entity_group.h"

#include <algorithm>

#include "framework/entity/entity.h"

namespace framework {

Entity* EntityGroup::GetEntity(int entityId) const {
    const auto found = std::ranges::find_if(
        m_Entities, [entityId](const Entity* entity) { return entity->GetId() == entityId; });
    return found == m_Entities.end() ? nullptr : *found;
}

Entity* EntityGroup::GetEntity(std::string_view entityAssetName) const {
    const auto found = std::ranges::find_if(m_Entities, [entityAssetName](const Entity* entity) {
        return entity->GetEntityAssetName() == entityAssetName;
    });
    return found == m_Entities.end() ? nullptr : *found;
}

// Returns a separate vector, so later changes to the group's list don't affect it; empty when
// nothing matches.
std::vector<Entity*> EntityGroup::GetEntities(std::string_view entityAssetName) const {
    std::vector<Entity*> entities;
    for (Entity* entity : m_Entities) {
        if (entity->GetEntityAssetName() == entityAssetName) entities.push_back(entity);
    }
    return entities;
}

void EntityGroup::RemoveEntity(Entity& entity) {
    // Keeps the order of the remaining entries; the entity itself is not destroyed.
    std::erase(m_Entities, &entity);
}

}  // namespace framework
