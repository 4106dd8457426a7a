/*
 * Builds JSON crash reports from logged exceptions, keeps their text on disk and posts them one at
 * a time. LogException has the ReportFactory parse the stack trace and mask secrets, then caches
 * the text through a writer thread and queues the report in memory. Tick takes one queued report
 * per call, and a successful post stores a receipt, a hash of the report's text. On the next
 * start, Initialize reloads the cached texts and skips those whose receipt is on file. One lock
 * guards the reporter's state, and logging, posting and waiting for the disk are done outside it.
 */
#include "telemetry/crash_report.h"

#include <charconv>
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <optional>
#include <thread>

#include "engine/log.h"
#include "foundation/game_session.h"
#include "foundation/storage.h"
#include "telemetry/web_request.h"

namespace kt {

using OJson = nlohmann::ordered_json;

namespace {

// Caps the work per line: each search for a frame builds a table as long as the line, and a line
// can hold many frames.
constexpr std::size_t kMaxStackLine = 4096;
// Counted over the whole trace, not per line, so a runaway recursion cannot produce an endless
// report.
constexpr std::size_t kMaxStackFrames = 256;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Only the text is lowered, so `word` must be given in lower case. A word that would run past the
// end does not match.
bool IsWordAt(std::string_view s, std::size_t at, std::string_view word) {
    if (at + word.size() > s.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
    return true;
}
std::size_t SkipSpaces(std::string_view s, std::size_t at) {
    while (at < s.size() && IsSpace(s[at])) ++at;
    return at;
}

// file and line stay empty when a frame has no location. `end` is the offset just behind what was
// matched, where the search for the next frame resumes.
struct FrameMatch {
    std::string method, file, line;
    std::size_t end = 0;
};

// "<location>:<digits>" from `at`: the location runs to the last ':' that a digit follows.
bool MatchLocation(std::string_view s, std::size_t at, FrameMatch& m) {
    // Searching from the right keeps colons inside the path: "C:\a.cs:42)" is split at the second
    // colon, giving file "C:\a.cs" and line "42". The colon of the drive is passed over in any
    // case, as no digit follows it.
    for (std::size_t colon = s.size(); colon-- > at;) {
        if (s[colon] != ':' || colon + 1 >= s.size() || !IsDigit(s[colon + 1])) continue;
        std::size_t digitsEnd = colon + 1;
        while (digitsEnd < s.size() && IsDigit(s[digitsEnd])) ++digitsEnd;
        m.file = std::string(s.substr(at, colon - at));
        m.line = std::string(s.substr(colon + 1, digitsEnd - colon - 1));
        m.end = digitsEnd;
        return true;
    }
    return false;
}

// One frame of a stack-trace line, searched from `from`: a method name (a run of non-blank
// characters), its parameter list in parentheses, then optionally either "[offset] in
// <location>:<line>" or "(at <location>:<line>" (the words in any case). When the name run holds
// parentheses itself, the longest part of it that a parameter list follows is the name. Written
// out by hand, since a backtracking matcher takes time cubic in the line's length.
std::optional<FrameMatch> NextStackFrame(std::string_view s, std::size_t from) {
    // closeAfter[i]: the first ')' at or after i.
    std::vector<std::size_t> closeAfter(s.size() + 1, std::string_view::npos);
    // Filled from the back so that each entry can reuse its right neighbour. The extra last entry
    // stays npos, which makes the lookup at open + 1 valid even when '(' is the last character.
    for (std::size_t i = s.size(); i-- > 0;) closeAfter[i] = s[i] == ')' ? i : closeAfter[i + 1];
    std::size_t start = from;
    while (start < s.size()) {
        if (IsSpace(s[start])) {
            ++start;
            continue;
        }
        std::size_t runEnd = start;
        while (runEnd < s.size() && !IsSpace(s[runEnd])) ++runEnd;
        // The longest name first: the whole run (blanks may stand before the list), then shorter.
        for (std::size_t k = runEnd; k > start; --k) {
            // Blanks before the parameter list are allowed only after the whole run; a shorter
            // name must touch its '('. In "Foo.Bar (x) (at A.cs:7)" the run "Foo.Bar" ends at 7,
            // the list opens at 8 and closes at 10, and the location after "(at" gives file "A.cs"
            // and line "7".
            const std::size_t open = k == runEnd ? SkipSpaces(s, k) : k;
            if (open >= s.size() || s[open] != '(') continue;
            const std::size_t close = closeAfter[open + 1];
            if (close == std::string_view::npos) continue;
            FrameMatch m;
            m.method = std::string(s.substr(start, k - start));
            const std::size_t q = SkipSpaces(s, close + 1);
            m.end = q;
            bool located = false;
            if (q < s.size() && s[q] == '[') {
                // Tries the closing brackets from the right, so brackets inside the offset do not
                // end it early. A bracket counts only if "in", a blank and a valid location
                // follow; otherwise the next one to the left is tried.
                for (std::size_t rb = s.size(); !located && rb-- > q + 1;) {
                    if (s[rb] != ']') continue;
                    const std::size_t in = SkipSpaces(s, rb + 1);
                    if (!IsWordAt(s, in, "in") || in + 2 >= s.size() || !IsSpace(s[in + 2])) continue;
                    located = MatchLocation(s, in + 3, m);
                }
            }
            if (!located && IsWordAt(s, q, "(at")) located = MatchLocation(s, SkipSpaces(s, q + 3), m);
            if (!located) m.end = q;
            return m;
        }
        // No later start inside this run can match where the run's start could not.
        start = runEnd;
    }
    return std::nullopt;
}

// Calls `f(method, file, line)` for every frame, in order, until it returns false.
template <class F>
void ForEachFrame(std::string_view text, F&& f) {
    std::size_t frames = 0;
    std::size_t start = 0;
    while (start <= text.size() && frames < kMaxStackFrames) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Characters beyond the cap are ignored, not carried over into another piece; the next
        // search starts after the real line end.
        const std::string_view line = text.substr(start, std::min(end - start, kMaxStackLine));
        std::size_t at = 0;
        while (auto m = NextStackFrame(line, at)) {
            if (!f(m->method, m->file, m->line)) return;
            if (++frames >= kMaxStackFrames) return;
            // Moves on by at least one character, so the loop over a line is sure to end.
            at = std::max(m->end, at + 1);
        }
        // After the last line this is one past the text's size, which ends the outer loop; a
        // trailing newline only adds one empty line without frames.
        start = end + 1;
    }
}

}  // namespace

// The editors are in neither platform list, so reporting is off there. The two lists share no
// entry, which keeps one error from going out by both ways.
bool IssueReportingSettings::Enabled(RuntimePlatform p) { return UseNativeAPI(p) || UseRESTAPI(p); }

bool IssueReportingSettings::UseNativeAPI(RuntimePlatform p) {
    return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::WindowsPlayer ||
           p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::Android;
}

bool IssueReportingSettings::UseRESTAPI(RuntimePlatform p) {
    return p == RuntimePlatform::LinuxPlayer || p == RuntimePlatform::Switch;
}

// Editor runs are labelled "Editor" whatever the environment is called, which keeps them apart
// from reports of players.
std::string IssueReportingSettings::ReleaseStage(RuntimePlatform p, const std::string& environmentName) {
    if (p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor ||
        p == RuntimePlatform::LinuxEditor)
        return "Editor";
    return environmentName;
}

// --- the factory -------------------------------------------------------------------------------

ReportFactory::ReportFactory(App app, Device device, std::string notifierUrl,
                             std::function<std::string()> localTimestamp,
                             std::vector<std::string> secrets)
    : _app(std::move(app)),
      _device(std::move(device)),
      _notifierUrl(std::move(notifierUrl)),
      _localTimestamp(std::move(localTimestamp)),
      _secrets(std::move(secrets)) {}

// Secrets are masked on the way in, so Create can copy the crumbs as they are. When the list is
// full the oldest crumb goes, leaving the steps nearest to an error.
void ReportFactory::AddBreadcrumb(const std::string& description, const std::string& title,
                                  BreadcrumbType type) {
    if (_breadcrumbs.size() >= BREADCRUMB_COUNT_MAX) _breadcrumbs.pop_front();
    OJson crumb = OJson::object();
    crumb["timestamp"] = _localTimestamp ? _localTimestamp() : std::string();
    crumb["name"] = RedactSecrets(title, _secrets);
    crumb["type"] = BreadcrumbTypeName(type);
    crumb["metaData"] = OJson::object({{"msg", RedactSecrets(description, _secrets)}});
    _breadcrumbs.push_back(std::move(crumb));
}

std::vector<StackTraceElement> ReportFactory::ParseStackTrace(std::string_view stackTrace) {
    std::vector<StackTraceElement> out;
    ForEachFrame(stackTrace, [&](const std::string& g1, const std::string& g2, const std::string& g3) {
        StackTraceElement e;
        const auto dot = g1.rfind('.');
        // The class path is cut off: "Game.Board.Push" becomes "Push". ErrorContext keeps the
        // other half, "Game.Board".
        e.method = g1.empty() ? "Unknown method" : dot == std::string::npos ? g1 : g1.substr(dot + 1);
        e.file = g2.empty() || g2 == "<filename unknown>" ? "unknown file" : g2;
        int32_t n = 0;
        if (!g3.empty()) {
            auto [p, ec] = std::from_chars(g3.data(), g3.data() + g3.size(), n);
            if (ec != std::errc() || p != g3.data() + g3.size()) n = 0;
        }
        e.lineNumber = n;
        out.push_back(std::move(e));
        return true;
    });
    return out;
}

// The context is the class path of the first frame whose method holds a dot. The callback returns
// true to go on to the next frame and false to stop; if no frame has a dot, "<unknown>" remains.
std::string ReportFactory::ErrorContext(std::string_view stackTrace) {
    std::string context = "<unknown>";
    ForEachFrame(stackTrace, [&](const std::string& g1, const std::string&, const std::string&) {
        const auto dot = g1.rfind('.');
        if (dot == std::string::npos) return true;
        context = g1.substr(0, dot);
        return false;
    });
    return context;
}

OJson ReportFactory::Create(const std::string& rawName, const std::string& rawReason,
                            const std::string& rawStackTrace) const {
    // Masking comes before anything is derived, so the frames and the context below are cut from
    // text that is already masked.
    const std::string name = RedactSecrets(rawName, _secrets);
    const std::string reason = RedactSecrets(rawReason, _secrets);
    const std::string stackTrace = RedactSecrets(rawStackTrace, _secrets);
    // An error logged without a class name carries its text as the class, which is what the
    // service groups by.
    const bool swap = name == "Exception" && !reason.empty();
    OJson stack = OJson::array();
    for (const StackTraceElement& e : ParseStackTrace(stackTrace))
        stack.push_back(OJson::object({{"file", e.file}, {"lineNumber", e.lineNumber}, {"method", e.method}}));
    OJson exception = OJson::object();
    // With name "Exception" and reason "Disk full" the class becomes "Disk full" and the message
    // "Exception". ReportInternalError relies on this, as it passes "Exception" as the name.
    exception["errorClass"] = swap ? reason : name;
    exception["message"] = swap ? std::string("Exception") : reason;
    exception["stacktrace"] = std::move(stack);

    OJson event = OJson::object();
    event["payloadVersion"] = "4";
    event["unhandled"] = false;
    event["exceptions"] = OJson::array({std::move(exception)});
    event["breadcrumbs"] = OJson::array();
    // The crumbs are copied, so a queued report keeps the trail as it was at the time of the
    // error.
    for (const OJson& b : _breadcrumbs) event["breadcrumbs"].push_back(b);
    event["user"] = nullptr;  // filled in when written
    OJson app = OJson::object();
    app["id"] = _app.id;
    app["version"] = _app.version;
    app["versionCode"] = _app.versionCode;
    app["bundleVersion"] = nullptr;
    app["buildUUID"] = _app.buildUUID;
    app["releaseStage"] = _app.releaseStage;
    event["app"] = std::move(app);
    OJson device = OJson::object();
    device["manufacturer"] = "";
    device["model"] = _device.model;
    device["modelNumber"] = "";
    device["osName"] = _device.osName;
    device["osVersion"] = "";
    event["device"] = std::move(device);
    event["context"] = ErrorContext(stackTrace);

    OJson report = OJson::object();
    report["apiKey"] = "";
    report["notifier"] =
        OJson::object({{"name", "Custom-REST"}, {"version", "0.0.2"}, {"url", _notifierUrl}});
    report["events"] = OJson::array({std::move(event)});
    return report;
}

// Works on its own copy, so the caller's report stays without key and user. The user is filled in
// here and not in Create, so a queued report is posted with the user data in force at that moment.
std::string ReportFactory::Write(OJson report, const std::string& apiKey) const {
    report["apiKey"] = apiKey;
    if (report.contains("events") && report["events"].is_array())
        for (OJson& e : report["events"])
            if (e.is_object())
                e["user"] = OJson::object({{"id", _user.Id}, {"name", _user.Name}, {"email", _user.Email}});
    // Bytes that are not UTF-8 are replaced instead of throwing, so a garbled message can still be
    // reported. JSON escapes control characters inside strings, so the bytes 0x02 and 0x03 that
    // frame the cache file cannot occur in the text.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// --- the REST reporter -------------------------------------------------------------------------

// Writes the newest cache text handed to it, on a thread of its own; a text handed in while
// another waits replaces it, so a burst of reports is one write. Its thread starts with the
// first text and takes no lock of the reporter's: a write failure it logs reaches the reporter
// through the exception service's next frame, like any other error.
class CrashReportRESTIssueReporter::CacheWriter {
public:
    CacheWriter(IStorage& storage, std::string fileName) : _storage(storage), _fileName(std::move(fileName)) {}
    // Sets the stop flag and joins, so destruction waits for a text still pending. The flag is set
    // under the mutex, as otherwise the thread could miss it between its check and its sleep.
    ~CacheWriter() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void Write(ByteArray bytes) {
        {
            std::lock_guard lock(_mutex);
            _pending = std::move(bytes);
            // Counts every text handed in, replaced ones included; Flush waits on this number.
            ++_handedIn;
            // The new thread first waits for the mutex held here, so it sees the pending text at
            // once.
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        _wake.notify_all();
    }
    void Flush() {
        std::unique_lock lock(_mutex);
        // If texts 2 and 3 arrive while 1 is being saved, 3 replaces 2 and _done goes from 1 to 3.
        // A Flush with target 2 is then satisfied too, since the newer text has been written. If
        // no text was ever handed in there is no thread, and the call returns at once.
        const uint64_t target = _handedIn;
        _written.wait(lock, [&] { return _done >= target || !_thread.joinable(); });
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || _pending.has_value(); });
            // What is pending is written before the thread ends: no report cached is lost.
            if (!_pending) return;
            ByteArray bytes = std::move(*_pending);
            _pending.reset();
            // Taken before unlocking: a text handed in during the save is not yet on disk and must
            // not count as done.
            const uint64_t upTo = _handedIn;
            // The disk write runs without the mutex, so Write, which is called under the
            // reporter's lock, does not wait for the storage.
            lock.unlock();
            _storage.SaveArray(bytes, _fileName);
            lock.lock();
            _done = upTo;
            _written.notify_all();
        }
    }

