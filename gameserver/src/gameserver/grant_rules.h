// The operator's cash rules: grant amounts, caps, the doubling window and the withdrawal amounts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

struct GrantRules {
    // Cents drawn uniformly from [mMin, mMax].
    struct Range {
        std::int64_t mMin = 1;
        std::int64_t mMax = 1;
        bool operator==(const Range&) const = default;
    };
    // The amounts for players whose total of credits has reached mFromTotal (and not the next band's).
    struct Band {
        std::int64_t mFromTotal = 0;
        std::array<Range, 3> mAmounts{};  // by bonus kind 1, 2, 3
        bool operator==(const Band&) const = default;
    };
    // One row of the game's withdrawal-amount table, as the server keeps it.
    struct WithdrawalAmount {
        int mId = 0;
        bool mNewPlayersOnly = false;
        std::int64_t mCents = 0;
        bool operator==(const WithdrawalAmount&) const = default;
    };

    std::vector<Band> mBands;               // by rising mFromTotal, the first from 0
    std::int64_t mDailyCapCents = 0;        // credits (grants and doubles) a player may get a game day
    std::int64_t mDailyCapGrants = 0;       // grants (addCash) a player may get a game day
    std::int64_t mDoubleWindowSeconds = 0;  // how long after a grant it may be doubled
    std::vector<WithdrawalAmount> mWithdrawalAmounts;

    bool operator==(const GrantRules&) const = default;

    // The rules built into the server; gameserver/grant_rules.json holds the same.
    static GrantRules Defaults();
    // Reads the JSON form; nothing, with the reason in `error`, when it is not valid rules.
    static std::optional<GrantRules> Parse(std::string_view text, std::string& error);
    static std::optional<GrantRules> Load(const std::string& path, std::string& error);

    // The band of a player with this total of credits.
    const Band& BandFor(std::int64_t totalCredits) const;
    // The withdrawal amount of a row id, or none.
    const WithdrawalAmount* FindWithdrawalAmount(int id) const;
};

}  // namespace gameserver
