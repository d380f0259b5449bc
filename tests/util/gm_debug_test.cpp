/*
 * Checks that GMDebug calls reach the engine log at the right level, and which of them carry the
 * tag.
 */
#include "util/gm_debug.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace zorvek {

namespace {

using zorvek::test::LogCapture;

TEST(GMDebugTest, TagsEveryLineAtItsLevel) {
    LogCapture log;
    // Typed as const char*; it logs as empty text, leaving the tag and its space.
    const char* none = nullptr;
    GMDebug::Log(5);
    GMDebug::Log(std::string("LoginFinish"));
    GMDebug::Log(none);
    GMDebug::LogWarning("careful");
    GMDebug::LogError(1.5);
    // With a null second argument, the text goes out untagged and the placeholder stays.
    GMDebug::Log("{0} stays as written", nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "info:[Zorvek] 5",
                             "info:[Zorvek] LoginFinish",
                             "info:[Zorvek] ",
                             "warning:[Zorvek] careful",
                             "error:[Zorvek] 1.5",
                             "info:{0} stays as written",
                         }));
}

}  // namespace

}  // namespace zorvek
