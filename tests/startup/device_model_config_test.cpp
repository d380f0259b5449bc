/*
 * Checks a list of device models that maps the running device's model to a default quality level.
 * The lookup goes through the list in order and takes the first exact match, or Fastest when there
 * is none. The other tests edit the list and read it back through GetDeviceModels, which hands out
 * a copy.
 */
#include "startup/device_model_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device.h"
#include "support/log_capture.h"

namespace zorvek {
namespace {

DeviceModel Model(std::string name, std::string model, QualityLevelType level) {
    return DeviceModel{std::move(name), std::move(model), level};
}

TEST(DeviceModelConfigTest, DefaultQualityLevelIsTheFirstMatchOfThisDevicesModel) {
    // The expected matches are built from this machine's own model name, so the test does not
    // depend on where it runs.
    const std::string here = engine::Device::Model();
    struct Case {
        const char* what;
        std::vector<DeviceModel> models;
        QualityLevelType expected;
    };
    // Adding "-other" behind or "x" in front of the name must not match, so a part of the name is
    // not enough. With two entries of this model, Fantastic wins over Fast because it stands
    // first.
    const Case cases[] = {
        {"empty list", {}, QualityLevelType::Fastest},
        {"no match", {Model("A", here + "-other", QualityLevelType::Good)}, QualityLevelType::Fastest},
        {"one match after others",
         {Model("A", "x" + here, QualityLevelType::Good), Model("B", here, QualityLevelType::Simple)},
         QualityLevelType::Simple},
        {"two entries of this model",
         {Model("A", here, QualityLevelType::Fantastic), Model("B", here, QualityLevelType::Fast)},
         QualityLevelType::Fantastic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeviceModelConfig(c.models).GetDefaultQualityLevel(), c.expected);
    }
}

TEST(DeviceModelConfigTest, EntriesAreAddedRemovedAndCopiedInListOrder) {
    DeviceModelConfig config(
        {Model("A", "a", QualityLevelType::Good), Model("B", "b", QualityLevelType::Fast)});
    // The new entry goes to the end, at index 2, with an empty name and the lowest level used
    // here, Fastest.
    config.NewDeviceModel();
    std::vector<DeviceModel> models = config.GetDeviceModels();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[2].DeviceName, "");
    EXPECT_EQ(models[2].QualityLevel, QualityLevelType::Fastest);

    // The copy is the caller's: changing it leaves the configuration alone.
    models[0].DeviceName = "changed";
    EXPECT_EQ(config.GetDeviceModels()[0].DeviceName, "A");

    EXPECT_TRUE(config.RemoveDeviceModelAt(0));
    models = config.GetDeviceModels();
    ASSERT_EQ(models.size(), 2u);
    // Removing index 0 moves the later entries down, so "B" is now first.
    EXPECT_EQ(models[0].DeviceName, "B");
}

TEST(DeviceModelConfigTest, RemovingPastTheEndChangesNothing) {
    DeviceModelConfig config({Model("A", "a", QualityLevelType::Good)});
    test::LogCapture log;
    // With one entry the only valid index is 0, so 1 is the first index past the end.
    EXPECT_FALSE(config.RemoveDeviceModelAt(1));
    EXPECT_EQ(config.GetDeviceModels().size(), 1u);
    EXPECT_EQ(log.CountContaining("error:"), 1u);
}

}  // namespace
}  // namespace zorvek
