/*
 * Applies one edit to a level map file. The operation is parsed first, so bad usage is reported
 * before the file is opened; then the JSON is read into a LevelMap, changed and written back. The
 * parsed document is kept beside the map, so that keys the map does not know survive the rewrite.
 */
#include "tools/map_cli.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "engine/random.h"
#include "puzzle/level_map.h"
#include "tools/cli_numbers.h"

namespace zorvek {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Operation = std::function<void(LevelMap&)>;

// The JSON library can hold integers up to the unsigned 64-bit maximum. 9223372036854775808, one
// past the signed maximum, is refused here because reading it as signed would change its value.
bool IsJsonInt64(const OrderedJson& value) {
    return value.is_number_integer() &&
           !(value.is_number_unsigned() &&
             value.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

// Fills data only from the keys present. On false, data may be partly filled, and the caller must
// drop it.
bool ReadLevelMap(const OrderedJson& file, LevelMapData& data) {
    if (!file.is_object()) return false;
    if (file.contains("Map")) {
        if (!file["Map"].is_array()) return false;
        for (const OrderedJson& column : file["Map"]) {
            // Each element is checked before the conversion, which would otherwise cut off
            // fractions and wrap large numbers without an error. Columns may be empty or differ in
            // length.
            if (!column.is_array() || !std::all_of(column.begin(), column.end(), IsJsonInt<OrderedJson>))
                return false;
            data.Map.emplace_back(column.get<std::vector<int>>());
        }
    }
    if (file.contains("TargetScore")) {
        if (!IsJsonInt64(file["TargetScore"])) return false;
        data.TargetScore = file["TargetScore"].get<std::int64_t>();
    }
    if (file.contains("Size")) {
        const OrderedJson& size = file["Size"];
        if (!size.is_array() || size.size() != 2 || !IsJsonInt(size[0]) || !IsJsonInt(size[1])) return false;
        data.Size = {size[0].get<int>(), size[1].get<int>()};
    }
    return true;
}

// Puts data's fields into file (in their places when present) and replaces the file on disk.
bool WriteLevelMap(const std::filesystem::path& path, OrderedJson file, const LevelMapData& data) {
    OrderedJson columns = OrderedJson::array();
    for (const IntSerializableList& column : data.Map) columns.push_back(column.list);
    file["Map"] = std::move(columns);
    file["TargetScore"] = data.TargetScore;
    file["Size"] = {data.Size.x, data.Size.y};
    // The temporary file sits next to the target, as in map.json.tmp, so the rename stays within
    // one directory.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << file.dump() << "\n";
        // Closing flushes the last bytes, so a failed write shows in the stream state before the
        // rename can replace the old file.
        out.close();
        std::error_code error;
        if (out) std::filesystem::rename(temporary, path, error);
        // Both tests are needed: error is also clear when the rename was never tried.
        if (out && !error) return true;
    }
    std::error_code ignored;
    // The result is already a failure, so an error in this cleanup changes nothing.
    std::filesystem::remove(temporary, ignored);
    return false;
}

// The operation the words after FILE ask for; none for bad usage.
std::optional<Operation> ParseOperation(std::string_view name, std::span<const std::string> options) {
    if (name == "resize") {
        // options starts after FILE, so a valid resize leaves exactly three words: --size, X and
        // Y.
        if (options.size() != 3 || options[0] != "--size") return std::nullopt;
        const auto x = ParseNumber<int>(options[1]);
        const auto y = ParseNumber<int>(options[2]);
        if (!x || !y || *x < 0 || *y < 0) return std::nullopt;
        // The size is captured by value, because the operation runs after this function has
        // returned.
        return Operation([size = engine::Vector2Int{*x, *y}](LevelMap& map) {
            map.Data.Size = size;
            map.SetSize();
        });
    }
    if (name == "refresh") {
        if (!options.empty()) return std::nullopt;
        return Operation([](LevelMap& map) { map.RefreshSize(); });
    }
    if (name == "shuffle") {
        // No option means seed 1. Any other wording, or a seed that is not a number, leaves none
        // and becomes a usage problem.
        std::optional<std::uint64_t> seed = 1;
        if (!options.empty()) {
            seed = options.size() == 2 && options[0] == "--seed" ? ParseNumber<std::uint64_t>(options[1])
                                                                 : std::nullopt;
        }
        if (!seed) return std::nullopt;
        return Operation([seed = *seed](LevelMap& map) {
            // Seeded right before the change, so the draws start from the same state for the same
            // seed.
            engine::Random::Seed(seed);
            map.RandomChange();
        });
    }
    return std::nullopt;
}

}  // namespace

int MapCli::Run(std::span<const std::string> args, std::ostream& err,
                const std::function<int(std::string_view problem)>& usage) {
    if (args.size() < 2) return usage("map needs an operation and a FILE");
    const std::optional<Operation> operation = ParseOperation(args[0], args.subspan(2));
    if (!operation) {
        return usage(
            "map operations: resize FILE --size X Y (X, Y >= 0), refresh FILE, shuffle FILE [--seed S]");
    }
    const std::filesystem::path path = args[1];
    std::ifstream in(path);
    if (!in) {
        err << "zorvek-sim: can not read '" << args[1] << "'\n";
        return 1;
    }
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // is tested below.
    const OrderedJson file = OrderedJson::parse(in, nullptr, false);
    // Closed before the write, since some platforms refuse to replace a file that is still open.
    in.close();
    LevelMap map;
    if (file.is_discarded() || !ReadLevelMap(file, map.Data)) {
        err << "zorvek-sim: '" << args[1]
            << "' is not a level map: want {\"Map\":[[int,...],...],\"TargetScore\":int,\"Size\":[x,y]}\n";
        return 1;
    }
    (*operation)(map);
    if (!WriteLevelMap(path, file, map.Data)) {
        err << "zorvek-sim: can not write '" << args[1] << "'\n";
        return 1;
    }
    return 0;
}

}  // namespace zorvek
