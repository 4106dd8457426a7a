/*
 * Drives the panel between joining a room and playing in it. RunDialog registers with the room and
 * the net service and starts a watch that runs each frame. Delegate callbacks then rebuild the
 * member list, while the watch drains the chat and looks for the moment a spectator can catch up.
 * The panel ends either through Finish, which slides it out, or through a game start, which hands
 * over to the board. Both ways complete the task that RunDialog returned, and that also stops the
 * watch.
 */
#include "controller/game_runner.h"  // first: the rules headers before Qt's

#include "app/room_setup.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>
#include <chrono>

#include "app/chat_overlay.h"
#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/online_play.h"
#include "engine/log.h"
#include "online/online_game_config.h"
#include "online/spectator_catch_up.h"
#include "ui/framework/curtains.h"
#include "social/invites.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

namespace kt {

KTMultiplayerConfigSceneRoot::~KTMultiplayerConfigSceneRoot() { Detach(); }

OnlinePlay* KTMultiplayerConfigSceneRoot::Online() const { return App() ? App()->online : nullptr; }

QString KTMultiplayerConfigSceneRoot::Tr(const QString& key) const { return App() ? App()->Text(key) : key; }

std::shared_ptr<AsyncTask<void>> KTMultiplayerConfigSceneRoot::RunDialog(TetherRoom& room) {
    // Completing the earlier task releases whoever waits on it and ends the earlier watch, so two
    // watches do not run side by side.
    if (_result && !_result->IsComplete()) _result->Complete();
    _result = std::make_shared<AsyncTask<void>>();
    OnlinePlay* online = Online();
    // The room's chat goes on from the game before, if there was one.
    _chat = online ? &online->Chat().Log() : nullptr;
    _chatSerial = 0;
    // The catch-up starts afresh here. A hold time left from an earlier room could make a queue of
    // the same length look quiet at once, and a set _catchingUp would make OnGameStarted ignore
    // the start.
    _catchingUp = false;
    _heldSeen = 0;
    _heldSince.reset();
    _firstHeld = 0;
    _notice.clear();
    // The chat is part of this panel, open while it shows.
    if (_chat) _chat->SetShown(true);
    Attach(&room);
    // Back in a room after a game (a rematch): its computer seats are as they were.
    if (const auto& options = room.LastGameConfigOptions()) ReadComputerSeats(*options);
    // The flag keeps a second RunDialog, with no Detach in between, from registering twice with
    // the net service.
    if (online && !_listening) {
        online->Net().AddDelegate(this);
        _listening = true;
    }
    RebuildMembers();
    RebuildChat();
    if (App() && App()->host) {
        App()->host->routines().Start(this, SlideIn(), "RoomShow");
        App()->host->routines().Start(this, WatchRoutine(), "RoomWatch");
    }
    return _result;
}

// Attaching the same room again changes nothing, so RoomJoined may repeat the room RunDialog was
// given without a second registration.
void KTMultiplayerConfigSceneRoot::Attach(TetherRoom* room) {
    if (_room == room) return;
    if (_room) _room->RemoveDelegate(this);
    _room = room;
    if (_room) _room->AddDelegate(this);
    emit roomChanged();
}

// A second call finds no room and no listening flag and does nothing, so Finish, a game start and
// the destructor can each call it.
void KTMultiplayerConfigSceneRoot::Detach() {
    // The net service owns the room and may have let it go already (a room left, the service
    // gone before the scene at exit): a room that is no longer its current one holds no delegates.
    OnlinePlay* online = Online();
    if (_room && online && online->Net().CurrentRoom() == _room) _room->RemoveDelegate(this);
    _room = nullptr;
    if (_listening && online) online->Net().RemoveDelegate(this);
    _listening = false;
}

// One ending can arrive by more than one route, such as LeaveRoom and RoomExited. The check on the
// task keeps it from being completed twice, and the slide-out starts only while the panel shows.
void KTMultiplayerConfigSceneRoot::Finish() {
    Detach();
    if (_result && !_result->IsComplete()) _result->Complete();
    if (IsShown() && App() && App()->host) App()->host->routines().Start(this, SlideOut(), "RoomHide");
}

QString KTMultiplayerConfigSceneRoot::RoomKey() const {
    return _room ? QString::fromStdString(_room->Service().name) : QString();
}

bool KTMultiplayerConfigSceneRoot::PrivateRoom() const { return _room && _room->IsPrivate(); }

bool KTMultiplayerConfigSceneRoot::Ready() const {
    const KTNetRoomMember* local = _room ? _room->GetLocalPlayer() : nullptr;
    return local && local->Ready;
}

bool KTMultiplayerConfigSceneRoot::Spectator() const {
    const KTNetRoomMember* local = _room ? _room->GetLocalPlayer() : nullptr;
    return local && local->IsSpectator();
}

bool KTMultiplayerConfigSceneRoot::Leader() const { return _room && _room->IsLocalLeader(); }

QString KTMultiplayerConfigSceneRoot::Unread() const { return _chat ? QString::fromStdString(_chat->UnreadBadge()) : QString(); }

// Replaces the whole list rather than patching it; without a room or a chat, which supplies the
// display names, it becomes empty. The signal also refreshes the properties computed from the
// members, such as canStart.
void KTMultiplayerConfigSceneRoot::RebuildMembers() {
    QVariantList list;
    if (_room && _chat) {
        for (const KTNetRoomMember& m : _room->CurrentState().Members) {
            QVariantMap e;
            e["name"] = QString::fromStdString(_chat->DisplayName(m));
            e["spectator"] = m.IsSpectator();
            e["ready"] = m.Ready;
            e["leader"] = _room->IsLeader(m.Id);
            e["local"] = _room->IsPlayerLocal(m.Id);
            list.push_back(e);
        }
    }
    _members = list;
    emit roomChanged();
}

// The watch calls this each frame, so the log's serial decides whether there is work: an unchanged
// serial means no rebuild and no signal.
void KTMultiplayerConfigSceneRoot::RebuildChat() {
    if (!_chat || _chat->Serial() == _chatSerial) return;
    _chatSerial = _chat->Serial();
    _chatLines = ChatLineItems(*_chat, [this](const QString& key) { return Tr(key); });
    emit chatChanged();
}

Routine KTMultiplayerConfigSceneRoot::WatchRoutine() {
    // The routine keeps its own copy of the task. When RunDialog installs a new one, this loop
    // still sees its own completed and ends instead of carrying on with the new one.
    const auto result = _result;
    while (result && !result->IsComplete()) {
        // An invite to the room already joined has nothing left to do.
        if (FrontEnd* app = App(); app && app->invites && _room)
            if (const auto& pending = app->invites->PeekInvite(); pending && *pending == _room->Service().name)
                app->invites->ClaimInvite();
        // The drain comes before the rebuild so that any lines it adds show in the same frame. A
        // catch-up that completes the task ends the loop at its next check.
        if (OnlinePlay* online = Online()) online->Chat().Drain();
        RebuildChat();
        CatchUpWhenReady();
        co_await NextFrame{};
    }
}

int KTMultiplayerConfigSceneRoot::PlayerCount() const { return _room ? _room->CurrentState().PlayerCount() : 0; }

// Computers share the seats with players: at a limit of four, three players and one computer give
// 3 + 1 = 4, so no more can be added.
bool KTMultiplayerConfigSceneRoot::CanAddComputer() const {
    return Leader() && PlayerCount() + _computerSeats < static_cast<int>(kMaxOnlineSeats);
}

// One ready player and one computer make 1 + 1 = 2 seats, enough to start. Spectators hold nothing
// up, but a leader who plays must be ready too. _starting blocks a second start while the first is
// under way.
bool KTMultiplayerConfigSceneRoot::CanStart() const {
    if (!Leader() || _starting || !_room) return false;
    const int seats = PlayerCount() + _computerSeats;
    if (seats < 2 || seats > static_cast<int>(kMaxOnlineSeats)) return false;
    const auto& members = _room->CurrentState().Members;
    return std::all_of(members.begin(), members.end(),
                       [](const KTNetRoomMember& m) { return m.IsSpectator() || m.Ready; });
}

void KTMultiplayerConfigSceneRoot::AddComputerSeat() {
    if (!CanAddComputer()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    ++_computerSeats;
    Json options = Json::object();
    // The message carries the total, not the change, so a member who missed an earlier one is
    // right again after the next.
    options["computerSeats"] = _computerSeats;
    _room->SendGameConfigOptions(options);
    emit roomChanged();
}

void KTMultiplayerConfigSceneRoot::RemoveComputerSeat() {
    if (!Leader() || _computerSeats == 0) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    --_computerSeats;
    Json options = Json::object();
    options["computerSeats"] = _computerSeats;
    _room->SendGameConfigOptions(options);
    emit roomChanged();
}

void KTMultiplayerConfigSceneRoot::OnGameOptionsSynced(const Json& options) {
    // Another member's word on the seats; the leader's own count stands.
    if (!Leader()) ReadComputerSeats(options);
}

void KTMultiplayerConfigSceneRoot::ReadComputerSeats(const Json& options) {
    if (!options.is_object()) return;
    const auto it = options.find("computerSeats");
    if (it == options.end() || !it->is_number_integer()) return;
    // The clamp works on 64 bits before the cast: 4294967298 becomes the seat limit, where casting
    // first would cut it to 2. A negative count becomes 0.
    _computerSeats = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, kMaxOnlineSeats));
    emit roomChanged();
}

