// Plain single instance per type, created with its default constructor on first use.
#pragma once

namespace zorvek {

// T derives from Singleton<T>; a non-public default constructor needs `friend class Singleton<T>;`.
template <typename T>
class Singleton {
  public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        static T instance;
        return instance;
    }

  protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace zorvek
