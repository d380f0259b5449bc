// Lookup reply of the shared command vocabulary, its data kept as JSON; unused by this game.
#pragma once

#include "engine/json_record.h"
#include "server/net_value.h"

namespace zorvek {

class NetFindValue : public NetValue {
  public:
    engine::json::RawJson mData;

    ZV_JSON_RECORD_DERIVED(NetFindValue, NetValue, mData)
};

}  // namespace zorvek
