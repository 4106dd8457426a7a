/*
 * Walks the running program through a named list of steps, as a player would, and reports whether
 * each came true. Start builds the whole list for the chosen walk; from then on Frame polls the
 * current step once per frame until it answers Done or Failed, and Finish ends the walk. Steps
 * look items up by name, press them with synthetic mouse and key events, and judge by the state
 * the scenes report. They share counters such as _actionsSeen, _lastAction and _pausedActions, so
 * their order in the list matters.
 */
#include "app/game_table.h"  // first: the rules headers before Qt's
#include "rules/game_state.h"
#include "setup/testing/mid_game.h"
#include "ui/delegate/ui_delegate.h"

#include "app/tools/front_end_walk.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/front_end.h"
#include "app/game_mode.h"
#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/offline_setup.h"
#include "app/pause_menu.h"
#include "app/replay_loader.h"
#include "app/kessa_tarn_settings.h"
#include "app/results_screen.h"
#include "app/settings_dialogs.h"
#include "app/title.h"
#include "controller/save_game_utils.h"
#include "foundation/game_timers.h"
#include "foundation/global_settings.h"
#include "telemetry/analytics.h"
#include "telemetry/crash_report.h"
#include "ui/framework/layout/resolution.h"
#include "ui/framework/settings/settings.h"
#include "ui/host/frame_rate_service.h"
#include "ui/framework/curtains.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/host/host.h"
#include "ui/host/input.h"

namespace kt {

namespace {

// Frames to let the board answer a press before the next one.
constexpr int32_t kAfterPress = 20;
// Frames an opened dialog is left to settle before it is answered.
constexpr int32_t kDialogSettle = 20;
// Seconds before a press that led nowhere is made again.
constexpr double kPressAgain = 4;

// Plain ints, because they are compared with the cast result of GetConfigType() and also index
// kSeatKinds when a step is named. The texts must therefore stay in the order of the enum's
// values.
constexpr int kDisabled = static_cast<int>(PlayerConfigType::Disabled);
constexpr int kComputer = static_cast<int>(PlayerConfigType::AI);
constexpr int kPlayer = static_cast<int>(PlayerConfigType::Human);
constexpr const char* kSeatKinds[] = {"empty", "a computer", "a player"};  // by PlayerConfigType

// The board's questions the human answers, and how: the lists whose first entry is taken, then
// the keys that accept (the first one that may be pressed), else the key that declines.
constexpr BoardScene kQuestions[] = {
    BoardScene::SelectCard,           BoardScene::SelectAdvancement,   BoardScene::PlayerResourceModify,
    BoardScene::AdvancementPrioritySelect, BoardScene::CurrencyExchange, BoardScene::ReorderCards,
    BoardScene::BurrowWyrm,           BoardScene::SelectLeader,        BoardScene::DiscountAdvancement,
    BoardScene::CardAbilityAndResourceModify, BoardScene::MoveAdvancement, BoardScene::SelectAmulet,
    BoardScene::FlipAmulet,           BoardScene::Workshop,            BoardScene::PlayerTurn,
};
// Tried in this order, and the first list that is shown and has an entry wins; AnswerDialog then
// takes no second pick from the same dialog.
constexpr const char* kChoiceLists[] = {"leaders", "amulets", "candidates", "offered", "sourceCards"};
constexpr const char* kAcceptKeys[] = {"confirmButton", "acceptButton", "activateButton", "dismissButton", "yesButton"};

QQuickItem* Shown(QQuickItem* root, const char* name) { return board_tools::FindShown(root, QLatin1String(name)); }
QQuickItem* Pressable(QQuickItem* root, const char* name) {
    return board_tools::FindPressable(root, QLatin1String(name));
}
using board_tools::FirstEntry;
using board_tools::OnScreen;

std::string Text(const QString& s) { return s.toStdString(); }

// Scrolls the list that holds `item` until it is in view, as a player scrolls to a control below
// the fold; true when it moved.
bool ScrollIntoView(QQuickItem* item) {
    // Climbs from the item to the nearest Flickable above it and stops there: outer lists around
    // that one are left as they are. The class is matched by name, since Qt keeps the header of
    // QQuickFlickable private; list and grid views derive from it and match too. An item with no
    // list above it gives false, so the caller may press at once.
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable")) continue;
        QQuickItem* content = up->property("contentItem").value<QQuickItem*>();
        if (!content) return false;
        // The position is taken in the content's own coordinates, the same scale as contentY, so
        // the two can be compared whatever the current scroll offset is.
        const double top = item->mapToItem(content, QPointF(0, 0)).y();
        const double view = up->height(), y = up->property("contentY").toDouble();
        if (top >= y && top + item->height() <= y + view) return false;
        // The item is centred in the view as far as the ends of the list allow. With a view of
        // 400, a content of 1000 and an item 40 high at 900, the centred offset is 900 - 180 =
        // 720, the furthest allowed is 600, so contentY becomes 600 and the item stands at 300.
        // The max with 0 keeps the clamp's bounds in order when the content is shorter than the
        // view.
        const double most = std::max(0.0, up->property("contentHeight").toDouble() - view);
        up->setProperty("contentY", std::clamp(top - (view - item->height()) / 2, 0.0, most));
        return true;
    }
    return false;
}

// An absent dialog and a dialog without an item named "message" both give an empty string, so
// callers can put the result straight into a report.
std::string MessageOf(QQuickItem* dialog) {
    QQuickItem* message = dialog ? FindItem(dialog, QStringLiteral("message")) : nullptr;
    return message ? Text(message->property("text").toString()) : std::string();
}

// A whole game of computer seats, played headless, and the hash it ended on.
std::shared_ptr<PersistentGameState> ComputerGame(int32_t seats, Expansions sets, int32_t seed, uint32_t& hash) {
    // Declared before the runner that is built from it, so it is destroyed after the runner.
    const CardCatalogues catalogues(board_test::Bundles());
    DrawnGame drawn;
    drawn.Seats = seats;
    drawn.Seed = seed;
    drawn.Level = AIDifficulty::Easy;
    drawn.Sets = sets;
    GameControllerRunner played(catalogues.Base(), board_test::RunnerServices(catalogues));
    // Both routines are run to their end right here, the controller's first and then the game's,
    // with no frames in between. The call returns when the game is over, so it blocks the thread
    // for as long as the computers play.
    GameControllerRunner::UnrollIterator(played.RunController(MakeGameConfig(drawn, 0, nullptr), TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(played.GameRoutine());
    // The log's full size is passed as the length to keep, so the returned state holds the whole
    // game. State and hash are both taken before the controller is freed below.
    auto state = GameControllerRunner::KeptPart(*played.PersistentState(), played.PersistentState()->ActionLog->Size());
    hash = played.State()->GetHash();
    if (played.Controller()) played.Controller()->Free();
    return state;
}

}  // namespace

// Goes by the sets the options offer, not by those the build holds. The "full" walk compares the
// outcome with the build's sets afterwards, so a set that is built but not offered fails there
// instead of being passed over. Leaders and amulets are switched on for just those sets whose
// descriptor says they follow the set's switch.
void TurnOnEverySet(KTGameConfigUI& options) {
    for (const CardSetDescriptor* set : options.OfferedSets()) {
        options.ToggleSet(set->Flag, true);
        if (set->LeadersFollowSwitch) options.LeadersOptionToggled(set->Flag, true);
        if (set->AmuletsFollowSwitch) options.AmuletsOptionToggled(set->Flag, true);
    }
}

// Start accepts exactly these names and then picks the steps by comparing the same strings. A name
// added here without a branch in Start would pass the check and give a walk that ends after the
// title step. The list is a static local, so the returned reference stays valid.
const std::vector<std::string>& FrontEndWalk::Walks() {
    static const std::vector<std::string> walks = {"play",     "restore",  "resume",        "refusals",   "full",
                                                   "tutorial", "lesson", "lesson-last", "replay",   "settings",      "settings-kept", "pause", "collection",
                                                   "collection-bench", "online", "online-guest", "online-cut", "online-cut-guest"};
    return walks;
}

// Joins the names for a sentence, with "or" before the last: "play", "restore" and "resume" would
// read "play, restore or resume". One name stands alone, and an empty list gives an empty string.
QString FrontEndWalk::WalkNames() {
    QString names;
    const auto& walks = Walks();
    for (size_t i = 0; i < walks.size(); ++i) {
        if (i > 0) names += i + 1 == walks.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        names += QString::fromStdString(walks[i]);
    }
    return names;
}

std::shared_ptr<PersistentGameState> FrontEndWalk::ReplaySave(int32_t seed, uint32_t& finalHash) {
    // A game of the build's first expansion besides the base set.
    const std::vector<const CardSetDescriptor*> sets = CardSetsOf(SetModules());
    // Index 0 is passed over as the base set and index 1 read as the first expansion. A build with
    // one set or none plays with Expansions::None, so the index stays in range.
    return ComputerGame(2, sets.size() > 1 ? sets[1]->Flag : Expansions::None, seed, finalHash);
}

// The front end is asked for through a function and not held as a pointer, because it does not
// exist yet while the program boots: Frame skips its work as long as the function returns null.
// The host must outlive the walk, since the destructor still uses it, and so must the stream the
// reports go to.
FrontEndWalk::FrontEndWalk(QuickHost& host, std::function<FrontEnd*()> context, FrontEndWalkOptions options,
                           std::ostream& out, QObject* parent)
    : QObject(parent), _host(host), _context(std::move(context)), _options(std::move(options)), _out(out) {}

// The hook's lambda holds this object's address, so it has to go before the object does. A zero
// _hook means Start never registered one. Finish leaves the hook in place, and Frame simply
// returns once _done is set.
FrontEndWalk::~FrontEndWalk() {
    if (_hook) _host.frames().RemoveHook(_hook);
}

// Seconds since Start, on the steady clock, so a change of the system time cannot trip a limit.
// The step, stall and press times are all kept on this scale, where -1 can stand for "not yet"
// because real readings are not negative.
double FrontEndWalk::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _t0).count();
}

