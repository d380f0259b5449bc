/*
 * Turns the operator's JSON into a checked set of cash rules and answers lookups in it. Load reads
 * a file's bytes and hands them to Parse, which builds the JSON tree and lets a RulesReader walk
 * it part by part, stopping at the first failure. The lookups lean on what the reader enforces:
 * rising bands from 0 and distinct withdrawal ids. Defaults fills the same structure directly,
 * without going through the reader, so its literals have to keep those rules themselves.
 */
#include "gameserver/grant_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace gameserver {
namespace {

using nlohmann::json;

// Held in 64 bits, so that kMaxCents + 1 can be formed as an out-of-range marker without overflow.
constexpr std::int64_t kMaxCents = std::numeric_limits<std::int32_t>::max();

// Reads one part of the file after another; the first problem found is the one reported, named by
// its place in the file ("bands[1].amounts.3").
class RulesReader {
  public:
    std::string mError;

    // Returns false in each case so that a check can report and leave in one return statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (mError.empty()) {
            mError = fmt::format("{}: {}", where, what);
        }
        return false;
    }

    // An object with exactly these members, so a misspelt one is not silently ignored.
    bool Members(const json& value, const std::string& where, std::initializer_list<const char*> keys) {
        if (!value.is_object()) {
            return Fail(where, "must be an object");
        }
        // Missing members are looked for first: once this function has returned true, callers
        // index the const object with these keys, which is undefined in nlohmann::json for a key
        // that is absent.
        for (const char* key : keys) {
            if (!value.contains(key)) {
                return Fail(where, fmt::format("lacks \"{}\"", key));
            }
        }
        for (const auto& [key, member] : value.items()) {
            if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) ==
                keys.end()) {
                return Fail(where, fmt::format("has an unknown member \"{}\"", key));
            }
        }
        return true;
    }

    // Both bounds are inclusive. A number written with a fraction, such as 3.0, is refused even
    // when it is whole. The value is stored before the range check, so after a failure out may
    // hold a refused number.
    bool Integer(const json& value, const std::string& where, std::int64_t low, std::int64_t high,
                 std::int64_t& out) {
        if (!value.is_number_integer()) {
            return Fail(where, "must be an integer");
        }
        // Every bound is a 32-bit count, so a larger unsigned number is simply out of range.
        const bool huge = value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{kMaxCents};
        // An unsigned value beyond the signed 64-bit range would turn negative when converted;
        // kMaxCents + 1 stands in for it and fails the check against high.
        out = huge ? kMaxCents + 1 : value.get<std::int64_t>();
        if (out < low || out > high) {
            return Fail(where, fmt::format("must be between {} and {}", low, high));
        }
        return true;
    }

    bool NonEmptyArray(const json& value, const std::string& where) {
        return value.is_array() && !value.empty() ? true : Fail(where, "must be a list of at least one");
    }

    // The members "1", "2" and "3" go to array places 0, 1 and 2.
    bool Amounts(const json& value, const std::string& where, std::array<GrantRules::Range, 3>& out) {
        if (!Members(value, where, {"1", "2", "3"})) {
            return false;
        }
        for (std::size_t kind = 0; kind < out.size(); ++kind) {
            const std::string key = std::to_string(kind + 1);
            const std::string place = where + "." + key;
            const json& range = value[key];
            if (!range.is_array() || range.size() != 2) {
                return Fail(place, "must be [min, max]");
            }
            // The minimum just read becomes the lower bound of the maximum, so the order of the
            // two calls matters. [5, 3] fails at "[1]" with "must be between 5 and 2147483647",
            // while [5, 5] is a valid fixed amount.
            if (!Integer(range[0], place + "[0]", 1, kMaxCents, out[kind].mMin) ||
                !Integer(range[1], place + "[1]", out[kind].mMin, kMaxCents, out[kind].mMax)) {
                return false;
            }
        }
        return true;
    }

    bool Bands(const json& value, std::vector<GrantRules::Band>& out) {
        if (!NonEmptyArray(value, "bands")) {
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string where = fmt::format("bands[{}]", i);
            GrantRules::Band band;
            // The first band starts at 0 so every player has one; each later one starts higher.
            const std::int64_t low = i == 0 ? 0 : out.back().mFromTotal + 1;
            // With both bounds 0 the first band can only start at 0. After a band from 30 the next
            // must start at 31 or more, which rules out duplicates and keeps the list sorted for
            // BandFor's binary search.
            const std::int64_t high = i == 0 ? 0 : kMaxCents;
            if (!Members(value[i], where, {"fromTotal", "amounts"}) ||
                !Integer(value[i]["fromTotal"], where + ".fromTotal", low, high, band.mFromTotal) ||
                !Amounts(value[i]["amounts"], where + ".amounts", band.mAmounts)) {
                return false;
            }
            out.push_back(band);
        }
        return true;
    }

    // Rows may come in any order, but each id may appear once, since FindWithdrawalAmount returns
    // the first match and would never reach a second row.
    bool WithdrawalAmounts(const json& value, std::vector<GrantRules::WithdrawalAmount>& out) {
        if (!NonEmptyArray(value, "withdrawalAmounts")) {
            return false;
        }
        std::set<int> ids;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string where = fmt::format("withdrawalAmounts[{}]", i);
            std::int64_t id = 0;
            GrantRules::WithdrawalAmount amount;
            if (!Members(value[i], where, {"id", "newPlayersOnly", "cents"}) ||
                !Integer(value[i]["id"], where + ".id", 1, kMaxCents, id) ||
                !Integer(value[i]["cents"], where + ".cents", 1, kMaxCents, amount.mCents)) {
                return false;
            }
            if (!value[i]["newPlayersOnly"].is_boolean()) {
                return Fail(where + ".newPlayersOnly", "must be true or false");
            }
            // The cast loses nothing: Integer has already held the id between 1 and the 32-bit
            // maximum.
            amount.mId = static_cast<int>(id);
            amount.mNewPlayersOnly = value[i]["newPlayersOnly"].get<bool>();
            if (!ids.insert(amount.mId).second) {
                return Fail(where + ".id", fmt::format("{} is listed twice", id));
            }
            out.push_back(amount);
        }
        return true;
    }

    // The && chain fixes the order: the root's members are confirmed before any is indexed, and
    // likewise for dailyCap. A failure midway leaves rules partly filled, so the caller must drop
    // it.
    bool Rules(const json& root, GrantRules& rules) {
        return Members(root, "rules", {"bands", "dailyCap", "doubleWindowSeconds", "withdrawalAmounts"}) &&
               Bands(root["bands"], rules.mBands) &&
               Members(root["dailyCap"], "dailyCap", {"cents", "grants"}) &&
               Integer(root["dailyCap"]["cents"], "dailyCap.cents", 1, kMaxCents, rules.mDailyCapCents) &&
               Integer(root["dailyCap"]["grants"], "dailyCap.grants", 1, kMaxCents, rules.mDailyCapGrants) &&
               Integer(root["doubleWindowSeconds"], "doubleWindowSeconds", 0, kMaxCents,
                       rules.mDoubleWindowSeconds) &&
               WithdrawalAmounts(root["withdrawalAmounts"], rules.mWithdrawalAmounts);
    }
};

}  // namespace

