// The game-mode menu's online entry against a real room server: the lobby and the rooms other
// members made, keys refused with their reason, a room joined with its members and chat, and the
// ways back; a server that cannot be reached says so and leaves the menu usable.

#include "app/tests/game_flow_fixture.h"  // first: the rules headers before Qt's
#include "rules/scoring.h"

#include <QTest>
#include <QThread>

#include "app/chat_overlay.h"
#include "app/online_lobby.h"
#include "app/online_play.h"
#include "app/results_screen.h"
#include "app/room_setup.h"
#include "server/testing/test_server.h"

namespace kt::testing {
namespace {

using roomserver::testing::TestServer;

class OnlineFlowTest : public GameFlowTest {
protected:
    // The network runs in real time beside the hand-stepped frames: each frame gives it a few
    // milliseconds, and the limit is in frames (several minutes of the screens' clock).
    bool NetUntil(const std::function<bool()>& done, int frames = 20000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            host.Step();
            QThread::msleep(2);
        }
        return done();
    }
    KTGameModeSelectDialogRoot* OpenMenuOn(uint16_t port) {
        platform.serverAddress = "ws://127.0.0.1:" + std::to_string(port);
        return OpenGameModeMenu();
    }
    // Another member, polled with the program's frames.
    std::unique_ptr<TetherNetService> Member(uint16_t port, const std::string& id, const std::string& name) {
        auto m = std::make_unique<TetherNetService>(NetServiceSettings{"127.0.0.1", port, {}, nullptr});
        m->Initialize(*context->runner);
        m->Connect(id, name, context->online->Identity().onlineVersion);
        return m;
    }
    // The program online, in the private room it made and leads (null when it did not get there).
    KTMultiplayerConfigSceneRoot* OwnPrivateRoomOn(uint16_t port) {
        KTGameModeSelectDialogRoot* menu = OpenMenuOn(port);
        if (!menu) return nullptr;
        menu->MultiplayerPressed();
        if (!NetUntil([&] { return menu->Lobby() && menu->Lobby()->IsShown(); })) return nullptr;
        menu->Lobby()->CreatePrivateRoom();
        KTMultiplayerConfigSceneRoot* room = nullptr;
        const bool there = NetUntil([&] {
            room = menu->RoomSetup();
            return room && room->IsShown() && room->Leader();
        });
        return there ? room : nullptr;
    }
    // Mirela, in the public room she made.
    std::unique_ptr<TetherNetService> MemberInPublicRoom(uint16_t port, const std::string& room) {
        auto m = Member(port, "mirela-id", "Mirela");
        EXPECT_TRUE(NetUntil([&] { return m->InLobby(); }));
        m->CreateAndJoinPublicRoom(room);
        EXPECT_TRUE(NetUntil([&] { return m->CurrentRoom() != nullptr; }));
        return m;
    }
};

TEST_F(OnlineFlowTest, TheMenuReachesTheLobbyJoinsARoomChatsAndComesBack) {
    TestServer server;
    KTGameModeSelectDialogRoot* menu = OpenMenuOn(server.Port());
    ASSERT_TRUE(menu);
    auto mirela = MemberInPublicRoom(server.Port(), "Tarnwood");
    ASSERT_TRUE(mirela->CurrentRoom());

    menu->MultiplayerPressed();
    EXPECT_TRUE(menu->Busy());
    KTOnlineLobbySceneRoot* lobby = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        lobby = menu->Lobby();
        return lobby && lobby->IsShown() && lobby->Rooms().size() == 1;
    }));
    EXPECT_EQ(lobby->Rooms()[0].toMap()["name"].toString(), "Tarnwood");
    EXPECT_EQ(lobby->Rooms()[0].toMap()["flags"].toString(), "1/4 >");

    // Keys are checked before anything is sent.
    struct Refused {
        const char* key;
        const char* reason;
    };
    for (const Refused& r : {Refused{"two words", "ui_multiplayer_key_refused"},
                             Refused{"<b>x</b>", "ui_multiplayer_key_refused"},
                             Refused{"twenty_one_characters", "ui_multiplayer_key_refused"}}) {
        SCOPED_TRACE(r.key);
        lobby->SetRoomKey(QString::fromUtf8(r.key));
        lobby->JoinTypedKey();
        EXPECT_EQ(lobby->Notice(), context->Text(r.reason));
        EXPECT_FALSE(lobby->Joining());
    }
    lobby->SetRoomKey({});
    host.Steps(int(KTOnlineLobbySceneRoot::kNoticeSeconds * 60) + 2);
    EXPECT_TRUE(lobby->Notice().isEmpty());

    lobby->JoinRoom(QStringLiteral("Tarnwood"));
    KTMultiplayerConfigSceneRoot* room = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        room = menu->RoomSetup();
        return room && room->IsShown() && room->Members().size() == 2;
    }));
    EXPECT_EQ(room->RoomKey(), "Tarnwood");
    EXPECT_FALSE(room->Leader());
    mirela->CurrentRoom()->SendChat(protocol::kGameChat, NetChat("<b>welcome</b>", 0, 0));
    room->SendChat(QStringLiteral("<color=red>hello</color>"));
    ASSERT_TRUE(NetUntil([&] { return room->ChatLines().size() >= 4; }));  // two joins, two lines
    const auto& lines = room->Chat()->Lines();
    auto line = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const ChatLine& l) { return l.text == text; });
    };
    ASSERT_NE(line("<b>welcome</b>"), lines.end()) << "shown as typed, as plain text";
    EXPECT_EQ(line("<b>welcome</b>")->name, "Mirela");
    ASSERT_NE(line("hello"), lines.end()) << "a typed colour tag is taken out";
    EXPECT_EQ(line("hello")->name, context->online->Identity().userName);

    room->ToggleReady();
    ASSERT_TRUE(NetUntil([&] { return room->Ready(); }));

    room->LeaveRoom();
    ASSERT_TRUE(NetUntil([&] { return !room->IsShown() && lobby->IsShown(); }));
    lobby->ExitDialog();
    ASSERT_TRUE(NetUntil([&] { return menu->IsShown() && !menu->Busy(); }));
    EXPECT_TRUE(NetUntil([&] { return context->online->Net().GetStatus() == OnlineStatus::Offline; }))
        << "leaving the lobby leaves the server";
}

