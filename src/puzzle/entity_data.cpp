/*
 * Draws a fresh serial id, then delegates to the two-argument constructor.
 */
#include "puzzle/entity_data.h"

#include "puzzle/entity_extension.h"

namespace zorvek {

EntityData::EntityData(int typeId) : EntityData(EntityExtension::GenerateSerialId(), typeId) {}

}  // namespace zorvek
