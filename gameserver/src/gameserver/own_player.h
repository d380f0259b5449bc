// The check every player command makes: the named player exists and belongs to the requesting device.
#pragma once

#include <optional>

#include "gameserver/command_result.h"
#include "gameserver/player_row.h"
#include "gameserver/player_store.h"
#include "gameserver/player_transaction.h"
#include "gameserver/request_envelope.h"

namespace gameserver {

// The player a request names, provided it belongs to the requesting device; otherwise `result`
// becomes the refusal (103 or 104) and nothing is returned.
std::optional<PlayerRow> OwnPlayer(PlayerTransaction& transaction, const RequestEnvelope& request,
                                   CommandResult& result);

// Runs `work(transaction, player)`, which returns the command's result, on the requesting player
// inside one store transaction; without an own player the result is OwnPlayer's refusal.
template <typename Work>
CommandResult ForOwnPlayer(PlayerStore& store, const RequestEnvelope& request, Work work) {
    CommandResult result = CommandResult::Failure(ErrorCode::ServerFailure, request.mPlayerId);
    store.Transact([&](PlayerTransaction& transaction) {
        const std::optional<PlayerRow> player = OwnPlayer(transaction, request, result);
        if (player) {
            result = work(transaction, *player);
        }
    });
    return result;
}

}  // namespace gameserver
