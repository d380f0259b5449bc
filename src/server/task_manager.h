// Task tracking of the shared template; this game gives it nothing to do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zv_instance.h"
#include "framework/event/game_event_args.h"

namespace zorvek {

class TaskManager : public ZVInstance<TaskManager> {
  public:
    void ListenEvent(const void* sender, const framework::GameEventArgs& e);
    void AchieveListen(int achieveTaskType, int count);

    std::vector<std::int32_t> HeroIDlist;
    std::vector<std::string> KnobTaskList;
};

}  // namespace zorvek