// Searches the host's whole item tree and gives null when the name is not there. Steps call it
// anew in each poll instead of keeping the pointer, because scenes are made and destroyed while
// the walk runs.
QQuickItem* FrontEndWalk::Find(const char* name) const {
    return FindItem(_host.container(), QString::fromLatin1(name));
}

// The click goes to the window at the item's centre, not to the item itself. Qt then delivers it
// as it would a real one, so something lying over the item gets the press, and the step notices
// that nothing came of it. Gives false for a null item or one that is in no window.
bool FrontEndWalk::Click(QQuickItem* item) {
    if (!item || !item->window()) return false;
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, board_tools::CentreInWindow(item).toPoint());
    return true;
}

// Steps run in the order they are added. With game set, Frame applies no StepSeconds limit, as a
// game can last far longer than a dialog; such a step has to watch for a standstill itself, by
// _lastAction.
void FrontEndWalk::Add(std::string name, std::function<Outcome()> poll, bool game) {
    _steps.push_back({std::move(name), std::move(poll), game});
}

// Keeps the reason for Frame to print and hands back Failed, so that a poll can end with a single
// return statement.
FrontEndWalk::Outcome FrontEndWalk::Fail(std::string why) {
    _failure = std::move(why);
    return Outcome::Failed;
}

// Flushed at once, so the report is complete up to the last event even if the program hangs right
// after. Notes are written from inside a poll and therefore stand above the result line of their
// step.
void FrontEndWalk::Note(const std::string& what) {
    _out << "    " << what << "\n" << std::flush;
}

// Builds the step list once; a second call does nothing. An unknown walk throws before the hook
// and the timer exist, so nothing is left running. The steps' lambdas read _options when they are
// polled, not now, which lets one step set a value that a later one checks.
void FrontEndWalk::Start() {
    if (_started) return;
    const auto& walks = Walks();
    if (std::find(walks.begin(), walks.end(), _options.Walk) == walks.end())
        throw std::invalid_argument("no walk named \"" + _options.Walk + "\"");
    _started = true;
    _t0 = std::chrono::steady_clock::now();
    _hook = _host.frames().AddHook(FrameDriver::Phase::Update, [this] { Frame(); });
    // Frames that stop coming (a window that never shows, a renderer that hangs) stop the walk
    // too: the watch runs on the event loop, not on the frames.
    _lastFrame = Seconds();
    // Looks once a second, so a standstill is noticed up to about a second after StallSeconds have
    // passed. Frame renews _lastFrame even while the program is still booting, so a slow boot that
    // keeps drawing does not count as one.
    _watch.setInterval(1000);
    connect(&_watch, &QTimer::timeout, this, [this] {
        if (_done || Seconds() - _lastFrame <= _options.StallSeconds) return;
        _out << "no frame for " << static_cast<int>(_options.StallSeconds) << " s\n";
        Finish("no frame for " + std::to_string(static_cast<int>(_options.StallSeconds)) + " s");
    });
    _watch.start();
    const std::string& w = _options.Walk;
    // This walk returns before the title steps are added, since its first screen is the loader and
    // not the title.
    if (w == "replay") {
        // The boot opens the loader with the save of /loadfile.
        Add("the replay loader shows the save", [this] {
            auto* loader = qobject_cast<KTLoadGameSceneRoot*>(Find("loadGameScene"));
            FrontEnd* c = _context();
            // The loader's state is judged after it is initialised and the curtains are still.
            // Before that, a missing state would look the same as a refused save.
            if (!loader || !loader->IsInitialised() || !c || c->curtains->Transitioning()) return Outcome::Waiting;
            if (!loader->State()) return Fail("the loader refused the save: " + Text(loader->Problem()));
            if (loader->ActionLogEndIdx() != _options.SavedEntries)
                return Fail("the loader holds " + std::to_string(loader->ActionLogEndIdx()) + " actions, not " +
                            std::to_string(_options.SavedEntries));
            // The other walks get fast mode from the title step, which this one skips, so it is
            // set here before the replay begins.
            c->prefs->SetInt("enable_fast_mode", 1);
            Note(std::to_string(loader->ActionLogEndIdx()) + " actions");
            return Outcome::Done;
        });
        AddPress("play", [this] { return Find("loadGameScene"); }, "playButton", [this] {
            auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
            return game && game->IsBoardMounted();
        });
        Add("the stored game is shown step by step to its end", [this] {
            auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
            auto* results = qobject_cast<KTResultsScreenRoot*>(Find("resultsScreen"));
            // The results are looked at before the game, because the game scene may be gone by the
            // time they show. Count and hash must both match what was stored: the count tells a
            // replay that ended early or late, the hash one that ended in a different position.
            if (results) {
                const auto& p = results->Params();
                if (!p.FinalState || !p.PersistentState) return Fail("the results came without the game");
                const int32_t entries = p.PersistentState->ActionLog->Size();
                const uint32_t hash = p.FinalState->GetHash();
                Note("replayed " + std::to_string(entries) + " actions, last hash " + std::to_string(hash));
                if (entries != _options.SavedEntries) return Fail("the replay ended with another number of actions");
                if (hash != _options.SavedLastHash) return Fail("the replay ended on another hash than the stored one");
                return Outcome::Done;
            }
            if (!game || !game->Runner()) {
                // With neither results nor a game, the title on screen means the program went back
                // instead of playing. If the title is not there either, a scene change is under
                // way and the step waits.
                if (Find("titleScene")) return Fail("the replay was refused");
                return Outcome::Waiting;
            }
            if (game->Runner()->DesyncCount() > 0) return Fail("the replay found a hash mismatch");
            if (game->Runner()->Divergence()) return Fail("the replay diverged: " + game->Runner()->Divergence()->Text());
            // -1 stands for a controller that is not there yet. While the position does not
            // change, the stall time runs from _lastAction, which Frame set when this step was
            // first polled, so loading counts towards the limit too.
            const int32_t played = game->Runner()->Controller() ? game->Runner()->Controller()->ActionLog().Position() : -1;
            if (played != _actionsSeen) {
                _actionsSeen = played;
                _lastAction = Seconds();
            } else if (Seconds() - _lastAction > _options.StallSeconds) {
                return Fail("the replay showed no new action for " + std::to_string(static_cast<int>(_options.StallSeconds)) +
                            " s (at " + std::to_string(played) + ")");
            }
            return Outcome::Waiting;
        }, true);
        AddResultsSteps(2);
        return;
    }
    AddTitleSteps();
    if (w == "collection") {
        AddCollectionSteps();
    } else if (w == "collection-bench") {
        AddCollectionBenchSteps();
    } else if (w == "play") {
        AddSinglePlayerSteps(false, false);
        // AddStoredSeatsSteps, at the end of this walk and of "restore", expects these same four
        // kinds of seat. Change them together.
        AddSeatSteps({kPlayer, kComputer, kDisabled, kDisabled}, {});
        AddGameSteps(2);
        AddResultsSteps(2);
        AddLeaderboardsSteps();
        AddStoredSeatsSteps();
    } else if (w == "restore") {
        AddSinglePlayerSteps(false, false);
        AddSeatSteps({kPlayer, kComputer, kDisabled, kDisabled}, {});
        // No pause menu on the board yet: the game is left by the scene change it would make.
        Add("the game left for the title", [this] {
            FrontEnd* c = _context();
            // Asked first, so the poll goes on to look for the title once the game scene is gone.
            // The check for a running transition below keeps the later polls from asking for the
            // same scene change again while it is still going on.
            if (!Find("gameScene")) {
                auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
                return title && title->Panel() && title->Panel()->opacity() > 0.999 && !c->curtains->Transitioning()
                           ? Outcome::Done
                           : Outcome::Waiting;
            }
            if (!c->curtains->Transitioning()) c->curtains->ChangeScene(QString::fromLatin1(KTGameSceneRoot::kTitleRoot));
            return Outcome::Waiting;
        });
        AddStoredSeatsSteps();
    } else if (w == "resume") {
        Add("a game half-way is cached", [this] {
            FrontEnd* c = _context();
            const CardCatalogues catalogues(board_test::Bundles());
            // Played now, not the stored fixture: a cached game resumes only in the build that made it.
            const auto state = board_test::PlayMidGameState(catalogues);
            c->saves->CacheGame(*state);
            // Overwrites the option with the length of the log that was just cached. The step "the
            // resumed game plays on" reads it later as its starting point.
            _options.SavedEntries = state->ActionLog->Size();
            Note(std::to_string(_options.SavedEntries) + " actions, four seats of every set");
            return Outcome::Done;
        });
        AddSinglePlayerSteps(true, true);
        Add("the cached game resumes on the board", [this] {
            auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
            FrontEnd* c = _context();
            if (!game || !game->IsBoardMounted() || c->curtains->Transitioning()) return Outcome::Waiting;
            // Checked before the replay's own condition, so that a fresh game started in place of
            // the cached one is reported as just that.
            if (game->LaunchMethod() != "resume") return Fail("announced as \"" + game->LaunchMethod() + "\"");
            if (game->Runner()->DesyncCount() > 0 || game->Runner()->Divergence()) return Fail("the cached game did not replay");
            Note("announced \"resume\"");
            return Outcome::Done;
        });
        Add("the resumed game plays on", [this] {
            auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
            if (!game || !game->Runner() || !game->Runner()->Controller()) return Fail("the game has gone");
            const int32_t actions = game->Runner()->Controller()->ActionLog().Size();
            // At least two new entries are wanted: with 40 stored, 41 is not enough and 42 is.
            if (actions > _options.SavedEntries + 1) {
                Note(std::to_string(actions) + " actions now");
                return Outcome::Done;
            }
            // _lastAction stays at the moment this step began, as nothing in it renews the time.
            // The failure therefore needs both: more than StallSeconds since the start, and a
            // frame in which the player had nothing to do. The pause walk's two game steps work
            // the same way.
            if (!PlayGameFrame(*game) && Seconds() - _lastAction > _options.StallSeconds)
                return Fail("the game added no action: " + StallReport(*game));
            return Outcome::Waiting;
        }, true);
    } else if (w == "refusals") {
        // Each of the three rounds starts at the title and ends there again, so they can follow
        // one another. The first two store JSON whose object is not closed, the first as the
        // cached game and the second as the stored set-up.
        AddRefusalSteps("a damaged cached game", [](FrontEnd& c) {
            c.prefs->SetString(std::string(SaveGameUtils::CachedSaveKey), "{\"$type\": \"nonsense\"");
        }, true, QStringLiteral("ui_load_game_error"));
        AddRefusalSteps("a damaged stored set-up", [](FrontEnd& c) {
            c.prefs->SetString(KTGameConfigSceneRoot::LAST_OFFLINE_CONFIG_PREF, "{\"$type\": 12");
        }, false, QStringLiteral("gameconfig_stored_refused"));
        AddRefusalSteps("a stored set-up with seat 5", [](FrontEnd& c) {
            // Unlike the two rounds above, this text is well formed, since the program's own
            // writer makes it. What is wrong is its content: the set-up has panels for seats 0 to
            // 3, and seat 5 has no place among them.
            PlayerConfigs seats;
            seats.push_back(std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, "Wren", AIDifficulty::Novice, false));
            seats.push_back(std::make_shared<GamePlayerConfig>(5, ePlayerType::AI, "Clan", AIDifficulty::Novice, false));
            const GameConfig config(seats, eGameType::Local, eVPScalar::Standard, GameConfig::CurrentGameConfigVersion,
                                    Expansions::None, Expansions::None, Expansions::None, nullptr);
            c.prefs->SetString(KTGameConfigSceneRoot::LAST_OFFLINE_CONFIG_PREF, WriteStoredOfflineConfig(config));
        }, false, QStringLiteral("gameconfig_stored_refused"));
    } else if (w == "full") {
        AddSinglePlayerSteps(false, false);
        // A novice and an apprentice: with every set, an expert's look-ahead on a board drawn in
        // software has taken over two minutes for one move, past the stall watch.
        AddSeatSteps({kPlayer, kComputer, kComputer, kPlayer}, {-1, -1, 1, -1});
        AddGameSteps(4);
        // With a limit on the rounds, the game step ends while the board is still up. The results
        // screen would not come, and its steps would wait until they timed out.
        if (_options.Rounds == 0) AddResultsSteps(4);
    } else if (w == "settings" || w == "settings-kept") {
        AddSettingsSteps(w == "settings-kept");
    } else if (w == "pause") {
        AddSinglePlayerSteps(false, false);
        AddSeatSteps({kPlayer, kComputer, kDisabled, kDisabled}, {});
        AddPauseSteps();
    } else if (w.rfind("online", 0) == 0) {
        // Four names share this branch, told apart by their parts: "online" gives true and false,
        // "online-guest" false and false, "online-cut" true and true, "online-cut-guest" false and
        // true. Comparing rfind(text, 0) with 0 asks whether the name begins with that text.
        AddOnlineSteps(w.find("guest") == std::string::npos, w.rfind("online-cut", 0) == 0);
    } else if (w == "tutorial" || w == "lesson") {
        AddLessonStartSteps();
        AddLessonSteps();
    } else if (w == "lesson-last") {
        AddLastLessonSteps();
    }
}

