// carwash-devserver against clients that break the rules: bad framing, oversized and chunked
// bodies, slow senders and scenarios that nest too deeply. It answers them at once or drops
// them, and keeps answering everyone else.
#include "tests/support/dev_server_process.h"
#include "tests/support/http_test_client.h"

#include "tests/unit/devserver/temp_dir.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
using carwash::test::DevServerProcess;
using carwash::test::httpGet;
using carwash::test::httpPostForm;
using carwash::test::httpSend;
using carwash::test::HttpReply;
using devserver::testing::TempDir;
using nlohmann::json;

// One raw connection to the server, for sending what no well-behaved client would.
class RawConnection {
public:
    // Connects in the constructor but only records the outcome, since a constructor cannot use
    // ASSERT; tests that depend on the connection check connected() themselves.
    explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    // Closing is also how a test abandons a request: destroying the object in the middle of a body
    // leaves the server with an unfinished one.
    ~RawConnection() { close(fd_); }
    // A copy would own the same descriptor and close it a second time, perhaps after the number
    // had been reused. Tests that keep many connections therefore hold them by unique_ptr.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        // The kernel may take only part of the bytes, so the loop goes on from where the last call
        // stopped. With MSG_NOSIGNAL a connection the server has closed gives an error, and so
        // false, instead of a SIGPIPE that would end the test process.
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    /// Everything received until the server closes the connection or `wait` passes in silence.
    std::string receive(std::chrono::milliseconds wait = std::chrono::seconds(3)) {
        std::string out;
        char buffer[4096];
        pollfd entry{fd_, POLLIN, 0};
        // The wait starts again after each piece received, so the whole call can last longer than
        // `wait`. A wait of 0 takes only what has already arrived. Running into the timeout ends
        // the loop without marking the connection closed.
        while (poll(&entry, 1, static_cast<int>(wait.count())) > 0) {
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Both an orderly end (0) and an error such as a reset (-1) count as closed by the
            // server.
            if (n <= 0) {
                closedByPeer_ = true;
                break;
            }
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }
    // Only receive() sets this, so a close stays unnoticed until the test reads from the
    // connection again.
    bool closedByPeer() const { return closedByPeer_; }

private:
    int fd_;
    bool connected_ = false;
    bool closedByPeer_ = false;
};

// Without a line break find() gives npos and substr returns the whole text; an empty reply yields
// an empty line, which fails the prefix checks instead of throwing.
std::string statusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// The folder is a member of the fixture while each server is a local of the test body, so the
// server is gone before its asset folder is removed.
class HostileClientTest : public ::testing::Test {
protected:
    // Writes the ads before the server is built from these options. A second call in the same test
    // writes the same files again and does no harm.
    DevServerProcess::Options options(std::vector<std::string> extraArgs = {}) {
        devserver::testing::writeOwnAds(dir);
        DevServerProcess::Options o;
        o.assetsDir = dir.str();
        o.maxSeconds = 120;
        o.extraArgs = std::move(extraArgs);
        return o;
    }
    TempDir dir;
};

// Each case goes out on its own connection, with a complete head and at most a few bytes of body.
// The server has to decide from the head alone; if it waited for the announced body, the answer
// would miss the 3 s window.
TEST_F(HostileClientTest, LooseFramingIsRefusedAtOnceAndTheServerKeepsAnswering) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    struct Case {
        const char* name;
        std::string head;
        const char* status;
    };
    const std::string post = "POST /api/events HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n";
    const std::vector<Case> cases = {
        {"length not a number", post + "Content-Length: abc\r\n\r\n", "HTTP/1.1 400"},
        {"two different lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello", "HTTP/1.1 400"},
        {"negative length", post + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400"},
        {"length past the limit", post + "Content-Length: 99999999999\r\n\r\n", "HTTP/1.1 413"},
        {"length and chunked", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 400"},
        {"unknown transfer coding", post + "Transfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 400"},
        {"GET with a body", "GET /api/init HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        RawConnection client(server.port());
        ASSERT_TRUE(client.connected());
        ASSERT_TRUE(client.send(c.head));
        // Well inside the server's 5 s read timeout: an answer now was not waited for.
        const std::string reply = client.receive(std::chrono::seconds(3));
        EXPECT_THAT(statusLine(reply), ::testing::StartsWith(c.status)) << c.name;
        // After loose framing nobody can tell where the next request would begin, so the
        // connection must be closed as well as answered.
        EXPECT_TRUE(client.closedByPeer()) << c.name;
    }
    // A refused request must not reach the record either, and the last line shows the server still
    // serves a normal client.
    EXPECT_EQ(server.countRequests("/api/events"), 0u);
    EXPECT_EQ(httpGet(server.baseUrl(), "/_admin/requests").status, 200);
}

TEST_F(HostileClientTest, BodiesStopAtTheLimitWhateverTheFraming) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    // 17 MB in 1 MB chunks: no declared length to refuse up front.
    RawConnection client(server.port());
    ASSERT_TRUE(client.connected());
    // The result of this and the later sends is not checked: the server may answer and close while
    // the body is still on its way.
    client.send("POST /api/events HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string chunk(1024 * 1024, 'x');
    // A chunk's size is written in hexadecimal: 100000 is 1048576, the 1024 * 1024 bytes of
    // `chunk`. The loop stops early once a send fails, which is a valid outcome here.
    for (int i = 0; i < 17 && client.send("100000\r\n" + chunk + "\r\n"); ++i) {}
    client.send("0\r\n\r\n");
    EXPECT_THAT(statusLine(client.receive()), ::testing::StartsWith("HTTP/1.1 413"));

    // Just under the limit is still taken, and the record keeps its length but not all its bytes.
    const std::string big(2 * 1024 * 1024, 'y');
    const auto reply = httpPostForm(server.baseUrl(), "/api/events", {{"D", "[]"}, {"X", big}});
    EXPECT_EQ(reply.status, 200);
    const auto record = json::parse(server.requestsJson("/api/events"));
    ASSERT_FALSE(record.empty());
    const auto& last = record.back();
    EXPECT_TRUE(last["truncated"].get<bool>());
    // The recorded size covers the whole encoded body, field names and the D field included, so it
    // is at least the 2097152 bytes of X. The stored value at form[1][1], the second pair's value,
    // must be shorter.
    EXPECT_GE(last["body_size"].get<size_t>(), big.size());
    EXPECT_LT(last["form"][1][1].get<std::string>().size(), big.size());
}

TEST_F(HostileClientTest, SlowClientsNeverBlockOthers) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->connected());
        // The request line breaks off in the middle, so the server can neither answer nor refuse
        // and has to go on waiting for the rest.
        slow.back()->send("GET /api/gs HT");
    }
    // Each slow client may hold its connection for the 5 s header time; the probe is answered
    // well before any of them is dropped.
    RawConnection probe(server.port());
    probe.send("GET /_admin/requests HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // Two seconds is less than the 5 s header time, so an answer within it cannot come from slow
    // clients having been dropped first.
    EXPECT_THAT(statusLine(probe.receive(std::chrono::seconds(2))), ::testing::StartsWith("HTTP/1.1 200"));
}

// The head is 142 bytes, sent one at a time with a 50 ms pause, which would take about 7 s. Each
// byte arrives well within 400 ms, so a limit that began anew with every read would never fire;
// only one on the whole head cuts the client off.
TEST_F(HostileClientTest, AClientTricklingItsHeadersIsCutOff) {
    DevServerProcess server(options({"--header-timeout", "400"}));
    ASSERT_TRUE(server.started()) << server.startError();
    RawConnection trickle(server.port());
    const std::string request = "GET /api/gs HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(100, 'p') + "\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size() && trickle.send(request.substr(sent, 1))) {
        ++sent;
        trickle.receive(std::chrono::milliseconds(50));
        if (trickle.closedByPeer()) break;
    }
    // Both checks are needed: the server closed the connection, and it did so before the request
    // was complete, not after answering it.
    EXPECT_TRUE(trickle.closedByPeer());
    EXPECT_LT(sent, request.size());
}

