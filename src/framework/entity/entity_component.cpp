/*
 * Runs entities through a cycle of loading, shown and pooled. A show request either takes a
 * matching instance from the pool at once or waits in m_Loading until the template arrives, and
 * both ways end in ShowInstance. An entity counts as shown while its group lists it; hiding takes
 * it out of the group and puts its node and pointer into the pool. Logic hooks run in the middle
 * of these steps and may call back into the module, so loops walk copies and state is changed
 * before most hooks. After Shutdown no entity can be shown again.
 */
#include "framework/entity/entity_component.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/template.h"
#include "framework/framework_events.h"

namespace framework {

EntityComponent::EntityComponent(ResourceComponent& resource, EventComponent& event)
    : m_Resource(resource), m_Event(event) {}

EntityComponent::~EntityComponent() {
    // Called from a destructor, this runs this class's Shutdown and not an override in a derived
    // class, whose part is already gone. After an explicit Shutdown it returns at once.
    Shutdown();
}

void EntityComponent::SetInstanceRoot(engine::Node& root) {
    m_InstanceRoot.Set(root);
}

engine::Node& EntityComponent::GetInstanceRoot() const {
    return *m_InstanceRoot.Get();
}

bool EntityComponent::AddEntityGroup(std::string entityGroupName) {
    engine::Node* root = m_InstanceRoot.Get();
    // Besides a bad name, this also refuses after shutdown and when the root node no longer
    // exists.
    if (m_Shutdown || entityGroupName.empty() || HasEntityGroup(entityGroupName) || root == nullptr)
        return false;
    // The node is made first because it needs the name, which the next line moves away. Groups are
    // held by unique_ptr, so the raw pointers that entities keep to them stay good when the vector
    // grows.
    engine::Node& node = *root->CreateChild(entityGroupName);
    m_Groups.push_back(std::make_unique<EntityGroup>(std::move(entityGroupName), node));
    return true;
}

EntityGroup* EntityComponent::GetEntityGroup(std::string_view entityGroupName) const {
    for (const auto& group : m_Groups) {
        if (group->GetName() == entityGroupName) return group.get();
    }
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
    std::vector<EntityGroup*> groups;
    for (const auto& group : m_Groups) groups.push_back(group.get());
    return groups;
}

bool EntityComponent::ShowEntity(int entityId, std::string entityLogicTypeName, std::string entityAssetName,
                                 std::string_view entityGroupName, int priority, std::any userData) {
    if (m_Shutdown) {
        engine::Log::Error("Can not show entity '{0}' after the entity module has shut down.", entityId);
        return false;
    }
    if (entityAssetName.empty()) {
        engine::Log::Error("Entity asset name is invalid.");
        return false;
    }
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (group == nullptr) {
        engine::Log::Error("Entity group '{0}' is not exist.", entityGroupName);
        return false;
    }
    // Ids are checked across all groups and pending loads, which lets the id lookups stop at their
    // first match.
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        engine::Log::Error("Entity id '{0}' is already exist.", entityId);
        return false;
    }
    // The serial tells two requests for one entity id apart. If id 7 is requested (serial 1),
    // cancelled and requested again (serial 2), a late callback for serial 1 finds no entry and
    // cannot complete the second request.
    LoadingEntity request{++m_RequestSerial,          entityId,         std::move(entityLogicTypeName),
                          std::move(entityAssetName), group->GetName(), std::move(userData)};
    // Checked before the pool and the loader, so an unknown class costs no load. The message is
    // built before the request is moved, because it reads the class name from it.
    if (!m_LogicFactory.Has(request.logicTypeName)) {
        const std::string error = "Can not find entity logic class '" + request.logicTypeName + "'.";
        FireFailure(std::move(request), error);
        return false;
    }
    // A pooled instance is shown before this call returns, with a duration of 0 and without a
    // second OnInit.
    if (Entity* pooled = TakePooled(request.assetName, request.logicTypeName)) {
        ShowInstance(*pooled, *group, false, std::move(request), 0.0f);
        return true;
    }
    const int requestSerial = request.requestSerial;
    // The path is copied because the request is moved into m_Loading, and it has to be there
    // before LoadTemplate is called: a callback that ran during the call would otherwise find no
    // entry and be dropped.
    std::string assetName = request.assetName;
    m_Loading.push_back(std::move(request));
    m_Resource.LoadTemplate(
        std::move(assetName), priority, m_Alive,
        [this, requestSerial](const engine::Template& loaded, float duration) {
            OnLoadSuccess(requestSerial, loaded, duration);
        },
        [this, requestSerial](const std::string& errorMessage) {
            OnLoadFailure(requestSerial, errorMessage);
        });
    return true;
}

