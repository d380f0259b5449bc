// The test process's shared bus, registered with GMNotification before the first test, and
// the clean-up of the shared command queue.
#include <gtest/gtest.h>

#include "events/gm_notification.h"
#include "net_test_support.h"
#include "server/command_service.h"

namespace zorvek::test {

framework::EventComponent& SharedBus() {
    static framework::EventComponent bus;
    return bus;
}

void FailPendingCommands(ManualMillis& clock) {
    clock.Advance(CommandService::TIMEOUT + 1);
    CommandService::Instance().ExecuteCommand();
    SharedBus().Update();
}

namespace {

class SharedBusEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { GMNotification::SetEventComponent(&SharedBus()); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SharedBusEnvironment);

}  // namespace
}  // namespace zorvek::test
