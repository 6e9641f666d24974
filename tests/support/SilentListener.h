#pragma once
// A port on 127.0.0.1 that takes connections and never says a word: the kernel completes the
// handshake from the listen queue, nobody ever accepts or answers. What a hung server looks like
// to a client. Also the opposite case: a port where nothing listens (connection refused).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace Engine::Testing {

class SilentListener {
public:
    SilentListener()
    {
        _fd = BoundSocket(_port);
        if (_fd >= 0 && ::listen(_fd, 16) != 0)
            ADD_FAILURE() << "listen failed";
    }
    ~SilentListener()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // An address where nothing listens: a port the system just handed out and took back.
    static std::string RefusedUrl(const std::string& path = "")
    {
        int port = 0;
        const int fd = BoundSocket(port);
        if (fd >= 0)
            ::close(fd);
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    static int BoundSocket(int& port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot bind a loopback socket";
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        port = ntohs(address.sin_port);
        return fd;
    }

    int _fd = -1;
    int _port = 0;
};

}  // namespace Engine::Testing
