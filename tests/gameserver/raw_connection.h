// Test helper: a plain TCP connection to a loopback port, for requests no HTTP client would send.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace gameserver::test {

class RawConnection {
  public:
    // A `receiveBuffer` of bytes other than 0 makes the client's receive window that small.
    explicit RawConnection(int port, int receiveBuffer = 0) : m_Fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) {
            ::setsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_Fd < 0 || ::connect(m_Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ADD_FAILURE() << "cannot connect to port " << port;
        }
    }
    ~RawConnection() { Close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends all of `bytes`; false once the server has closed or reset the connection.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // True when something (data or the end) arrives within `timeout`.
    bool Readable(std::chrono::milliseconds timeout) const {
        pollfd entry{m_Fd, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
    }

    struct Received {
        std::string mData;
        bool mClosed = false;  // the server closed (or reset) the connection
    };

    // What the server sends until it closes the connection, or until nothing has come for `quiet`.
    Received Receive(std::chrono::milliseconds quiet = std::chrono::milliseconds(3000)) {
        Received received{std::move(m_Pending)};
        m_Pending.clear();
        while (Readable(quiet) && ReadSome(received.mData)) {
        }
        received.mClosed = m_Closed;
        return received;
    }

    // The next whole reply (a status line, headers, and a body of its Content-Length); what came
    // after it is kept for the next call. Empty when none is complete within `timeout`.
    std::string ReceiveReply(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t headerEnd = m_Pending.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::size_t length = m_Pending.find("Content-Length: ");
                const std::size_t bodyBytes =
                    length < headerEnd ? std::stoul(m_Pending.substr(length + 16)) : std::size_t{0};
                if (m_Pending.size() >= headerEnd + 4 + bodyBytes) {
                    std::string reply = m_Pending.substr(0, headerEnd + 4 + bodyBytes);
                    m_Pending.erase(0, reply.size());
                    return reply;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !Readable(left) || !ReadSome(m_Pending)) {
                return {};
            }
        }
    }

    // Ends both directions at once; a Send blocked on another thread returns.
    void Shutdown() const { ::shutdown(m_Fd, SHUT_RDWR); }

    void Close() {
        if (m_Fd >= 0) {
            ::close(m_Fd);
            m_Fd = -1;
        }
    }

  private:
    // Appends what has arrived; false at the end of the connection.
    bool ReadSome(std::string& into) {
        char chunk[4096];
        const ssize_t got = ::recv(m_Fd, chunk, sizeof chunk, 0);
        if (got <= 0) {
            m_Closed = true;
            return false;
        }
        into.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int m_Fd = -1;
    std::string m_Pending;  // received, not yet returned
    bool m_Closed = false;
};

// The status code of the first reply in `data`, 0 when there is none.
inline int StatusOf(const std::string& data) {
    return data.starts_with("HTTP/1.") && data.size() >= 12 ? std::stoi(data.substr(9, 3)) : 0;
}

// The body of the first reply in `data`, everything after its header.
inline std::string BodyOf(const std::string& data) {
    const std::size_t end = data.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : data.substr(end + 4);
}

}  // namespace gameserver::test
