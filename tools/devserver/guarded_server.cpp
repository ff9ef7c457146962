#include "tools/devserver/guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

// Handlers run on the connection's own thread, inside process_request.
thread_local bool t_closeAfterAnswer = false;

// Workers are started when a connection finds none idle, up to a bound, and leave after a short
// idle time, so a flood of connections leaves no crowd of threads behind.
class GrowingPool : public httplib::TaskQueue {
public:
    GrowingPool(std::size_t maxThreads, std::chrono::milliseconds idleLife)
        : maxThreads_(std::max<std::size_t>(maxThreads, 1)), idleLife_(idleLife) {}

    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (idle_ < jobs_.size() && threads_ < maxThreads_) {
            ++threads_;
            std::thread([this] { work(); }).detach();
        }
        wake_.notify_one();
    }

    void shutdown() override {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
        gone_.wait(lock, [this] { return threads_ == 0; });
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            const bool woken = wake_.wait_for(lock, idleLife_, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (!woken || jobs_.empty()) break;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        // The last thing this thread does with the pool: shutdown() may destroy it right after.
        --threads_;
        gone_.notify_all();
    }

    const std::size_t maxThreads_;
    const std::chrono::milliseconds idleLife_;
    std::mutex mutex_;
    std::condition_variable wake_, gone_;
    std::deque<std::function<void()>> jobs_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

// When the socket call fails, ip and port keep the caller's values; for a family other than IPv4
// or IPv6, ip becomes empty and port is left alone.
void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    const int got = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &length)
                         : getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(addr);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(addr);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// A socket stream whose reads stop at a deadline and at a byte budget, whatever the framing.
class GuardedStream : public httplib::Stream {
public:
    // Keeps references to limits and server, so both must outlive the stream. The budget starts at
    // 0, so reads fail until startRequest() is called.
    GuardedStream(int fd, const ConnectionLimits& limits, const GuardedServer& server)
        : fd_(fd), limits_(limits), server_(server) {}

    /// Waits until `until` for the next request; false when none has begun.
    bool awaitRequest(Clock::time_point until) const { return buffered() > 0 || waitFor(POLLIN, until); }

    // The deadlines are fixed points in time, so a client sending one byte now and then does not
    // extend them. With the defaults the headers have 5 s and the whole request 60 s, both counted
    // from here.
    void startRequest() {
        const auto now = Clock::now();
        deadline_ = now + limits_.headerTime;
        requestDeadline_ = now + limits_.requestTime;
        budget_ = limits_.maxHeaderBytes;
    }

    // Moves from header to body limits; the request deadline keeps its original start. With the
    // default 16 MiB body the budget becomes 32 MiB + 64 KiB.
    void headersDone() {
        deadline_ = requestDeadline_;
        // Chunk framing costs bytes of its own; the body itself is counted by the handler.
        budget_ = limits_.maxBodyBytes * 2 + 64 * 1024;
    }

