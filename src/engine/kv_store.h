// The persistent key-value store: text keys with text, integer or float values in one SQLite
// file; every set is its own committed transaction, so a killed process loses nothing set.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KvStore {
  public:
    // Opens (creating when missing) the store at `path`; ":memory:" keeps it in memory.
    // A store that fails to open logs the error and acts empty: gets give their defaults and
    // changes return false.
    explicit KvStore(const std::string& path);
    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    // The process's store: "store.db" in the data directory, opened on first use.
    static KvStore& Shared();
    // Replaces the process's store (tests use an in-memory one); null closes it, and the
    // next Shared() opens the file again.
    static void SetShared(std::unique_ptr<KvStore> store);

    bool IsOpen() const { return mDb != nullptr; }

    // Each set replaces the key's value (whatever its kind) and writes a "store" trace line.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);

    // The default when the key is missing or holds a value of another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Folds the write-ahead log into the main file. Sets are durable without it.
    bool Save();

  private:
    class Statement;

    bool Open(const std::string& path);
    void Close();
    // Binds the value with `bind`, commits, and traces the value's text.
    template <typename Bind>
    bool Put(std::string_view key, std::string_view traceText, Bind bind);
    // Steps the lookup of `key`; true when a row is there (the statement is left on it).
    bool Find(std::string_view key) const;
    void Fail(std::string_view what, std::string_view key) const;

    std::string mPath;
    sqlite3* mDb = nullptr;
    std::unique_ptr<Statement> mPut;
    std::unique_ptr<Statement> mGet;
    std::unique_ptr<Statement> mDelete;
    std::unique_ptr<Statement> mDeleteAll;
};

}  // namespace engine
