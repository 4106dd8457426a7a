#pragma once
// The results of a finished game, and one player's final cards.
//
// KTResultsScreenRoot is the scene after every finished game (KTGameSceneRoot hands it a
// ResultsScreenParams): one row per seat in standings order (place, clan, name, points, the two
// tie-break counts), the rounds played, the background in the winner's colours, and the way
// back to the title. Leaving publishes the game-end message ("match_completed", the standings,
// the playing time the game scene measured). A row's two buttons open the deck-details dialog
// on the deck page or the Tarn-card page of that seat.
//
// KTResultsDeckInfoDialogRoot shows one seat's cards: a header in the seat's clan look (name,
// points), a deck page with every card the player owns (deck, discard pile, field, the card on
// the deck) with its Advancements, and a Tarn-card page. Opening it publishes one
// ResultsDeckInfoMessage; the pages are filled one card a frame after a 0.1 s pause, a spinner
// turning meanwhile, so a large deck does not stall the frame that opens it.
//
// After a room's game the screen also leads back to the room (online/room_rematch.h): the
// rematch button sends the local vote and waits for every player present; a spectator votes by
// itself a second after the screen starts. Once the vote has passed (or the member is the room's
// last) the room is made ready for its set-up again and the title opens on the room's set-up; a
// game started without this member, or the room gone, leads to the title. Leaving for the title
// leaves the room and the server. RematchRoleOf decides the role a member goes back with.
//
// Both take their services from the front end when they start (SetServices first overrides
// that: tests, picture tools).

// Only Qt's and the front end's headers here, no rules header: the meta-object code of these
// classes is compiled after Qt's, whose keywords would rewrite the rules' names.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/game_scene.h"
#include "app/general_dialogs.h"  // before the title: its dialogs are used complete there
#include "app/title.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/scene_root.h"

namespace kt {

class ADeckCardUI;
class GameConfig;
class LocalScores;
class OnlinePlay;
class RoomRematch;
class GameState;
class PubSubService;
class ResultEntry;
class TarnCardUI;
class Time;
struct CardViewServices;
struct PlayerResult;

struct ResultsServices {
    const CardViewServices* cards = nullptr;  // none: no rows, no cards
    PubSubService* pubSub = nullptr;          // none: nothing published
    LocalScores* scores = nullptr;            // none: the local player's score is not kept
    IAudioService* audio = nullptr;           // none: silent
    const Time* time = nullptr;               // the screen's clock; none: every wait is a frame
    // Runs a routine of the screen alongside (the dialog's loading and fades); none: at once.
    std::function<void(Routine, const char* name)> start;
    // Leaves for the title scene on the given dialog.
    std::function<void(OpenTitleDialog)> toTitle;
    // Online play, for a room's game (none: no rematch, whatever the game).
    OnlinePlay* online = nullptr;
    // The services live as long as this object (the front end they came from); when it goes
    // the screens stop using them. Unset: as long as the screens.
    QPointer<QObject> owner;
    bool owned = false;
    bool Alive() const { return !owned || owner; }
};

// Whether a member of a room goes back to the room set-up as a player: exactly when the finished
// game gave it a seat (its online id is a seat's), whatever its place in the room's member list.
// A tournament host keeps its role (none).
enum class RematchRole { Player, Spectator };
std::optional<RematchRole> RematchRoleOf(const GameConfig& finished, const std::string& localOnlineId,
                                         bool tournamentHost);

// The seat whose standing the screen reports as the local player's: the seat marked as the
// signed-in player in a hot-seat game, otherwise the (first) human seat; none without one.
std::optional<int32_t> LocalResultSeat(const GameConfig& config);
// The seat a room member's online id plays in a room's game; -1 for none (a spectator).
int32_t OnlineSeat(const GameConfig& config, const std::string& onlineId);

class KTResultsDeckInfoDialogRoot : public CancelableDialogRoot {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(bool open READ IsOpen NOTIFY openChanged)
    Q_PROPERTY(double alpha READ Alpha NOTIFY fadeChanged)
    Q_PROPERTY(bool deckPage READ DeckPageOn NOTIFY pageChanged)
    Q_PROPERTY(double deckAlpha READ DeckAlpha NOTIFY fadeChanged)
    Q_PROPERTY(double tarnsAlpha READ TarnsAlpha NOTIFY fadeChanged)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY headerChanged)
    Q_PROPERTY(QString vpText READ VPText NOTIFY headerChanged)
    Q_PROPERTY(QString playerIcon READ PlayerIcon NOTIFY headerChanged)
    Q_PROPERTY(QString deckIcon READ DeckIcon NOTIFY headerChanged)
    Q_PROPERTY(QColor textGlow READ TextGlow NOTIFY headerChanged)
    Q_PROPERTY(QColor glowColour READ GlowColour NOTIFY headerChanged)
    Q_PROPERTY(int deckCount READ DeckCount NOTIFY headerChanged)
    Q_PROPERTY(int tarnCount READ TarnCount NOTIFY headerChanged)
    Q_PROPERTY(QList<QObject*> deckCards READ DeckCardObjects NOTIFY cardsChanged)
    Q_PROPERTY(double legibleCardWidth READ LegibleCardWidth NOTIFY cardsChanged)
    Q_PROPERTY(QList<QObject*> tarnCards READ TarnCardObjects NOTIFY cardsChanged)
    Q_PROPERTY(bool loading READ Loading NOTIFY loadingChanged)
    Q_PROPERTY(double spinnerAlpha READ SpinnerAlpha NOTIFY loadingChanged)
    Q_PROPERTY(double spinnerAngle READ SpinnerAngle NOTIFY loadingChanged)
    Q_PROPERTY(QString tooltipTitle READ TooltipTitle NOTIFY tooltipChanged)
    Q_PROPERTY(QString tooltipText READ TooltipText NOTIFY tooltipChanged)
    Q_PROPERTY(bool tooltipShown READ TooltipShown NOTIFY tooltipChanged)
public:
    static constexpr double kFade = 0.1;
    static constexpr double kPageFade = 0.3;
    static constexpr double kLoadPause = 0.1;
    static constexpr double kSpinnerStep = 0.1;     // seconds between two turns of the spinner
    static constexpr double kSpinnerDegrees = -5;

