#pragma once
// Fetching friends' avatar pictures from the web.
//
// An avatar's address comes from the platform's friends list, so it is outside input: only
// https addresses are fetched (redirects too), a picture may be at most `maxBytes` long and
// `maxPixels` on each side, and a fetch that has not ended after its time-out fails. Nothing
// blocks: Poll, once per frame on the main thread, moves the transfers on and calls the
// callbacks of those that ended. Cancelling a fetch (a cell shown a new friend) drops its
// callback; a late answer for an old friend never reaches a cell.

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kt {

class IAvatarFetcher {
public:
    using Callback = std::function<void(QImage image, const QString& error)>;  // null image: failed
    virtual ~IAvatarFetcher() = default;
    // Returns a ticket for Cancel; 0 when the fetch was refused at once (the callback has run).
    virtual uint64_t Fetch(const QString& url, Callback callback) = 0;
    virtual void Cancel(uint64_t ticket) = 0;
    virtual void Poll() {}
};

// True for an address this fetcher may fetch: a well-formed absolute URL with a host whose
// scheme is in `protocols` (comma-separated, lower case).
bool IsFetchableAvatarUrl(const QString& url, const std::string& protocols = "https");

class CurlAvatarFetcher final : public IAvatarFetcher {
public:
    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 10000;
        std::size_t maxBytes = 512 * 1024;
        int maxPixels = 1024;
        int maxRedirects = 3;
        std::size_t maxInFlight = 6;
        // Schemes fetched, comma-separated. Only a test of the limits against a local server
        // adds "http".
        std::string protocols = "https";
    };
    CurlAvatarFetcher();
    explicit CurlAvatarFetcher(Options options);
    ~CurlAvatarFetcher() override;
    CurlAvatarFetcher(const CurlAvatarFetcher&) = delete;
    CurlAvatarFetcher& operator=(const CurlAvatarFetcher&) = delete;

    uint64_t Fetch(const QString& url, Callback callback) override;
    void Cancel(uint64_t ticket) override;
    void Poll() override;
    std::size_t InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Decodes a picture within the size limits; a null image and the reason otherwise.
QImage DecodeAvatar(const QByteArray& bytes, int maxPixels, QString* error);

}  // namespace kt