// Has to begin at the title and leaves the walk in the set-up, which is why it comes last in the
// walks that use it.
void FrontEndWalk::AddStoredSeatsSteps() {
    AddSinglePlayerSteps(false, false);
    Add("the set-up shows the stored seats", [this] {
        auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
        if (!setup || !setup->IsRunning()) return Outcome::Waiting;
        // Asked before the seats are compared: a refused set-up would otherwise be reported as
        // seats of the wrong kind, which hides the reason.
        if (!setup->StoredConfigProblem().isEmpty()) return Fail("refused: " + Text(setup->StoredConfigProblem()));
        const int want[] = {kPlayer, kComputer, kDisabled, kDisabled};
        for (int i = 0; i < 4; ++i)
            if (static_cast<int>(setup->Panel(i)->GetConfigType()) != want[i])
                return Fail("seat " + std::to_string(i) + " is not as it was stored");
        Note("a player on seat 0, a computer on seat 1");
        return Outcome::Done;
    });
}

void FrontEndWalk::AddPress(std::string name, std::function<QQuickItem*()> root, const char* button,
                            std::function<bool()> reached) {
    AddPressAt(std::move(name), std::move(root), button, 0.5, std::move(reached));
}

// One step that presses a button until reached() says the press has worked. reached() is asked
// first in every poll, so a goal that is already met ends the step without a press. The root is a
// function so that it is looked up afresh each time. The time of the last press lives in a
// shared_ptr because the lambda is const and is copied into a std::function; each step has its
// own.
void FrontEndWalk::AddPressAt(std::string name, std::function<QQuickItem*()> root, const char* button, double along,
                              std::function<bool()> reached) {
    auto pressedAt = std::make_shared<double>(-1);
    Add(std::move(name), [this, root, button, along, reached, pressedAt] {
        if (reached()) return Outcome::Done;
        if (_context() && _context()->curtains->Transitioning()) return Outcome::Waiting;
        // After a press the step just waits for its effect. Pressed at 10.0 s, it does nothing
        // more until 14.0 s, then presses again in case the first one was lost.
        if (*pressedAt >= 0 && Seconds() - *pressedAt < kPressAgain) return Outcome::Waiting;
        // A dialog takes presses once it has come in.
        QQuickItem* from = root();
        // Applies when the root is itself a scene. A plain item, such as the panel of the deck
        // dialog, fails the cast and is pressed without this wait.
        if (auto* scene = qobject_cast<SceneRoot*>(from); scene && (!scene->IsInitialised() || scene->IsTransitioning()))
            return Outcome::Waiting;
        // A button that is missing or cannot be pressed yet is not a failure here: the step keeps
        // waiting, and the limit in Frame ends it if the button never comes.
        if (QQuickItem* key = Pressable(from, button)) {
            // Scrolled to first; pressed on a later frame, where it has come into view.
            if (ScrollIntoView(key)) {
                Note(std::string("scrolled to ") + button);
                return Outcome::Waiting;
            }
            if (*pressedAt >= 0) Note(std::string("pressed ") + button + " again");
            // Any other value is a fraction of the control's width, which is how a slider is set:
            // with 0.2 on a slider 200 wide, the press lands 40 from its left edge, at half its
            // height.
            if (along == 0.5) {
                Click(key);
            } else if (key->window()) {
                const QPointF at = key->mapToScene(QPointF(key->width() * along, key->height() / 2));
                QTest::mouseClick(key->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
            }
            *pressedAt = Seconds();
        }
        return Outcome::Waiting;
    });
}

void FrontEndWalk::AddTitleSteps() {
    Add("the title", [this] {
        FrontEnd* c = _context();
        auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        // Panels fade in and out, so being there is not enough. Throughout the walks, an opacity
        // above 0.999 counts as fully in and one below 0.001 as fully gone, which leaves room for
        // rounding at the end of a fade.
        if (!c || !title || !title->Panel() || title->Panel()->opacity() < 0.999 || c->curtains->Transitioning())
            return Outcome::Waiting;
        // Quick games; the settings walks leave every setting as a new player finds it.
        if (_options.Walk.rfind("settings", 0) != 0) c->prefs->SetInt("enable_fast_mode", 1);
        return Outcome::Done;
    });
}

void FrontEndWalk::AddPlaySteps() {
    AddPress("Play", [this] { return Find("titleDialog"); }, "playButton", [this] {
        auto* menu = qobject_cast<KTGameModeSelectDialogRoot*>(Find("gameModeMenu"));
        return menu && menu->IsShown() && !menu->Busy() && menu->Panel() && menu->Panel()->opacity() > 0.999;
    });
}

// Goes from the title to the set-up, or into a cached game. With expectQuestion the offer to
// resume has to appear and is answered by answerYes. Without it the offer may still appear and is
// declined, and answerYes has no effect.
void FrontEndWalk::AddSinglePlayerSteps(bool expectQuestion, bool answerYes) {
    AddPlaySteps();
    auto setupOpen = [this] {
        auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
        return setup && setup->IsRunning() && !_context()->curtains->Transitioning();
    };
    // Serves both as a test and as the root for the next press: it returns the dialog once its
    // "yes" is shown, else null.
    auto question = [this] {
        auto* q = qobject_cast<SceneRoot*>(Find("woodChoiceDialog"));
        return q && q->IsInitialised() && Shown(q, "yesLabel") ? q : nullptr;
    };
    if (!expectQuestion) {
        AddPress("Single player", [this] { return Find("gameModeMenu"); }, "singlePlayerButton",
                 [setupOpen, question, this] {
                     // A game left cached by an earlier one is not the walk's: declined.
                     if (SceneRoot* q = question(); q && Pressable(q, "noLabel")) {
                         Note("a cached game was offered: no");
                         Click(Pressable(q, "noLabel"));
                     }
                     return setupOpen();
                 });
        return;
    }
    AddPress("Single player", [this] { return Find("gameModeMenu"); }, "singlePlayerButton",
             [question] { return question() != nullptr; });
    const char* key = answerYes ? "yesLabel" : "noLabel";
    // An answer can lead to three places, and any of them ends the step: the set-up after a "no",
    // the game after a "yes", or a message when the cached game is refused. AddRefusalSteps
    // depends on the third. The question itself must be gone as well, so that its remains are not
    // pressed by the next step.
    AddPress(answerYes ? "yes, resume" : "no", question, key, [this, question, setupOpen] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        auto* refused = qobject_cast<SceneRoot*>(Find("woodOkDialog"));
        return !question() && (setupOpen() || game || (refused && refused->IsInitialised() && Shown(refused, "okButton")));
    });
}

