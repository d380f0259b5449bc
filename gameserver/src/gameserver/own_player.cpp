/*
 * Looks up the requested player and returns the row only if its device id equals the request's;
 * otherwise it writes the failure into `result`.
 */
#include "gameserver/own_player.h"

namespace gameserver {

std::optional<PlayerRow> OwnPlayer(PlayerTransaction& transaction, const RequestEnvelope& request,
                                   CommandResult& result) {
    std::optional<PlayerRow> player;
    // An empty id skips the lookup and is refused as PlayerNotFound.
    if (!request.mPlayerId.empty()) {
        player = transaction.FindPlayer(request.mPlayerId);
    }
    if (!player || player->mDeviceId != request.mDeviceId) {
        const ErrorCode refused = !player ? ErrorCode::PlayerNotFound : ErrorCode::PlayerOfAnotherDevice;
        result = CommandResult::Failure(refused, request.mPlayerId);
        return std::nullopt;
    }
    return player;
}

}  // namespace gameserver
