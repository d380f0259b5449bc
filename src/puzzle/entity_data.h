// Base data record of a shown entity: serial id, entity-table type id, placement.
#pragma once

#include "engine/math_types.h"

namespace zorvek {

// Owned by whoever shows the entity (as a shared pointer in the show request's user data); the
// entity keeps it while shown.
class EntityData {
  public:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    // A new serial id (EntityExtension::GenerateSerialId).
    explicit EntityData(int typeId);
    virtual ~EntityData() = default;
    EntityData(const EntityData&) = default;
    EntityData& operator=(const EntityData&) = default;

    int Id() const { return m_Id; }
    // Row id of the entity table.
    int TypeId() const { return m_TypeId; }
    // Free for callers.
    int InfoId() const { return mInfoId; }
    void SetInfoId(int infoId) { mInfoId = infoId; }
    engine::Vector3 Position() const { return m_Position; }
    void SetPosition(engine::Vector3 position) { m_Position = position; }
    engine::Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(engine::Quaternion rotation) { m_Rotation = rotation; }

    int m_order = 0;

  private:
    int m_Id = 0;
    int m_TypeId = 0;
    int mInfoId = 0;
    engine::Vector3 m_Position{};
    engine::Quaternion m_Rotation = engine::Quaternion::Identity();
};

}  // namespace zorvek
