// The online walks (front_end_walk.h): two programs meet over one room server, each pressed
// through its own window as a player would. Each program walks its own half: the leader ("online",
// "online-cut") makes the room, the guest ("online-guest", "online-cut-guest") finds it in its
// lobby; they meet through what the server shows them, never through each other.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "rules/game_state.h"
#include "ui/board/area/player_area.h"
#include "ui/delegate/ui_delegate.h"
#include "app/tools/front_end_walk.h"

#include <QQuickWindow>
#include <QTest>

#include <algorithm>

#include "app/front_end.h"
#include "app/game_mode.h"
#include "app/game_scene.h"
#include "app/online_lobby.h"
#include "app/online_play.h"
#include "app/results_screen.h"
#include "app/room_setup.h"
#include "app/title.h"
#include "foundation/localisation.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/framework/curtains.h"
#include "ui/host/host.h"

namespace kt {

namespace {

// The public room the leader makes, and the lines each side types into its chat.
constexpr const char* kWalkRoom = "Tarnwood";
// The object name of the room's row in the guest's lobby: "room_" followed by kWalkRoom. The guest
// presses the row by this name, so the two constants must change together.
constexpr const char* kWalkRoomRow = "room_Tarnwood";
// Both programs need the same chat constants: each types its own line and then looks for the
// other's exact text. AddTyping sends one key per char, so these lines must stay plain ASCII.
constexpr const char* kLeaderLine = "Good luck, and may the harvest be kind";
constexpr const char* kGuestLine = "And to you: see you at the Tarn";
constexpr const char* kGoodbyeLine = "Well played! Again soon";
// The leader's driver cuts the server once the game holds this many actions.
constexpr int32_t kCutAfterActions = 12;

// Looks for a player's chat line with exactly this text. With own true the sender's name must
// equal ownName; with own false it must differ. Names are all that tells the sides apart, so the
// two programs need different user names. System lines never count, even when their text matches.
bool HasLine(const QVariantList& lines, const char* text, bool own, const QString& ownName) {
    return std::any_of(lines.begin(), lines.end(), [&](const QVariant& l) {
        const QVariantMap m = l.toMap();
        return !m["system"].toBool() && m["text"].toString() == QString::fromUtf8(text) && (m["name"].toString() == ownName) == own;
    });
}

}  // namespace

// Finds this program's seat by matching the signed-in user id against the game's config. Gives -1
// when there is no front end, online part or config yet, so callers must check for a negative
// value before using it as an index.
int32_t FrontEndWalk::OwnOnlineSeat(const KTGameSceneRoot& game) const {
    FrontEnd* c = _context();
    if (!c || !c->online || !game.Params().Config) return -1;
    return OnlineSeat(*game.Params().Config, c->online->Identity().userId);
}

// Adds one step that clicks a field until it has focus, types the text once and then waits for
// reached(). root is called afresh on each poll, so the screen need not exist yet when the step is
// added. A trailing newline in text stands for the Enter key.
void FrontEndWalk::AddTyping(std::string name, std::function<QQuickItem*()> root, const char* field, std::string text,
                             std::function<bool()> reached) {
    struct Typing {
        double clickedAt = -1;
        bool typed = false;
    };
    // The step's function runs once per poll, long after this method has returned. What it has
    // already done is therefore kept in shared state and not in locals.
    auto typing = std::make_shared<Typing>();
    // "Tarnwood" is typed as it is and leaves Enter unpressed; "hello\n" is typed as "hello" and
    // then Enter. The newline is taken off so that it is not also sent as a letter.
    const bool enter = !text.empty() && text.back() == '\n';
    if (enter) text.pop_back();
    Add(std::move(name), [this, root, field, text, enter, reached, typing] {
        // Asked before anything else, so the step ends even if the field has gone by the time its
        // text takes effect.
        if (reached()) return Outcome::Done;
        if (typing->typed) return Outcome::Waiting;
        if (_context() && _context()->curtains->Transitioning()) return Outcome::Waiting;
        QQuickItem* input = board_tools::FindPressable(root(), QLatin1String(field));
        if (!input || !input->window()) return Outcome::Waiting;
        // Focus may arrive some polls after the click. The click is repeated when more than a
        // second has passed without focus, and a clickedAt of -1 means no click has been made yet.
        // Typing earlier would send the keys to whatever else has focus.
        if (!input->hasActiveFocus()) {
            if (typing->clickedAt < 0 || Seconds() - typing->clickedAt > 1) {
                Click(input);
                typing->clickedAt = Seconds();
            }
            return Outcome::Waiting;
        }
        // A key a letter, as a keyboard types (the texts are plain ASCII).
        for (const char ch : text) QTest::keyClick(input->window(), ch);
        if (enter) QTest::keyClick(input->window(), Qt::Key_Return);
        // From here the step just waits for reached(). Without this flag the next poll would type
        // the whole text again.
        typing->typed = true;
        Note("typed \"" + text + "\"" + (enter ? " and Enter" : ""));
        return Outcome::Waiting;
    });
}

// Queues the whole walk for one side. Nothing here runs at once: each lambda is polled later, so
// screens are looked up again through the small finders below and never held as pointers. The two
// sides' steps must keep matching, because many of them wait for something the other side does.
void FrontEndWalk::AddOnlineSteps(bool leader, bool cut) {
    const std::string side = leader ? "leader" : "guest";
    auto menu = [this] { return qobject_cast<KTGameModeSelectDialogRoot*>(Find("gameModeMenu")); };
    // Null covers both a lobby that does not exist and one that is there but hidden, so callers
    // can read it as "not on screen".
    auto lobby = [menu]() -> KTOnlineLobbySceneRoot* {
        KTGameModeSelectDialogRoot* m = menu();
        return m && m->Lobby() && m->Lobby()->IsShown() ? m->Lobby() : nullptr;
    };
    // The room's set-up on screen (a rematch opens a new one).
    auto room = [this]() -> KTMultiplayerConfigSceneRoot* {
        // More than one set-up can exist under the container, for example an old one after a
        // rematch. Only one that is shown and has finished its transition is given out, so a null
        // can also mean that it is still sliding in or out.
        for (auto* r : _host.container()->findChildren<KTMultiplayerConfigSceneRoot*>())
            if (r->IsShown() && !r->IsTransitioning()) return r;
        return nullptr;
    };
    auto game = [this] { return qobject_cast<KTGameSceneRoot*>(Find("gameScene")); };
    auto ownName = [this] { return QString::fromStdString(_context()->online->Identity().userName); };
    auto settled = [this] { return !_context()->curtains->Transitioning(); };

    AddPlaySteps();
    AddPress("Online", [this] { return Find("gameModeMenu"); }, "multiplayerButton", [lobby, settled] {
        KTOnlineLobbySceneRoot* l = lobby();
        return l && !l->IsTransitioning() && settled();
    });
    // The leader's room must be listed before the guest can join it, so the guest's branch starts
    // by waiting in the lobby while the leader's creates the room.
    if (leader) {
        // No newline is passed, so Enter is not pressed; the room is made by the button in the
        // next step. The step ends when the lobby itself reports the typed name as its key.
        AddTyping("the room's name typed", [lobby] { return lobby(); }, "roomKeyField", kWalkRoom,
                  [lobby] { return lobby() && lobby()->RoomKey() == QString::fromLatin1(kWalkRoom); });
        // Done once the set-up shows this player as leader and sole member.
        AddPress("a public room", [lobby] { return lobby(); }, "createPublicButton", [room] {
            KTMultiplayerConfigSceneRoot* r = room();
            return r && r->Leader() && r->Members().size() == 1;
        });
        Add("the room's set-up", [this, room] {
            KTMultiplayerConfigSceneRoot* r = room();
            if (r->RoomKey() != QString::fromLatin1(kWalkRoom)) return Fail("the room is " + r->RoomKey().toStdString());
            if (r->PrivateRoom()) return Fail("the room is private");
            Picture("online-room-leader");
            return Outcome::Done;
        });
        Add("the guest comes in", [this, room] {
            KTMultiplayerConfigSceneRoot* r = room();
            if (!r) return Fail("the room's set-up has gone");
            if (r->Members().size() < 2) return Outcome::Waiting;
            for (const QVariant& m : r->Members()) Note("member " + m.toMap()["name"].toString().toStdString());
            return Outcome::Done;
        });
    } else {
        // The time the row was first seen, or -1 before that. It is shared between polls so that
        // the wait is measured from the first sighting.
        auto seenAt = std::make_shared<double>(-1);
        Add("the leader's room in the lobby", [this, lobby, seenAt] {
            KTOnlineLobbySceneRoot* l = lobby();
            if (!l) return Fail("the lobby has gone");
            for (const QVariant& r : l->Rooms()) {
                const QVariantMap m = r.toMap();
                // Other rooms on the server are passed over, and so is the walk's own room while
                // its row cannot be pressed.
                if (m["name"].toString() != QString::fromLatin1(kWalkRoom) || !m["clickable"].toBool()) continue;
                // Pictured once its row has faded in and the menu's panel has gone.
                if (*seenAt < 0) *seenAt = Seconds();
                // A row first seen at 10.0 s is pictured at 11.5 s or later. Returning from inside
                // the loop also keeps the F5 refresh below from being sent while the row is
                // settling.
                if (Seconds() - *seenAt < 1.5 || l->IsTransitioning()) return Outcome::Waiting;
                Note("listed: " + m["shownName"].toString().toStdString() + " " + m["flags"].toString().toStdString());
                Picture("online-lobby-guest");
                return Outcome::Done;
            }
            // F5 asks the server again, as a player waiting for a friend's room would.
            if (static_cast<int64_t>(Seconds()) % 5 == 0 && _host.window()) QTest::keyClick(_host.window(), Qt::Key_F5);
            return Outcome::Waiting;
        });
        // Having two members and not being leader proves that the guest joined the leader's room
        // instead of making one of its own.
        AddPress("its row pressed", [lobby] { return lobby(); }, kWalkRoomRow, [room] {
            KTMultiplayerConfigSceneRoot* r = room();
            return r && !r->Leader() && r->Members().size() == 2;
        });
        Add("the room's set-up, as a guest", [this, room] {
            KTMultiplayerConfigSceneRoot* r = room();
            if (r->RoomKey() != QString::fromLatin1(kWalkRoom)) return Fail("the room is " + r->RoomKey().toStdString());
            for (const QVariant& m : r->Members()) Note("member " + m.toMap()["name"].toString().toStdString());
            return Outcome::Done;
        });
    }

    // Each side types its line and reads the other's.
    const char* mine = leader ? kLeaderLine : kGuestLine;
    // The mirror image of mine: the leader waits for the guest's line and the guest for the
    // leader's. Neither side goes on to the set-up until chat has worked in both directions.
    const char* theirs = leader ? kGuestLine : kLeaderLine;
    // The newline makes AddTyping press Enter, which sends the line. It counts as sent once it
    // shows in the room's chat under this player's own name, not when the keys have been pressed.
    AddTyping("a chat line typed", [room] { return room(); }, "chatInput", std::string(mine) + "\n",
              [room, mine, ownName] { return room() && HasLine(room()->ChatLines(), mine, true, ownName()); });
    Add("the other's chat line read", [this, room, theirs, ownName, leader] {
        KTMultiplayerConfigSceneRoot* r = room();
        if (!r) return Fail("the room's set-up has gone");
        if (!HasLine(r->ChatLines(), theirs, false, ownName())) return Outcome::Waiting;
        Note(std::string("read \"") + theirs + "\"");
        Picture(leader ? "online-chat-leader" : "online-chat-guest");
        return Outcome::Done;
    });

    // The set-up: the leader adds a computer seat, which the guest sees; both get ready.
    if (leader) {
        // The count must be exactly one, which the seat check later relies on: two players and one
        // computer make three seats.
        AddPress("a computer seat", [room] { return room(); }, "addComputerButton", [room] {
            return room() && room()->ComputerSeats() == 1;
        });
    } else {
        // The guest presses nothing here; it waits for the leader's change to reach its own set-up
        // before getting ready.
        Add("the leader's computer seat shown", [room] { return room() && room()->ComputerSeats() == 1 ? Outcome::Done : Outcome::Waiting; });
    }
    AddPress("ready", [room] { return room(); }, "readyButton", [room] { return room() && room()->Ready(); });
    // A mounted board alone is not enough: later steps read the controller's action log, and the
    // curtains must be still before pictures are taken. Both sides use this test for the game
    // having started.
    auto mounted = [game, settled] {
        KTGameSceneRoot* g = game();
        return g && g->IsBoardMounted() && g->Runner() && g->Runner()->Controller() && settled();
    };
    if (leader) {
        // Start is pressed only after CanStart() holds, so the leader's program waits here for as
        // long as the guest is still getting ready.
        Add("the guest is ready", [this, room] {
            KTMultiplayerConfigSceneRoot* r = room();
            if (!r) return Fail("the room's set-up has gone");
            if (!r->CanStart()) return Outcome::Waiting;
            Picture("online-ready-leader");
            return Outcome::Done;
        });
        AddPress("Start", [room] { return room(); }, "startButton", mounted);
    } else {
        Add("the leader starts the game", [mounted] {
            if (!mounted()) return Outcome::Waiting;
            return Outcome::Done;
        });
    }
    // Checks that the game was built from the room as it was set up, before any move is made.
    Add("the game's seats", [this, game] {
        KTGameSceneRoot* g = game();
        const GameConfig& config = *g->Params().Config;
        if (config.GameType != eGameType::Network) return Fail("not a room's game");
        if (config.Players.size() != 3) return Fail(std::to_string(config.Players.size()) + " seats, not 3");
        // Must be found to be non-negative before the note below uses it as an index into
        // config.Players.
        const int32_t own = OwnOnlineSeat(*g);
        if (own < 0) return Fail("no seat of this player's");
        int32_t humans = 0, computers = 0;
        // The conditional picks which counter to raise; every seat that is not AI counts as a
        // human.
        for (const auto& p : config.Players) (p->Type == ePlayerType::AI ? computers : humans) += 1;
        if (humans != 2 || computers != 1) return Fail("not two players and a computer");
        Note("seed " + std::to_string(config.Seed) + ", own seat " + std::to_string(own) + " (" +
             config.Players[static_cast<std::size_t>(own)]->PlayerName + ")");
        return Outcome::Done;
    });
    Add("the board's picture", [this, leader] {
        Picture(leader ? "online-game-leader" : "online-game-guest");
        return Outcome::Done;
    });

    // This branch ends with its own return, so the results, rematch and goodbye steps further down
    // belong to the uncut walk alone.
    if (cut) {
        // The text the player area shows now. If the game, its delegate or the area is absent it
        // is an empty string, so the step below can ask on every poll without checking first.
        auto notice = [game]() -> QString {
            KTGameSceneRoot* g = game();
            auto* area = g && g->Delegate() ? qobject_cast<KTPlayerAreaSceneRoot*>(g->Delegate()->SceneRootOf(BoardScene::PlayerArea)) : nullptr;
            return area ? area->NoticeText() : QString();
        };
        // Set only by the leader's program. In the guest's it stays false, so the guest goes on
        // playing until its own board shows the notice.
        auto cutDone = std::make_shared<bool>(false);
        Add("the game is played until the server goes", [this, game, notice, leader, cutDone] {
            KTGameSceneRoot* g = game();
            if (!g || !g->Runner() || !g->Runner()->Controller()) return Fail("the game has gone");
            const int32_t actions = g->Runner()->Controller()->ActionLog().Size();
            // Tested before the cut and before more play, so the step ends on the first poll that
            // shows the notice.
            if (notice() == _context()->Text(QStringLiteral("TBN_reconnecting"))) {
                Note("\"" + notice().toStdString() + "\" at " + std::to_string(actions) + " actions");
                Picture(leader ? "online-cut-reconnecting-leader" : "online-cut-reconnecting-guest");
                return Outcome::Done;
            }
            // At 11 actions play goes on; at 12 the server is stopped. The test is >= because the
            // log may grow by several actions between two polls, say from 11 to 14. cutDone keeps
            // the server from being stopped twice.
            if (leader && !*cutDone && actions >= kCutAfterActions) {
                if (!_options.CutServer) return Fail("no server to cut");
                Note("the room server stops at " + std::to_string(actions) + " actions");
                _options.CutServer();
                *cutDone = true;
            }
            // The leader makes no more moves after the cut and waits for the notice.
            if (!*cutDone) PlayGameFrame(*g);
            // The wait covers both the play up to the cut and the notice after it, hence twice the
            // usual allowance: with StallSeconds at 60 this fails after 120 s.
            if (Seconds() - _stepStart > _options.StallSeconds * 2) return Fail("the lost server was never said");
            return Outcome::Waiting;
        }, true);
        // The dialog counts once it is initialised, still and its button can be pressed. The same
        // finder serves the wait, the press and, by turning null, the proof that the dialog has
        // closed.
        auto lost = [this]() -> SceneRoot* {
            auto* d = qobject_cast<SceneRoot*>(Find("okDialog"));
            return d && d->IsInitialised() && !d->IsTransitioning() && board_tools::FindPressable(d, QStringLiteral("okButton")) ? d : nullptr;
        };
        Add("the server's loss said plainly", [this, lost, leader] {
            SceneRoot* d = lost();
            FrontEnd* c = _context();
            // The room holds a lost member's place this long before the game gives up.
            const double limit = c->online->Net().Networking().NetPlayerTTLWithGrace() / 1000.0;
            if (!d) {
                // The limit is the place-holding time in seconds plus a minute's margin. A setting
                // of 90000 ms gives 90, so the step fails after 150 s.
                if (Seconds() - _stepStart > limit + 60) return Fail("no notice within " + std::to_string(int(limit + 60)) + " s");
                return Outcome::Waiting;
            }
            QQuickItem* message = FindItem(d, QStringLiteral("message"));
            const QString text = message ? message->property("text").toString() : QString();
            Note("\"" + text.toStdString() + "\" after " + std::to_string(int(Seconds() - _stepStart)) + " s");
            // Other messages could use the same dialog, so its text is compared with the localised
            // one; a different message fails the walk at once instead of being clicked away.
            if (text != c->Text(QStringLiteral("TBN_server_lost"))) return Fail("the notice is not the server's loss");
            Picture(leader ? "online-cut-lost-leader" : "online-cut-lost-guest");
            return Outcome::Done;
        }, true);
        // The dialog closing is not enough: the game scene must be gone and the curtains still, or
        // the next step could look at a screen that is on its way out.
        AddPress("OK", lost, "okButton", [this, lost] {
            return !lost() && !Find("gameScene") && !_context()->curtains->Transitioning();
        });
        // Wherever the way back leads (the title, or its game-mode menu, saying first that the
        // server is not there), it ends on a screen that takes presses.
        auto okAt = std::make_shared<double>(-1);
        Add("a usable screen after the game", [this, menu, okAt, leader] {
            // While this dialog can be pressed it comes first, since it lies between the player
            // and the screen being looked for. Its button is clicked at most once in four seconds,
            // which leaves time for it to close but allows another try.
            if (auto* said = qobject_cast<SceneRoot*>(Find("woodOkDialog")); said && said->IsInitialised() && !said->IsTransitioning())
                if (QQuickItem* ok = board_tools::FindPressable(said, QStringLiteral("okButton"))) {
                    if (*okAt < 0 || Seconds() - *okAt > 4) {
                        QQuickItem* message = FindItem(said, QStringLiteral("message"));
                        Note("said: \"" + (message ? message->property("text").toString().toStdString() : std::string()) + "\"");
                        Picture(leader ? "online-cut-after-leader" : "online-cut-after-guest");
                        Click(ok);
                        *okAt = Seconds();
                    }
                    return Outcome::Waiting;
                }
            if (_context()->curtains->Transitioning()) return Outcome::Waiting;
            KTGameModeSelectDialogRoot* m = menu();
            auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
            // The panel must have faded in practically fully; 0.999 allows for an opacity that
            // stops just short of 1. A menu with its lobby still shown does not count, as the
            // lobby is then the screen in use.
            const bool menuUsable = m && m->IsShown() && !m->Busy() && m->Panel() && m->Panel()->opacity() > 0.999 &&
                                    !(m->Lobby() && m->Lobby()->IsShown());
            const bool titleUsable = title && title->Panel() && title->Panel()->opacity() > 0.999;
            if (!menuUsable && !titleUsable) return Outcome::Waiting;
            Note(menuUsable ? "the title's game-mode menu, its keys pressable" : "the title");
            Picture(leader ? "online-cut-back-leader" : "online-cut-back-guest");
            return Outcome::Done;
        });
        // The remaining steps need a room on a running server, which this walk has stopped.
        return;
    }

    AddGameSteps(3);
    Add("the final state", [this, leader] {
        auto* results = qobject_cast<KTResultsScreenRoot*>(Find("resultsScreen"));
        // An Intro() below 1 means the opening animation is still running, so the picture and the
        // rematch check wait for its end.
        if (!results || !results->IsInitialised() || _context()->curtains->Transitioning() || results->Intro() < 1)
            return Outcome::Waiting;
        const auto& p = results->Params();
        if (!p.FinalState || !p.PersistentState) return Fail("the results came without the game");
        // Kept in _finalState as well as noted, in the form "57 actions, hash 1234". The action
        // count comes from the persistent state and the hash from the final one, which is why both
        // were checked above.
        _finalState = std::to_string(p.PersistentState->ActionLog->Size()) + " actions, hash " + std::to_string(p.FinalState->GetHash());
        Note("final state: " + _finalState);
        // PositionIdx counts from zero, so index 0 is noted as "1.". Entries without a player or
        // config are left out of the notes.
        for (const PlayerResult& r : results->Results())
            if (r.Player && r.Player->Config)
                Note(std::to_string(r.PositionIdx + 1) + ". " + r.Player->Config->PlayerName + ": " +
                     std::to_string(r.Player->BlueVPTokens()) + " points");
        if (!results->RematchShown()) return Fail("no rematch offered");
        Picture(leader ? "online-results-leader" : "online-results-guest");
        return Outcome::Done;
    });
    // Any set-up on screen ends this step; whether it is the right room, in the right state, is
    // checked in the next one.
    AddPress("rematch", [this] { return Find("resultsScreen"); }, "rematchButton", [room] { return room() != nullptr; });
    Add("back in the room", [this, room, leader, settled] {
        KTMultiplayerConfigSceneRoot* r = room();
        if (!r) return Fail("the room's set-up has gone");
        if (!settled()) return Outcome::Waiting;  // the title still coming in under its curtains
        // A rematch must return both sides to the same room with the same leader, as players, and
        // with the ready mark cleared. These are read only after the curtains settle.
        if (r->Ready()) return Fail("still ready from the last game");
        if (r->Spectator()) return Fail("a player came back as a spectator");
        if (r->Leader() != leader) return Fail("the leader changed");
        if (r->RoomKey() != QString::fromLatin1(kWalkRoom)) return Fail("another room");
        Picture(leader ? "online-rematch-leader" : "online-rematch-guest");
        return Outcome::Done;
    });
    // The leader says goodbye in the room; the guest leaves once it has read it, then the leader.
    if (leader) {
        AddTyping("a goodbye typed", [room] { return room(); }, "chatInput", std::string(kGoodbyeLine) + "\n",
                  [room, ownName] { return room() && HasLine(room()->ChatLines(), kGoodbyeLine, true, ownName()); });
        // The leader stays until it is alone. Leaving earlier could take it out of the room before
        // the guest had read the goodbye.
        Add("the guest leaves", [this, room] {
            KTMultiplayerConfigSceneRoot* r = room();
            if (!r) return Fail("the room's set-up has gone");
            return r->Members().size() == 1 ? Outcome::Done : Outcome::Waiting;
        });
    } else {
        Add("the leader's goodbye read", [this, room, ownName] {
            KTMultiplayerConfigSceneRoot* r = room();
            if (!r) return Fail("the room's set-up has gone");
            // The guest needs the leader still present while it reads, which the leader's wait
            // above provides; any count other than two ends the walk here.
            if (r->Members().size() != 2) return Fail("the leader is not in the room");
            return HasLine(r->ChatLines(), kGoodbyeLine, false, ownName()) ? Outcome::Done : Outcome::Waiting;
        });
    }
    // Reached by the guest first and by the leader once the guest has gone. Both must land back in
    // a settled lobby.
    AddPress("leave the room", [room] { return room(); }, "leaveButton", [lobby, settled] {
        KTOnlineLobbySceneRoot* l = lobby();
        return l && !l->IsTransitioning() && settled();
    });
    // The walk ends with the menu shown and not busy and its lobby hidden, so the way back out of
    // online play is checked too.
    AddPress("back to the menu", [lobby] { return lobby(); }, "exitButton", [menu] {
        return menu() && menu()->IsShown() && !menu()->Busy() && !(menu()->Lobby() && menu()->Lobby()->IsShown());
    });
}

}  // namespace kt
