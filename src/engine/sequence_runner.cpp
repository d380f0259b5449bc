/*
 * Gives each runner a thin, filtered view of the shared scheduler. A runner keeps no list of its
 * own: its address is the owner stored at launch, and later calls match against it.
 */
#include "engine/sequence_runner.h"

#include "engine/sequence_scheduler.h"

namespace engine {

SequenceHandle SequenceRunner::Start(Sequence sequence) {
    const Sequence::Handle root = sequence.Release();
    // An empty sequence yields the default handle, which names no slot.
    if (!root) {
        return {};
    }
    return SequenceScheduler::Launch(root, this);
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (SequenceScheduler::IsOwnedBy(handle, this)) {
        SequenceScheduler::Stop(handle);
    }
}

void SequenceRunner::StopAll() {
    SequenceScheduler::StopOwnedBy(this);
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return SequenceScheduler::IsOwnedBy(handle, this);
}

std::size_t SequenceRunner::RunningCount() const {
    return SequenceScheduler::CountOwnedBy(this);
}

}  // namespace engine
