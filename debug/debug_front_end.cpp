/*
 * Plays a game in the terminal: reads the options, builds or loads a game, then takes typed
 * commands until the game ends or the input does. A session owns the card catalogues, the
 * scheduler, the board, the save panel and the game runner, and a single loop drives them all.
 * Each pass of the loop ticks the scheduler and prints what was played; only when a question is
 * open or a human seat has been quiet for a few ticks does it read a line. Commands press buttons
 * on the board, and their effects appear in later ticks.
 */
#include "debug/debug_front_end.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "debug/choice_dialogs.h"
#include "debug/debug_ui_delegate.h"
#include "debug/save_dialog.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/storage.h"
#include "opponent/ai.h"
#include "opponent/computer_opponent.h"
#include "rules/game_end.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/scoring.h"

namespace kt {

namespace fs = std::filesystem;

// Throws SetupError on an unknown option or a bad value. Options shared with other games are
// offered to ReadGameOption first; what it does not take is matched here.
DebugFrontEndOptions ParseDebugFrontEndArgs(const std::vector<std::string>& given,
                                            const std::string& defaultBundles) {
    const std::vector<std::string> args = SplitOptionValues(given);
    DebugFrontEndOptions o;
    std::optional<fs::path> bundles;
    std::optional<fs::path> data;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (ReadGameOption(args, i, o.Game)) continue;
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop's own step then passes over it. Must be called
        // once per option: a second call would swallow the next argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw SetupError(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--humans") {
            const std::string v = value();
            // Accepts a single digit only, so std::stoi cannot fail or overflow: "3" passes, while
            // "", "-1" and "12" are refused.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 1)
                throw SetupError("--humans: \"" + v + "\" is not a number of seats");
            o.Humans = std::stoi(v);
        } else if (a == "--load") {
            o.LoadFile = fs::path(value());
        } else if (a == "--data") {
            data = fs::path(value());
        } else if (a == "--assets") {
            bundles = fs::path(value());
        } else if (a == "--echo") {
            o.Echo = true;
        } else {
            throw SetupError("unknown option \"" + a + "\" (--help lists the options)");
        }
    }
    // Checked after the loop, since --humans may stand before the number of seats. With 0 seats
    // the number is not settled yet, and Run lowers the humans to the seats once the game is
    // drawn.
    if (o.Game.Seats != 0 && o.Humans > o.Game.Seats)
        throw SetupError("--humans: " + std::to_string(o.Humans) + " human seats at a table of " +
                         std::to_string(o.Game.Seats));
    // Resolved after all arguments are read, so a folder given last still counts; an option that
    // was not given is passed on as an empty optional.
    o.DataFolder = ResolvePersistentDataFolder(data);
    o.Bundles = CardCatalogues::FindBundles(bundles, defaultBundles);
    return o;
}

// The exit statuses named here are the ones returned by Run, Loop and RunDebugFrontEnd, so a
// change there needs a change here. The line limit is taken from the constant that ReadCommandLine
// enforces.
std::string DebugFrontEndUsage() {
    return "kt-debug: plays a game in the terminal, one human seat against computer seats by "
           "default.\n"
           "usage: kt-debug [options]\n" +
           GameOptionsHelp() +
           "  --humans N             the first N seats are human (default 1)\n"
           "  --load FILE            continue a saved game instead of starting one (exit status 3\n"
           "                         when it does not replay as the game that was saved)\n"
           "  --data DIR             the data folder (default: KT_DATA_DIR, XDG data home)\n"
           "  --assets DIR           the card bundle folder (default: KT_ASSETS_DIR, the build's)\n"
           "  --echo                 repeat each command read (for scripts)\n"
           "Commands are read from standard input, one a line of at most " +
           std::to_string(kMaxCommandLine) +
           " characters; `help` lists them.\n"
           "exit status: 0 the session ended (quit, end of input or game over); 1 the game\n"
           "stopped on an error; 2 bad options, or a save that cannot be read or a game that\n"
           "cannot be set up; 3 a save given with --load that does not replay as the game\n"
           "that was saved.\n";
}

