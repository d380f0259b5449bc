// The optional preload lists of the preloading procedure: atlases, UI forms and entities by name.
#pragma once

#include <string>
#include <vector>

namespace zorvek {

// All three are empty in this game, so only the data tables are preloaded.
struct PreloadingData {
    static inline std::vector<std::string> PreloadingUIForms;
    static inline std::vector<std::string> PreloadingEntitys;
    static inline std::vector<std::string> PreloadingAtlas;
};

}  // namespace zorvek
