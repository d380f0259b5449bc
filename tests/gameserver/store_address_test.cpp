#include "gameserver/store_address.h"

#include <gtest/gtest.h>

#include <string>

namespace gameserver {
namespace {

// A password in a store's address never reaches a message or a log.
TEST(StoreAddress, MasksEveryPasswordAndNothingElse) {
    struct Case {
        const char* address;
        const char* masked;
        bool hasPassword;
    };
    const Case cases[] = {
        {"postgresql://zorvek@db:5432/zorvek", "postgresql://zorvek@db:5432/zorvek", false},
        {"postgresql://zorvek:s3cret@db:5432/zorvek", "postgresql://zorvek:***@db:5432/zorvek", true},
        {"postgres://zorvek:p@ss@db/z", "postgres://zorvek:***@db/z", true},
        {"postgresql://zorvek:@db/z", "postgresql://zorvek:***@db/z", true},
        {"postgresql://db/z?user=u&password=pw&sslmode=require",
         "postgresql://db/z?user=u&password=***&sslmode=require", true},
        {"postgresql://u:pw@h1,h2/z?password=pw2", "postgresql://u:***@h1,h2/z?password=***", true},
        {"postgresql://db/z?passwordfile=x&options=-csearch_path%3Dx",
         "postgresql://db/z?passwordfile=x&options=-csearch_path%3Dx", false},
        {"postgresql://db:5432/z@x", "postgresql://db:5432/z@x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string error;
        const std::optional<StoreAddress> address = StoreAddress::Parse(c.address, error);
        ASSERT_TRUE(address.has_value()) << error;
        EXPECT_EQ(address->mKind, StoreAddress::Kind::Postgres);
        EXPECT_EQ(address->mTarget, c.address);
        EXPECT_EQ(address->Masked(), c.masked);
        EXPECT_EQ(address->HasPassword(), c.hasPassword);
    }
    const StoreAddress file{StoreAddress::Kind::Sqlite, "/srv/a:b@c.db"};
    EXPECT_EQ(file.Masked(), "/srv/a:b@c.db");
    EXPECT_FALSE(file.HasPassword());
    std::string error;
    EXPECT_FALSE(StoreAddress::Parse("mysql://root:hunter2@db/z", error).has_value());
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
}

}  // namespace
}  // namespace gameserver