// Both load callbacks go through here, so a request is completed at most once. Cancelling and
// Shutdown merely erase entries, and a result that comes later ends here with false.
bool EntityComponent::TakeLoading(int requestSerial, LoadingEntity& loading) {
    const auto found = std::ranges::find_if(m_Loading, [requestSerial](const LoadingEntity& entry) {
        return entry.requestSerial == requestSerial;
    });
    if (found == m_Loading.end()) return false;
    loading = std::move(*found);
    m_Loading.erase(found);
    return true;
}

void EntityComponent::OnLoadSuccess(int requestSerial, const engine::Template& entityTemplate,
                                    float duration) {
    LoadingEntity request;
    if (!TakeLoading(requestSerial, request)) return;
    // Groups leave m_Groups only in Shutdown, which empties m_Loading first, so a request that is
    // still listed finds its group.
    EntityGroup& group = *GetEntityGroup(request.groupName);
    std::string error;
    Entity* entity = CreateInstance(entityTemplate, group, request.logicTypeName, error);
    if (entity == nullptr) {
        FireFailure(std::move(request), error);
        return;
    }
    ShowInstance(*entity, group, true, std::move(request), duration);
}

void EntityComponent::OnLoadFailure(int requestSerial, const std::string& errorMessage) {
    LoadingEntity request;
    if (TakeLoading(requestSerial, request)) FireFailure(std::move(request), errorMessage);
}

Entity* EntityComponent::CreateInstance(const engine::Template& entityTemplate, EntityGroup& group,
                                        const std::string& logicTypeName, std::string& error) {
    engine::Node& node = entityTemplate.Instantiate(group.GetNode());
    EntityLogic* logic = m_LogicFactory.Create(logicTypeName, node);
    // The instance already exists under the group's node at this point and must be destroyed, or
    // it would stay in the scene with no entity to own it.
    if (logic == nullptr) {
        node.Destroy();
        error = "Can not find entity logic class '" + logicTypeName + "'.";
        return nullptr;
    }
    Entity& entity = node.AddComponent<Entity>();
    entity.m_Logic = logic;
    entity.m_LogicTypeName = logicTypeName;
    logic->m_Entity = &entity;
    // The node may outlive the module, so the listener holds a weak pointer and tests it before it
    // touches `this`.
    const std::weak_ptr<bool> alive = m_Alive;
    entity.m_DestroyListenerId = node.AddDestroyListener([this, alive](engine::Node& destroyed) {
        if (alive.expired()) return;
        if (Entity* gone = destroyed.GetComponent<Entity>()) Forget(*gone);
    });
    return &entity;
}

Entity* EntityComponent::TakePooled(const std::string& assetName, const std::string& logicTypeName) {
    const auto pooled = m_Pool.find(assetName);
    if (pooled == m_Pool.end()) return nullptr;
    auto& instances = pooled->second;
    // One asset may be pooled with different logic classes, and an instance keeps the class it was
    // created with. If the list holds an X and then a Y, a request for Y skips the X and leaves it
    // there; among equals the one hidden longest ago is taken.
    const auto found = std::ranges::find_if(instances, [&logicTypeName](const Entity* entity) {
        return entity->GetLogicTypeName() == logicTypeName;
    });
    if (found == instances.end()) return nullptr;
    Entity* entity = *found;
    instances.erase(found);
    return entity;
}

