/*
 * Fetches pictures over libcurl's multi interface without blocking the caller. An accepted address
 * becomes a transfer that waits in a queue, moves to the running map when a slot is free, and
 * leaves it when Poll sees that it has ended, at which point the body is decoded and the callback
 * gets a picture or an error. Start fills the free slots and is called after whatever may add work
 * or free a slot: Fetch, Cancel and Poll. There is no locking, so all calls belong on one thread.
 */
#include "ui/framework/friends/avatar_fetcher.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <sstream>

#include "engine/log.h"

namespace kt {

bool IsFetchableAvatarUrl(const QString& text, const std::string& protocols) {
    const QUrl url(text, QUrl::StrictMode);
    // An address with a user name or password in it is refused as well, whatever its scheme.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const std::string scheme = url.scheme().toLower().toStdString();
    std::stringstream list(protocols);
    // Entries are compared exactly: "https,http" allows both, but "https, http" holds " http",
    // which matches nothing. The test for an empty scheme keeps "//host/a.png" from matching an
    // empty entry in the list.
    for (std::string p; std::getline(list, p, ',');) {
        if (!scheme.empty() && p == scheme) return true;
    }
    return false;
}

// With `maxPixels` at 1024 a 1024x1024 picture passes and a 1025x10 one is refused. A format whose
// size can't be read up front counts as not a picture, and a good header with broken data fails at
// the read.
QImage DecodeAvatar(const QByteArray& bytes, int maxPixels, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size is read from the header before anything is decoded: a small file that claims a
    // huge picture is refused without allocating it.
    if (!size.isValid() || size.width() > maxPixels || size.height() > maxPixels) {
        if (error) *error = size.isValid() ? QStringLiteral("the picture is too large") : QStringLiteral("not a picture");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull() && error) *error = QStringLiteral("not a picture");
    return image;
}

struct CurlAvatarFetcher::Impl {
    // Held by unique_ptr throughout, because libcurl keeps its bare address for the write function
    // and for Poll; moving the pointer between containers leaves that address unchanged.
    struct Transfer {
        uint64_t ticket = 0;
        std::string url;
        Callback callback;
        CURL* easy = nullptr;
        QByteArray body;
        bool tooLarge = false;
        std::size_t maxBytes = 0;
    };
    Options options;
    CURLM* multi = nullptr;
    uint64_t next = 1;
    std::deque<std::unique_ptr<Transfer>> waiting;
    std::map<uint64_t, std::unique_ptr<Transfer>> running;

    void Start() {
        // A limit of 0 counts as 1, or nothing would ever leave the queue.
        while (!waiting.empty() && running.size() < std::max<std::size_t>(1, options.maxInFlight)) {
            std::unique_ptr<Transfer> t = std::move(waiting.front());
            waiting.pop_front();
            t->easy = curl_easy_init();
            if (!t->easy) {
                // This can run inside Fetch, before the caller has its ticket, so a caller must be
                // ready for an answer that early.
                if (t->callback) t->callback({}, QStringLiteral("cannot create a request"));
                continue;
            }
            CURL* e = t->easy;
            curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, options.protocols.c_str());
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, options.protocols.c_str());
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
            // Keeps libcurl from using signals for its time-outs, which would affect the whole
            // process.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            // The plus turns the lambda into a plain function pointer; curl_easy_setopt is
            // variadic and would not convert it.
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION,
                             // A body without a declared length is cut off at the limit too.
                             +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
                                 auto* tr = static_cast<Transfer*>(user);
                                 const std::size_t n = size * count;
                                 // Checked before appending, so the body never grows past the
                                 // limit: with 524288 allowed and 524000 held, a block of 400 ends
                                 // the transfer.
                                 if (static_cast<std::size_t>(tr->body.size()) + n > tr->maxBytes) {
                                     tr->tooLarge = true;
                                     return 0;  // aborts the transfer
                                 }
                                 tr->body.append(data, static_cast<qsizetype>(n));
                                 return n;
                             });
            curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
            if (curl_multi_add_handle(multi, e) != CURLM_OK) {
                curl_easy_cleanup(e);
                if (t->callback) t->callback({}, QStringLiteral("cannot start a request"));
                continue;
            }
            const uint64_t ticket = t->ticket;
            running.emplace(ticket, std::move(t));
        }
    }

    void Finish(Transfer& t, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        QImage image;
        QString error;
        // Tested first, because a transfer aborted by the write function reaches here as a general
        // write error.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error = QStringLiteral("the picture is too large");
        } else if (result != CURLE_OK) {
            // libcurl's generic text: its detailed message would name the host.
            error = QString::fromUtf8(curl_easy_strerror(result));
        } else if (status != 200) {
            error = QStringLiteral("the server answered %1").arg(status);
        } else {
            image = DecodeAvatar(t.body, options.maxPixels, &error);
        }
        if (t.callback) t.callback(image, error);
    }
};