    IStorage& _storage;
    const std::string _fileName;
    std::mutex _mutex;
    std::condition_variable _wake, _written;
    std::optional<ByteArray> _pending;
    uint64_t _handedIn = 0, _done = 0;
    bool _stop = false;
    std::thread _thread;
};

CrashReportRESTIssueReporter::CrashReportRESTIssueReporter(CrashReportConfig config, Options options,
                                                           ReportFactory::App app,
                                                           ReportFactory::Device device,
                                                           Services services)
    : _config(std::move(config)),
      _options(std::move(options)),
      _services(std::move(services)),
      _app(std::move(app)),
      _device(std::move(device)) {
    // The reporter's own key and endpoint are never written into a report or its breadcrumbs.
    _options.Secrets.push_back(_config.APIKey);
    _options.Secrets.push_back(_options.Uri);
    // A limit of 0 would make the trimming loops pop from an empty queue, since a size of 0
    // already meets the limit.
    if (_options.MaxCachedReports == 0) _options.MaxCachedReports = 1;
    if (_options.MaxQueuedReports == 0) _options.MaxQueuedReports = 1;
}

CrashReportRESTIssueReporter::~CrashReportRESTIssueReporter() {
    // The writer ends after its last text is on disk, before the storage it writes to may go.
    _cacheWriter.reset();
}

