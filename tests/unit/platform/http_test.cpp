#include "engine/core/log.h"
#include "engine/platform/curl_http.h"
#include "engine/platform/fake_http.h"
#include "engine/platform/gzip.h"
#include "engine/platform/resources.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace eng;

namespace {

// A local server on 127.0.0.1 with the replies the tests need.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Accept-Encoding"),
                            "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'x'), "text/plain");
        });
        // A body without an announced length that never ends (stopped by the client, or
        // after kEndlessSafetyBytes so that a client without a cap cannot eat the machine).
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'z');
                if (endlessWritten_ >= kEndlessSafetyBytes || !sink.write(chunk.data(), chunk.size())) {
                    endlessEnded_ = true;
                    return false;
                }
                endlessWritten_ += chunk.size();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
            // Read the parts as they arrive, so the order on the wire shows.
            std::string echo;
            if (req.is_multipart_form_data()) {
                reader(
                    [&](const httplib::MultipartFormData& part) {
                        echo += (echo.empty() ? "" : "&") + part.name + "=";
                        return true;
                    },
                    [&](const char* data, std::size_t size) {
                        echo.append(data, size);
                        return true;
                    });
            } else {
                reader([&](const char* data, std::size_t size) {
                    echo.append(data, size);
                    return true;
                });
            }
            res.set_content(req.method + " " + echo, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that already runs; a test that ends quickly must not stop it earlier.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The socket already listens after bind, so requests queue until the loop runs.
    }
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    static constexpr std::size_t kEndlessSafetyBytes = 256u * 1024u * 1024u;
    std::atomic<std::size_t> endlessWritten_{0};
    std::atomic<bool> endlessEnded_{false};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Steps the client until the condition holds; gives up after a generous bound.
template <class Condition> bool stepUntil(IHttp& http, Condition done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
        http.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

struct HttpFixture : ::testing::Test {
    LocalServer server;
    CurlHttp http;

    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> result;
        http.send(std::move(request), [&](const HttpResponse& r) { result = r; });
        EXPECT_TRUE(stepUntil(http, [&] { return result.has_value(); }));
        return result.value_or(HttpResponse{});
    }
};

} // namespace

TEST_F(HttpFixture, GetDeliversStatusBodyAndHeadersFromStepOnly) {
    std::optional<HttpResponse> result;
    HttpRequestId id = http.send(HttpRequest::get(server.url("/hello")), [&](const HttpResponse& r) { result = r; });
    EXPECT_EQ(id, 1u);
    EXPECT_FALSE(result); // never from send()
    EXPECT_EQ(http.pendingCount(), 1u);
    ASSERT_TRUE(stepUntil(http, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->bodyText(), "hello world");
    EXPECT_EQ(result->header("x-reply"), "yes");
    EXPECT_TRUE(result->error.empty());
    EXPECT_EQ(http.pendingCount(), 0u);

    HttpResponse redirected = fetch(HttpRequest::get(server.url("/redirect")));
    EXPECT_TRUE(redirected.ok);
    EXPECT_EQ(redirected.bodyText(), "hello world");
    EXPECT_EQ(redirected.header("X-Reply"), "yes");
}

TEST_F(HttpFixture, RequestHeadersAreSentAndNoEncodingIsAdded) {
    HttpResponse response = fetch(HttpRequest::get(server.url("/headers")).addHeader("X-Token", "abc"));
    EXPECT_EQ(response.bodyText(), "abc|");
    // Asked for gzip, the server packs the reply; the body arrives packed for the caller.
    response = fetch(HttpRequest::get(server.url("/headers")).addHeader("Accept-Encoding", "gzip"));
    EXPECT_EQ(response.header("Content-Encoding"), "gzip");
    GzipResult unpacked = Gzip::decompress(response.body);
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(std::string(unpacked.bytes.begin(), unpacked.bytes.end()), "|gzip");
}

TEST_F(HttpFixture, FormFieldsArriveInTheOrderAdded) {
    HttpRequest request = HttpRequest::postForm(server.url("/form"));
    request.addField("zeta", "1").addField("Test", "0").addField("Test", "0").addField("alpha", "a b&c=d");
    request.addField("empty", "");
    HttpResponse response = fetch(request);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.bodyText(), "POST zeta=1&Test=0&Test=0&alpha=a b&c=d&empty=");

    HttpResponse emptyForm = fetch(HttpRequest::postForm(server.url("/form")));
    EXPECT_EQ(emptyForm.bodyText(), "POST ");
}