// Sets up the seats from 0 upwards and starts the game. A strength of -1, or a list that ends
// before the seat, leaves that seat's strength alone: {-1, -1, 1, -1} changes seat 2 and no other.
void FrontEndWalk::AddSeatSteps(const std::vector<int>& types, const std::vector<int>& difficulties) {
    for (int seat = 0; seat < static_cast<int>(types.size()); ++seat) {
        const int want = types[static_cast<std::size_t>(seat)];
        auto pressedAt = std::make_shared<double>(-1);
        Add("seat " + std::to_string(seat) + ": " + kSeatKinds[want], [this, seat, want, pressedAt] {
            auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
            if (!setup || !setup->IsRunning()) return Outcome::Waiting;
            if (static_cast<int>(setup->Panel(seat)->GetConfigType()) == want) return Outcome::Done;
            // Here a second press is part of the way and not a retry, since one button goes
            // through the kinds of seat. The wait is therefore a short 0.4 s, enough for the panel
            // to take on the new kind before it is judged again. A seat that already has the
            // wanted kind is not pressed at all.
            if (*pressedAt >= 0 && Seconds() - *pressedAt < 0.4) return Outcome::Waiting;
            QQuickItem* panel = Find(("seat" + std::to_string(seat)).c_str());
            QQuickItem* key = Pressable(panel, "typeButton");
            if (!key) return Outcome::Waiting;
            Click(key);
            *pressedAt = Seconds();
            return Outcome::Waiting;
        });
        const int level = seat < static_cast<int>(difficulties.size()) ? difficulties[static_cast<std::size_t>(seat)] : -1;
        if (level >= 0) {
            Add("seat " + std::to_string(seat) + ": strength " + std::to_string(level), [this, seat, level] {
                auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
                setup->SetDifficulty(seat, level);
                return setup->Panel(seat)->GetAIDifficulty() == level ? Outcome::Done : Fail("the strength did not change");
            });
        }
    }
    if (_options.Walk == "full") {
        Add("every set, with leaders and amulets", [this] {
            auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
            KTGameConfigUI* options = setup ? setup->Options() : nullptr;
            if (!options) return Fail("the set-up has no set options");
            TurnOnEverySet(*options);
            const GameConfigOptions chosen = options->GameOptions();
            int32_t all = 0;
            // Joins the flags of the sets in the build. If they were 1, 2 and 4 the result would
            // be 7, and options that report 5 would fail because the set with flag 2 is off.
            for (const CardSetDescriptor* set : CardSetsOf(SetModules())) all |= static_cast<int32_t>(set->Flag);
            if (chosen.EnabledExpansions != all) return Fail("not every set is on");
            return Outcome::Done;
        });
    }
    AddPress("Start", [this] { return Find("gameConfigScene"); }, "startButton", [this] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        return game && game->IsBoardMounted() && !_context()->curtains->Transitioning();
    });
}

// Plays the human seats while the computers play theirs, until the results screen shows or the
// limit on rounds is passed. The results are looked for first, since by then the game scene may no
// longer be there.
void FrontEndWalk::AddGameSteps(int32_t seats) {
    Add("the game is played", [this, seats] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        if (Find("resultsScreen")) return Outcome::Done;
        if (!game) return Outcome::Waiting;  // on its way to the results
        if (!game->Error().isEmpty()) return Fail("the game stopped: " + Text(game->Error()));
        GameControllerRunner* runner = game->Runner();
        if (!runner || !runner->State() || !runner->Controller()) return Outcome::Waiting;
        if (runner->State()->NumPlayers() != seats) return Fail("the game has " + std::to_string(runner->State()->NumPlayers()) + " seats");
        // The last action has been made, but the results are not up yet. Waiting here keeps the
        // stall check below from counting that pause.
        if (runner->GameOver()) return Outcome::Waiting;
        const int32_t round = runner->State()->Turn.RoundNum;
        // The limit counts whole rounds: with 2, the step ends when the round number reads 3, so
        // the second round is played out. A limit of 0 means a game to its end.
        if (_options.Rounds > 0 && round > _options.Rounds) {
            Note("left after " + std::to_string(_options.Rounds) + " rounds, " +
                 std::to_string(runner->Controller()->ActionLog().Size()) + " actions, " +
                 std::to_string(_answered) + " questions answered");
            return Outcome::Done;
        }
        const int32_t actions = runner->Controller()->ActionLog().Size();
        // The seed, so that a game that goes wrong can be played again (--seed).
        if (_actionsSeen < 0 && game->Params().Config) Note("seed " + std::to_string(game->Params().Config->Seed));
        if (actions != _actionsSeen) {
            // Integer division gives one note for each hundred that is passed, even when the count
            // jumps over the round number: from 198 to 201 the quotient goes from 1 to 2 and a
            // note is written, from 201 to 205 it is not.
            if (_actionsSeen >= 0 && actions / 100 != _actionsSeen / 100)
                Note("round " + std::to_string(round) + ", " + std::to_string(actions) + " actions");
            _actionsSeen = actions;
            _lastAction = Seconds();
        } else if (Seconds() - _lastAction > _options.StallSeconds) {
            Picture(_options.Walk + "-stalled");
            return Fail("the game added no action for " + std::to_string(static_cast<int>(_options.StallSeconds)) +
                        " s: " + StallReport(*game));
        }
        // A room's game says over the board why it stops (a player gone, a turn run out).
        if (auto* notice = qobject_cast<SceneRoot*>(Find("okDialog")); notice && notice->IsInitialised() &&
                                                                      game->Params().Config->GameType == eGameType::Network) {
            Picture(_options.Walk + "-notice");
            return Fail("the game says \"" + MessageOf(notice) + "\"");
        }
        // The return value is not needed: the check above goes by the growth of the action log, so
        // presses that lead to nothing still count as a standstill.
        PlayGameFrame(*game);
        return Outcome::Waiting;
    }, true);
}

// Needs the results screen and ends at the title. For each seat it opens the deck dialog, turns to
// the second page and closes it again, so that the next row is free to be pressed.
void FrontEndWalk::AddResultsSteps(int32_t seats) {
    Add("the standings", [this, seats] {
        auto* results = qobject_cast<KTResultsScreenRoot*>(Find("resultsScreen"));
        if (!results || !results->IsInitialised() || _context()->curtains->Transitioning() || results->Intro() < 1)
            return Outcome::Waiting;
        if (static_cast<int32_t>(results->Results().size()) != seats)
            return Fail(std::to_string(results->Results().size()) + " standings for " + std::to_string(seats) + " seats");
        for (const PlayerResult& r : results->Results())
            if (r.Player && r.Player->Config)
                Note(std::to_string(r.PositionIdx + 1) + ". " + r.Player->Config->PlayerName + ": " +
                     std::to_string(r.Player->BlueVPTokens()) + " points");
        return Outcome::Done;
    });
    for (int32_t seat = 0; seat < seats; ++seat) {
        const std::string row = "resultRow" + std::to_string(seat);
        auto deckDialog = [this]() -> KTResultsDeckInfoDialogRoot* {
            auto* results = qobject_cast<KTResultsScreenRoot*>(Find("resultsScreen"));
            return results ? results->DeckDialog() : nullptr;
        };
        AddPress("seat " + std::to_string(seat + 1) + "'s deck", [this, row] { return Find(row.c_str()); }, "deckButton",
                 [deckDialog] {
                     auto* d = deckDialog();
                     return d && d->IsOpen() && !d->Loading() && d->DeckPageOn() && d->Alpha() > 0.999;
                 });
        // The dialog's panel, not the dialog: it opens within the results screen, not as a scene
        // of its own, so it never reports itself initialised; its fades are checked below.
        auto panel = [deckDialog]() -> QQuickItem* {
            auto* d = deckDialog();
            return d ? FindItem(d, QStringLiteral("deckInfoPanel")) : nullptr;
        };
        AddPress("its Tarn cards", panel, "tarnsToggle", [this, deckDialog] {
            auto* d = deckDialog();
            if (!d || d->DeckPageOn() || d->TarnsAlpha() < 0.999) return false;
            // A note inside the condition is written once, because the step ends with the first
            // true.
            Note(d->PlayerName().toStdString() + ": " + std::to_string(d->DeckCount()) + " deck cards, " +
                 std::to_string(d->TarnCount()) + " Tarn cards");
            return true;
        });
        AddPress("closed", panel, "closeButton", [deckDialog] {
            auto* d = deckDialog();
            return d && !d->IsOpen() && d->Alpha() < 0.001;
        });
    }
    AddPress("back to the title", [this] { return Find("resultsScreen"); }, "finishButton", [this] {
        auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        return title && title->Panel() && title->Panel()->opacity() > 0.999 && !_context()->curtains->Transitioning();
    });
}