void CrashReportRESTIssueReporter::FlushCache() {
    // Only the pointer is fetched under the lock; waiting for the disk with it held would block
    // everyone who logs an exception. The pointer stays valid because the writer, once made, is
    // replaced by nothing and goes only in the destructor, which must not run during this call.
    CacheWriter* writer = nullptr;
    {
        std::lock_guard lock(_lock);
        writer = _cacheWriter.get();
    }
    if (writer) writer->Flush();
}

// The exception service calls in while holding its own lock, and every log line enters that
// lock: so this reporter never logs while it holds its lock.

void CrashReportRESTIssueReporter::Initialize() {
    Log::Info("Initialising CrashReport REST reporter");
    std::vector<std::pair<LogLevel, std::string>> notes;
    {
        std::lock_guard lock(_lock);
        // Until the factory exists, LogException, AddBreadcrumb and Tick do nothing. As it is
        // created under the same lock that covers loading the cache, no new report can overwrite
        // the old file before it has been read.
        _reporter = std::make_unique<ReportFactory>(_app, _device, _options.NotifierUrl,
                                                    _services.LocalTimestamp, _options.Secrets);
        ApplyUserData();
        notes = AttemptToInitialiseReportCache();
    }
    // The messages gathered while loading are logged only now that the lock is free.
    for (const auto& [level, text] : notes) Log::Write(level, text);
}

