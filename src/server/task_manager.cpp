/*
 * Defines the two task hooks with empty bodies, so calling them has no effect.
 */
#include "server/task_manager.h"

namespace zorvek {

void TaskManager::ListenEvent(const void*, const framework::GameEventArgs&) {}

void TaskManager::AchieveListen(int, int) {}

}  // namespace zorvek
