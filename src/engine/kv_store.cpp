/*
 * Works through four SQLite statements that are prepared once at open and reused from then on. A
 * read or write tests IsOpen(), then binds and steps its statement, while a ResetOnExit on the
 * stack readies it for the next caller. The setters share Put(), which traces a value only once
 * SQLite has stored it; the getters and HasKey() share the lookup in Find(). A failed open ends in
 * the closed state, so later calls return defaults or false.
 */
#include "engine/kv_store.h"

#include <sqlite3.h>

#include <charconv>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

// Owns one prepared statement and finalizes it. A failed prepare leaves Get() null, which Open()
// checks for all four before the store counts as open.
class KvStore::Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &mStatement, nullptr) != SQLITE_OK) {
            mStatement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return mStatement; }

  private:
    sqlite3_stmt* mStatement = nullptr;
};

namespace {

// Leaves a statement ready for its next use whatever path the caller takes.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : mStatement(statement) {}
    ~ResetOnExit() {
        // A SELECT left on its row holds a read transaction open, and SQLite refuses new bindings
        // until the reset.
        sqlite3_reset(mStatement);
        // BindText() hands over pointers without a copy, so they are dropped before the caller's
        // text can go away.
        sqlite3_clear_bindings(mStatement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* mStatement = nullptr;
};

// SQLite binds a null pointer as NULL, so an empty view must still point at a text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer, so `text` must outlive the step.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* statement, std::string_view key) { BindText(statement, 1, key); }

std::unique_ptr<KvStore>& SharedStore() {
    static std::unique_ptr<KvStore> store;
    return store;
}

}  // namespace

KvStore::KvStore(const std::string& path) : mPath(path) {
    if (!Open(path)) {
        // SQLite can hand back a connection even when opening fails, so it is released here; mDb
        // is then null and IsOpen() is false.
        Close();
    }
}

KvStore::~KvStore() {
    Close();
}

void KvStore::Close() {
    // Statements first: the connection only closes once they are finalized.
    mPut.reset();
    mGet.reset();
    mDelete.reset();
    mDeleteAll.reset();
    sqlite3_close(mDb);
    mDb = nullptr;
}

// Stops at the first failure and leaves the clean-up to the constructor. The value column has no
// declared type, so SQLite keeps each bound value's kind, which the getters later test.
bool KvStore::Open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::Error("Can not open the key-value store '{0}': {1}", path,
                   mDb != nullptr ? sqlite3_errmsg(mDb) : "out of memory");
        return false;
    }
    // WAL with NORMAL sync: a commit is in the log file before the call returns, so a killed
    // process loses nothing; only a power cut may take the last commits.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    char* error = nullptr;
    if (sqlite3_exec(mDb, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error("Can not open the key-value store '{0}': {1}", path,
                   error != nullptr ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    // Prepared after the table exists, since preparing against a missing table fails.
    mPut = std::make_unique<Statement>(
        mDb,
        "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    mGet = std::make_unique<Statement>(mDb, "SELECT value FROM kv WHERE key = ?1");
    mDelete = std::make_unique<Statement>(mDb, "DELETE FROM kv WHERE key = ?1");
    mDeleteAll = std::make_unique<Statement>(mDb, "DELETE FROM kv");
    if (!mPut->Get() || !mGet->Get() || !mDelete->Get() || !mDeleteAll->Get()) {
        Log::Error("Can not open the key-value store '{0}': {1}", path, sqlite3_errmsg(mDb));
        return false;
    }
    return true;
}

KvStore& KvStore::Shared() {
    std::unique_ptr<KvStore>& store = SharedStore();
    if (!store) {
        store = std::make_unique<KvStore>((DataDir::Path() / "store.db").string());
    }
    return *store;
}

void KvStore::SetShared(std::unique_ptr<KvStore> store) {
    SharedStore() = std::move(store);
}

// Reads the connection's latest error, so call it before anything else touches mDb.
void KvStore::Fail(std::string_view what, std::string_view key) const {
    Log::Error("Key-value store '{0}': can not {1} '{2}': {3}", mPath, what, key, sqlite3_errmsg(mDb));
}

template <typename Bind>
bool KvStore::Put(std::string_view key, std::string_view traceText, Bind bind) {
    if (!IsOpen()) {
        return false;
    }
    sqlite3_stmt* statement = mPut->Get();
    const ResetOnExit reset(statement);
    BindKey(statement, key);
    bind(statement);
    // No transaction is opened by hand, so SQLite commits the insert within this step; SQLITE_DONE
    // means it is stored.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("set", key);
        return false;
    }
    if (Trace::IsOpen()) {
        Trace::Emit("store", {{"key", key}, {"value", traceText}});
    }
    return true;
}

bool KvStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, value, [value](sqlite3_stmt* statement) { BindText(statement, 2, value); });
}

