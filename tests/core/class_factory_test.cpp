/*
 * Checks making objects by registered name, picking a constructor by argument types, downcasting
 * the result and reading a record from JSON text. The fixture registers the classes once before
 * its first test. Around each test it swaps in a log handler that collects error texts, so a test
 * can check both the returned object and what was logged.
 */
#include "core/class_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json_record.h"
#include "engine/log.h"

namespace zorvek {

namespace {

struct Row {
    int id = 0;
};

class Action : public ClassFactory::Object {
  public:
    Action() = default;
    explicit Action(const Row& row) : rowId(row.id) {}
    Action(const std::string& label, int count) : text(label), amount(count) {}
    // Stays -1 unless the Row constructor ran, which lets a test tell the constructors apart.
    int rowId = -1;
    std::string text;
    int amount = 0;
};

class Unrelated : public ClassFactory::Object {};

struct LoginReply {
    std::string openid;
    std::string name;
    // Differs from zero so that a default kept for an absent key can be told from a zero-filled
    // field.
    int error = -1;
    ZV_JSON_RECORD(LoginReply, openid, name, error)
};

class ClassFactoryTest : public ::testing::Test {
  protected:
    // One name can carry several constructors: an entry is told apart by the argument types given
    // after the class.
    static void SetUpTestSuite() {
        ClassFactory::Register<Action>("Zorvek.Action");
        ClassFactory::Register<Action, Row>("Zorvek.Action");
        ClassFactory::Register<Action, std::string, int>("Zorvek.Action");
        ClassFactory::Register<Unrelated>("Zorvek.Unrelated");
        ClassFactory::Register<Action>("Action");
    }
    void SetUp() override {
        // The handler captures this, so TearDown has to put the previous one back before the
        // fixture object is destroyed.
        previous = engine::Log::SetHandler([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override { engine::Log::SetHandler(previous); }

    std::vector<std::string> errors;
    engine::LogHandler previous;
};

TEST_F(ClassFactoryTest, MakesNamedClassWithMatchingConstructor) {
    auto byDefault = ClassFactory::As<Action>(ClassFactory::GetClassByName("Action"));
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->rowId, -1);

    auto byRow = ClassFactory::As<Action>(ClassFactory::GetClassByName("Action", Row{42}));
    ASSERT_NE(byRow, nullptr);
    EXPECT_EQ(byRow->rowId, 42);

    // A literal, a std::string and a string_view all reach the std::string constructor.
    const std::string owned = "owned";
    const std::pair<std::unique_ptr<Action>, std::string> texts[] = {
        {ClassFactory::As<Action>(ClassFactory::GetClassByName("Action", "literal", 3)), "literal"},
        {ClassFactory::As<Action>(ClassFactory::GetClassByName("Action", owned, 3)), "owned"},
        {ClassFactory::As<Action>(ClassFactory::GetClassByName("Action", std::string_view("view"), 3)),
         "view"},
    };
    for (const auto& [made, text] : texts) {
        ASSERT_NE(made, nullptr) << text;
        EXPECT_EQ(made->text, text);
        EXPECT_EQ(made->amount, 3);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClassFactoryTest, UnknownNameOrConstructorLogsErrorAndGivesNothing) {
    struct Case {
        std::unique_ptr<ClassFactory::Object> made;
        const char* error;
    };
    // Elements of a braced list are evaluated from left to right, so errors[i] is the text logged
    // while making cases[i]. "Missing" is looked up as 'Zorvek.Missing'; the last two names are
    // found, but with no constructor taking a double or a Row respectively.
    Case cases[] = {
        {ClassFactory::GetClassByName("Missing"), "Can not find class 'Zorvek.Missing'."},
        // Registered only without the namespace, which the lookup always adds.
        {ClassFactory::GetClassByName("Zorvek.Action"), "Can not find class 'Zorvek.Zorvek.Action'."},
        {ClassFactory::GetClassByName("Action", 1.5),
         "Class 'Zorvek.Action' has no constructor for the given arguments."},
        {ClassFactory::GetClassByName("Unrelated", Row{1}),
         "Class 'Zorvek.Unrelated' has no constructor for the given arguments."},
    };
    // Stops the test on a different number of errors, since the loop indexes both lists with the
    // same i.
    ASSERT_EQ(errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].made, nullptr) << i;
        EXPECT_EQ(errors[i], cases[i].error);
    }
}

TEST_F(ClassFactoryTest, CastToWrongTypeGivesNothing) {
    // The object itself can be made, as the next check shows, so the null here comes from the
    // cast.
    EXPECT_EQ(ClassFactory::As<Action>(ClassFactory::GetClassByName("Unrelated")), nullptr);
    EXPECT_NE(ClassFactory::As<Unrelated>(ClassFactory::GetClassByName("Unrelated")), nullptr);
    // The class is given as a template argument here, so no name is passed.
    auto direct = ClassFactory::GetClass<Action>(std::string("x"), 2);
    EXPECT_EQ(direct->amount, 2);
}

TEST_F(ClassFactoryTest, ReadsRecordFromJsonText) {
    // With a record type as template argument the string is the JSON text, not a class name;
    // LoginReply is not registered in the fixture.
    auto reply = ClassFactory::GetClassByName<LoginReply>(R"({"openid":"o-1","name":"小明"})");
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->openid, "o-1");
    EXPECT_EQ(reply->name, "小明");
    EXPECT_EQ(reply->error, -1);  // absent keys keep their defaults
    EXPECT_TRUE(errors.empty());

    // A cut-off object, a text where error needs a number, and no text at all: each gives null and
    // logs the same message, hence three equal errors below.
    for (const char* text : {R"({"openid":)", R"({"error":"text"})", ""}) {
        EXPECT_EQ(ClassFactory::GetClassByName<LoginReply>(text), nullptr) << text;
    }
    EXPECT_EQ(errors, std::vector<std::string>(3, "Can not make an object from JSON text."));
}

}  // namespace

}  // namespace zorvek