TEST_F(HttpFixture, FailuresAndErrorStatuses) {
    const struct {
        std::string url;
        int status;
        const char* body;
    } cases[] = {
        {server.url("/missing"), 404, "nope"},
        {server.url("/broken"), 500, "oops"},
        {"http://127.0.0.1:1/closed-port", 0, ""},
        {"ftp://127.0.0.1/not-allowed", 0, ""},
        {"not a url", 0, ""},
    };
    for (const auto& c : cases) {
        HttpResponse response = fetch(HttpRequest::get(c.url));
        EXPECT_FALSE(response.ok) << c.url;
        EXPECT_EQ(response.status, c.status) << c.url;
        EXPECT_EQ(response.bodyText(), c.body) << c.url;
        EXPECT_FALSE(response.error.empty()) << c.url;
    }
}

TEST_F(HttpFixture, TotalTimeoutEndsTheRequestWithAnError) {
    HttpRequest request = HttpRequest::get(server.url("/slow"));
    request.totalTimeoutSeconds = 0.3;
    HttpResponse response = fetch(request);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST_F(HttpFixture, CancelledRequestsNeverCallBack) {
    int slowCalls = 0;
    HttpRequestId slow = http.send(HttpRequest::get(server.url("/slow")), [&](const HttpResponse&) { ++slowCalls; });
    // Two quick requests finish in the same step; the first callback cancels the second.
    HttpRequestId second = 0;
    int firstCalls = 0, secondCalls = 0;
    http.send(HttpRequest::packagedFile("file:///dev/null"), [&](const HttpResponse&) {
        ++firstCalls;
        EXPECT_TRUE(http.cancel(second));
    });
    second = http.send(HttpRequest::packagedFile("file:///dev/null"), [&](const HttpResponse&) { ++secondCalls; });
    EXPECT_TRUE(http.cancel(slow));
    EXPECT_FALSE(http.cancel(slow));
    EXPECT_FALSE(http.cancel(999));
    ASSERT_TRUE(stepUntil(http, [&] { return firstCalls == 1; }));
    for (int i = 0; i < 50; ++i) http.step();
    EXPECT_EQ(slowCalls, 0);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpFixture, FileUrlsReadOnlyForPackagedFileRequests) {
    TempFolder folder;
    auto file = folder.write("Images/car one.bytes", std::string("\x89PNG\0data", 9));
    Resources assets(folder.path());
    const std::optional<std::string> url = assets.fileUrl("Images/car one.bytes");
    ASSERT_TRUE(url);
    HttpResponse response = fetch(HttpRequest::packagedFile(*url));
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.bodyText(), std::string("\x89PNG\0data", 9));

    HttpResponse missing = fetch(HttpRequest::packagedFile(*assets.fileUrl("none.bytes")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 0);
    EXPECT_FALSE(missing.error.empty());

    // A file URL in an ordinary request (one from a server reply, say) is refused, in any spelling.
    for (const std::string& refused : {*url, "FILE://" + file.string(), std::string("file:///etc/hostname")}) {
        HttpResponse plain = fetch(HttpRequest::get(refused));
        EXPECT_FALSE(plain.ok) << refused;
        EXPECT_TRUE(plain.body.empty()) << refused;
        EXPECT_NE(plain.error.find("packaged"), std::string::npos) << plain.error;
    }
    EXPECT_FALSE(assets.fileUrl("../outside.bytes"));
}

TEST_F(HttpFixture, ReplyBodiesOverTheCapFailAndTheTransferStops) {
    const struct {
        std::string path;
        std::size_t cap;
        bool ok;
    } cases[] = {
        {"/sized?bytes=1000", 1000, true},      // exactly the cap
        {"/sized?bytes=1001", 1000, false},     // announced longer than the cap
        {"/endless", 1024 * 1024, false},       // no length announced, never ends
    };
    for (const auto& c : cases) {
        HttpRequest request = HttpRequest::get(server.url(c.path));
        request.maxBodyBytes = c.cap;
        HttpResponse response = fetch(request);
        EXPECT_EQ(response.ok, c.ok) << c.path << " " << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body.size(), c.cap);
            continue;
        }
        EXPECT_EQ(response.status, 0) << c.path;
        EXPECT_TRUE(response.body.empty()) << c.path;
        EXPECT_EQ(response.error, Http::tooLargeError(c.cap)) << c.path;
    }
    // The endless reply was cut off by the client: the server saw its writes fail soon after the cap.
    ASSERT_TRUE(stepUntil(http, [&] { return server.endlessEnded_.load(); }));
    EXPECT_LT(server.endlessWritten_.load(), 64u * 1024u * 1024u);
}

