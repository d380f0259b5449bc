// The records the download module fires on the event bus when a download has finished or failed.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/framework_event_args.h"

namespace framework {

// Ids beside the framework's own records, clear of the range they use.
inline constexpr auto kDownloadSuccessEventId = static_cast<FrameworkEventId>(1'000'101);
inline constexpr auto kDownloadFailureEventId = static_cast<FrameworkEventId>(1'000'102);

class DownloadSuccessEventArgs
    : public FrameworkEventArgs<DownloadSuccessEventArgs, kDownloadSuccessEventId> {
  public:
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    std::uint64_t CurrentLength = 0;  // bytes written
    std::any UserData;
};

class DownloadFailureEventArgs
    : public FrameworkEventArgs<DownloadFailureEventArgs, kDownloadFailureEventId> {
  public:
    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace framework
