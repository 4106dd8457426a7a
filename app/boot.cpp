/*
 * Runs the boot as one coroutine. Start stores the host, the builder and the options, then hands
 * StartRoutine to the host, which builds the context, polls the services frame by frame, holds the
 * splash and changes scene. Errors come from the log sink, the exception viewer and the routine's
 * own checks, and all go through OnException, which sets the Failed state that the waiting loops
 * test to stop. ChooseBootRoute runs only after a boot without errors, as it needs the context's
 * platform and action kinds.
 */
#include "app/boot.h"

#include <QUrl>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_context.h"
#include "app/front_end.h"
#include "controller/persistent_game_state.h"
#include "engine/log.h"
#include "ui/host/host.h"

namespace kt {

namespace {
// Matched at the start of an argument and case-sensitively: "/loadfile=a.json" names "a.json",
// while "/LoadFile=a.json" is passed over.
constexpr std::string_view kLoadFilePrefix = "/loadfile=";

// Returns the reason for a refusal, or an empty string when the file was read; `text` is filled
// only in that second case. The error_code overloads keep a file system failure from throwing, so
// it becomes a refusal too.
QString ReadCheckedSave(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return QStringLiteral("the file does not exist");
    if (!std::filesystem::is_regular_file(path, ec)) return QStringLiteral("it is not a file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return QStringLiteral("its size cannot be read");
    // Checked before reading, so an oversized file never reaches memory. The limit itself passes:
    // 67108864 bytes are read, one more is refused.
    if (size > kMaxSaveBytes) return QStringLiteral("it is larger than any saved game (%1 bytes)").arg(size);
    std::ifstream in(path, std::ios::binary);
    if (!in) return QStringLiteral("it cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return {};
}
}  // namespace

BootRoute ChooseBootRoute(const std::vector<std::string>& arguments, bool desktopPlayer,
                          const std::function<void(const std::string& text)>& checkSave) {
    // The title is the starting answer, and a refused save leaves it in place, so the caller gets
    // a scene to open whatever the arguments hold.
    BootRoute route{QStringLiteral("KTTitleSceneRoot"), {}, {}};
    if (!desktopPlayer) return route;
    for (const std::string& arg : arguments) {
        if (!arg.starts_with(kLoadFilePrefix)) continue;
        const std::string path = arg.substr(kLoadFilePrefix.size());
        std::string text;
        QString refusal = path.empty() ? QStringLiteral("no file was named") : ReadCheckedSave(path, text);
        // The check refuses by throwing, and its message becomes the reason shown to the player.
        // It runs only on text that was read, and a null check accepts that text as it is.
        if (refusal.isEmpty() && checkSave) {
            try {
                checkSave(text);
            } catch (const std::exception& e) {
                refusal = QString::fromUtf8(e.what());
            }
        }
        if (!refusal.isEmpty()) {
            // The path goes in front of the reason, as in "a.json: the file does not exist".
            route.refusal = QStringLiteral("%1: %2").arg(QString::fromStdString(path), refusal);
        } else {
            route.rootType = QStringLiteral("KTLoadGameSceneRoot");
            route.saveText = QString::fromStdString(text);
        }
        break;  // only the first names the game
    }
    return route;
}

BootSceneRoot::BootSceneRoot(QQuickItem* parent) : QQuickItem(parent) {}
BootSceneRoot::~BootSceneRoot() = default;

// The members are set before the routine starts because it reads all three: the builder first,
// then the host's clock and the options.
void BootSceneRoot::Start(QuickHost& host, Builder build, Options options) {
    _host = &host;
    _build = std::move(build);
    _options = options;
    host.routines().Start(this, StartRoutine(), "BootSceneRoot.Start");
}

// Signals only a real change, so a second error after the boot has failed does not announce Failed
// again.
void BootSceneRoot::SetState(State state) {
    if (_state == state) return;
    _state = state;
    emit stateChanged();
}

// An item that is not found is skipped, so a layout lacking one of the panels still boots.
void BootSceneRoot::FadeTo(const char* name, double opacity, double seconds) {
    if (QQuickItem* item = FindItem(this, QString::fromUtf8(name))) _host->tweens().Fade(item, opacity, seconds);
}

// Hands out a copy made under the lock, so callers can walk the errors while another is being
// added.
std::vector<ExceptionService::LoggedException> BootSceneRoot::Errors() const {
    std::lock_guard lock(_lock);
    return _loadErrors;
}

// `actual`, when given, receives the language of the returned text, which can differ from the one
// asked for: Chinese answers as SimplifiedChinese, and a language without a case here answers as
// English.
QString BootSceneRoot::ErrorMessage(TBSystemLanguage desired, TBSystemLanguage* actual) {
    auto answer = [&](TBSystemLanguage lang, const char* text) {
        if (actual) *actual = lang;
        return QString::fromUtf8(text);
    };
    switch (desired) {
        case TBSystemLanguage::Chinese:
        case TBSystemLanguage::SimplifiedChinese:
            return answer(TBSystemLanguage::SimplifiedChinese, "很抱歉。发生了出乎意料的错误。尝试重新启动游戏");
        case TBSystemLanguage::French:
            return answer(desired, "Nous sommes désolés. Une erreur inattendue s'est produite. Essayez de redémarrer le jeu.");
        case TBSystemLanguage::German:
            return answer(desired, "Es tut uns leid. Es ist ein unerwarteter Fehler aufgetreten. Versuche, das Spiel neu zu starten.");
        case TBSystemLanguage::Italian:
            return answer(desired, "Ci scusiamo: si è verificato un errore inatteso. Prova a riavviare il gioco.");
        case TBSystemLanguage::Japanese:
            return answer(desired, "申し訳ありません。予期しないエラーが発生しました。ゲームを再起動してみてください。");
        case TBSystemLanguage::Russian:
            return answer(desired, "Извините. Возникла неожиданная ошибка. Попробуйте перезапустить игру.");
        case TBSystemLanguage::Spanish:
            return answer(desired, "Lo sentimos. Ha tenido lugar un error inesperado. Intenta reiniciar el juego.");
        default:
            return answer(TBSystemLanguage::English,
                          "\r\nWe apologise. There has been an unexpected error.  \r\nTry restarting the game.\r\n\t\t\t");
    }
}

QString BootSceneRoot::TechnicalText(const ExceptionService::LoggedException& e) {
    QString reason = QString::fromStdString(e.Reason);
    // Compared before the wrap points go in, since the inserted characters would keep this text
    // from matching.
    if (reason == QStringLiteral("UNC paths should be of the form \\\\server\\share.")) {
        reason = QStringLiteral("Unable to run from the shared folder.");
    } else {
        // U+200B is a zero-width space: it lets a line break after the slash without showing. It
        // stays in the string, so "a/b" becomes four characters long.
        reason.replace(QStringLiteral("\\"), QStringLiteral("\\\u200B"));
        reason.replace(QStringLiteral("/"), QStringLiteral("/\u200B"));
    }
    return QString::fromStdString(e.Name) + QStringLiteral("\n") + reason;
}

void BootSceneRoot::OnException(const ExceptionService::LoggedException& e) {
    {
        // Held for the append alone. The signals below can run handlers that call Errors(), which
        // takes this same non-recursive mutex and would deadlock if it were still held.
        std::lock_guard lock(_lock);
        _loadErrors.push_back(e);
    }
    // The one language the game ships is English, so the apology is always asked for in it.
    _errorText = _options.productionTexts ? ErrorMessage(TBSystemLanguage::English, nullptr) : TechnicalText(e);
    // The texts are set and announced before the state turns to Failed, so whatever reacts to the
    // state finds them in place. With several errors the panel shows the latest, while the mail
    // carries the whole list.
    _supportText = QStringLiteral("Report Error");
    emit textsChanged();
    SetState(State::Failed);
    if (!_host) return;
    FadeTo("logos", 0, kErrorFade);
    FadeTo("loading", 0, kErrorFade);
    FadeTo("error", 1, kErrorFade);
}

std::optional<QString> BootSceneRoot::SupportMailUrl() const {
    const auto errors = Errors();
    if (errors.empty()) return std::nullopt;
    // Name, reason and stack trace of each error stand on lines of their own, with a blank line
    // between errors.
    QString body = QStringLiteral("Build %1 on %2 failed to boot:\n").arg(QStringLiteral("1.0"), QSysInfo::prettyProductName());
    QStringList parts;
    for (const auto& e : errors)
        parts << QString::fromStdString(e.Name + "\n" + e.Reason + "\n" + e.StackTrace);
    body += parts.join(QStringLiteral("\n\n"));
    // A builder that threw leaves no context to ask, and the link then has an empty address.
    const QString address = _context ? QString::fromStdString(_context->deployment.SupportEmail) : QString();
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + QString::fromUtf8(BOOT_ERROR_EMAIL_SUBJECT) +
           QStringLiteral("&body=") + QString::fromUtf8(QUrl::toPercentEncoding(body));
}

void BootSceneRoot::OnHelpPressed() {
    const auto url = SupportMailUrl();
    if (!url) return;
    Log::Info("Sending e-mail");
    if (openUrl) openUrl(*url);
}

Routine BootSceneRoot::StartRoutine() {
    // Anything logged as an error while the services are bound stops the boot.
    const int sink = Log::AddSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) OnException(ExceptionService::LoggedException(line, {}, 0));
    }, true);
    try {
        // If this throws, _context stays null; the steps below test it before use, and the Failed
        // state ends the routine before the part that relies on it.
        _context = &_build();
    } catch (const std::exception& e) {
        OnException(ExceptionService::LoggedException(std::string("Start-up failed: ") + e.what(), {}, 0));
    }
    // Reached whether the builder returned or threw a standard exception, so the sink does not
    // outlast the binding. From here errors arrive through the viewer.
    Log::RemoveSink(sink);

