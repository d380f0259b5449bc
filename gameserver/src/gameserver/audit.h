// The operator's audit of the money in a store: balances against the ledger, and withdrawals.
#pragma once

#include <string>
#include <vector>

#include "gameserver/player_store.h"

namespace gameserver {

struct AuditReport {
    // One line per problem found: a balance that is negative or not the sum of its ledger rows,
    // a withdrawal without its ledger row (or, refused, without its refund row).
    std::vector<std::string> mProblems;

    bool Clean() const { return mProblems.empty(); }
};

AuditReport Audit(PlayerStore& store);

}  // namespace gameserver
