// Data-access object for event data; it holds nothing yet and exists so features can grow into it.
#pragma once

#include "core/zv_instance.h"

namespace zorvek {

class EventDao : public ZVInstance<EventDao> {
  private:
    friend class ZVInstance<EventDao>;
    EventDao() = default;
};

}  // namespace zorvek
