// A plain screen over everything that tells the player which data table could not be loaded.
#pragma once

#include <string_view>

namespace engine {
class Node;
}

namespace zorvek {

class DataTableErrorScreen {
  public:
    // Drawn above every form and the loading screen, and it takes every tap.
    static constexpr int kSortingOrder = 32000;
    static constexpr const char* kNodeName = "DataTableError";

    DataTableErrorScreen() = delete;

    // Adds the screen under `scene`, or adds the table to the one already shown; the screen's node.
    static engine::Node& Show(engine::Node& scene, std::string_view dataTableName, std::string_view message);
};

}  // namespace zorvek
