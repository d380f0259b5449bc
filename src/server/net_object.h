// A value of any type carried as a command's request or reply data, with its JSON form.
#pragma once

#include <any>
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/json_record.h"

namespace zorvek {

// Holds a copy of the value. Handlers read it back with Get<T>(), which gives null for any
// other type. Records (engine::json::Record) have a JSON form; other values have none.
class NetObject {
  public:
    NetObject() = default;

    template <typename T>
    requires(!std::same_as<std::remove_cvref_t<T>, NetObject>)
        NetObject(T&& value)  // NOLINT: converts implicitly, like assigning to an object reference
        : mValue(std::forward<T>(value)), mToJson(&JsonOf<std::remove_cvref_t<T>>) {}

    bool HasValue() const { return mValue.has_value(); }

    template <typename T>
    const T* Get() const {
        return std::any_cast<T>(&mValue);
    }

    // The value's compact JSON; empty when there is no value or it has no JSON form.
    std::string ToJson() const { return mToJson != nullptr ? mToJson(mValue) : std::string(); }

  private:
    template <typename T>
    static std::string JsonOf(const std::any& value) {
        if constexpr (engine::json::Record<T>) {
            return engine::ToJson(*std::any_cast<T>(&value));
        } else {
            return {};
        }
    }

    std::any mValue;
    std::string (*mToJson)(const std::any&) = nullptr;
};

}  // namespace zorvek