void CrashReportRESTIssueReporter::OnUserLogin() {
    Log::Info("OnUserLogin");
    std::lock_guard lock(_lock);
    ApplyUserData();
}

// Called with the lock held. Id, name and email are passed on only if the setting is on and the
// user has an id; otherwise id and name are empty and the email reads "Not Collected".
void CrashReportRESTIssueReporter::ApplyUserData() {
    if (!_reporter) return;
    const CrashReportUser u = _services.User ? _services.User() : CrashReportUser{};
    const bool allowed = _config.EnableUserData && !u.Id.empty();
    _reporter->SetUser({allowed ? u.Id : std::string(), allowed ? u.Name : std::string(),
                        allowed ? u.Email : std::string("Not Collected")});
}

void CrashReportRESTIssueReporter::SetUserDataEnabled(bool enableUserData) {
    std::lock_guard lock(_lock);
    _config.EnableUserData = enableUserData;
    // Applied at once, so reports already queued are posted under the new setting as well, since
    // Write reads the user when it runs.
    ApplyUserData();
}

void CrashReportRESTIssueReporter::LogException(const std::string& name, const std::string& reason,
                                                const std::string& stackTrace) {
    std::lock_guard lock(_lock);
    if (!_reporter) return;
    OJson report = _reporter->Create(name, reason, stackTrace);
    // The cached text carries no key: the key is added only to the bytes that are posted.
    CacheReport(_reporter->Write(report, ""));
    Enqueue(std::move(report));
}