// Session::Handle does the matching by its own comparisons, so a command added or renamed there
// has to be changed here by hand. Handle also takes a few short forms not listed, such as `exit`,
// `?`, `y` and `n`.
std::string DebugFrontEndCommands() {
    return "commands (positions count from 1):\n"
           "  push | p          push: turn up the next card into the field (planting)\n"
           "  pass              end the planting phase\n"
           "  hpass | done      end the harvest phase\n"
           "  adv L N           buy Advancement N of market level L (1-3), then choose a card\n"
           "  soil N            buy a Fertile Soil: 1 upper, 2 middle, 3 lower\n"
           "  tarn L N          buy Tarn card N of level L (1-2)\n"
           "  upgrade [alt]     upgrade the turn seat's leader (alt: pay its alternative cost)\n"
           "  card N | card S N press line N of the turn seat's (or seat S's) field: invoke a\n"
           "                    card, Tarn card or amulet, or choose the destination of a purchase\n"
           "  yes | no          answer the open question\n"
           "  auto | a          let the computer opponent make this seat's next move or answer\n"
           "  board | b         print the board\n"
           "  hash              print the game state's hash and the number of actions\n"
           "  save              save the game into the local saves folder\n"
           "  saves             list the saves;  select N|NAME  choose one;  load  load it;\n"
           "                    hide  hide the list\n"
           "  help | h          this list;  quit  end the program\n";
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Why the numbers of a board command are refused ("" when they name a place on the board, or
// the command takes none): a refused press is said, not dropped without a word.
std::string RefusedNumbers(const std::vector<std::string>& w, const DebugUIDelegate& ui) {
    // Doubles as the list of commands whose numbers are checked: a command not found here gets ""
    // and is left to Handle.
    static const std::vector<std::pair<std::string, std::string>> forms = {
        {"adv", "adv L N"}, {"soil", "soil N"}, {"tarn", "tarn L N"}, {"card", "card N | card S N"}};
    const auto form = std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.first == w[0]; });
    if (form == forms.end()) return {};
    const std::string& c = w[0];
    // Counts words with the command itself, so "soil 2" has 2 and "adv 1 3" has 3. "card" may have
    // either number, as its seat can be left out.
    const std::size_t wanted = c == "soil" ? 2 : 3;
    if (w.size() != wanted && !(c == "card" && w.size() == 2))
        return c + ": give " + (c == "soil" ? "one number" : c == "card" ? "one or two numbers" : "two numbers") +
               " (" + form->second + ")";
    // A number from 1 to `most`, or why not.
    auto check = [&](std::size_t i, std::size_t most, const std::string& what) -> std::string {
        const std::string& t = w[i];
        const bool digits = !t.empty() && t.size() <= 3 && t.find_first_not_of("0123456789") == std::string::npos;
        const int n = digits ? std::stoi(t) : -1;
        if (n >= 1 && static_cast<std::size_t>(n) <= most) return {};
        if (most == 0) return c + ": there is no " + what + " to choose";
        return c + ": " + Quoted(t) + " is not a " + what + " (1-" + std::to_string(most) + ")";
    };
    // Converts without a check, so it may be called only after `check` has passed the same word.
    auto level = [&](std::size_t i) { return std::stoi(w[i]); };
    if (c == "soil") return check(1, ui.FertileSoils.size(), "Fertile Soil slot");
    if (c == "adv") {
        // The level comes first because it selects the row that the second number is measured
        // against; a wrong level would otherwise fall through to the last row.
        if (auto why = check(1, 3, "market level"); !why.empty()) return why;
        const auto& row = level(1) == 1   ? ui.Level1Advancements
                          : level(1) == 2 ? ui.Level2Advancements
                                          : ui.Level3Advancements;
        return check(2, row.size(), "place of market level " + w[1]);
    }
    if (c == "tarn") {
        if (auto why = check(1, 2, "Tarn card level"); !why.empty()) return why;
        const auto& row = level(1) == 1 ? ui.Level1TarnCards : ui.Level2TarnCards;
        return check(2, row.size(), "place of Tarn card level " + w[1]);
    }
    // A seat is checked only when one was typed. "card 4" has two words and goes straight to the
    // line number.
    if (w.size() == 3)
        if (auto why = check(1, ui.PlayerFieldButtons.size(), "seat"); !why.empty()) return why;
    // The line is the last word in both forms. 999 is merely the largest number of three digits;
    // whether the field has such a line is decided later by PressFieldLine.
    return check(w.size() - 1, 999, "line number");
}