void FrontEndWalk::AddLeaderboardsSteps() {
    // The game just finished leads the scores kept here (none were kept before it).
    AddPress("Leaderboards", [this] { return Find("titleDialog"); }, "leaderboardButton", [this] {
        auto* scene = qobject_cast<KTLeaderboardsDialogRoot*>(Find("leaderboardsDialog"));
        QQuickItem* body = scene ? FindItem(scene, QStringLiteral("body")) : nullptr;
        return body && body->isVisible() && body->opacity() > 0.999;
    });
    Add("the finished game's score is listed", [this] {
        auto* scene = qobject_cast<KTLeaderboardsDialogRoot*>(Find("leaderboardsDialog"));
        // Fails instead of waiting, as the step before has already seen the dialog's body fully
        // in.
        if (!scene || scene->Rows().isEmpty()) return Fail("no score is listed after a finished game");
        const QVariantMap best = scene->Rows().front().toMap();
        Note(best["name"].toString().toStdString() + ": " + std::to_string(best["score"].toInt()) + " points; " +
             scene->Note().toStdString());
        return Outcome::Done;
    });
    AddPress("close the leaderboards", [this] { return Find("leaderboardsDialog"); }, "exitButton", [this] {
        // The test for a closed dialog is its hidden body and not its absence: the dialog is
        // expected to stay in the item tree after closing. The credits are checked in the same
        // way.
        QQuickItem* body = FindItem(Find("leaderboardsDialog"), QStringLiteral("body"));
        return body && !body->isVisible();
    });
}

// Leaves the set-up through its question and ends at the title. The first step ends when the
// question's "yes" can be pressed, so the second can press it at once.
void FrontEndWalk::AddLeaveSetupSteps() {
    AddPress("back", [this] { return Find("gameConfigScene"); }, "backButton", [this] {
        return Pressable(Find("choiceDialog"), "yesLabel") != nullptr;
    });
    AddPress("yes, leave", [this] { return Find("choiceDialog"); }, "yesLabel", [this] {
        auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        return !Find("gameConfigScene") && title && !_context()->curtains->Transitioning();
    });
}

// Checks one kind of bad stored data: store it, walk into it, read the message, confirm it, and
// see that the set-up then opens empty. The damage is done in a step of its own, not while the
// list is built, so that each round's data is written after the round before has finished with the
// preferences.
void FrontEndWalk::AddRefusalSteps(const std::string& name, std::function<void(FrontEnd&)> damage, bool cachedGame,
                                   const QString& messageKey) {
    Add(name, [this, damage] {
        damage(*_context());
        return Outcome::Done;
    });
    AddSinglePlayerSteps(cachedGame, true);
    auto refusal = [this]() -> QQuickItem* {
        // The message may come in either of two dialogs, and both are accepted. Null means that no
        // message can be answered right now, which is also how the OK step knows that it is gone.
        for (const char* dialog : {"woodOkDialog", "okDialog"}) {
            auto* d = qobject_cast<SceneRoot*>(Find(dialog));
            if (d && d->IsInitialised() && !d->IsTransitioning() && Pressable(d, "okButton")) return d;
        }
        return nullptr;
    };
    Add("refused with its message", [this, refusal, messageKey] {
        QQuickItem* dialog = refusal();
        if (!dialog) return Outcome::Waiting;
        const std::string message = MessageOf(dialog);
        Note("\"" + message + "\"");
        // Only the beginning has to match, so the message may go on with details of what was wrong
        // after the text of the key.
        if (message.rfind(Text(_context()->Text(messageKey)), 0) != 0)
            return Fail("the message is not \"" + Text(_context()->Text(messageKey)) + "\"");
        return Outcome::Done;
    });
    AddPress("OK", refusal, "okButton", [refusal] { return !refusal(); });
    if (cachedGame) {
        // Refused and deleted: the next press goes to the set-up.
        AddPress("Single player again", [this] { return Find("gameModeMenu"); }, "singlePlayerButton", [this] {
            auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
            return setup && setup->IsRunning() && !_context()->curtains->Transitioning();
        });
    }
    Add("the set-up opens with empty seats", [this] {
        auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find("gameConfigScene"));
        if (!setup || !setup->IsRunning()) return Outcome::Waiting;
        for (int i = 0; i < 4; ++i)
            if (setup->Panel(i)->GetConfigType() != PlayerConfigType::Disabled)
                return Fail("seat " + std::to_string(i) + " is not empty");
        if (setup->StartEnabled()) return Fail("Start may be pressed with no seats");
        return Outcome::Done;
    });
    AddLeaveSetupSteps();
}

// Makes at most one press per frame. True means that it pressed something or is waiting on
// purpose, false that there was nothing for the player to do, which callers take together with the
// time to tell a standstill. Questions come before the turn, since an open dialog has to be
// answered before the board goes on.
bool FrontEndWalk::PlayGameFrame(KTGameSceneRoot& game) {
    if (!game.Delegate() || !game.Delegate()->IsMounted() || _context()->curtains->Transitioning()) return false;
    // Counted in frames, not seconds. After a press that sets 20, the next 20 calls just count
    // down, and the one after them may press again.
    if (_cooldown > 0) {
        --_cooldown;
        return true;
    }
    return AnswerDialog(game) || PlayHumanTurn(game);
}

bool FrontEndWalk::AnswerDialog(KTGameSceneRoot& game) {
    // The board's yes/no questions (the pass reminders, the purchase warning) come through the
    // program's dialog service: the player goes on as asked.
    if (QQuickItem* yes = Pressable(Find("choiceDialog"), "yesLabel")) {
        Click(yes);
        ++_answered;
        _cooldown = kAfterPress;
        return true;
    }
    // The first scene in the table's order that is open and has finished moving is answered, and
    // the rest wait for a later frame.
    for (BoardScene scene : kQuestions) {
        auto* root = qobject_cast<QQuickItem*>(game.Delegate()->SceneRootOf(scene));
        if (!root || !root->property("open").toBool() || root->property("transitioning").toBool()) continue;
        // A question not seen on the last visit starts with a fresh count and a fresh pick. The
        // pointer serves as an identity here and is not followed.
        if (_dialog != root) {
            _dialog = root;
            _dialogFrames = 0;
            _dialogPicked = false;
        }
        // The count goes up before it is compared, so 19 frames pass and the 20th is the first
        // that may press. True tells the caller that the wait is intended.
        if (++_dialogFrames < kDialogSettle) return true;
        if (!_dialogPicked) {
            // Set before the lists are searched, so a dialog without any list goes straight on to
            // its keys in the same frame. Without the flag, the first entry would be clicked again
            // after each pause and the accepting key would not be reached.
            _dialogPicked = true;
            for (const char* list : kChoiceLists)
                if (QQuickItem* entry = FirstEntry(Shown(root, list))) {
                    Click(entry);
                    // A pick needs less time to show than an answer: 20 / 3 gives 6 frames before
                    // the accepting key is looked for.
                    _cooldown = kAfterPress / 3;
                    return true;
                }
        }
        for (const char* accept : kAcceptKeys)
            if (QQuickItem* key = Pressable(root, accept)) {
                Click(key);
                ++_answered;
                // Forgotten once answered, so that the same scene, opened again for the next
                // question, is treated as new: it settles again and gets its own pick.
                _dialog = nullptr;
                _cooldown = kAfterPress;
                return true;
            }
        // The last resort, after none of the accepting keys could be pressed: a question that
        // cannot be accepted is declined, so the game goes on.
        if (QQuickItem* exit = Pressable(root, "exitButton")) {
            Click(exit);
            ++_answered;
            _dialog = nullptr;
            _cooldown = kAfterPress;
            return true;
        }
        return false;  // nothing to press: the stall watch reports it
    }
    return false;
}

