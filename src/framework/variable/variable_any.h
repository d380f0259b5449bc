// Reads a plain value out of framework user data (std::any) that may hold it boxed or plain.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/variable/variable.h"

namespace framework {

// The value when `data` holds a T, a Variable<T>, or a non-null pointer (raw or shared) to a
// Variable<T>; nothing when it is empty or holds anything else. No conversions between types:
// an int is not a bool.
template <typename T>
std::optional<T> ReadAny(const std::any& data) {
    if (const T* plain = std::any_cast<T>(&data)) return *plain;
    const Variable<T>* boxed = std::any_cast<Variable<T>>(&data);
    if (boxed == nullptr) {
        if (auto* const* raw = std::any_cast<Variable<T>*>(&data)) boxed = *raw;
    }
    if (boxed == nullptr) {
        if (auto* const* raw = std::any_cast<const Variable<T>*>(&data)) boxed = *raw;
    }
    if (boxed == nullptr) {
        if (auto* shared = std::any_cast<std::shared_ptr<Variable<T>>>(&data)) boxed = shared->get();
    }
    if (boxed == nullptr) return std::nullopt;
    return boxed->GetValue();
}

inline std::optional<bool> ReadBool(const std::any& data) {
    return ReadAny<bool>(data);
}
inline std::optional<std::int32_t> ReadInt32(const std::any& data) {
    return ReadAny<std::int32_t>(data);
}
inline std::optional<std::string> ReadString(const std::any& data) {
    return ReadAny<std::string>(data);
}

}  // namespace framework
