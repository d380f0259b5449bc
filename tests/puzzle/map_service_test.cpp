/*
 * Requests maps from MapService through a real resource module and compares the captured log lines
 * with the expected ones, since the log is the only result these tests look at. The fixture starts
 * the game entry over a registry and a scene, and a request finishes only as the frame loop runs.
 * Maps come from files a test writes or from the shipped assets. The cases cover a complete walk,
 * a walk cut short by an error, a load that fails and a request made with no resource module.
 */
#include "puzzle/map_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_loader.h"
#include "engine/frame_loop.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "framework/framework_registry.h"
#include "framework/resource/resource_component.h"
#include "startup/game_entry.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zorvek {
namespace {

using zorvek::test::LogCapture;

// The folder as the log spells it. On disk the search root takes the place of the leading Assets/,
// which is why WriteMap leaves that part out.
const std::string kMapFolder = "Assets/GameMain/GMResources/SerializeData/Map/";

// The game entry with only a resource module, reading maps from a temporary folder first and the
// shipped assets second, stepped by an unpaced frame loop.
class MapServiceTest : public ::testing::Test {
  protected:
    // The registry holds its resource module before GameEntry::Start receives it, and the update
    // hook is registered last, so the first frame finds everything in place.
    MapServiceTest() {
        m_Loader.SetSearchRoots({m_Root.Path(), ZORVEK_SOURCE_ASSETS});
        m_Registry.Add<framework::ResourceComponent>(m_Loader);
        GameEntry::Start(m_Registry, m_Scene);
        // Every frame advances the registry by the same fixed step, so the real time a test takes
        // plays no part.
        m_Update =
            m_Loop.Register(engine::FramePhase::FrameworkUpdate, [this] { m_Registry.Update(kStep, kStep); });
    }
    // GameEntry and the trace's frame number are reached through static calls and would outlive
    // the test, so both are reset here. The body runs before the members are destroyed, so the
    // registry and scene still exist when Clear is called.
    ~MapServiceTest() override {
        GameEntry::Clear();
        engine::Trace::SetFrame(0);
    }

    void WriteMap(const std::string& name, const std::string& text) const {
        m_Root.Write(std::filesystem::path("GameMain/GMResources/SerializeData/Map") / (name + ".asset"),
                     text);
    }

    // The log lines of one load, from the request to its callback two frames later.
    std::vector<std::string> Load(const std::string& name) {
        // The capture has to start before the request, because the request line is logged inside
        // that call.
        LogCapture log;
        MapService::Instance().LoadMapData(name);
        // A second line at this point would be the result of the load. EXPECT is used because
        // ASSERT works only in functions that return void.
        EXPECT_EQ(log.lines.size(), 1u) << "the load completed inside the request";
        for (int i = 0; i < 2; ++i) m_Loop.RunFrame();
        return log.lines;
    }

    static constexpr float kStep = 1.0f / 60.0f;
    // Zero pending loads holds for each request because Load runs its frames to the end before the
    // next one is made.
    static constexpr const char* kRequestLine =
        "info:[Zorvek] LoadMapData '{0}' through the resource module (variant '', 0 loads pending)";

