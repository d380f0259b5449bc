// A piece of game data that knows how to save itself.
#pragma once

namespace zorvek {

class IData {
  public:
    virtual ~IData() = default;
    virtual void Save() = 0;
};

}  // namespace zorvek
