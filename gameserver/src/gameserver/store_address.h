// Where a server keeps its store: a SQLite file ("sqlite:PATH") or a PostgreSQL database (a
// connection URI), and how to name it in messages without its password.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

struct StoreAddress {
    enum class Kind { Sqlite, Postgres };

    Kind mKind = Kind::Sqlite;
    // The SQLite file's path, or the whole PostgreSQL URI as libpq takes it.
    std::string mTarget = "./zorvek-server.db";

    // "sqlite:PATH" or "postgresql://..." ("postgres://" too); nothing for any other, with `error`
    // saying why (the text's password masked).
    static std::optional<StoreAddress> Parse(std::string_view text, std::string& error);

    // For messages: the file's path, or the URI with its password (if any) as "***".
    std::string Masked() const;
    // True when the URI itself carries a password, which then shows in the process list.
    bool HasPassword() const;
};

// `address` with the password of a URI's user ("user:PASSWORD@") and of a "password=" parameter
// replaced by "***".
std::string MaskPassword(std::string_view address);

}  // namespace gameserver
