/*
 * Answers login, ad and payment requests inside the call itself: each body finds the platform
 * component through the game entry and hands it the text a native answer would carry, without
 * passing through the message queue. A handler can therefore run before the request returns, so it
 * has to be stored before the call is made. With no component the request ends in a warning and no
 * answer.
 */
#include "platform/platform_interface.h"

#include "engine/json_record.h"
#include "engine/log.h"
#include "platform/platform_component.h"
#include "server/net_login_data.h"
#include "server/player_service.h"
#include "startup/config_component.h"
#include "startup/game_entry.h"

namespace zorvek {

namespace {

// The component the answers go to; a warning when the game entry has none.
PlatformComponent* AnswerTarget(const char* operation) {
    PlatformComponent* platform = GameEntry::Platform();
    if (platform == nullptr) engine::Log::Warning("No platform component to answer '{0}'.", operation);
    return platform;
}

}  // namespace

void PlatformInterface::Login(int type) {
    static_cast<void>(type);
    PlatformComponent* platform = AnswerTarget("Login");
    if (platform == nullptr) return;
    const ConfigComponent* config = GameEntry::Config();
    // Without a config component the record still goes out, with an empty device identifier.
    NetLoginData login(config != nullptr ? config->DeviceUniqueIdentifier() : std::string(),
                       PlayerService::Instance().UserData().NickName());
    platform->LoginData(engine::ToJson(login));
}

void PlatformInterface::ShowAd(int type, const std::string& placeId, int px, int py) {
    static_cast<void>(px);
    static_cast<void>(py);
    if (PlatformComponent* platform = AnswerTarget("ShowAd")) {
        // Type 2 with placement "2001" gives "2#1#2001".
        platform->OnVideoAdReward(engine::Log::Format("{0}#{1}#{2}", type, 1, placeId));
    }
}

void PlatformInterface::ToPay(int payId, int payType) {
    static_cast<void>(payType);
    if (PlatformComponent* platform = AnswerTarget("ToPay")) {
        platform->PaymentReturnData(engine::Log::Format("{0}#1", payId));
    }
}

}  // namespace zorvek