void EntityComponent::ShowInstance(Entity& entity, EntityGroup& group, bool isNewInstance,
                                   LoadingEntity request, float duration) {
    engine::Node& node = entity.GetNode();
    // A new instance already sits under the group's node; a pooled one comes back from the pool
    // node. Either way it becomes the last sibling, so the order of nodes follows the order of
    // showing.
    if (node.GetParent() != &group.GetNode()) node.SetParent(group.GetNode(), false);
    node.SetAsLastSibling();
    // Id, asset and group are set before the hooks so that logic can read them in OnInit. The
    // group lists the entity only after OnInit, so lookups by id do not find it during that hook
    // but do during OnShow.
    entity.m_Id = request.entityId;
    entity.m_EntityAssetName = request.assetName;
    entity.m_EntityGroup = &group;
    EntityLogic& logic = entity.GetLogic();
    if (isNewInstance) logic.OnInit(request.userData);
    group.AddEntity(entity);
    logic.m_Available = true;
    logic.OnShow(request.userData);

    // The names and user data are moved out of the request only here, after the hooks have had
    // their use of the user data.
    auto success = std::make_unique<ShowEntitySuccessEventArgs>();
    success->EntityId = request.entityId;
    success->EntityLogicTypeName = std::move(request.logicTypeName);
    success->EntityAssetName = std::move(request.assetName);
    success->EntityGroupName = group.GetName();
    success->Entity = &entity;
    success->Duration = duration;
    success->UserData = std::move(request.userData);
    m_Event.Fire(this, std::move(success));
}

void EntityComponent::FireFailure(LoadingEntity request, const std::string& errorMessage) {
    // Nobody may be listening; the failure must still show up somewhere.
    if (m_Event.Count(ShowEntityFailureEventArgs::EventId) == 0) {
        engine::Log::Warning("Can not show entity '{0}' from '{1}' in entity group '{2}': {3}",
                             request.entityId, request.assetName, request.groupName, errorMessage);
    }
    auto failure = std::make_unique<ShowEntityFailureEventArgs>();
    failure->EntityId = request.entityId;
    failure->EntityLogicTypeName = std::move(request.logicTypeName);
    failure->EntityAssetName = std::move(request.assetName);
    failure->EntityGroupName = std::move(request.groupName);
    failure->ErrorMessage = errorMessage;
    failure->UserData = std::move(request.userData);
    m_Event.Fire(this, std::move(failure));
}

bool EntityComponent::IsLoadingEntity(int entityId) const {
    return std::ranges::any_of(m_Loading,
                               [entityId](const LoadingEntity& entry) { return entry.entityId == entityId; });
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
    std::vector<int> ids;
    for (const LoadingEntity& entry : m_Loading) ids.push_back(entry.entityId);
    return ids;
}

Entity* EntityComponent::GetEntity(int entityId) const {
    for (const auto& group : m_Groups) {
        if (Entity* entity = group->GetEntity(entityId)) return entity;
    }
    return nullptr;
}

Entity* EntityComponent::GetEntity(std::string_view entityAssetName) const {
    for (const auto& group : m_Groups) {
        if (Entity* entity = group->GetEntity(entityAssetName)) return entity;
    }
    return nullptr;
}

std::vector<Entity*> EntityComponent::GetEntities(std::string_view entityAssetName) const {
    std::vector<Entity*> entities;
    for (const auto& group : m_Groups) {
        for (Entity* entity : group->GetEntities(entityAssetName)) entities.push_back(entity);
    }
    return entities;
}

std::vector<Entity*> EntityComponent::GetAllLoadedEntities() const {
    std::vector<Entity*> entities;
    for (const auto& group : m_Groups) {
        for (Entity* entity : group->GetAllEntities()) entities.push_back(entity);
    }
    return entities;
}

// The pointer must still lead to an existing instance, because its fields are read. A pooled
// instance fails on its null group; otherwise the group must list this very object under its id.
bool EntityComponent::IsValidEntity(const Entity* entity) const {
    return entity != nullptr && entity->m_EntityGroup != nullptr &&
           entity->m_EntityGroup->GetEntity(entity->m_Id) == entity;
}

bool EntityComponent::HideEntity(int entityId, std::any userData) {
    if (Entity* entity = GetEntity(entityId)) return HideEntity(*entity, std::move(userData));
    const auto loading = std::ranges::find_if(
        m_Loading, [entityId](const LoadingEntity& entry) { return entry.entityId == entityId; });
    if (loading != m_Loading.end()) {
        // Only the entry is dropped. The load itself is not stopped here, no event is fired, and
        // the user data given to this call goes unused.
        m_Loading.erase(loading);
        return true;
    }
    engine::Log::Warning("Can not find entity '{0}'.", entityId);
    return false;
}

