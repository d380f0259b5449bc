#include "gameserver/store_schema.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "gameserver/storage_error.h"

namespace gameserver {
namespace {

// One step, written once for both databases with {int} (a 64-bit integer column), {serial} (an
// integer key the database counts up) and {move} (the balance change of a new ledger row) in place
// of the words they spell differently; and what only one of them runs after it.
struct Step {
    std::string_view mBoth;
    std::string_view mSqlite = {};
    std::string_view mPostgres = {};
};

// Step i brings the schema from version i to i + 1; never edit a step once shipped, add one.
constexpr std::array<Step, StoreSchema::kVersion> kSteps = {{
    {R"sql(
CREATE TABLE players (
    player_id TEXT PRIMARY KEY NOT NULL,
    device_id TEXT NOT NULL UNIQUE,
    nick_name TEXT NOT NULL DEFAULT '',
    icon_url TEXT NOT NULL DEFAULT '',
    open_id TEXT NOT NULL DEFAULT '',
    guide_step {int} NOT NULL DEFAULT 0,
    level {int} NOT NULL DEFAULT 1,
    score {int} NOT NULL DEFAULT 0,
    money {int} NOT NULL DEFAULT 0 CHECK (money >= 0),
    total_money {int} NOT NULL DEFAULT 0,
    withdrawal_count {int} NOT NULL DEFAULT 0,
    pass_level_bonus {int} NOT NULL DEFAULT 0,
    created_at {int} NOT NULL,
    last_login_at {int} NOT NULL DEFAULT 0
);
CREATE TABLE ledger (
    entry_id {serial},
    player_id TEXT NOT NULL REFERENCES players (player_id),
    amount {int} NOT NULL,
    balance_after {int} NOT NULL CHECK (balance_after >= 0),
    kind TEXT NOT NULL,
    reference TEXT NOT NULL DEFAULT '',
    created_at {int} NOT NULL
);
CREATE INDEX ledger_by_player_time ON ledger (player_id, created_at);
)sql"},
    // Cash commands. An open id binds one player: where several shared one, the player who has had
    // it longest keeps it and the others lose the binding, so the unique index can be made.
    {R"sql(
UPDATE players SET open_id = '' WHERE open_id <> '' AND EXISTS (
    SELECT 1 FROM players AS other WHERE other.open_id = players.open_id
        AND (other.created_at < players.created_at
             OR (other.created_at = players.created_at AND other.player_id < players.player_id)));
CREATE UNIQUE INDEX players_by_open_id ON players (open_id) WHERE open_id <> '';
CREATE TABLE grants (
    wallet_id TEXT PRIMARY KEY NOT NULL UNIQUE,
    player_id TEXT NOT NULL REFERENCES players (player_id),
    kind {int} NOT NULL CHECK (kind IN (1, 2, 3)),
    amount {int} NOT NULL CHECK (amount > 0),
    created_at {int} NOT NULL
);
CREATE INDEX grants_by_player_time ON grants (player_id, created_at);
CREATE UNIQUE INDEX ledger_one_double_per_wallet ON ledger (reference) WHERE kind = 'doubleCash';
CREATE TABLE withdrawals (
    withdrawal_id {serial},
    player_id TEXT NOT NULL REFERENCES players (player_id),
    amount_id {int} NOT NULL,
    amount {int} NOT NULL CHECK (amount > 0),
    new_players_only {int} NOT NULL CHECK (new_players_only IN (0, 1)),
    game_day {int} NOT NULL,
    state {int} NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2)),
    created_at {int} NOT NULL,
    settled_at {int} NOT NULL DEFAULT 0,
    UNIQUE (player_id, game_day)
);
CREATE UNIQUE INDEX withdrawals_one_new_player_amount ON withdrawals (player_id) WHERE new_players_only = 1;
)sql"},
    // The audit finds each withdrawal's ledger rows by index, not by a scan of the ledger. A balance
    // moves only with its ledger row: inserting the row moves the player's balance, total of credits
    // (grants and doubles) and withdrawal count, relative to what they are, so that racing writers
    // cannot lose a change; a row that does not carry the balance it leaves is refused.
    {R"sql(
CREATE INDEX ledger_by_kind_reference ON ledger (kind, reference);
)sql",
     R"sql(
CREATE TRIGGER ledger_moves_the_balance AFTER INSERT ON ledger BEGIN
    {move};
    SELECT RAISE(ABORT, 'a ledger row must carry the balance it leaves')
        WHERE (SELECT money FROM players WHERE player_id = NEW.player_id) IS NOT NEW.balance_after;
END;
)sql",
     R"sql(
CREATE FUNCTION ledger_moves_the_balance() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    balance BIGINT;
BEGIN
    {move} RETURNING money INTO balance;
    IF balance IS DISTINCT FROM NEW.balance_after THEN
        RAISE EXCEPTION 'a ledger row must carry the balance it leaves' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER ledger_moves_the_balance AFTER INSERT ON ledger
    FOR EACH ROW EXECUTE FUNCTION ledger_moves_the_balance();
)sql"},
}};

constexpr std::string_view kMoveBalance =
    "UPDATE players SET money = money + NEW.amount,\n"
    "        total_money = total_money + CASE WHEN NEW.kind IN ('addCash', 'doubleCash') THEN NEW.amount "
    "ELSE 0 END,\n"
    "        withdrawal_count = withdrawal_count + CASE WHEN NEW.kind = 'outCash' THEN 1 ELSE 0 END\n"
    "        WHERE player_id = NEW.player_id";

std::string Fill(std::string_view text, SqlDialect dialect) {
    const bool sqlite = dialect == SqlDialect::Sqlite;
    return fmt::format(fmt::runtime(text), fmt::arg("int", sqlite ? "INTEGER" : "BIGINT"),
                       fmt::arg("serial", sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                 : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"),
                       fmt::arg("move", kMoveBalance));
}

}  // namespace

std::string StoreSchema::Step(SqlDialect dialect, int from) {
    const auto& step = kSteps.at(static_cast<std::size_t>(from));
    return Fill(step.mBoth, dialect) +
           Fill(dialect == SqlDialect::Sqlite ? step.mSqlite : step.mPostgres, dialect);
}

int StoreSchema::StoredVersion(SqlSession& session) {
    const std::string stored = session.QueryText("SELECT MAX(version) FROM schema_version");
    return stored.empty() ? 0 : std::stoi(stored);
}

void StoreSchema::Migrate(SqlSession& session, SqlDialect dialect) {
    session.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const int version = StoredVersion(session);
    if (version > kVersion) {
        throw StorageError(fmt::format("the database has schema version {}, newer than this server's {}",
                                       version, kVersion));
    }
    for (int step = version; step < kVersion; ++step) {
        session.Execute(Step(dialect, step));
    }
    session.Execute("DELETE FROM schema_version");
    session.Execute(fmt::format("INSERT INTO schema_version (version) VALUES ({})", kVersion));
}

}  // namespace gameserver
