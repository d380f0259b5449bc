/*
 * Turns typed calls into runs of the prepared statements and their result rows back into structs.
 * Each call resets its statement, binds the parameters by number and then either runs it or reads
 * rows through the helpers for one row or all of them. The statements are shared by successive
 * transactions, so the reset at the start clears the way whatever the last use left behind.
 * Changes of money go through a ledger insert that is checked against the current balance first;
 * the other writes store what they are given.
 */
#include "gameserver/player_transaction.h"

#include <fmt/format.h>

#include <limits>

#include "gameserver/storage_error.h"

namespace gameserver {
namespace {

// Row readers, in the column orders of PlayerStatements.
PlayerRow ReadPlayer(const StoreStatement& statement) {
    // The numbers are positions in the player column list, counted from 0, while parameters are
    // bound from 1: money is column 8 here and parameter 9 in InsertPlayer.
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
    return row;
}

GrantRow ReadGrant(const StoreStatement& statement) {
    GrantRow row;
    row.mWalletId = statement.ColumnText(0);
    row.mPlayerId = statement.ColumnText(1);
    // Stored as a 64-bit integer; the schema admits only the kinds 1, 2 and 3, so narrowing loses
    // nothing.
    row.mKind = static_cast<int>(statement.ColumnInt(2));
    row.mAmount = statement.ColumnInt(3);
    row.mCreatedAt = statement.ColumnInt(4);
    return row;
}

WithdrawalRow ReadWithdrawal(const StoreStatement& statement) {
    WithdrawalRow row;
    row.mWithdrawalId = statement.ColumnInt(0);
    row.mPlayerId = statement.ColumnText(1);
    row.mAmountId = static_cast<int>(statement.ColumnInt(2));
    row.mAmount = statement.ColumnInt(3);
    // The flag is stored as 0 or 1, since the column is an integer.
    row.mNewPlayersOnly = statement.ColumnInt(4) != 0;
    row.mGameDay = statement.ColumnInt(5);
    // The cast checks nothing. It relies on the enum's numbers matching the states 0, 1 and 2 that
    // the schema admits, so renumbering the enum would change the meaning of stored rows.
    row.mState = static_cast<WithdrawalState>(statement.ColumnInt(6));
    row.mCreatedAt = statement.ColumnInt(7);
    row.mSettledAt = statement.ColumnInt(8);
    return row;
}

// Follows the select list of the balance audit: player id, stored money, ledger sum.
BalanceMismatch ReadMismatch(const StoreStatement& statement) {
    return {statement.ColumnText(0), statement.ColumnInt(1), statement.ColumnInt(2)};
}

// Serves sums and counts, and also lookups where the caller only asks whether a row exists.
std::int64_t ReadFirstInt(const StoreStatement& statement) {
    return statement.ColumnInt(0);
}

// The first row of a bound statement, which is then reset.
template <typename Row>
std::optional<Row> FirstRow(StoreStatement& statement, Row (*read)(const StoreStatement&)) {
    // Stays empty when the statement gives no row, which is how the Find methods report that
    // nothing matched.
    std::optional<Row> row;
    if (statement.Step()) {
        row = read(statement);
    }
    statement.Reset();
    return row;
}

// Reads until the statement has no more rows, keeping the order given by the SQL. No match gives
// an empty vector.
template <typename Row>
std::vector<Row> AllRows(StoreStatement& statement, Row (*read)(const StoreStatement&)) {
    std::vector<Row> rows;
    while (statement.Step()) {
        rows.push_back(read(statement));
    }
    return rows;
}

}  // namespace

// On PostgreSQL this also locks the row, so what is decided from it holds until the transaction
// ends.
std::optional<PlayerRow> PlayerTransaction::FindPlayer(std::string_view playerId) {
    return FirstRow(m_Statements.mFindById->Reset().Bind(1, playerId), ReadPlayer);
}

std::optional<PlayerRow> PlayerTransaction::FindPlayerByDevice(std::string_view deviceId) {
    return FirstRow(m_Statements.mFindByDevice->Reset().Bind(1, deviceId), ReadPlayer);
}

// Takes no lock, unlike the lookups by id and by device, and finds nobody for an empty open id.
std::optional<PlayerRow> PlayerTransaction::FindPlayerByOpenId(std::string_view openId) {
    return FirstRow(m_Statements.mFindByOpenId->Reset().Bind(1, openId), ReadPlayer);
}

// Writes the row as given, money and totals included, without making a ledger row. A player
// inserted with money other than 0 would therefore show up in UnsoundBalances.
void PlayerTransaction::InsertPlayer(const PlayerRow& player) {
    m_Statements.mInsertPlayer->Reset()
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
    m_Statements.mSaveProgress->Reset()
        .Bind(1, playerId)
        .Bind(2, level)
        .Bind(3, score)
        .Bind(4, guideStep)
        .Run();
}

// Overwrites all three columns, so a caller who wants to keep one must pass its present value.
void PlayerTransaction::SaveProfile(std::string_view playerId, std::string_view nickName,
                                    std::string_view iconUrl, std::string_view openId) {
    m_Statements.mSaveProfile->Reset()
        .Bind(1, playerId)
        .Bind(2, nickName)
        .Bind(3, iconUrl)
        .Bind(4, openId)
        .Run();
}

void PlayerTransaction::SaveLastLogin(std::string_view playerId, std::int64_t at) {
    m_Statements.mSaveLastLogin->Reset().Bind(1, playerId).Bind(2, at).Run();
}

// The addition happens in the SQL, so no earlier read of the count is needed.
void PlayerTransaction::AddPassLevelBonus(std::string_view playerId) {
    m_Statements.mAddPassLevelBonus->Reset().Bind(1, playerId).Run();
}

// Reads the player, checks the range and writes one ledger row. With 500 cents, a change of -200
// is applied and returns 300; a change of -700 would leave -200, so it is OutOfRange and returns
// the untouched 500. A refusal writes nothing and is told by the status alone, so the caller must
// look at it.
BalanceChange PlayerTransaction::ApplyBalanceChange(const LedgerEntry& entry) {
    const std::optional<PlayerRow> player = FindPlayer(entry.mPlayerId);
    if (!player) {
        return {BalanceChangeStatus::PlayerNotFound, 0};
    }
    // Balances are kept within a signed 32-bit number, 2147483647 cents at most, although they are
    // computed in 64 bits.
    constexpr std::int64_t kMaxCents = std::numeric_limits<std::int32_t>::max();
    // The amount is bounded first so the sum below cannot overflow.
    if (entry.mAmount > kMaxCents || entry.mAmount < -kMaxCents || player->mMoney + entry.mAmount < 0 ||
        player->mMoney + entry.mAmount > kMaxCents) {
        return {BalanceChangeStatus::OutOfRange, player->mMoney};
    }
    const std::int64_t balance = player->mMoney + entry.mAmount;
    // Inserting the row moves the balance, the total of credits and the withdrawal count (the
    // schema's trigger), and is refused unless `balance` is what the row leaves.
    m_Statements.mInsertLedger->Reset()
        .Bind(1, entry.mPlayerId)
        .Bind(2, entry.mAmount)
        .Bind(3, balance)
        .Bind(4, LedgerKindName(entry.mKind))
        .Bind(5, entry.mReference)
        .Bind(6, entry.mAt)
        .Run();
    return {BalanceChangeStatus::Applied, balance};
}

// For changes the caller expects to succeed. The exception makes the store roll back the whole
// transaction, so writes made before it do not remain without their ledger row.
std::int64_t PlayerTransaction::ApplyCheckedBalanceChange(const LedgerEntry& entry) {
    const BalanceChange change = ApplyBalanceChange(entry);
    if (change.mStatus != BalanceChangeStatus::Applied) {
        throw StorageError(fmt::format("the {} of {} cents for {} was refused", LedgerKindName(entry.mKind),
                                       entry.mAmount, entry.mPlayerId));
    }
    return change.mBalance;
}

// The sum gives a row even when there are no credits, so the fallback only unwraps the optional.
std::int64_t PlayerTransaction::CreditsSince(std::string_view playerId, std::int64_t since) {
    return FirstRow(m_Statements.mCreditsSince->Reset().Bind(1, playerId).Bind(2, since), ReadFirstInt)
        .value_or(0);
}

// The wallet id is the table's primary key, so it can be granted only once.
void PlayerTransaction::InsertGrant(const GrantRow& grant) {
    m_Statements.mInsertGrant->Reset()
        .Bind(1, grant.mWalletId)
        .Bind(2, grant.mPlayerId)
        .Bind(3, std::int64_t{grant.mKind})
        .Bind(4, grant.mAmount)
        .Bind(5, grant.mCreatedAt)
        .Run();
}

std::optional<GrantRow> PlayerTransaction::FindGrant(std::string_view walletId) {
    return FirstRow(m_Statements.mFindGrant->Reset().Bind(1, walletId), ReadGrant);
}

std::int64_t PlayerTransaction::GrantsSince(std::string_view playerId, std::int64_t since) {
    return FirstRow(m_Statements.mGrantsSince->Reset().Bind(1, playerId).Bind(2, since), ReadFirstInt)
        .value_or(0);
}

// A doubling leaves a doubleCash ledger row with the wallet id as its reference; finding that row
// is the whole test.
bool PlayerTransaction::IsDoubled(std::string_view walletId) {
    return FirstRow(m_Statements.mFindDouble->Reset().Bind(1, walletId), ReadFirstInt).has_value();
}

// The row's own mWithdrawalId is ignored, as the database assigns the id and this returns it. The
// schema allows one withdrawal per player and game day, which HasWithdrawalOnDay can tell
// beforehand.
std::int64_t PlayerTransaction::InsertWithdrawal(const WithdrawalRow& withdrawal) {
    StoreStatement& statement = m_Statements.mInsertWithdrawal->Reset()
                                    .Bind(1, withdrawal.mPlayerId)
                                    .Bind(2, std::int64_t{withdrawal.mAmountId})
                                    .Bind(3, withdrawal.mAmount)
                                    .Bind(4, std::int64_t{withdrawal.mNewPlayersOnly ? 1 : 0})
                                    .Bind(5, withdrawal.mGameDay)
                                    .Bind(6, std::int64_t{static_cast<int>(withdrawal.mState)})
                                    .Bind(7, withdrawal.mCreatedAt)
                                    .Bind(8, withdrawal.mSettledAt);
    // RETURNING gives the id as the statement's one row.
    statement.Step();
    // Copied out while the statement still stands on its row; Run then finishes the statement.
    const std::int64_t id = statement.ColumnInt(0);
    statement.Run();
    return id;
}

std::optional<WithdrawalRow> PlayerTransaction::FindWithdrawal(std::int64_t withdrawalId) {
    return FirstRow(m_Statements.mFindWithdrawal->Reset().Bind(1, withdrawalId), ReadWithdrawal);
}

bool PlayerTransaction::HasWithdrawalOnDay(std::string_view playerId, std::int64_t gameDay) {
    return FirstRow(m_Statements.mWithdrawalOnDay->Reset().Bind(1, playerId).Bind(2, gameDay), ReadFirstInt)
        .has_value();
}

std::vector<WithdrawalRow> PlayerTransaction::PlayerWithdrawals(std::string_view playerId) {
    return AllRows(m_Statements.mPlayerWithdrawals->Reset().Bind(1, playerId), ReadWithdrawal);
}

std::vector<WithdrawalRow> PlayerTransaction::PendingWithdrawals() {
    return AllRows(m_Statements.mPendingWithdrawals->Reset(), ReadWithdrawal);
}

// Changes only the state and the time. The audit expects a refused withdrawal to have a refund in
// the ledger, so that entry has to be made in the same transaction.
void PlayerTransaction::SettleWithdrawal(std::int64_t withdrawalId, WithdrawalState state, std::int64_t at) {
    m_Statements.mSettleWithdrawal->Reset()
        .Bind(1, withdrawalId)
        .Bind(2, std::int64_t{static_cast<int>(state)})
        .Bind(3, at)
        .Run();
}

// An empty result means that every balance is non-negative and equals the sum of its ledger rows.
std::vector<BalanceMismatch> PlayerTransaction::UnsoundBalances() {
    return AllRows(m_Statements.mUnsoundBalances->Reset(), ReadMismatch);
}

// Withdrawal 7 of 500 cents needs an outCash row of -500 with reference "7" and, once refused, a
// refund row of 500 as well; it is returned if either is absent.
std::vector<WithdrawalRow> PlayerTransaction::WithdrawalsMissingLedgerRows() {
    return AllRows(m_Statements.mWithdrawalsMissingLedgerRows->Reset(), ReadWithdrawal);
}

}  // namespace gameserver
