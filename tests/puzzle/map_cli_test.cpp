/*
 * Runs the map commands of the simulator through its main entry on real files in a temporary
 * folder, then compares exit codes, error text and file contents. Code 0 means the file was
 * rewritten, 1 that a file could not be read or written, and 2 that the command line was wrong. On
 * both failures the file must keep its old bytes.
 */
#include "tools/map_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/sim_cli.h"

namespace zorvek {
namespace {

struct CliRun {
    int code = 0;
    std::string err;
};

// Through the program's own entry, as a designer types it.
CliRun RunSim(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliRun result;
    result.code = SimCli::Run(args, out, err);
    // The map commands print nothing on standard output; what they have to say goes to the error
    // stream or the file.
    EXPECT_EQ(out.str(), "");
    result.err = err.str();
    return result;
}

// One folder a process: the suite's shuffled and repeated runs go at the same time.
std::string MapPath(const std::string& name) {
    // Static, so the folder is made at the first call and shared by the tests of this process
    // until it exits.
    static const test::TempDir maps;
    return maps.File(name + ".json");
}

std::string WriteMap(const std::string& name, const std::string& text) {
    const std::string path = MapPath(name);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool opens the file. Binary mode keeps the bytes as given for the exact comparisons later.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct EditCase {
    const char* name;
    const char* before;
    std::vector<std::string> operation;  // the words after FILE, the first being the operation
    const char* after;
};

TEST(MapCliTest, ResizeAndRefreshRewriteTheFile) {
    // The outer list of Map holds columns, so size 2 4 drops the third column and pads the others
    // to four cells. Refresh ignores the stored Size, here a wrong 9 by 9, and measures the
    // columns instead. Keys the tool does not know keep their value and place, missing ones are
    // added at the end, and a target above 32 bits survives.
    const std::vector<EditCase> cases{
        {"cut_and_pad",
         R"({"Map":[[1,2,3],[4,5,6],[7,8,9]],"TargetScore":800,"Size":[3,3]})",
         {"resize", "--size", "2", "4"},
         R"({"Map":[[1,2,3,0],[4,5,6,0]],"TargetScore":800,"Size":[2,4]})"},
        {"from_nothing",
         "{}",
         {"resize", "--size", "2", "1"},
         R"({"Map":[[0],[0]],"TargetScore":0,"Size":[2,1]})"},
        {"to_empty",
         R"({"Map":[[1]],"TargetScore":-3,"Size":[1,1]})",
         {"resize", "--size", "0", "0"},
         R"({"Map":[],"TargetScore":-3,"Size":[0,0]})"},
        {"ragged",
         R"({"Map":[[1,2,3],[1,2,3,4,5],[7,7,7,7]],"TargetScore":9000000000,"Size":[9,9]})",
         {"refresh"},
         R"({"Map":[[1,2,3,0,0],[1,2,3,4,5],[7,7,7,7,0]],"TargetScore":9000000000,"Size":[3,5]})"},
        {"other_keys_kept",
         R"({"Name":"Level 7","Map":[[1],[2,3]],"Note":[1]})",
         {"refresh"},
         R"({"Name":"Level 7","Map":[[1,0],[2,3]],"Note":[1],"TargetScore":0,"Size":[2,2]})"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteMap(c.name, c.before);
        // The file comes right after the operation on the command line, so the remaining words are
        // added behind it.
        std::vector<std::string> args{"map", c.operation[0], path};
        args.insert(args.end(), c.operation.begin() + 1, c.operation.end());
        const CliRun result = RunSim(args);
        ASSERT_EQ(result.code, 0) << result.err;
        // An exact text comparison, which also fixes the order of the keys, the lack of spaces and
        // the single newline at the end.
        EXPECT_EQ(ReadFile(path), std::string(c.after) + "\n");
        // The temporary file used for writing must not be left behind after a success.
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

TEST(MapCliTest, ShufflePermutesEachColumnRepeatablyBySeed) {
    const std::string before =
        R"({"Map":[[0,1,2,3,4,5,6,7,8,9],[5,5,5,1,1],[4,4,3]],"TargetScore":1650,"Size":[3,10]})";
    // Two files with the same content are needed, as each shuffle rewrites its own file.
    const std::string first = WriteMap("shuffle_a", before);
    const std::string second = WriteMap("shuffle_b", before);
    ASSERT_EQ(RunSim({"map", "shuffle", first, "--seed", "7"}).code, 0);
    ASSERT_EQ(RunSim({"map", "shuffle", second, "--seed", "7"}).code, 0);
    EXPECT_EQ(ReadFile(first), ReadFile(second));

    const nlohmann::json original = nlohmann::json::parse(before);
    const nlohmann::json shuffled = nlohmann::json::parse(ReadFile(first));
    EXPECT_EQ(shuffled["TargetScore"], 1650);
    EXPECT_EQ(shuffled["Size"], original["Size"]);
    ASSERT_EQ(shuffled["Map"].size(), 3u);
    for (std::size_t x = 0; x < 3; ++x) {
        // Sorting both sides removes the order, so equality means that no value was lost, added or
        // moved to another column.
        std::vector<int> now = shuffled["Map"][x].get<std::vector<int>>();
        std::vector<int> was = original["Map"][x].get<std::vector<int>>();
        std::sort(now.begin(), now.end());
        std::sort(was.begin(), was.end());
        EXPECT_EQ(now, was) << "column " << x;
    }
    // Column 0 is the one to look at: its ten values all differ, so any reordering shows. The
    // fixed seed gives the same result on each run.
    EXPECT_NE(shuffled["Map"][0], original["Map"][0]);

    // Without a seed the tool's default seed applies, as elsewhere in zorvek-sim.
    const std::string defaulted = WriteMap("shuffle_c", before);
    const std::string seeded = WriteMap("shuffle_d", before);
    ASSERT_EQ(RunSim({"map", "shuffle", defaulted}).code, 0);
    ASSERT_EQ(RunSim({"map", "shuffle", seeded, "--seed", "1"}).code, 0);
    EXPECT_EQ(ReadFile(defaulted), ReadFile(seeded));
}

TEST(MapCliTest, BadUsageAndBadFilesLeaveTheFileAlone) {
    const std::string good = R"({"Map":[[1,2]],"TargetScore":0,"Size":[1,2]})";
    const std::string path = WriteMap("untouched", good);
    // The file named here exists and is valid, so only the words of the command can cause the
    // refusal. Covered are a missing or unknown operation, a missing file, too few, negative or
    // non-numeric sizes, an option the operation does not take, and a seed that is absent or
    // negative.
    const std::vector<std::vector<std::string>> usage{
        {"map"},
        {"map", "resize"},
        {"map", "flip", path},
        {"map", "resize", path},
        {"map", "resize", path, "--size", "2"},
        {"map", "resize", path, "--size", "-1", "2"},
        {"map", "resize", path, "--size", "2", "x"},
        {"map", "resize", path, "--width", "2", "2"},
        {"map", "refresh", path, "--size"},
        {"map", "shuffle", path, "--seed"},
        {"map", "shuffle", path, "--seed", "-4"},
    };
    for (const auto& args : usage) {
        const CliRun result = RunSim(args);
        EXPECT_EQ(result.code, 2) << args.size();
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
        // Any usage error has to show how the map commands are written, not just a general hint.
        EXPECT_NE(result.err.find("zorvek-sim map resize FILE --size X Y"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(path), good);

    // These fail on content, hence code 1 and not 2. A cell of 3000000000 is above the 32-bit
    // limit of 2147483647, and the last target, 2^64 - 1, is above the signed 64-bit limit. A Size
    // with one number is refused even though refresh would work it out anew.
    const std::vector<std::pair<std::string, std::string>> unreadable{
        {"not_json", "{Map"},
        {"array", "[[1,2]]"},
        {"map_not_list", R"({"Map":{"0":[1]}})"},
        {"text_cell", R"({"Map":[[1,"2"]]})"},
        {"huge_cell", R"({"Map":[[1,3000000000]]})"},
        {"short_size", R"({"Map":[[1]],"Size":[1]})"},
        {"fraction_target", R"({"Map":[[1]],"TargetScore":1.5})"},
        {"huge_target", R"({"Map":[[1]],"TargetScore":18446744073709551615})"},
    };
    for (const auto& [name, text] : unreadable) {
        const std::string bad = WriteMap(name, text);
        EXPECT_EQ(RunSim({"map", "refresh", bad}).code, 1) << name;
        // A refused file is not repaired or partly rewritten; it keeps the text it had.
        EXPECT_EQ(ReadFile(bad), text) << name;
    }
    // MapPath only builds the name, so no file stands behind it.
    const CliRun missing = RunSim({"map", "refresh", MapPath("no_such_map")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("can not read"), std::string::npos);
}

// The new text goes to FILE.tmp first; when that can not be written the old file stays whole.
TEST(MapCliTest, FailedWriteKeepsTheOldFile) {
    const std::string text = R"({"Map":[[1,2]],"TargetScore":0,"Size":[1,2]})";
    const std::string path = WriteMap("blocked", text);
    // A folder under the temporary name makes opening that name for writing fail, whatever rights
    // the test runs with.
    std::filesystem::create_directories(path + ".tmp");
    // The command and the map are both valid, so the blocked write is the only thing that can
    // fail.
    const CliRun result = RunSim({"map", "resize", path, "--size", "3", "3"});
    // Removed before the checks, so the folder is gone whatever they find.
    std::filesystem::remove_all(path + ".tmp");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("can not write"), std::string::npos);
    EXPECT_EQ(ReadFile(path), text);
}

}  // namespace
}  // namespace zorvek
