// The download module: fetches an address through the web-request module into a file.
#pragma once

#include <any>
#include <map>
#include <string>

#include "framework/event/game_event_args.h"
#include "framework/framework_component.h"

namespace framework {

class EventComponent;
class WebRequestComponent;

// The file appears whole or not at all: the bytes go to a side file that is then renamed. Fires
// DownloadSuccessEventArgs or DownloadFailureEventArgs (web failure or write failure) on the bus.
class DownloadComponent final : public FrameworkComponent {
  public:
    // Both must outlive this module; it listens to the web-request results on `events`.
    DownloadComponent(WebRequestComponent& webRequests, EventComponent& events);
    ~DownloadComponent() override;

    // Returns the download's serial id, which its events carry.
    int AddDownload(std::string downloadPath, std::string downloadUri, std::any userData = {});
    // Drops a download in flight; no event follows. False when there is no such download.
    bool RemoveDownload(int serialId);
    int WaitingCount() const { return static_cast<int>(m_Downloads.size()); }

    void Shutdown() override;

  private:
    struct Download {
        int serialId = 0;
        std::string path;
        std::string uri;
        std::any userData;
    };

    void OnWebRequestSuccess(const void* sender, const GameEventArgs& e);
    void OnWebRequestFailure(const void* sender, const GameEventArgs& e);
    void FireFailure(const Download& download, std::string errorMessage);

    WebRequestComponent& m_WebRequests;
    EventComponent& m_Events;
    // By the web request's serial id.
    std::map<int, Download> m_Downloads;
    int m_Serial = 0;
    bool m_Subscribed = false;
};

}  // namespace framework