    explicit KTResultsDeckInfoDialogRoot(QQuickItem* parent = nullptr);
    ~KTResultsDeckInfoDialogRoot() override;
    void SetServices(ResultsServices services) { _services = std::move(services); _servicesSet = true; }

    // Opens on a seat's deck page (startOnDeck) or its Tarn-card page; a seat outside the game
    // is refused (logged, nothing opens). The first game shown is the one kept.
    void Show(int playerIdx, GameState& gameState, bool startOnDeck);
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnDeckToggled(bool on);
    Q_INVOKABLE void OnTarnsToggled(bool on);
    // The hovered Advancement's rules: shown only when its ability has a description.
    Q_INVOKABLE void ShowAdvancementTooltip(int advancementId);
    Q_INVOKABLE void HideAdvancementTooltip();

    bool IsOpen() const { return _open; }
    int ShownSeat() const { return _seat; }
    double Alpha() const { return _alpha; }
    bool DeckPageOn() const { return _deckPage; }
    double DeckAlpha() const { return _deckAlpha; }
    double TarnsAlpha() const { return _tarnsAlpha; }
    QString PlayerName() const { return _playerName; }
    QString VPText() const { return _vpText; }
    QString PlayerIcon() const { return _playerIcon; }
    QString DeckIcon() const { return _deckIcon; }
    QColor TextGlow() const { return _textGlow; }
    QColor GlowColour() const { return _glowColour; }
    // How many cards the pages hold once filled.
    int DeckCount() const { return _deckCount; }
    // The narrowest deck card (in the layout's pixels) on which every slot of the seat's deck
    // prints its name at the legible size; the page draws its cards no narrower where it has room.
    double LegibleCardWidth() const { return _legibleCardWidth; }
    static constexpr double kWidestCard = 600;
    int TarnCount() const { return _tarnCount; }
    const std::vector<ADeckCardUI*>& DeckCards() const { return _deckCards; }
    const std::vector<TarnCardUI*>& TarnCards() const { return _tarnCards; }
    QList<QObject*> DeckCardObjects() const;
    QList<QObject*> TarnCardObjects() const;
    bool Loading() const { return _loading; }
    double SpinnerAlpha() const { return _spinnerAlpha; }
    double SpinnerAngle() const { return _spinnerAngle; }
    QString TooltipTitle() const { return _tooltipTitle; }
    QString TooltipText() const { return _tooltipText; }
    bool TooltipShown() const { return _tooltipShown; }
    // Where the first selection goes once the cards are in: "deck", "tarns" or "deckToggle".
    QString FirstSelection() const { return _firstSelection; }

signals:
    void openChanged();
    void fadeChanged();
    void pageChanged();
    void headerChanged();
    void cardsChanged();
    void loadingChanged();
    void tooltipChanged();

protected:
    void PreGo() override;
    void OnCancelPressed() override { Close(); }

private:
    void Start(Routine routine, const char* name);
    Routine InitPlayerCards(int playerIdx);
    Routine RunLoadingTicker();
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    Routine Fade(double* value, double to, double seconds);
    void ShowPage(bool deck);
    void ClearCards();
    void Play(KTSFXEvent sound) const;
    const Time* Clock() const;

