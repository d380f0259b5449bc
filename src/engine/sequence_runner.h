// Owner of timed sequences, held as a member by a form or entity: stopping it or destroying
// it ends every sequence it started.
#pragma once

#include <cstddef>

#include "engine/sequence.h"
#include "engine/sequence_handle.h"

namespace engine {

class SequenceRunner {
  public:
    SequenceRunner() = default;
    ~SequenceRunner() { StopAll(); }
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence's first step inside this call, up to its first wait. The handle
    // names it afterwards (not running once it has ended).
    SequenceHandle Start(Sequence sequence);
    // Ends one of this runner's sequences; nothing for a handle of another runner.
    void Stop(SequenceHandle handle);
    // Ends every sequence of this runner; their frames are destroyed at once (the one that
    // is running, if it called this, as soon as it next waits). Safe from inside one of them.
    void StopAll();

    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const;
};

}  // namespace engine
