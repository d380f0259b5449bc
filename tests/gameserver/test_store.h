// Test helper: a fresh, empty player store for one test, of the kind the run is for: a SQLite file in
// a temporary directory, or, with ZORVEK_TEST_STORE=postgresql, a schema of its own in the PostgreSQL
// database that ZORVEK_TEST_POSTGRES names (scripts/postgres_cluster.sh run sets it), dropped at the end.
#pragma once

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gameserver/open_player_store.h"
#include "gameserver/postgres_connection.h"
#include "gameserver/sql_dialect.h"
#include "gameserver/sqlite_database.h"
#include "gameserver/store_address.h"
#include "support/temp_dir.h"

namespace gameserver::test {

class TestStore {
  public:
    // True when this run tests the PostgreSQL store.
    static bool Postgres() {
        const char* store = std::getenv("ZORVEK_TEST_STORE");
        return store != nullptr && std::string_view(store) == "postgresql";
    }

    // Throws std::runtime_error when a PostgreSQL store is asked for and no database is named.
    explicit TestStore(bool postgres = Postgres()) : m_Postgres(postgres) {
        if (!m_Postgres) {
            m_Address = {StoreAddress::Kind::Sqlite, m_Dir.File("store.db")};
            return;
        }
        static std::atomic<int> made{0};
        m_Schema = fmt::format("test_{}_{}", getpid(), made.fetch_add(1));
        m_Address = SchemaAddress(m_Schema);
        Admin().Execute(fmt::format("CREATE SCHEMA {}", m_Schema));
    }
    ~TestStore() {
        if (!m_Schema.empty()) {
            Admin().Execute(fmt::format(
                "DROP SCHEMA {0} CASCADE; DROP SCHEMA IF EXISTS {0}_empty; DROP ROLE IF EXISTS {0}_reader",
                m_Schema));
        }
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    SqlDialect Dialect() const { return m_Postgres ? SqlDialect::Postgres : SqlDialect::Sqlite; }
    const StoreAddress& Address() const { return m_Address; }
    // The value of zorvek-server's --db.
    std::string DbArgument() const { return m_Postgres ? m_Address.mTarget : "sqlite:" + m_Address.mTarget; }

    std::unique_ptr<PlayerStore> Open(const StoreSettings& settings = {}) const {
        return OpenPlayerStore(m_Address, settings);
    }
    StoreOpener Opener() const {
        return [this](const StoreSettings& settings) { return Open(settings); };
    }

    // A connection of its own to the store's database, for SQL the server would never run.
    std::unique_ptr<SqlSession> Connect() const {
        if (m_Postgres) {
            return std::make_unique<PostgresConnection>(m_Address, std::chrono::seconds(10));
        }
        return std::make_unique<SqliteDatabase>(m_Address.mTarget);
    }
    std::string Query(std::string_view sql) const { return Connect()->QueryText(sql); }
    void Execute(std::string_view sql) const { Connect()->Execute(sql); }

    // An address of the same kind where no store is: a file not there, or an empty schema.
    StoreAddress Missing() {
        if (!m_Postgres) {
            return {StoreAddress::Kind::Sqlite, m_Dir.File("missing.db")};
        }
        Execute(fmt::format("CREATE SCHEMA IF NOT EXISTS {}_empty", m_Schema));
        return SchemaAddress(m_Schema + "_empty");
    }

    // PostgreSQL: the store as a role that may read its tables but not write them.
    StoreAddress ReaderAddress() const {
        Execute(
            fmt::format("CREATE ROLE {0}_reader LOGIN; GRANT USAGE ON SCHEMA {0} TO {0}_reader; "
                        "GRANT SELECT ON ALL TABLES IN SCHEMA {0} TO {0}_reader",
                        m_Schema));
        StoreAddress reader = m_Address;
        const std::size_t user = reader.mTarget.find("://") + 3;
        reader.mTarget.replace(user, reader.mTarget.find('@') - user, m_Schema + "_reader");
        return reader;
    }

  private:
    static std::string ClusterAddress() {
        const char* address = std::getenv("ZORVEK_TEST_POSTGRES");
        if (address == nullptr || *address == '\0') {
            throw std::runtime_error(
                "ZORVEK_TEST_STORE=postgresql, but ZORVEK_TEST_POSTGRES names no database: run the suite "
                "through scripts/postgres_cluster.sh run");
        }
        return address;
    }
    // The cluster's database with `schema` first in the search path, so that it is all a server sees.
    static StoreAddress SchemaAddress(const std::string& schema) {
        const std::string cluster = ClusterAddress();
        return {StoreAddress::Kind::Postgres,
                fmt::format("{}{}options=-csearch_path%3D{}", cluster,
                            cluster.find('?') == std::string::npos ? '?' : '&', schema)};
    }
    static PostgresConnection Admin() {
        return PostgresConnection({StoreAddress::Kind::Postgres, ClusterAddress()}, std::chrono::seconds(10));
    }

    const bool m_Postgres;
    zorvek::test::TempDir m_Dir;
    StoreAddress m_Address;
    std::string m_Schema;  // PostgreSQL: the test's own
};

}  // namespace gameserver::test