// Presses the next button of the turn when the seat to move is a human one of this program. False
// covers the other cases too: no valid seat yet, a computer's turn, or no button that can be
// pressed.
bool FrontEndWalk::PlayHumanTurn(KTGameSceneRoot& game) {
    const GameState* gs = game.Runner()->State().get();
    if (!gs || gs->Turn.PlayerIdx < 0 || gs->Turn.PlayerIdx >= gs->NumPlayers()) return false;
    const auto& seats = game.Params().Config->Players;
    const auto seat = static_cast<std::size_t>(gs->Turn.PlayerIdx);
    if (seat >= seats.size() || seats[seat]->Type != ePlayerType::Human) return false;
    // A room's other players play their seats in their own programs.
    if (game.Params().Config->GameType == eGameType::Network && OwnOnlineSeat(game) != gs->Turn.PlayerIdx) return false;
    auto* area = qobject_cast<QQuickItem*>(game.Delegate()->SceneRootOf(BoardScene::PlayerArea));
    if (!area) return false;
    // The pushes are counted per turn, so the count starts again when the turn number changes.
    if (_turnSeen != gs->Turn.Num) {
        _turnSeen = gs->Turn.Num;
        _pushes = 0;
    }
    QQuickItem* key = nullptr;
    if (gs->Turn.Phase == Turn::ePhase::Planting) {
        // One push a turn, and it counts only if the button could really be pressed. After that
        // the phase is ended.
        if (_pushes < 1 && (key = Pressable(area, "pushButton"))) ++_pushes;
        if (!key) key = Pressable(area, "nextPhaseButton");
        // Ending the turn from this phase is tried just when neither of the other buttons is on
        // screen. If one is shown but switched off, the board may still be busy, and the walk
        // waits for it.
        if (!key && !Shown(area, "nextPhaseButton") && !Shown(area, "pushButton")) key = Pressable(area, "endTurnButton");
    } else {
        key = Pressable(area, "endTurnButton");
    }
    if (!key) return false;
    Click(key);
    _cooldown = kAfterPress;
    return true;
}

// Describes where the game stands for a failure message. It is called when something has gone
// wrong, so each part is left out if what it needs is not there.
std::string FrontEndWalk::StallReport(KTGameSceneRoot& game) const {
    std::ostringstream why;
    const GameState* gs = game.Runner() ? game.Runner()->State().get() : nullptr;
    if (gs)
        why << "round " << gs->Turn.RoundNum << ", seat " << gs->Turn.PlayerIdx << ", phase " << ToString(gs->Turn.Phase);
    if (game.Runner() && game.Runner()->Controller()) {
        const auto& entries = game.Runner()->Controller()->ActionLog().Entries();
        why << "; last actions:";
        // The last three entries: with 10 it starts at 7, with 2 at 0. Comparing before
        // subtracting matters because the size is unsigned and 2 - 3 would wrap round to a huge
        // index.
        for (std::size_t i = entries.size() > 3 ? entries.size() - 3 : 0; i < entries.size(); ++i)
            why << " " << entries[i]->Action->ToString();
    }
    if (game.Delegate())
        if (auto* area = qobject_cast<QQuickItem*>(game.Delegate()->SceneRootOf(BoardScene::PlayerArea)))
            for (const char* name : {"pushButton", "nextPhaseButton", "endTurnButton"}) {
                QQuickItem* item = FindItem(area, QString::fromLatin1(name));
                why << "; " << name << (!item ? " missing" : OnScreen(item) ? (item->isEnabled() ? " on" : " shown, off") : " hidden");
            }
    // AnswerDialog clears the pointer when it presses an accepting or declining key, so one that
    // is still set belongs to a question it saw open and has not answered that way.
    if (_dialog) why << "; a dialog is open that offers nothing to press";
    why << "; " << _answered << " questions answered so far";
    return why.str();
}

// ---- settings ------------------------------------------------------------------------------------

namespace {

// A preference the settings walk changes: the page it is on, its control, where on the control
// the walk presses (a slider's value; 0.5 for a toggle, whose press flips it), the stored value
// (a toggle's as 0 or 1), the value a new player has, and the property the control shows it in.
struct WalkedSetting {
    const char* page;
    const char* control;
    double along;
    std::function<double(FrontEnd&)> stored;
    double byDefault;
    const char* shownIn;
};

// Puts toggles on the same number scale as sliders, so that one comparison serves both.
double Flag(bool b) { return b ? 1 : 0; }

// The table is static and handed out by reference because the steps keep references to its rows
// long after they were added. Where a preference is read with a fallback, the fallback equals the
// row's default, so a key that was never stored counts as unchanged.
const std::vector<WalkedSetting>& WalkedSettings() {
    static const std::vector<WalkedSetting> settings = {
        {"audioSettingsPage", "musicSlider", 0.2, [](FrontEnd& c) { return double(c.audio->CurrentMusicVolume()); }, 0.5, "value"},
        {"audioSettingsPage", "sfxSlider", 0.85, [](FrontEnd& c) { return double(c.audio->CurrentSFXVolume()); }, 0.5, "value"},
        // The fertile-soil prompt first: it hides while the purchase prompts are off.
        {"gameSettingsPage", "soilPromptToggle", 0.5, [](FrontEnd& c) { return Flag(c.settings->PurchasableCardsPromptFertileSoil()); }, 1, "checked"},
        {"gameSettingsPage", "purchasablePromptsToggle", 0.5, [](FrontEnd& c) { return Flag(c.settings->PurchasableCardsPromptEnabled()); }, 1, "checked"},
        {"gameSettingsPage", "usablePromptsToggle", 0.5, [](FrontEnd& c) { return Flag(c.settings->UsableCardPromptsEnabled()); }, 1, "checked"},
        {"gameSettingsPage", "undoWarningToggle", 0.5, [](FrontEnd& c) { return Flag(c.settings->CannotUndoPurchaseWarningPromptEnabled()); }, 1, "checked"},
        {"gameSettingsPage", "autoSwitchToggle", 0.5, [](FrontEnd& c) { return Flag(c.settings->AutomaticPlayerSwitching()); }, 0, "checked"},
        {"gameSettingsPage", "focusPauseToggle", 0.5, [](FrontEnd& c) { return Flag(c.prefs->GetBool(DesktopSettingsUI::PREFS_KEY_FOCUS_PAUSE, false)); }, 0, "checked"},
        {"graphicsSettingsPage", "windowedToggle", 0.5, [](FrontEnd& c) {
             return Flag(c.prefs->GetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF, static_cast<int>(ScreenMode::Windowed)) ==
                         static_cast<int>(ScreenMode::Windowed));
         }, 1, "checked"},
        {"graphicsSettingsPage", "fastModeToggle", 0.5, [](FrontEnd& c) { return Flag(c.prefs->GetBool(TamberTechGlobalPrefsKeys::EnableFastMode, false)); }, 0, "checked"},
        {"graphicsSettingsPage", "particlesToggle", 0.5, [](FrontEnd& c) { return Flag(c.prefs->GetBool(ParticlesController::PARTICLES_ENABLED_KEY, true)); }, 1, "checked"},
        {"graphicsSettingsPage", "performanceSlider", 0.97, [](FrontEnd& c) { return double(c.fps->performanceMode()); }, 1, "value"},
        {"supportSettingsPage", "analyticsToggle", 0.5, [](FrontEnd& c) { return Flag(c.prefs->GetBool(AnalyticsSettings::PrefsKeySendUserData, false)); }, 0, "checked"},
        {"supportSettingsPage", "bugReportsToggle", 0.5, [](FrontEnd& c) { return Flag(c.prefs->GetBool(IssueReportingSettings::PrefsKeySendUserData, false)); }, 0, "checked"},
    };
    return settings;
}

// The phone's game always fills its screen: its graphics page offers no window.
bool Offered(const WalkedSetting& s, QuickHost& host) {
    return std::string_view(s.control) != "windowedToggle" || host.variant() == PlatformVariant::Desktop;
}

// The margin of 0.1 separates a real change from rounding. The music slider, pressed at 0.2, ends
// about 0.3 from its default of 0.5, even if the press lands slightly off; a flipped toggle
// differs by 1.
bool Changed(const WalkedSetting& s, FrontEnd& c) { return std::abs(s.stored(c) - s.byDefault) > 0.1; }

// The page's name in the walk's steps.
std::string PageName(const char* page) {
    // "audioSettingsPage" becomes "audio page". A name without that ending is kept whole, as
    // substr then gets npos for its length.
    std::string name(page);
    return name.substr(0, name.find("SettingsPage")) + " page";
}

}  // namespace

// Opens one page from the settings menu, changes its controls if asked, compares each with what is
// stored, and goes back to the menu. With afterRestart the values must also differ from the
// defaults, which shows that they outlived the earlier run.
void FrontEndWalk::AddSettingsPageSteps(const char* entry, const char* page, bool change, bool afterRestart) {
    auto root = [this, page] { return Find(page); };
    auto shown = [this, page] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find(page));
        return p && p->IsShown() && !p->IsTransitioning();
    };
    AddPress("open the " + PageName(page), [this] { return Find("settingsDialog"); }, entry, shown);
    for (const WalkedSetting& s : WalkedSettings()) {
        if (std::string_view(s.page) != page || !Offered(s, _host)) continue;
        if (change)
            AddPressAt(std::string("change ") + s.control, root, s.control, s.along, [this, &s] { return Changed(s, *_context()); });
    }
    Add("the " + PageName(page) + " shows what is stored", [this, page, afterRestart] {
        FrontEnd& c = *_context();
        std::ostringstream shownValues;
        for (const WalkedSetting& s : WalkedSettings()) {
            if (std::string_view(s.page) != page || !Offered(s, _host)) continue;
            QQuickItem* control = FindItem(Find(page), QString::fromLatin1(s.control));
            if (!control) return Fail(std::string("no ") + s.control);
            const double onScreen = control->property(s.shownIn).toDouble();
            // The control and the store may round a slider's value differently, so a difference of
            // up to 0.02 is let through. A toggle that shows the wrong state is off by 1 and
            // fails.
            if (std::abs(onScreen - s.stored(c)) > 0.02)
                return Fail(std::string(s.control) + " shows " + std::to_string(onScreen) + ", stored is " + std::to_string(s.stored(c)));
            if (afterRestart && !Changed(s, c)) return Fail(std::string(s.control) + " is back at its default");
            shownValues << " " << s.control << "=" << std::setprecision(2) << onScreen;
        }
        // Drops the space before the first entry. It needs at least one control on the page, which
        // holds for the four pages that are passed in.
        Note(shownValues.str().substr(1));
        return Outcome::Done;
    });
    AddPress("back from the " + PageName(page), root, "backButton", [this, page] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find(page));
        return p && !p->IsShown() && !p->IsTransitioning();
    });
}

