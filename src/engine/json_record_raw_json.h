// A record member holding any JSON value as text: read as it stands, written as it stands.
#pragma once

#include <string>

namespace engine::json {

struct RawJson {
    // The value's JSON text; empty means no value and is written as null.
    std::string mText;

    friend bool operator==(const RawJson& a, const RawJson& b) = default;
};

}  // namespace engine::json