// Called with the lock held. Dropping touches only the queue in memory; Tick logs the count later,
// outside the lock.
void CrashReportRESTIssueReporter::Enqueue(OJson report) {
    // An error logged every frame against a hanging endpoint must not grow memory for ever.
    while (_reports.size() >= _options.MaxQueuedReports) {
        _reports.pop_front();
        ++_dropped;
    }
    _reports.push_back(std::move(report));
}

void CrashReportRESTIssueReporter::AddBreadcrumb(const std::string& description,
                                                 const std::string& title, BreadcrumbType type) {
    std::lock_guard lock(_lock);
    if (_reporter) _reporter->AddBreadcrumb(description, title, type);
}

void CrashReportRESTIssueReporter::ReportInternalError(const std::string& errorMessage) {
    // Takes no lock here, because LogException does so itself.
    LogException("Exception", errorMessage, "");
}

// The whole set of texts is handed over each time, because the file is replaced and not appended
// to. Texts pushed out by the limit thus vanish from the disk too.
void CrashReportRESTIssueReporter::CacheReport(const std::string& json) {
    while (_cachedReports.size() >= _options.MaxCachedReports) _cachedReports.pop_front();
    _cachedReports.push_back(json);
    SaveCache();
}

void CrashReportRESTIssueReporter::SaveCache() {
    std::size_t size = 0;
    // Two extra bytes per report, for the start and end marks.
    for (const std::string& r : _cachedReports) size += r.size() + 2;
    ByteArray bytes;
    bytes.reserve(size);
    for (const std::string& r : _cachedReports) {
        bytes.push_back(0x02);
        bytes.insert(bytes.end(), r.begin(), r.end());
        bytes.push_back(0x03);
    }
    // Made on first use under the reporter's lock, so there is one writer at most.
    if (!_cacheWriter) _cacheWriter = std::make_unique<CacheWriter>(_services.Storage, REPORTS_FILE_NAME);
    _cacheWriter->Write(std::move(bytes));
}