bool EntityComponent::HideEntity(Entity& entity, std::any userData) {
    if (!IsValidEntity(&entity)) {
        engine::Log::Warning("Can not hide entity '{0}': it is not shown.", entity.GetId());
        return false;
    }
    HideInstance(entity, false, userData);
    return true;
}

void EntityComponent::HideAllLoadedEntities(std::any userData) {
    for (Entity* entity : GetAllLoadedEntities()) {
        // Hiding a parent hides its children, and hooks may hide others.
        if (IsValidEntity(entity)) HideInstance(*entity, false, userData);
    }
}

// Expects a shown entity. Children go first and depth first: with C attached to B and B to A,
// hiding A hides C, then B, then A.
void EntityComponent::HideInstance(Entity& entity, bool isShutdown, const std::any& userData) {
    // Each hidden child detaches itself and so erases itself from m_Children, which is why a copy
    // is walked. The validity test passes over children that a hook has hidden in the meantime.
    for (Entity* child : std::vector<Entity*>(entity.m_Children)) {
        if (IsValidEntity(child)) HideInstance(*child, isShutdown, userData);
    }
    // Detaching needs the entity's group to find the node to return to, so it comes before the
    // group is cleared.
    if (entity.m_Parent != nullptr) DetachInstance(entity, userData);
    // Out of the group before OnHide, so hiding this entity again from the hook is refused. It is
    // not pooled yet either, so a show made from the hook cannot pick this instance.
    entity.m_EntityGroup->RemoveEntity(entity);
    entity.m_EntityGroup = nullptr;
    EntityLogic& logic = entity.GetLogic();
    logic.OnHide(isShutdown, userData);
    logic.m_Available = false;
    logic.m_Sequences.StopAll();
    // On shutdown the instance is neither recycled nor pooled; Shutdown destroys its node
    // afterwards.
    if (isShutdown) return;
    logic.OnRecycle();
    entity.GetNode().SetParent(m_InstanceRoot.Pool(), false);
    m_Pool[entity.GetEntityAssetName()].push_back(&entity);
}

bool EntityComponent::AttachEntity(int childEntityId, int parentEntityId,
                                   std::string_view parentTransformPath, std::any userData) {
    Entity* child = GetEntity(childEntityId);
    Entity* parent = GetEntity(parentEntityId);
    if (child == nullptr || parent == nullptr) {
        engine::Log::Warning("Can not attach entity '{0}' to entity '{1}': both must be shown.",
                             childEntityId, parentEntityId);
        return false;
    }
    return AttachEntity(*child, *parent, parentTransformPath, std::move(userData));
}

bool EntityComponent::AttachEntity(Entity& childEntity, Entity& parentEntity,
                                   std::string_view parentTransformPath, std::any userData) {
    bool selfAttach = false;
    // Walks from the new parent up to its topmost ancestor. If A is attached to B, attaching B to
    // A visits A and then B, which is the child, and is refused; attaching an entity to itself is
    // caught at the first step.
    for (const Entity* above = &parentEntity; above != nullptr; above = above->m_Parent) {
        if (above == &childEntity) selfAttach = true;
    }
    engine::Node* parentTransform = parentTransformPath.empty()
                                        ? &parentEntity.GetNode()
                                        : parentEntity.GetNode().Find(parentTransformPath);
    if (!IsValidEntity(&childEntity) || !IsValidEntity(&parentEntity) || selfAttach ||
        parentTransform == nullptr) {
        engine::Log::Warning("Can not attach entity '{0}' to entity '{1}' at '{2}'.", childEntity.GetId(),
                             parentEntity.GetId(), parentTransformPath);
        return false;
    }
    // Attaching again to the same parent also goes through a full detach, with its hooks, and the
    // same user data reaches both pairs of hooks.
    if (childEntity.m_Parent != nullptr) DetachInstance(childEntity, userData);
    childEntity.GetNode().SetParent(*parentTransform, false);
    // Both sides of the link are written before the hooks run, so they see the finished relation.
    // The parent's hook comes first, then the child's.
    childEntity.m_Parent = &parentEntity;
    parentEntity.m_Children.push_back(&childEntity);
    parentEntity.GetLogic().OnAttached(childEntity.GetLogic(), *parentTransform, userData);
    childEntity.GetLogic().OnAttachTo(parentEntity.GetLogic(), *parentTransform, userData);
    return true;
}

