/*
 * Turns finished web requests into files on disk. Each added download is handed to the web-request
 * module and kept in a map under the id that module returned. The success or failure event
 * carrying that id later takes the entry out, and one download event is fired under the download's
 * own serial id. Results of web requests started elsewhere find no entry and are passed over.
 * Shutdown drops what is pending and then stops listening.
 */
#include "framework/download/download_component.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "framework/download/download_events.h"
#include "framework/event/event_component.h"
#include "framework/event/event_handler.h"
#include "framework/framework_events.h"
#include "framework/web_request/web_request_component.h"

namespace framework {

namespace {

// Writes the whole file or nothing; the error is empty on success.
std::string WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // A bare name such as "a.bin" has no parent path, so the folder step is skipped for it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) return "Can not create the folder of '" + path.string() + "': " + error.message() + ".";
    // The side file sits beside the target ("data/a.bin" goes through "data/a.bin.download"), so
    // the rename stays within one folder. A leftover from an earlier try is truncated.
    std::filesystem::path part = path;
    part += ".download";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for an
        // open file. A failed open also ends at the flush check, because the stream keeps its
        // error state.
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(part, error);
            return "Can not write '" + part.string() + "'.";
        }
    }
    std::filesystem::rename(part, path, error);
    if (error) {
        // A second error code keeps the rename's own message intact for the text returned below.
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return "Can not move the download to '" + path.string() + "': " + error.message() + ".";
    }
    return {};
}

}  // namespace

DownloadComponent::DownloadComponent(WebRequestComponent& webRequests, EventComponent& events)
    : m_WebRequests(webRequests), m_Events(events) {
    m_Events.Subscribe(WebRequestSuccessEventArgs::EventId,
                       EventHandler(this, &DownloadComponent::OnWebRequestSuccess));
    m_Events.Subscribe(WebRequestFailureEventArgs::EventId,
                       EventHandler(this, &DownloadComponent::OnWebRequestFailure));
    m_Subscribed = true;
}

DownloadComponent::~DownloadComponent() {
    Shutdown();
}

int DownloadComponent::AddDownload(std::string downloadPath, std::string downloadUri, std::any userData) {
    const int serialId = ++m_Serial;
    const int webRequest = m_WebRequests.AddWebRequest(downloadUri);
    // Keyed by the web request's id, since that is what the result events carry. The uri is moved
    // only now, after the request has been given it.
    m_Downloads.emplace(
        webRequest, Download{serialId, std::move(downloadPath), std::move(downloadUri), std::move(userData)});
    return serialId;
}

bool DownloadComponent::RemoveDownload(int serialId) {
    for (auto it = m_Downloads.begin(); it != m_Downloads.end(); ++it) {
        if (it->second.serialId == serialId) {
            m_WebRequests.RemoveWebRequest(it->first);
            m_Downloads.erase(it);
            return true;
        }
    }
    return false;
}

void DownloadComponent::OnWebRequestSuccess(const void*, const GameEventArgs& e) {
    const auto& result = static_cast<const WebRequestSuccessEventArgs&>(e);
    const auto found = m_Downloads.find(result.SerialId);
    if (found == m_Downloads.end()) return;
    // The entry leaves the map before anything is fired, so a handler no longer finds this
    // download counted as waiting, and removing it returns false.
    const Download download = std::move(found->second);
    m_Downloads.erase(found);
    std::string error = WriteWhole(download.path, result.WebResponseBytes);
    if (!error.empty()) {
        FireFailure(download, std::move(error));
        return;
    }
    auto success = std::make_unique<DownloadSuccessEventArgs>();
    success->SerialId = download.serialId;
    success->DownloadPath = download.path;
    success->DownloadUri = download.uri;
    success->CurrentLength = result.WebResponseBytes.size();
    success->UserData = download.userData;
    m_Events.Fire(this, std::move(success));
}

void DownloadComponent::OnWebRequestFailure(const void*, const GameEventArgs& e) {
    const auto& result = static_cast<const WebRequestFailureEventArgs&>(e);
    const auto found = m_Downloads.find(result.SerialId);
    if (found == m_Downloads.end()) return;
    const Download download = std::move(found->second);
    m_Downloads.erase(found);
    FireFailure(download, result.ErrorMessage);
}

void DownloadComponent::FireFailure(const Download& download, std::string errorMessage) {
    auto failure = std::make_unique<DownloadFailureEventArgs>();
    failure->SerialId = download.serialId;
    failure->DownloadPath = download.path;
    failure->DownloadUri = download.uri;
    failure->ErrorMessage = std::move(errorMessage);
    failure->UserData = download.userData;
    m_Events.Fire(this, std::move(failure));
}

// A second call, such as the destructor's after an explicit one, finds the map empty and
// m_Subscribed false, and does nothing.
void DownloadComponent::Shutdown() {
    for (const auto& [webRequest, download] : m_Downloads) m_WebRequests.RemoveWebRequest(webRequest);
    m_Downloads.clear();
    if (m_Subscribed) {
        m_Events.Unsubscribe(WebRequestSuccessEventArgs::EventId,
                             EventHandler(this, &DownloadComponent::OnWebRequestSuccess));
        m_Events.Unsubscribe(WebRequestFailureEventArgs::EventId,
                             EventHandler(this, &DownloadComponent::OnWebRequestFailure));
        m_Subscribed = false;
    }
}

}  // namespace framework
