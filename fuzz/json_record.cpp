// Fuzzes the JSON record reader with the records the game reads from its store, the server and the
// native side ("RECORD\nJSON"): what a record reads, it writes back in a form that reads the same.
#include "engine/json_record.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "data/store/gm_dictionary.h"
#include "server/gm_user_data.h"
#include "server/net_array.h"
#include "server/net_bonus_value.h"
#include "server/net_cash_log.h"
#include "server/net_find_value.h"
#include "server/net_int_value.h"
#include "server/net_login_data.h"
#include "server/net_lottery_value.h"
#include "server/net_player_data.h"
#include "server/net_string_value.h"
#include "server/upload_data.h"
#include "support/fuzz_check.h"

namespace zorvek::fuzz {
namespace {

// The first read may normalise the text, so the input is never compared with the output. The
// comparison starts from the first written form, which must survive a second read and write
// unchanged.
template <typename T>
void ReadWriteRead(std::string_view text) {
    T record{};
    // Refused text is no finding; only text a record accepts is held to the round trip.
    if (!engine::FromJson(text, record)) return;
    const std::string written = engine::ToJson(record);
    T again{};
    Check(engine::FromJson(written, again), "a record reads what it writes", written);
    // Comparing the two written texts needs no equality operator on the record types.
    Check(engine::ToJson(again) == written, "a record written, read and written again is unchanged", written);
    // Valid output is demanded only for valid input, which leaves out text that FromJson takes but
    // nlohmann's parser refuses.
    if (nlohmann::json::accept(text)) {
        Check(nlohmann::json::accept(written), "a record read from valid JSON writes valid JSON", written);
    }
}

using Reader = void (*)(std::string_view text);

// The two class templates are each read with one element type: NetArray with NetCashLog,
// UploadData with GMUserData.
constexpr std::pair<std::string_view, Reader> kRecords[] = {
    {"GMUserData", &ReadWriteRead<GMUserData>},       {"GMDictionary", &ReadWriteRead<GMDictionary>},
    {"NetPlayerData", &ReadWriteRead<NetPlayerData>}, {"NetBonusValue", &ReadWriteRead<NetBonusValue>},
    {"NetCashLog", &ReadWriteRead<NetCashLog>},       {"NetArray", &ReadWriteRead<NetArray<NetCashLog>>},
    {"NetIntValue", &ReadWriteRead<NetIntValue>},     {"NetStringValue", &ReadWriteRead<NetStringValue>},
    {"NetLoginData", &ReadWriteRead<NetLoginData>},   {"NetLotteryValue", &ReadWriteRead<NetLotteryValue>},
    {"NetFindValue", &ReadWriteRead<NetFindValue>},   {"UploadData", &ReadWriteRead<UploadData<GMUserData>>},
};

}  // namespace
}  // namespace zorvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvek::fuzz;
    std::string_view record;
    std::string_view text;
    if (!SplitFirstLine(AsText(data, size), record, text)) return 0;
    for (const auto& [name, read] : kRecords) {
        // Names match whole and by case: "NetIntValue\n{}" hands "{}" to that reader alone, and an
        // unknown name runs none.
        if (name == record) read(text);
    }
    return 0;
}
