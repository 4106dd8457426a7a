#include "telemetry/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>

#include "engine/log.h"
#include "foundation/routine_runner.h"

namespace kt {
namespace {

// libcurl wants one global initialisation before any handle; it is never undone, since other
// users of libcurl in the process may still hold handles.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps log lines printable: control bytes of a response body become '?'.
std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') c = '?';
    return text;
}

void ReportFailure(int64_t code, const std::string& message, const OnPostFailure& failure) {
    Log::Warning("HTTP error " + std::to_string(code) + ": " + message);
    if (failure) failure(code, message);
}

}  // namespace

std::string RedactSecrets(std::string text, const std::vector<std::string>& secrets) {
    static const std::string mark = "[redacted]";
    for (const std::string& s : secrets) {
        if (s.empty()) continue;
        for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + mark.size()))
            text.replace(at, s.size(), mark);
    }
    return text;
}

void NullWebRequestHandler::Post(const std::string&, std::string, const WebRequestHeaders&,
                                 OnPostSuccess successCallback, OnPostFailure) {
    if (successCallback) successCallback();
}

struct HttpClientWebRequestHandler::Transfer {
    std::string Uri;
    std::string Body;
    WebRequestHeaders Headers;
    OnPostSuccess Success;
    OnPostFailure Failure;
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    std::string Response;
    std::size_t MaxResponse = 0;

    ~Transfer() {
        if (Easy) curl_easy_cleanup(Easy);
        if (HeaderList) curl_slist_free_all(HeaderList);
    }
};

struct HttpClientWebRequestHandler::Impl {
    CURLM* Multi = nullptr;
    std::list<std::unique_ptr<Transfer>> Running;
    std::deque<std::unique_ptr<Transfer>> Waiting;
    RoutineJobPtr Job;
    RoutineRunner* Runner = nullptr;
};

HttpClientWebRequestHandler::HttpClientWebRequestHandler() : HttpClientWebRequestHandler(Options{}) {}

HttpClientWebRequestHandler::HttpClientWebRequestHandler(Options options)
    : _options(options), _impl(std::make_unique<Impl>()) {
    GlobalInit();
    _impl->Multi = curl_multi_init();
    if (!_impl->Multi) throw std::runtime_error("HTTP client: cannot create a transfer set");
}

HttpClientWebRequestHandler::~HttpClientWebRequestHandler() {
    if (_impl->Runner && _impl->Job) _impl->Runner->Stop(_impl->Job);
    // Transfers still running are abandoned without a callback: the callers are going too.
    for (auto& t : _impl->Running) curl_multi_remove_handle(_impl->Multi, t->Easy);
    _impl->Running.clear();
    _impl->Waiting.clear();
    curl_multi_cleanup(_impl->Multi);
}

void HttpClientWebRequestHandler::AddSecret(std::string secret) {
    if (!secret.empty()) _secrets.push_back(std::move(secret));
}

std::string HttpClientWebRequestHandler::Redact(std::string text, const std::string& uri) const {
    text = RedactSecrets(std::move(text), _secrets);
    return RedactSecrets(std::move(text), {uri});
}

std::size_t HttpClientWebRequestHandler::InFlightCount() const { return _impl->Running.size(); }
std::size_t HttpClientWebRequestHandler::WaitingCount() const { return _impl->Waiting.size(); }

void HttpClientWebRequestHandler::Post(const std::string& uri, std::string bytes,
                                       const WebRequestHeaders& headers,
                                       OnPostSuccess successCallback,
                                       OnPostFailure failureCallback) {
    auto t = std::make_unique<Transfer>();
    t->Uri = uri;
    t->Body = std::move(bytes);
    t->Headers = headers;
    t->Success = std::move(successCallback);
    t->Failure = std::move(failureCallback);
    t->MaxResponse = _options.MaxResponseBytes;
    _impl->Waiting.push_back(std::move(t));
    StartWaiting();
}

