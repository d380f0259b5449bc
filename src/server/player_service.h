// The one player record: loaded at start, saved after every change, and the login to the server.
#pragma once

#include <string>

#include "core/zv_instance.h"
#include "platform/call_back_status.h"
#include "server/gm_user_data.h"
#include "server/net_object.h"

namespace zorvek {

// Changes reach the screens as events 3000 (money), 3001 (pass-level bonus) and 3002 (player).
// The server is authoritative: its login reply overwrites progress and money.
class PlayerService : public ZVInstance<PlayerService> {
  public:
    // Loads "UserData" (a new record when there is none) and hands its player id to NetData.
    void InitData() override;

    GMUserData& UserData() { return mUserData; }
    const GMUserData& UserData() const { return mUserData; }

    void SaveUserData();
    // Only saves; it clears nothing.
    void CleanUserData();

    int GetMoney() const { return mUserData.Money(); }
    // The balance in yuan, shortest form (12.3, 0.05, 0).
    std::string GetCurrentMoneyText() const;
    // Adds `cent` (negative for a withdrawal), saves and fires 3000.
    void AddMoney(int cent);
    void SetLevel(int level);
    // A new step is uploaded to the server; the record is saved either way.
    void SetGuideStep(int step);
    void AddPassLevelBonus(int count);
    // Saves and fires 3001 only when the count changes.
    void SetPassLevelBonus(int count);
    int GetScore() const { return mUserData.Score(); }
    void AddScore(int count);

    // Sends "playerLogin" with the record; "LoginFinish" follows with the outcome.
    void RequestUserLogin(int type);
    // Sends "findData"; fires 3000 and 3001 whatever the reply.
    void GetNetData();
    // The daily resets may run: the build does not ask for server time, or it is known.
    bool IsWhenSuccess() const;

  private:
    void OnLogin(CallBackStatus status, const NetObject& data);
    void Fire(int eventId);

    GMUserData mUserData;
};

}  // namespace zorvek
