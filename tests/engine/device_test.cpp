/*
 * Covers the per-installation identifier, the UTC clock and the model name. The identifier lives
 * in a device_id file in the current data directory, so the tests steer it through DataDir::Set
 * and read the file back. The clock is a given start reading plus engine time.
 */
#include "engine/device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "engine/data_dir.h"
#include "engine/frame_loop.h"
#include "support/temp_dir.h"

namespace {

class DeviceTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the data directory no longer points into
    // the temporary one when that goes away.
    void TearDown() override { engine::DataDir::Set({}); }
    std::string ReadId(const std::filesystem::path& directory) {
        std::ifstream file(directory / "device_id");
        std::string line;
        std::getline(file, line);
        return line;
    }
    zorvek::test::TempDir dir;
};

TEST_F(DeviceTest, TheIdentifierIsMadeOncePerDataDirectoryAndKept) {
    const std::filesystem::path first = dir.Path() / "first";
    const std::filesystem::path second = dir.Path() / "second";
    engine::DataDir::Set(first);
    const std::string id = engine::Device::UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
    EXPECT_EQ(ReadId(first), id);

    // A new directory must yield a new identifier, and going back must yield the first, so the
    // value has to follow the directory.
    engine::DataDir::Set(second);
    const std::string other = engine::Device::UniqueIdentifier();
    EXPECT_NE(other, id);

    engine::DataDir::Set(first);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
}

TEST_F(DeviceTest, AnUnreadableIdentifierFileIsReplaced) {
    engine::DataDir::Set(dir.Path());
    {
        std::ofstream file(dir.Path() / "device_id");
        file << "not-an-id\n";
    }
    const std::string id = engine::Device::UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(ReadId(dir.Path()), id);
}

TEST_F(DeviceTest, UtcTicksAdvanceWithTheEngineClockFromTheStartReading) {
    engine::FrameLoop loop(engine::FramePacing::Unpaced);
    const std::int64_t start = 17'096'543'980'000'000;  // 2024-03-05 15:59:58 UTC
    engine::Device::SetStartTime(start);
    EXPECT_EQ(engine::Device::SystemUtcTicks(), start);
    // 120 unpaced frames of 1/60 s make 2 s, which is 20,000,000 ticks of 100 ns.
    for (int i = 0; i < 120; ++i) {
        loop.RunFrame();
    }
    EXPECT_EQ(engine::Device::SystemUtcTicks(), start + 20'000'000);
}

TEST_F(DeviceTest, TheModelIsNeverEmpty) {
    EXPECT_FALSE(engine::Device::Model().empty());
}

}  // namespace