// Ties one run of the program together. The parts hold references and pointers to one another, so
// the order of the members at the end of the class matters: what is used by another must stand
// above it, to be built earlier and destroyed later. The options and both streams are held by
// reference and must outlive the session.
class Session {
public:
    // The callbacks given to the board and the panel capture `this` and are meant to run later,
    // when all members exist. Anything thrown here, as for bundles that cannot be used, ends in
    // RunDebugFrontEnd with status 2.
    Session(const DebugFrontEndOptions& options, std::istream& in, std::ostream& out)
        : _options(options),
          _in(in),
          _out(out),
          _catalogues(options.Bundles),
          _saves(options.DataFolder.string(), nullptr, &_catalogues.Kinds()),
          _ui(_scheduler, _dialogs, [this](const std::string& key) { return _catalogues.Text(key); }),
          _panel(_saves,
                 [this](const std::string& file, const std::string& dir) { LoadFile(file, dir); }),
          _runner(_catalogues.Base(), GameControllerRunner::Services{&_saves,
                                                                     nullptr,
                                                                     &ComputerOpponent::Instance(),
                                                                     &_ui,
                                                                     &_scheduler,
                                                                     _catalogues.Loader(),
                                                                     {},
                                                                     _catalogues.Modules(), {}}) {
        _ui.SavePanel = &_panel;
        // The saves folder must be the data folder's own (not a link out of it); saves a killed
        // session left half written go.
        DataSubfolder(options.DataFolder, "Game/Saves");
        // The sweep spares temporary files written a moment ago, since another session sharing the
        // folder may still be writing them.
        RemoveUnfinishedSaves(_saves.LocalSavesDataPath());
        // Keeps only the latest error and warning. Failures inside routines reach the log and not
        // this class, so these texts are how the session can say why the game stopped or a press
        // did nothing.
        _logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) _lastError = std::string(text);
            if (level == LogLevel::Warning) _lastWarning = std::string(text);
        });
    }
    // The sink goes first because its callback writes into this object. The board is then
    // unmounted and the routines stopped while the members they work with are still alive.
    ~Session() {
        Log::RemoveSink(_logSink);
        _ui.Unmount();
        _scheduler.StopAll();
    }

    // Returns the program's exit status. A loaded save is judged before the first prompt, so a
    // script never plays on from a game that differs from the one saved.
    int Run() {
        if (_options.LoadFile) {
            // The replay runs as the game is built; a save it does not reproduce is refused.
            auto state = SaveGameUtils::ReadSaveFile(*_options.LoadFile, &_catalogues.Kinds());
            try {
                ContinueGame(std::move(state));
            } catch (const std::exception& e) {
                _out << "error: " << _options.LoadFile->string() << " did not load: " << e.what()
                     << "\n";
                return 3;
            }
            // Building can also fail without throwing, which shows as a missing controller; the
            // reason is then the last error logged.
            if (!_runner.Controller()) {
                _out << "error: " << _options.LoadFile->string() << " did not load"
                     << (_lastError.empty() ? std::string() : ": " + _lastError) << "\n";
                return 3;
            }
            if (const auto& d = _runner.Divergence()) {
                _out << "error: " << d->Text() << "; the save is refused\n";
                return 3;
            }
            _out << "loaded " << _options.LoadFile->string() << "\n";
        } else {
            const DrawnGame game = DrawSeededGame(_options.Game, _catalogues.BuiltSets());
            // Caps the humans at the seats drawn: the parser could not compare them when no number
            // of seats was given. With --humans 4 and a drawn table of 3, all 3 seats are human.
            const int32_t humans = std::min(_options.Humans, game.Seats);
            StartGame(std::make_shared<PersistentGameState>(MakeGameConfig(game, humans, nullptr),
                                                            std::make_shared<GameActionLog>()));
            _out << "new game: " << game.Seats << " seats, seed " << game.Seed << ", level "
                 << ToString(game.Level) << ", sets " << SetNames(game.Sets) << "\n";
        }
        _out << "type `help` for the commands\n";
        return Loop();
    }