int32_t KTMultiplayerConfigSceneRoot::NextSeed(std::optional<int32_t> fixed) {
    if (fixed) return *fixed;
    // The mask keeps the low 31 bits, so a seed from the clock is never negative; a fixed seed
    // passes through unchanged.
    return static_cast<int32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
}

void KTMultiplayerConfigSceneRoot::StartGame() {
    if (!CanStart() || !_chat) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    GameStartEvent start;
    start.seed = NextSeed(App() ? App()->gameSeed : std::nullopt);
    start.turnTimeLimit = Online() ? Online()->Net().Networking().OnlineTurnTimeLimit : 60;
    // The three lists run in parallel: index i in seats, names and levels is the same seat.
    // Players come first, in member order, and computers follow with an empty id.
    for (const KTNetRoomMember& m : _room->CurrentState().Members) {
        if (m.IsSpectator()) continue;
        start.seats.push_back(m.Id);
        start.names.push_back(_chat->DisplayName(m));
        start.levels.push_back(0);
    }
    for (int i = 0; i < _computerSeats; ++i) {
        start.seats.emplace_back();
        // The size already counts the seat just added, so after two players the first computer is
        // numbered 3.
        start.names.push_back(Tr(QStringLiteral("gameconfig_ai")).toStdString() + " " +
                              std::to_string(start.seats.size()));
        start.levels.push_back(static_cast<int32_t>(AIDifficulty::Easy));
    }
    // Set before the send, so CanStart already refuses if the start event comes back during the
    // call. The leader's own board opens from OnGameStarted as well, not from here.
    _starting = true;
    emit roomChanged();
    _room->StartGame(start, start.seats);
}

