// One game event for the trigger engine: its type, the entity concerned and the values it carries.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace zorvek {

class Entity;

class GameEvent {
  public:
    // Values by name, in name order.
    using DataMap = std::map<std::string, std::any, std::less<>>;

    // A new event with no data.
    static GameEvent Create(int eventType, zorvek::Entity* entity);

    // Insert or replace; return the event for chaining.
    GameEvent& AddData(std::string_view key, std::any data);
    GameEvent& AddLambdaData(std::string_view key, std::any data);
    // The value, or an empty one when the key is absent.
    const std::any& GetData(std::string_view key) const;
    const std::any& GetLambdaData(std::string_view key) const;

    int EventType() const { return mEventType; }
    // The named values conditions read.
    const DataMap& LambdaDatas() const { return mLambdaDatas; }

    // The entity concerned; none for events about no entity. Not owned.
    zorvek::Entity* Entity = nullptr;

  private:
    int mEventType = 0;
    // Data for actions.
    DataMap mDatas;
    DataMap mLambdaDatas;
};

}  // namespace zorvek