    bool is_readable() const override { return buffered() > 0 || waitFor(POLLIN, readDeadline()); }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + limits_.idleTime); }

    ssize_t read(char* ptr, std::size_t size) override {
        if (size == 0) return 0;
        if (buffered() == 0 && !fill()) return -1;
        // Bytes are charged when handed out, not when received, so pipelined bytes left in the
        // buffer count against the request that reads them. With 300 bytes buffered and a budget
        // of 200, this read gives 200 and the next one fails.
        const std::size_t n = std::min({size, buffered(), budget_});
        if (n == 0) return -1;
        std::copy_n(buffer_.data() + begin_, n, ptr);
        begin_ += n;
        budget_ -= n;
        return static_cast<ssize_t>(n);
    }

    // May send fewer than size bytes and returns the count. MSG_NOSIGNAL makes a closed peer an
    // error return instead of a SIGPIPE.
    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            const ssize_t n = send(fd_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, false, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    std::size_t buffered() const { return end_ - begin_; }
    // Whichever comes first: 58 s into a 60 s request, a 5 s idle time leaves only 2 s.
    Clock::time_point readDeadline() const { return std::min(deadline_, Clock::now() + limits_.idleTime); }

    // Call only with an empty buffer, since it overwrites from the start. A peer that closed (recv
    // gives 0) counts as failure.
    bool fill() {
        if (budget_ == 0 || !waitFor(POLLIN, readDeadline())) return false;
        for (;;) {
            const ssize_t n = recv(fd_, buffer_.data(), std::min(buffer_.size(), budget_), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
    }

    // In short steps, so that stop() is never held up by a silent client.
    bool waitFor(short events, Clock::time_point until) const {
        while (!server_.stopping()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd entry{fd_, events, 0};
            const int got = poll(&entry, 1, static_cast<int>(std::min<long long>(left, 100)));
            // A hangup or error counts as ready, so that the following recv or send reports it.
            if (got > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
            if (got < 0 && errno != EINTR) return false;
        }
        return false;
    }

    const int fd_;
    const ConnectionLimits& limits_;
    const GuardedServer& server_;
    std::array<char, 4096> buffer_{};
    // The unread bytes are those in [begin_, end_).
    std::size_t begin_ = 0, end_ = 0;
    std::size_t budget_ = 0;
    Clock::time_point deadline_{}, requestDeadline_{};
};

// The 18-digit cap keeps std::stoull from overflowing: the largest such value is just under 10^18,
// while 64 bits hold about 1.8 * 10^19.
bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why a request's framing is refused before its body is read, or nothing when it is sound.
std::optional<std::string> refusal(const httplib::Request& req, std::size_t maxBodyBytes) {
    // Each returned text is a three-digit status, a space and the reason; the pre-routing handler
    // cuts it at those positions. Repeated Content-Length headers pass only when their texts are
    // identical, so "5" and "05" are refused.
    std::optional<std::string> length;
    const auto [first, last] = req.headers.equal_range("Content-Length");
    for (auto it = first; it != last; ++it) {
        if (!allDigits(it->second)) return "400 Content-Length is not a number";
        if (length && *length != it->second) return "400 two different Content-Length headers";
        length = it->second;
    }
    const bool chunked = req.has_header("Transfer-Encoding");
    if (chunked && req.get_header_value("Transfer-Encoding") != "chunked") return "400 only chunked transfer encoding is read";
    if (chunked && length) return "400 Content-Length together with Transfer-Encoding";
    // A Content-Length of 0 is no body, so a GET carrying it passes.
    const bool hasBody = chunked || (length && std::stoull(*length) > 0);
    if (hasBody && (req.method == "GET" || req.method == "HEAD" || req.method == "OPTIONS"))
        return "400 a " + req.method + " request carries no body";
    if (length && std::stoull(*length) > maxBodyBytes)
        return "413 body is larger than " + std::to_string(maxBodyBytes) + " bytes";
    return std::nullopt;
}

// The answer to a connection past the bound, sent without reading its request.
void refuseBusy(int fd, std::size_t maxConnections) {
    const std::string text = "the devserver serves at most " + std::to_string(maxConnections) + " connections at once\n";
    const std::string reply = "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Type: text/plain\r\n"
                              "Connection: close\r\nContent-Length: " +
                              std::to_string(text.size()) + "\r\n\r\n" + text;
    pollfd entry{fd, POLLOUT, 0};
    if (poll(&entry, 1, 100) > 0) (void)send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

} // namespace

int GuardedServer::bindLoopback(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of a few; a burst past it waits out SYN retries.
    if (bound > 0) ::listen(svr_sock_, static_cast<int>(std::min<std::size_t>(limits_.maxConnections, SOMAXCONN)));
    return bound;
}

// The flag goes up first, so connection waits start ending while the library closes the listener.
void GuardedServer::stop() {
    stopping_ = true;
    httplib::Server::stop();
}

// The flag is per thread, so this works only on the thread that runs the handler; it is reset
// before each request.
void GuardedServer::closeAfterAnswer() { t_closeAfterAnswer = true; }

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
    // A few workers more than connections served, to turn the ones past the bound away quickly.
    new_task_queue = [this] { return new GrowingPool(limits_.maxConnections + kRefusingWorkers, limits_.idleTime); };
    set_payload_max_length(limits_.maxBodyBytes);
    set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_header(kRefusalHeader)) return HandlerResponse::Unhandled;
        const std::string text = req.get_header_value(kRefusalHeader);
        res.status = std::stoi(text.substr(0, 3));
        res.set_content(text.substr(4) + "\n", "text/plain");
        return HandlerResponse::Handled;
    });
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    struct Served {
        std::atomic<std::size_t>& count;
        ~Served() { --count; }
    } served{connections_};
    if (++connections_ > limits_.maxConnections) {
        refuseBusy(sock, limits_.maxConnections);
        return false;
    }
    GuardedStream stream(sock, limits_, *this);
    bool ok = true;
    for (std::size_t answered = 0; answered < limits_.maxRequestsPerConnection && !stopping_; ++answered) {
        if (!stream.awaitRequest(Clock::now() + limits_.idleTime)) break;
        stream.startRequest();
        bool refused = false;
        bool closed = false;
        t_closeAfterAnswer = false;
        const bool last = answered + 1 == limits_.maxRequestsPerConnection;
        ok = process_request(stream, last, closed, [&](httplib::Request& req) {
            stream.headersDone();
            req.headers.erase(kRefusalHeader);
            if (const auto why = refusal(req, limits_.maxBodyBytes)) {
                req.set_header(kRefusalHeader, *why);
                refused = true;
            }
        });
        if (!ok || closed || refused || t_closeAfterAnswer) break;
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return ok;
}

} // namespace devserver
