// Game-event types that triggers listen to.
#pragma once

namespace zorvek::Constant::EventId {

// Kept from the shared template; nothing in the game raises them.
inline constexpr int A_Event_Init = 10000;
inline constexpr int A_Event_Att = 10100;
inline constexpr int A_Event_Att2 = 10101;
inline constexpr int A_Event_Collision = 10201;
inline constexpr int A_Event_Hero_Collision = 20201;
inline constexpr int A_Event_Enemy_Die = 30301;
inline constexpr int A_Event_AddProp = 6000;
inline constexpr int A_Event_AddBuff = 7000;
inline constexpr int A_Event_AddEffect = 7001;
inline constexpr int A_Event_RemoveBuff = 7100;

}  // namespace zorvek::Constant::EventId