TEST_F(HttpFixture, LogLinesCarryNoQuery) {
    LogCapture log;
    Log::setPrintLevel(LogLevel::Warning);
    fetch(HttpRequest::get(server.url("/missing?token=s3cr3t&id=42")));
    fetch(HttpRequest::get("http://user:pa55@127.0.0.1:1/x?token=s3cr3t"));
    EXPECT_TRUE(log.contains("/missing"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("pa55"), std::string::npos) << line.text;
    }
    Log::setPrintLevel(LogLevel::Info);
}

TEST(Http, RedactUrl) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://host.example/path?token=x", "https://host.example/path"},
        {"https://host.example/path#frag", "https://host.example/path"},
        {"https://u:p@host.example/a?b", "https://host.example/a"},
        {"https://host.example/a@b", "https://host.example/a@b"},
        {"market://details?id=x", "market://details"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::redactUrl(c.url), c.logged) << c.url;
}

TEST(FakeHttp, AnswersOnTheNextStep) {
    FakeHttp http;
    std::vector<std::string> got;
    HttpRequestId a = http.send(HttpRequest::postForm("https://x/a").addField("k", "v"),
                                [&](const HttpResponse& r) { got.push_back("a:" + r.bodyText()); });
    HttpRequestId b = http.send(HttpRequest::get("https://x/b"), [&](const HttpResponse& r) { got.push_back("b:" + r.error); });
    ASSERT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(http.sent()[0].request.formFields[0].second, "v");
    EXPECT_TRUE(http.respond(a, FakeHttp::okResponse("done")));
    EXPECT_TRUE(got.empty());
    http.step();
    EXPECT_EQ(got, std::vector<std::string>{"a:done"});
    http.setResponder([](const HttpRequest&) { return FakeHttp::failure("offline"); });
    http.step();
    EXPECT_EQ(got, (std::vector<std::string>{"a:done", "b:offline"}));
    EXPECT_FALSE(http.respond(b, FakeHttp::okResponse("late")));
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(FakeHttp, KeepsTheRealClientsRules) {
    FakeHttp http;
    http.setResponder([](const HttpRequest&) { return FakeHttp::okResponse("0123456789"); });
    std::vector<std::string> errors;
    auto record = [&](const HttpResponse& r) { errors.push_back(r.ok ? "ok" : r.error); };
    HttpRequest capped = HttpRequest::get("https://x/capped");
    capped.maxBodyBytes = 9;
    http.send(capped, record);
    http.send(HttpRequest::get("file:///etc/hostname"), record);
    http.send(HttpRequest::packagedFile("file:///etc/hostname"), record);
    http.step();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], Http::tooLargeError(9));
    EXPECT_NE(errors[1].find("packaged"), std::string::npos) << errors[1];
    EXPECT_EQ(errors[2], "ok");
}

TEST(Http, SchemeAndQueryEscaping) {
    EXPECT_EQ(Http::scheme("HTTPS://h/p"), "https");
    EXPECT_EQ(Http::scheme("/no/scheme"), "");
    EXPECT_EQ(Http::scheme("c:d"), "c");
    EXPECT_EQ(Http::escapeQueryValue("a&b#c d=e/f?g%h+i~j.k_l-m"), "a%26b%23c%20d%3De%2Ff%3Fg%25h%2Bi~j.k_l-m");
    EXPECT_EQ(Http::escapeQueryValue("\xC3\xA9"), "%C3%A9");
}
