// Receives each field of a row, in column order, with its name.
#pragma once

#include <string>
#include <string_view>

#include "data/tables/int_list.h"

namespace zorvek {

class DataFieldVisitor {
  public:
    virtual ~DataFieldVisitor() = default;
    virtual void Visit(std::string_view name, int value) = 0;
    virtual void Visit(std::string_view name, float value) = 0;
    virtual void Visit(std::string_view name, bool value) = 0;
    virtual void Visit(std::string_view name, const std::string& value) = 0;
    virtual void Visit(std::string_view name, const IntList& list) = 0;
};

}  // namespace zorvek
