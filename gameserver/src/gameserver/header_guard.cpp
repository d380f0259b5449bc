/*
 * Counts bytes and lines as they arrive, keeping its place between calls, so a line split over
 * several reads is measured as one.
 */
#include "gameserver/header_guard.h"

namespace gameserver {

void HeaderGuard::Reset() {
    m_LineBytes = 0;
    m_Lines = 0;
    m_Verdict = Verdict::Reading;
}

HeaderGuard::Verdict HeaderGuard::Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && m_Verdict == Verdict::Reading; ++i) {
        const char c = bytes[i];
        // With mMaxHeaders at 2, the request line and two headers pass; the end of a fourth line
        // gives TooManyHeaders.
        if (c == '\n') {
            if (m_LineBytes == 0) {
                m_Verdict = Verdict::Complete;
            } else if (++m_Lines > m_Limits.mMaxHeaders + 1) {
                m_Verdict = Verdict::TooManyHeaders;
            }
            m_LineBytes = 0;
        } else if (c != '\r' &&
                   ++m_LineBytes > (m_Lines == 0 ? m_Limits.mMaxRequestLine : m_Limits.mMaxHeaderLine)) {
            m_Verdict = m_Lines == 0 ? Verdict::RequestLineTooLong : Verdict::HeaderLineTooLong;
        }
    }
    return m_Verdict;
}

}  // namespace gameserver
