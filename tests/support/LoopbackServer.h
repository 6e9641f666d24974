#pragma once
// An HTTP or HTTPS server on 127.0.0.1 for one test, on a port the system picks. It runs on a
// thread of its own (tests only; the game has none) and answers each path with a handler the test
// sets, and may change, at any time; other paths get 404. Every request is recorded before its
// handler runs, so by the time the client has an answer the test can look at what was sent.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/TestCertificate.h"

namespace Engine::Testing {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;

    std::string Header(const std::string& name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() : _server(std::make_unique<httplib::Server>()), _scheme("http") { Start(); }
    explicit LoopbackServer(const TestCertificate& certificate)
        : _server(std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key())), _scheme("https")
    {
        Start();
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Serve(const std::string& path, Handler handler)
    {
        std::lock_guard lock(_mutex);
        _handlers[path] = std::move(handler);
    }
    void Serve(const std::string& path, int status, std::string body,
               std::vector<std::pair<std::string, std::string>> headers = {})
    {
        Serve(path, [status, body = std::move(body), headers = std::move(headers)](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            for (const auto& [name, value] : headers)
                res.set_header(name.c_str(), value);
            res.set_content(body, "application/json");
        });
    }

    void Stop()
    {
        if (_thread.joinable()) {
            _server->stop();
            _thread.join();
        }
    }

    std::string Url(std::string_view path = "") const
    {
        return _scheme + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }
    int Port() const { return _port; }

    std::vector<RecordedRequest> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t RequestsTo(const std::string& path) const
    {
        std::lock_guard lock(_mutex);
        std::size_t count = 0;
        for (const auto& request : _requests)
            count += request.path == path ? 1 : 0;
        return count;
    }

private:
    void Start()
    {
        ASSERT_TRUE(_server->is_valid());
        _server->set_keep_alive_timeout(1);
        auto route = [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard lock(_mutex);
                _requests.push_back({req.method, req.path, req.body, req.headers});
                if (const auto it = _handlers.find(req.path); it != _handlers.end())
                    handler = it->second;
            }
            if (handler)
                handler(req, res);
            else
                res.status = 404;
        };
        _server->Get(".*", route);
        _server->Post(".*", route);
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        // The socket listens already: connections made before the thread runs wait in its queue.
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Until the loop runs, stop() would do nothing and the join would wait for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(_server->is_running()) << "the loopback server never started";
    }

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = -1;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::map<std::string, Handler> _handlers;
    std::vector<RecordedRequest> _requests;
};

}  // namespace Engine::Testing