// An invite link pending at the title goes online by itself and into that room; a key no room
// has is refused (an invite never makes a room), and the lobby says so.
TEST_F(OnlineFlowTest, AnInviteAtTheTitleJoinsItsRoomOnly) {
    TestServer server;
    KTGameModeSelectDialogRoot* menu = OpenMenuOn(server.Port());
    ASSERT_TRUE(menu);
    auto mirela = Member(server.Port(), "mirela-id", "Mirela");
    ASSERT_TRUE(NetUntil([&] { return mirela->InLobby(); }));
    mirela->CreateAndJoinPrivateRoom();
    ASSERT_TRUE(NetUntil([&] { return mirela->CurrentRoom() != nullptr; }));
    const std::string key = mirela->CurrentRoom()->Service().name;

    context->invites->AddInvite(key);
    KTMultiplayerConfigSceneRoot* room = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        room = menu->RoomSetup();
        return room && room->IsShown() && room->Members().size() == 2;
    }));
    EXPECT_EQ(room->RoomKey().toStdString(), key);
    EXPECT_TRUE(room->PrivateRoom());
    EXPECT_FALSE(context->invites->InviteAvailable());
    // The same invite again, while in its room, is taken silently.
    context->invites->AddInvite(key);
    host.Steps(3);
    EXPECT_FALSE(context->invites->InviteAvailable());
    EXPECT_TRUE(room->IsShown());

    room->LeaveRoom();
    KTOnlineLobbySceneRoot* lobby = menu->Lobby();
    ASSERT_TRUE(NetUntil([&] { return lobby->IsShown() && !lobby->Joining(); }));
    lobby->ExitDialog();
    ASSERT_TRUE(NetUntil([&] { return !menu->Busy(); }));
    context->invites->AddInvite("NoSuchRoom");
    ASSERT_TRUE(NetUntil([&] { return lobby->IsShown() && !lobby->Joining() && !lobby->Notice().isEmpty(); }));
    EXPECT_EQ(lobby->Notice(), context->Text("tether_error_32758"));
    EXPECT_FALSE(room->IsShown());
    EXPECT_EQ(server.Stats().rooms, 1u) << "no room was made for the link";
}

