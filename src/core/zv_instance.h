// Base of every service: one lazily created instance per type whose InitData runs once.
#pragma once

#include "core/gm_instance_interface.h"

namespace zorvek {

// T derives from ZVInstance<T>. A T with a non-public default constructor declares
// `friend class ZVInstance<T>;`. The instance is created on the first call of Instance(),
// stored, and only then given its InitData() call, so InitData (and anything it reaches) that
// asks for Instance() gets the object under initialisation instead of making a second one.
// T's constructor must not call Instance() itself; InitData is the place for that.
template <typename T>
class ZVInstance : public GMInstanceInterface {
  public:
    ZVInstance(const ZVInstance&) = delete;
    ZVInstance& operator=(const ZVInstance&) = delete;

    static T& Instance() {
        static T instance;
        static bool initialised = false;
        if (!initialised) {
            // Set first: a nested Instance() call from InitData must not start it again.
            initialised = true;
            instance.InitData();
        }
        return instance;
    }

    // Nothing to load by default; services override it.
    void InitData() override {}

  protected:
    ZVInstance() = default;
    ~ZVInstance() override = default;
};

}  // namespace zorvek
