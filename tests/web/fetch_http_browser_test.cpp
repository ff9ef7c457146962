// FetchHttp (the web build's IHttp, over the browser's fetch) against carwash-devserver in a real
// browser, from the page's own origin. browser_program.mjs starts the devserver with the faults
// named below and opens fetch_http_test.html with `closed=PORT`, a port nothing listens on.
// Every case's callback must come from step() and only once; one client is not stepped until the
// others are done, and must call back nothing until then. Prints a line per case and
// "N passed, N failed".
//   devserver faults: /api/ETClick=body:plain-reply-body  /stat/init/1/carwash=body:gzipped-reply-body
//                     /api/ETShow=status:503  /api/install=delay:3000  /api/session=endless
#include <emscripten.h>
#include <strings.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/web/fetch_http.h"

namespace {

using eng::FetchHttp;
using eng::HttpRequest;
using eng::HttpResponse;

bool g_inStep = false;

struct Case {
    std::string name;
    std::function<std::string(const HttpResponse&)> verdict; ///< empty: as expected, else what was wrong
    HttpResponse response;
    int calls = 0;
    bool calledOutsideStep = false;
    bool wanted = true; ///< false for a cancelled request: it must never call back
    eng::HttpRequestId id = 0;
};

std::vector<std::unique_ptr<Case>> g_cases;
FetchHttp* g_http = nullptr;
FetchHttp* g_held = nullptr;
std::string g_origin;
double g_started = 0;
bool g_heldStepping = false;

std::string pageQuery(const char* name) {
    const std::string script = "new URLSearchParams(location.search).get('" + std::string(name) + "') || ''";
    return emscripten_run_script_string(script.c_str());
}

HttpRequest get(const std::string& path) {
    HttpRequest request;
    // A path is on the page's origin; a whole URL goes where it says.
    request.url = path.find("://") != std::string::npos ? path : g_origin + path;
    return request;
}

HttpRequest post(const std::string& path) {
    HttpRequest request = get(path);
    request.method = HttpRequest::Method::Post;
    request.addField("D", "[]");
    return request;
}

Case& send(FetchHttp& http, std::string name, HttpRequest request,
           std::function<std::string(const HttpResponse&)> verdict) {
    g_cases.push_back(std::make_unique<Case>());
    Case& c = *g_cases.back();
    c.name = std::move(name);
    c.verdict = std::move(verdict);
    c.id = http.send(std::move(request), [&c](HttpResponse response) {
        ++c.calls;
        if (!g_inStep) c.calledOutsideStep = true;
        c.response = std::move(response);
    });
    return c;
}

std::string text(const HttpResponse& r) { return {r.body.begin(), r.body.end()}; }

std::string header(const HttpResponse& r, const std::string& name) {
    for (const auto& [key, value] : r.headers)
        if (key.size() == name.size() && strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

// A failed transfer: not ok, status 0, no body, an error text (containing `about` when given).
std::function<std::string(const HttpResponse&)> failure(std::string about = {}) {
    return [about](const HttpResponse& r) -> std::string {
        if (r.ok || r.status != 0 || !r.body.empty() || r.error.empty())
            return "not a failure: ok " + std::to_string(r.ok) + ", status " + std::to_string(r.status);
        if (!about.empty() && r.error.find(about) == std::string::npos) return "error '" + r.error + "'";
        return {};
    };
}

void startCases(const std::string& closedPort) {
    send(*g_http, "a 200 reply with its body", post("/api/ETClick"), [](const HttpResponse& r) -> std::string {
        if (!r.ok || r.status != 200 || text(r) != "plain-reply-body")
            return "status " + std::to_string(r.status) + ", body '" + text(r) + "'";
        return {};
    });
    send(*g_http, "a gzip reply arrives unpacked", get("/stat/init/1/carwash"), [](const HttpResponse& r) -> std::string {
        if (!r.ok || text(r) != "gzipped-reply-body") return "body '" + text(r).substr(0, 40) + "'";
        if (header(r, "Content-Encoding") != "gzip") return "the reply was not sent packed";
        return {};
    });
    send(*g_http, "a 503 is no success", post("/api/ETShow"), [](const HttpResponse& r) -> std::string {
        if (r.ok || r.status != 503 || r.error != "HTTP status 503") return "ok " + std::to_string(r.ok) + ", '" + r.error + "'";
        return {};
    });
    send(*g_http, "a 404 keeps its status and body", get("/no/such/service"), [](const HttpResponse& r) -> std::string {
        if (r.ok || r.status != 404 || r.body.empty()) return "status " + std::to_string(r.status);
        return {};
    });
    HttpRequest slow = post("/api/install");
    slow.totalTimeoutSeconds = 0.5;
    send(*g_http, "a reply slower than the timeout fails", slow, failure("could not fetch"));
    HttpRequest patient = post("/api/install");
    patient.totalTimeoutSeconds = 30;
    send(*g_http, "the same slow reply within a longer timeout arrives", patient, [](const HttpResponse& r) -> std::string {
        if (!r.ok || r.status != 200) return "status " + std::to_string(r.status) + ", '" + r.error + "'";
        return {};
    });
    HttpRequest endless = post("/api/session");
    endless.maxBodyBytes = 4096;
    send(*g_http, "an endless body ends at the cap", endless, failure(eng::Http::tooLargeError(4096)));
    HttpRequest announced = get("/fetch_http_browser_test.wasm");
    announced.maxBodyBytes = 1024;
    send(*g_http, "a body announced over the cap fails", announced, failure(eng::Http::tooLargeError(1024)));
    send(*g_http, "a body under the cap arrives whole", get("/fetch_http_browser_test.wasm"),
         [](const HttpResponse& r) -> std::string {
             if (!r.ok || r.body.size() < 1024 || text(r).substr(0, 4) != std::string("\0asm", 4))
                 return "status " + std::to_string(r.status) + ", " + std::to_string(r.body.size()) + " bytes";
             return {};
         });
    send(*g_http, "an unreachable port fails", get("http://127.0.0.1:" + closedPort + "/"), failure("could not fetch"));
    send(*g_http, "a refused scheme fails from step()", get("ftp://127.0.0.1/"), failure());
    Case& dropped = send(*g_http, "a cancelled request calls back nothing", post("/api/ETClick"), {});
    dropped.wanted = false;
    if (!g_http->cancel(dropped.id)) dropped.calls = -1; // reported as "called back -1 times"
    send(*g_held, "a reply waits for step()", post("/api/ETClick"), [](const HttpResponse& r) -> std::string {
        if (!r.ok || text(r) != "plain-reply-body") return "status " + std::to_string(r.status);
        return {};
    });
}

void finish() {
    emscripten_cancel_main_loop();
    int passed = 0, failed = 0;
    for (const auto& c : g_cases) {
        std::string why;
        if (!c->wanted) why = c->calls > 0 ? "it called back" : c->calls < 0 ? "cancel() did not find it" : "";
        else if (c->calls != 1) why = "called back " + std::to_string(c->calls) + " times";
        else if (c->calledOutsideStep) why = "called back outside step()";
        else why = c->verdict(c->response);
        std::printf("%s %s%s\n", why.empty() ? "[  OK  ]" : "[FAILED]", c->name.c_str(), why.empty() ? "" : (": " + why).c_str());
        why.empty() ? ++passed : ++failed;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::printf("carwash-test: finished\n");
    std::fflush(stdout);
}

void frame() {
    g_inStep = true;
    g_http->step();
    if (g_heldStepping) g_held->step();
    g_inStep = false;
    bool othersDone = true, heldDone = true;
    for (const auto& c : g_cases) {
        const bool held = c->name == "a reply waits for step()";
        if (held) heldDone = c->calls > 0;
        else if (c->wanted && c->calls == 0) othersDone = false;
        if (held && !g_heldStepping && c->calls > 0) c->calledOutsideStep = true;
    }
    // The held client is stepped only once every other case has ended (which takes the slow
    // reply's three seconds): its reply has long arrived by then, yet must not have been called.
    if (othersDone) g_heldStepping = true;
    // A guard against a transfer that never ends: the missing ones are then reported.
    const bool outOfTime = emscripten_get_now() - g_started > 60000;
    if ((othersDone && heldDone) || outOfTime) finish();
}

} // namespace

int main() {
    g_origin = emscripten_run_script_string("location.origin");
    g_http = new FetchHttp();
    g_held = new FetchHttp();
    g_started = emscripten_get_now();
    startCases(pageQuery("closed"));
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
