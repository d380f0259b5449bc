/*
 * Keeps messages in one vector under a mutex, which each operation holds while it touches them.
 */
#include "platform/native_message_queue.h"

#include <algorithm>
#include <utility>

namespace zorvek {

NativeMessageQueue& NativeMessageQueue::Shared() {
    // Built on first use; the language makes this initialization thread-safe, whichever thread
    // comes first.
    static NativeMessageQueue queue;
    return queue;
}

void NativeMessageQueue::Post(std::string method, std::string text, std::uint64_t frame) {
    const std::lock_guard lock(mMutex);
    mMessages.push_back({std::move(method), std::move(text), frame});
}

std::vector<NativeMessageQueue::Message> NativeMessageQueue::TakeBefore(std::uint64_t frame) {
    const std::lock_guard lock(mMutex);
    // With the stamps 10, 0, 9, taking before 10 gives 0, 9 and leaves 10.
    const auto later =
        std::stable_partition(mMessages.begin(), mMessages.end(),
                              [frame](const Message& message) { return message.frame < frame; });
    std::vector<Message> taken(std::make_move_iterator(mMessages.begin()), std::make_move_iterator(later));
    mMessages.erase(mMessages.begin(), later);
    return taken;
}

void NativeMessageQueue::Clear() {
    const std::lock_guard lock(mMutex);
    mMessages.clear();
}

}  // namespace zorvek
