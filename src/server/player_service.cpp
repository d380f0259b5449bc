/*
 * Keeps the player record in memory, writes it to local storage and exchanges it with the server
 * through the command queue. The setters change mUserData and save it; those whose value is on
 * screen also push an event through Fire. Login has two halves: RequestUserLogin queues the record
 * with a callback, and OnLogin later copies the reply over it. InitData has to run first, since a
 * setter called earlier would save a default record under the same key.
 */
#include "server/player_service.h"

#include <memory>

#include "data/store/constant_data_key.h"
#include "data/store/data_access_manager.h"
#include "events/constant_notification.h"
#include "events/gm_notification.h"
#include "framework/variable/variable.h"
#include "platform/statistics_manager.h"
#include "puzzle/math_utils.h"
#include "server/command_handler.h"
#include "server/constant_net_key.h"
#include "server/net_data.h"
#include "server/net_int_value.h"
#include "server/net_player_data.h"
#include "server/server_settings.h"
#include "util/gm_debug.h"
#include "util/gm_time_utils.h"

namespace zorvek {

namespace Notification = Constant::Notification;

void PlayerService::InitData() {
    mUserData = DataAccessManager::GetData<GMUserData>(Constant::DataKey::UserData);
    // NetData::PlayerId is a static copy of the record's id, so the two must change together;
    // OnLogin sets both again from the reply.
    NetData::PlayerId = mUserData.PlayerId();
}

void PlayerService::SaveUserData() {
    DataAccessManager::SaveData(Constant::DataKey::UserData, mUserData, false);
}

void PlayerService::CleanUserData() {
    SaveUserData();
}

std::string PlayerService::GetCurrentMoneyText() const {
    return MathUtils::CentToDollarString(mUserData.Money());
}

// From a balance of 500, AddMoney(-300) leaves 200, keeps the total and raises the withdrawal
// count by one, while AddMoney(120) raises both balance and total by 120. Zero changes no figure
// but still saves and fires.
void PlayerService::AddMoney(int cent) {
    mUserData.SetMoney(mUserData.Money() + cent);
    if (cent > 0) {
        mUserData.SetTotalMoney(mUserData.TotalMoney() + cent);
    } else if (cent < 0) {
        // It counts withdrawals, not amounts.
        mUserData.SetNewPlayerCash(mUserData.NewPlayerCash() + 1);
    }
    SaveUserData();
    Fire(Notification::EventId_RefreshMoney);
}

void PlayerService::SetLevel(int level) {
    mUserData.SetLevel(level);
    SaveUserData();
}

void PlayerService::SetGuideStep(int step) {
    // The comparison comes before the setter, so a repeated step sends nothing, and the upload
    // carries the record with the new step already in it.
    if (step != mUserData.GuideStep()) {
        mUserData.SetGuideStep(step);
        CommandHandler::Instance().UploadData("1", mUserData);
    }
    SaveUserData();
}

void PlayerService::AddPassLevelBonus(int count) {
    SetPassLevelBonus(mUserData.PassLevelBonus() + count);
}

void PlayerService::SetPassLevelBonus(int count) {
    if (count == mUserData.PassLevelBonus()) {
        return;
    }
    mUserData.SetPassLevelBonus(count);
    SaveUserData();
    Fire(Notification::EventId_RefreshBonus);
}

void PlayerService::AddScore(int count) {
    mUserData.SetScore(mUserData.Score() + count);
    SaveUserData();
}

void PlayerService::RequestUserLogin(int) {
    // The callback captures this, so the service must outlive the queued command.
    CommandHandler::Instance().AddCommand(std::make_shared<NetData>(
        std::string(Constant::NetKey::Login), mUserData,
        [this](CallBackStatus status, const NetObject& data) { OnLogin(status, data); }, false, true));
}

void PlayerService::OnLogin(CallBackStatus status, const NetObject& data) {
    const auto* reply = data.Get<NetPlayerData>();
    // A success status without player data in the reply counts as a failed login; the null test
    // also guards the reads below.
    const bool success = status == CallBackStatus::CALL_SUCCESS && reply != nullptr;
    if (success) {
        NetData::PlayerId = reply->mPlayerId;
        mUserData.SetPlayerId(reply->mPlayerId);
        GMDebug::Log("UserData.PlayerId:" + reply->mPlayerId);
        mUserData.SetScore(reply->mScore);
        mUserData.SetLevel(reply->mLevel);
        mUserData.SetMoney(reply->mMoney);
        // When the count differs, this saves and fires at once, while the fields below still hold
        // their old values. The save and events at the end of the block cover the complete record.
        SetPassLevelBonus(reply->mPassLevelBonus);
        mUserData.SetNewPlayerCash(reply->mNewPlayerCash);
        mUserData.SetOpenID(reply->mOpenId);
        mUserData.SetNickName(reply->mNickName);
        mUserData.SetIconUrl(reply->mIconUrl);
        // Only a new user's guide step is touched; otherwise the local step stays. The field is
        // set directly, so no upload is queued as SetGuideStep would do.
        if (reply->mNewUser) {
            mUserData.SetGuideStep(0);
        }
        SaveUserData();
        StatisticsManager::Event("400105");
        Fire(Notification::EventId_PlayerInfo);
        Fire(Notification::EventId_RefreshMoney);
        Fire(Notification::EventId_RefreshBonus);
    }
    // Sent for both outcomes, and on success only after the record is saved and the refresh events
    // are pushed.
    GMNotification::Push(this, Notification::EventId_Loading, Notification::LoginFinish,
                         framework::VarBoolean(success));
}

void PlayerService::GetNetData() {
    CommandHandler::Instance().AddCommand(std::make_shared<NetData>(
        std::string(Constant::NetKey::FindData), NetIntValue(1),
        [this](CallBackStatus, const NetObject&) {
            Fire(Notification::EventId_RefreshMoney);
            Fire(Notification::EventId_RefreshBonus);
        },
        false, true));
}

bool PlayerService::IsWhenSuccess() const {
    return !ServerSettings::Current().IsUseNetTime || GMTimeUtils::IsNetTime();
}

void PlayerService::Fire(int eventId) {
    GMNotification::Push(this, eventId, "");
}

}  // namespace zorvek
