// One entry of the persistent dictionary data: a text value under a text key.
#pragma once

#include <string>
#include <utility>

#include "engine/json_record.h"

namespace zorvek {

class GMDictionary {
  public:
    GMDictionary() = default;
    GMDictionary(std::string key, std::string value) : mKey(std::move(key)), mValue(std::move(value)) {}

    const std::string& Key() const { return mKey; }
    void SetKey(std::string key) { mKey = std::move(key); }
    const std::string& Value() const { return mValue; }
    void SetValue(std::string value) { mValue = std::move(value); }

  private:
    std::string mKey;
    std::string mValue;

  public:
    ZV_JSON_RECORD(GMDictionary, mKey, mValue)
};

}  // namespace zorvek
