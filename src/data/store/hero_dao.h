// Data-access object for hero data; it holds nothing yet and exists so features can grow into it.
#pragma once

#include "core/zv_instance.h"

namespace zorvek {

class HeroDao : public ZVInstance<HeroDao> {
  private:
    friend class ZVInstance<HeroDao>;
    HeroDao() = default;
};

}  // namespace zorvek
