// The entry of the native side's messages: any thread posts, the game's main thread takes them.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zorvek {

// A phone's native service answers on its own threads; the game reads the answers once per frame
// on its main thread. An answer is never delivered inside the frame that posted it, so no request
// is answered inside its own call or frame, whoever answers.
class NativeMessageQueue {
  public:
    struct Message {
        // The answer operation of the platform bridge ("LoginData", "OnVideoAdReward", ...).
        std::string method;
        std::string text;
        // The main-thread frame it was posted in; 0 from another thread (any later take gets it).
        std::uint64_t frame = 0;
        bool operator==(const Message&) const = default;
    };

    NativeMessageQueue() = default;
    NativeMessageQueue(const NativeMessageQueue&) = delete;
    NativeMessageQueue& operator=(const NativeMessageQueue&) = delete;

    // The process's queue, which the JNI entry posts to (it has no other way to find the game).
    static NativeMessageQueue& Shared();

    // Thread-safe.
    void Post(std::string method, std::string text, std::uint64_t frame = 0);
    // The messages posted before `frame`, oldest first; the others stay, in order.
    std::vector<Message> TakeBefore(std::uint64_t frame);
    void Clear();

  private:
    std::mutex mMutex;
    std::vector<Message> mMessages;
};

}  // namespace zorvek