void KTMultiplayerConfigSceneRoot::OnGameStarted(const GameStartEvent& start) {
    FrontEnd* app = App();
    OnlinePlay* online = Online();
    // A spectator's catch-up seats its game itself.
    if (!app || !online || !_room || _catchingUp) return;
    std::shared_ptr<GameConfig> config;
    try {
        config = OnlineGameConfig(start, online->Net().Networking());
    } catch (const OnlineStartRefused& refused) {
        Log::Warning(std::string("The room's game cannot start: ") + refused.what());
        // A refused start leaves the panel open and attached, and clearing the flag lets the
        // leader try again.
        _starting = false;
        _notice = Tr(QStringLiteral("ui_load_game_error"));
        emit roomChanged();
        return;
    }
    // The room keeps this game; its chat carries over to the board, naming the seats.
    if (_chat) _chat->SetSeats(config->Players);
    const std::string history = ChatHistory();
    // Detaching first keeps room callbacks from reaching this panel while the board takes over.
    // Finish is not used because the curtains make the change and no slide-out is wanted.
    Detach();
    if (_result && !_result->IsComplete()) _result->Complete();
    if (app->curtains)
        app->curtains->ChangeSceneT(KTGameSceneRoot::RootName(), QVariant::fromValue(GameParams::ForRoom(config, history)));
}

std::string KTMultiplayerConfigSceneRoot::ChatHistory() const {
    std::string history;
    if (_chat)
        for (const ChatLine& l : _chat->Lines()) history += (l.name.empty() ? "" : l.name + ": ") + l.text + "\n";
    return history;
}

