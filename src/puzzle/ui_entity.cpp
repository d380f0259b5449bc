/*
 * Lends an entity's node to a form's rectangle while it is shown and takes it back to the entity
 * group on hiding, before the base hide runs.
 */
#include "puzzle/ui_entity.h"

#include "framework/entity/entity_component.h"
#include "framework/entity/entity_group.h"
#include "puzzle/entity_extension.h"
#include "puzzle/ui_entity_data.h"
#include "startup/game_entry.h"

namespace zorvek {

void UIEntity::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    const auto* data = dynamic_cast<const UIEntityData*>(m_EntityData.get());
    // A record of another type and a destroyed parent both give null; the node then stays under
    // its current parent.
    engine::Node* parent = data != nullptr ? data->Parent.Get() : nullptr;
    if (parent != nullptr) {
        GetNode().SetParent(*parent, false);
    }
}

void UIEntity::OnHide(bool isShutdown, const std::any& userData) {
    const framework::EntityComponent* entities = GameEntry::Entity();
    framework::EntityGroup* group =
        entities != nullptr ? entities->GetEntityGroup(EntityExtension::kUIGroup) : nullptr;
    // Without the component or its group the node stays where it is, and the base hide still runs.
    if (group != nullptr && GetNode().GetParent() != nullptr) {
        GetNode().SetParent(group->GetNode(), false);
    }
    Entity::OnHide(isShutdown, userData);
}

}  // namespace zorvek
