// The game's reply decoder and its way to send commands; sends "time" when it comes into being.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "server/command_delegate.h"
#include "server/constant_net_key.h"
#include "server/net_data.h"
#include "server/upload_data.h"

namespace zorvek {

class CommandHandler : public CommandDelegate {
  public:
    // The single handler, made (and its InitData run) on first use.
    static CommandHandler& Instance();

    CommandHandler(const CommandHandler&) = delete;
    CommandHandler& operator=(const CommandHandler&) = delete;

    // Does nothing: calling it brings the handler into being at a fixed point of start-up.
    void init() {}

    void AddCommand(std::shared_ptr<NetData> nd);

    // Sends `data` as "uploadData" of kind `type`.
    template <typename T>
    void UploadData(std::string type, T data, NetData::CallBack callBackFc = {}) {
        zorvek::UploadData<T> upload;
        upload.SetType(std::move(type));
        upload.SetData(std::move(data));
        AddCommand(std::make_shared<NetData>(std::string(Constant::NetKey::UploadData), std::move(upload),
                                             std::move(callBackFc), false, true));
    }

    // Decodes by command name into the command's reply record.
    bool ExecuteCommand(NetData& nd, std::string_view data) override;

    // The "time" handler: a successful reply's text, whole seconds, goes to the game clock.
    static void OnServerTime(CallBackStatus status, const NetObject& data);

  private:
    CommandHandler() = default;
    // Registers the handler as the decoder, then sends "time".
    void InitData();
};

}  // namespace zorvek