TEST_F(OnlineFlowTest, TheLeaderAddsAComputerSeatAndStartsOnceEveryPlayerIsReady) {
    TestServer server;
    KTMultiplayerConfigSceneRoot* room = OwnPrivateRoomOn(server.Port());
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->PrivateRoom());
    auto mirela = Member(server.Port(), "mirela-id", "Mirela");
    ASSERT_TRUE(NetUntil([&] { return mirela->InLobby(); }));
    // The leader lists the room in the lobby, where Mirela finds it, and hides it again.
    room->TogglePrivate();
    EXPECT_FALSE(room->PrivateRoom());
    auto listed = [&] {
        const auto& rooms = mirela->RoomList();
        return std::any_of(rooms.begin(), rooms.end(), [&](const RoomInfo& r) { return r.Name == room->RoomKey().toStdString(); });
    };
    ASSERT_TRUE(NetUntil(listed));
    room->TogglePrivate();
    EXPECT_TRUE(room->PrivateRoom());
    ASSERT_TRUE(NetUntil([&] { return !listed(); }));
    mirela->JoinPrivateRoom(room->RoomKey().toStdString());
    ASSERT_TRUE(NetUntil([&] { return room->Members().size() == 2; }));

    EXPECT_FALSE(room->CanStart()) << "two players, neither ready";
    room->AddComputerSeat();
    room->AddComputerSeat();
    room->AddComputerSeat();
    EXPECT_EQ(room->ComputerSeats(), 2) << "four seats at most";
    room->RemoveComputerSeat();
    ASSERT_TRUE(NetUntil([&] {
        const auto& options = mirela->CurrentRoom()->LastGameConfigOptions();
        return options && (*options)["computerSeats"] == 1;
    })) << "every member sees the computer seats";
    room->ToggleReady();
    ASSERT_TRUE(NetUntil([&] { return room->Ready(); }));
    EXPECT_FALSE(room->CanStart()) << "Mirela is not ready";
    room->StartGame();
    EXPECT_FALSE(WaitForRoot<KTGameSceneRoot>("gameScene", 30));
    mirela->SetSelfReady(true);
    ASSERT_TRUE(NetUntil([&] { return room->CanStart(); }));
    room->StartGame();
    KTGameSceneRoot* game = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        game = FindRoot<KTGameSceneRoot>("gameScene");
        return game && game->IsInitialised() && game->Runner() && game->Runner()->Controller();
    }));
    const GameConfig& config = *game->Params().Config;
    EXPECT_EQ(config.GameType, eGameType::Network);
    ASSERT_EQ(config.Players.size(), 3u);
    EXPECT_EQ(config.Players[0]->OnlineID, context->online->Identity().userId);
    EXPECT_EQ(config.Players[1]->OnlineID, std::optional<std::string>("mirela-id"));
    EXPECT_EQ(config.Players[1]->PlayerName, "Mirela");
    EXPECT_EQ(config.Players[2]->Type, ePlayerType::AI);
    EXPECT_EQ(game->Runner()->Controller()->Online(), &context->online->Net());
    // The turn countdown waits on the local seat's HUD.
    ASSERT_TRUE(NetUntil([&] { return game->IsBoardMounted(); }));
    auto* countdown = game->findChild<QQuickItem*>(QStringLiteral("roundCountdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_NE(countdown->parentItem(), nullptr);

    // A player who leaves is said over the board, and the leader's room takes no one new.
    mirela->LeaveRoom();
    KTOKDialogRoot* left = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        left = FindRoot<KTOKDialogRoot>("okDialog");
        return left && left->IsInitialised() && left->MessageLabel() &&
               left->MessageLabel()->property("text").toString().contains("Mirela");
    }));
    EXPECT_FALSE(context->online->Net().CurrentRoom()->IsOpen());

    // The connection's notices are taken as they come (the monitor waits for that before it
    // reconnects), and the monitor's way out, past the held place, leaves for the title.
    NotificationQueue& notices = context->online->Notices();
    notices.NotifyUser("TBN_reconnecting");
    ASSERT_TRUE(NetUntil([&] { return !notices.IsDequeuingNotifications(); }));
    ASSERT_NE(context->online->GameMonitor(), nullptr);
    context->online->GameMonitor()->Exit();
    EXPECT_TRUE(WaitForRoot<KTTitleDialogRoot>("titleDialog", 3000)) << "back to the title";
}

