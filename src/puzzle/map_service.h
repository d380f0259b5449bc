// Loader of designed map files: reads a map asset through the resource module and logs what it holds.
#pragma once

#include <string>

#include "core/zv_instance.h"

namespace zorvek {

// Nothing in the game reads designed maps; this walks a map file for its designers and keeps
// no state between calls.
class MapService : public ZVInstance<MapService> {
  public:
    // Starts an asynchronous load of the map asset named fileName; its contents reach the debug
    // log in a later frame. Every failure (no resource module, missing asset, malformed map) is
    // logged as an error and has no other effect.
    void LoadMapData(const std::string& fileName);

  private:
    friend class ZVInstance<MapService>;
    MapService() = default;
};

}  // namespace zorvek
