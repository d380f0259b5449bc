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
    explicit RawConnection(int port) : m_Fd(::socket(AF_INET, SOCK_STREAM, 0)) {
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
        Received received;
        char chunk[4096];
        while (Readable(quiet)) {
            const ssize_t got = ::recv(m_Fd, chunk, sizeof chunk, 0);
            if (got <= 0) {
                received.mClosed = true;
                break;
            }
            received.mData.append(chunk, static_cast<std::size_t>(got));
        }
        return received;
    }

    void Close() {
        if (m_Fd >= 0) {
            ::close(m_Fd);
            m_Fd = -1;
        }
    }

  private:
    int m_Fd = -1;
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
