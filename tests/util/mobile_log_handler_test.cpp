/*
 * Checks a log handler that forwards lines to the handler installed before it and can copy them,
 * with a stack excerpt, to a time-stamped file. The fixture's LogCapture is in place first and
 * receives the forwarded lines. Each fixture test then builds a MobileLogHandler over a temporary
 * directory, logs through the engine and compares both outputs. The last test checks the excerpt
 * rule alone.
 */
#include "util/mobile_log_handler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {

namespace {

using zorvek::test::LogCapture;

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// True for "yyyy-MM-dd-HH-mm-ss".
bool IsTimeStamp(std::string_view text) {
    // Each d stands for one digit and the other places must be dashes. Only the shape is checked,
    // not whether the date exists.
    constexpr std::string_view kShape = "dddd-dd-dd-dd-dd-dd";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != '-') return false;
    }
    return true;
}

class MobileLogHandlerTest : public ::testing::Test {
  protected:
    test::TempDir temp;
    // Refers into temp, so temp must stay declared above it.
    const std::filesystem::path& directory = temp.Path();
    // Installed first, so it is the handler the log handler forwards to.
    LogCapture log;
};

TEST_F(MobileLogHandlerTest, ForwardsEveryLineAndCopiesItWithTheStackExcerpt) {
    const std::string stack = "log0\nlog1\nlog2\nlog3\ncaller4\ncaller5\ncaller6\ncaller7\nmain8\n";
    const MobileLogHandler handler(directory, "Zorvek", true, true, [&stack] { return stack; });
    const std::string name = handler.FilePath().filename().string();
    ASSERT_TRUE(name.starts_with("Zorvek_Log_") && name.ends_with(".txt")) << name;
    // The prefix has 11 characters and .txt has 4, so taking 15 off the length leaves just the
    // stamp.
    EXPECT_TRUE(IsTimeStamp(std::string_view(name).substr(11, name.size() - 15))) << name;
    EXPECT_EQ(handler.FilePath().parent_path(), directory);

    engine::Log::Info("Load data table '{0}' OK.", "Sound");
    engine::Log::Error("broken");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info:Load data table 'Sound' OK.", "error:broken"}));
    const std::string excerpt = "caller4\ncaller5\ncaller6\ncaller7\n";
    // Each file entry is the line, the excerpt and an empty line; the forwarded lines carry no
    // stack.
    EXPECT_EQ(ReadFile(handler.FilePath()),
              "info:Load data table 'Sound' OK.\n" + excerpt + "\nerror:broken\n" + excerpt + "\n");
}

TEST_F(MobileLogHandlerTest, SwitchesControlCopiesAndExceptionForwarding) {
    // With both switches off, ordinary lines are still forwarded but not copied, and exceptions
    // are dropped.
    MobileLogHandler handler(directory, "Zorvek", false, false);
    engine::Log::Warning("not copied");
    handler.LogException(std::runtime_error("ignored"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"warning:not copied"}));
    EXPECT_EQ(ReadFile(handler.FilePath()), "");

    MobileLogHandler exceptions(directory / "nested", "Zorvek", true, true);
    exceptions.LogException(std::runtime_error("boom"));
    EXPECT_EQ(log.lines.back(), "error:boom");
}

TEST_F(MobileLogHandlerTest, MissingDirectoryOrFailingStackStillForwards) {
    // There is no directory to write to, and the stack callback throws if it is called; neither
    // may cost the forwarded line.
    const MobileLogHandler handler(directory / "missing", "Zorvek", true, true,
                                   []() -> std::string { throw std::runtime_error("no stack"); });
    EXPECT_TRUE(handler.FilePath().empty());
    engine::Log::Info("still here");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info:still here"}));
}

TEST_F(MobileLogHandlerTest, HandlerStaysInstalledAfterTheObjectIsGone) {
    std::filesystem::path path;
    {
        // Destroying the object does not uninstall the handler, so whatever it needs must outlive
        // the object.
        const MobileLogHandler handler(directory, "Zorvek", true, false);
        path = handler.FilePath();
    }
    engine::Log::Info("after");
    EXPECT_EQ(log.lines.back(), "info:after");
    // No stack callback was given and the excerpt is empty, so the line's own break is followed
    // directly by the entry's closing one.
    EXPECT_EQ(ReadFile(path), "info:after\n\n");
}

TEST(MobileLogHandlerExcerptTest, KeepsTheFramesBetweenTheFourthAndEighthBreaks) {
    // Breaks are counted from the start: in a to j the 4th follows d and the 8th follows h,
    // leaving e to h. The last row shows that multi-byte characters stay whole.
    const struct {
        const char* stack;
        const char* excerpt;
    } cases[] = {
        {"", ""},
        {"a\nb\nc", "a\nb\nc"},                            // fewer than 4 breaks: whole
        {"a\nb\nc\nd\n", "a\nb\nc\nd\n"},                  // the 4th break is the last character: whole
        {"a\nb\nc\nd\ne", "e"},                            // from after the 4th break to the end
        {"a\nb\nc\nd\ne\nf\ng\nh\ni\nj", "e\nf\ng\nh\n"},  // up to and including the 8th
        {"中\n文\n字\n符\n堆\n栈\n信\n息\n尾", "堆\n栈\n信\n息\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MobileLogHandler::StackExcerpt(c.stack), c.excerpt) << c.stack;
    }
}

}  // namespace

}  // namespace zorvek
