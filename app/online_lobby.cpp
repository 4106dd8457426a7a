/*
 * Runs the online lobby: RunDialog opens it and returns a task that Finish settles, with the
 * joined room or as cancelled. While that task is open, WatchRoutine calls Follow each frame to
 * copy the room model into the list the layout shows, and drops a notice when its time is up. Each
 * way into a room sets _joining before it calls the network, and the answer comes back through
 * RoomJoined, RoomJoinError or OnStatusChanged, which clear it.
 */
#include "controller/game_runner.h"  // first: the rules headers before Qt's

#include "app/online_lobby.h"

#include <QVariantMap>

#include <algorithm>

#include "app/general_dialogs.h"
#include "app/online_play.h"
#include "engine/log.h"
#include "foundation/chat_filter.h"
#include "social/invites.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"

namespace kt {

// The network layer holds this screen as a delegate, so it has to be taken off before it dies.
KTOnlineLobbySceneRoot::~KTOnlineLobbySceneRoot() { Unlisten(); }

OnlinePlay* KTOnlineLobbySceneRoot::Online() const { return App() ? App()->online : nullptr; }

QString KTOnlineLobbySceneRoot::Tr(const QString& key) const { return App() ? App()->Text(key) : key; }

// Gives the text key of the first rule broken, or an empty string when the key may be used. Length
// counts bytes, so a letter outside ASCII takes up more than one.
std::string KTOnlineLobbySceneRoot::KeyProblem(const std::string& key, bool filterOn) {
    if (key.empty()) return "ui_enter_roomname_prompt";
    if (key.size() > static_cast<std::size_t>(kMaxKeyLength) || !IsWellFormedRoomKey(key))
        return "ui_multiplayer_key_refused";
    if (filterOn && !ChatFilter::IsSafe(key)) return "ui_multiplayer_key_not_allowed";
    return {};
}

std::shared_ptr<AsyncTask<TetherRoom*>> KTOnlineLobbySceneRoot::RunDialog() {
    // A caller still waiting on an earlier run is answered before its task is replaced.
    if (_result && !_result->IsComplete()) _result->Cancel();
    _result = std::make_shared<AsyncTask<TetherRoom*>>();
    _joining = false;
    OnlinePlay* online = Online();
    if (!online || online->Net().GetStatus() != OnlineStatus::Online) {
        // Nothing to show without the server: the caller is answered at once, never left waiting.
        _result->Cancel();
        return _result;
    }
    if (!_listening) {
        online->Net().AddDelegate(this);
        _listening = true;
    }
    // An earlier visit may have left the type at Spectator, which SpectateRoutine sets, so each
    // opening starts as a player who isn't ready.
    online->Net().SetLocalMemberType(NetMemberType::Player);
    online->Net().SetSelfReady(false);
    online->RefreshRooms();
    Follow();
    emit statusChanged();
    if (App() && App()->host) {
        App()->host->routines().Start(this, SlideIn(), "LobbyShow");
        App()->host->routines().Start(this, WatchRoutine(), "LobbyWatch");
    }
    return _result;
}

void KTOnlineLobbySceneRoot::Unlisten() {
    if (_listening)
        if (OnlinePlay* online = Online()) online->Net().RemoveDelegate(this);
    _listening = false;
}

// A null room means none was joined. The delegate is removed before the task is settled, so the
// caller is answered by a dialog that no longer listens; a task already settled is left as it is.
void KTOnlineLobbySceneRoot::Finish(TetherRoom* room) {
    Unlisten();
    if (_result && !_result->IsComplete()) {
        if (room) _result->Complete(room);
        else _result->Cancel();
    }
    if (IsShown() && App() && App()->host) App()->host->routines().Start(this, SlideOut(), "LobbyHide");
}

bool KTOnlineLobbySceneRoot::NoRooms() const {
    OnlinePlay* online = Online();
    return !online || online->Rooms().Empty();
}

bool KTOnlineLobbySceneRoot::IsOnline() const {
    OnlinePlay* online = Online();
    return online && online->Net().GetStatus() == OnlineStatus::Online;
}

void KTOnlineLobbySceneRoot::SetRoomKey(const QString& key) {
    if (key == _roomKey) return;
    _roomKey = key;
    emit roomKeyChanged();
}

void KTOnlineLobbySceneRoot::ShowNotice(const QString& text) {
    _notice = text;
    OnlinePlay* online = Online();
    // While a notice is up, JoinRoom and the two create methods refuse; WatchRoutine clears it
    // once Now() reaches this time.
    _noticeUntil = (online ? online->Now() : 0) + kNoticeSeconds;
    emit noticeChanged();
}

// The shown list follows the model, and the fades each frame while any entry fades.
void KTOnlineLobbySceneRoot::Follow() {
    OnlinePlay* online = Online();
    if (!online) return;
    const double now = online->Now();
    online->Rooms().Tick(now);
    const auto& entries = online->Rooms().Entries();
    // The 0.05 seconds past the fade leave room for another rebuild, so the last opacity sent is
    // the final one.
    const bool fading = std::any_of(entries.begin(), entries.end(), [&](const LobbyEntry& e) {
        return now - e.since < LobbyRooms::kFadeSeconds + 0.05;
    });
    // Skips the rebuild when no entry fades, the model's serial is unchanged and both lists agree
    // on being empty or not. The last test catches a first fill whose serial happens to equal the
    // stored one.
    if (!fading && online->Rooms().Serial() == _roomsSerial && !_roomsShown.isEmpty() == !entries.empty()) return;
    _roomsSerial = online->Rooms().Serial();
    QVariantList list;
    for (const LobbyEntry& e : entries) {
        QVariantMap m;
        m["name"] = QString::fromStdString(e.room.Name);
        m["shownName"] = QString::fromStdString(e.shownName);
        m["started"] = e.started;
        m["closing"] = e.closing;
        m["clickable"] = e.clickable && !_joining;
        m["opacity"] = e.Opacity(now);
        // Closing wins over started; an open room with 2 players and 4 places shows "2/4 >".
        m["flags"] = e.closing   ? Tr(QStringLiteral("ui_multiplayer_room_closed"))
                     : e.started ? Tr(QStringLiteral("ui_multiplayer_room_playing"))
                                 : QStringLiteral("%1/%2 >").arg(e.players).arg(e.places);
        list.push_back(m);
    }
    _roomsShown = list;
    emit roomsChanged();
}

Routine KTOnlineLobbySceneRoot::WatchRoutine() {
    // A copy of this run's task: a new RunDialog may replace _result, and this loop must end with
    // its own.
    const auto result = _result;
    while (result && !result->IsComplete()) {
        Follow();
        OnlinePlay* online = Online();
        if (online && !_notice.isEmpty() && online->Now() >= _noticeUntil) {
            _notice.clear();
            emit noticeChanged();
        }
        co_await NextFrame{};
    }
}

std::string KTOnlineLobbySceneRoot::TypedKey() const { return _roomKey.trimmed().toStdString(); }

void KTOnlineLobbySceneRoot::Join(const std::string& key) {
    OnlinePlay* online = Online();
    if (!online || _joining) return;
    // Set before the network call, so an answer that arrives during the call clears the flag and
    // isn't overwritten.
    _joining = true;
    emit statusChanged();
    online->Net().CreateOrJoinPublicRoom(key);
}

void KTOnlineLobbySceneRoot::JoinTypedKey() {
    OnlinePlay* online = Online();
    if (!online || _joining || _asking || !IsOnline()) return;
    const std::string key = TypedKey();
    if (const std::string problem = KeyProblem(key, online->FilterOn()); !problem.empty()) {
        ShowNotice(Tr(QString::fromStdString(problem)));
        return;
    }
    if (App()) App()->Play(KTSFXEvent::Click);
    const LobbyEntry* listed = online->Rooms().Find(key);
    // A listed game already under way is entered as a spectator, after a question; a key that
    // isn't listed goes straight to Join.
    if (listed && listed->started) {
        App()->host->routines().Start(this, SpectateRoutine(key), "LobbySpectate");
        return;
    }
    Join(key);
}

void KTOnlineLobbySceneRoot::JoinRoom(const QString& name) {
    if (!_notice.isEmpty() || _joining || _asking) return;
    // A key typed in the field wins over the room clicked.
    if (_roomKey.trimmed().isEmpty()) SetRoomKey(name);
    // Takes the typed-key path, so a clicked room meets the same key checks and the same spectator
    // question.
    JoinTypedKey();
}

void KTOnlineLobbySceneRoot::CreatePublicRoom() {
    OnlinePlay* online = Online();
    if (!online || _joining || _asking || !_notice.isEmpty() || !IsOnline()) return;
    const std::string name = TypedKey();
    if (const std::string problem = KeyProblem(name, online->FilterOn()); !problem.empty()) {
        ShowNotice(Tr(QString::fromStdString(problem)));
        return;
    }
    if (App()) App()->Play(KTSFXEvent::Click);
    _joining = true;
    emit statusChanged();
    online->Net().CreateAndJoinPublicRoom(name);
}

void KTOnlineLobbySceneRoot::JoinInvited(const std::string& key) {
    OnlinePlay* online = Online();
    if (!online || _joining || !IsOnline()) return;
    // With the filter on, a key it would change is not joined from a link either.
    if (const std::string problem = KeyProblem(key, online->FilterOn()); !problem.empty()) {
        ShowNotice(Tr(QString::fromStdString(problem)));
        return;
    }
    _joining = true;
    emit statusChanged();
    online->Net().JoinPrivateRoom(key);
}

// Takes no name from the field, so there is no key to check.
void KTOnlineLobbySceneRoot::CreatePrivateRoom() {
    OnlinePlay* online = Online();
    if (!online || _joining || _asking || !_notice.isEmpty() || !IsOnline()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    _joining = true;
    emit statusChanged();
    online->Net().CreateAndJoinPrivateRoom();
}

// The key is taken by value: the routine outlives JoinTypedKey, whose local string is gone by the
// time the question is answered.
Routine KTOnlineLobbySceneRoot::SpectateRoutine(std::string key) {
    FrontEnd* app = App();
    _asking = true;
    auto yes = std::make_shared<bool>(false);
    co_await AskWoodQuestion(app, Tr(QStringLiteral("ui_multiplayer_spectator_warning_title")),
                             Tr(QStringLiteral("ui_multiplayer_spectator_warning_message")), yes);
    _asking = false;
    OnlinePlay* online = Online();
    if (!*yes || !online) co_return;
    // Must come before Join, which sends the request.
    online->Net().SetLocalMemberType(NetMemberType::Spectator);
    Join(key);
}

void KTOnlineLobbySceneRoot::RefreshRoomData() {
    if (OnlinePlay* online = Online()) online->RefreshRooms();
    Follow();
}

void KTOnlineLobbySceneRoot::ExitDialog() {
    if (!IsShown()) return;
    if (App()) App()->Play(KTSFXEvent::Click);
    Finish(nullptr);
}

void KTOnlineLobbySceneRoot::OnStatusChanged(OnlineStatus status) {
    emit statusChanged();
    if (status == OnlineStatus::Offline) {
        _joining = false;
        ShowNotice(Tr(QStringLiteral("error_network_connection_lost")));
        Finish(nullptr);
    }
}

QString KTOnlineLobbySceneRoot::ErrorText(int32_t error) const {
    const QString key = QString::fromStdString(NetErrors::TextKey(error));
    const QString text = Tr(key);
    return text == key ? Tr(QStringLiteral("TBN_unknown_error")) : text;
}

// The dialog stays open for another try. The type goes back to Player, as a failed attempt to
// watch would otherwise make the next join a spectator's.
void KTOnlineLobbySceneRoot::RoomJoinError(int32_t error, const std::string& message) {
    Log::Warning("Room join error: " + std::to_string(error) + " " + message);
    _joining = false;
    if (OnlinePlay* online = Online()) online->Net().SetLocalMemberType(NetMemberType::Player);
    emit statusChanged();
    ShowNotice(ErrorText(error));
}

// The task carries the room's address, so the room must live as long as the caller uses it.
void KTOnlineLobbySceneRoot::RoomJoined(TetherRoom& room) {
    _joining = false;
    emit statusChanged();
    Finish(&room);
}

void KTOnlineLobbySceneRoot::OnRoomListUpdated() {
    RefreshRoomData();
}

void KTOnlineLobbySceneRoot::NetLog(int32_t error, NotificationPriority) {
    ShowNotice(ErrorText(error));
}

}  // namespace kt
