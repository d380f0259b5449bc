// The WeChat account the desktop stand-in of the native service logs in with, kept in the data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/net_login_data.h"

namespace zorvek {

// The file holds the account as the login answer carries it: {"openid":..,"name":..,"iconurl":..}.
class StandInAccount {
  public:
    static constexpr const char* kFileName = "wechat_account.json";
    static constexpr const char* kDefaultNickName = "微信用户";

    StandInAccount() = delete;

    // The account saved in `directory`; none without one (an unreadable file is logged and counts
    // as none).
    static std::optional<NetLoginData> Load(const std::filesystem::path& directory);
    // A new account with a fresh open id and the nickname (the default one when empty), saved in
    // `directory`; a failure to save is logged and the account still serves this run.
    static NetLoginData Create(const std::filesystem::path& directory, std::string nickName);
    // "o" and 27 characters of the URL-safe base-64 alphabet, as WeChat open ids look; from the
    // system's entropy, so the seeded game sequence does not move.
    static std::string MakeOpenId();
};

}  // namespace zorvek