// The first run changes the settings, tries the language, links and credits, opens the pages again
// to compare, and asks for a restart. With afterRestart it changes nothing, checks that the
// changed values are still there, and stops. The link and credits steps do not depend on stored
// values, so the second run leaves them out.
void FrontEndWalk::AddSettingsSteps(bool afterRestart) {
    auto settingsShown = [this] {
        auto* menu = qobject_cast<KTSettingsDialogRoot*>(Find("settingsDialog"));
        auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        return menu && menu->IsShown() && !menu->IsTransitioning() && title && title->Panel() &&
               title->Panel()->opacity() < 0.001;
    };
    auto settingsLeft = [this] {
        auto* menu = qobject_cast<KTSettingsDialogRoot*>(Find("settingsDialog"));
        auto* title = qobject_cast<KTTitleDialogRoot*>(Find("titleDialog"));
        return menu && !menu->IsShown() && !menu->IsTransitioning() && title && title->Panel() &&
               title->Panel()->opacity() > 0.999;
    };
    const char* pages[][2] = {{"audioButton", "audioSettingsPage"},
                              {"gameButton", "gameSettingsPage"},
                              {"graphicsButton", "graphicsSettingsPage"},
                              {"supportButton", "supportSettingsPage"}};
    AddPress("Settings", [this] { return Find("titleDialog"); }, "settingsButton", settingsShown);
    for (const auto& [entry, page] : pages) AddSettingsPageSteps(entry, page, !afterRestart, afterRestart);
    if (afterRestart) {
        AddPress("leave the settings", [this] { return Find("settingsDialog"); }, "closeButton", settingsLeft);
        return;
    }
    // The language: the one this build has stays chosen whichever way the player turns.
    AddPress("open the game page for the language", [this] { return Find("settingsDialog"); }, "gameButton", [this] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find("gameSettingsPage"));
        return p && p->IsShown() && !p->IsTransitioning();
    });
    // The name of the language is on the page before the key is pressed, so checking it alone
    // would end the step with no press. The first call therefore answers no, which lets the press
    // be tried, and the later ones look at the name.
    auto languageTurned = std::make_shared<bool>(false);
    AddPress("turn the language", [this] { return Find("gameSettingsPage"); }, "languageRight", [this, languageTurned] {
        if (!*languageTurned) {
            *languageTurned = true;
            return false;
        }
        QQuickItem* name = FindItem(Find("gameSettingsPage"), QStringLiteral("languageName"));
        const QString text = name ? name->property("text").toString() : QString();
        if (text.isEmpty() || text.startsWith('*')) return false;
        Note("shows " + Text(text));
        return true;
    });
    AddPress("back from the game page", [this] { return Find("gameSettingsPage"); }, "backButton", [this] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find("gameSettingsPage"));
        return p && !p->IsShown() && !p->IsTransitioning();
    });
    // The links: recorded by the driver, never opened on the machine.
    auto opened = [this](const char* part) {
        // Without a recorder of links nothing can be confirmed, and the link steps run into their
        // time limit. The search goes through all links recorded so far, so each step looks for a
        // part that marks its own link.
        if (!_options.OpenedLinks) return false;
        for (const std::string& link : _options.OpenedLinks())
            if (link.find(part) != std::string::npos) return true;
        return false;
    };
    AddPress("open the support page for its links", [this] { return Find("settingsDialog"); }, "supportButton", [this] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find("supportSettingsPage"));
        return p && p->IsShown() && !p->IsTransitioning();
    });
    AddPress("the privacy policy", [this] { return Find("supportSettingsPage"); }, "privacyButton",
             [opened] { return opened("https://"); });
    AddPress("feedback by mail", [this] { return Find("supportSettingsPage"); }, "feedbackButton",
             [opened] { return opened("mailto:"); });
    Add("the mail's subject has its spaces escaped", [this, opened] {
        // Fails at once instead of waiting, because the step before ended when the mail link was
        // already recorded.
        if (!opened("?subject=Kessa%20Tarn%20Feedback")) return Fail("the feedback mail's subject is not escaped with %20");
        Note("mailto with the subject Kessa%20Tarn%20Feedback");
        return Outcome::Done;
    });
    AddPress("back from the support page", [this] { return Find("supportSettingsPage"); }, "backButton", [this] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find("supportSettingsPage"));
        return p && !p->IsShown() && !p->IsTransitioning();
    });
    AddPress("open the social page", [this] { return Find("settingsDialog"); }, "socialButton", [this] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find("socialSettingsPage"));
        return p && p->IsShown() && !p->IsTransitioning();
    });
    AddPress("the community link", [this] { return Find("socialSettingsPage"); }, "communityButton",
             [opened] { return opened("community"); });
    AddPress("back from the social page", [this] { return Find("socialSettingsPage"); }, "backButton", [this] {
        auto* p = qobject_cast<KTSettingsPageRoot*>(Find("socialSettingsPage"));
        return p && !p->IsShown() && !p->IsTransitioning();
    });
    AddPress("the credits", [this] { return Find("settingsDialog"); }, "creditsButton", [this] {
        QQuickItem* body = FindItem(Find("creditsDialog"), QStringLiteral("body"));
        return body && body->isVisible() && body->opacity() > 0.999;
    });
    AddPress("close the credits", [this] { return Find("creditsDialog"); }, "exitButton", [this] {
        QQuickItem* body = FindItem(Find("creditsDialog"), QStringLiteral("body"));
        return body && !body->isVisible();
    });
    AddPress("leave the settings", [this] { return Find("settingsDialog"); }, "closeButton", settingsLeft);
    // The menu is opened once more so that the pages have to show the changed values again after
    // they were closed, before the program is restarted.
    AddPress("Settings again", [this] { return Find("titleDialog"); }, "settingsButton", settingsShown);
    for (const auto& [entry, page] : pages) AddSettingsPageSteps(entry, page, false, false);
    AddPress("leave the settings again", [this] { return Find("settingsDialog"); }, "closeButton", settingsLeft);
    Add("start the program again", [this] {
        // Saved explicitly, and checked, because the next run can find only what has been written.
        // The flag is raised after that, so a failed save does not lead to a restart.
        if (!_context()->prefs->Save()) return Fail("the preferences were not saved");
        _restartWanted = true;
        return Outcome::Done;
    });
}

// Does one poll of the current step. The frame's time is noted before the early returns, so the
// stall watch sees that frames still come while the program boots or when nothing is left to do.
void FrontEndWalk::Frame() {
    _lastFrame = Seconds();
    if (_done || _current >= _steps.size()) return;
    if (!_context()) return;  // still booting
    Step& step = _steps[_current];
    // Zero marks a step that has not been polled yet, so its time starts here and not when it was
    // added. Game steps also get a fresh _lastAction, or the time spent in the menus before would
    // count as a standstill.
    if (_stepStart <= 0) {
        _stepStart = Seconds();
        if (step.game) _lastAction = Seconds();
    }
    Outcome outcome = Outcome::Waiting;
    // An exception from a step becomes an ordinary failure with its text, and does not travel on
    // into the code that drives the frames.
    try {
        outcome = step.poll();
    } catch (const std::exception& e) {
        outcome = Fail(e.what());
    }
    if (outcome == Outcome::Waiting && !step.game && Seconds() - _stepStart > _options.StepSeconds)
        outcome = Fail("did not come within " + std::to_string(static_cast<int>(_options.StepSeconds)) + " s");
    if (outcome == Outcome::Waiting) return;
    // Steps are numbered from 1 in the report, and the time is that since the start of the walk,
    // not the length of the step.
    _out << "step " << (_current + 1) << "/" << _steps.size() << " " << step.name << ": "
         << (outcome == Outcome::Done ? "ok" : "FAILED: " + _failure) << " (" << std::fixed << std::setprecision(1)
         << Seconds() << " s)\n" << std::flush;
    if (outcome == Outcome::Failed) {
        Finish(_failure);
        return;
    }
    // The next step is first polled on the next frame, which gives the scene a frame to take in
    // the last press.
    ++_current;
    _stepStart = 0;
    if (_current == _steps.size()) Finish({});
}

// An empty text means that the walk passed. _done is set first, so neither a later frame nor the
// watch can end the walk again, and the signal goes out last, when the outcome is final.
void FrontEndWalk::Finish(std::string failure) {
    _done = true;
    _watch.stop();
    _failure = std::move(failure);
    _out << "walk " << _options.Walk << ": " << (_failure.empty() ? "passed" : "failed") << "\n" << std::flush;
    emit finished();
}


