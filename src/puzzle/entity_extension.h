// Helpers that show and hide the game's entities by data record over the framework's entity module.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "puzzle/art_text_entity_data.h"
#include "puzzle/entity_data.h"
#include "puzzle/guide_entity_data.h"
#include "puzzle/star_score_entity_data.h"
#include "puzzle/ui_effect_entity_data.h"

namespace framework {
class EntityComponent;
}

namespace zorvek {

class Entity;

class EntityExtension {
  public:
    static constexpr std::string_view kUIGroup = "UI";
    static constexpr std::string_view kEffectGroup = "Effect";

    EntityExtension() = delete;

    // -1, -2, -3, ... in the order asked for, process-wide.
    static int GenerateSerialId();

    // Shows the entity of data's type (entity-table row) with the named logic class in a group;
    // the record travels as the show's user data. data.Id on its way, 0 (with a warning) for no
    // record or a type without a row.
    static int ShowEntity(framework::EntityComponent& entityComponent, std::string logicType,
                          std::string_view entityGroup, int priority, std::shared_ptr<EntityData> data);
    // The matching logic class, in group "UI".
    static int ShowEntity(framework::EntityComponent& entityComponent,
                          std::shared_ptr<StarScoreEntityData> data, int priority);
    static int ShowEntity(framework::EntityComponent& entityComponent,
                          std::shared_ptr<ArtTextEntityData> data, int priority);
    static int ShowEntity(framework::EntityComponent& entityComponent, std::shared_ptr<GuideEntityData> data,
                          int priority);
    // UIEffectEntity in group "Effect".
    static int ShowEntity(framework::EntityComponent& entityComponent,
                          std::shared_ptr<UIEffectEntityData> data, int priority);

    static void HideEntity(framework::EntityComponent& entityComponent, Entity& entity);
    // The shown entity's logic, or none.
    static Entity* GetGameEntity(framework::EntityComponent& entityComponent, int entityId);
    static void AttachEntity(framework::EntityComponent& entityComponent, Entity& entity, int ownerId,
                             std::string_view parentTransformPath, std::any userData = {});

  private:
    static inline int s_SerialId = 0;
};

}  // namespace zorvek
