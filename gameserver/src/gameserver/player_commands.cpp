#include "gameserver/player_commands.h"

#include <optional>
#include <string>

#include "gameserver/player_id.h"
#include "gameserver/user_record.h"

namespace gameserver {
namespace {

// The game's day runs on UTC+8; a day's credits are counted from its midnight.
std::int64_t GameDayStart(std::int64_t utcSeconds) {
    constexpr std::int64_t kOffset = 8 * 3600;
    constexpr std::int64_t kDay = 24 * 3600;
    const std::int64_t local = utcSeconds + kOffset;
    const std::int64_t days = local / kDay - (local % kDay < 0 ? 1 : 0);
    return days * kDay - kOffset;
}

// The reply record NetPlayerData, members in the game's order and without "error".
Json NetPlayerData(const PlayerRow& player, bool newUser, std::int64_t lastLogin, std::int64_t dailyCash) {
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

// The player a request names, provided it belongs to the requesting device; otherwise `result`
// becomes the refusal and nothing is returned.
std::optional<PlayerRow> OwnPlayer(PlayerTransaction& transaction, const RequestEnvelope& request,
                                   CommandResult& result) {
    std::optional<PlayerRow> player;
    if (!request.mPlayerId.empty()) {
        player = transaction.FindPlayer(request.mPlayerId);
    }
    if (!player || player->mDeviceId != request.mDeviceId) {
        const ErrorCode refused = !player ? ErrorCode::PlayerNotFound : ErrorCode::PlayerOfAnotherDevice;
        result = CommandResult::Failure(refused, request.mPlayerId);
        return std::nullopt;
    }
    return player;
}

PlayerRow NewPlayer(PlayerTransaction& transaction, const std::string& deviceId, const UserRecord& record,
                    std::int64_t now) {
    PlayerRow player;
    do {
        player.mPlayerId = NewPlayerId();
    } while (transaction.FindPlayer(player.mPlayerId));
    player.mDeviceId = deviceId;
    player.mNickName = record.mNickName;
    player.mIconUrl = record.mIconUrl;
    player.mOpenId = record.mOpenId;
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
    const PlayerRow before = player;
    for (auto [target, source] :
         {std::pair{&player.mNickName, &record.mNickName}, std::pair{&player.mIconUrl, &record.mIconUrl},
          std::pair{&player.mOpenId, &record.mOpenId}}) {
        if (!source->empty()) {
            *target = *source;
        }
    }
    if (player.mNickName != before.mNickName || player.mIconUrl != before.mIconUrl ||
        player.mOpenId != before.mOpenId) {
        transaction.SaveProfile(player.mPlayerId, player.mNickName, player.mIconUrl, player.mOpenId);
    }
}

}  // namespace

PlayerCommands::PlayerCommands(PlayerStore& store, Clock clock) : m_Store(store), m_Clock(std::move(clock)) {}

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
        if (!request.mPlayerId.empty()) {
            player = OwnPlayer(transaction, request, result);
            if (!player) {
                return;
            }
        } else {
            player = transaction.FindPlayerByDevice(request.mDeviceId);
            if (!player) {
                player = NewPlayer(transaction, request.mDeviceId, *record, now);
                newUser = true;
            }
        }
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
    const std::optional<UserRecord> record = UserRecord::FromJson(*data);
    if (!record) {
        return CommandResult::Failure(ErrorCode::MalformedRequest, request.mPlayerId);
    }
    CommandResult result = CommandResult::Failure(ErrorCode::ServerFailure, request.mPlayerId);
    m_Store.Transact([&](PlayerTransaction& transaction) {
        if (!OwnPlayer(transaction, request, result)) {
            return;
        }
        transaction.SaveProgress(request.mPlayerId, record->mLevel, record->mScore, record->mGuideStep);
        transaction.SaveProfile(request.mPlayerId, record->mNickName, record->mIconUrl, record->mOpenId);
        result = CommandResult::Success(Json{{"value", 1}}, request.mPlayerId);
    });
    return result;
}

CommandResult PlayerCommands::Find(const RequestEnvelope& request) const {
    CommandResult result = CommandResult::Failure(ErrorCode::ServerFailure, request.mPlayerId);
    m_Store.Transact([&](PlayerTransaction& transaction) {
        const std::optional<PlayerRow> player = OwnPlayer(transaction, request, result);
        if (!player) {
            return;
        }
        const std::int64_t dailyCash = transaction.CreditsSince(player->mPlayerId, GameDayStart(m_Clock()));
        result = CommandResult::Success(NetPlayerData(*player, false, player->mLastLoginAt, dailyCash),
                                        player->mPlayerId);
    });
    return result;
}

}  // namespace gameserver
