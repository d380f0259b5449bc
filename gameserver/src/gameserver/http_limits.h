// The bounds the HTTP layer holds every connection to: how many, how long, and how large.
#pragma once

#include <chrono>
#include <cstddef>

#include "gameserver/command_processor.h"

namespace gameserver {

struct HttpLimits {
    // Connections open at once; further ones wait in the listen backlog until one closes.
    int mMaxConnections = 10000;
    // To receive one request's header and body, from its first byte (a new connection's from
    // accept); also to write its reply.
    std::chrono::milliseconds mRequestTime{10000};
    // A keep-alive connection between a reply and the next request's first byte.
    std::chrono::milliseconds mIdleTime{30000};
    std::size_t mMaxRequestLine = 8 * 1024;
    std::size_t mMaxHeaderLine = 8 * 1024;
    std::size_t mMaxHeaders = 100;
    // Counted while reading, chunked or not.
    std::size_t mMaxBody = CommandProcessor::kMaxBodyBytes;

    // The most header bytes those allow, line ends included.
    std::size_t MaxHeaderBytes() const {
        return mMaxRequestLine + 2 + mMaxHeaders * (mMaxHeaderLine + 2) + 2;
    }
};

}  // namespace gameserver
