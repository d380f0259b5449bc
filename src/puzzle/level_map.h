// A named design asset holding one level layout; its operations act on that layout.
#pragma once

#include <string>

#include "puzzle/level_map_data.h"

namespace zorvek {

class LevelMap {
  public:
    IntSerializableList& operator[](int x) { return Data[x]; }
    const IntSerializableList& operator[](int x) const { return Data[x]; }

    void SetSize() { Data.SetSize(); }
    void RefreshSize() { Data.RefreshSize(); }
    void RandomChange() { Data.RandomChange(); }

    std::string Name;  // the asset's name, {0} of the map asset path
    LevelMapData Data;
};

}  // namespace zorvek
