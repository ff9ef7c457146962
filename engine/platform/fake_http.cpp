#include "engine/platform/fake_http.h"

namespace eng {

HttpRequestId FakeHttp::send(HttpRequest request, HttpCallback onDone) {
    HttpRequestId id = nextId_++;
    sent_.push_back({id, request});
    // A request the real client would refuse fails on the next step, whatever the script says.
    std::optional<HttpResponse> refused;
    if (auto why = request.refusal()) refused = failure(*why);
    waiting_[id] = Waiting{std::move(request), std::move(onDone), std::move(refused)};
    return id;
}

bool FakeHttp::cancel(HttpRequestId id) { return waiting_.erase(id) > 0; }

bool FakeHttp::respond(HttpRequestId id, HttpResponse response) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return false;
    if (it->second.request.refusal()) return true; // stays refused
    it->second.answer = std::move(response);
    return true;
}

void FakeHttp::step() {
    if (responder_)
        for (auto& [id, waiting] : waiting_)
            if (!waiting.answer) waiting.answer = responder_(waiting.request);
    std::vector<HttpRequestId> ready;
    for (const auto& [id, waiting] : waiting_)
        if (waiting.answer) ready.push_back(id);
    // Look each one up again: an earlier callback may have cancelled it.
    for (HttpRequestId id : ready) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) continue;
        Waiting done = std::move(it->second);
        waiting_.erase(it);
        // As the real client: a body over the cap is a failure.
        if (done.answer->body.size() > done.request.maxBodyBytes)
            *done.answer = failure(Http::tooLargeError(done.request.maxBodyBytes));
        if (done.onDone) done.onDone(std::move(*done.answer));
    }
}

HttpResponse FakeHttp::okResponse(std::string body, int status) {
    HttpResponse response;
    response.status = status;
    response.ok = status > 0 && status < 400;
    response.body.assign(body.begin(), body.end());
    if (!response.ok) response.error = "HTTP status " + std::to_string(status);
    return response;
}

HttpResponse FakeHttp::failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

} // namespace eng
