#include "telemetry/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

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
    Log::Warning("HTTP error " + std::to_string(code) + ": " + LogExcerpt(message));
    if (failure) failure(code, message);
}

}  // namespace

std::string LogExcerpt(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    // Not inside a UTF-8 character: back to its first byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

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
    // The outcome, set on the transfer thread when it ended.
    int Result = CURLE_OK;
    long Status = 0;
    std::string Problem;  // set instead when the transfer never started or was dropped

    ~Transfer() {
        if (Easy) curl_easy_cleanup(Easy);
        if (HeaderList) curl_slist_free_all(HeaderList);
    }
};

// The transfer thread owns the multi handle and the running transfers; the main thread hands it
// posts through Waiting and takes back the ended ones from Ended, both under Mutex.
struct HttpClientWebRequestHandler::Impl {
    CURLM* Multi = nullptr;
    std::thread Thread;
    mutable std::mutex Mutex;
    std::deque<std::unique_ptr<Transfer>> Waiting;
    std::vector<std::unique_ptr<Transfer>> Ended;
    std::size_t InFlight = 0;
    uint64_t Dropped = 0;
    bool Stop = false;
    std::list<std::unique_ptr<Transfer>> Running;  // the transfer thread's alone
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
    if (_impl->Thread.joinable()) {
        {
            std::lock_guard lock(_impl->Mutex);
            _impl->Stop = true;
        }
        curl_multi_wakeup(_impl->Multi);
        _impl->Thread.join();
    }
    // Transfers still running are abandoned without a callback: the callers are going too.
    for (auto& t : _impl->Running) curl_multi_remove_handle(_impl->Multi, t->Easy);
    _impl->Running.clear();
    _impl->Waiting.clear();
    _impl->Ended.clear();
    curl_multi_cleanup(_impl->Multi);
}

void HttpClientWebRequestHandler::AddSecret(std::string secret) {
    if (!secret.empty()) _secrets.push_back(std::move(secret));
}

std::string HttpClientWebRequestHandler::Redact(std::string text, const std::string& uri) const {
    text = RedactSecrets(std::move(text), _secrets);
    return RedactSecrets(std::move(text), {uri});
}

std::size_t HttpClientWebRequestHandler::InFlightCount() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->InFlight;
}
std::size_t HttpClientWebRequestHandler::WaitingCount() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Waiting.size();
}
uint64_t HttpClientWebRequestHandler::DroppedCount() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Dropped;
}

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
    {
        std::lock_guard lock(_impl->Mutex);
        // A hanging endpoint must not grow memory for ever: the oldest waiting post gives way,
        // and fails at the next poll like any post that got no answer.
        if (_impl->Waiting.size() >= std::max<std::size_t>(1, _options.MaxWaiting)) {
            std::unique_ptr<Transfer> old = std::move(_impl->Waiting.front());
            _impl->Waiting.pop_front();
            old->Problem = "dropped: too many posts waiting";
            _impl->Ended.push_back(std::move(old));
            ++_impl->Dropped;
        }
        ++_impl->InFlight;
        _impl->Waiting.push_back(std::move(t));
        if (!_impl->Thread.joinable()) _impl->Thread = std::thread([this] { Work(); });
    }
    curl_multi_wakeup(_impl->Multi);
}

void HttpClientWebRequestHandler::Work() {
    for (;;) {
        {
            std::lock_guard lock(_impl->Mutex);
            if (_impl->Stop) return;
        }
        StartWaiting();
        int running = 0;
        curl_multi_perform(_impl->Multi, &running);
        int left = 0;
        bool ended = false;
        while (CURLMsg* msg = curl_multi_info_read(_impl->Multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            const int result = static_cast<int>(msg->data.result);
            curl_multi_remove_handle(_impl->Multi, e);
            auto it = std::find_if(_impl->Running.begin(), _impl->Running.end(),
                                   [e](const auto& t) { return t->Easy == e; });
            if (it == _impl->Running.end()) continue;
            (*it)->Result = result;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &(*it)->Status);
            std::lock_guard lock(_impl->Mutex);
            _impl->Ended.push_back(std::move(*it));
            _impl->Running.erase(it);
            ended = true;
        }
        if (ended) continue;  // a slot came free: the next waiting post starts at once
        // Sleeps until a socket is ready, a post arrives (curl_multi_wakeup) or a timer is due.
        curl_multi_poll(_impl->Multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpClientWebRequestHandler::StartWaiting() {
    for (;;) {
        std::unique_ptr<Transfer> t;
        {
            std::lock_guard lock(_impl->Mutex);
            if (_impl->Waiting.empty() || _impl->Running.size() >= std::max<std::size_t>(1, _options.MaxInFlight)) return;
            t = std::move(_impl->Waiting.front());
            _impl->Waiting.pop_front();
        }
        t->Easy = curl_easy_init();
        CURL* e = t->Easy;
        if (e) {
            curl_easy_setopt(e, CURLOPT_URL, t->Uri.c_str());
            // Only web addresses: a configured "file:" or other scheme is refused by libcurl.
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->Body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->Body.size()));
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, _options.ConnectTimeoutMs);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, _options.TotalTimeoutMs);
            // The certificate store built from the bundle is kept in the transfer set for the
            // handler's life: built once, not read and parsed again for every post.
            curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, -1L);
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
        }
        if (!e || curl_multi_add_handle(_impl->Multi, e) != CURLM_OK) {
            t->Problem = e ? "cannot start a request" : "cannot create a request";
            std::lock_guard lock(_impl->Mutex);
            _impl->Ended.push_back(std::move(t));
            continue;
        }
        _impl->Running.push_back(std::move(t));
    }
}

void HttpClientWebRequestHandler::Poll() {
    // The ended transfers are taken out first: a callback may post again (re-entering this
    // handler), and must find the lists consistent.
    std::vector<std::unique_ptr<Transfer>> ended;
    {
        std::lock_guard lock(_impl->Mutex);
        ended.swap(_impl->Ended);
        _impl->InFlight -= ended.size();
    }
    for (auto& t : ended) Finish(*t);
}

void HttpClientWebRequestHandler::Finish(Transfer& t) {
    const long status = t.Status;
    if (!t.Problem.empty()) {
        ReportFailure(0, t.Problem, t.Failure);
    } else if (t.Result != CURLE_OK) {
        // A transfer that failed after a success status (its body cut short) carries no
        // success code: the caller must not take it for delivered.
        const int64_t code = status >= 200 && status < 300 ? 0 : status;
        ReportFailure(code, Redact(curl_easy_strerror(static_cast<CURLcode>(t.Result)), t.Uri), t.Failure);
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
