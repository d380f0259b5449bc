// Failure codes the server puts into a failure reply's {"error":N}.
#pragma once

namespace gameserver {

// 1 to 4 are outCash's own refusals, which the game turns into its own messages; every other code
// starts at 100 so it never clashes with them.
enum class ErrorCode : int {
    WithdrawnToday = 1,           // outCash: one withdrawal a game day (UTC+8)
    NewPlayerAmountUsed = 2,      // outCash: a new-player amount after the first withdrawal
    BalanceTooLow = 3,            // outCash: the balance is below the amount
    NoOpenId = 4,                 // outCash: no WeChat open id bound
    MalformedRequest = 100,       // bad encoding, no "requestMsg=", bad JSON, missing or mistyped member
    UnknownCommand = 101,         // no such command
    RequestTooLarge = 102,        // body over the size limit
    PlayerNotFound = 103,         // the named player id does not exist (or none was named)
    PlayerOfAnotherDevice = 104,  // the player id was created by another device
    ServerFailure = 105,          // storage or another inner failure; nothing was committed
    DailyCapReached = 106,        // addCash/doubleCash: the game day's credits are used up
    NoPassLevelBonusDue = 107,    // addCash kind 1/2: as many granted as levels passed
    UnknownWallet = 108,          // doubleCash: no grant has this wallet id
    WalletOfAnotherPlayer = 109,  // doubleCash: the grant is another player's
    AlreadyDoubled = 110,         // doubleCash: this grant was doubled before
    DoublingTooLate = 111,        // doubleCash: the window after the grant has passed
    TooManyNewPlayers = 112,      // playerLogin: this minute's new players are used up; try later
};

constexpr int ToInt(ErrorCode code) {
    return static_cast<int>(code);
}

// A few words for the request log.
constexpr const char* Describe(ErrorCode code) {
    switch (code) {
        case ErrorCode::WithdrawnToday:
            return "already withdrew this game day";
        case ErrorCode::NewPlayerAmountUsed:
            return "new-player amount after the first withdrawal";
        case ErrorCode::BalanceTooLow:
            return "balance below the amount";
        case ErrorCode::NoOpenId:
            return "no bound open id";
        case ErrorCode::MalformedRequest:
            return "malformed request";
        case ErrorCode::UnknownCommand:
            return "unknown command";
        case ErrorCode::RequestTooLarge:
            return "request too large";
        case ErrorCode::PlayerNotFound:
            return "player not found";
        case ErrorCode::PlayerOfAnotherDevice:
            return "player belongs to another device";
        case ErrorCode::ServerFailure:
            return "server failure";
        case ErrorCode::DailyCapReached:
            return "daily credit cap reached";
        case ErrorCode::NoPassLevelBonusDue:
            return "no pass-level bonus due";
        case ErrorCode::UnknownWallet:
            return "unknown wallet id";
        case ErrorCode::WalletOfAnotherPlayer:
            return "wallet id of another player";
        case ErrorCode::AlreadyDoubled:
            return "already doubled";
        case ErrorCode::DoublingTooLate:
            return "doubling window over";
        case ErrorCode::TooManyNewPlayers:
            return "new players over the per-minute limit";
    }
    return "error";
}

}  // namespace gameserver
