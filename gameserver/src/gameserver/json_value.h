// The JSON type the server reads and writes: members stay in the order they were written.
#pragma once

#include <nlohmann/json.hpp>

namespace gameserver {

using Json = nlohmann::ordered_json;

}  // namespace gameserver