    // Taken after the build, so time spent binding counts neither towards the splash nor towards
    // the time-out.
    const double bootTime = _host->time().unscaledTime();
    ExceptionService::ExceptionViewer viewer{this, 1, [this](const ExceptionService::LoggedException& e) { OnException(e); }};
    if (_context) {
        // The first run's window; later runs keep the mode the player chose in the settings.
        if (!_context->prefs->HasKey("SelectedScreenMode"))
            _context->prefs->SetInt("SelectedScreenMode", _options.fullScreen ? 1 : 3);
        _context->exceptions->RegisterCallback(viewer);
    }
    if (_state != State::Failed) {
        SetState(State::Logos);
        FadeTo("logos", 1, kLogoFade);
    }
    auto loadingTime = [&] { return _host->time().unscaledTime() - bootTime; };
    // The services: every frame until each is ready, one fails, or the time-out passes.
    while (_context && _state != State::Failed) {
        // Starts false on each frame, and one service that is not ready is enough to wait for
        // another.
        bool waiting = false;
        for (AsyncService* s : _context->AwaitedServices()) {
            if (s->Failed()) {
                OnException(ExceptionService::LoggedException("Start-up failed: " + s->ServiceName() + " could not load", {}, 0));
                // Leaves only the loop over the services; the Failed test after it ends the outer
                // wait.
                break;
            }
            if (!s->Ready().Triggered()) waiting = true;
        }
        if (!waiting || _state == State::Failed) break;
        // The text can be fetched as soon as the localisation is ready, even while other services
        // still load.
        if (_context->localisation->Ready().Triggered()) {
            _loadingText = _context->Text("loading");
            emit textsChanged();
        }
        // Lists only the services still missing. With the default limit and two of them the
        // message reads "Start-up timed out: A, B not ready after 30 s"; a fractional limit is cut
        // to whole seconds.
        if (loadingTime() > _options.serviceTimeout) {
            std::string names;
            for (AsyncService* s : _context->AwaitedServices())
                if (!s->Ready().Triggered()) names += (names.empty() ? "" : ", ") + s->ServiceName();
            OnException(ExceptionService::LoggedException(
                "Start-up timed out: " + names + " not ready after " +
                    std::to_string(static_cast<int>(_options.serviceTimeout)) + " s", {}, 0));
            break;
        }
        // With the default 6.5 s, services that take 10 s swap the logos for the loading panel at
        // 6.5 s. The flag makes the swap happen once, not on each later frame.
        if (loadingTime() > _options.minSplashTime && !_loadingShown) {
            _loadingShown = true;
            SetState(State::Loading);
            FadeTo("logos", 0, kLogoFade);
            FadeTo("loading", 1, kLogoFade);
        }
        co_await NextFrame{};
    }
    // The scene change goes through the curtains, which load as a scene of their own.
    while (_context && _state != State::Failed && !_context->curtains->IsReady()) {
        if (_context->curtains->Failed()) {
            OnException(ExceptionService::LoggedException("Start-up failed: the curtains did not load", {}, 0));
            break;
        }
        co_await NextFrame{};
    }
    // Services ready after 2 s leave the logos standing until 6.5 s have passed. When the loading
    // panel is already up that time is over, so the state stays Loading.
    if (_state != State::Failed && _state != State::Loading) SetState(State::SplashHold);
    while (_state != State::Failed && !(loadingTime() > _options.minSplashTime)) co_await NextFrame{};
    // Comes before the exit for a failed boot, so both outcomes deregister the viewer, whose
    // callback holds a pointer to this screen.
    if (_context) _context->exceptions->DeregisterCallback(viewer);
    if (_state == State::Failed) co_return;

