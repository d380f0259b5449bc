// The two SQL databases a player store runs on, where their SQL differs.
#pragma once

namespace gameserver {

enum class SqlDialect {
    Sqlite,
    Postgres,
};

}  // namespace gameserver
