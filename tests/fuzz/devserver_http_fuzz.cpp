// fuzz-libs: carwash_devserver_core
// fuzz-max-len: 262144
// Raw bytes sent to a running devserver as one connection: request lines, headers, framing,
// queries, url-encoded and multipart bodies all go through its own HTTP reading. Whatever
// comes, the server answers or closes, and stays up for the next connection.
#include "engine/core/log.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/fault_table.h"
#include "tools/devserver/scenario_book.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Server {
    Server() {
        eng::Log::setPrintLevel(eng::LogLevel::Error);
        std::string error;
        if (!scenario.load(R"({"init":{"G":{"SessionPeriod":12},"Q":[{"A":0,"R":[]}]}})", error)) std::abort();
        devserver::ConnectionLimits limits;
        limits.headerTime = std::chrono::milliseconds(200);
        limits.idleTime = std::chrono::milliseconds(200);
        limits.requestTime = std::chrono::milliseconds(1000);
        server = std::make_unique<devserver::DevServer>(scenario, "/nonexistent", true, limits);
        port = server->bind(0);
        if (port <= 0) std::abort();
        thread = std::thread([this] { server->run(); });
    }
    devserver::ScenarioBook scenario;
    std::unique_ptr<devserver::DevServer> server;
    std::thread thread;
    int port = -1;
};

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::abort();
}

// Sends everything, then reads until the server closes; false when it neither answers nor
// closes within a few seconds (it must never hang on a client).
bool exchange(int port, const std::uint8_t* data, std::size_t size) {
    const int fd = connectTo(port);
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    char buffer[65536];
    bool closed = false;
    pollfd entry{fd, POLLIN, 0};
    while (poll(&entry, 1, 5000) > 0) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed = true;
            break;
        }
    }
    close(fd);
    return closed;
}

void send(int port, const std::string& request) {
    exchange(port, reinterpret_cast<const std::uint8_t*>(request.data()), request.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Server* server = new Server; // kept for the whole run
    static int runs = 0;
    if (!exchange(server->port, data, size)) std::abort();
    // Inputs may set faults (a long delay is a hang by request) and the record grows with
    // every input: put both back so each input meets the same server. The faults go after
    // every input: the request path is percent-decoded, so "/%5Fadmin/fault" sets one too, and
    // a delay left behind made the next input to that endpoint look like a hang.
    server->server->faults().clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool mayBeAdmin = text.find("_admin") != std::string_view::npos || text.find('%') != std::string_view::npos;
    if (mayBeAdmin || ++runs % 1000 == 0) {
        send(server->port, "DELETE /_admin/requests HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        std::string error;
        server->scenario.load(R"({"init":{"G":{"SessionPeriod":12},"Q":[{"A":0,"R":[]}]}})", error);
    }
    return 0;
}
