// Base of the framework's own event records: a fixed id per record type and a clear to defaults.
#pragma once

#include "framework/event/game_event_args.h"

namespace framework {

// Ids of the framework's records sit far above the game's own ids so the two never meet.
enum class FrameworkEventId : int {
    LoadDataTableSuccess = 1'000'001,
    LoadDataTableFailure,
    LoadDictionarySuccess,
    LoadDictionaryFailure,
    ShowEntitySuccess,
    ShowEntityFailure,
    OpenUIFormSuccess,
    OpenUIFormFailure,
    LoadSceneSuccess,
    LoadSceneFailure,
    LoadSceneUpdate,
    LoadSceneDependencyAsset,
    WebRequestSuccess,
    WebRequestFailure,
    ResourceInitComplete,
};

template <typename Derived, FrameworkEventId IdValue>
class FrameworkEventArgs : public GameEventArgs {
  public:
    static constexpr int EventId = static_cast<int>(IdValue);

    int Id() const override { return EventId; }
    void Clear() override { static_cast<Derived&>(*this) = Derived{}; }
};

}  // namespace framework
