// Base of the reply decoder that the command service hands every matched reply to.
#pragma once

#include <memory>
#include <string_view>

#include "server/net_data.h"
#include "server/net_object.h"

namespace zorvek {

class CommandDelegate {
  public:
    virtual ~CommandDelegate() = default;

    // The registered decoder; none until the command handler is created.
    static CommandDelegate* Delegate() { return s_Delegate; }
    static void SetDelegate(CommandDelegate* decoder) { s_Delegate = decoder; }

    virtual void UpdateDataToServer(const NetObject& mode, bool toServer);
    // Decodes a reply's data text into hd.ResponseData. False when the text is not the command's
    // reply record; the base decodes nothing and succeeds.
    virtual bool ExecuteCommand(NetData& hd, std::string_view data);
    virtual std::shared_ptr<NetData> CreateNetData(std::string_view eventName, std::string_view data);

  private:
    static inline CommandDelegate* s_Delegate = nullptr;
};

}  // namespace zorvek