GrantRules GrantRules::Defaults() {
    GrantRules rules;
    // A new player reaches the first new-player withdrawal (30 cents) within two or three levels;
    // past it every band pays less.
    rules.mBands = {
        {0, {{{8, 12}, {8, 12}, {4, 8}}}},
        {30, {{{3, 6}, {3, 6}, {1, 3}}}},
        {1000, {{{2, 4}, {2, 4}, {1, 2}}}},
        {5000, {{{1, 2}, {1, 2}, {1, 1}}}},
    };
    rules.mDailyCapCents = 1000;
    rules.mDailyCapGrants = 100;
    rules.mDoubleWindowSeconds = 600;
    // The values follow the member order id, new players only, cents: {3, false, 10000} is row 3,
    // not limited to new players, for 10000 cents.
    rules.mWithdrawalAmounts = {
        {1, true, 30}, {2, true, 100}, {3, false, 10000}, {4, false, 20000}, {5, false, 50000},
    };
    return rules;
}

// On success error is left as it was, so the returned optional, not the text, tells the outcome.
std::optional<GrantRules> GrantRules::Parse(std::string_view text, std::string& error) {
    // The false turns exceptions off; malformed text then yields a discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    GrantRules rules;
    RulesReader reader;
    if (!reader.Rules(root, rules)) {
        error = reader.mError;
        return std::nullopt;
    }
    return rules;
}

std::optional<GrantRules> GrantRules::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // An empty file leaves this text empty, and Parse then reports "not JSON".
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

// Finds the first band that starts above the total and steps back one. With the default bands a
// total of 29 gives the band from 0, and 30 gives the band from 30. A negative total falls back to
// the first band. mBands must not be empty, and the reference lasts only as long as that vector is
// unchanged.
const GrantRules::Band& GrantRules::BandFor(std::int64_t totalCredits) const {
    const auto next =
        std::upper_bound(mBands.begin(), mBands.end(), totalCredits,
                         [](std::int64_t total, const Band& band) { return total < band.mFromTotal; });
    return next == mBands.begin() ? mBands.front() : *(next - 1);
}

// The pointer leads into mWithdrawalAmounts and must not outlive the rules or a change to that
// list.
const GrantRules::WithdrawalAmount* GrantRules::FindWithdrawalAmount(int id) const {
    const auto found = std::find_if(mWithdrawalAmounts.begin(), mWithdrawalAmounts.end(),
                                    [id](const WithdrawalAmount& amount) { return amount.mId == id; });
    return found == mWithdrawalAmounts.end() ? nullptr : &*found;
}

}  // namespace gameserver