// ---- pause ---------------------------------------------------------------------------------------

void FrontEndWalk::AddStillSteps(std::string what) {
    // Proves that the pause holds. The first poll after _pausedActions was set to -1 takes down
    // the number of actions and the play time, and later still steps compare with those same
    // values. A run of them therefore covers the whole pause, including the moments when pages
    // were opened and closed in between.
    Add("the game stands still " + what, [this] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        FrontEnd* c = _context();
        if (!game || !game->Runner() || !game->Runner()->Controller() || !game->Delegate()) return Fail("the game has gone");
        const int32_t actions = game->Runner()->Controller()->ActionLog().Size();
        const float time = c->timers ? c->timers->CurrentGameTime : 0;
        if (_pausedActions < 0) {
            _pausedActions = actions;
            _pausedTime = time;
            _pausedAt = Seconds();
        }
        if (!game->Delegate()->Paused()) return Fail("the board is not paused");
        if (actions != _pausedActions)
            return Fail("the game went on: " + std::to_string(actions - _pausedActions) + " actions added");
        // An exact comparison of floats is right here: a clock that stands still gives the
        // identical value, and the smallest advance is a failure.
        if (time != _pausedTime) return Fail("the play time went on while paused");
        // Counted from when the values were taken down, so the first still step watches for 1.5 s,
        // while a later one may pass on its first poll if that much time has already gone by.
        if (Seconds() - _pausedAt < 1.5) return Outcome::Waiting;
        Note(std::to_string(actions) + " actions, " + std::to_string(static_cast<int>(time)) + " s of play, still");
        return Outcome::Done;
    });
}

void FrontEndWalk::AddPauseSteps() {
    auto menu = [this] { return qobject_cast<KTPauseDialogRoot*>(Find("pauseMenu")); };
    auto game = [this] { return qobject_cast<KTGameSceneRoot*>(Find("gameScene")); };
    auto menuShown = [menu] { return menu() && menu()->IsShown() && !menu()->Busy() && !menu()->IsTransitioning(); };
    // Asks the menu and the board separately, since a menu that has closed over a board still
    // paused would leave the game stuck.
    auto menuClosed = [menu, game] {
        return menu() && !menu()->IsPaused() && game() && game()->Delegate() && !game()->Delegate()->Paused();
    };
    // A key let go on the window, again after a while when nothing came of it.
    auto addKey = [this](std::string name, Qt::Key key, std::function<bool()> reached) {
        // Works like AddPressAt, but sends the key to the window, as the keyboard would, and so
        // needs no item to press.
        auto pressedAt = std::make_shared<double>(-1);
        Add(std::move(name), [this, key, reached, pressedAt] {
            if (reached()) return Outcome::Done;
            if (*pressedAt >= 0 && Seconds() - *pressedAt < kPressAgain) return Outcome::Waiting;
            if (!_host.window()) return Outcome::Waiting;
            QTest::keyClick(_host.window(), key);
            *pressedAt = Seconds();
            return Outcome::Waiting;
        });
    };
    Add("a computer's turn begins", [this, game] {
        KTGameSceneRoot* g = game();
        if (!g || !g->IsBoardMounted() || _context()->curtains->Transitioning()) return Outcome::Waiting;
        const GameState* gs = g->Runner() && g->Runner()->State() ? g->Runner()->State().get() : nullptr;
        if (!gs) return Outcome::Waiting;
        const int32_t seat = gs->Turn.PlayerIdx;
        // The pause is tried in a computer's turn because the game would then go on without the
        // player, so a pause that does not hold shows up as new actions. The seat is checked
        // against its range before it is used as an index.
        const bool computer = seat >= 0 && seat < gs->NumPlayers() &&
                              gs->Players[static_cast<std::size_t>(seat)].Config->Type == ePlayerType::AI;
        if (computer && gs->Turn.RoundNum >= 1) {
            Note("round " + std::to_string(gs->Turn.RoundNum) + ", the computer's turn");
            Picture("pause-board");
            return Outcome::Done;
        }
        if (!PlayGameFrame(*g) && Seconds() - _lastAction > _options.StallSeconds) return Fail("the game added no action");
        return Outcome::Waiting;
    }, true);
    addKey("the pause key opens the menu", Qt::Key_P, menuShown);
    Add("the menu's picture", [this] {
        Picture("pause-menu");
        // Makes the next still step take new values, now that the menu is fully open. Taken before
        // that, they could miss an action made while the key was on its way.
        _pausedActions = -1;
        return Outcome::Done;
    });
    AddStillSteps("under the menu");
    const char* pages[][3] = {{"audioButton", "audioSettingsPage", "pause-audio"},
                              {"gameButton", "gameSettingsPage", "pause-game"},
                              {"graphicsButton", "graphicsSettingsPage", "pause-graphics"}};
    for (const auto& row : pages) {
        // Named copies: a lambda may not capture a structured binding under every compiler.
        const char* const entry = row[0];
        const char* const page = row[1];
        const char* const picture = row[2];
        auto pageShown = [this, page] {
            auto* p = qobject_cast<KTSettingsPageRoot*>(Find(page));
            return p && p->IsShown() && !p->IsTransitioning();
        };
        AddPress("open the " + PageName(page) + " from the menu", [menu] { return menu(); }, entry, pageShown);
        Add(std::string("the picture ") + picture, [this, picture] {
            Picture(picture);
            return Outcome::Done;
        });
        AddStillSteps("under the " + PageName(page));
        AddPress("back from the " + PageName(page), [this, page] { return Find(page); }, "backButton", menuShown);
    }
    auto manual = [this] { return qobject_cast<KTManualDialogGameRoot*>(Find("manualDialog")); };
    AddPress("the rules manual from the menu", [menu] { return menu(); }, "manualButton",
             [manual] { return manual() && manual()->IsOpen() && !manual()->Busy(); });
    Add("the manual's picture", [this] {
        Picture("pause-manual");
        return Outcome::Done;
    });
    AddStillSteps("under the manual");
    AddPress("close the manual", [manual] { return manual(); }, "exitButton", menuShown);
    AddStillSteps("when the menu is back");
    AddPress("resume", [menu] { return menu(); }, "resumeButton", menuClosed);
    Add("the game goes on", [this, game] {
        KTGameSceneRoot* g = game();
        if (!g || !g->Runner() || !g->Runner()->Controller()) return Fail("the game has gone");
        const int32_t actions = g->Runner()->Controller()->ActionLog().Size();
        // Compared with the count taken during the pause, so this step must come before the one
        // that resets it to -1 for the pad.
        if (actions > _pausedActions) {
            Note(std::to_string(actions - _pausedActions) + " actions since");
            return Outcome::Done;
        }
        if (!PlayGameFrame(*g) && Seconds() - _lastAction > _options.StallSeconds) return Fail("the game added no action");
        return Outcome::Waiting;
    }, true);
    // The pad's start button, pressed and let go on a pad connected for the walk.
    auto padAt = std::make_shared<double>(-1);
    Add("the pad's start button opens the menu", [this, menuShown, padAt] {
        if (menuShown()) return Outcome::Done;
        // The first poll finds no such source and puts one in; the cast succeeds from the next
        // poll on, and the button is pressed then.
        auto* pads = dynamic_cast<FakeGamepadSource*>(_host.input().GamepadSource());
        if (!pads) {
            _host.input().SetGamepadSource(std::make_unique<FakeGamepadSource>());
            return Outcome::Waiting;
        }
        // The button is down for one poll and let go on the next, which makes one whole press. If
        // the menu has not opened after 4 s, it is pressed again.
        if (*padAt < 0 || Seconds() - *padAt > kPressAgain) {
            pads->SetButton(0, QStringLiteral("start"), true);
            *padAt = Seconds();
        } else {
            pads->SetButton(0, QStringLiteral("start"), false);
        }
        return Outcome::Waiting;
    });
    Add("the pad's menu is still", [this] {
        // The game has gone on since the first pause, so the old count no longer holds and the
        // next still step takes a new one.
        _pausedActions = -1;
        return Outcome::Done;
    });
    AddStillSteps("under the pad's menu");
    addKey("the pause key closes the menu again", Qt::Key_P, menuClosed);
    AddPress("the board's menu button opens it", [this] { return Find("gameScene"); }, "menuButton", menuShown);
    AddPress("leave the game", [menu] { return menu(); }, "leaveButton", [this] {
        // Waits until the question has stopped moving and its "yes" is on screen, so the picture
        // taken next shows it in its final place.
        auto* dialog = qobject_cast<SceneRoot*>(Find("choiceDialog"));
        return dialog && OnScreen(FindItem(dialog, QStringLiteral("yesLabel"))) && !dialog->IsTransitioning();
    });
    Add("the question's picture", [this] {
        Picture("pause-leave");
        return Outcome::Done;
    });
    // A local game is left for the title's game-mode menu, where it was started from.
    AddPress("yes, leave", [this] { return Find("choiceDialog"); }, "yesLabel", [this] {
        FrontEnd* c = _context();
        auto* modes = qobject_cast<KTGameModeSelectDialogRoot*>(Find("gameModeMenu"));
        return !Find("gameScene") && Find("titleScene") && modes && modes->IsShown() && !modes->Busy() &&
               modes->Panel() && modes->Panel()->opacity() > 0.999 && !c->curtains->Transitioning();
    });
}

}  // namespace kt
