// Small typed value boxes the framework passes around as user data and stores in data nodes.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

namespace framework {

// A value of T that converts implicitly to and from T, so a box reads like the plain value.
template <typename T>
class Variable {
  public:
    using ValueType = T;

    Variable() = default;
    Variable(T value) : m_Value(std::move(value)) {}
    // Lets VarString take a literal directly ("a" would otherwise need two conversions).
    Variable(const char* text) requires std::same_as<T, std::string> : m_Value(text) {}

    operator const T&() const { return m_Value; }

    const T& GetValue() const { return m_Value; }
    void SetValue(T value) { m_Value = std::move(value); }
    // Back to the default value of T.
    void Reset() { m_Value = T{}; }

    bool operator==(const Variable&) const = default;

  private:
    T m_Value{};
};

using VarBoolean = Variable<bool>;
using VarInt32 = Variable<std::int32_t>;
using VarString = Variable<std::string>;

}  // namespace framework