// Sends the same 60000-deep text in two ways: as a PUT to a running server, which must refuse it
// and keep serving, and as the scenario file of a new server, which must exit with code 2 instead
// of starting.
TEST_F(HostileClientTest, DeeplyNestedScenarioIsRefusedWithTheReason) {
    const std::string deep = "{\"init\":{\"G\":{\"x\":" + std::string(60000, '[') + std::string(60000, ']') + "}}}";
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    const auto put = httpSend("PUT", server.baseUrl(), "/_admin/scenario", deep);
    EXPECT_EQ(put.status, 400);
    EXPECT_THAT(put.body, ::testing::HasSubstr("nests deeper"));
    EXPECT_EQ(httpGet(server.baseUrl(), "/stat/init/0/a").status, 200);

    auto o = options();
    o.scenarioFile = dir.write("deep.json", deep);
    o.stderrFile = dir.str() + "/deep.log";
    DevServerProcess refused(o);
    EXPECT_FALSE(refused.started());
    EXPECT_EQ(refused.waitForExit(std::chrono::seconds(30)), 2);
}

} // namespace

namespace {

/// The number of threads of a running process.
size_t ThreadsOf(pid_t pid) {
    // Linux lists one folder per thread under /proc/<pid>/task, and the iterator leaves out "."
    // and "..". It throws if the process has already ended, so the server must be running.
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
        ++count;
    return count;
}

} // namespace

