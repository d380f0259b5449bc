/*
 * Runs the whole application in-process through RunApp, with command lines like those of a shell,
 * and judges it by exit code, trace file, captured stderr and stored data. Exit code 0 is a normal
 * run, 1 a file that can't be opened and 2 bad usage. Each test has its own temporary directory
 * for script, trace and data, and the setup callback is where a test hooks into the application
 * before its frames run.
 */
#include "backends/headless/headless_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "support/temp_dir.h"

namespace {

// Each line is a JSON document of its own. The parser throws on a malformed line, which fails the
// calling test.
std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class HeadlessAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Mutes log output for the test and keeps the former handler for TearDown to put back.
        previous = engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override { engine::Log::SetHandler(previous); }
    // Puts the program name in front, as argv[0], so callers list only the options. The vector
    // holds bare pointers, so strings behind them must live until RunApp returns; the tests
    // therefore keep paths in local variables.
    int Run(std::vector<const char*> args, const engine::AppSetup& setup = {}) {
        args.insert(args.begin(), "zorvek");
        return engine::RunApp(static_cast<int>(args.size()), args.data(), nullptr, setup);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a run reads it.
    void WriteScript(const std::string& text) { std::ofstream(ScriptPath()) << text; }
    std::string TracePath() const { return dir.File("trace.jsonl"); }
    std::string ScriptPath() const { return dir.File("script.txt"); }
    std::string DataPath() const { return dir.File("data"); }

    zorvek::test::TempDir dir;
    engine::LogHandler previous;
};

TEST_F(HeadlessAppTest, RunsTheGivenFramesAndTracesEveryLineWithFrameAndKind) {
    const std::string trace = TracePath();
    const std::string data = DataPath();
    EXPECT_EQ(Run({"--headless", "--unpaced", "--frames", "10", "--trace", trace.c_str(), "--data-dir",
                   data.c_str()}),
              0);
    const std::vector<nlohmann::json> lines = ReadTrace(trace);
    // At least two lines are needed for the first and last to be different entries: a log line at
    // the start and the stop message at the end.
    ASSERT_GE(lines.size(), 2u);
    for (const nlohmann::json& line : lines) {
        EXPECT_TRUE(line.contains("frame") && line.contains("kind")) << line.dump();
    }
    EXPECT_EQ(lines.front()["kind"], "log");
    EXPECT_EQ(lines.back()["frame"], 10);
    EXPECT_EQ(lines.back()["text"], "Zorvek stopped after 10 frames.");
}

TEST_F(HeadlessAppTest, TheScriptDrivesRegisteredCommandsAndQuits) {
    // The tap runs in frame 1 and the wait of 3 moves the click and the quit to frame 4, so the
    // run stops after 4 frames. No handler is set for click, which must give a warning and not end
    // the run.
    WriteScript("tap 1 2\nwait 3\nclick UI/Button\nquit\n");
    std::vector<std::string> seen;
    const engine::AppSetup setup = [&seen](engine::AppContext& context) {
        context.mScript.SetHandler("tap", [&seen](const engine::ScriptCommand& command) {
            seen.push_back(std::to_string(engine::Time::FrameCount()) + " tap " + command.mArgs);
        });
    };
    const std::string script = ScriptPath();
    const std::string trace = TracePath();
    const std::string data = DataPath();
    EXPECT_EQ(
        Run({"--unpaced", "--script", script.c_str(), "--trace", trace.c_str(), "--data-dir", data.c_str()},
            setup),
        0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 tap 1 2"}));
    const std::vector<nlohmann::json> lines = ReadTrace(trace);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["text"], "Zorvek stopped after 4 frames.");
    bool warnedAboutClick = false;
    for (const nlohmann::json& line : lines) {
        warnedAboutClick =
            warnedAboutClick || (line["kind"] == "log" && line["level"] == "warning" && line["frame"] == 4 &&
                                 line["text"].get<std::string>().find("click") != std::string::npos);
    }
    EXPECT_TRUE(warnedAboutClick);
}

TEST_F(HeadlessAppTest, TheSeedMakesRunsRepeatable) {
    const std::string data = DataPath();
    std::vector<std::uint64_t> draws;
    // Draws during setup, so the seed has to be in effect before the callback is called, and the
    // second run must not continue the first one's sequence.
    const engine::AppSetup setup = [&draws](engine::AppContext&) { draws.push_back(engine::Random::Next()); };
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Run({"--unpaced", "--frames", "1", "--seed", "42", "--data-dir", data.c_str()}, setup), 0);
    }
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(HeadlessAppTest, BadUsageExitsWithTwoAndPrintsUsage) {
    // Capturing has to start before the run, and fetching the text also ends it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--headless", "--frames"}), 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("--frames needs a value"), std::string::npos);
    EXPECT_NE(errors.find("usage: zorvek"), std::string::npos);
}

TEST_F(HeadlessAppTest, FilesThatCanNotBeOpenedFailTheRun) {
    const std::string data = DataPath();
    EXPECT_EQ(
        Run({"--unpaced", "--frames", "1", "--script", "/nonexistent/s.txt", "--data-dir", data.c_str()}), 1);
    EXPECT_EQ(Run({"--unpaced", "--frames", "1", "--trace", "/nonexistent/dir/t.jsonl", "--data-dir",
                   data.c_str()}),
              1);
}

TEST_F(HeadlessAppTest, TheRunClosesTheSharedStoreOfItsDataDirectory) {
    const std::string data = DataPath();
    const engine::AppSetup setup = [](engine::AppContext&) { engine::KvStore::Shared().SetInt("runs", 1); };
    EXPECT_EQ(Run({"--unpaced", "--frames", "1", "--data-dir", data.c_str()}, setup), 0);
    // Opens the database file a second time, independently of the shared store, so the value must
    // have reached the disk by the time RunApp returned.
    engine::KvStore reopened(dir.File("data/store.db"));
    EXPECT_EQ(reopened.GetInt("runs"), 1);
}

}  // namespace