// A started room is watched: the spectator's catch-up restores the game so far (the cached turn
// and planting) on the board, seated from the room's start, and the game goes on live over the
// room with nothing of the spectator's own announced or counted down.
TEST_F(OnlineFlowTest, ASpectatorOfAStartedRoomCatchesUpAndWatchesItsGameLive) {
    TestServer server;
    KTGameModeSelectDialogRoot* menu = OpenMenuOn(server.Port());
    ASSERT_TRUE(menu);
    auto mirela = MemberInPublicRoom(server.Port(), "Tarnwood");
    ASSERT_TRUE(mirela->CurrentRoom());
    GameStartEvent start;
    start.seed = 4242;
    start.seats = {"mirela-id", ""};
    start.names = {"Mirela", "Computer 2"};
    TetherRoom& theirs = *mirela->CurrentRoom();
    theirs.StartGame(start, start.seats);
    theirs.UnblockSpectators();
    mirela->SetCurrentGame(start.seed);
    // The first seat's turn, and the second's planting (Mirela plays the computer's seat).
    PlantingPassAction plant0(0), plant1(1);
    HarvestPassAction harvest0(0);
    plant0.UID = 0;
    harvest0.UID = 1;
    plant1.UID = 2;
    for (const IGameAction* a : std::initializer_list<const IGameAction*>{&plant0, &harvest0, &plant1}) theirs.SendAction(*a);

    menu->MultiplayerPressed();
    KTOnlineLobbySceneRoot* lobby = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        lobby = menu->Lobby();
        return lobby && lobby->IsShown() && lobby->Rooms().size() == 1 &&
               lobby->Rooms()[0].toMap()["started"].toBool();
    }));
    lobby->JoinRoom(QStringLiteral("Tarnwood"));
    KTWoodChoiceDialogRoot* ask = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        ask = FindRoot<KTWoodChoiceDialogRoot>("woodChoiceDialog");
        return ask && ask->IsInitialised();
    }));
    host.Steps(20);
    ask->ChooseYes();
    KTGameSceneRoot* game = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        game = FindRoot<KTGameSceneRoot>("gameScene");
        return game && game->IsInitialised() && game->Runner() && game->Runner()->Controller() && game->IsBoardMounted();
    }));
    EXPECT_TRUE(context->online->Net().CurrentRoom()->SpectatorReady);
    ASSERT_TRUE(game->Params().StateFromFile);
    EXPECT_EQ(game->Params().StateFromFile->ActionLog->Size(), 3) << "the cached turn and planting, restored";
    const GameConfig& config = *game->Params().Config;
    EXPECT_EQ(config.Seed, 4242);
    ASSERT_EQ(config.Players.size(), 2u);
    EXPECT_EQ(config.Players[0]->OnlineID, std::optional<std::string>("mirela-id"));
    EXPECT_EQ(config.Players[1]->Type, ePlayerType::AI);
    EXPECT_EQ(game->Runner()->Controller()->Online(), &context->online->Net());
    EXPECT_EQ(game->LaunchMethod(), "");
    ASSERT_NE(context->online->GameMonitor(), nullptr) << "the watched game keeps its connection monitor";

    // What the players do next reaches the spectator's game live.
    HarvestPassAction harvest1(1);
    harvest1.UID = 3;
    theirs.SendAction(harvest1);
    EXPECT_TRUE(NetUntil([&] { return game->Runner()->Controller()->ActionLog().Size() >= 4; }));
}