// The server streams the room's cache after the join at the reader's pace: the catch-up waits
// for the start and for the events to stop coming a moment (at most a few seconds; what comes
// later is played live all the same).
void KTMultiplayerConfigSceneRoot::CatchUpWhenReady() {
    FrontEnd* app = App();
    OnlinePlay* online = Online();
    if (!app || !online || !_room || _catchingUp || _room->SpectatorReady || !Spectator()) return;
    const double now = online->Now();
    // A change in the queue's length restarts the quiet time and returns, so the limits below are
    // weighed only on a call that finds the length unchanged. _firstHeld is set once and stays.
    if (!_heldSince || _room->SpectatorMessageQueue.size() != _heldSeen) {
        if (!_heldSince) _firstHeld = now;
        _heldSeen = _room->SpectatorMessageQueue.size();
        _heldSince = now;
        return;
    }
    constexpr double kQuietSeconds = 0.3, kLongestWait = 5.0;
    // First seen at 10.0 and last grown at 10.2, the queue passes at about 10.5. Last grown at
    // 14.9, it passes at 15.0, since five seconds have gone by in all. Until the game's start is
    // held, neither limit applies.
    if (!HoldsGameStart(*_room) || (now - *_heldSince < kQuietSeconds && now - _firstHeld < kLongestWait)) return;
    // From here OnGameStarted returns early, so the game is not opened twice. After a failed
    // restore the flag stays set, and no new try is made until the next RunDialog.
    _catchingUp = true;
    _notice = Tr(QStringLiteral("ui_multiplayer_spectator_catching_up"));
    emit roomChanged();
    const SpectatorCatchUp up = CatchUpSpectator(*_room, online->Net().Networking());
    online->Chat().Drain();
    if (!up.state) {
        Log::Warning("The watched game cannot be shown: " + up.problem);
        _notice = Tr(QStringLiteral("ui_load_game_error"));
        emit roomChanged();
        return;
    }
    Log::Info("A spectator caught up: " + std::to_string(up.logged) + " actions restored, " +
              std::to_string(up.leftQueued) + " left to play live");
    if (_chat) _chat->SetSeats(up.state->Config->Players);
    GameParams params = GameParams::ForState(up.state, true);
    params.ChatHistory = ChatHistory();
    Detach();
    if (_result && !_result->IsComplete()) _result->Complete();
    if (app->curtains) app->curtains->ChangeSceneT(KTGameSceneRoot::RootName(), QVariant::fromValue(params));
}

void KTMultiplayerConfigSceneRoot::ToggleReady() {
    OnlinePlay* online = Online();
    if (!online || !_room || Spectator()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    // No signal is sent here: the ready mark is read from the room's member state, and the panel
    // refreshes when a member callback arrives.
    online->Net().SetSelfReady(!Ready());
}

void KTMultiplayerConfigSceneRoot::TogglePrivate() {
    if (!Leader() || !_room) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    _room->SetPrivate(!_room->IsPrivate());
    emit roomChanged();
}

void KTMultiplayerConfigSceneRoot::SendChat(const QString& text) {
    if (OnlinePlay* online = Online(); online && _room) online->Chat().Send(text.toStdString(), -1);
}

void KTMultiplayerConfigSceneRoot::ShowChat(bool shown) {
    if (!_chat) return;
    _chat->SetShown(shown);
    emit chatChanged();
}

void KTMultiplayerConfigSceneRoot::LeaveRoom() {
    if (!IsShown()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    // The room is left before Finish, so Detach may find it no longer current and then leaves it
    // untouched. Calling Finish here too means closing does not depend on RoomExited being called.
    if (OnlinePlay* online = Online()) online->Net().LeaveRoom();
    Finish();
}

void KTMultiplayerConfigSceneRoot::OnStatusChanged(OnlineStatus status) {
    // Other statuses keep the panel up, so a rejoin can still hand over its new room through
    // RoomJoined.
    if (status == OnlineStatus::Offline) Finish();
}

// A rejoin makes a new room object: the panel follows it.
void KTMultiplayerConfigSceneRoot::RoomJoined(TetherRoom& room) {
    Attach(&room);
    RebuildMembers();
}

void KTMultiplayerConfigSceneRoot::RoomExited() { Finish(); }

void KTMultiplayerConfigSceneRoot::OnMemberList(const std::vector<KTNetRoomMember>&) { RebuildMembers(); }

// The chat's system lines of these come from the room's chat itself.
void KTMultiplayerConfigSceneRoot::OnMemberJoined(const KTNetRoomMember&) { RebuildMembers(); }

void KTMultiplayerConfigSceneRoot::OnMemberLeft(const KTNetRoomMember&) { RebuildMembers(); }

void KTMultiplayerConfigSceneRoot::OnRematchRequest(const std::string&) {}

}  // namespace kt
