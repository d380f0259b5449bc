/*
 * Checks the order in which the registry updates, shuts down and destroys its components, and
 * which registrations it refuses. The stub components append their calls to a journal vector owned
 * by the test, so one comparison covers the order across modules. The journal has to be declared
 * before the registry, because component destructors still write into it.
 */
#include "framework/framework_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

using zorvek::test::LogCapture;

using framework::FrameworkComponent;
using framework::FrameworkRegistry;

// Records its calls into a shared journal so the order across modules is visible.
class JournalComponent : public FrameworkComponent {
  public:
    JournalComponent(std::vector<std::string>& journal, std::string name)
        : m_Journal(journal), m_Name(std::move(name)) {}
    // Makes destruction visible as a step of its own, apart from Shutdown.
    ~JournalComponent() override { m_Journal.push_back(m_Name + ".Destroy"); }
    void Update(float elapse, float realElapse) override {
        m_Journal.push_back(m_Name + ".Update " + std::to_string(elapse) + "/" + std::to_string(realElapse));
    }
    void Shutdown() override { m_Journal.push_back(m_Name + ".Shutdown"); }

  private:
    std::vector<std::string>& m_Journal;
    std::string m_Name;
};

// Two distinct types are needed because the registry refuses a second component of the same type.
class FirstComponent : public JournalComponent {
  public:
    explicit FirstComponent(std::vector<std::string>& journal) : JournalComponent(journal, "First") {}
};
class SecondComponent : public JournalComponent {
  public:
    explicit SecondComponent(std::vector<std::string>& journal) : JournalComponent(journal, "Second") {}
};

TEST(FrameworkRegistryTest, FindsByTypeUpdatesInOrderAndShutsDownInReverse) {
    std::vector<std::string> journal;
    {
        FrameworkRegistry registry;
        auto* first = registry.Add<FirstComponent>(journal);
        auto* second = registry.Add<SecondComponent>(journal);
        EXPECT_EQ(registry.GetComponent<FirstComponent>(), first);
        EXPECT_EQ(registry.GetComponent<SecondComponent>(), second);
        // Both components derive from the requested base, and the lookup yields the one added
        // first.
        EXPECT_EQ(registry.GetComponent<JournalComponent>(), first);

        registry.Update(0.5f, 0.25f);
        registry.Shutdown();
        // Must leave no trace: the expected journal has no line with 1.000000.
        registry.Update(1.0f, 1.0f);
        EXPECT_EQ(registry.GetComponent<FirstComponent>(), nullptr);
    }
    // Both shutdowns come before either destruction, and both steps run in reverse order of Add.
    const std::vector<std::string> expected = {
        "First.Update 0.500000/0.250000",
        "Second.Update 0.500000/0.250000",
        "Second.Shutdown",
        "First.Shutdown",
        "Second.Destroy",
        "First.Destroy",
    };
    EXPECT_EQ(journal, expected);
}

TEST(FrameworkRegistryTest, RefusesNullDuplicateAndLateRegistration) {
    std::vector<std::string> journal;
    LogCapture log;
    FrameworkRegistry registry;
    EXPECT_NE(registry.Add<FirstComponent>(journal), nullptr);
    EXPECT_EQ(registry.Add<FirstComponent>(journal), nullptr);
    EXPECT_EQ(registry.Register(nullptr), nullptr);
    EXPECT_EQ(registry.Count(), 1u);
    registry.Shutdown();
    EXPECT_EQ(registry.Add<SecondComponent>(journal), nullptr);
    // The duplicate, the null and the late registration each log one line.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "error:Framework component 'FirstComponent' is already registered.");
}

TEST(FrameworkRegistryTest, DestructorShutsDownOnce) {
    std::vector<std::string> journal;
    {
        FrameworkRegistry registry;
        registry.Add<FirstComponent>(journal);
    }
    // Read after the registry's scope has ended, so the single Shutdown entry comes from its
    // destructor.
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Shutdown", "First.Destroy"}));
}

}  // namespace
