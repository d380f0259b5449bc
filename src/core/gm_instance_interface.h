// The one operation every single-instance service offers: load its data right after creation.
#pragma once

namespace zorvek {

class GMInstanceInterface {
  public:
    virtual ~GMInstanceInterface() = default;

    // Runs once, right after the instance was created and stored.
    virtual void InitData() = 0;
};

}  // namespace zorvek