TEST_F(HostileClientTest, AdminRequestsAreTakenOnlyFromThisMachinesOwnClients) {
    DevServerProcess server(options());
    ASSERT_TRUE(server.started()) << server.startError();
    const std::string loopback = "127.0.0.1:" + std::to_string(server.port());
    const std::string fault = R"({"endpoint":"/api/init","status":500})";
    const struct {
        const char* what;
        std::string headers;
        // Compared as a prefix: "HTTP/1.1 40" for the request without a Host accepts 400 as well
        // as 403.
        const char* status;
    } cases[] = {
        {"a rebound DNS name", "Host: games.example\r\n", "HTTP/1.1 403"},
        {"a loopback-looking name", "Host: 127.0.0.1.example:80\r\n", "HTTP/1.1 403"},
        {"no Host", "", "HTTP/1.1 40"},
        {"a foreign page's form post", "Host: " + loopback + "\r\nOrigin: https://games.example\r\n", "HTTP/1.1 403"},
        {"a sandboxed page", "Host: " + loopback + "\r\nOrigin: null\r\n", "HTTP/1.1 403"},
        {"a tool on this machine", "Host: " + loopback + "\r\n", "HTTP/1.1 200"},
        {"localhost", "Host: localhost:" + std::to_string(server.port()) + "\r\n", "HTTP/1.1 200"},
        {"the devserver's own page", "Host: " + loopback + "\r\nOrigin: http://" + loopback + "\r\n", "HTTP/1.1 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection post(server.port());
        // A browser lets a foreign page post text/plain without asking the server first, so the
        // refusal has to rest on the Host and Origin headers. The read below uses the same
        // headers, so both kinds of request are held to one rule.
        post.send("POST /_admin/fault HTTP/1.1\r\n" + c.headers + "Content-Type: text/plain\r\nContent-Length: " +
                  std::to_string(fault.size()) + "\r\nConnection: close\r\n\r\n" + fault);
        EXPECT_THAT(statusLine(post.receive()), ::testing::StartsWith(c.status));
        RawConnection read(server.port());
        read.send("GET /_admin/requests HTTP/1.1\r\n" + c.headers + "Connection: close\r\n\r\n");
        EXPECT_THAT(statusLine(read.receive()), ::testing::StartsWith(c.status));
    }
    // Only the three accepted posts added a fault.
    EXPECT_EQ(json::parse(httpGet(server.baseUrl(), "/_admin/fault").body).size(), 3u);
}

TEST_F(HostileClientTest, AFloodOfConnectionsIsTurnedAwayWithAStatusAndLeavesNoThreadsBehind) {
    DevServerProcess server(options({"--max-connections", "16", "--header-timeout", "4000"}));
    ASSERT_TRUE(server.started()) << server.startError();
    // Taken before the flood, as the baseline for both later checks: at least 16 more while the
    // slow clients are served, and at most 2 more once they are gone.
    const size_t threadsBefore = ThreadsOf(server.pid());
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < 40; ++i) {
        flood.push_back(std::make_unique<RawConnection>(server.port()));
        flood.back()->send("GET /api/gs HT");
    }
    // Until the server has taken all of them: sixteen are being served, the rest turned away.
    size_t turnedAway = 0;
    // Each round counts afresh and reads only from connections not yet seen closed. Of 40
    // connections 16 may stay, so 24 must go. The pauses add up to 2 s, less than the 4 s header
    // timeout, so a served client is not taken for one turned away.
    for (int i = 0; i < 100 && turnedAway < 24; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        turnedAway = 0;
        for (auto& connection : flood) {
            if (!connection->closedByPeer()) connection->receive(std::chrono::milliseconds(0));
            turnedAway += connection->closedByPeer();
        }
    }
    ASSERT_EQ(turnedAway, 24u);
    // Past the bound a client hears at once why it is not served.
    RawConnection ordinary(server.port());
    // This request is complete and well formed, so the 503 can only come from the sixteen places
    // still being held.
    ordinary.send("GET /_admin/requests HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const std::string refused = ordinary.receive(std::chrono::seconds(1));
    EXPECT_THAT(statusLine(refused), ::testing::StartsWith("HTTP/1.1 503")) << refused;
    EXPECT_NE(refused.find("Retry-After: 1"), std::string::npos);
    EXPECT_GE(ThreadsOf(server.pid()), threadsBefore + 16);

    // Once the slow ones are cut off, everyone is served again and the workers leave.
    for (auto& connection : flood) connection->receive(std::chrono::seconds(6));
    EXPECT_EQ(httpGet(server.baseUrl(), "/_admin/requests").status, 200);
    size_t threads = ThreadsOf(server.pid());
    // Workers may end a little after their connections, so the count is polled for up to 20 s
    // instead of being read once.
    for (int i = 0; i < 200 && threads > threadsBefore + 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        threads = ThreadsOf(server.pid());
    }
    EXPECT_LE(threads, threadsBefore + 2);
}

TEST_F(HostileClientTest, BodiesHeldAtOnceStopAtTheServersBudget) {
    DevServerProcess server(options({"--body-budget", "1024"}));
    ASSERT_TRUE(server.started()) << server.startError();
    // The announced 2000000 bytes are more than the 716800 that follow, so both bodies stay
    // unfinished. Together the parts make 1433600 bytes, past a budget of 1048576, while one alone
    // fits.
    const std::string head = "POST /api/events HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\nContent-Length: 2000000\r\n\r\n";
    const std::string part(700 * 1024, 'b');
    // Two unfinished bodies of 700 kB each pass the 1 MB budget: they are not both kept.
    auto first = std::make_unique<RawConnection>(server.port());
    auto second = std::make_unique<RawConnection>(server.port());
    first->send(head + part);
    second->send(head + part);
    // Either connection may be the refused one. The other has no answer yet and adds nothing, so
    // the joined text starts with the 503 whichever it was.
    const std::string replies = first->receive(std::chrono::seconds(2)) + second->receive(std::chrono::seconds(2));
    EXPECT_THAT(replies, ::testing::StartsWith("HTTP/1.1 503")) << statusLine(replies);
    EXPECT_NE(replies.find("too many request bodies"), std::string::npos);

    // What the refused and the abandoned body held is given back.
    first.reset();
    second.reset();
    const std::string body(700000, 'c');
    HttpReply later;
    // Only a 503 is tried again, for about 5 s at most; any other status ends the loop and is
    // judged below.
    for (int i = 0; i < 50; ++i) {
        later = httpSend("POST", server.baseUrl(), "/api/events", body, "text/plain");
        if (later.status != 503) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the abandoned handler ends at its next read
    }
    EXPECT_EQ(later.status, 200);
}
