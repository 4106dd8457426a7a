#pragma once
// The first screen: builds the application's context, shows the logos (and, when loading takes
// longer than the splash, a loading panel) while the asynchronous services load, then goes to
// the title, or to the replay loader when the command line names a saved game. Anything that
// fails on the way (a binding that throws, an error logged while the services load, a service
// that is not ready within its time-out) shows the error panel instead, with the apology and
// a button that mails the errors to support; nothing else happens after that.
//
// Not a scene of the director (there is none before the context exists): the program creates
// it under the host's container and calls Start.

#include <QQuickItem>
#include <QString>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "foundation/localisation.h"
#include "telemetry/exception_service.h"

namespace kt {

class AppContext;
class QuickHost;

// Where the boot goes, decided from the command line and the pending invite.
struct BootRoute {
    QString rootType;         // the root scene to change to
    QString saveText;         // the saved game's text for the replay loader
    QString refusal;          // why the named saved game was refused (the title shows it)
};

// On a desktop player, the first "/loadfile=" argument names a saved game. The file is checked
// before anything uses it: it must exist, be a file no larger than kMaxSaveBytes and read as a
// saved game of the sets this build knows; otherwise the refusal says why.
BootRoute ChooseBootRoute(const std::vector<std::string>& arguments, bool desktopPlayer,
                          const std::function<void(const std::string& text)>& checkSave);
inline constexpr std::uintmax_t kMaxSaveBytes = 64u * 1024u * 1024u;

class BootSceneRoot : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int state READ StateValue NOTIFY stateChanged)
    Q_PROPERTY(QString loadingText READ LoadingText NOTIFY textsChanged)
    Q_PROPERTY(QString errorText READ ErrorText NOTIFY textsChanged)
    Q_PROPERTY(QString supportText READ SupportText NOTIFY textsChanged)
public:
    static constexpr const char* BOOT_ERROR_EMAIL_SUBJECT = "Kessa Tarn Boot Error";
    static constexpr double kDefaultServiceTimeout = 30.0;
    static constexpr double kLogoFade = 0.4;
    static constexpr double kErrorFade = 0.5;

    enum class State { Starting = 0, Logos = 1, Loading = 2, SplashHold = 3, Routed = 4, Failed = 5 };
    Q_ENUM(State)

    explicit BootSceneRoot(QQuickItem* parent = nullptr);
    ~BootSceneRoot() override;

    struct Options {
        double minSplashTime = 6.5;
        double serviceTimeout = kDefaultServiceTimeout;
        // Production builds show the apology; the others the error itself.
        bool productionTexts = true;
        bool fullScreen = false;
    };
    // Builds the context (it stays the caller's: the boot screen goes at the first scene change).
    using Builder = std::function<AppContext&()>;
    void Start(QuickHost& host, Builder build, Options options);

    State CurrentState() const { return _state; }
    int StateValue() const { return static_cast<int>(_state); }
    const QString& LoadingText() const { return _loadingText; }
    const QString& ErrorText() const { return _errorText; }
    const QString& SupportText() const { return _supportText; }
    std::vector<ExceptionService::LoggedException> Errors() const;
    int BootMessagesPublished() const { return _bootMessages; }
    const BootRoute& Route() const { return _route; }
    // The mail to support, or nothing before an error.
    std::optional<QString> SupportMailUrl() const;
    Q_INVOKABLE void OnHelpPressed();
    // The apology in the desired language, or English.
    static QString ErrorMessage(TBSystemLanguage desired, TBSystemLanguage* actual);
    // The error as a developer reads it: wrap points after every slash so long paths break.
    static QString TechnicalText(const ExceptionService::LoggedException& e);

    std::function<void(const QString& url)> openUrl;

signals:
    void stateChanged();
    void textsChanged();

private:
    Routine StartRoutine();
    void OnException(const ExceptionService::LoggedException& e);
    void SetState(State state);
    void FadeTo(const char* item, double opacity, double seconds);

    QuickHost* _host = nullptr;
    AppContext* _context = nullptr;
    Builder _build;
    Options _options;
    State _state = State::Starting;
    QString _loadingText, _errorText, _supportText;
    mutable std::mutex _lock;
    std::vector<ExceptionService::LoggedException> _loadErrors;
    bool _loadingShown = false;
    int _bootMessages = 0;
    BootRoute _route;
};

}  // namespace kt
