#include "gameserver/player_transaction.h"

#include <limits>

namespace gameserver {

std::optional<PlayerRow> PlayerTransaction::FindOne(SqliteStatement& statement, std::string_view key) {
    statement.Reset().Bind(1, key);
    if (!statement.Step()) {
        return std::nullopt;
    }
    PlayerRow row;
    row.mPlayerId = statement.ColumnText(0);
    row.mDeviceId = statement.ColumnText(1);
    row.mNickName = statement.ColumnText(2);
    row.mIconUrl = statement.ColumnText(3);
    row.mOpenId = statement.ColumnText(4);
    row.mGuideStep = statement.ColumnInt(5);
    row.mLevel = statement.ColumnInt(6);
    row.mScore = statement.ColumnInt(7);
    row.mMoney = statement.ColumnInt(8);
    row.mTotalMoney = statement.ColumnInt(9);
    row.mWithdrawalCount = statement.ColumnInt(10);
    row.mPassLevelBonus = statement.ColumnInt(11);
    row.mCreatedAt = statement.ColumnInt(12);
    row.mLastLoginAt = statement.ColumnInt(13);
    statement.Reset();
    return row;
}

std::optional<PlayerRow> PlayerTransaction::FindPlayer(std::string_view playerId) {
    return FindOne(m_Statements.mFindById, playerId);
}

std::optional<PlayerRow> PlayerTransaction::FindPlayerByDevice(std::string_view deviceId) {
    return FindOne(m_Statements.mFindByDevice, deviceId);
}

void PlayerTransaction::InsertPlayer(const PlayerRow& player) {
    m_Statements.mInsertPlayer.Reset()
        .Bind(1, player.mPlayerId)
        .Bind(2, player.mDeviceId)
        .Bind(3, player.mNickName)
        .Bind(4, player.mIconUrl)
        .Bind(5, player.mOpenId)
        .Bind(6, player.mGuideStep)
        .Bind(7, player.mLevel)
        .Bind(8, player.mScore)
        .Bind(9, player.mMoney)
        .Bind(10, player.mTotalMoney)
        .Bind(11, player.mWithdrawalCount)
        .Bind(12, player.mPassLevelBonus)
        .Bind(13, player.mCreatedAt)
        .Bind(14, player.mLastLoginAt)
        .Run();
}

void PlayerTransaction::SaveProgress(std::string_view playerId, std::int64_t level, std::int64_t score,
                                     std::int64_t guideStep) {
    m_Statements.mSaveProgress.Reset()
        .Bind(1, playerId)
        .Bind(2, level)
        .Bind(3, score)
        .Bind(4, guideStep)
        .Run();
}

void PlayerTransaction::SaveProfile(std::string_view playerId, std::string_view nickName,
                                    std::string_view iconUrl, std::string_view openId) {
    m_Statements.mSaveProfile.Reset()
        .Bind(1, playerId)
        .Bind(2, nickName)
        .Bind(3, iconUrl)
        .Bind(4, openId)
        .Run();
}

void PlayerTransaction::SaveLastLogin(std::string_view playerId, std::int64_t at) {
    m_Statements.mSaveLastLogin.Reset().Bind(1, playerId).Bind(2, at).Run();
}

BalanceChange PlayerTransaction::ApplyBalanceChange(const LedgerEntry& entry) {
    const std::optional<PlayerRow> player = FindPlayer(entry.mPlayerId);
    if (!player) {
        return {BalanceChangeStatus::PlayerNotFound, 0};
    }
    constexpr std::int64_t kMaxCents = std::numeric_limits<std::int32_t>::max();
    // The amount is bounded first so the sum below cannot overflow.
    if (entry.mAmount > kMaxCents || entry.mAmount < -kMaxCents || player->mMoney + entry.mAmount < 0 ||
        player->mMoney + entry.mAmount > kMaxCents) {
        return {BalanceChangeStatus::OutOfRange, player->mMoney};
    }
    const std::int64_t balance = player->mMoney + entry.mAmount;
    m_Statements.mSaveBalance.Reset()
        .Bind(1, entry.mPlayerId)
        .Bind(2, balance)
        .Bind(3, entry.mAmount > 0 ? entry.mAmount : 0)
        .Bind(4, entry.mAmount < 0 ? 1 : 0)
        .Run();
    m_Statements.mInsertLedger.Reset()
        .Bind(1, entry.mPlayerId)
        .Bind(2, entry.mAmount)
        .Bind(3, balance)
        .Bind(4, entry.mKind)
        .Bind(5, entry.mReference)
        .Bind(6, entry.mAt)
        .Run();
    return {BalanceChangeStatus::Applied, balance};
}

std::int64_t PlayerTransaction::CreditsSince(std::string_view playerId, std::int64_t since) {
    SqliteStatement& statement = m_Statements.mCreditsSince;
    statement.Reset().Bind(1, playerId).Bind(2, since);
    const std::int64_t total = statement.Step() ? statement.ColumnInt(0) : 0;
    statement.Reset();
    return total;
}

}  // namespace gameserver