bool KvStore::SetInt(std::string_view key, int value) {
    const std::string text = std::to_string(value);
    return Put(key, text, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

bool KvStore::SetFloat(std::string_view key, float value) {
    char buffer[32];
    // Writes the shortest text that reads back to the same float, without a closing zero: 0.1f
    // traces as 0.1, though the double bound below is about 0.1000000015.
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    return Put(key, text, [value](sqlite3_stmt* statement) {
        sqlite3_bind_double(statement, 2, static_cast<double>(value));
    });
}

// Needs an open store and a ResetOnExit held by the caller, because the row must stay current
// while its column is read. A read error is logged and then looks like a missing key.
bool KvStore::Find(std::string_view key) const {
    sqlite3_stmt* statement = mGet->Get();
    BindKey(statement, key);
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        Fail("read", key);
    }
    return result == SQLITE_ROW;
}

std::string KvStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!IsOpen()) {
        return std::string(defaultValue);
    }
    sqlite3_stmt* statement = mGet->Get();
    const ResetOnExit reset(statement);
    // The kind is tested before sqlite3_column_text(), which would otherwise convert: a stored
    // integer 12 would come back as "12".
    if (!Find(key) || sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The copy is made before `reset` runs, as the reset ends the life of SQLite's buffer.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

int KvStore::GetInt(std::string_view key, int defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    sqlite3_stmt* statement = mGet->Get();
    const ResetOnExit reset(statement);
    if (!Find(key) || sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    return sqlite3_column_int(statement, 0);
}

float KvStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!IsOpen()) {
        return defaultValue;
    }
    sqlite3_stmt* statement = mGet->Get();
    const ResetOnExit reset(statement);
    // A key set by SetFloat() to 2.0 stays a float in SQLite, so it is read here, while GetInt()
    // gives its default.
    if (!Find(key) || sqlite3_column_type(statement, 0) != SQLITE_FLOAT) {
        return defaultValue;
    }
    return static_cast<float>(sqlite3_column_double(statement, 0));
}

bool KvStore::HasKey(std::string_view key) const {
    if (!IsOpen()) {
        return false;
    }
    const ResetOnExit reset(mGet->Get());
    return Find(key);
}

bool KvStore::DeleteKey(std::string_view key) {
    if (!IsOpen()) {
        return false;
    }
    sqlite3_stmt* statement = mDelete->Get();
    const ResetOnExit reset(statement);
    BindKey(statement, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it returns true.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("delete", key);
        return false;
    }
    return true;
}

bool KvStore::DeleteAll() {
    if (!IsOpen()) {
        return false;
    }
    sqlite3_stmt* statement = mDeleteAll->Get();
    const ResetOnExit reset(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("delete", "*");
        return false;
    }
    return true;
}

bool KvStore::Save() {
    if (!IsOpen()) {
        return false;
    }
    // A passive checkpoint copies what it can without waiting for other readers or writers.
    if (sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
        Fail("save", "*");
        return false;
    }
    return true;
}

}  // namespace engine