std::string CrashReportRESTIssueReporter::Receipt(std::string_view reportJson) {
    // The hash is taken as a signed number, so a receipt may begin with a minus sign. Stored
    // receipts are compared as text, so a change of hash or format would make earlier ones match
    // nothing.
    return std::to_string(static_cast<int32_t>(GameSessionService::Djb2(reportJson)));
}

std::vector<std::string> CrashReportRESTIssueReporter::SplitCache(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = std::string_view::npos;
    // A text counts only with both marks: start, A, end, start, B yields just A, so a tail cut off
    // by a broken write is left out. Start, A, start, B, end yields B, and an end mark without a
    // start is ignored.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x02') {
            start = i + 1;  // a later start replaces an unterminated one
        } else if (text[i] == '\x03' && start != std::string_view::npos) {
            out.emplace_back(text.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return out;
}

// Called with the lock held, so it returns its log messages instead of writing them.
std::vector<std::pair<LogLevel, std::string>> CrashReportRESTIssueReporter::AttemptToInitialiseReportCache() {
    std::vector<std::pair<LogLevel, std::string>> notes;
    try {
        IStorage& storage = _services.Storage;
        if (!storage.Exists(REPORTS_FILE_NAME)) {
            _receipts.clear();
            return notes;
        }
        const auto bytes = storage.LoadByteArray(REPORTS_FILE_NAME);
        const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        std::vector<std::string> receipts;
        if (const auto loaded = storage.LoadTextArray(REPORTS_SENT_FILE_NAME))
            for (const auto& r : *loaded)
                if (r) receipts.push_back(*r);
        _receipts.clear();
        // Both files go before the loop, because CacheReport starts writing the new cache on
        // another thread, and a later delete could remove that fresh file. What is still unsent is
        // written again from the texts read above.
        storage.Delete(REPORTS_FILE_NAME);
        storage.Delete(REPORTS_SENT_FILE_NAME);
        for (const std::string& json : SplitCache(text)) {
            // The receipt says that this exact text was posted in an earlier run, so it is neither
            // queued nor cached again.
            if (std::find(receipts.begin(), receipts.end(), Receipt(json)) != receipts.end()) continue;
            // Each text has its own try block, so one damaged report costs only itself and not the
            // ones behind it.
            try {
                OJson report = OJson::parse(json);
                if (!report.is_object() || !report.contains("events") || !report["events"].is_array())
                    throw std::runtime_error("not a crash report");
                // A key found in an old cache text is blanked; Write puts in the current one when
                // posting.
                report["apiKey"] = "";
                Enqueue(report);
                CacheReport(json);
            } catch (const std::exception& e) {
                notes.emplace_back(LogLevel::Info, std::string(e.what()) +
                                                       "\nException caching and enqueueing report:" +
                                                       json.substr(0, 200));
            }
        }
    } catch (const std::exception& e) {
        notes.emplace_back(LogLevel::Warning, std::string("Unable to initialise cache: ") + e.what());
    }
    return notes;
}

void CrashReportRESTIssueReporter::Tick() {
    // One post at a time: the next report waits for the answer (or failure) of the last, so a
    // hanging endpoint holds one report, not every report of the session.
    std::string stored, posted;
    uint64_t newlyDropped = 0, droppedSoFar = 0;
    {
        std::lock_guard lock(_lock);
        if (!_reporter) return;
        // Said at the first drop and then once per hundred, not every frame.
        if (_dropped > 0 && (_droppedLogged == 0 || _dropped - _droppedLogged >= 100)) {
            newlyDropped = _dropped - _droppedLogged;
            _droppedLogged = droppedSoFar = _dropped;
        }
        // Not configured: the reports stay in the cache for a later run.
        const bool configured = !_options.Uri.empty() && !_config.APIKey.empty();
        // A development build without endpoint or key still takes reports off the queue, but only
        // to log them: `posted` stays empty and nothing is sent.
        if (!_posting && !_reports.empty() && (configured || _options.DevelopmentBuild)) {
            OJson report = std::move(_reports.front());
            _reports.pop_front();
            // Two texts of one report: the one without the key goes into the log and the receipt,
            // the one with the key only into the post.
            stored = _reporter->Write(report, "");
            if (configured) {
                posted = _reporter->Write(std::move(report), _config.APIKey);
                _posting = true;
            }
        }
    }
    if (newlyDropped > 0)
        Log::Warning("Issue report queue full: " + std::to_string(newlyDropped) + " oldest reports dropped (" +
                     std::to_string(droppedSoFar) + " so far)");
    if (stored.empty()) return;
    if (_options.DevelopmentBuild) Log::Info("Sending issue report:\n" + stored);
    if (posted.empty()) return;
    std::weak_ptr<int> life = _life;
    // Called with the lock free, because both callbacks take it.
    _services.Web.Post(
        _options.Uri, std::move(posted), {},
        [this, life, receipt = Receipt(stored)] {
            // The weak pointer has expired once the reporter is destroyed; then `this` must not be
            // touched.
            if (life.expired()) return;
            std::lock_guard inner(_lock);
            _posting = false;
            _receipts.push_back(receipt);
            TextArray list;
            for (const std::string& r : _receipts) list.emplace_back(r);
            // The full list is saved each time, so the file holds the receipts of all posts that
            // succeeded since Initialize.
            _services.Storage.SaveArray(list, REPORTS_SENT_FILE_NAME);
        },
        [this, life](int64_t code, const std::string& message) {
            if (life.expired()) return;
            {
                std::lock_guard inner(_lock);
                // A failed report is not put back in the queue. Its text stays in the cache
                // without a receipt, so the next start tries it again unless newer reports have
                // pushed it out.
                _posting = false;
            }
            Log::Warning("Error sending issue report: " + std::to_string(code) + " ~ " +
                         LogExcerpt(RedactSecrets(message, _options.Secrets)));
        });
}

// A report being posted is no longer counted, as Tick has already taken it off the queue.
std::size_t CrashReportRESTIssueReporter::QueuedCount() const {
    std::lock_guard lock(_lock);
    return _reports.size();
}

uint64_t CrashReportRESTIssueReporter::DroppedCount() const {
    std::lock_guard lock(_lock);
    return _dropped;
}

bool CrashReportRESTIssueReporter::PostInFlight() const {
    std::lock_guard lock(_lock);
    return _posting;
}

// Sent reports still count here: success only adds a receipt, and texts leave the cache when the
// limit pushes them out.
std::size_t CrashReportRESTIssueReporter::CachedCount() const {
    std::lock_guard lock(_lock);
    return _cachedReports.size();
}

}  // namespace kt
