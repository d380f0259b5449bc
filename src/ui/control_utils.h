// List splitter for comma-separated texts of templates and tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvek {

class ControlUtils {
  public:
    ControlUtils() = delete;

    // The pieces of data between commas, empty pieces dropped, in order.
    static std::vector<std::string> GetStrList(std::string_view data);
};

}  // namespace zorvek
