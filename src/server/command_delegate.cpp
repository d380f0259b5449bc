/*
 * Neutral defaults for a reply decoder: nothing is decoded or sent, ExecuteCommand reports success
 * and CreateNetData returns null.
 */
#include "server/command_delegate.h"

namespace zorvek {

void CommandDelegate::UpdateDataToServer(const NetObject&, bool) {}

bool CommandDelegate::ExecuteCommand(NetData&, std::string_view) {
    return true;
}

std::shared_ptr<NetData> CommandDelegate::CreateNetData(std::string_view, std::string_view) {
    return nullptr;
}

}  // namespace zorvek