// After a room's game the results lead back to its set-up: the rematch waits for every player's
// vote, then both are back in the room, not ready, still players, the room no longer started.
TEST_F(OnlineFlowTest, TheResultsRematchVoteBringsThePlayersBackToTheRoom) {
    TestServer server;
    KTMultiplayerConfigSceneRoot* room = OwnPrivateRoomOn(server.Port());
    ASSERT_TRUE(room);
    const QString key = room->RoomKey();
    auto mirela = Member(server.Port(), "mirela-id", "Mirela");
    ASSERT_TRUE(NetUntil([&] { return mirela->InLobby(); }));
    mirela->JoinPrivateRoom(key.toStdString());
    ASSERT_TRUE(NetUntil([&] { return room->Members().size() == 2; }));
    room->AddComputerSeat();
    ASSERT_EQ(room->ComputerSeats(), 1);
    mirela->SetSelfReady(true);
    room->ToggleReady();
    ASSERT_TRUE(NetUntil([&] { return room->CanStart(); }));
    room->StartGame();
    KTGameSceneRoot* game = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        game = FindRoot<KTGameSceneRoot>("gameScene");
        return game && game->IsInitialised() && game->IsBoardMounted();
    }));
    // The room's chat over the board: Mirela's line waits behind the badge until it is opened.
    auto* overlay = game->findChild<KTChatOverlay*>(QStringLiteral("chatOverlay"));
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(NetUntil([&] { return overlay->Available(); }));
    EXPECT_FALSE(overlay->Open());
    mirela->CurrentRoom()->SendChat(protocol::kGameChat, NetChat("<i>good luck</i>", 0, 0));
    ASSERT_TRUE(NetUntil([&] { return overlay->Unread() == "1"; }));
    overlay->Toggle();
    EXPECT_TRUE(overlay->Open());
    EXPECT_EQ(overlay->Unread(), "");
    ASSERT_FALSE(overlay->Lines().isEmpty());
    const QVariantMap last = overlay->Lines().back().toMap();
    EXPECT_EQ(last["name"].toString(), "Mirela");
    EXPECT_EQ(last["text"].toString(), "<i>good luck</i>") << "plain text, shown as typed";
    // Typed into the chat's line, the pause key is a letter of the line; Escape leaves the line
    // without reaching the board; outside the line the key opens the menu again.
    ASSERT_TRUE(host->input().LoadBindingsFile(QStringLiteral(KT_SOURCE_DIR "/assets/input/bindings.json")));
    QQuickItem* line = FindItem(overlay, QStringLiteral("chatOverlayInput"));
    ASSERT_NE(line, nullptr);
    line->forceActiveFocus();
    ASSERT_TRUE(line->hasActiveFocus());
    QTest::keyClick(host->window(), Qt::Key_P, Qt::NoModifier);
    host.Steps(5);
    EXPECT_EQ(line->property("text").toString(), "p");
    EXPECT_FALSE(game->BoardPaused()) << "typing opened the pause menu";
    QTest::keyClick(host->window(), Qt::Key_Escape);
    host.Steps(5);
    EXPECT_FALSE(line->hasActiveFocus()) << "Escape left the chat's line";
    EXPECT_FALSE(game->BoardPaused());
    QTest::keyClick(host->window(), Qt::Key_P, Qt::NoModifier);
    ASSERT_TRUE(host.StepUntil([&] { return game->BoardPaused(); }, 3000)) << "the key outside the line";
    host.Steps(60);  // the menu has come in
    QTest::keyClick(host->window(), Qt::Key_P, Qt::NoModifier);
    ASSERT_TRUE(host.StepUntil([&] { return !game->BoardPaused(); }, 3000));
    line->setProperty("text", QString());
    overlay->Send(QStringLiteral("thanks"));
    ASSERT_TRUE(NetUntil([&] {
        const auto& queue = mirela->CurrentRoom()->CurrentState().ChatMessages;
        return !queue.empty();
    })) << "a line typed over the board reaches the room";

    // The game's end, as the game scene hands it over (a game not over would be quit, and its
    // room left, as the scene goes).
    game->Runner()->Controller()->GameOver = true;
    context->curtains->ChangeSceneT(QStringLiteral("KTResultsScreenRoot"),
                                    QVariant::fromValue(ResultsScreenParams{game->Runner()->State(),
                                                                            game->Runner()->PersistentState(), 1.0, {}}));
    KTResultsScreenRoot* results = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        results = FindRoot<KTResultsScreenRoot>("resultsScreen");
        return results && results->IsInitialised() && !context->curtains->Transitioning();
    }));
    auto* resultsChat = results->findChild<KTChatOverlay*>(QStringLiteral("chatOverlay"));
    ASSERT_NE(resultsChat, nullptr);
    ASSERT_TRUE(NetUntil([&] { return resultsChat->Available() && !resultsChat->Lines().isEmpty(); }));
    EXPECT_EQ(resultsChat->Lines().back().toMap()["text"].toString(), "thanks") << "the chat carries over";
    ASSERT_TRUE(results->RematchShown());
    EXPECT_TRUE(results->RematchEnabled());
    // And so the key on screen: its binding hears of the vote made after the screen was built.
    QQuickItem* rematchKey = FindItem(results, QStringLiteral("rematchButton"));
    ASSERT_NE(rematchKey, nullptr);
    EXPECT_TRUE(rematchKey->isVisible());
    EXPECT_TRUE(rematchKey->isEnabled()) << "shown but not pressable";
    EXPECT_EQ(results->RematchText(), context->Text("ui_results_rematch"));
    ASSERT_TRUE(results->LocalStanding());
    EXPECT_EQ(results->LocalStanding()->PlayerIdx, 0) << "the seat of this member's id";
    results->OnRematchPressed();
    EXPECT_FALSE(results->RematchEnabled());
    EXPECT_EQ(results->RematchText(), context->Text("ui_results_rematch_waiting"));
    host.Steps(30);
    EXPECT_EQ(FindRoot<KTResultsScreenRoot>("resultsScreen"), results) << "Mirela has not voted";

    mirela->CurrentRoom()->SendRematchVote();
    KTMultiplayerConfigSceneRoot* back = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        back = nullptr;
        for (auto* r : host->container()->findChildren<KTMultiplayerConfigSceneRoot*>())
            if (r->IsShown()) back = r;
        return back && back->Members().size() == 2;
    }));
    EXPECT_EQ(back->RoomKey(), key);
    EXPECT_EQ(back->ComputerSeats(), 1) << "the room's computer seat is kept for the rematch";
    const QVariantList roomLines = back->ChatLines();
    EXPECT_TRUE(std::any_of(roomLines.begin(), roomLines.end(),
                            [](const QVariant& l) { return l.toMap()["text"].toString() == "<i>good luck</i>"; }))
        << "and on into the room";
    EXPECT_FALSE(back->Ready());
    EXPECT_FALSE(back->Spectator());
    EXPECT_TRUE(back->Leader());
    ASSERT_TRUE(NetUntil([&] {
        TetherRoom* theirs = mirela->CurrentRoom();
        return theirs && !theirs->IsStarted() && theirs->RestartCount() == 1;
    }));
    // And a second game starts from there as the first did.
    mirela->SetSelfReady(true);
    back->ToggleReady();
    ASSERT_TRUE(NetUntil([&] { return back->CanStart(); }));
}

TEST_F(OnlineFlowTest, AServerThatCannotBeReachedSaysSoAndLeavesTheMenuUsable) {
    uint16_t closed = 0;
    {
        TestServer gone;
        closed = gone.Port();
    }
    KTGameModeSelectDialogRoot* menu = OpenMenuOn(closed);
    ASSERT_TRUE(menu);
    menu->MultiplayerPressed();
    KTWoodOKDialogRoot* error = nullptr;
    ASSERT_TRUE(NetUntil([&] {
        error = FindRoot<KTWoodOKDialogRoot>("woodOkDialog");
        return error && error->IsInitialised();
    }));
    host.Steps(40);
    EXPECT_EQ(error->MessageLabel()->property("text").toString(), context->Text("error_no_network_connection"));
    EXPECT_TRUE(menu->Busy());
    error->CloseDialog();
    ASSERT_TRUE(NetUntil([&] { return !menu->Busy(); }));
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->Lobby(), nullptr) << "no lobby without the server";
}

}  // namespace
}  // namespace kt::testing
