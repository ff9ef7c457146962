#pragma once
// The HTTP listener of the devserver with the limits a server facing any client needs:
// - every connection has its own worker (the pool grows on demand up to maxConnections, and a
//   worker idle for idleTime leaves), so clients that send slowly never hold up the others;
// - past maxConnections at once, a connection is answered 503 at once and closed;
// - the request line and headers must arrive within headerTime, a whole request within
//   requestTime, and no read or kept-alive connection may stay silent longer than idleTime;
// - no request may carry more than maxBodyBytes in any framing, and a Content-Length that is
//   not one plain number is refused at once with 400 (413 when it is past the limit).
// Handlers see a refused request as the header kRefusalHeader ("<status> <reason>"); the
// connection is closed after the answer.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace devserver {

struct ConnectionLimits {
    std::chrono::milliseconds headerTime{5000};
    std::chrono::milliseconds requestTime{60000};
    std::chrono::milliseconds idleTime{5000};
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    /// All request bodies held at once, over every connection (a handler refuses past it).
    std::size_t maxBodyBytesHeld = 64 * 1024 * 1024;
    std::size_t maxHeaderBytes = 64 * 1024;
    std::size_t maxConnections = 256;
    std::size_t maxRequestsPerConnection = 100;
};

class GuardedServer : public httplib::Server {
public:
    static constexpr const char* kRefusalHeader = "X-Devserver-Refused";

    explicit GuardedServer(ConnectionLimits limits = {});

    const ConnectionLimits& limits() const { return limits_; }

    /// Binds host:port (0 picks a free port) with a backlog that takes a burst of connections.
    /// Returns the bound port, or -1.
    int bindLoopback(const std::string& host, int port);

    /// Stops listening and ends every connection within a tenth of a second.
    void stop();
    bool stopping() const { return stopping_; }

    /// From a handler: close the connection once this answer is sent (its body was not read
    /// to the end, so the rest of the stream cannot be trusted as the next request).
    static void closeAfterAnswer();

private:
    bool process_and_close_socket(socket_t sock) override;

    static constexpr std::size_t kRefusingWorkers = 8;

    ConnectionLimits limits_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
};

} // namespace devserver