bool EntityComponent::DetachEntity(int childEntityId, std::any userData) {
    Entity* child = GetEntity(childEntityId);
    if (child == nullptr || child->m_Parent == nullptr) return false;
    DetachInstance(*child, userData);
    return true;
}

void EntityComponent::DetachChildEntities(int parentEntityId, std::any userData) {
    Entity* parent = GetEntity(parentEntityId);
    if (parent == nullptr) return;
    // Detaching shortens the parent's list, so a copy is walked, and the parent test skips a child
    // that a hook has moved or detached already.
    for (Entity* child : std::vector<Entity*>(parent->m_Children)) {
        if (child->m_Parent == parent) DetachInstance(*child, userData);
    }
}

// Expects a child with a parent and a group. The link is cut on both sides and the node moved back
// before either hook runs, again the parent's first.
void EntityComponent::DetachInstance(Entity& child, const std::any& userData) {
    Entity& parent = *child.m_Parent;
    child.m_Parent = nullptr;
    std::erase(parent.m_Children, &child);
    child.GetNode().SetParent(child.m_EntityGroup->GetNode(), false);
    parent.GetLogic().OnDetached(child.GetLogic(), userData);
    child.GetLogic().OnDetachFrom(parent.GetLogic(), userData);
}

Entity* EntityComponent::GetParentEntity(int childEntityId) const {
    const Entity* child = GetEntity(childEntityId);
    return child == nullptr ? nullptr : child->m_Parent;
}

std::vector<Entity*> EntityComponent::GetChildEntities(int parentEntityId) const {
    const Entity* parent = GetEntity(parentEntityId);
    return parent == nullptr ? std::vector<Entity*>{} : parent->m_Children;
}

// Runs from the node's destroy listener. A child loses its parent but stays shown in its group; if
// its own node is destroyed too, its own listener brings it here.
void EntityComponent::Forget(Entity& entity) {
    if (entity.m_EntityGroup != nullptr) entity.m_EntityGroup->RemoveEntity(entity);
    entity.m_EntityGroup = nullptr;
    if (entity.m_Parent != nullptr) std::erase(entity.m_Parent->m_Children, &entity);
    entity.m_Parent = nullptr;
    for (Entity* child : entity.m_Children) child->m_Parent = nullptr;
    entity.m_Children.clear();
    // Every list is searched, which finds nothing for an instance that was shown.
    for (auto& [asset, instances] : m_Pool) std::erase(instances, &entity);
}

void EntityComponent::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Shutdown) return;
    // Ids, so logic may show and hide entities while the module walks them.
    std::vector<int> shown;
    for (const Entity* entity : GetAllLoadedEntities()) shown.push_back(entity->GetId());
    for (const int id : shown) {
        // With 1, 2 and 3 shown, if the logic of 1 hides 2 and shows 4, then 2 is skipped and 4
        // gets its first update in the next call.
        if (Entity* entity = GetEntity(id)) entity->GetLogic().OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

void EntityComponent::Shutdown() {
    if (m_Shutdown) return;
    // Set before any hook runs, so OnHide can neither show a new entity nor add a group while the
    // module is being taken down.
    m_Shutdown = true;
    m_Loading.clear();
    // Instances destroyed elsewhere were already forgotten, so every one listed here exists.
    const std::vector<Entity*> shown = GetAllLoadedEntities();
    // Node references are gathered before hiding, because hooks may destroy nodes, and the loop
    // that destroys them tests each reference first.
    std::vector<engine::Node::Ref> nodes;
    for (const Entity* entity : shown) nodes.emplace_back(&entity->GetNode());
    for (Entity* entity : shown) {
        if (IsValidEntity(entity)) HideInstance(*entity, true, {});
    }
    // Shown entities may live under other modules' nodes; each goes with its own node.
    for (const engine::Node::Ref& node : nodes) {
        if (node && node->GetParent() != nullptr) node->Destroy();
    }
    // The groups' nodes are touched only while the root still exists.
    if (m_InstanceRoot.Get() != nullptr) {
        m_InstanceRoot.DestroyPool();
        for (const auto& group : m_Groups) group->GetNode().Destroy();
    }
    m_Pool.clear();
    // The groups go last, since hiding works through each entity's group pointer.
    m_Groups.clear();
}

}  // namespace framework
