/*
 * Turns a data record into a show request for the framework's entity module. The overloads for
 * concrete records pick a logic class name and a group, then funnel into the general ShowEntity,
 * which looks up the asset name in the entity table by the record's type id. The id it returns is
 * the handle that GetGameEntity later resolves to the logic object.
 */
#include "puzzle/entity_extension.h"

#include <utility>

#include "data/tables/asset_utility.h"
#include "data/tables/gm_entity_info.h"
#include "engine/log.h"
#include "framework/data_table/data_table_component.h"
#include "framework/entity/entity.h"
#include "framework/entity/entity_component.h"
#include "puzzle/entity.h"
#include "startup/game_entry.h"

namespace zorvek {

int EntityExtension::GenerateSerialId() {
    // Decrementing first makes the first id -1, which leaves 0 free as ShowEntity's failure
    // result.
    return --s_SerialId;
}

int EntityExtension::ShowEntity(framework::EntityComponent& entityComponent, std::string logicType,
                                std::string_view entityGroup, int priority,
                                std::shared_ptr<EntityData> data) {
    if (data == nullptr) {
        engine::Log::Warning("Data is invalid.");
        return 0;
    }
    const framework::DataTableComponent* tables = GameEntry::DataTable();
    const auto* table = tables != nullptr ? tables->GetDataTable<GMEntityInfo>() : nullptr;
    // A missing table module, a missing table and a missing row all end as a null row, so one
    // check below covers the three.
    const GMEntityInfo* row = table != nullptr ? table->GetDataRow(data->TypeId()) : nullptr;
    if (row == nullptr) {
        engine::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return 0;
    }
    // Read before the call because data is moved away inside it.
    const int entityId = data->Id();
    entityComponent.ShowEntity(entityId, std::move(logicType), AssetUtility::GetEntityAsset(row->AssetName),
                               entityGroup, priority, std::move(data));
    return entityId;
}

int EntityExtension::ShowEntity(framework::EntityComponent& entityComponent,
                                std::shared_ptr<StarScoreEntityData> data, int priority) {
    // The pointer converts to std::shared_ptr<EntityData> here, the exact type Entity::OnShow
    // looks for in its user data.
    return ShowEntity(entityComponent, "StarScoreEntity", kUIGroup, priority, std::move(data));
}

int EntityExtension::ShowEntity(framework::EntityComponent& entityComponent,
                                std::shared_ptr<ArtTextEntityData> data, int priority) {
    return ShowEntity(entityComponent, "ArtTextEntity", kUIGroup, priority, std::move(data));
}

int EntityExtension::ShowEntity(framework::EntityComponent& entityComponent,
                                std::shared_ptr<GuideEntityData> data, int priority) {
    return ShowEntity(entityComponent, "GuideEntity", kUIGroup, priority, std::move(data));
}

int EntityExtension::ShowEntity(framework::EntityComponent& entityComponent,
                                std::shared_ptr<UIEffectEntityData> data, int priority) {
    return ShowEntity(entityComponent, "UIEffectEntity", kEffectGroup, priority, std::move(data));
}

void EntityExtension::HideEntity(framework::EntityComponent& entityComponent, Entity& entity) {
    entityComponent.HideEntity(entity.GetEntity());
}

Entity* EntityExtension::GetGameEntity(framework::EntityComponent& entityComponent, int entityId) {
    framework::Entity* entity = entityComponent.GetEntity(entityId);
    // The cast also gives null when the entity runs a framework logic class that does not derive
    // from this Entity.
    return entity != nullptr ? dynamic_cast<Entity*>(&entity->GetLogic()) : nullptr;
}

void EntityExtension::AttachEntity(framework::EntityComponent& entityComponent, Entity& entity, int ownerId,
                                   std::string_view parentTransformPath, std::any userData) {
    entityComponent.AttachEntity(entity.GetId(), ownerId, parentTransformPath, std::move(userData));
}

}  // namespace zorvek
