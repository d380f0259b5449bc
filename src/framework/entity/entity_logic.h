// Base of every entity's logic: the hooks the entity module calls, the entity's node and its sequences.
#pragma once

#include <any>

#include "engine/components/component.h"
#include "engine/node.h"
#include "engine/sequence_runner.h"

namespace framework {

class Entity;

// A component on the entity instance's root node, made once per instance from the class named in
// the show request. The module calls OnInit once per instance, then OnShow on every show and
// OnHide on every hide; a hidden instance waits in a pool (OnRecycle) and is shown again without
// a new OnInit. Overrides call the base version first.
class EntityLogic : public engine::Component {
  public:
    // The entity this logic belongs to; valid from OnInit on.
    Entity& GetEntity() const { return *m_Entity; }
    int GetId() const;
    engine::Node& CachedTransform() const { return GetNode(); }
    // Sequences of this entity; every one stops when it is hidden.
    engine::SequenceRunner& Sequences() { return m_Sequences; }

    // True from just before OnShow to just after OnHide.
    bool IsAvailable() const { return m_Available; }
    bool IsVisible() const { return m_Visible; }
    // InternalSetVisible runs only when the value changes, and only while the entity is shown.
    void SetVisible(bool visible);

  protected:
    friend class EntityComponent;

    virtual void OnInit(const std::any& userData);
    // The instance went back to the pool after a hide.
    virtual void OnRecycle();
    // Shows the entity.
    virtual void OnShow(const std::any& userData);
    // Hides the entity; isShutdown when the whole module is shutting down.
    virtual void OnHide(bool isShutdown, const std::any& userData);
    // A child entity was attached under parentTransform (this entity's node or one below it).
    virtual void OnAttached(EntityLogic& childEntity, engine::Node& parentTransform,
                            const std::any& userData);
    virtual void OnDetached(EntityLogic& childEntity, const std::any& userData);
    // This entity was attached to a parent entity.
    virtual void OnAttachTo(EntityLogic& parentEntity, engine::Node& parentTransform,
                            const std::any& userData);
    virtual void OnDetachFrom(EntityLogic& parentEntity, const std::any& userData);
    // Every frame while shown.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Applies visibility; the base (de)activates the node.
    virtual void InternalSetVisible(bool visible);

  private:
    Entity* m_Entity = nullptr;
    engine::SequenceRunner m_Sequences;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace framework
