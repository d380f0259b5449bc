// A named entity group: its own node and the entities shown in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace framework {

class Entity;

class EntityGroup {
  public:
    EntityGroup(std::string name, engine::Node& node) : m_Name(std::move(name)), m_Node(node) {}
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& GetName() const { return m_Name; }
    // Shown entities are placed under it unless attached or moved by their logic.
    engine::Node& GetNode() const { return m_Node; }

    std::size_t EntityCount() const { return m_Entities.size(); }
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(std::string_view entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    // The first shown entity with that asset, in the order shown; null when none.
    Entity* GetEntity(std::string_view entityAssetName) const;
    std::vector<Entity*> GetEntities(std::string_view entityAssetName) const;
    // In the order shown.
    const std::vector<Entity*>& GetAllEntities() const { return m_Entities; }

  private:
    friend class EntityComponent;

    void AddEntity(Entity& entity) { m_Entities.push_back(&entity); }
    void RemoveEntity(Entity& entity);

    std::string m_Name;
    engine::Node& m_Node;
    std::vector<Entity*> m_Entities;
};

}  // namespace framework