    _context->pubSub->Publish(TamberTechChannels::Boot, std::make_shared<BootMessage>("boot"));
    ++_bootMessages;
    _context->deepLinks->Initialise();

    AppContext* context = _context;
    // The parsed game is thrown away: parsing serves only to find out whether the text is
    // acceptable, and the route carries the raw text on.
    _route = ChooseBootRoute(context->Platform().arguments, context->Platform().IsDesktopPlayer(),
                             [context](const std::string& text) {
                                 PersistentGameState::FromJsonText(text, "the saved game", &context->actionKinds);
                             });
    SetState(State::Routed);
    // A refused save does not fail the boot: the reason is left with the front end for the title
    // to show, and the route still leads there.
    if (!_route.refusal.isEmpty()) {
        context->frontEnd->pendingTitle = context->Text("ui_load_game_title");
        context->frontEnd->pendingNotice = context->Text("ui_load_game_error") + QStringLiteral("\n\n") + _route.refusal;
        Log::Warning("Saved game refused: " + _route.refusal.toStdString());
    }
    if (_route.rootType == QStringLiteral("KTLoadGameSceneRoot") && !_host->scenes().Find(QStringLiteral("KTLoadGameScene"))) {
        // The replay loader is not part of this build yet: the save was read, the title opens.
        Log::Warning("The replay loader is not in this build; opening the title");
        _route.rootType = QStringLiteral("KTTitleSceneRoot");
    }
    // Only the replay loader is given an argument, the save's text; the title is opened without
    // one.
    const RoutineJobPtr change = _route.rootType == QStringLiteral("KTLoadGameSceneRoot")
                                     ? context->curtains->ChangeSceneT(_route.rootType, _route.saveText)
                                     : context->curtains->ChangeScene(_route.rootType);
    if (change) co_await change;
    // Its part is done: left shown, its logo would stand wherever a scene above lets the window
    // through (the board's field).
    setVisible(false);
}

}  // namespace kt
