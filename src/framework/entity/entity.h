// One entity instance of the entity module: its id, asset, group, logic and attachments.
#pragma once

#include <string>
#include <vector>

#include "engine/components/component.h"
#include "engine/node.h"

namespace framework {

class EntityGroup;
class EntityLogic;

// A component on the instance's root node, next to its logic. The values describe the current
// (or last) show; a pooled instance keeps those of its last one.
class Entity : public engine::Component {
  public:
    int GetId() const { return m_Id; }
    // The template's asset path the entity was shown with.
    const std::string& GetEntityAssetName() const { return m_EntityAssetName; }
    const std::string& GetLogicTypeName() const { return m_LogicTypeName; }
    // Null once hidden.
    EntityGroup* GetEntityGroup() const { return m_EntityGroup; }
    EntityLogic& GetLogic() const { return *m_Logic; }
    engine::Node& GetHandle() const { return GetNode(); }

  private:
    friend class EntityComponent;

    int m_Id = 0;
    std::string m_EntityAssetName;
    std::string m_LogicTypeName;
    EntityGroup* m_EntityGroup = nullptr;
    EntityLogic* m_Logic = nullptr;
    Entity* m_Parent = nullptr;
    std::vector<Entity*> m_Children;
    // Lets the module forget an instance that something else destroyed.
    int m_DestroyListenerId = 0;
};

}  // namespace framework
