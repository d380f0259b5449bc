/*
 * Holds the one default reaction of a game mode that does something: logging a failed entity show.
 */
#include "startup/game_base.h"

#include "engine/log.h"
#include "framework/framework_events.h"
#include "startup/procedure_events.h"

namespace zorvek {

void GameBase::OnShowEntityFailure(const void* /*sender*/, const framework::GameEventArgs& e) {
    // Arguments of another type give null and are ignored.
    const auto* failure = EventArgsAs<framework::ShowEntityFailureEventArgs>(e);
    if (failure == nullptr) return;
    engine::Log::Warning("Show entity failure with error message '{0}'.", failure->ErrorMessage);
}

}  // namespace zorvek
