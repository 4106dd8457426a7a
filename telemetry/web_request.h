#pragma once
// Posting bytes to web services. The telemetry back ends never open connections themselves: they
// hand a finished body to the one bound WebRequestHandler, which reports the outcome through one
// of two callbacks. Exactly one callback is called per post; the real handler calls it later, on
// the main thread (from Poll, once per frame), the null handler at once inside Post.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "foundation/platform_info.h"

namespace kt {

class RoutineRunner;

using OnPostSuccess = std::function<void()>;
// errorCode: the HTTP status, or 0 when no response arrived; errorMessage: a text for the log.
using OnPostFailure = std::function<void(int64_t errorCode, const std::string& errorMessage)>;
// Request headers in the order they are set.
using WebRequestHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequestHandler {
public:
    virtual ~WebRequestHandler() = default;
    // Always a POST of `bytes`, unchanged; either callback may be empty.
    virtual void Post(const std::string& uri, std::string bytes, const WebRequestHeaders& headers,
                      OnPostSuccess successCallback, OnPostFailure failureCallback) = 0;
};

// Posts nothing and reports success before returning.
class NullWebRequestHandler final : public WebRequestHandler {
public:
    void Post(const std::string& uri, std::string bytes, const WebRequestHeaders& headers,
              OnPostSuccess successCallback, OnPostFailure failureCallback) override;
};

// Posts through libcurl's multi interface on a thread of its own: name lookups, TLS handshakes
// and reading the certificate bundle (once per handler, then kept) never cost the frame. Poll
// (once per frame, on the main thread) only calls the callbacks of the transfers that ended. A
// status other than exactly 200 is a failure carrying the status and the response body; no
// response, or a response cut short, is a failure with code 0 and libcurl's generic text for the
// error (never its detailed message, which names the host and port). Posts wait in a bounded
// queue: when it is full the oldest waiting post fails at the next Poll, and is counted.
class HttpClientWebRequestHandler final : public WebRequestHandler {
public:
    struct Options {
        long ConnectTimeoutMs = 10000;
        long TotalTimeoutMs = 30000;
        // The part of a response body kept for the failure message; the rest is read and dropped.
        std::size_t MaxResponseBytes = 16 * 1024;
        // Posts in flight at once; further posts wait in order until one ends.
        std::size_t MaxInFlight = 8;
        // Posts waiting for a free slot; beyond it the oldest waiting post is dropped.
        std::size_t MaxWaiting = 64;
    };

    HttpClientWebRequestHandler();
    explicit HttpClientWebRequestHandler(Options options);
    ~HttpClientWebRequestHandler() override;
    HttpClientWebRequestHandler(const HttpClientWebRequestHandler&) = delete;
    HttpClientWebRequestHandler& operator=(const HttpClientWebRequestHandler&) = delete;

    void Post(const std::string& uri, std::string bytes, const WebRequestHeaders& headers,
              OnPostSuccess successCallback, OnPostFailure failureCallback) override;

    // Reports the transfers that ended. Main thread; once per frame.
    void Poll();
    // Polls once per frame on the runner for as long as the runner lives.
    void Start(RoutineRunner& runner);
    // Texts (API keys, endpoints) replaced by "[redacted]" in every message this handler logs or
    // hands to a failure callback. The URI of each post is always redacted.
    void AddSecret(std::string secret);

    std::size_t InFlightCount() const;  // posts whose callback is still to come
    std::size_t WaitingCount() const;   // posts not yet started
    uint64_t DroppedCount() const;  // posts dropped from a full queue

private:
    struct Transfer;
    struct Impl;
    Routine PollRoutine();
    void Work();
    void StartWaiting();
    void Finish(Transfer& t);
    std::string Redact(std::string text, const std::string& uri) const;

    Options _options;
    std::unique_ptr<Impl> _impl;
    std::vector<std::string> _secrets;
};

// Which web-request handler the platform uses.
struct WebRequestSettings {
    static bool Enabled(RuntimePlatform p);
    static bool UseHttpClient(RuntimePlatform p);
    // The console's own web requests; this build has no such back end (null is bound instead).
    static bool UseAnvil(RuntimePlatform p);
};

// The handler for the platform: HTTP client on the desktop players, null elsewhere.
std::shared_ptr<WebRequestHandler> MakeWebRequestHandler(
    RuntimePlatform platform, HttpClientWebRequestHandler::Options options = {});

// A text for one log line: at most `limit` bytes of it, with the length of the whole when it
// was cut (a service's error page may be many kilobytes).
std::string LogExcerpt(const std::string& text, std::size_t limit = 240);

// Replaces every occurrence of each non-empty secret by "[redacted]".
std::string RedactSecrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace kt
