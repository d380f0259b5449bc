// Result of a platform (WeChat) login: open id, nickname and avatar address.
#pragma once

#include <string>
#include <utility>

#include "server/net_value.h"

namespace zorvek {

// Carries the login result as three strings, which the setters store without checking. The
// two-argument constructor leaves the avatar address empty until SetIcon fills it.
class NetLoginData : public NetValue {
  public:
    NetLoginData() = default;
    NetLoginData(std::string openId, std::string nickName)
        : openid(std::move(openId)), name(std::move(nickName)) {}

    const std::string& OpenId() const { return openid; }
    void SetOpenId(std::string v) { openid = std::move(v); }
    const std::string& NickName() const { return name; }
    void SetNickName(std::string v) { name = std::move(v); }
    const std::string& Icon() const { return iconurl; }
    void SetIcon(std::string v) { iconurl = std::move(v); }

  private:
    std::string openid;
    std::string name;
    std::string iconurl;

    // The member names are also the JSON keys, so renaming one changes the form read and written.
    ZV_JSON_RECORD_DERIVED(NetLoginData, NetValue, openid, name, iconurl)
};

}  // namespace zorvek
