// The player store's schema, one for SQLite and PostgreSQL: versioned steps, each written once with
// the few words the two databases spell differently filled in for each.
#pragma once

#include <string>

#include "gameserver/sql_dialect.h"
#include "gameserver/sql_session.h"

namespace gameserver {

class StoreSchema {
  public:
    // The version this build creates and migrates to.
    static constexpr int kVersion = 3;

    // The SQL of the step from version `from` to `from` + 1, in the database's own dialect.
    static std::string Step(SqlDialect dialect, int from);

    // Creates the version table if there is none and brings the schema up to kVersion; then writes
    // the version again, so that a store that cannot take a write is refused now rather than at every
    // command. Runs in the caller's transaction, which holds the store's migration lock, so that of
    // several servers starting at once one migrates and the others find it done. Throws StorageError
    // for a store of a newer version.
    static void Migrate(SqlSession& session, SqlDialect dialect);

    // The version the store is at; 0 for an empty one.
    static int StoredVersion(SqlSession& session);
};

}  // namespace gameserver