void HttpClientWebRequestHandler::StartWaiting() {
    while (!_impl->Waiting.empty() && _impl->Running.size() < std::max<std::size_t>(1, _options.MaxInFlight)) {
        std::unique_ptr<Transfer> t = std::move(_impl->Waiting.front());
        _impl->Waiting.pop_front();
        t->Easy = curl_easy_init();
        if (!t->Easy) {
            ReportFailure(0, "cannot create a request", t->Failure);
            continue;
        }
        CURL* e = t->Easy;
        curl_easy_setopt(e, CURLOPT_URL, t->Uri.c_str());
        // Only web addresses: a configured "file:" or other scheme is refused by libcurl.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->Body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->Body.size()));
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, _options.ConnectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, _options.TotalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION,
                         // Beyond the limit the body is read and dropped: a huge answer costs
                         // no memory.
                         +[](char* data, std::size_t size, std::size_t count, void* user) {
                             auto* tr = static_cast<Transfer*>(user);
                             const std::size_t n = size * count;
                             if (tr->Response.size() < tr->MaxResponse)
                                 tr->Response.append(data, std::min(n, tr->MaxResponse - tr->Response.size()));
                             return n;
                         });
        for (const auto& [name, value] : t->Headers)
            t->HeaderList = curl_slist_append(t->HeaderList, (name + ": " + value).c_str());
        // No "Expect: 100-continue" pause before the body.
        t->HeaderList = curl_slist_append(t->HeaderList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->HeaderList);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(_impl->Multi, e) != CURLM_OK) {
            ReportFailure(0, "cannot start a request", t->Failure);
            continue;
        }
        _impl->Running.push_back(std::move(t));
    }
}

void HttpClientWebRequestHandler::Poll() {
    int running = 0;
    curl_multi_perform(_impl->Multi, &running);
    // The ended transfers are taken out first: a callback may post again (re-entering this
    // handler), and must find the lists consistent.
    std::vector<std::pair<std::unique_ptr<Transfer>, int>> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_impl->Multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        const int result = static_cast<int>(msg->data.result);
        curl_multi_remove_handle(_impl->Multi, e);
        auto it = std::find_if(_impl->Running.begin(), _impl->Running.end(),
                               [e](const auto& t) { return t->Easy == e; });
        if (it == _impl->Running.end()) continue;
        ended.emplace_back(std::move(*it), result);
        _impl->Running.erase(it);
    }
    StartWaiting();
    for (auto& [t, result] : ended) Finish(*t, result);
}

void HttpClientWebRequestHandler::Finish(Transfer& t, int curlResult) {
    long status = 0;
    curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
    if (curlResult != CURLE_OK && status == 0) {
        ReportFailure(0, Redact(curl_easy_strerror(static_cast<CURLcode>(curlResult)), t.Uri), t.Failure);
    } else if (curlResult != CURLE_OK) {
        ReportFailure(status, Redact(curl_easy_strerror(static_cast<CURLcode>(curlResult)), t.Uri), t.Failure);
    } else if (status != 200) {
        ReportFailure(status, Redact(Printable(t.Response), t.Uri), t.Failure);
    } else if (t.Success) {
        t.Success();
    }
}

Routine HttpClientWebRequestHandler::PollRoutine() {
    for (;;) {
        Poll();
        co_await NextFrame{};
    }
}

void HttpClientWebRequestHandler::Start(RoutineRunner& runner) {
    if (_impl->Job && _impl->Job->Running()) return;
    _impl->Runner = &runner;
    _impl->Job = runner.Run(PollRoutine(), "WebRequestPoll");
}

bool WebRequestSettings::Enabled(RuntimePlatform p) {
    return UseHttpClient(p) || UseAnvil(p);
}

bool WebRequestSettings::UseHttpClient(RuntimePlatform p) {
    return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::WindowsPlayer ||
           p == RuntimePlatform::LinuxPlayer;
}

bool WebRequestSettings::UseAnvil(RuntimePlatform p) { return p == RuntimePlatform::Switch; }

std::shared_ptr<WebRequestHandler> MakeWebRequestHandler(RuntimePlatform platform,
                                                         HttpClientWebRequestHandler::Options options) {
    if (WebRequestSettings::UseHttpClient(platform))
        return std::make_shared<HttpClientWebRequestHandler>(options);
    return std::make_shared<NullWebRequestHandler>();
}

}  // namespace kt
