// The entity module: entity groups by name, entities shown from templates by id, pooled and updated.
#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/node.h"
#include "framework/entity/entity.h"
#include "framework/entity/entity_group.h"
#include "framework/entity/entity_logic.h"
#include "framework/event/event_component.h"
#include "framework/framework_component.h"
#include "framework/framework_component_factory.h"
#include "framework/instance/instance_root.h"
#include "framework/resource/resource_component.h"

namespace framework {

// Showing loads the entity template through the resource module (or takes a hidden instance of
// the same asset and logic class from the pool, which shows at once), instantiates it under the
// group's node, makes the named logic class through the registered factories, calls OnInit once
// per instance and then OnShow, and fires ShowEntitySuccessEventArgs; a missing or broken
// template or an unknown logic class fires ShowEntityFailureEventArgs instead. Entity ids are
// chosen by the caller and must be unique among shown and loading entities.
class EntityComponent : public FrameworkComponent {
  public:
    // Both modules must outlive this one.
    EntityComponent(ResourceComponent& resource, EventComponent& event);
    ~EntityComponent() override;

    // The node the group nodes are placed under; until it is set, a node of the module's own.
    // Existing groups move along.
    void SetInstanceRoot(engine::Node& root);
    engine::Node& GetInstanceRoot() const;

    // Entity logic classes by name.
    ComponentFactory<EntityLogic>& GetEntityLogicFactory() { return m_LogicFactory; }
    template <typename T>
    void RegisterEntityLogic(std::string className) {
        m_LogicFactory.Register<T>(std::move(className));
    }

    // Adds a group with its own node (named after the group); false for an empty or taken name.
    bool AddEntityGroup(std::string entityGroupName);
    bool HasEntityGroup(std::string_view entityGroupName) const {
        return GetEntityGroup(entityGroupName) != nullptr;
    }
    EntityGroup* GetEntityGroup(std::string_view entityGroupName) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    std::size_t EntityGroupCount() const { return m_Groups.size(); }

    // False when nothing is on its way: an error is logged for an empty asset path, an unknown
    // group, an id already shown or loading, or after shutdown; an unknown logic class fires the
    // failure event.
    bool ShowEntity(int entityId, std::string entityLogicTypeName, std::string entityAssetName,
                    std::string_view entityGroupName, int priority = 0, std::any userData = {});

    bool IsLoadingEntity(int entityId) const;
    std::vector<int> GetAllLoadingEntityIds() const;

    // Shown entities only.
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    Entity* GetEntity(int entityId) const;
    // The first shown entity with that asset (groups in the order added).
    Entity* GetEntity(std::string_view entityAssetName) const;
    std::vector<Entity*> GetEntities(std::string_view entityAssetName) const;
    std::vector<Entity*> GetAllLoadedEntities() const;
    // Whether the entity is shown (a pointer from an earlier show may name a pooled instance).
    bool IsValidEntity(const Entity* entity) const;

    // Hides a shown entity (its children first, then it leaves its parent; OnHide, its sequences
    // stopped, back to the pool) or cancels one that is still loading; false, with a warning,
    // when the id names neither.
    bool HideEntity(int entityId, std::any userData = {});
    bool HideEntity(Entity& entity, std::any userData = {});
    void HideAllLoadedEntities(std::any userData = {});
    void HideAllLoadingEntities() { m_Loading.clear(); }

    // Places the child's node under the parent's node, or under the node at parentTransformPath
    // below it, leaving an earlier parent first; false, with a warning, when either is not
    // shown, the path leads nowhere, or the child would end up under itself.
    bool AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath = {},
                      std::any userData = {});
    bool AttachEntity(Entity& childEntity, Entity& parentEntity, std::string_view parentTransformPath = {},
                      std::any userData = {});
    // Puts the child back under its group's node; false when it has no parent.
    bool DetachEntity(int childEntityId, std::any userData = {});
    void DetachChildEntities(int parentEntityId, std::any userData = {});
    Entity* GetParentEntity(int childEntityId) const;
    std::vector<Entity*> GetChildEntities(int parentEntityId) const;

    // Per-frame update of the shown entities.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Hides every shown entity (isShutdown true), cancels loads and destroys instances and group
    // nodes; once only.
    void Shutdown() override;

  private:
    struct LoadingEntity {
        int requestSerial = 0;
        int entityId = 0;
        std::string logicTypeName;
        std::string assetName;
        std::string groupName;
        std::any userData;
    };

    void OnLoadSuccess(int requestSerial, const engine::Template& entityTemplate, float duration);
    void OnLoadFailure(int requestSerial, const std::string& errorMessage);
    // Takes the loading entry of requestSerial out; false when it was cancelled.
    bool TakeLoading(int requestSerial, LoadingEntity& loading);
    // Null, with the reason, when the logic class is unknown.
    Entity* CreateInstance(const engine::Template& entityTemplate, EntityGroup& group,
                           const std::string& logicTypeName, std::string& error);
    Entity* TakePooled(const std::string& assetName, const std::string& logicTypeName);
    void ShowInstance(Entity& entity, EntityGroup& group, bool isNewInstance, LoadingEntity request,
                      float duration);
    void HideInstance(Entity& entity, bool isShutdown, const std::any& userData);
    void DetachInstance(Entity& child, const std::any& userData);
    void FireFailure(LoadingEntity request, const std::string& errorMessage);
    // Drops every reference to an instance destroyed from outside, without calling its hooks.
    void Forget(Entity& entity);

    ResourceComponent& m_Resource;
    EventComponent& m_Event;
    // A scene node may die before the module; the module then only forgets its instances.
    InstanceRoot m_InstanceRoot{"Entity Instances", "Entity Pool"};
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::vector<LoadingEntity> m_Loading;
    // Hidden instances by asset path, oldest first.
    std::map<std::string, std::vector<Entity*>, std::less<>> m_Pool;
    ComponentFactory<EntityLogic> m_LogicFactory;
    int m_RequestSerial = 0;
    bool m_Shutdown = false;
    // Callbacks that arrive after the module is gone see it expired.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace framework
