// The player record: the device's copy of the player's account on the game server.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/json_record.h"

namespace zorvek {

// Its compact JSON (keys in this order) is both the saved form under "UserData" and the request
// data of "playerLogin" and "uploadData".
class GMUserData {
  public:
    const std::string& PlayerId() const { return mPlayerId; }
    void SetPlayerId(std::string v) { mPlayerId = std::move(v); }
    const std::string& NickName() const { return mNickName; }
    void SetNickName(std::string v) { mNickName = std::move(v); }
    const std::string& IconUrl() const { return mIconUrl; }
    void SetIconUrl(std::string v) { mIconUrl = std::move(v); }
    std::int32_t GuideStep() const { return mGuideStep; }
    void SetGuideStep(std::int32_t v) { mGuideStep = v; }
    std::int32_t Money() const { return mMoney; }
    void SetMoney(std::int32_t v) { mMoney = v; }
    std::int32_t TotalMoney() const { return mTotalMoney; }
    void SetTotalMoney(std::int32_t v) { mTotalMoney = v; }
    std::int32_t NewPlayerCash() const { return mNewPlayerCash; }
    void SetNewPlayerCash(std::int32_t v) { mNewPlayerCash = v; }
    std::int32_t PassLevelBonus() const { return mPassLevelBonus; }
    void SetPassLevelBonus(std::int32_t v) { mPassLevelBonus = v; }
    std::int32_t Score() const { return mScore; }
    void SetScore(std::int32_t v) { mScore = v; }
    std::int32_t Level() const { return mLevel; }
    void SetLevel(std::int32_t v) { mLevel = v; }
    const std::string& OpenID() const { return mOpenId; }
    void SetOpenID(std::string v) { mOpenId = std::move(v); }

    friend bool operator==(const GMUserData&, const GMUserData&) = default;

  private:
    // The server's id of this player; empty until the first successful login.
    std::string mPlayerId;
    std::string mNickName;
    // Avatar picture address; empty shows the built-in avatar.
    std::string mIconUrl;
    // Tutorial step reached; 0: not played.
    std::int32_t mGuideStep = 0;
    // Balance in cents.
    std::int32_t mMoney = 0;
    // Cents of every positive amount ever added; never decreases.
    std::int32_t mTotalMoney = 0;
    // Withdrawals made; 0 or less marks a new player.
    std::int32_t mNewPlayerCash = 0;
    // Pass-level bonuses already collected.
    std::int32_t mPassLevelBonus = 0;
    // Score over all levels.
    std::int32_t mScore = 0;
    std::int32_t mLevel = 1;
    // WeChat open id of the bound account; empty when not bound.
    std::string mOpenId;

    ZV_JSON_RECORD(GMUserData, mPlayerId, mNickName, mIconUrl, mGuideStep, mMoney, mTotalMoney,
                   mNewPlayerCash, mPassLevelBonus, mScore, mLevel, mOpenId)
};

}  // namespace zorvek