  private:
    // Members are destroyed in reverse order: m_Update goes first, while the loop and the registry
    // used by its callback still exist, and the folder goes last, after the loader that searches
    // it.
    zorvek::test::TempDir m_Root;
    engine::FrameLoop m_Loop{engine::FramePacing::Unpaced};
    engine::AssetLoader m_Loader;
    framework::FrameworkRegistry m_Registry;
    engine::Node m_Scene{"Scene"};
    engine::FrameLoop::Connection m_Update;
};

// Reads the file without the loader, so the expected text does not depend on the code under test.
// A file that can't be opened gives an empty string.
std::string ReadShippedMap(const std::string& name) {
    std::ifstream in(std::string(ZORVEK_SOURCE_ASSETS) + "/GameMain/GMResources/SerializeData/Map/" + name +
                     ".asset");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each text becomes one log line, even a whole map text with line breaks in it.
std::vector<std::string> DebugLines(const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    for (const std::string& text : texts) lines.push_back("info:[Zorvek] " + text);
    return lines;
}

TEST_F(MapServiceTest, SampleMapIsWalkedInDocumentOrder) {
    const std::string text = ReadShippedMap("Sample");
    ASSERT_FALSE(text.empty());
    std::vector<std::string> expected{
        engine::Log::Format(kRequestLine, "Sample"),
        "info:Load map '" + kMapFolder + "Sample.asset' OK.",
    };
    for (const std::string& line :
         DebugLines({text, "layer", "width=5", "height=5", "objectgroup", "name=Bonus", "id=1", "id=2"})) {
        expected.push_back(line);
    }
    EXPECT_EQ(Load("Sample"), expected);
}

// Each case: the map text, the walk lines after the text line, and the error that ends the walk
// ("" when it completes).
struct WalkCase {
    const char* name;
    const char* text;
    std::vector<std::string> walk;
    // Searched for anywhere in the last line, so a fragment of the message is enough.
    const char* error;
};

TEST_F(MapServiceTest, WalkStopsAtTheFirstFaultWithOneError) {
    // Attributes are logged as they are read: NoHeight prints width=3 before the missing height
    // ends the walk, and its objectgroup is never reached. NoId stops at the second object, so id
    // 3 is not printed. In Mixed the text and the comment directly under the map are printed as
    // nodes, but the x between two objects is not.
    const std::vector<WalkCase> cases{
        {"Mixed",
         R"(<map>note<!-- c --><tileset/><objectgroup name="G"><object id="4"/>x<object id="9"/></objectgroup></map>)",
         {"#text", "#comment", "tileset", "objectgroup", "name=G", "id=4", "id=9"},
         ""},
        {"Unclosed", R"(<map><layer width="3" height="3">)", {}, "Error="},
        {"Empty", "", {}, "Error="},
        {"NoMap", R"(<level><layer width="3" height="3"/></level>)", {}, "no <map> element"},
        {"NoHeight",
         R"(<map><layer width="3"/><objectgroup name="G"/></map>)",
         {"layer", "width=3"},
         "<layer> has no attribute 'height'"},
        {"NoId",
         R"(<map><objectgroup name="G"><object id="1"/><object/><object id="3"/></objectgroup></map>)",
         {"objectgroup", "name=G", "id=1"},
         "<object> has no attribute 'id'"},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMap(c.name, c.text);
        const std::string asset = kMapFolder + c.name + ".asset";
        // Unclosed and Empty expect the OK line and the text line too, because their load succeeds
        // and only the parsing fails.
        std::vector<std::string> expected{engine::Log::Format(kRequestLine, c.name),
                                          "info:Load map '" + asset + "' OK.",
                                          "info:[Zorvek] " + std::string(c.text)};
        for (const std::string& line : DebugLines(c.walk)) expected.push_back(line);
        const std::vector<std::string> lines = Load(c.name);
        if (*c.error == '\0') {
            EXPECT_EQ(lines, expected);
            continue;
        }
        // Must stop the test on a mismatch: lines.back() and lines.end() - 1 below need a vector
        // that is not empty.
        ASSERT_EQ(lines.size(), expected.size() + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), expected);
        const std::string prefix =
            "error:Can not read map '" + std::string(c.name) + "' from '" + asset + "' with error message '";
        // A search with rfind from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(lines.back().rfind(prefix, 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find(c.error), std::string::npos) << lines.back();
    }
}

// A name that leaves the asset folder is refused like a missing file.
TEST_F(MapServiceTest, MissingOrEscapingAssetGivesTheLoadError) {
    for (const std::string name : {"Nowhere", "../../../../../../etc/hostname"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = Load(name);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], engine::Log::Format(kRequestLine, name));
        const std::string prefix = "error:Can not load map '" + name + "' from '" + kMapFolder + name +
                                   ".asset' with error message '";
        EXPECT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
        // At least three characters must follow the prefix, so a bare closing quote does not count
        // as a message.
        EXPECT_GT(lines[1].size(), prefix.size() + 2) << "the loader's message is missing";
    }
}

TEST_F(MapServiceTest, WithoutAResourceModuleNothingIsAsked) {
    // Undoes the fixture's Start. No frame is run afterwards, so both lines must be logged inside
    // the call itself.
    GameEntry::Clear();
    LogCapture log;
    MapService::Instance().LoadMapData("Sample");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "info:[Zorvek] LoadMapData 'Sample' through no resource module",
                             "error:Can not load map 'Sample': the resource module is not available."}));
}

}  // namespace
}  // namespace zorvek