    ResultsServices _services;
    bool _servicesSet = false;
    GameState* _gameState = nullptr;
    int _seat = -1;
    bool _open = false, _deckPage = true, _loading = false;
    double _alpha = 0, _deckAlpha = 1, _tarnsAlpha = 0, _spinnerAlpha = 0, _spinnerAngle = 0;
    int _pageFades = 0;  // bumped on each page change: an older fade stops
    QString _playerName, _vpText, _playerIcon, _deckIcon, _tooltipTitle, _tooltipText, _firstSelection;
    QColor _textGlow, _glowColour;
    bool _tooltipShown = false;
    std::vector<ADeckCardUI*> _deckCards;
    std::vector<TarnCardUI*> _tarnCards;
    int _loads = 0;  // bumped on each Show: an older fill stops
    int _deckCount = 0, _tarnCount = 0;
    double _legibleCardWidth = 0;
};

class KTResultsScreenRoot : public SceneRoot {
    Q_OBJECT
    KT_FRONT_END
    Q_PROPERTY(QList<QObject*> rows READ RowObjects NOTIFY resultsChanged)
    Q_PROPERTY(QString roundsText READ RoundsText NOTIFY resultsChanged)
    Q_PROPERTY(QColor winnerGlow READ WinnerGlow NOTIFY resultsChanged)
    Q_PROPERTY(bool rematchShown READ RematchShown NOTIFY resultsChanged)
    Q_PROPERTY(bool rematchEnabled READ RematchEnabled NOTIFY rematchChanged)
    Q_PROPERTY(QString rematchText READ RematchText NOTIFY rematchChanged)
    Q_PROPERTY(double intro READ Intro NOTIFY introChanged)
    Q_PROPERTY(QObject* deckDialog READ DeckDialogObject NOTIFY resultsChanged)
public:
    static constexpr double kIntroDelay = 1.0;
    static constexpr double kIntro = 1.0;

    explicit KTResultsScreenRoot(QQuickItem* parent = nullptr);
    ~KTResultsScreenRoot() override;
    void SetServices(ResultsServices services) { _services = std::move(services); _servicesSet = true; }

    // The standings, first to last.
    const std::vector<PlayerResult>& Results() const { return _results; }
    const std::vector<ResultEntry*>& Rows() const { return _rows; }
    QList<QObject*> RowObjects() const;
    QString RoundsText() const { return _roundsText; }
    QColor WinnerGlow() const { return _winnerGlow; }
    static constexpr double kSpectatorVoteDelay = 1.0;
    // A room's game with its room still there: the rematch is offered.
    bool RematchShown() const { return _rematch != nullptr; }
    bool RematchEnabled() const;
    QString RematchText() const;
    RoomRematch* Rematch() const { return _rematch.get(); }
    double Intro() const { return _intro; }
    KTResultsDeckInfoDialogRoot* DeckDialog() const { return _deckDialog; }
    QObject* DeckDialogObject() const { return _deckDialog; }
    const ResultsScreenParams& Params() const { return _params; }

    Q_INVOKABLE void OnQuitPressed();
    Q_INVOKABLE void OnRematchPressed();
    Q_INVOKABLE void OnShowPlayerDeck(int playerIdx);
    Q_INVOKABLE void OnShowPlayerTarns(int playerIdx);
    // The game-end message, once: leaving a second time publishes nothing more.
    void PostAnalytics();
    // The local player's score to the scores kept on this machine, once.
    void KeepLocalScore(const GameState& gs);
    void Exit();
    std::optional<PlayerResult> LocalStanding() const;

signals:
    void resultsChanged();
    void introChanged();
    void rematchChanged();

protected:
    void PreGo() override;
    Routine GoRoutine() override;

private:
    void BuildRows();
    Routine TransitionIn();
    void Play(KTSFXEvent sound) const;
    // The room's part: the spectator's own vote, then the way the rematch ends.
    Routine FollowRematch();
    void GoToRoom();

    ResultsServices _services;
    bool _servicesSet = false;
    ResultsScreenParams _params;
    std::vector<PlayerResult> _results;
    std::vector<ResultEntry*> _rows;
    QString _roundsText;
    QColor _winnerGlow;
    double _intro = 0;
    bool _posted = false, _left = false, _scoreKept = false;
    QPointer<KTResultsDeckInfoDialogRoot> _deckDialog;
    std::unique_ptr<RoomRematch> _rematch;
};

// The phone and tablet variants: the same screens in their own layouts.
class KTResultsScreenMobileRoot : public KTResultsScreenRoot {
    Q_OBJECT
public:
    using KTResultsScreenRoot::KTResultsScreenRoot;
};

class KTResultsDeckInfoDialogMobileRoot : public KTResultsDeckInfoDialogRoot {
    Q_OBJECT
public:
    using KTResultsDeckInfoDialogRoot::KTResultsDeckInfoDialogRoot;
};

// The QML types of these screens (and of the card views they show) under `uri`.
void RegisterResultsTypes(const char* uri);

// The front end's services for these screens, from the running application.
ResultsServices ResultsServicesOf(const QObject* screen);

}  // namespace kt
