/*
 * Answers the money commands by changing a player's balance in cents and recording the reason in
 * the ledger. The commands that move money check the request's value first, then work on the
 * player row and transaction that ForOwnPlayer hands them, and return their refusals before the
 * first write. A grant made by AddCash gets a wallet id, which DoubleCash later takes to credit
 * the same amount again. Both count towards one daily cap, while OutCash has its own limit per
 * game day and GetCash only reads.
 */
#include "gameserver/cash_commands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "gameserver/game_day.h"
#include "gameserver/json_fields.h"
#include "gameserver/opaque_id.h"
#include "gameserver/own_player.h"

namespace gameserver {
namespace {

// The highest accepted kind, and the one not tied to passed levels.
constexpr std::int64_t kBoardBonus = 3;

// The reply record NetBonusValue, without "error".
Json BonusValue(std::int64_t cents, std::int64_t passLevelBonus, const std::string& walletId) {
    Json data = Json::object();
    data["mMoney"] = cents;
    data["mPassLevelBonus"] = passLevelBonus;
    data["mWalletId"] = walletId;
    return data;
}

// The reply record NetCashLog of one withdrawal, without "error".
Json CashLog(const WithdrawalRow& withdrawal) {
    Json data = Json::object();
    data["mMoney"] = withdrawal.mAmount;
    // The enum's number itself goes to the client, so renumbering WithdrawalState would change the
    // reply.
    data["mType"] = static_cast<int>(withdrawal.mState);
    data["mOutTime"] = GameTimeText(withdrawal.mCreatedAt);
    return data;
}

// Draws ids until one has no grant yet, because DoubleCash looks a grant up by its wallet id
// alone.
std::string NewUniqueWalletId(PlayerTransaction& transaction) {
    std::string walletId;
    do {
        walletId = NewWalletId();
    } while (transaction.FindGrant(walletId));
    return walletId;
}

}  // namespace

CashCommands::CashCommands(PlayerStore& store, Clock clock, GrantRules rules, RandomSource random)
    : m_Store(store), m_Clock(std::move(clock)), m_Rules(std::move(rules)), m_Random(std::move(random)) {}

void CashCommands::RegisterWith(CommandProcessor& processor) {
    // The handlers capture this object, so it must stay alive and in place for as long as the
    // processor may call them.
    processor.Register("addCash", [this](const RequestEnvelope& request) { return AddCash(request); });
    processor.Register("doubleCash", [this](const RequestEnvelope& request) { return DoubleCash(request); });
    processor.Register("outCash", [this](const RequestEnvelope& request) { return OutCash(request); });
    processor.Register("getCash", [this](const RequestEnvelope& request) { return GetCash(request); });
}

CommandResult CashCommands::AddCash(const RequestEnvelope& request) const {
    std::int64_t kind = 0;
    if (!ReadInt32(request.mData, "value", kind) || kind < 1 || kind > kBoardBonus) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    // Read once, so the start of the day, the grant and its ledger entry agree even if midnight
    // passes meanwhile.
    const std::int64_t now = m_Clock();
    return ForOwnPlayer(m_Store, request, [&](PlayerTransaction& transaction, const PlayerRow& player) {
        const std::string& id = player.mPlayerId;
        // Pass-level bonuses (kinds 1 and 2) are earned one per level passed, as the server saw it.
        const bool passLevel = kind != kBoardBonus;
        // Level 1 has no level passed yet. At level 4 three bonuses can be earned: with two taken
        // one is still due, with three taken 3 >= 3 refuses.
        if (passLevel && player.mPassLevelBonus >= player.mLevel - 1) {
            return CommandResult::Failure(ErrorCode::NoPassLevelBonusDue, id);
        }
        const std::int64_t dayStart = GameDayStart(now);
        const std::int64_t credited = transaction.CreditsSince(id, dayStart);
        // Cents and number of grants are capped separately. Refusing when the cents are used up
        // also means that at least 1 cent of the cap is left for the grant below.
        if (credited >= m_Rules.mDailyCapCents ||
            transaction.GrantsSince(id, dayStart) >= m_Rules.mDailyCapGrants) {
            return CommandResult::Failure(ErrorCode::DailyCapReached, id);
        }
        // The band follows mTotalMoney, not the current balance in mMoney. Kinds start at 1 and
        // the amounts at 0, so kind 3 reads entry 2.
        const GrantRules::Range& range =
            m_Rules.BandFor(player.mTotalMoney).mAmounts[static_cast<std::size_t>(kind - 1)];
        // The drawn amount is cut to what the cap leaves: with a cap of 1000, 950 credited and 80
        // drawn, the grant is 50.
        const GrantRow grant{NewUniqueWalletId(transaction), id, static_cast<int>(kind),
                             std::min(m_Random(range.mMin, range.mMax), m_Rules.mDailyCapCents - credited),
                             now};
        transaction.InsertGrant(grant);
        // Uses the amount after the cut, the same one the grant row holds, so the balance and a
        // later doubling agree with it.
        transaction.ApplyCheckedBalanceChange({id, grant.mAmount, LedgerKind::Grant, grant.mWalletId, now});
        if (passLevel) {
            transaction.AddPassLevelBonus(id);
        }
        // The player row was read before AddPassLevelBonus, so the bonus just given is added to
        // the count here.
        return CommandResult::Success(
            BonusValue(grant.mAmount, player.mPassLevelBonus + (passLevel ? 1 : 0), grant.mWalletId), id);
    });
}

CommandResult CashCommands::DoubleCash(const RequestEnvelope& request) const {
    std::string walletId;
    if (!ReadText(request.mData, "value", walletId)) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    const std::int64_t now = m_Clock();
    return ForOwnPlayer(m_Store, request, [&](PlayerTransaction& transaction, const PlayerRow& player) {
        const std::string& id = player.mPlayerId;
        const std::optional<GrantRow> grant = transaction.FindGrant(walletId);
        std::optional<ErrorCode> refusal;
        // The order matters: the grant must exist before its fields are read, and the first reason
        // that applies is the one sent.
        if (!grant) {
            refusal = ErrorCode::UnknownWallet;
        } else if (grant->mPlayerId != id) {
            refusal = ErrorCode::WalletOfAnotherPlayer;
        } else if (transaction.IsDoubled(walletId)) {
            refusal = ErrorCode::AlreadyDoubled;
        } else if (now - grant->mCreatedAt > m_Rules.mDoubleWindowSeconds) {
            // The window's last second still counts: if it is 60 seconds, an age of 60 passes and
            // 61 is refused.
            refusal = ErrorCode::DoublingTooLate;
        } else if (transaction.CreditsSince(id, GameDayStart(now)) + grant->mAmount >
                   m_Rules.mDailyCapCents) {
            // A doubling is not cut to fit as a new grant is: with a cap of 1000 and 960 credited,
            // doubling 50 is refused whole. It counts towards the day of the doubling, not that of
            // the grant.
            refusal = ErrorCode::DailyCapReached;
        }
        if (refusal) {
            return CommandResult::Failure(*refusal, id);
        }
        transaction.ApplyCheckedBalanceChange({id, grant->mAmount, LedgerKind::Double, walletId, now});
        return CommandResult::Success(BonusValue(grant->mAmount, player.mPassLevelBonus, walletId), id);
    });
}

CommandResult CashCommands::OutCash(const RequestEnvelope& request) const {
    std::int64_t amountId = 0;
    // The client names an amount by its id and does not send the cents. A null pointer covers both
    // an unreadable value and an id the rules do not offer.
    const GrantRules::WithdrawalAmount* amount =
        ReadInt32(request.mData, "value", amountId) ? m_Rules.FindWithdrawalAmount(static_cast<int>(amountId))
                                                    : nullptr;
    if (amount == nullptr) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    const std::int64_t now = m_Clock();
    return ForOwnPlayer(m_Store, request, [&](PlayerTransaction& transaction, const PlayerRow& player) {
        const std::string& id = player.mPlayerId;
        const std::int64_t day = GameDay(now);
        // The schema holds the first two as well (one row a player and day; one new-player row a
        // player), so no race of requests can break them.
        std::optional<ErrorCode> refusal;
        if (transaction.HasWithdrawalOnDay(id, day)) {
            refusal = ErrorCode::WithdrawnToday;
        } else if (amount->mNewPlayersOnly && player.mWithdrawalCount > 0) {
            refusal = ErrorCode::NewPlayerAmountUsed;
        } else if (player.mMoney < amount->mCents) {
            refusal = ErrorCode::BalanceTooLow;
        } else if (player.mOpenId.empty()) {
            refusal = ErrorCode::NoOpenId;
        }
        // Past this point the balance covers the amount and an open id is bound, so the writes can
        // follow.
        if (refusal) {
            return CommandResult::Failure(*refusal, id);
        }
        WithdrawalRow withdrawal;
        withdrawal.mPlayerId = id;
        withdrawal.mAmountId = amount->mId;
        withdrawal.mAmount = amount->mCents;
        withdrawal.mNewPlayersOnly = amount->mNewPlayersOnly;
        withdrawal.mGameDay = day;
        withdrawal.mCreatedAt = now;
        // The row goes in before the balance change because its new id is the reference in the
        // ledger entry.
        const std::int64_t withdrawalId = transaction.InsertWithdrawal(withdrawal);
        transaction.ApplyCheckedBalanceChange(
            {id, -amount->mCents, LedgerKind::Withdrawal, std::to_string(withdrawalId), now});
        return CommandResult::Success(Json{{"value", amount->mCents}}, id);
    });
}

CommandResult CashCommands::GetCash(const RequestEnvelope& request) const {
    return ForOwnPlayer(m_Store, request, [&](PlayerTransaction& transaction, const PlayerRow& player) {
        // Starts as an array, so a player without withdrawals gets an empty list and not null.
        Json logs = Json::array();
        for (const WithdrawalRow& withdrawal : transaction.PlayerWithdrawals(player.mPlayerId)) {
            logs.push_back(CashLog(withdrawal));
        }
        Json data = Json::object();
        data["bId"] = 0;
        data["value"] = std::move(logs);
        return CommandResult::Success(std::move(data), player.mPlayerId);
    });
}

}  // namespace gameserver
