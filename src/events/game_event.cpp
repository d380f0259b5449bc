/*
 * Builds game events and keeps their values in two separate maps, so a key added with AddData is
 * not found by GetLambdaData, nor the reverse.
 */
#include "events/game_event.h"

#include <string>
#include <utility>

namespace zorvek {

namespace {

const std::any& Find(const GameEvent::DataMap& map, std::string_view key) {
    // Static, so the reference returned for an absent key stays valid after the call.
    static const std::any kNone;
    // std::less<> lets the map compare the view itself, without building a std::string.
    const auto found = map.find(key);
    return found != map.end() ? found->second : kNone;
}

}  // namespace

GameEvent GameEvent::Create(int eventType, zorvek::Entity* entity) {
    GameEvent event;
    event.mEventType = eventType;
    event.Entity = entity;
    return event;
}

GameEvent& GameEvent::AddData(std::string_view key, std::any data) {
    mDatas.insert_or_assign(std::string(key), std::move(data));
    return *this;
}

GameEvent& GameEvent::AddLambdaData(std::string_view key, std::any data) {
    mLambdaDatas.insert_or_assign(std::string(key), std::move(data));
    return *this;
}

const std::any& GameEvent::GetData(std::string_view key) const {
    return Find(mDatas, key);
}

const std::any& GameEvent::GetLambdaData(std::string_view key) const {
    return Find(mLambdaDatas, key);
}

}  // namespace zorvek