private:
    // Only starts the routine that sets up the new game; Loop's ticks carry it on, so the game
    // need not be ready when this returns.
    void StartGame(std::shared_ptr<PersistentGameState> state) {
        // Comes first because it can throw: a game with sets that are not built is refused before
        // the board is taken down.
        _catalogues.RequireBuilt(state->Config->EnabledExpansions);
        _ui.Unmount();
        // Makes PrintPlayed take the next controller for a new one, even if it were to be
        // allocated at the address of the old.
        _shownController = nullptr;
        _scheduler.Start(_runner.Run(std::move(state), TutorialType::NONE, std::string(), nullptr),
                         "DebugRun");
        _boardDirty = true;
    }

    // A saved game goes on where it stopped, on the same board.
    void ContinueGame(std::shared_ptr<PersistentGameState> state) {
        _catalogues.RequireBuilt(state->Config->EnabledExpansions);
        // As in StartGame, forgets the controller shown so far. No routine is started here; Run
        // looks at the controller and at the divergence as soon as this returns.
        _shownController = nullptr;
        // The runner mounts the new game on the board at once, in place of the one it showed.
        _runner.ReloadGame(std::move(state));
        _boardDirty = true;
    }

    // Called back by the save panel once a save is chosen and loaded. Errors end here as a printed
    // line, so a bad file costs a message and not the session.
    void LoadFile(const std::string& file, const std::string& directory) {
        try {
            // LoadGame wants the name without its extension. Only a final .kt is dropped: a name
            // such as "2024-March-05-9-07-03.042#36" has a dot of its own, and taking its stem
            // regardless would cut it at ".042#36".
            const std::string name = fs::path(file).extension() == SaveGameUtils::SaveFileExtension
                                         ? fs::path(file).stem().string()
                                         : file;
            // A save that does not replay as the game that was saved is refused, as at start;
            // the running game goes on.
            auto state = _saves.LoadGame(name, directory);
            _catalogues.RequireBuilt(state->Config->EnabledExpansions);
            _runner.ReloadGameRefusingDivergence(std::move(state));
            // Set only after the reload has succeeded. A refused save throws before this line, and
            // the running game's printed history then goes on from where it was.
            _shownController = nullptr;
            _boardDirty = true;
            _out << "loaded " << directory << file << "\n";
        } catch (const ReplayDivergedError& e) {
            _out << "error: " << file << " diverged at entry " << e.Divergence.EntryIndex << " ("
                 << e.Divergence.Reason << "); the save is refused and this game goes on\n";
        } catch (const std::exception& e) {
            _out << "could not load " << file << ": " << e.what() << "\n";
        }
    }

    // The game waits for the turn seat, a local human, to move: nothing is left to play.
    bool WaitingForHuman() const {
        GameController* gc = _runner.Controller();
        // The log must have nothing waiting, or the prompt would come in the middle of moves still
        // being played. The earlier tests guard the later ones: the controller is null until a
        // game is built.
        if (!gc || !_ui.Mounted() || gc->GameOver || !gc->ActionLog().IsEmpty()) return false;
        const GameState& gs = gc->State();
        // No prompt is given in this phase, even when the turn seat is human.
        if (gs.Turn.Phase == Turn::ePhase::Discard) return false;
        return gc->IsLocalHuman(gs.Turn.PlayerIdx);
    }

    // Prints the actions played since the last call, tracking them by index. Runs after each tick,
    // so moves of computer seats show up as they happen and not only at the next prompt.
    void PrintPlayed() {
        GameController* gc = _runner.Controller();
        if (!gc) return;
        if (gc != _shownController) {
            // A new or loaded game: its replayed history is not listed again.
            if (const auto& d = _runner.Divergence())
                _out << "load: " << d->Text() << "\n";
            _shownController = gc;
            // Starting at the log's current position leaves out the history a load has replayed:
            // with 36 entries replayed, the first one printed is #36.
            _shownEntries = gc->ActionLog().Position();
            return;
        }
        const auto& entries = gc->ActionLog().Entries();
        const int32_t position = gc->ActionLog().Position();
        // Stops at the position and not at the size, because entries beyond it are queued but not
        // played yet. From 36 to a position of 38 it prints #36 and #37.
        for (; _shownEntries < position; ++_shownEntries) {
            const IGameAction& a = *entries[static_cast<std::size_t>(_shownEntries)]->Action;
            _out << "  played #" << _shownEntries << ": " << TerminalText(a.ToString()) << "\n";
            // A played action may change the board, so it is printed again before the next prompt.
            _boardDirty = true;
        }
    }

    // Expects a controller; Loop calls it only after finding one whose game is over. Seats and
    // ranks are counted from 0 inside and printed from 1.
    void PrintStandings() {
        GameController* gc = _runner.Controller();
        GameState& gs = gc->State();
        _out << _ui.BoardText() << "final standings:\n";
        for (const PlayerResult& r : Scoring::CalcResults(gs)) {
            const std::string& name =
                gs.Config->Players[static_cast<std::size_t>(r.PlayerIdx)]->PlayerName;
            _out << "  " << r.PositionIdx + 1 << ". " << name << " (seat " << r.PlayerIdx + 1
                 << "): " << r.Player->BlueVPTokens() << " VP" << (r.Drew ? " (shared)" : "")
                 << "\n";
        }
        const std::string note = EndingNote(gc->Ending, gs.Turn.RoundNum - 1);
        if (!note.empty()) _out << note << "\n";
        _out << "game over\n";
    }

    // Loop asks for a prompt only with a question open or a human to move. The question is handled
    // first and the second case implies a controller, so the state can be read without a test for
    // null.
    std::string Prompt() const {
        GameController* gc = _runner.Controller();
        if (_dialogs.Pending()) return "answer yes|no> ";
        const GameState& gs = gc->State();
        const auto& seat = gs.Config->Players[static_cast<std::size_t>(gs.Turn.PlayerIdx)];
        std::string p = "[" + seat->PlayerName + ", seat " + std::to_string(gs.Turn.PlayerIdx + 1) +
                        ", " + std::string(ToString(gs.Turn.Phase)) + "]";
        if (_ui.WaitingForCard()) p += " choose the destination card (card N)";
        return p + "> ";
    }

    // Runs the game on a single thread: while it waits for a line no routine advances, and while
    // routines run no input is read. Returns 0 when the game is over, the input ends or quit is
    // typed, and 1 when the game has stopped.
    int Loop() {
        int64_t quiet = 0;
        int64_t stalled = 0;
        int64_t lastChanges = -1;
        int32_t lastSize = -1, lastPosition = -1;
        for (;;) {
            _scheduler.Tick();
            PrintPlayed();
            GameController* gc = _runner.Controller();
            // The board must be mounted as well, since the standings begin with its text.
            if (gc && gc->GameOver && _ui.Mounted()) {
                PrintStandings();
                return 0;
            }
            const int32_t size = gc ? gc->ActionLog().Size() : -1;
            const int32_t position = gc ? gc->ActionLog().Position() : -1;
            // Nothing moved in this tick if the board's change count, the log's length and its
            // position are all as before. The -1 starting values stand for nothing seen yet.
            const bool same = _ui.ChangeCount() == lastChanges && size == lastSize && position == lastPosition;
            quiet = same ? quiet + 1 : 0;
            if (_ui.ChangeCount() != lastChanges) _boardDirty = true;
            lastChanges = _ui.ChangeCount();
            lastSize = size;
            lastPosition = position;

            // A question is put at once, but a human's turn only after three unchanged ticks in a
            // row, which lets routines set off by the last action finish first. Asking sooner
            // could show a board about to change.
            const bool asked = _dialogs.Pending() != nullptr || (WaitingForHuman() && quiet >= 3);
            if (!asked) {
                // Nothing plays and nobody is asked: the game has stopped (a failed routine). A
                // long stretch of computer moves is progress, not a stop.
                stalled = same ? stalled + 1 : 0;
                // Counts only ticks without any change, and any change sets it back to 0, so a
                // long run of computer moves does not trip it. Without this limit a failed routine
                // would leave the loop turning forever.
                if (stalled > 100000) {
                    _out << "error: the game has stopped"
                         << (_lastError.empty() ? std::string() : ": " + _lastError) << "\n";
                    return 1;
                }
                continue;
            }
            stalled = 0;
            // Comes before the board and the prompt, so the answer to the last command stands
            // directly under it.
            ReportIdlePress();
            if (_boardDirty) {
                _out << _ui.BoardText();
                _boardDirty = false;
            }
            if (const auto* q = _dialogs.Pending()) _out << TerminalText(TextChoiceDialogs::Text(*q));
            _out << Prompt() << std::flush;
            std::string line;
            bool tooLong = false;
            // The end of input counts as a normal end with status 0, so a script need not finish
            // with quit.
            if (!ReadCommandLine(_in, line, tooLong)) {
                _out << "\nend of input\n";
                return 0;
            }
            // The rest of the long line has been read and dropped already, so its tail is not
            // taken for a command on the next pass.
            if (tooLong) {
                _out << "refused: a line longer than " << kMaxCommandLine << " characters\n";
                continue;
            }
            if (_options.Echo) _out << line << "\n";
            if (!Handle(line)) return 0;
            // Gives the command three unchanged ticks before the next prompt, time in which a
            // press can queue its action and have it played.
            quiet = 0;
        }
    }

    // Gives -1 for anything but one to three digits, so it never throws: "12" is 12, "0" is 0,
    // "-3" and "1234" are -1. Callers still have to check the range.
    static int ParsePosition(const std::string& text) {
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stoi(text);
    }

    // Lets the computer opponent choose for the human seat whose turn it is. The move is only
    // queued here; the scheduler plays it in the ticks that follow.
    void AutoMove() {
        if (_dialogs.Pending()) {
            // The opponent has no answer for these questions yet: the first choice stands.
            _dialogs.Answer(true);
            _out << "auto: yes\n";
            return;
        }
        if (_ui.WaitingForCard()) {
            _out << "choose the destination card first (card N)\n";
            return;
        }
        GameController& gc = *_runner.Controller();
        GameState& gs = gc.State();
        const int32_t seat = gs.Turn.PlayerIdx;
        GamePlayerConfig& config = *gs.Players[static_cast<std::size_t>(seat)].Config;
        // The opponent moves for computer seats, so the seat is turned into one for the length of
        // the call. Its type and level are kept here because `config` refers to the game's own
        // record.
        const ePlayerType type = config.Type;
        const AIDifficulty level = config.Difficulty;
        bool built = false;
        // A human seat may carry a level for which no opponent is built; the first built level
        // then stands in.
        for (AIDifficulty l : BuiltLevels()) built = built || l == level;
        config.Type = ePlayerType::AI;
        if (!built) config.Difficulty = BuiltLevels().front();
        const int32_t before = gc.ActionLog().Size();
        try {
            // Runs the whole routine within this call. Spread over later ticks, it would meet the
            // seat after its type had been put back to human.
            RunRoutineImmediate(AI::EnqueueAIMove(seat, gs, gc, _ui));
        } catch (const std::exception& e) {
            _out << "auto failed: " << e.what() << "\n";
        }
        // Reached after a failure too, since the handler above does not leave the method. A seat
        // left as a computer's would no longer be prompted for.
        config.Type = type;
        config.Difficulty = level;
        const auto& entries = gc.ActionLog().Entries();
        // Lists what the call added: with 40 entries before and 41 after, only entry 40 is
        // printed.
        for (int32_t i = before; i < gc.ActionLog().Size(); ++i)
            _out << "auto: " << TerminalText(entries[static_cast<std::size_t>(i)]->Action->ToString()) << "\n";
    }

    // Takes a position in the list or a full file name. The position is tried first, so a save
    // whose name is just a small number can be reached only by its place; "2" means the second
    // item, at index 1.
    void Select(const std::string& arg) {
        const auto& items = _panel.List().Items();
        const int n = ParsePosition(arg);
        bool found = false;
        if (n >= 1 && static_cast<std::size_t>(n) <= items.size()) {
            items[static_cast<std::size_t>(n - 1)].OnSaveSelected();
            found = true;
        } else {
            for (const auto& item : items)
                if (item.Filename() == arg) {
                    item.OnSaveSelected();
                    found = true;
                }
        }
        if (!found) {
            // An earlier choice does not stand in for a refused one.
            _ui.OpenSavePanel();
            _out << "select: no save " << Quoted(arg) << " among the " << items.size()
                 << " listed (saves lists them)\n";
        }
        _out << "chosen: " << (_panel.SelectedSave().empty() ? "(none)" : _panel.SelectedSave()) << "\n";
    }

    // A press on the board is said to have done nothing when, by the next prompt, it queued no
    // action, asked nothing and waits for no destination card.
    void NotePress(const std::string& command) {
        // Must run before the press itself, since it records the log's length for ReportIdlePress
        // to compare with. A press noted afterwards would already include its own action and be
        // reported as idle.
        GameController* gc = _runner.Controller();
        if (!gc) return;
        std::string hint;
        const Turn::ePhase phase = gc->State().Turn.Phase;
        if (command == "pass" && phase != Turn::ePhase::Planting)
            hint = "pass ends the planting phase; hpass ends the harvest";
        else if (command == "hpass" && phase != Turn::ePhase::Harvest)
            hint = "hpass ends the harvest phase; pass ends the planting";
        _press = Press{command, gc->ActionLog().Size(), std::move(hint)};
        // Any warning found at the next prompt then belongs to this press and can be given as its
        // reason.
        _lastWarning.clear();
    }

    void ReportIdlePress() {
        // Takes the press out whatever comes of it, so it is judged once, at the first prompt
        // after it.
        const std::optional<Press> press = std::exchange(_press, std::nullopt);
        GameController* gc = _runner.Controller();
        // A longer log means an action was queued: 40 entries at the press and 41 now says
        // nothing, 40 and 40 prints the line. An open question or a wait for a destination card is
        // an effect too.
        if (!press || !gc || gc->ActionLog().Size() != press->LogSize || _dialogs.Pending() ||
            _ui.WaitingForCard())
            return;
        _out << press->Command << ": nothing was played";
        if (!press->Hint.empty()) _out << " (" << press->Hint << ")";
        if (!_lastWarning.empty()) _out << ": " << TerminalText(_lastWarning);
        _out << "\n";
    }

    // False ends the program.
    bool Handle(const std::string& line) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // A blank line does nothing and brings the prompt back.
        if (w.empty()) return true;
        const std::string& c = w[0];
        GameController* gc = _runner.Controller();
        const int32_t turn = gc ? gc->State().Turn.PlayerIdx : 0;
        // Gives -1 for a word that is missing as well as for one that is no number.
        auto arg = [&](std::size_t i) { return i < w.size() ? ParsePosition(w[i]) : -1; };
        if (c == "help" || c == "h" || c == "?") {
            _out << DebugFrontEndCommands();
        } else if (c == "quit" || c == "exit") {
            return false;
        } else if (c == "board" || c == "b") {
            _out << _ui.BoardText();
        } else if (c == "push" || c == "p") {
            NotePress("push");
            _ui.OnPushPressed();
        } else if (c == "pass") {
            NotePress("pass");
            _ui.OnPassPressed();
        } else if (c == "hpass" || c == "done") {
            NotePress("hpass");
            _ui.OnHarvestPassPressed();
        } else if (const std::string why = RefusedNumbers(w, _ui); !why.empty()) {
            _out << why << "\n";
        } else if (c == "adv" && w.size() == 3) {
            NotePress(line);
            // The level is passed as typed and the place counted from 0, so "adv 2 3" presses
            // index 2 of level 2.
            _ui.OnAdvancementPressed(arg(1), arg(2) - 1);
            if (_ui.WaitingForCard()) _out << "choose the destination card: card N\n";
        } else if (c == "soil" && w.size() == 2) {
            NotePress(line);
            _ui.OnFertileSoilPressed(arg(1) - 1);
            if (_ui.WaitingForCard()) _out << "choose the destination card: card N\n";
        } else if (c == "upgrade" && (w.size() == 1 || (w.size() == 2 && w[1] == "alt"))) {
            NotePress(line);
            if (!_ui.OnUpgradeLeaderPressed(w.size() == 2)) {
                // The refusal is printed right here; keeping the press would add a second line
                // about it at the next prompt.
                _press.reset();
                _out << "no leader to upgrade\n";
            }
        } else if (c == "tarn" && w.size() == 3) {
            NotePress(line);
            _ui.OnTarnCardPressed(arg(1), arg(2) - 1);
        } else if (c == "card" && (w.size() == 2 || w.size() == 3)) {
            // "card 5" presses index 4 in the turn seat's field, "card 2 5" the same index in the
            // field of seat index 1.
            const int seat = w.size() == 3 ? arg(1) - 1 : turn;
            NotePress(line);
            if (!_ui.PressFieldLine(seat, arg(w.size() - 1) - 1)) {
                _press.reset();
                _out << "no such line\n";
            }
        } else if (c == "yes" || c == "y" || c == "no" || c == "n") {
            if (_dialogs.Pending())
                _dialogs.Answer(c[0] == 'y');
            else
                _out << "no question is open\n";
        } else if (c == "auto" || c == "a") {
            AutoMove();
        } else if (c == "hash" && gc) {
            _out << "hash " << gc->State().GetHash() << " actions " << gc->ActionLog().Size() << "\n";
        } else if (c == "save") {
            _ui.OpenSavePanel();
            // An older warning must not be given as the reason if this save fails. The outcome
            // itself is read from the game's save record, as the panel's call returns nothing used
            // here.
            _lastWarning.clear();
            _panel.SaveGame();
            const GameContext::SaveRecord* saves = gc ? &gc->Saves() : nullptr;
            if (!saves || saves->LastSave.empty())
                _out << "the game was not saved"
                     << (_lastWarning.empty() ? std::string() : ": " + _lastWarning) << "\n";
            else
                _out << "saved " << saves->LastSavePath << saves->LastSave
                     << SaveGameUtils::SaveFileExtension << "\n";
            _ui.HideSavePanel();
        } else if (c == "saves") {
            // The panel stays open afterwards, so that `select` and `load` work on the list just
            // printed.
            _ui.OpenSavePanel();
            _out << _panel.Text();
        } else if (c == "select" && w.size() == 2) {
            Select(w[1]);
        } else if (c == "load") {
            if (_panel.SelectedSave().empty())
                _out << "choose a save first (saves, then select N)\n";
            else
                _panel.LoadGame();
        } else if (c == "hide") {
            _ui.HideSavePanel();
        } else {
            _out << "unknown command \"" << line << "\" (help lists the commands)\n";
        }
        return true;
    }

    const DebugFrontEndOptions& _options;
    std::istream& _in;
    std::ostream& _out;
    CardCatalogues _catalogues;
    SaveGameUtils _saves;
    RoutineScheduler _scheduler;
    TextChoiceDialogs _dialogs;
    DebugUIDelegate _ui;
    SaveDialog _panel;
    GameControllerRunner _runner;
    // The last board command, held from NotePress until the next prompt.
    struct Press {
        std::string Command;
        int32_t LogSize = 0;  // the log's length when it was pressed
        std::string Hint;     // why it may do nothing, where that is known beforehand
    };
    std::optional<Press> _press;
    // Only compared with the runner's controller, never followed, so it may outlast the game it
    // pointed to.
    GameController* _shownController = nullptr;
    // Index of the next log entry to print; has meaning only for the controller above.
    int32_t _shownEntries = 0;
    bool _boardDirty = true;
    std::string _lastError;
    std::string _lastWarning;
    int _logSink = 0;
};

}  // namespace

// Returns false only when the input ends before any character is read. A last line without a
// newline still counts, and an empty line is true with empty text, which keeps it apart from the
// end of input.
bool ReadCommandLine(std::istream& in, std::string& line, bool& tooLong) {
    // Read by hand so that an endless line costs no more memory than the limit.
    line.clear();
    tooLong = false;
    bool any = false;
    // `c` is an int so that the end marker stays distinct from every byte value; as a char, a byte
    // of 0xFF could be taken for it.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // Characters past the limit are read but not stored, up to the newline, so the next call
        // starts on a new line. A line of exactly kMaxCommandLine characters is still accepted.
        if (line.size() < kMaxCommandLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    return any;
}

// Turns whatever escapes the session, such as an unreadable save or a game that cannot be set up,
// into a message and status 2. The session is destroyed before the handler runs, so its log sink
// and routines are gone by then.
int RunDebugFrontEnd(const DebugFrontEndOptions& options, std::istream& in, std::ostream& out) {
    try {
        Session session(options, in, out);
        return session.Run();
    } catch (const std::exception& e) {
        out << "error: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace kt
