/*
 * Answers the account requests, each handler turning a request envelope into a CommandResult.
 * Login, upload and lookup do their reads and writes inside a store transaction, while the time
 * request needs only the clock. Login finds the player by id or by device, or creates one, and is
 * the one path here that can change an open id; upload writes progress for a player that already
 * exists. Login and lookup share one reply record, whose daily cash is counted from the start of
 * the game day.
 */
#include "gameserver/player_commands.h"

#include <optional>
#include <string>
#include <string_view>

#include "gameserver/game_day.h"
#include "gameserver/opaque_id.h"
#include "gameserver/own_player.h"
#include "gameserver/user_record.h"

namespace gameserver {
namespace {

// The reply record NetPlayerData, members in the game's order and without "error".
Json NetPlayerData(const PlayerRow& player, bool newUser, std::int64_t lastLogin, std::int64_t dailyCash) {
    // The last login comes as an argument because Login must report the one before the current
    // login, and the daily cash because it is summed from the ledger rather than held in the row.
    Json data = Json::object();
    data["mPlayerId"] = player.mPlayerId;
    data["mDailyCash"] = dailyCash;
    data["mLastLoginTime"] = lastLogin;
    data["mNewUser"] = newUser;
    data["mMoney"] = player.mMoney;
    data["mOpenId"] = player.mOpenId;
    data["mNewPlayerCash"] = player.mWithdrawalCount;
    data["mPassLevelBonus"] = player.mPassLevelBonus;
    data["mScore"] = player.mScore;
    data["mLevel"] = player.mLevel;
    data["mNickName"] = player.mNickName;
    data["mIconUrl"] = player.mIconUrl;
    return data;
}

// An open id binds one player: a request to bind one that another player holds leaves the
// requester with the binding it had.
std::string BindableOpenId(PlayerTransaction& transaction, std::string_view playerId,
                           const std::string& wanted, const std::string& current) {
    // Clearing a binding or keeping the present one cannot collide with another player, so no
    // lookup is made.
    if (wanted.empty() || wanted == current) {
        return wanted;
    }
    const std::optional<PlayerRow> holder = transaction.FindPlayerByOpenId(wanted);
    // With "A" bound and "B" wanted, the result is "B" if no other player holds it, otherwise "A".
    return holder && holder->mPlayerId != playerId ? current : wanted;
}

// Draws ids until one is unused, then fills the row from the record sent. Money, bonus, withdrawal
// count and last login keep their zero defaults. An open id held by another player is dropped, as
// there is no earlier binding to fall back to.
PlayerRow NewPlayer(PlayerTransaction& transaction, const std::string& deviceId, const UserRecord& record,
                    std::int64_t now) {
    PlayerRow player;
    do {
        player.mPlayerId = NewPlayerId();
    } while (transaction.FindPlayer(player.mPlayerId));
    player.mDeviceId = deviceId;
    player.mNickName = record.mNickName;
    player.mIconUrl = record.mIconUrl;
    player.mOpenId = BindableOpenId(transaction, player.mPlayerId, record.mOpenId, "");
    player.mGuideStep = record.mGuideStep;
    player.mLevel = record.mLevel;
    player.mScore = record.mScore;
    player.mCreatedAt = now;
    transaction.InsertPlayer(player);
    return player;
}

// A login carries the profile texts only once the player has bound an account; empty ones
// leave the stored values alone.
void TakeProfileTexts(PlayerTransaction& transaction, PlayerRow& player, const UserRecord& record) {
    // Kept for the comparison at the end, so a login that repeats the stored values writes no
    // profile.
    const PlayerRow before = player;
    for (auto [target, source] :
         {std::pair{&player.mNickName, &record.mNickName}, std::pair{&player.mIconUrl, &record.mIconUrl}}) {
        if (!source->empty()) {
            *target = *source;
        }
    }
    // An empty open id is skipped: a login can replace a binding but not remove it.
    if (!record.mOpenId.empty()) {
        player.mOpenId = BindableOpenId(transaction, player.mPlayerId, record.mOpenId, player.mOpenId);
    }
    if (player.mNickName != before.mNickName || player.mIconUrl != before.mIconUrl ||
        player.mOpenId != before.mOpenId) {
        transaction.SaveProfile(player.mPlayerId, player.mNickName, player.mIconUrl, player.mOpenId);
    }
}

}  // namespace

// The limiter gets m_Clock because the parameter has been moved from by then. This relies on the
// class declaring m_Clock before m_NewPlayers, since members are initialised in declaration order.
PlayerCommands::PlayerCommands(PlayerStore& store, Clock clock, int newPlayersPerMinute)
    : m_Store(store), m_Clock(std::move(clock)), m_NewPlayers(newPlayersPerMinute, m_Clock) {}

// The handlers capture `this`, so the object must stay alive and in place while the processor can
// call them.
void PlayerCommands::RegisterWith(CommandProcessor& processor) {
    processor.Register("time", [this](const RequestEnvelope& request) { return Time(request); });
    processor.Register("playerLogin", [this](const RequestEnvelope& request) { return Login(request); });
    processor.Register("uploadData", [this](const RequestEnvelope& request) { return Upload(request); });
    processor.Register("findData", [this](const RequestEnvelope& request) { return Find(request); });
}

CommandResult PlayerCommands::Time(const RequestEnvelope& request) const {
    return CommandResult::Success(Json{{"value", std::to_string(m_Clock())}}, request.mPlayerId);
}

CommandResult PlayerCommands::Login(const RequestEnvelope& request) const {
    const std::optional<UserRecord> record = UserRecord::FromJson(request.mData);
    if (!record || (request.mPlayerId.empty() && request.mDeviceId.empty())) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    const std::int64_t now = m_Clock();
    CommandResult result = CommandResult::Failure(ErrorCode::ServerFailure, request.mPlayerId);
    m_Store.Transact([&](PlayerTransaction& transaction) {
        std::optional<PlayerRow> player;
        bool newUser = false;
        // A player id, when sent, decides the lookup, and one that yields no player ends the login
        // instead of creating a player.
        if (!request.mPlayerId.empty()) {
            player = OwnPlayer(transaction, request, result);
            if (!player) {
                return;
            }
        } else {
            player = transaction.FindPlayerByDevice(request.mDeviceId);
            if (!player) {
                // Asked only when the device has no player yet, so logins of existing players do
                // not use up the allowance.
                if (!m_NewPlayers.TryTake()) {
                    result = CommandResult::Failure(ErrorCode::TooManyNewPlayers, "");
                    return;
                }
                player = NewPlayer(transaction, request.mDeviceId, *record, now);
                newUser = true;
            }
        }
        // A new row was just filled from this record. For an existing player only the profile is
        // merged; level, score and guide step change through Upload.
        if (!newUser) {
            TakeProfileTexts(transaction, *player, *record);
        }
        const std::int64_t previousLogin = player->mLastLoginAt;
        transaction.SaveLastLogin(player->mPlayerId, now);
        const std::int64_t dailyCash = transaction.CreditsSince(player->mPlayerId, GameDayStart(now));
        result = CommandResult::Success(NetPlayerData(*player, newUser, previousLogin, dailyCash),
                                        player->mPlayerId);
    });
    return result;
}

CommandResult PlayerCommands::Upload(const RequestEnvelope& request) const {
    const auto type = request.mData.find("mType");
    const auto data = request.mData.find("mData");
    if (type == request.mData.end() || *type != "1" || data == request.mData.end()) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    // Parsed before the transaction starts, so a malformed record never reaches the store.
    const std::optional<UserRecord> record = UserRecord::FromJson(*data);
    if (!record) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    return ForOwnPlayer(m_Store, request, [&](PlayerTransaction& transaction, const PlayerRow& player) {
        // Saved whatever binding the record carries. If the player is bound to "B" and the record
        // still says "A", the progress is stored while name and icon stay as they are.
        transaction.SaveProgress(player.mPlayerId, record->mLevel, record->mScore, record->mGuideStep);
        // Bindings change by login only. A record with another binding than the stored one was
        // saved before its device learnt of the latest: the game uploads the old record and logs
        // in with the new binding at once, and the two may arrive in either order.
        if (record->mOpenId == player.mOpenId) {
            transaction.SaveProfile(player.mPlayerId, record->mNickName, record->mIconUrl, player.mOpenId);
        }
        return CommandResult::Success(Json{{"value", 1}}, player.mPlayerId);
    });
}

CommandResult PlayerCommands::Find(const RequestEnvelope& request) const {
    return ForOwnPlayer(m_Store, request, [&](PlayerTransaction& transaction, const PlayerRow& player) {
        // A lookup is not a login: the stored last login is reported and left unchanged.
        const std::int64_t dailyCash = transaction.CreditsSince(player.mPlayerId, GameDayStart(m_Clock()));
        return CommandResult::Success(NetPlayerData(player, false, player.mLastLoginAt, dailyCash),
                                      player.mPlayerId);
    });
}

}  // namespace gameserver
