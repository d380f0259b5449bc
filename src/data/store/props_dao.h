// Data-access object for props data; it holds nothing yet and exists so features can grow into it.
#pragma once

#include "core/zv_instance.h"

namespace zorvek {

class PropsDao : public ZVInstance<PropsDao> {
  private:
    friend class ZVInstance<PropsDao>;
    PropsDao() = default;
};

}  // namespace zorvek
