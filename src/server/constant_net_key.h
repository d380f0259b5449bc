// Names of the game-server commands; each is also the path of its request address.
#pragma once

#include <string_view>

namespace zorvek::Constant::NetKey {

inline constexpr std::string_view Login = "playerLogin";
inline constexpr std::string_view UploadData = "uploadData";
inline constexpr std::string_view FindData = "findData";
inline constexpr std::string_view Time = "time";
inline constexpr std::string_view AddCash = "addCash";
inline constexpr std::string_view DoubleCash = "doubleCash";
inline constexpr std::string_view OutCash = "outCash";
inline constexpr std::string_view GetCash = "getCash";

// Part of the shared command vocabulary; this game never sends them.
inline constexpr std::string_view AdviceStackball = "adviceStackball";
inline constexpr std::string_view ComfirmMail = "comfirmMail";
inline constexpr std::string_view CheckMail = "checkMail";
inline constexpr std::string_view ReceiveNotice = "receiveNotice";
inline constexpr std::string_view FindMail = "findMail";
inline constexpr std::string_view Lottery = "midAutumnLottery";
inline constexpr std::string_view FindSwitchs = "findSwitchs";
inline constexpr std::string_view FindNotice = "findNotice";

}  // namespace zorvek::Constant::NetKey