CurlAvatarFetcher::CurlAvatarFetcher() : CurlAvatarFetcher(Options()) {}

CurlAvatarFetcher::CurlAvatarFetcher(Options options) : _impl(std::make_unique<Impl>()) {
    _impl->options = std::move(options);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _impl->multi = curl_multi_init();
}

// Transfers still open are dropped without calling their callbacks. Each easy handle leaves the
// multi handle before it is freed, and the multi handle goes last.
CurlAvatarFetcher::~CurlAvatarFetcher() {
    for (auto& [ticket, t] : _impl->running) {
        curl_multi_remove_handle(_impl->multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(_impl->multi);
}

uint64_t CurlAvatarFetcher::Fetch(const QString& url, Callback callback) {
    if (!IsFetchableAvatarUrl(url, _impl->options.protocols)) {
        Log::Warning("An avatar address that is not a secure web address was refused");
        if (callback) callback({}, QStringLiteral("not a secure web address"));
        return 0;
    }
    auto t = std::make_unique<Impl::Transfer>();
    // Tickets count up from 1, which leaves 0 to mean refused.
    t->ticket = _impl->next++;
    t->url = url.toStdString();
    t->callback = std::move(callback);
    t->maxBytes = _impl->options.maxBytes;
    const uint64_t ticket = t->ticket;
    _impl->waiting.push_back(std::move(t));
    _impl->Start();
    return ticket;
}

// An unknown ticket, or 0, changes nothing. Ending a running transfer frees its slot, so the next
// waiting one starts at once.
void CurlAvatarFetcher::Cancel(uint64_t ticket) {
    std::erase_if(_impl->waiting, [ticket](const auto& t) { return t->ticket == ticket; });
    auto it = _impl->running.find(ticket);
    if (it == _impl->running.end()) return;
    curl_multi_remove_handle(_impl->multi, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    _impl->running.erase(it);
    _impl->Start();
}

void CurlAvatarFetcher::Poll() {
    int active = 0;
    curl_multi_perform(_impl->multi, &active);
    // Callbacks wait until the loop is over, since one may call Fetch or Cancel and so change
    // `running` and the multi handle while they are being read.
    std::vector<std::pair<std::unique_ptr<Impl::Transfer>, CURLcode>> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto* t = static_cast<Impl::Transfer*>(priv);
        // Read before the handle is removed, because libcurl's message does not outlive that call.
        const CURLcode result = msg->data.result;
        curl_multi_remove_handle(_impl->multi, msg->easy_handle);
        auto it = _impl->running.find(t->ticket);
        if (it == _impl->running.end()) continue;
        ended.emplace_back(std::move(it->second), result);
        _impl->running.erase(it);
    }
    _impl->Start();
    for (auto& [t, result] : ended) {
        _impl->Finish(*t, result);
        curl_easy_cleanup(t->easy);
    }
}

std::size_t CurlAvatarFetcher::InFlight() const { return _impl->running.size() + _impl->waiting.size(); }

}  // namespace kt
