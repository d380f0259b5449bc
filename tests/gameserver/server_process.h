// Test helper: the zorvek-server program in a child process, its output, exit status and memory.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace gameserver::test {

class ServerProcess {
  public:
    static std::string Program() { return std::string(ZORVEK_TEST_BINARY_DIR) + "/zorvek-server"; }

    // Runs the program with `arguments`; its stderr goes to `stderrPath`. `uid` other than -1 runs it
    // as that user (the test must be root then).
    ServerProcess(const std::vector<std::string>& arguments, const std::string& stderrPath, int uid = -1)
        : m_StderrPath(stderrPath) {
        int out[2] = {-1, -1};
        if (pipe(out) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        std::vector<std::string> words{Program()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        m_Pid = fork();
        if (m_Pid == 0) {
            const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out[1], STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            close(out[0]);
            if (uid != -1 && (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0)) {
                _exit(127);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        m_Stdout = out[0];
    }
    ~ServerProcess() {
        if (m_Pid > 0 && !m_Status) {
            kill(m_Pid, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
        if (m_Stdout >= 0) {
            close(m_Stdout);
        }
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The port of its "listening on http://HOST:PORT/" line; 0 when it ends or says nothing in time.
    int WaitListening(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd entry{m_Stdout, POLLIN, 0};
            char chunk[256];
            if (poll(&entry, 1, 100) > 0) {
                const ssize_t got = read(m_Stdout, chunk, sizeof chunk);
                if (got <= 0) {
                    break;
                }
                line.append(chunk, static_cast<std::size_t>(got));
            }
        }
        std::smatch match;
        return std::regex_search(line, match, std::regex("listening on http://[^:]+:([0-9]+)/"))
                   ? std::stoi(match[1])
                   : 0;
    }

    void Signal(int signal) const { kill(m_Pid, signal); }

    // The exit status, 128 + the signal when killed by one, nothing when still running at the end.
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!m_Status && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return m_Status;
    }

    std::string Stderr() const {
        std::ifstream file(m_StderrPath);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A line of /proc/PID/status in KiB: "VmRSS" now, "VmHWM" the peak so far.
    long MemoryKiB(const std::string& key) const {
        std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with(key + ":")) {
                return std::stol(line.substr(key.size() + 1));
            }
        }
        return -1;
    }

  private:
    std::string m_StderrPath;
    pid_t m_Pid = -1;
    int m_Stdout = -1;
    std::optional<int> m_Status;
};

}  // namespace gameserver::test
