// Holds each line of a request's header to its limit as the bytes arrive, before the header is in.
#pragma once

#include <cstddef>
#include <string_view>

#include "gameserver/http_limits.h"

namespace gameserver {

class HeaderGuard {
  public:
    enum class Verdict { Reading, Complete, RequestLineTooLong, HeaderLineTooLong, TooManyHeaders };

    explicit HeaderGuard(const HttpLimits& limits) : m_Limits(limits) {}

    // Starts on a new request.
    void Reset();
    // Takes the next bytes of the connection. Once the header's empty line or a refusal is seen, the
    // verdict stays and later bytes (the body) are not looked at.
    Verdict Feed(std::string_view bytes);

  private:
    const HttpLimits& m_Limits;
    std::size_t m_LineBytes = 0;  // of the current line, without CR and LF
    std::size_t m_Lines = 0;      // complete lines so far, the request line included
    Verdict m_Verdict = Verdict::Reading;
};

}  // namespace gameserver
