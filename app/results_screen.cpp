#include "ui/cards/views/result_rows.h"  // first: the rules' headers before Qt's
#include "app/online_play.h"
#include "online/room_rematch.h"
#include "online/tether_room.h"

#include "app/results_screen.h"


#include <algorithm>
#include <cmath>
#include <numbers>

#include <QQmlEngine>

#include "app/local_scores.h"
#include "engine/log.h"
#include "foundation/pubsub.h"
#include "rules/game_end.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "telemetry/analytics_messages.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/deck_card.h"
#include "ui/cards/views/field_card_picture.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"
#include "ui/kit/art/card_painter.h"
#include "ui/kit/theme/theme.h"

namespace kt {

std::optional<RematchRole> RematchRoleOf(const GameConfig& finished, const std::string& localOnlineId,
                                         bool tournamentHost) {
    if (tournamentHost) return std::nullopt;
    return OnlineSeat(finished, localOnlineId) >= 0 ? RematchRole::Player : RematchRole::Spectator;
}

int32_t OnlineSeat(const GameConfig& config, const std::string& onlineId) {
    for (std::size_t i = 0; i < config.Players.size(); ++i)
        if (config.Players[i] && config.Players[i]->OnlineID == onlineId) return static_cast<int32_t>(i);
    return -1;
}

std::optional<int32_t> LocalResultSeat(const GameConfig& config) {
    const auto& seats = config.Players;
    const bool hotseat = config.IsHotseat();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (!seats[i] || seats[i]->Type != ePlayerType::Human) continue;
        if (!hotseat || seats[i]->IsLoggedInPlayer) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

void RegisterResultsTypes(const char* uri) {
    FieldCardPicture::Register();
    qmlRegisterType<KTResultsScreenRoot>(uri, 1, 0, "KTResultsScreenRoot");
    qmlRegisterType<KTResultsScreenMobileRoot>(uri, 1, 0, "KTResultsScreenMobileRoot");
    qmlRegisterType<KTResultsDeckInfoDialogRoot>(uri, 1, 0, "KTResultsDeckInfoDialogRoot");
    qmlRegisterType<KTResultsDeckInfoDialogMobileRoot>(uri, 1, 0, "KTResultsDeckInfoDialogMobileRoot");
}

namespace {

// A wait on the screen's clock; a frame without one.
Routine WaitOn(const Time* time, double seconds) {
    if (!time) {
        co_await NextFrame{};
        co_return;
    }
    const double end = time->time() + seconds;
    while (time->time() < end) co_await NextFrame{};
}

template <class T>
QList<QObject*> Objects(const std::vector<T*>& views) {
    QList<QObject*> out;
    for (T* v : views) out.push_back(v);
    return out;
}

}  // namespace

// ---- KTResultsDeckInfoDialogRoot ------------------------------------------------------------------

KTResultsDeckInfoDialogRoot::KTResultsDeckInfoDialogRoot(QQuickItem* parent) : CancelableDialogRoot(parent) {
    setVisible(false);
}

KTResultsDeckInfoDialogRoot::~KTResultsDeckInfoDialogRoot() = default;

void KTResultsDeckInfoDialogRoot::PreGo() {
    CancelableDialogRoot::PreGo();
    if (!_servicesSet) _services = ResultsServicesOf(this);
}

void KTResultsDeckInfoDialogRoot::Start(Routine routine, const char* name) {
    if (_services.start)
        _services.start(std::move(routine), name);
    else
        RunRoutineImmediate(std::move(routine));
}

// Without a way to run routines alongside, they run to their end at once, where no frame comes
// and no clock moves: every wait and fade is then over at once.
const Time* KTResultsDeckInfoDialogRoot::Clock() const { return _services.start ? _services.time : nullptr; }

void KTResultsDeckInfoDialogRoot::Play(KTSFXEvent sound) const {
    if (_services.audio && _services.Alive()) _services.audio->TriggerEventValue(static_cast<int32_t>(sound), 0.0f, nullptr);
}

QList<QObject*> KTResultsDeckInfoDialogRoot::DeckCardObjects() const { return Objects(_deckCards); }
QList<QObject*> KTResultsDeckInfoDialogRoot::TarnCardObjects() const { return Objects(_tarnCards); }

void KTResultsDeckInfoDialogRoot::Show(int playerIdx, GameState& gameState, bool startOnDeck) {
    if (!_services.Alive()) return;
    if (!_gameState) _gameState = &gameState;
    if (playerIdx < 0 || playerIdx >= _gameState->NumPlayers()) {
        Log::Warning("The deck details were asked for seat " + std::to_string(playerIdx) +
                     ", which the game does not have");
        return;
    }
    _seat = playerIdx;
    _alpha = 0;
    _open = true;
    setVisible(true);
    emit openChanged();
    emit fadeChanged();
    if (_services.pubSub)
        _services.pubSub->Publish(KessaTarnChannels::KTC_UXEvent,
                                  std::make_shared<analytics_messages::ResultsDeckInfoMessage>(playerIdx));
    const Player& player = _gameState->Players[static_cast<std::size_t>(playerIdx)];
    const auto& seats = _gameState->Config->Players;
    const auto& seatConfig = seats[static_cast<std::size_t>(playerIdx)];
    if (_services.cards) {
        const KTPlayerSpriteData& look = _services.cards->Clans().GetPlayerSpriteData(seatConfig ? seatConfig->ClanIdx : 0);
        _playerIcon = look.PlayerIcon;
        _deckIcon = look.CardBackSprite;
        _textGlow = look.TextGlowColour;
        _glowColour = look.GlowMiddleColour;
    }
    _playerName = seatConfig ? QString::fromStdString(seatConfig->PlayerName) : QString();
    _vpText = QString::number(player.BlueVPTokens());
    _deckCount = static_cast<int>(player.AllDeckCards().size());
    _tarnCount = static_cast<int>(player.TarnCards.size());
    emit headerChanged();
    _deckPage = startOnDeck;
    _deckAlpha = startOnDeck ? 1 : 0;
    _tarnsAlpha = startOnDeck ? 0 : 1;
    ++_pageFades;
    emit pageChanged();
    emit fadeChanged();
    Start(InputHandlerDialogRoot::Show(), "deck details show");
    Start(InitPlayerCards(playerIdx), "deck details cards");
}

void KTResultsDeckInfoDialogRoot::ClearCards() {
    for (ADeckCardUI* v : _deckCards) v->deleteLater();
    for (TarnCardUI* v : _tarnCards) v->deleteLater();
    _deckCards.clear();
    _tarnCards.clear();
    emit cardsChanged();
}

namespace {

// The names the slots of these cards print: each Advancement's and leader's, once.
std::vector<QString> SlotTitles(const std::vector<CardRef>& cards, const GameState& gs, const CardViewServices& texts) {
    std::vector<QString> titles;
    for (const CardRef& ref : cards)
        for (const Advancement* a : ref.GetCard(gs.GetCardIndex()).Advancements()) {
            const QString title = texts.Text(a->Data().NameKey(), a->Data().Name);
            if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
        }
    return titles;
}

// The narrowest whole deck card, to a pixel and at most `widest`, whose slots print every one of
// `titles` at the legible size, with the vertical ability's band and without (a taller slot has a
// wider art window and so a shorter ribbon). A wider card never prints a name smaller.
double LegibleDeckCardWidth(const std::vector<QString>& titles, double widest) {
    auto legible = [&titles](double width) {
        for (bool band : {true, false}) {
            const QSizeF slot = FieldCardPicture::SlotSize(width, band);
            for (const QString& t : titles)
                if (SlotTitlePixelSize(slot, t) < Theme::kLegibleText) return false;
        }
        return true;
    };
    if (titles.empty()) return 0;
    if (!legible(widest)) return widest;
    double narrow = 0, wide = widest;
    while (wide - narrow > 1) {
        const double mid = std::floor((narrow + wide) / 2);
        (legible(mid) ? wide : narrow) = mid;
    }
    return wide;
}

}  // namespace

Routine KTResultsDeckInfoDialogRoot::InitPlayerCards(int playerIdx) {
    const int load = ++_loads;
    const QPointer<KTResultsDeckInfoDialogRoot> self(this);
    _loading = true;
    _firstSelection.clear();
    emit loadingChanged();
    if (_services.start) Start(RunLoadingTicker(), "deck details spinner");
    ClearCards();
    co_await WaitOn(Clock(), kLoadPause);
    if (!self || load != _loads || !_gameState || !_services.cards || !_services.Alive()) {
        if (self && load == _loads) {
            _loading = false;
            emit loadingChanged();
        }
        co_return;
    }
    GameState& gs = *_gameState;
    const Player& player = gs.Players[static_cast<std::size_t>(playerIdx)];
    const auto& seatConfig = gs.Config->Players[static_cast<std::size_t>(playerIdx)];
    const int clan = seatConfig ? seatConfig->ClanIdx : 0;
    // Copied: the lists are the finished game's and no longer change, but a copy keeps the fill
    // safe whatever happens to the state between two frames.
    const std::vector<CardRef> cards = player.AllDeckCards();
    const std::vector<TarnCardRef> tarns = player.TarnCards;
    // Known before the first card shows, so the page keeps one card width while it fills.
    _legibleCardWidth = LegibleDeckCardWidth(SlotTitles(cards, gs, *_services.cards), kWidestCard);
    for (const CardRef& ref : cards) {
        auto* view = new DeckCardUI(*_services.cards, this);
        view->Init(ref, playerIdx, gs);
        _deckCards.push_back(view);
        emit cardsChanged();
        co_await NextFrame{};
        if (!self || load != _loads || !_services.Alive()) co_return;
    }
    for (const TarnCardRef& ref : tarns) {
        auto* view = new TarnCardUI(*_services.cards, this);
        view->Init(ref, gs, clan);
        _tarnCards.push_back(view);
        emit cardsChanged();
        co_await NextFrame{};
        if (!self || load != _loads || !_services.Alive()) co_return;
    }
    co_await NextFrame{};
    if (!self || load != _loads) co_return;
    _loading = false;
    emit loadingChanged();
}

Routine KTResultsDeckInfoDialogRoot::RunLoadingTicker() {
    const QPointer<KTResultsDeckInfoDialogRoot> self(this);
    _spinnerAlpha = 1;
    emit loadingChanged();
    double nextTurn = Clock() ? Clock()->time() + kSpinnerStep : 0;
    while (self && _loading && _services.Alive()) {
        if (!Clock() || Clock()->time() >= nextTurn) {
            _spinnerAngle = std::fmod(_spinnerAngle + kSpinnerDegrees, 360.0);
            nextTurn = Clock() ? Clock()->time() + kSpinnerStep : 0;
            emit loadingChanged();
        }
        co_await NextFrame{};
    }
    if (!self || !_services.Alive()) co_return;
    co_await Fade(&_spinnerAlpha, 0, 0.3);
    if (self) emit loadingChanged();
}

Routine KTResultsDeckInfoDialogRoot::Fade(double* value, double to, double seconds) {
    const QPointer<KTResultsDeckInfoDialogRoot> self(this);
    TweenRunner* tweens = _services.cards && _services.start && _services.Alive() ? _services.cards->tweens : nullptr;
    if (!tweens || seconds <= 0) {
        *value = to;
        emit fadeChanged();
        co_return;
    }
    TweenPtr tween = tweens->To([value] { return TweenValue(*value); },
                                [self, value](const TweenValue& v) {
                                    if (!self) return;
                                    *value = v.v[0];
                                    emit self->fadeChanged();
                                },
                                TweenValue(to), seconds);
    co_await tween;
}

Routine KTResultsDeckInfoDialogRoot::ShowRoutine() {
    const QPointer<KTResultsDeckInfoDialogRoot> self(this);
    co_await Fade(&_alpha, 1, kFade);
    while (self && _loading && _services.Alive()) co_await NextFrame{};
    if (!self) co_return;
    if (_deckPage)
        _firstSelection = QStringLiteral("deck");
    else
        _firstSelection = _tarnCards.empty() ? QStringLiteral("deckToggle") : QStringLiteral("tarns");
}

Routine KTResultsDeckInfoDialogRoot::HideRoutine() {
    const QPointer<KTResultsDeckInfoDialogRoot> self(this);
    HideAdvancementTooltip();
    co_await Fade(&_alpha, 0, kFade);
    if (!self) co_return;
    co_await NextFrame{};
    if (!self) co_return;
    _open = false;
    setVisible(false);
    emit openChanged();
}

void KTResultsDeckInfoDialogRoot::Close() {
    if (!_open) return;
    Play(KTSFXEvent::Click);
    Start(InputHandlerDialogRoot::Hide(), "deck details hide");
}

void KTResultsDeckInfoDialogRoot::OnDeckToggled(bool on) {
    Play(KTSFXEvent::Click);
    if (on) ShowPage(true);
}

void KTResultsDeckInfoDialogRoot::OnTarnsToggled(bool on) {
    Play(KTSFXEvent::Click);
    if (on) ShowPage(false);
}

void KTResultsDeckInfoDialogRoot::ShowPage(bool deck) {
    if (_deckPage == deck) return;
    _deckPage = deck;
    emit pageChanged();
    const int fades = ++_pageFades;
    const QPointer<KTResultsDeckInfoDialogRoot> self(this);
    // One routine for both fades: a newer page change stops this one at its next frame.
    auto both = [](KTResultsDeckInfoDialogRoot* dialog, QPointer<KTResultsDeckInfoDialogRoot> guard, int mine,
                   bool toDeck) -> Routine {
        const double start = dialog->Clock() ? dialog->Clock()->time() : 0;
        const double from[2] = {dialog->_deckAlpha, dialog->_tarnsAlpha};
        const double to[2] = {toDeck ? 1.0 : 0.0, toDeck ? 0.0 : 1.0};
        while (guard && guard->_pageFades == mine && guard->_services.Alive()) {
            const double t = dialog->Clock() ? std::min(1.0, (dialog->Clock()->time() - start) / kPageFade) : 1.0;
            const double eased = std::sin(t * std::numbers::pi / 2);  // out-sine
            dialog->_deckAlpha = from[0] + (to[0] - from[0]) * eased;
            dialog->_tarnsAlpha = from[1] + (to[1] - from[1]) * eased;
            emit dialog->fadeChanged();
            if (t >= 1.0) co_return;
            co_await NextFrame{};
        }
    };
    Start(both(this, self, fades, deck), "deck details page");
}

void KTResultsDeckInfoDialogRoot::ShowAdvancementTooltip(int advancementId) {
    _tooltipShown = false;
    if (_gameState && _services.cards && _services.Alive() && _gameState->GetAdvancementIndex().Contains(advancementId)) {
        const Advancement& adv = _gameState->GetAdvancementIndex().Get(advancementId);
        const TextLookup& texts = _services.cards->texts;
        const std::string description = adv.Data().Behaviour().LocalisedDescription(texts);
        if (!description.empty()) {
            _tooltipTitle = QString::fromStdString(adv.Data().LocalisedName(texts));
            _tooltipText = CardRichText(QString::fromStdString(description));
            _tooltipShown = true;
        }
    }
    emit tooltipChanged();
}

void KTResultsDeckInfoDialogRoot::HideAdvancementTooltip() {
    if (!_tooltipShown) return;
    _tooltipShown = false;
    emit tooltipChanged();
}

// ---- KTResultsScreenRoot ---------------------------------------------------------------------------

KTResultsScreenRoot::KTResultsScreenRoot(QQuickItem* parent) : SceneRoot(parent) {}

KTResultsScreenRoot::~KTResultsScreenRoot() = default;

QList<QObject*> KTResultsScreenRoot::RowObjects() const { return Objects(_rows); }

void KTResultsScreenRoot::Play(KTSFXEvent sound) const {
    if (_services.audio && _services.Alive()) _services.audio->TriggerEventValue(static_cast<int32_t>(sound), 0.0f, nullptr);
}

void KTResultsScreenRoot::PreGo() {
    SceneRoot::PreGo();
    if (!_servicesSet) _services = ResultsServicesOf(this);
    if (Parameter().canConvert<ResultsScreenParams>()) _params = Parameter().value<ResultsScreenParams>();
    _deckDialog = findChild<KTResultsDeckInfoDialogRoot*>();
    if (_deckDialog) _deckDialog->SetServices(_services);
}

Routine KTResultsScreenRoot::GoRoutine() {
    const GameConfig* config = _params.FinalState ? _params.FinalState->Config.get() : nullptr;
    if (config && config->GameType == eGameType::Network && _services.online && _services.Alive() &&
        _services.online->Net().InRoom()) {
        const auto role = RematchRoleOf(*config, _services.online->Identity().userId, false);
        _rematch = std::make_unique<RoomRematch>(_services.online->Net(), role != RematchRole::Spectator);
        if (_services.start) _services.start(FollowRematch(), "results rematch");
    }
    BuildRows();
    emit resultsChanged();
    // The rematch key's state and words follow the room's vote, made just now.
    emit rematchChanged();
    if (_services.start) {
        _services.start(TransitionIn(), "results transition in");
    } else {
        _intro = 1;
        emit introChanged();
    }
    co_return;
}

void KTResultsScreenRoot::BuildRows() {
    for (ResultEntry* row : _rows) row->deleteLater();
    _rows.clear();
    _results.clear();
    const GameState* gs = _params.FinalState.get();
    if (!gs || !gs->Config) {
        // A hand-over without a game: the screen still leads back to the title.
        Log::Warning("The results screen was opened without a finished game");
        _roundsText = QStringLiteral("0");
        return;
    }
    _results = Scoring::CalcResults(*gs);
    KeepLocalScore(*gs);
    _roundsText = QString::number(std::max(0, gs->Turn.RoundNum - 1));
    // A game that the round cap or a dead position ended says so beside its rounds.
    const std::string_view ending = EndingShortNote(GameEndingAfterRound(*gs));
    if (!ending.empty())
        _roundsText += QStringLiteral(" (%1)").arg(
            QString::fromUtf8(ending.data(), static_cast<qsizetype>(ending.size())));
    if (!_services.cards) return;
    uint32_t seed = 1;
    for (const PlayerResult& result : _results) {
        auto* row = new ResultEntry(*_services.cards, seed++, this);
        row->Init(result, *gs);
        row->DelegateShowPlayerDeck = [this](int seat) { OnShowPlayerDeck(seat); };
        row->DelegateShowPlayerTarns = [this](int seat) { OnShowPlayerTarns(seat); };
        _rows.push_back(row);
    }
    const auto& seats = gs->Config->Players;
    const int winner = _results.empty() ? 0 : _results.front().PlayerIdx;
    const int clan = winner < static_cast<int>(seats.size()) && seats[static_cast<std::size_t>(winner)]
                         ? seats[static_cast<std::size_t>(winner)]->ClanIdx
                         : 0;
    _winnerGlow = _services.cards->Clans().GetPlayerSpriteData(clan).GlowMiddleColour;
}

Routine KTResultsScreenRoot::TransitionIn() {
    const QPointer<KTResultsScreenRoot> self(this);
    const Time* time = _services.time;
    _intro = 0;
    emit introChanged();
    co_await WaitOn(time, kIntroDelay);
    const double start = time ? time->time() : 0;
    while (self) {
        const double t = time ? std::min(1.0, (time->time() - start) / kIntro) : 1.0;
        _intro = std::sin(t * std::numbers::pi / 2);  // out-sine
        emit introChanged();
        if (t >= 1.0) co_return;
        co_await NextFrame{};
    }
}

std::optional<PlayerResult> KTResultsScreenRoot::LocalStanding() const {
    if (!_params.FinalState || !_params.FinalState->Config) return std::nullopt;
    const GameConfig& config = *_params.FinalState->Config;
    const bool room = config.GameType == eGameType::Network && _services.online && _services.Alive();
    // A room's game: the seat of this member's online id (none for a spectator).
    const int32_t seat = room ? OnlineSeat(config, _services.online->Identity().userId)
                              : LocalResultSeat(config).value_or(-1);
    if (seat < 0) return std::nullopt;
    for (const PlayerResult& r : _results)
        if (r.PlayerIdx == seat) return r;
    return std::nullopt;
}

void KTResultsScreenRoot::KeepLocalScore(const GameState& gs) {
    // Once per finished game; a soak's computer games and a stored game shown again aside.
    if (_scoreKept || _params.Replay || !_services.scores || !_services.Alive() || (gs.Config && gs.Config->Soak())) return;
    const auto local = LocalStanding();
    if (!local || !local->Player || !local->Player->Config) return;
    _scoreKept = true;
    _services.scores->Record(LocalScore{local->Player->Config->PlayerName, local->Player->BlueVPTokens(),
                                        local->PositionIdx + 1, static_cast<int32_t>(gs.Players.size()),
                                        std::max(0, gs.Turn.RoundNum - 1)});
}

void KTResultsScreenRoot::PostAnalytics() {
    // A stored game shown again was counted when it was played.
    if (_posted || _params.Replay || !_services.pubSub || !_services.Alive()) return;
    _posted = true;
    const GameState* gs = _params.FinalState.get();
    std::optional<int32_t> winner;
    for (const PlayerResult& r : _results)
        if (r.PositionIdx == 0) {
            winner = r.PlayerIdx;
            break;
        }
    std::vector<int32_t> scores;
    if (gs)
        for (const Player& p : gs->Players) scores.push_back(p.BlueVPTokens());
    std::optional<int32_t> score, rank;
    const bool soak = gs && gs->Config && gs->Config->Soak();
    if (const auto local = LocalStanding(); local && !soak) {
        score = local->Player ? local->Player->BlueVPTokens() : 0;
        rank = local->PositionIdx + 1;
    }
    std::shared_ptr<const GameConfig> config = gs ? gs->Config : nullptr;
    _services.pubSub->Publish(KessaTarnChannels::KTC_GameEnd,
                              std::make_shared<analytics_messages::GameEndMessage>(
                                  std::move(config), TutorialType::NONE, "match_completed",
                                  static_cast<float>(_params.Duration), winner, gs ? gs->Turn.RoundNum : 0, score,
                                  rank, std::move(scores)));
}

void KTResultsScreenRoot::Exit() {
    if (_left) return;
    _left = true;
    PostAnalytics();
    // A room's game: the room and the server are left with the screen.
    if (_rematch) {
        _rematch->Detach();
        _rematch.reset();
        if (_services.online && _services.Alive()) {
            _services.online->Net().LeaveRoom();
            _services.online->Net().Disconnect();
            _services.online->Entry().Reset();
        }
    }
    if (_services.toTitle && _services.Alive()) _services.toTitle(OpenTitleDialog::Root);
}

void KTResultsScreenRoot::OnQuitPressed() {
    Play(KTSFXEvent::Click);
    Exit();
}

// Without a room (every offline game, or an online one whose room is gone) a rematch is the way
// back to the title.
void KTResultsScreenRoot::OnRematchPressed() {
    if (!RematchEnabled() && _rematch) return;
    Play(KTSFXEvent::Click);
    if (!_rematch) {
        Exit();
        return;
    }
    _rematch->Vote();
    emit rematchChanged();
}

bool KTResultsScreenRoot::RematchEnabled() const {
    return _rematch && !_left && _rematch->Current() == RoomRematch::Step::Voting && !_rematch->Spectator();
}

QString KTResultsScreenRoot::RematchText() const {
    auto text = [this](const char* key) {
        const QString k = QString::fromUtf8(key);
        FrontEnd* app = FrontEndOf(this);
        return app ? app->Text(k) : k;
    };
    if (!_rematch) return text("ui_results_rematch");
    if (_rematch->Current() != RoomRematch::Step::Voting) return text("ui_results_rematch_waiting");
    return _rematch->Spectator() ? text("ui_multiplayer_join_next_match") : text("ui_results_rematch");
}

Routine KTResultsScreenRoot::FollowRematch() {
    const QPointer<KTResultsScreenRoot> self(this);
    const Time* time = _services.time;
    const double started = time ? time->time() : 0;
    while (self && self->_rematch && !self->_left) {
        RoomRematch& rematch = *self->_rematch;
        // A spectator goes on to the next match by itself.
        if (rematch.Spectator() && rematch.Current() == RoomRematch::Step::Voting &&
            (!time || time->time() - started >= kSpectatorVoteDelay)) {
            rematch.Vote();
            emit self->rematchChanged();
        }
        if (rematch.Current() == RoomRematch::Step::ToRoom) {
            self->GoToRoom();
            co_return;
        }
        if (rematch.Current() == RoomRematch::Step::ToTitle) {
            self->Exit();
            co_return;
        }
        co_await NextFrame{};
    }
}

void KTResultsScreenRoot::GoToRoom() {
    if (_left || !_rematch) return;
    _left = true;
    PostAnalytics();
    _rematch->ReturnToRoom();
    _rematch.reset();
    if (_services.toTitle && _services.Alive()) _services.toTitle(OpenTitleDialog::Room);
}

void KTResultsScreenRoot::OnShowPlayerDeck(int playerIdx) {
    Play(KTSFXEvent::Click);
    if (_deckDialog && _params.FinalState) _deckDialog->Show(playerIdx, *_params.FinalState, true);
}

void KTResultsScreenRoot::OnShowPlayerTarns(int playerIdx) {
    Play(KTSFXEvent::Click);
    if (_deckDialog && _params.FinalState) _deckDialog->Show(playerIdx, *_params.FinalState, false);
}

}  // namespace kt
