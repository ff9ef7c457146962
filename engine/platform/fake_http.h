#pragma once
// A scripted IHttp for tests: records every request and answers only when told
// (respond) or through a responder function. Answers are delivered by the next
// step(), like the real client, under its rules: a URL scheme the request may
// not use, or a body over its maxBodyBytes, is delivered as a failure.
#include "engine/platform/http.h"

#include <map>
#include <vector>

namespace eng {

class FakeHttp : public IHttp {
public:
    struct Sent {
        HttpRequestId id = 0;
        HttpRequest request;
    };
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    HttpRequestId send(HttpRequest request, HttpCallback onDone) override;
    bool cancel(HttpRequestId id) override;
    void step() override;
    std::size_t pendingCount() const override { return waiting_.size(); }

    /// Every request sent so far, in order (cancelled ones included).
    const std::vector<Sent>& sent() const { return sent_; }
    /// Queues the answer to a request still waiting; false when it is not waiting.
    bool respond(HttpRequestId id, HttpResponse response);
    /// Answers every request (waiting now or sent later) with the function's result.
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    static HttpResponse okResponse(std::string body, int status = 200);
    static HttpResponse failure(std::string error);

private:
    struct Waiting {
        HttpRequest request;
        HttpCallback onDone;
        std::optional<HttpResponse> answer;
    };
    HttpRequestId nextId_ = 1;
    std::vector<Sent> sent_;
    std::map<HttpRequestId, Waiting> waiting_;
    Responder responder_;
};

} // namespace eng
