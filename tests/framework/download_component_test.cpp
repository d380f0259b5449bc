/*
 * Downloads from a local HTTP server into a temporary folder and checks both the files and the
 * events. A download goes out as a web request, so each test pumps the web component and the event
 * bus until a success or failure record arrives. The handlers keep the last record of each kind,
 * and Finished looks at both.
 */
#include "framework/download/download_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "framework/download/download_events.h"
#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/web_request/web_request_component.h"
#include "support/loopback_http.h"
#include "support/temp_dir.h"

namespace {

using framework::DownloadFailureEventArgs;
using framework::DownloadSuccessEventArgs;
using zorvek::test::LoopbackServer;
using zorvek::test::PumpUntil;

// Binary mode keeps the bytes as they are, so the content can be compared exactly.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class DownloadComponentTest : public ::testing::Test {
  protected:
    DownloadComponentTest() {
        server.server.Get("/avatar.png", [](const httplib::Request&, httplib::Response& response) {
            // The length is given because the content has a zero byte at index 4. Without it the
            // string would end there and hold 4 bytes instead of 9.
            response.set_content(std::string("\x89PNG\0data", 9), "image/png");
        });
        server.Start();
        events.Subscribe(DownloadSuccessEventArgs::EventId,
                         framework::EventHandler(this, &DownloadComponentTest::OnSuccess));
        events.Subscribe(DownloadFailureEventArgs::EventId,
                         framework::EventHandler(this, &DownloadComponentTest::OnFailure));
    }

    void OnSuccess(const void*, const framework::GameEventArgs& e) {
        success = static_cast<const DownloadSuccessEventArgs&>(e);
    }
    void OnFailure(const void*, const framework::GameEventArgs& e) {
        failure = static_cast<const DownloadFailureEventArgs&>(e);
    }
    bool Finished() { return success.has_value() || failure.has_value(); }

    LoopbackServer server;
    zorvek::test::TempDir dir;
    framework::EventComponent events;
    framework::WebRequestComponent web{events};
    // Built on the web component and the bus, so it must be declared after them.
    framework::DownloadComponent download{web, events};
    std::optional<DownloadSuccessEventArgs> success;
    std::optional<DownloadFailureEventArgs> failure;
};

TEST_F(DownloadComponentTest, TheAnswerIsWrittenToTheFile) {
    // The "cache" folder does not exist yet; the download has to create it.
    const auto path = dir.Path() / "cache" / "avatar.png";
    const int serialId = download.AddDownload(path.string(), server.Url("/avatar.png"), 4);
    ASSERT_TRUE(PumpUntil(web, events, [this] { return Finished(); }));
    ASSERT_TRUE(success.has_value()) << failure->ErrorMessage;
    EXPECT_EQ(success->SerialId, serialId);
    EXPECT_EQ(success->DownloadPath, path.string());
    EXPECT_EQ(success->CurrentLength, 9u);
    EXPECT_EQ(std::any_cast<int>(success->UserData), 4);
    EXPECT_EQ(ReadFile(path), std::string("\x89PNG\0data", 9));
    // The ".download" file beside the target must be gone once the download is done.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".download"));
    EXPECT_EQ(download.WaitingCount(), 0);
}

TEST_F(DownloadComponentTest, WebAndWriteFailuresLeaveNoFile) {
    struct Case {
        const char* name;
        std::string path;
        std::string url;
    };
    // A folder already sitting at the target path makes the second case fail on writing, although
    // the server answers its request.
    std::filesystem::create_directories(dir.Path() / "taken");
    const Case cases[] = {
        {"not found", (dir.Path() / "a.png").string(), server.Url("/none.png")},
        {"path is a folder", (dir.Path() / "taken").string(), server.Url("/avatar.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both results must be emptied, or Finished would return true at once on the record of the
        // previous case.
        success.reset();
        failure.reset();
        const int serialId = download.AddDownload(c.path, c.url);
        ASSERT_TRUE(PumpUntil(web, events, [this] { return Finished(); }));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->SerialId, serialId);
        EXPECT_EQ(failure->DownloadUri, c.url);
        EXPECT_FALSE(failure->ErrorMessage.empty());
        // Asks for a regular file rather than mere existence, since the folder "taken" is still
        // there and should be.
        EXPECT_FALSE(std::filesystem::is_regular_file(c.path));
        EXPECT_FALSE(std::filesystem::exists(c.path + ".download"));
    }
}

TEST_F(DownloadComponentTest, ARemovedDownloadReportsNothing) {
    const int serialId = download.AddDownload((dir.Path() / "x.png").string(), server.Url("/avatar.png"));
    EXPECT_TRUE(download.RemoveDownload(serialId));
    EXPECT_FALSE(download.RemoveDownload(serialId));
    // Removing the download withdraws its web request too.
    EXPECT_EQ(web.WaitingCount(), 0);
    // There is no event to wait for, so a fixed 20 frames give a stray result the chance to show
    // up.
    for (int frame = 0; frame < 20; ++frame) {
        web.Update(0.0f, 0.0f);
        events.Update();
    }
    EXPECT_FALSE(Finished());
}

}  // namespace
