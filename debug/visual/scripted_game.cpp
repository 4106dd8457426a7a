/*
 * Plays one game on the real board through synthetic mouse and key events: seat 0 is the scripted
 * human and the other seats are computer players. Start builds the delegate and the runner, hands
 * the game to the host's scheduler and hooks Frame into the frame updates. From then on Frame does
 * one small step at a time: it watches for the end or a stall, checks the banner and the log,
 * waits out a cooldown, advances a drag, answers a dialog or plays the turn. State kept between
 * frames (the cooldown, the drag, the undo and market stages, the per-turn marks) is what turns
 * these steps into whole gestures. At the end the action log is replayed without a board and must
 * give the same hash; Finish then records the verdict and emits finished, on which
 * RunScriptedGameProgram leaves its event loop.
 */
#include "debug/visual/scripted_game.h"
#include "debug/visual/soak_scene_root.h"

#include "opponent/computer_opponent.h"  // first: the rules headers before Qt's

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "engine/log.h"
#include "rules/game_state.h"
#include "ui/board/anim/scene_item_places.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/game_log.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/expand_commons_widget.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/board/zoom/field_card_dialogs.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/delegate/tools/read_texts.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/dialogs/card_action_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/dialogs/dialogs_module.h"
#include "ui/framework/scene_director.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/host/termination.h"
#include "ui/kit/theme/theme.h"

namespace kt {

namespace {

// The dialogs a human of these games is asked through, with the list of their choices and the
// key that accepts.
struct DialogKind {
    // Where the dialog's root is looked up in the delegate. A scene with no root there is passed
    // over, so the table may list dialogs that the chosen sets do not bring.
    BoardScene scene;
    // The decision it answers; none for the amulet's own use, which is the player's, not the rules'.
    std::optional<PromptFamily> decision;
    // What is picked before the accept key, in order: a list (its first shown entry) or a key.
    const char* first;
    // A second pick, made after the first, such as the target card for a chosen source card. Null
    // means the dialog needs one pick or none; AnswerDialog counts the non-null names to know how
    // many picks come before the accept key.
    const char* second;
    // Object name of the key that completes the dialog. It is looked for as a pressable item, so
    // while the dialog keeps it off the script goes on trying other choices.
    const char* accept;
};
// AnswerDialog walks this table from the top and deals with the first dialog it finds open and at
// rest. An entry's names must match the object names in the dialog's layout: a pick that is not
// found is passed over without a tap, and an accept key that is not found sends the script to its
// fallback keys.
constexpr DialogKind kDialogs[] = {
    {BoardScene::SelectLeader, PromptFamily::SelectLeader, "leaders", nullptr, "confirmButton"},
    {BoardScene::SelectAmulet, PromptFamily::SelectAmulet, "amulets", nullptr, "confirmButton"},
    {BoardScene::SelectCard, PromptFamily::SelectCard, "candidates", nullptr, "acceptButton"},
    {BoardScene::SelectAdvancement, PromptFamily::SelectAbility, "abilities", nullptr, "activateButton"},
    {BoardScene::ReorderCards, PromptFamily::ReorderCards, nullptr, nullptr, "acceptButton"},
    {BoardScene::PlayerResourceModify, PromptFamily::SpiritToWild, "spiritRows", nullptr, "confirmButton"},
    {BoardScene::AdvancementPrioritySelect, PromptFamily::AdvancementPriority, nullptr, nullptr, "confirmButton"},
    {BoardScene::CurrencyExchange, PromptFamily::CurrencyExchange, "addToken", nullptr, "acceptButton"},
    {BoardScene::BurrowWyrm, PromptFamily::BurrowWyrm, nullptr, nullptr, "putInDeckButton"},
    {BoardScene::DiscountAdvancement, PromptFamily::DiscountAdvancement, "offered", "fieldCards", "acceptButton"},
    {BoardScene::CardAbilityAndResourceModify, PromptFamily::AbilityAndResourceGrant, "sourceCards", "targetCards",
     "acceptButton"},
    {BoardScene::MoveAdvancement, PromptFamily::MoveAdvancement, "sourceCards", "targetCards", "acceptButton"},
    {BoardScene::Amulet, std::nullopt, nullptr, nullptr, "evokeButton"},
    {BoardScene::FlipAmulet, PromptFamily::FlipAmulet, nullptr, nullptr, "yesButton"},
};

// The kinds a human seat against computer seats can be asked: all but the hot seat's pass-to screen.
constexpr PromptFamily kAskedKinds[] = {
    PromptFamily::SelectCard,        PromptFamily::SelectLeader,        PromptFamily::SelectAmulet,
    PromptFamily::FlipAmulet,        PromptFamily::ReorderCards,        PromptFamily::Choice,
    PromptFamily::AbilityAndResourceGrant, PromptFamily::MoveAdvancement, PromptFamily::SelectAbility,
    PromptFamily::DiscountAdvancement, PromptFamily::CurrencyExchange,  PromptFamily::SpiritToWild,
    PromptFamily::BurrowWyrm,        PromptFamily::AdvancementPriority,
};

// Keys that answer a dialog whose own accept key is not offered, tried in this order before
// the dialog is left by its exit key.
constexpr const char* kOtherAnswers[] = {"confirmButton", "acceptButton", "yesButton", "activateButton",
                                         "putInDeckButton", "discardButton", "dismissButton"};

// Frames a dialog is left to settle on screen before the first tap, and after each tap.
constexpr int32_t kSettleFrames = 20;
// Shorter than the settling wait, since these taps stay inside one dialog or one drag: the next
// pick or mouse move follows six frames later, once the board has had time to react.
constexpr int32_t kTapFrames = 6;
// How long an answered dialog may stay open and at rest before it is answered again. The count
// starts after the cooldown that Answered sets, so the second try comes about 20 + 90 frames after
// the first.
constexpr int32_t kReanswerFrames = 90;
// Presses of a dialog's choice keys at most before it is left by another key.
constexpr int32_t kMoreKeyPresses = 12;

using board_tools::AllPressable;
using board_tools::FindPressable;
using board_tools::IsList;
using board_tools::ShownEntries;

// The first key of kOtherAnswers that can be pressed now, or null when the dialog offers none of
// them. The order of that list decides between two keys that are both on.
QQuickItem* FirstPressable(QQuickItem* root) {
    for (const char* name : kOtherAnswers)
        if (QQuickItem* item = FindPressable(root, QString::fromLatin1(name))) return item;
    return nullptr;
}

// Lowers text byte by byte. The lambda takes an unsigned char because std::tolower is undefined
// for negative values, which a plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Empty items are dropped, so "a,,b" gives a and b, and an empty text gives no items. Blanks are
// kept: "a, b" gives "a" and " b", and the second would not match a name written without the
// blank.
std::vector<std::string> CommaList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) items.push_back(item);
    return items;
}

// Every text an entry of a list shows (its name, its rules), lower case, one after the other.
std::string ShownText(QQuickItem* item) {
    // A hidden item ends the walk for its whole subtree, so text the player cannot see does not
    // count as a match. Each text ends in a newline, which keeps a preferred name from matching
    // across the end of one text and the start of the next.
    std::string text;
    if (!item || !item->isVisible()) return text;
    const QVariant value = item->property("text");
    if (value.metaType().id() == QMetaType::QString) text = Lower(value.toString().toStdString()) + "\n";
    for (QQuickItem* child : item->childItems()) text += ShownText(child);
    return text;
}

}  // namespace

// Fills in this game's defaults first and lets the arguments overwrite them, so the last mention
// of an option wins. Throws SetupError for an unknown option or a bad value. With --help the
// remaining arguments are still parsed, so a bad one is reported rather than the help shown.
ScriptedGameOptions ParseScriptedGameArgs(const std::vector<std::string>& rawArgs) {
    ScriptedGameOptions o;
    GameOptions game;
    game.Seats = 2;
    game.Seed = 43;
    game.Sets = ParseSets("briarmoor,skyloom");
    game.Leaders = Switch::On;
    game.Amulets = Switch::On;
    const std::vector<std::string> args = SplitOptionValues(rawArgs);
    // Takes the argument after the option and moves the caller's index onto it, so the loop's own
    // ++i then steps past the value. An option standing last has no value and throws.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw SetupError(args[i] + " needs a value");
        return args[++i];
    };
    // Accepts a text only when std::stod uses all of it: for "12x" it stops after 2 of 3
    // characters, so the text is refused. What stod throws is swallowed so that each refusal ends
    // in the same message, which names the option.
    auto number = [](const std::string& option, const std::string& text) {
        try {
            std::size_t used = 0;
            const double v = std::stod(text, &used);
            if (used == text.size() && v > 0) return v;
        } catch (const std::exception&) {
        }
        throw SetupError(option + " takes a positive number, not \"" + text + "\"");
    };
    // The options shared with the other game programs get the first look, by ReadGameOption; the
    // chain below sees what that one did not take.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (ReadGameOption(args, i, game)) continue;
        if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--size") {
            const std::string& text = value(i);
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(text);
            // "1920x1080" is read as the number 1920, the character x and the number 1080. The
            // limits hold for both sides, so a tall phone size such as 390x844 passes too.
            if (!(in >> w >> x >> h) || x != 'x' || w < 320 || h < 320 || w > 7680 || h > 7680)
                throw SetupError("--size takes WIDTHxHEIGHT (320 to 7680), not \"" + text + "\"");
            o.WindowSize = QSize(w, h);
        } else if (a == "--timescale") {
            o.TimeScale = number(a, value(i));
        } else if (a == "--no-fast-mode") {
            o.FastMode = false;
        } else if (a == "--pushes") {
            const std::string& text = value(i);
            // At most two digits are let through, so std::stoi below can neither throw nor
            // overflow. Zero is a valid count here, which is why this option does not go through
            // number().
            if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit))
                throw SetupError("--pushes takes a count from 0 to 99, not \"" + text + "\"");
            o.PushesPerTurn = std::stoi(text);
        } else if (a == "--rounds") {
            // The fraction is dropped: 3.9 becomes 3, and the game is then stopped when round 4
            // begins.
            o.Rounds = static_cast<int32_t>(number(a, value(i)));
        } else if (a == "--stall-seconds") {
            o.StallSeconds = number(a, value(i));
        } else if (a == "--screenshots") {
            o.Screenshots = QString::fromStdString(value(i));
        } else if (a == "--prefer") {
            // Names are stored in lower case because they are compared with lowered card names and
            // dialog texts. Their order is kept, as an earlier name outranks a later one.
            for (const std::string& name : CommaList(value(i))) o.Prefer.push_back(Lower(name));
        } else if (a == "--seek-priority") {
            o.SeekPriority = true;
        } else if (a == "--save-version") {
            // A version above the current one is refused, since the range handed to ParseNumber
            // ends at kCurrent.
            o.SaveVersion = ParseNumber(a, value(i), 0, save_versions::kCurrent);
        } else if (a == "--no-undos") {
            o.TakeUndos = false;
        } else if (a == "--expect") {
            const std::string& text = value(i);
            // A kind has to be spelled exactly as ToString gives it, case included, because
            // KindsReport later compares the same strings. A misspelt kind is refused here rather
            // than reported as never asked at the end of a long game.
            for (const std::string& kind : CommaList(text)) {
                const bool known = kind == "all" || std::any_of(std::begin(kAskedKinds), std::end(kAskedKinds),
                                                                [&](PromptFamily k) { return ToString(k) == kind; });
                if (!known) {
                    std::string names;
                    for (PromptFamily k : kAskedKinds) names += std::string(names.empty() ? "" : ", ") + std::string(ToString(k));
                    throw SetupError("--expect: unknown decision kind \"" + kind + "\" (all, " + names + ")");
                }
                o.Expect.push_back(kind);
            }
        } else {
            throw SetupError("unknown option " + a + " (--help lists them)");
        }
    }
    // A value left to chance shows as zero seats, an empty seed or level, or a Random switch.
    // Refusing these here keeps the run repeatable, and it is also what permits the plain
    // dereferences of Seed and Level below.
    if (game.Seats == 0 || !game.Seed || !game.Level || game.Sets.Random || game.Leaders == Switch::Random ||
        game.Amulets == Switch::Random)
        throw SetupError("the scripted game takes fixed options: no \"random\"");
    o.Game.Seats = game.Seats;
    o.Game.Seed = *game.Seed;
    o.Game.Level = *game.Level;
    o.Game.Sets = game.Sets.Sets;
    o.Game.Leaders = game.Leaders == Switch::On;
    o.Game.Amulets = game.Amulets == Switch::On;
    return o;
}

std::string ScriptedGameUsage() {
    // The last line of this text spells out the defaults that ParseScriptedGameArgs sets at its
    // top; the two have to be changed together. The same holds for the defaults named beside the
    // options.
    return "kt-scripted-game: one human seat played by a script on the board (taps on its dialogs and\n"
           "HUD buttons) against computer seats, to the result; the log must replay to the same hash.\n"
           "  --size WxH          window size (default 1920x1080; taller than wide: the phone board)\n"
           "  --timescale X       the board's time runs X times faster (default 20)\n"
           "  --no-fast-mode      play the board's animations at their full length\n"
           "  --pushes N          the human's pushes at most in each planting, while safe (default 4)\n"
           "  --stall-seconds S   a game that adds no action for S real seconds fails (default 120)\n"
           "  --rounds N          stop after N rounds (the log so far must replay without a mismatch)\n"
           "  --screenshots DIR   a picture of each dialog the first time it opens\n"
           "  --prefer NAMES      leaders, amulets and cards the human takes first when offered (comma list)\n"
           "  --seek-priority     buy an Advancement with a vertical ability onto a card that has one\n"
           "  --no-undos          check the undo key after each purchase but take no undo (the game\n"
           "                      keeps the path its seed and --prefer give)\n"
           "  --expect KINDS      decision kinds (comma list, or all) the human must have answered\n"
           "  --save-version N    play the game at save version N (default the current one): the\n"
           "                      computer seats play as they did then\n" +
           GameOptionsHelp() +
           "  defaults: --seats 2 --seed 43 --sets briarmoor,skyloom --leaders on --amulets on\n";
}

ScriptedGame::ScriptedGame(const Board& board, const CardCatalogues& catalogues, ScriptedGameOptions options,
                           std::ostream& out, QObject* parent)
    : QObject(parent), _board(board), _catalogues(catalogues), _options(std::move(options)), _out(out) {
    // The board's services later get a pointer to this object, not a copy, so it is set before
    // Start and has to live as long as the delegate that reads it.
    _fastMode.inEffect = _options.FastMode;
}

ScriptedGame::~ScriptedGame() {
    // The frame hook goes first, because its lambda holds this object and must not run while it is
    // being taken apart. The scheduled routines are stopped before the game is told to quit, and
    // the delegate is released last, since the runner was given a bare pointer to it.
    if (_hook) _board.host->frames().RemoveHook(_hook);
    _board.host->scheduler().StopAll();
    if (_runner && _runner->Controller()) _runner->Controller()->QuitGame();
    _delegate.reset();
}

double ScriptedGame::Now() const {
    // Real seconds since Start, on a clock that does not jump when the system time is changed. It
    // does not follow the board's time scale, so the stall limit means real seconds even when the
    // animations run twenty times faster.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count();
}

// Wires up the board and the game, then returns; the game itself advances later, as a scheduler
// routine. A second call does nothing. It may throw, for instance when the catalogues cannot serve
// the chosen sets, and the caller must be ready for that.
void ScriptedGame::Start() {
    if (_started) return;
    _started = true;
    _startTime = std::chrono::steady_clock::now();
    _catalogues.RequireBuilt(_options.Game.Sets);
    // A window taller than wide gets the phone board and its delegate; a square one counts as
    // desktop. LookAtMarkets repeats this test and has to agree with it.
    const bool phone = _options.WindowSize.height() > _options.WindowSize.width();
    const BoardPlatform platform = phone ? BoardPlatform::Phone : BoardPlatform::Desktop;
    _delegate = phone ? std::make_unique<UIMobileDelegate>(*_board.loader, platform)
                      : std::make_unique<UIDelegate>(*_board.loader, platform);
    // Without a dialog layer of its own the board shows its dialogs on the canvas.
    _delegate->SetBoardLayers(_board.canvas, _board.dialogs ? _board.dialogs : _board.canvas);
    BoardServices services;
    services.cards = _board.cards;
    services.time = &_board.host->time();
    services.screen = &_board.host->screen();
    services.fastMode = &_fastMode;
    services.routines = &_board.host->scheduler();
    // The pass reminders and the purchase warning ask through the program's yes/no dialogs, which
    // this window has not got: the scripted player has them switched off, as a player may.
    services.preference = [](std::string_view) { return false; };
    // The cards' own yes/no questions come through the program's dialog service.
    services.dialogService = _board.choices;
    // Keys reach the board as they do in the game: the undo is taken by its key too.
    QuickHost* host = _board.host;
    // Copies the host pointer instead of capturing this, so the callback depends on the host's
    // lifetime and not on the game object's.
    services.actionReleased = [host](const QString& action) { return host->input().GetButtonUp(action); };
    _delegate->SetBoardServices(services);
    _contexts = std::make_unique<InputContextManager>();
    _delegate->SetInputContext(_contexts.get());

    GameControllerRunner::Services runnerServices;
    runnerServices.ComputerOpponent = &ComputerOpponent::Instance();
    runnerServices.UIDelegate = _delegate.get();
    // With a scheduler the runner's loop runs as a routine beside the board's animations.
    // CheckReplay leaves this field out on purpose and has to drive the loop itself.
    runnerServices.Scheduler = &_board.host->scheduler();
    runnerServices.LoadCatalogue = _catalogues.Loader();
    runnerServices.Sets = _catalogues.Modules();
    _runner = std::make_unique<GameControllerRunner>(_catalogues.Base(), runnerServices);
    auto config = MakeGameConfig(_options.Game, 1, nullptr);
    config->GameID = "scripted-game";
    _out << "scripted game: " << _options.Game.Seats << " seats, seed " << _options.Game.Seed << ", sets "
         << SetNames(_options.Game.Sets) << (_options.Game.Leaders ? ", leaders" : "")
         << (_options.Game.Amulets ? ", amulets" : "") << ", on the board at " << _options.WindowSize.width() << "x"
         << _options.WindowSize.height() << "\n"
         << std::flush;
    auto state = std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
    // Set before Run takes the state over, since the version decides how the computer seats play
    // from the first action on.
    state->SaveVersion = _options.SaveVersion;
    _job = _board.host->scheduler().Start(_runner->Run(std::move(state), TutorialType::NONE, {}, nullptr),
                                          "scripted game");
    // Starts the stall watch at zero, so the time spent on loading and wiring above is not charged
    // to the game's first action.
    _lastAction = Now();
    // The hook is added last, when the runner and the delegate that Frame uses exist. The handle
    // is kept so that Finish or the destructor can remove it.
    _hook = _board.host->frames().AddHook(FrameDriver::Phase::Update, [this] { Frame(); });
}

void ScriptedGame::Abort(const std::string& reason) {
    // Ends the run as failed without a replay. After a verdict has been given it does nothing, so
    // a late window close cannot turn a pass into a failure.
    if (!_done) Finish(reason);
}

// One step of the script. The order matters: the end of the game and the stall are looked at
// before the board, so that a board which never mounts still ends the run; the checks of what is
// shown come before the cooldown, so that they go on while the script waits between presses.
void ScriptedGame::Frame() {
    if (_done || !_runner) return;
    if (_runner->GameOver()) {
        CheckReplay(false);
        return;
    }
    // The round has to be over before the cut: with --rounds 3 the game stops in the first frame
    // that shows round 4. Zero means no limit.
    if (_options.Rounds > 0 && _runner->State() && _runner->State()->Turn.RoundNum > _options.Rounds) {
        CheckReplay(true);
        return;
    }
    const GameController* controller = _runner->Controller();
    // Minus one stands for "no controller yet" and differs from an empty log's zero, so the
    // controller's arrival counts as progress and restarts the stall clock.
    const int32_t actions = controller ? controller->ActionLog().Size() : -1;
    if (actions != _actionsSeen) {
        _actionsSeen = actions;
        _lastAction = Now();
    } else if (Now() - _lastAction > _options.StallSeconds) {
        std::ostringstream why;
        why << "the game added no action for " << std::fixed << std::setprecision(0) << _options.StallSeconds
            << " s (round " << (_runner->State() ? _runner->State()->Turn.RoundNum : 0) << ", turn seat "
            << (_runner->State() ? _runner->State()->Turn.PlayerIdx : -1) << ", phase "
            << (_runner->State() ? ToString(_runner->State()->Turn.Phase) : std::string_view("none")) << ")";
        // The message carries the last three actions and the state of the turn keys, as a stall is
        // usually found out from what the human seat could still press.
        if (controller) {
            const auto& entries = controller->ActionLog().Entries();
            why << "; last actions";
            // The size is unsigned, so the start is worked out only for more than three entries:
            // 10 entries start at 7, 2 entries start at 0.
            for (std::size_t i = entries.size() > 3 ? entries.size() - 3 : 0; i < entries.size(); ++i)
                why << " " << entries[i]->Action->ToString();
        }
        if (auto* area = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea)))
            for (const char* name : {"pushButton", "nextPhaseButton", "endTurnButton"})
                if (QQuickItem* item = FindItem(area, QString::fromLatin1(name)))
                    why << "; " << name << (item->isVisible() ? " shown" : " hidden")
                        << (item->isEnabled() ? "" : " off");
        Shoot(QStringLiteral("stalled"));
        Finish(why.str());
        return;
    }
    if (!_delegate->IsMounted()) return;
    CheckBanner();
    CheckLogAfterComputerTurn();
    if (_done) return;
    // One frame of waiting is used up and nothing is pressed. A step that presses sets this count,
    // and it gives the board time to animate and react before the next step looks at it.
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    // A drag under way owns the mouse: its button is down, so no dialog is answered and no key
    // tapped until the release.
    if (_drag.active) return StepDrag();
    if (!AnswerDialog()) PlayTurn();
}

// ---- purchases by mouse -------------------------------------------------------------------------

std::optional<QPointF> ScriptedGame::WindowPlace(const QObject* widget) const {
    // The centre of the picture that draws the widget, or nothing when it is not drawn, has no
    // size, or its centre lies outside the window. Callers take an empty result as "cannot be
    // clicked now" and go on to the next card.
    QQuickWindow* window = _board.host->window();
    if (!widget || !window) return std::nullopt;
    // The innermost item that draws the widget: a field card's own picture, not the taller
    // column its row gives it.
    const std::optional<QRectF> drawn = DrawnRect(widget);
    if (!drawn || !QRectF(QPointF(), window->size()).contains(drawn->center())) return std::nullopt;
    return drawn->center();
}

// A section of the human's HUD (0 the field, 1 the Tarn cards) shown by its own key, as a player
// would before pressing a card in it; false when the key cannot be pressed (four times a turn at most).
bool ScriptedGame::ShowSection(int section) {
    // The cap matters because the field and the Tarn cards share the HUD: a turn that wants cards
    // of both could otherwise switch back and forth. Once it is reached the callers go on with the
    // section that stands open, and WindowPlace drops the cards that are not drawn.
    if (_tabTaps >= 4) return false;
    auto* root = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    QQuickItem* tab = FindPressable(root, QStringLiteral("sectionButton%1").arg(section));
    if (!tab) return false;
    ++_tabTaps;
    Tap(tab);
    _cooldown = kSettleFrames;
    return true;
}

// Seat 0 is the human throughout this code. Null while the player area or its HUD does not exist
// yet.
PlayerHUD* ScriptedGame::HumanHUD() const {
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    return area ? area->GetPlayerHUD(0) : nullptr;
}

void ScriptedGame::NewTurnOfUses(const GameState& gs) {
    // The marks below hold for one turn. UseACard and UseATarnCard both call this before reading
    // them, and whichever comes first in a new turn clears them for both, along with the count of
    // section taps.
    if (_useTurn == gs.Turn.Num) return;
    _useTurn = gs.Turn.Num;
    _used.clear();
    _usedTarns.clear();
    _tabTaps = 0;
}

// A field card of the human's that it may use now, pressed once a turn: the press opens its
// ability choice, which the dialog answers take.
bool ScriptedGame::UseACard() {
    GameState* gs = _runner->State().get();
    PlayerHUD* hud = HumanHUD();
    if (!hud) return false;
    NewTurnOfUses(*gs);
    for (CardRef ref : gs->Players[0].Field) {
        if (std::find(_used.begin(), _used.end(), ref.ID) != _used.end()) continue;
        if (!_delegate->TurnInput().UsesCard(0, ref.ID)) continue;
        // The section is opened before the card is marked. The return ends this step, and the same
        // card is met again, still unmarked, after the cooldown.
        if (!hud->FieldShown() && ShowSection(0)) return true;
        // Marked before its place is looked up, so a card that is scrolled out of view costs one
        // try in a turn rather than one in each frame.
        _used.push_back(ref.ID);
        const std::optional<QPointF> at = WindowPlace(hud->GetFieldCard(ref));
        if (!at) continue;
        QTest::mouseClick(_board.host->window(), Qt::LeftButton, Qt::NoModifier, at->toPoint());
        ++_purchases.uses;
        _out << "pressed field card " << ref.ID << " to use it, round " << gs->Turn.RoundNum << "\n" << std::flush;
        _cooldown = kSettleFrames;
        return true;
    }
    return false;
}

// Works like UseACard, but asks the rules directly whether the card is usable. If the press opens
// the card's zoom, AnswerZoom presses the use key there in a later frame. The count is of presses,
// not of uses that took effect; CheckReplay prints it beside the uses found in the log.
bool ScriptedGame::UseATarnCard() {
    GameState* gs = _runner->State().get();
    PlayerHUD* hud = HumanHUD();
    if (!hud) return false;
    NewTurnOfUses(*gs);
    Player& player = gs->Players[0];
    for (TarnCardRef ref : player.TarnCards) {
        if (std::find(_usedTarns.begin(), _usedTarns.end(), ref.ID) != _usedTarns.end()) continue;
        // The index is asked for the card first, because the name is read through Get further
        // down.
        if (!gs->GetTarnCardIndex().Contains(ref.ID) || !IsUsable(ref, player, *gs)) continue;
        if (!hud->TarnsShown() && ShowSection(1)) return true;
        _usedTarns.push_back(ref.ID);
        const std::optional<QPointF> at = WindowPlace(hud->GetTarnCard(ref));
        if (!at) continue;
        QTest::mouseClick(_board.host->window(), Qt::LeftButton, Qt::NoModifier, at->toPoint());
        ++_purchases.tarnUses;
        _out << "pressed Tarn card " << ref.ID << " (" << gs->GetTarnCardIndex().Get(ref.ID).Data().Name
             << ") to use it, round " << gs->Turn.RoundNum << "\n"
             << std::flush;
        _cooldown = kSettleFrames;
        return true;
    }
    return false;
}

bool ScriptedGame::UseTheAmulet() {
    GameState* gs = _runner->State().get();
    Player& player = gs->Players[0];
    // One evocation a turn. The turn is marked only after the token was found pressable, so a
    // token that is off or covered by a running animation is looked for again in the next step.
    if (_amuletTurn == gs->Turn.Num || !player.AmuletRef || !IsUsable(*player.AmuletRef, player, *gs)) return false;
    auto* root = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    QQuickItem* token = FindPressable(root, QStringLiteral("manaToken"));
    if (!token) return false;
    _amuletTurn = gs->Turn.Num;
    Tap(token);
    ++_purchases.amuletUses;
    _out << "pressed the amulet to evoke it, round " << gs->Turn.RoundNum << "\n" << std::flush;
    _cooldown = kSettleFrames;
    return true;
}

// Deals with an open Tarn card zoom, whether a press on an owned card or one on the market opened
// it. True means that the step is used up; false means that no zoom is open and at rest, and the
// turn may go on.
bool ScriptedGame::AnswerZoom() {
    auto* zoom = qobject_cast<KTTarnInfoDialogRoot*>(_delegate->SceneRootOf(BoardScene::TarnInfo));
    if (!zoom || !zoom->IsOpen() || zoom->IsTransitioning()) return false;
    const GameState* gs = _runner->State().get();
    // An unreadable zoom has already ended the run inside this call. Returning true keeps PlayTurn
    // from pressing anything afterwards.
    if (!ZoomIsReadable(zoom, "the Tarn card zoom")) return true;
    // Using comes before buying, and a zoom that offers neither is cancelled. Without that last
    // branch it would stay open and hold up the turn until the stall watch ended the game.
    if (QQuickItem* use = FindPressable(zoom, QStringLiteral("useButton"))) {
        Tap(use);
        _out << "used a Tarn card through its zoom, round " << gs->Turn.RoundNum << "\n" << std::flush;
    } else if (QQuickItem* buy = FindPressable(zoom, QStringLiteral("purchaseButton"))) {
        Tap(buy);
        ++_purchases.tarnsByZoom;
        _out << "bought a Tarn card through its zoom, round " << gs->Turn.RoundNum << "\n" << std::flush;
    } else {
        zoom->OnCancelPressed();
    }
    _cooldown = kSettleFrames;
    return true;
}

// Fails the run when a text of the zoom cannot be read whole, naming each such text. The zoom must
// be open and at rest: both callers check that first, since texts measured in flight would be
// judged at the wrong size. False means Finish has been called.
bool ScriptedGame::ZoomIsReadable(QQuickItem* zoom, const std::string& which) {
    const std::vector<board_tools::ReadText> bad = board_tools::UnreadableTexts(zoom);
    ++_zoomsRead;
    if (bad.empty()) return true;
    std::string texts;
    for (const board_tools::ReadText& t : bad) texts += (texts.empty() ? "" : ", ") + board_tools::DescribeText(t).toStdString();
    Shoot(QStringLiteral("unreadable-zoom"));
    Finish(which + " cannot be read whole: " + texts);
    return false;
}

// Presses a field card that has no use now, so that the press shows its zoom, which
// CloseFieldCardZoom then reads and shuts. It is done at most once a round. UseACard runs before
// it in PlayTurn and has already reset the section taps for the turn.
bool ScriptedGame::LookAtAFieldCard() {
    GameState* gs = _runner->State().get();
    PlayerHUD* hud = HumanHUD();
    if (!hud || _lookedRound == gs->Turn.RoundNum || _delegate->Zoom().AnyCardDialogBusy()) return false;
    for (CardRef ref : gs->Players[0].Field) {
        if (_delegate->TurnInput().UsesCard(0, ref.ID)) continue;
        if (!hud->FieldShown() && ShowSection(0)) return true;
        const std::optional<QPointF> at = WindowPlace(hud->GetFieldCard(ref));
        if (!at) continue;
        // The round is marked only when a card was really found on screen; with the whole field
        // out of view the look is tried again later in the round.
        _lookedRound = gs->Turn.RoundNum;
        QTest::mouseClick(_board.host->window(), Qt::LeftButton, Qt::NoModifier, at->toPoint());
        _out << "pressed field card " << ref.ID << " to look at it, round " << gs->Turn.RoundNum << "\n" << std::flush;
        _cooldown = kSettleFrames;
        return true;
    }
    return false;
}

// Runs over many frames. While _closingFrames is negative no Escape has been sent and the zoom is
// only read once it rests; from zero on it counts the frames since the key. True holds the turn
// back until the zoom is gone.
bool ScriptedGame::CloseFieldCardZoom() {
    KTFieldCardInfoDialogRoot* zoom = _delegate->Zoom().FieldCard();
    if (!zoom) return false;
    if (_closingFrames >= 0) {
        if (!zoom->IsOpen()) {
            // Back to "no Escape sent" for the next zoom. False lets the turn go on in this same
            // frame.
            _closingFrames = -1;
            return false;
        }
        // Escape is heard on its release and the zoom flies back: a few frames, never a hundred.
        if (++_closingFrames > 120) {
            Shoot(QStringLiteral("field-zoom-kept-open"));
            Finish("the field card zoom stayed open after Escape");
        }
        return true;
    }
    if (!zoom->IsOpen() || zoom->IsTransitioning()) return false;
    if (!ZoomIsReadable(zoom, "the field card zoom")) return true;
    QTest::keyClick(_board.host->window(), Qt::Key_Escape);
    _closingFrames = 0;
    return true;
}

// Makes up to three attempts in a turn, one per call: a drop the rules refuse, an Advancement, a
// Tarn card. The mark is set before the attempt, so one that finds nothing to do is not repeated.
// When the three are spent it returns false, which lets PlayTurn press the end of the turn.
bool ScriptedGame::Buy() {
    GameState* gs = _runner->State().get();
    if (_buyTurn != gs->Turn.Num) {
        _buyTurn = gs->Turn.Num;
        _triedAdvancement = _triedTarn = false;
    }
    Player& player = gs->Players[0];
    if (_refusalTurn != gs->Turn.Num) {
        _refusalTurn = gs->Turn.Num;
        if (StartRefusedDrag(*gs, player)) return true;
    }
    if (!_triedAdvancement) {
        _triedAdvancement = true;
        if (StartAdvancementDrag(*gs, player)) return true;
    }
    if (!_triedTarn) {
        _triedTarn = true;
        if (OpenTarnToBuy(*gs, player)) return true;
    }
    return false;
}

// Picks an Advancement and a field card that the rules accept and arms _drag with them. No mouse
// event is sent here; StepDrag carries the move out in the following frames. False means that no
// offered Advancement can be bought onto a card of the field.
bool ScriptedGame::StartAdvancementDrag(GameState& gs, Player& player) {
    KTAdvancementsSceneRoot* market = _delegate->GetAdvancementsSceneRoot();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    if (!market || !area || !area->GetPlayerHUD(0)) return false;
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advancements = gs.GetAdvancementIndex();
    // The market's Advancements in the order the human wants them: the ones it prefers by name,
    // then ones it has not bought yet, so that a game meets many cards' questions, then the rest.
    struct Offer {
        CommonsAdvancementCard* card;
        int32_t id;
        int32_t rank;
    };
    std::vector<Offer> offers;
    for (CommonsAdvancementCard* card : market->GetAdvancementCards()) {
        if (!card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef)) continue;
        const int32_t id = card->AdvancementRef->ID;
        if (!advancements.Contains(id)) continue;
        const std::string name = Lower(advancements.Get(id).Data().Name);
        const auto preferred = std::find(_options.Prefer.begin(), _options.Prefer.end(), name);
        const bool fresh = std::find(_boughtNames.begin(), _boughtNames.end(), name) == _boughtNames.end();
        // A lower rank is tried earlier. With two preferred names the first has rank 0 and the
        // second 1; any other Advancement has 2 when its name was not dragged before and 3 when it
        // was. Names are in lower case on both sides.
        const auto rank = preferred != _options.Prefer.end()
                              ? static_cast<int32_t>(preferred - _options.Prefer.begin())
                              : static_cast<int32_t>(_options.Prefer.size()) + (fresh ? 0 : 1);
        offers.push_back({card, id, rank});
    }
    // Stable, so that Advancements of equal rank stay in market order and the same seed makes the
    // same purchases.
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.rank < b.rank; });
    // Whether the card already carries an Advancement with a vertical function. Used as the sort
    // test for --seek-priority.
    auto holdsVertical = [&](CardRef ref) {
        for (const AdvancementRef& a : cards.Get(ref.ID).AdvancementRefs())
            if (advancements.Contains(a.ID) && advancements.Get(a.ID).Data().HasVerticalFunctions()) return true;
        return false;
    };
    for (const Offer& offer : offers) {
        const std::optional<QPointF> from = WindowPlace(offer.card);
        if (!from) continue;
        const AdvancementData& data = advancements.Get(offer.id).Data();
        std::vector<CardRef> targets;
        for (CardRef ref : player.Field)
            if (cards.Contains(ref.ID)) targets.push_back(ref);
        // A second copy goes onto another card than the first, so that both act.
        std::stable_partition(targets.begin(), targets.end(), [&](CardRef ref) {
            for (const AdvancementRef& a : cards.Get(ref.ID).AdvancementRefs())
                if (advancements.Contains(a.ID) && advancements.Get(a.ID).Data().Name == data.Name) return false;
            return true;
        });
        // A card whose vertical ability the new one would contend with first: the board asks
        // which of them keeps its place.
        if (_options.SeekPriority && data.HasVerticalFunctions())
            std::stable_partition(targets.begin(), targets.end(), holdsVertical);
        for (CardRef ref : targets) {
            // The new Advancement goes behind those already on the card: a card with two gets it
            // at position 2. CanPurchaseAdvancement is asked for exactly that place.
            const auto end = static_cast<int32_t>(cards.Get(ref.ID).AdvancementRefs().size());
            if (!CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, offer.id, ref.ID, end))) continue;
            // Active, at stage 0, starting from the market card's centre, with no fault expected
            // at the drop.
            _drag = {true, 0, *from, ref, offer.id, PurchaseFault::None};
            // Recorded when the drag starts, not when the purchase is in the log. It affects the
            // ranking of later offers and nothing else.
            _boughtNames.push_back(Lower(data.Name));
            return true;
        }
    }
    return false;
}

// Clicks a market Tarn card that the rules let the human buy. The click opens the card's zoom, and
// the purchase key in it is pressed by AnswerZoom, so true means that a zoom should follow, not
// that something was bought.
bool ScriptedGame::OpenTarnToBuy(GameState& gs, Player& player) {
    KTTarnsSceneRoot* market = _delegate->GetTarnsSceneRoot();
    if (!market) return false;
    const std::vector<TarnCardRef> buyable = player.EvaluatePurchasableTarnCards(gs);
    // The ones the human prefers by name first.
    std::vector<CommonsTarnCard*> offered = market->GetTarnCards();
    // The position of the card's name among the preferred ones. A name that is not listed gets the
    // length of the list, so these share the last rank and the stable sort leaves them in market
    // order.
    auto rank = [&](CommonsTarnCard* card) {
        const TarnCard* tarn = card->Tarn();
        const std::string name = tarn ? Lower(tarn->Data().Name) : std::string();
        return std::find(_options.Prefer.begin(), _options.Prefer.end(), name) - _options.Prefer.begin();
    };
    std::stable_sort(offered.begin(), offered.end(), [&](CommonsTarnCard* a, CommonsTarnCard* b) { return rank(a) < rank(b); });
    for (CommonsTarnCard* card : offered) {
        const TarnCard* tarn = card->Tarn();
        if (!tarn || std::find(buyable.begin(), buyable.end(), TarnCardRef(tarn->ID)) == buyable.end()) continue;
        const std::optional<QPointF> at = WindowPlace(card);
        if (!at) continue;
        QTest::mouseClick(_board.host->window(), Qt::LeftButton, Qt::NoModifier, at->toPoint());
        _cooldown = kSettleFrames;
        return true;
    }
    return false;
}

// The drag, a step a frame, as a hand would make it: press on the market card, lift it off, let
// the board show the field, move onto the field card and let go there.
void ScriptedGame::StepDrag() {
    QQuickWindow* window = _board.host->window();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    PlayerHUD* hud = area ? area->GetPlayerHUD(0) : nullptr;
    // Looked up again at each step, because the board may move or scroll its field while the card
    // is held.
    const std::optional<QPointF> target = hud ? WindowPlace(hud->GetFieldCard(_drag.target)) : std::nullopt;
    // The stage is raised as it is read, so inside a case _drag.stage is already one higher than
    // the case's number.
    switch (_drag.stage++) {
        case 0:
            // The card's size at rest is taken before the press, as CheckLift compares the held
            // card with it. When the card is not found the size stays empty and that comparison is
            // left out.
            _lift.marketSize = {};
            if (KTAdvancementsSceneRoot* market = _delegate->GetAdvancementsSceneRoot())
                for (CommonsAdvancementCard* card : market->GetAdvancementCards())
                    if (card->AdvancementRef && card->AdvancementRef->ID == _drag.advancement)
                        if (const std::optional<QRectF> r = DrawnRect(card)) _lift.marketSize = r->size();
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, _drag.at.toPoint());
            return;
        case 1:
        case 2:
            // Two moves of 40 pixels upwards, so that the gesture is a clear drag and not a click.
            _drag.at += QPointF(0, -40);
            QTest::mouseMove(window, _drag.at.toPoint());
            _cooldown = kTapFrames;
            return;
        case 3:
        case 4:
            if (target) {
                // First halfway, then exactly onto the card. From (100, 420) to a card at (300,
                // 100) the pointer goes to (200, 260), and in case 4, where the stage already
                // reads 5, to (300, 100). Without a target on screen the pointer stays where it
                // is.
                _drag.at = (_drag.at + *target) / 2;
                if (_drag.stage == 5) _drag.at = *target;
                QTest::mouseMove(window, _drag.at.toPoint());
            }
            _cooldown = kTapFrames;
            return;
        case 5:
            // Held over its field card, the board has had its frames to answer: what shows?
            CheckLift(_drag.at);
            // A failed check has ended the run, so the button is not released and no purchase is
            // made.
            if (_done) return;
            [[fallthrough]];
        default:
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, _drag.at.toPoint());
            // This drop was meant to be refused. The message is checked right after the release,
            // in the same step, and the drag is not counted as a purchase.
            if (_drag.refused != PurchaseFault::None) {
                _drag.active = false;
                _cooldown = kSettleFrames;
                return CheckRefusalShown(_drag.refused);
            }
            const AdvancementIndex& advancements = _runner->State()->GetAdvancementIndex();
            _out << "dragged Advancement " << _drag.advancement << " ("
                 << (advancements.Contains(_drag.advancement) ? advancements.Get(_drag.advancement).Data().Name : "?")
                 << ") onto field card " << _drag.target.ID
                 << (target ? "" : " (its card was not on screen)") << ", round "
                 << _runner->State()->Turn.RoundNum << "\n"
                 << std::flush;
            ++_purchases.advancementDrags;
            _drag.active = false;
            _cooldown = kSettleFrames;
    }
}

// ---- what a player sees ------------------------------------------------------------------------

bool ScriptedGame::StartRefusedDrag(GameState& gs, Player& player) {
    // Looks for a drop that the rules turn down for want of a slot or of mana. The fault found is
    // stored in _drag, and that is what makes StepDrag end in CheckRefusalShown. A turn that
    // offers no such drop is fine, but a whole game without one fails in CheckReplay.
    KTAdvancementsSceneRoot* market = _delegate->GetAdvancementsSceneRoot();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    PlayerHUD* hud = area ? area->GetPlayerHUD(0) : nullptr;
    if (!market || !hud) return false;
    CardIndex& cards = gs.GetCardIndex();
    // A card the market lets the player lift, dropped where the rules say no: a taken slot, or
    // more mana than is left.
    for (CommonsAdvancementCard* card : market->GetAdvancementCards()) {
        if (!card->AdvancementRef || !card->Interactable() || !InAdvancementMarket(gs.Commons, *card->AdvancementRef))
            continue;
        const std::optional<QPointF> from = WindowPlace(card);
        if (!from) continue;
        for (CardRef ref : player.Field) {
            // The field card has to be on screen already, as the drop must land on it; no section
            // is opened for this drag.
            if (!cards.Contains(ref.ID) || !WindowPlace(hud->GetFieldCard(ref))) continue;
            const auto end = static_cast<int32_t>(cards.Get(ref.ID).AdvancementRefs().size());
            const PurchaseFault fault =
                AdvancementPurchaseFault(gs, PurchaseAdvancementAction(0, card->AdvancementRef->ID, ref.ID, end));
            // Other faults are passed over: they would not show the two refusals this drop is
            // meant to stage.
            if (fault != PurchaseFault::NoFreeSlot && fault != PurchaseFault::NotEnoughMana) continue;
            _drag = {true, 0, *from, ref, card->AdvancementRef->ID, fault};
            return true;
        }
    }
    return false;
}

void ScriptedGame::CheckRefusalShown(PurchaseFault expected) {
    auto* area = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    const std::string key = PurchaseFlows::RefusalKey(expected);
    // With no text table the key itself is the wanted text.
    const QString want = QString::fromStdString(_board.cards && _board.cards->texts ? _board.cards->texts(key) : key);
    QQuickItem* notice = area ? FindItem(area, QStringLiteral("boardNotice")) : nullptr;
    QQuickItem* text = area ? FindItem(area, QStringLiteral("boardNoticeText")) : nullptr;
    const QString shown = text ? text->property("text").toString() : QString();
    _out << "dropped Advancement " << _drag.advancement << " onto field card " << _drag.target.ID
         << ", which the rules refuse (" << ToString(expected) << "); the board says \"" << shown.toStdString()
         << "\", round " << _runner->State()->Turn.RoundNum << "\n"
         << std::flush;
    // The notice has to be visible and not faded out, and its text has to equal the wanted one to
    // the letter. A message for another fault fails as much as none at all.
    if (!notice || !notice->isVisible() || notice->opacity() <= 0 || !text || !text->isVisible() || shown != want) {
        Shoot(QStringLiteral("refusal-unsaid"));
        return Finish("a refused drop (" + std::string(ToString(expected)) + ") showed no message on the board (\"" +
                      shown.toStdString() + "\", wanted \"" + want.toStdString() + "\")");
    }
    // The count goes up with each refusal that was shown rightly, and the first one is pictured.
    // CheckReplay demands that it is not zero.
    if (_seen.refusals++ == 0) Shoot(QStringLiteral("refusal"));
}

// Runs in each mounted frame and demands that, some time in a turn, the HUD in view names the seat
// whose turn it is. One sighting settles the turn; after it the rest of the turn is not looked at.
void ScriptedGame::CheckBanner() {
    const GameState* gs = _runner->State().get();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    // Before the first round there is no turn to name.
    if (!gs || !area || gs->Turn.PlayerIdx < 0 || gs->Turn.RoundNum < 1) return;
    const int32_t phase = static_cast<int32_t>(gs->Turn.Phase);
    if (gs->Turn.Num != _bannerTurn) {
        // The turn before ended without its seat ever named.
        if (!_bannerSeen)
            return Finish("the banner never named the seat of turn " + std::to_string(_bannerTurn));
        _bannerTurn = gs->Turn.Num;
        _bannerSeen = false;
        _bannerPhase = -1;
    }
    // A new phase gets a fresh allowance of 120 frames, since the label may be rewritten when the
    // phase changes. The check fails when one phase uses up its allowance with the seat still
    // unnamed.
    if (phase != _bannerPhase) {
        _bannerPhase = phase;
        _bannerFrames = 120;
    }
    if (_bannerSeen) return;
    // The board calls the human by the translated word for "you" and the other seats by their
    // player names.
    const int32_t seat = gs->Turn.PlayerIdx;
    const std::string who = seat == 0 && _board.cards && _board.cards->texts
                                ? _board.cards->texts("name_you")
                                : gs->Config->Players[static_cast<std::size_t>(seat)]->PlayerName;
    // The HUD of the seat now shown on the board, which need not be the seat whose turn it is.
    QQuickItem* hudItem = area->GetHUDItem(area->GetCurrentViewedPlayer());
    QQuickItem* label = hudItem ? FindItem(hudItem, QStringLiteral("gizmoLabel")) : nullptr;
    const QString shown = label ? label->property("text").toString() : QString();
    if (label && label->isVisible() && shown.contains(QString::fromStdString(who))) {
        _bannerSeen = true;
        ++_seen.banners;
        return;
    }
    if (--_bannerFrames > 0) return;
    Shoot(QStringLiteral("banner-wrong"));
    Finish("the banner read \"" + shown.toStdString() + "\" in seat " + std::to_string(seat) + "'s " +
           std::string(ToString(gs->Turn.Phase)) + ", round " + std::to_string(gs->Turn.RoundNum) +
           ", not naming the seat (" + who + ")");
}

// Acts in the one frame where the turn number changes, and checks the turn that has just ended.
// _logSeat and _logFrom remember whose turn it was and where its entries begin in the action log;
// both are read before they are set for the next turn.
void ScriptedGame::CheckLogAfterComputerTurn() {
    GameState* gs = _runner->State().get();
    const GameController* controller = _runner->Controller();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    if (!gs || !controller || !area) return;
    const GameActionLog& log = controller->ActionLog();
    // Entries beyond the log's position are left out, as they are not played at this moment.
    const int32_t played = std::min(log.Position(), log.Size());
    if (gs->Turn.Num == _logTurn) return;
    const int32_t seat = _logSeat, from = _logFrom;
    _logTurn = gs->Turn.Num;
    _logSeat = gs->Turn.PlayerIdx;
    _logFrom = played;
    // Say seat 1's turn began when 14 entries were played and 17 are played now: its entries are
    // 14, 15 and 16. With no new entry there is nothing to compare.
    if (seat <= 0 || from >= played) return;  // the human's turn, or the first one seen
    // What the seat did in its turn, in words, newest first; then what came after it (the next
    // seat's first moves, if the log already lists them), which lies above it.
    const auto texts = [this](std::string_view key) {
        return _board.cards && _board.cards->texts ? _board.cards->texts(key) : std::string(key);
    };
    struct Row {
        int32_t seat;
        std::string text;
    };
    std::vector<Row> turn;
    // From the newest entry down, because the board's log shows the newest line first: row 0 is
    // compared with entry 16, row 1 with 15. Actions without a description make no row on either
    // side.
    for (int32_t i = played - 1; i >= from; --i) {
        const auto& entry = log.Entries()[static_cast<std::size_t>(i)];
        if (!entry || !entry->Action) continue;
        if (auto line = DescribeAction(*entry->Action, *gs, texts)) turn.push_back({line->Seat, line->Text});
    }
    GameLog& board = area->TheGameLog();
    board.Update();  // the board follows a frame at a time; this turn's end may be this frame's
    const std::string name = gs->Config->Players[static_cast<std::size_t>(seat)]->PlayerName;
    const auto& lines = board.Lines();
    std::string failure;
    // A computer turn without a single line of its own counts as a failure; otherwise the
    // comparison below could pass with nothing compared.
    const auto own = std::count_if(turn.begin(), turn.end(), [&](const Row& r) { return r.seat == seat; });
    if (own == 0) failure = "the seat's turn has no move the log lists";
    // Stops at the first wrong row, at the end of the turn's rows, or at the number of rows the
    // log holds at most. A long turn is thus compared by its newest lines.
    for (std::size_t i = 0; failure.empty() && i < turn.size() && i < static_cast<std::size_t>(GameLog::kMaxRows); ++i) {
        if (i >= lines.size() || lines[i].Text != turn[i].text)
            failure = "its row " + std::to_string(i + 1) + " reads \"" + (i < lines.size() ? lines[i].Text : "") +
                      "\", wanted \"" + turn[i].text + "\"";
        else if (turn[i].seat == seat && lines[i].Text.find(name) == std::string::npos)
            failure = "its row " + std::to_string(i + 1) + " does not name " + name;
    }
    // And the player sees it: the log on the board lists those rows.
    auto* areaItem = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    QQuickItem* panel = areaItem ? FindItem(areaItem, QStringLiteral("gameLog")) : nullptr;
    QQuickItem* rows = areaItem ? FindItem(areaItem, QStringLiteral("gameLogRows")) : nullptr;
    // Right lines in the model are not enough: the panel and its list must be visible, and the
    // list must hold as many rows as the model.
    if (failure.empty() && (!panel || !panel->isVisible() || !rows || !rows->isVisible() ||
                            rows->property("count").toInt() != static_cast<int>(lines.size())))
        failure = "the log is not shown on the board";
    if (!failure.empty()) {
        Shoot(QStringLiteral("log-wrong"));
        return Finish("after " + name + "'s turn (round " + std::to_string(gs->Turn.RoundNum) + ") the game log is wrong: " +
                      failure);
    }
    if (_seen.computerTurns++ == 0) {
        _out << "the game log after " << name << "'s turn:";
        for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 6); ++i) _out << " | " << lines[i].Text;
        _out << "\n";
        Shoot(QStringLiteral("log-after-computer-turn"));
    }
}

// With outer set, the item FindItemDrawing finds from the canvas. Otherwise the whole visible tree
// is walked and the last match kept: a parent is visited before its children, so a deeper item
// drawing the same widget replaces the one above it. Hidden branches are skipped.
QQuickItem* ScriptedGame::DrawingItem(const QObject* widget, bool outer) const {
    if (!widget || !_board.canvas) return nullptr;
    if (outer) return FindItemDrawing(_board.canvas, widget);
    QQuickItem* drawn = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (ItemDraws(item, widget)) drawn = item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(_board.canvas);
    return drawn;
}

// The widget's picture in scene coordinates, with the scaling and moving of its parents applied.
// Empty when it is not drawn or has no area.
std::optional<QRectF> ScriptedGame::DrawnRect(const QObject* widget) const {
    QQuickItem* drawn = DrawingItem(widget, false);
    if (!drawn || drawn->width() <= 0 || drawn->height() <= 0) return std::nullopt;
    return drawn->mapRectToScene(QRectF(0, 0, drawn->width(), drawn->height()));
}

// Ends the run for something the player would see wrongly. After a verdict it does nothing, so the
// first failure is the one reported. The picture is taken before Finish, while the board still
// shows the fault.
void ScriptedGame::FailCheck(const std::string& what) {
    if (_done) return;
    const GameState* gs = _runner->State().get();
    Shoot(QStringLiteral("check-failed"));
    Finish("what the player sees: " + what + " (round " + std::to_string(gs ? gs->Turn.RoundNum : 0) + ")");
}

// Judges the board while the card is held over its target, just before the release: the card must
// be lifted, lie on top, keep its size, and the field cards that could take it must glow. It runs
// for refused drops too, because lifting works the same for them.
void ScriptedGame::CheckLift(QPointF pointer) {
    KTAdvancementsSceneRoot* market = _delegate->GetAdvancementsSceneRoot();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    PlayerHUD* hud = area ? area->GetPlayerHUD(0) : nullptr;
    GameState* gs = _runner->State().get();
    if (!market || !hud || !gs) return;
    CommonsAdvancementCard* lifted = nullptr;
    for (CommonsAdvancementCard* card : market->GetAdvancementCards())
        if (card->AdvancementRef && card->AdvancementRef->ID == _drag.advancement) lifted = card;
    if (!lifted || !lifted->Dragging()) {
        FailCheck("the dragged Advancement " + std::to_string(_drag.advancement) + " did not lift");
        return;
    }
    ++_lift.checks;
    // The topmost thing drawn under the pointer is the lifted card.
    QQuickItem* holder = DrawingItem(lifted, true);
    QQuickItem* top = nullptr;
    // The first item that covers what lies beneath it is the one the player sees. Items that cover
    // nothing, such as plain containers, are passed over.
    for (QQuickItem* item : UIUtils::ItemsAt(_board.host->window()->contentItem(), pointer))
        if (UIUtils::CoversBeneath(item)) {
            top = item;
            break;
        }
    if (!holder || !top || (top != holder && !UIUtils::HasParent(top, holder))) {
        FailCheck("the lifted card is not the topmost item under the pointer (" +
                  (top ? top->metaObject()->className() + std::string(" ") + top->objectName().toStdString()
                       : std::string("nothing")) +
                  " is)");
        return;
    }
    const std::optional<QRectF> size = DrawnRect(lifted);
    // Two percent are allowed for rounding and for the end of an animation: a card 200 wide in the
    // market must be at least 196 wide in the hand.
    if (!size || (!_lift.marketSize.isEmpty() && (size->width() < _lift.marketSize.width() * 0.98 ||
                                                  size->height() < _lift.marketSize.height() * 0.98))) {
        std::ostringstream why;
        why << "the lifted card is drawn at " << (size ? size->width() : 0) << "x" << (size ? size->height() : 0)
            << ", smaller than its " << _lift.marketSize.width() << "x" << _lift.marketSize.height() << " in the market";
        FailCheck(why.str());
        return;
    }
    // Every field card it may go onto lights while it is held.
    const Player& player = gs->Players[0];
    for (CardRef ref : player.Field) {
        if (!gs->GetCardIndex().Contains(ref.ID)) continue;
        if (!CanPurchaseAdvancement(*gs, PurchaseAdvancementAction(0, _drag.advancement, ref.ID, 0))) continue;
        auto* view = qobject_cast<PlayerDeckCard*>(hud->GetFieldCard(ref));
        if (!view || !DrawnRect(view)) continue;  // scrolled out of the row's view
        // Half opacity is enough, as the glow may still be fading in.
        if (!view->Glow() || view->Glow()->opacity() < 0.5) {
            FailCheck("field card " + std::to_string(ref.ID) + " can take the lifted Advancement but is not lit");
            return;
        }
        ++_lift.litTargets;
    }
    if (!_lift.pictured) {
        _lift.pictured = true;
        Shoot(QStringLiteral("lift"));
    }
}

// The undo's flight counts as shown while its layer is visible and holds at least one visible copy
// that has content and is not faded out. Empty or faded copies are leftovers, not a flight.
bool ScriptedGame::UndoFlightShown() const {
    auto* layer = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::UndoCardPurchaseAnim));
    if (!layer || !layer->isVisible()) return false;
    for (QQuickItem* copy : layer->childItems())
        if (copy->isVisible() && !copy->childItems().isEmpty() && copy->opacity() > 0.01) return true;
    return false;
}

// Three stages. At 0 it waits for a new purchase by the human, at 1 it compares the undo key with
// what the rules allow, at 2 it follows an undo it has taken. True holds the turn, so that no
// other press changes the log while the watch is on.
bool ScriptedGame::WatchUndo() {
    const GameController* controller = _runner->Controller();
    GameState* gs = _runner->State().get();
    auto* area = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    if (!controller || !gs || !area) return false;
    const auto& entries = controller->ActionLog().Entries();
    const auto size = static_cast<int32_t>(entries.size());
    // Generous: the purchase's flight and the board's answer at the slowest machine's pace.
    constexpr int32_t kShowFrames = 600, kSettleShownFrames = 40;
    if (_undo.stage == 0) {
        // An entry count that has been seen is not examined again. Of the new entries the last one
        // is looked at, and it must be the human's purchase in the harvest.
        if (size == _undo.seenActions) return false;
        _undo.seenActions = size;
        const IGameAction* last = size > 0 && entries.back() ? entries.back()->Action.get() : nullptr;
        if (!last || last->PlayerIdx != 0 || gs->Turn.Phase != Turn::ePhase::Harvest) return false;
        _undo.advancement.reset();
        _undo.tarn.reset();
        if (const auto* a = dynamic_cast<const PurchaseAdvancementAction*>(last))
            _undo.advancement = AdvancementRef(a->AdvancementID);
        else if (const auto* t = dynamic_cast<const PurchaseTarnCardAction*>(last))
            _undo.tarn = TarnCardRef(t->TarnCardID);
        else
            return false;
        _undo.what = last->ToString();
        _undo.stage = 1;
        _undo.frames = 0;
        ++_undo.purchases;
        return true;
    }
    QQuickItem* undoKey = FindPressable(area, QStringLiteral("undoButton"));
    if (_undo.stage == 1) {
        ++_undo.frames;
        const bool allowed = controller->CanUndoLastAction();
        // Key and rules may disagree for a while, as the purchase is still being animated; after
        // 600 frames the difference is a failure.
        if (allowed != (undoKey != nullptr)) {
            if (_undo.frames < kShowFrames) return true;
            FailCheck(std::string("after ") + _undo.what + " the undo key is " + (undoKey ? "shown" : "not shown") +
                      " though the rules " + (allowed ? "allow" : "do not allow") + " an undo");
            return true;
        }
        // When no undo is allowed, an absent key proves nothing in the first frames, so the watch
        // stays until frame 40.
        if (!allowed && _undo.frames < kSettleShownFrames) return true;  // nor does it come late
        _undo.stage = 0;
        if (!allowed) return false;
        if (++_undo.shown == 1) Shoot(QStringLiteral("undo-offered"));
        // The third, sixth and ninth offered undo are taken, and so on. With --no-undos the key
        // has been checked by now and the purchases stand.
        if (!_options.TakeUndos || _undo.shown % 3 != 0) return false;
        // One undo in three: by a click on the key, then by the keyboard, in turn.
        const bool byKey = _undo.undone % 2 == 1;
        ++_undo.undone;
        if (byKey) {
            ++_undo.byKey;
            QTest::keyClick(_board.host->window(), Qt::Key_Z);
        } else {
            Tap(undoKey);
        }
        _out << "undid " << _undo.what << (byKey ? " by its key" : " by a click") << ", round " << gs->Turn.RoundNum
             << "\n"
             << std::flush;
        _undo.stage = 2;
        _undo.frames = 0;
        // An undo adds to the log rather than shortening it, so a size above this one tells that
        // it was taken.
        _undo.logSize = size;
        _undo.flew = false;
        return true;
    }
    // An undo under way: the card flies back and is in its market again.
    ++_undo.frames;
    if (!_undo.flew && UndoFlightShown()) {
        _undo.flew = true;
        _undo.flewAt = _undo.frames;
    }
    // The first undo pictured a few frames into its flight, the card on its way.
    if (_undo.flew && _undo.undone == 1 && _undo.frames == _undo.flewAt + 4) Shoot(QStringLiteral("undo-flight"));
    const bool undone = size > _undo.logSize;
    bool back = false;
    if (_undo.advancement) back = InAdvancementMarket(gs->Commons, *_undo.advancement);
    if (_undo.tarn) back = InTarnMarket(gs->TarnCommons, *_undo.tarn);
    // Four things must hold together: the log has grown, the card is in its market, a flight was
    // seen, and it is over. The flight is remembered in flew, as it may be gone by the time the
    // log and the market agree.
    if (undone && back && _undo.flew && !UndoFlightShown()) {
        ++_undo.flights;
        _undo.stage = 0;
        // Marks the undo's own entry as seen, so that stage 0 does not examine it.
        _undo.seenActions = size;
        _cooldown = kSettleFrames;
        return true;
    }
    if (_undo.frames < kShowFrames) return true;
    FailCheck("the undo of " + _undo.what + (undone ? "" : " was not taken") +
              (undone && !back ? " left the card out of its market" : "") +
              (undone && back && !_undo.flew ? " showed no flight back" : ""));
    return true;
}

// A tour of both markets, begun in the first harvest that gets here. An even _marketLook opens a
// market and the odd one after it checks it: 0 and 1 are the Tarn cards, 2 and 3 the Advancements,
// and 4 puts the board back. It ends at -1, after which this returns false.
bool ScriptedGame::LookAtMarkets() {
    if (_marketLook < 0) return false;
    // The toggles stand on the canvas, over the markets they open.
    if (!_board.canvas) return false;
    struct Look {
        const char* toggle;
        BoardScene scene;
        const char* picture;
    };
    static constexpr Look kLooks[] = {{"tarnsToggle", BoardScene::Tarns, "market-tarns"},
                                      {"advancementsToggle", BoardScene::Advancements, "market-advancements"}};
    const int32_t step = _marketLook / 2;
    if (step >= 2) {
        // Each market as the board had it before the look: the phone's opens with its Advancements.
        const bool phone = _options.WindowSize.height() > _options.WindowSize.width();
        if (QQuickItem* item = FindPressable(_board.canvas, QLatin1String(phone ? "advancementsToggle" : "closeMarketsToggle")))
            Tap(item);
        _marketLook = -1;
        _cooldown = kSettleFrames;
        return true;
    }
    const Look& look = kLooks[step];
    auto* market = qobject_cast<MarketSceneRoot*>(_delegate->SceneRootOf(look.scene));
    if (!market) {
        // A board without this market ends the tour and does not fail the game.
        _marketLook = -1;
        return false;
    }
    if (_marketLook % 2 == 0) {
        QQuickItem* toggle = FindPressable(_board.canvas, QLatin1String(look.toggle));
        if (!toggle) {
            FailCheck(std::string("the market toggle ") + look.toggle + " is not on screen");
            return true;
        }
        // A market that is open already is left alone, since a tap on its toggle could close it
        // again.
        if (!market->IsExpanded()) Tap(toggle);
        ++_marketLook;
        _marketFrames = 0;
        _cooldown = kSettleFrames;
        return true;
    }
    // Open and settled: its row is whole on screen, and at its middle and its corners nothing of
    // the rest of the board is drawn over it.
    if (!market->IsExpanded() && ++_marketFrames < 300) return true;
    // What the market draws: its row's shelf (a short row lies on a short shelf).
    const QRectF view = market->mapRectToScene(market->ShelfRect());
    const QRectF window(QPointF(), _board.host->window()->size());
    // One pixel is allowed on each side for rounding in the mapping. A market that has not
    // expanded after its 300 frames of waiting ends up here as well, with its own wording.
    if (!market->IsExpanded() || !window.adjusted(-1, -1, 1, 1).contains(view)) {
        std::ostringstream why;
        why << "the " << look.picture << " opened by its toggle is " << (market->IsExpanded() ? "not whole on screen" : "not open")
            << " (its row at " << view.x() << "," << view.y() << " " << view.width() << "x" << view.height() << ")";
        FailCheck(why.str());
        return true;
    }
    // The corner points lie 12 pixels inside the shelf, so that rounded corners and edges do not
    // let the items behind show through.
    for (QPointF at : {view.center(), view.topLeft() + QPointF(12, 12), view.topRight() + QPointF(-12, 12),
                       view.bottomLeft() + QPointF(12, -12), view.bottomRight() + QPointF(-12, -12)}) {
        // The first covering item at a point decides it, and the loop then leaves that point: it
        // is the market itself, something inside it, one of its toggles, or an intruder that fails
        // the check.
        for (QQuickItem* item : UIUtils::ItemsAt(_board.host->window()->contentItem(), at)) {
            if (!UIUtils::CoversBeneath(item)) continue;
            // The toggles that close it stand over it on purpose.
            const bool toggles = [item] {
                for (const QQuickItem* up = item; up; up = up->parentItem())
                    if (qobject_cast<const ExpandCommonsWidget*>(up)) return true;
                return false;
            }();
            if (toggles) break;
            if (item != market && !UIUtils::HasParent(item, market)) {
                std::ostringstream why;
                why << "a " << item->metaObject()->className() << " " << item->objectName().toStdString()
                    << " is drawn over the open " << look.picture << " at " << at.x() << "," << at.y();
                FailCheck(why.str());
                return true;
            }
            break;
        }
    }
    Shoot(QLatin1String(look.picture));
    ++_marketLook;
    return true;
}

void ScriptedGame::Answered(const std::string& kind, const std::string& type, const std::string& use,
                            const std::string& how, QObject* root) {
    const GameState* gs = _runner->State().get();
    // The record that KindsReport counts and checks against --expect.
    _answered.push_back({kind, type, use, gs ? gs->Turn.RoundNum : 0, gs ? gs->Turn.Num : 0});
    _out << "answered " << type << (use.empty() ? "" : " (" + use + ")") << " " << how << ", round "
         << _answered.back().Round << ", turn " << _answered.back().Turn << "\n"
         << std::flush;
    _answering = nullptr;
    // Remembered because a dialog may stay open after its answer. AnswerChoice and AnswerDialog
    // leave this root alone until it closes or, for a decision dialog, has stayed open too long.
    _answeredRoot = root;
    _answeredFrames = 0;
    _cooldown = kSettleFrames;
}

QQuickItem* ScriptedGame::PreferredEntry(const std::vector<QQuickItem*>& entries) const {
    // The names are the outer loop, so the order of --prefer beats the order of the list: with
    // "b,a" and the entries a, b the script takes b. A name matches anywhere in an entry's shown
    // text, its rules included. Without a match the first entry is taken, and an empty list gives
    // null.
    for (const std::string& name : _options.Prefer)
        for (QQuickItem* entry : entries)
            if (ShownText(entry).find(name) != std::string::npos) return entry;
    return entries.empty() ? nullptr : entries.front();
}

// Answers the yes/no questions, which come from the dialog service and not from a board scene. The
// answer is yes each time. True holds back the other steps while a question is open.
bool ScriptedGame::AnswerChoice() {
    ChoiceDialogRoot* dialog = _board.choices ? _board.choices->CurrentChoiceDialog() : nullptr;
    if (!dialog || !dialog->Shown() || dialog->IsCompleted() || dialog == _answeredRoot) return false;
    // Another dialog than in the last frame: its settling starts anew.
    if (_answering != dialog) {
        _answering = dialog;
        _settleFrames = 0;
    }
    if (++_settleFrames < kSettleFrames) return true;
    QQuickItem* title = FindItem(dialog, QStringLiteral("title"));
    const std::string question = title ? title->property("text").toString().toStdString() : std::string();
    // The frame count equals the limit in a single frame, so the picture is taken once at rest,
    // and one picture stands for all questions of this sort.
    if (_settleFrames == kSettleFrames && std::find(_pictured.begin(), _pictured.end(), "choice") == _pictured.end()) {
        _pictured.push_back("choice");
        Shoot(QStringLiteral("dialog-choice"));
    }
    QQuickItem* yes = FindPressable(dialog, QStringLiteral("yesButton"));
    if (!yes) return true;  // not on screen yet: the stall watch ends a game that waits on it
    Tap(yes);
    Answered(std::string(ToString(PromptFamily::Choice)), "ChoiceDialogRoot", question, "yes", dialog);
    return true;
}

// Finds the open dialog, lets it settle, then makes one tap per call: the picks in order, then the
// accept key, and failing that other choices, other keys and at last the exit. True means that a
// dialog holds the step and the turn behind it must wait.
bool ScriptedGame::AnswerDialog() {
    if (_answeredRoot && _board.choices && _answeredRoot == _board.choices->CurrentChoiceDialog() &&
        (!_board.choices->CurrentChoiceDialog()->Shown() || _board.choices->CurrentChoiceDialog()->IsCompleted()))
        _answeredRoot = nullptr;
    if (AnswerChoice()) return true;
    for (const DialogKind& kind : kDialogs) {
        auto* root = qobject_cast<DecisionDialogRoot*>(_delegate->SceneRootOf(kind.scene));
        if (!root) continue;  // a kind of dialog the game's sets do not have
        // Closed or closing, so the answer was taken; the same root may ask a new question later
        // and has to be answered then.
        if (root == _answeredRoot && (!root->IsOpen() || root->IsTransitioning())) _answeredRoot = nullptr;
        if (!root->IsOpen() || root->IsTransitioning()) continue;
        // An answered dialog may stay up a while (the leader choice waits for the other seats).
        // One that is still open long after its answer took a press that was not the answer
        // (a first cancel that only puts a lifted card back): it is answered again.
        if (root == _answeredRoot) {
            // These two stay up until the other seats have chosen as well, so they are not
            // answered a second time however long that takes.
            const bool opening = kind.scene == BoardScene::SelectLeader || kind.scene == BoardScene::SelectAmulet;
            // Nothing else is pressed while it is up: the board behind it is not the player's.
            if (opening || ++_answeredFrames < kReanswerFrames) return true;
            _answeredRoot = nullptr;
            _retried = root;
        }
        if (_answering != root) {
            _answering = root;
            _settleFrames = 0;
            _tapped = 0;
        }
        if (++_settleFrames < kSettleFrames) return true;
        const std::string type(SceneRootType(kind.scene));
        std::string use;
        // One select-card dialog serves several questions. Its title key tells them apart, so that
        // each gets its own picture and its own note in the report.
        if (auto* select = qobject_cast<KTSelectCardDialogRoot*>(root)) use = select->TitleKey().toStdString();
        const std::string picture = use.empty() ? type : type + "-" + use;
        if (_settleFrames == kSettleFrames &&
            std::find(_pictured.begin(), _pictured.end(), picture) == _pictured.end()) {
            _pictured.push_back(picture);
            Shoot(QString::fromStdString("dialog-" + picture));
        }
        const std::string decision = kind.decision ? std::string(ToString(*kind.decision)) : "amulet use";
        auto answered = [&](const std::string& how) { Answered(decision, type, use, how, root); };
        // A pick: the first shown entry of the list of that name, else the key of that name.
        auto choices = [&](const char* name) {
            std::vector<QQuickItem*> found;
            if (!name) return found;
            QQuickItem* named = FindItem(root, QString::fromLatin1(name));
            if (IsList(named))
                found = ShownEntries(named);
            else
                AllPressable(root, QString::fromLatin1(name), found);
            return found;
        };
        auto pick = [&](const char* name) -> QQuickItem* {
            const std::vector<QQuickItem*> found = choices(name);
            // The preferred names steer the first pick alone, and only when it is a list. Second
            // picks and keys take the first one found.
            if (name == kind.first && IsList(FindItem(root, QString::fromLatin1(name)))) return PreferredEntry(found);
            return found.empty() ? nullptr : found.front();
        };
        // The last pick's other choices (the other field cards for a lifted Advancement, the
        // other entries of a list), tried in turn while the accept key stays off.
        const char* last = kind.second ? kind.second : kind.first;
        const std::vector<QQuickItem*> entries = choices(last);
        const bool lastIsList = last && IsList(FindItem(root, QString::fromLatin1(last)));
        QQuickItem* accept = FindPressable(root, QString::fromLatin1(kind.accept));
        // How many taps come before the accept key: 0 for a plain confirmation, 2 for a source and
        // a target.
        const int32_t picks = (kind.first ? 1 : 0) + (kind.second ? 1 : 0);
        QQuickItem* exitKey = FindPressable(root, QStringLiteral("exitButton"));
        // A dialog answered once already whose choices the rules refused (a field card with no
        // room that a phone's row hides the others behind) is left, as a player would.
        if (_retried == root && exitKey) {
            Tap(exitKey);
            answered("declined after its choices were refused");
            _retried = nullptr;
            return true;
        }
        // A leader the ability choice offers to upgrade is upgraded: the human wants its other side.
        if (kind.scene == BoardScene::SelectAdvancement && _tapped == 0)
            if (QQuickItem* upgrade = FindPressable(root, QStringLiteral("upgradeButton"))) {
                Tap(upgrade);
                answered("by upgrading the leader");
                return true;
            }
        if (_tapped < picks) {
            if (QQuickItem* item = pick(_tapped == 0 ? kind.first : kind.second)) Tap(item);
            // Counted even if nothing was found to tap, so that an empty list does not hold the
            // dialog at this pick.
            ++_tapped;
            _cooldown = kTapFrames;
        } else if (accept) {
            Tap(accept);
            answered("with " + std::to_string(_tapped) + " choice" + (_tapped == 1 ? "" : "s"));
        } else if (!lastIsList && !entries.empty() && _tapped < picks + kMoreKeyPresses) {
            // Keys (an exchange's "+" per token): the first one still offered, again, until the
            // accept key lights; a key that has given all it may goes off and the next is first.
            Tap(entries.front());
            ++_tapped;
            _cooldown = kTapFrames;
        } else if (lastIsList && _tapped - picks + 1 < static_cast<int32_t>(entries.size())) {
            // Goes down the last list one entry at a time. With one pick and four entries, _tapped
            // is 1, 2 and 3 here and gives the entries 1, 2 and 3; at 4 the list is used up and
            // the fallback keys follow.
            Tap(entries[static_cast<std::size_t>(_tapped - picks + 1)]);
            ++_tapped;
            _cooldown = kTapFrames;
        } else if (QQuickItem* other = FirstPressable(root)) {
            Tap(other);
            answered("by " + other->objectName().toStdString());
        } else if (QQuickItem* exit = FindPressable(root, QStringLiteral("exitButton"))) {
            Tap(exit);
            answered("declined");
        }
        else
            return false;  // nothing to press here: the stall watch ends a game that waits on it
        return true;
    }
    // No dialog waits for an answer, so the next one that opens starts its settling from zero,
    // even if it is the same root again.
    _answering = nullptr;
    return false;
}

// Makes one press for the human's turn, or none. The order is the plan of a turn: finish an undo
// watch or a zoom, bring the human's own area into view, push, use cards, then go to the next
// phase or look at the markets, buy and end the turn. Each helper that returns true has used up
// this step.
bool ScriptedGame::PlayTurn() {
    const GameState* gs = _runner->State().get();
    if (!gs || gs->Turn.PlayerIdx != 0) return false;
    auto* area = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    if (!area) return false;
    // A new turn gets its pushes and its taps on the seat key back.
    if (_pushTurn != gs->Turn.Num) {
        _pushTurn = gs->Turn.Num;
        _pushes = 0;
        _seatTaps = 0;
    }
    if (WatchUndo()) return true;
    if (AnswerZoom() || CloseFieldCardZoom()) return true;
    // The board showing another seat in the human's turn: its own seat's key brings its area back.
    KTPlayerAreaSceneRoot* viewing = _delegate->GetPlayerAreaSceneRoot();
    if (viewing && viewing->GetCurrentViewedPlayer() != 0 && _seatTaps < 2) {
        // Its own seat's key: the viewed seat's, drawn larger, may stand first in the row.
        QQuickItem* own = viewing->GetPlayerButtonItem(0);
        const std::vector<QQuickItem*> seats = ShownEntries(FindItem(area, QStringLiteral("seatButtons")));
        QQuickItem* key = nullptr;
        for (QQuickItem* entry : seats)
            if (entry == own || (own && UIUtils::HasParent(own, entry)) || (own && UIUtils::HasParent(entry, own))) key = entry;
        if (key) {
            ++_seatTaps;
            _out << "the board showed seat " << viewing->GetCurrentViewedPlayer()
                 << " in the human's turn; pressed its own seat, round " << gs->Turn.RoundNum << "\n"
                 << std::flush;
            Tap(key);
            _cooldown = kSettleFrames;
            return true;
        }
    }
    QQuickItem* press = nullptr;
    // Pushes while the seat is well short of spoiling, as a careful player would.
    Player& player = _runner->State()->Players[0];
    if (gs->Turn.Phase == Turn::ePhase::Planting && _pushes < _options.PushesPerTurn && player.EvaluateSpoilage() <= 1)
        if ((press = FindPressable(area, QStringLiteral("pushButton")))) ++_pushes;
    if (!press && (UseACard() || UseATarnCard() || UseTheAmulet() || LookAtAFieldCard())) return true;
    if (!press && gs->Turn.Phase == Turn::ePhase::Planting) press = FindPressable(area, QStringLiteral("nextPhaseButton"));
    // The end of the turn: the harvest's, or a spoiled seat's in its planting (offered alone).
    auto shown = [area](const char* name) {
        QQuickItem* item = FindItem(area, QString::fromLatin1(name));
        return item && item->isVisible();
    };
    // Neither key visible in the planting means that the turn can only be ended. Visibility is
    // asked, not whether they can be pressed: a key that is off for a moment must not be taken for
    // a spoiled seat.
    const bool endOnly = gs->Turn.Phase == Turn::ePhase::Planting && !shown("nextPhaseButton") && !shown("pushButton");
    if (!press && gs->Turn.Phase == Turn::ePhase::Harvest && LookAtMarkets()) return true;
    if (!press && gs->Turn.Phase == Turn::ePhase::Harvest && Buy()) return true;
    if (!press && (gs->Turn.Phase == Turn::ePhase::Harvest || endOnly))
        press = FindPressable(area, QStringLiteral("endTurnButton"));
    if (!press) return false;
    Tap(press);
    _cooldown = kSettleFrames;
    return true;
}

void ScriptedGame::Tap(QQuickItem* item) {
    // The click goes to the window at the item's centre, as a player's would, and not to the item
    // itself. An item that is in no window is left alone.
    QQuickWindow* window = item->window();
    if (!window) return;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, board_tools::CentreInWindow(item).toPoint());
}

// Saves the window as a picture in a folder named after its size, so runs at several sizes can
// share one directory. Without --screenshots it does nothing. The same name overwrites the earlier
// picture, and a failed save is printed but does not fail the game.
void ScriptedGame::Shoot(const QString& name) {
    QQuickWindow* window = _board.host->window();
    if (_options.Screenshots.isEmpty() || !window) return;
    const QSize size = _options.WindowSize;
    const QString folder = QDir(_options.Screenshots).filePath(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QString::fromStdString(Lower(name.toStdString())) + QStringLiteral(".png"));
    if (window->grabWindow().save(path))
        _out << "picture: " << path.toStdString() << "\n";
    else
        _out << "picture not saved: " << path.toStdString() << "\n";
}

// Judges the finished game: replays its log on a second runner, prints what was seen and done, and
// calls Finish with the first failure found or with an empty text. With cut set the game was
// stopped by --rounds, and the final hashes are not compared.
void ScriptedGame::CheckReplay(bool cut) {
    const auto& persistent = _runner->PersistentState();
    // Taken from the shown game before the replay begins.
    const uint32_t shown = _runner->State()->GetHash();
    const int32_t entries = persistent->ActionLog->Size();
    // No scheduler and no delegate this time: the log is replayed at once within this call,
    // without a board.
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ComputerOpponent::Instance();
    services.LoadCatalogue = _catalogues.Loader();
    services.Sets = _catalogues.Modules();
    GameControllerRunner replay(_catalogues.Base(), services);
    std::string failure;
    try {
        GameControllerRunner::UnrollIterator(
            replay.Run(GameControllerRunner::KeptPart(*persistent, entries), TutorialType::NONE, {}, nullptr));
        // Without a scheduler the runner leaves the game loop to its caller: it plays the end of
        // the game (the final victory points) as the shown game did.
        if (!cut) GameControllerRunner::UnrollIterator(replay.GameRoutine());
    } catch (const std::exception& e) {
        failure = std::string("the log did not replay: ") + e.what();
    }
    if (failure.empty()) {
        const uint32_t again = replay.State() ? replay.State()->GetHash() : 0;
        _out << (cut ? "stopped after " : "game over after ") << entries << " actions, round " << _runner->State()->Turn.RoundNum
             << "; hash " << shown << ", replayed " << again << ", desyncs " << replay.DesyncCount() << "\n";
        // A game stopped mid-turn has played on past its last entry; its stored hashes decide.
        if (!cut && again != shown) failure = "the replayed log reached another hash";
        else if (replay.DesyncCount() > 0) failure = "the replay found a hash mismatch";
        else if (replay.Divergence()) failure = "the replay diverged: " + replay.Divergence()->Text();
    }
    // Released after a replay that threw as well, since the exception was caught above.
    if (replay.Controller()) replay.Controller()->Free();
    // What the human's presses made of the game, read from its log.
    int32_t advancements = 0, tarns = 0, uses = 0;
    for (const auto& entry : persistent->ActionLog->Entries()) {
        const IGameAction* a = entry ? entry->Action.get() : nullptr;
        // Seat 0's entries are the human's; what the computer seats bought or used is not counted.
        if (!a || a->PlayerIdx != 0) continue;
        if (dynamic_cast<const PurchaseAdvancementAction*>(a)) ++advancements;
        if (dynamic_cast<const PurchaseTarnCardAction*>(a)) ++tarns;
        if (dynamic_cast<const InvokeAction*>(a)) ++uses;
    }
    _out << "the human bought " << advancements << " Advancements (" << _purchases.advancementDrags << " dragged) and "
         << tarns << " Tarn cards (" << _purchases.tarnsByZoom << " presses of a zoom's purchase key), and used cards " << uses
         << " times (" << _purchases.uses << " presses of field cards, " << _purchases.tarnUses << " of Tarn cards, "
         << _purchases.amuletUses << " of the amulet)\n";
    _out << "what the player saw: " << _lift.checks << " lifts on top at their market size, " << _lift.litTargets
         << " lit targets; the undo key after " << _undo.shown << " of " << _undo.purchases << " purchases (the others could not be undone), "
         << _undo.undone << " undos taken (" << _undo.byKey << " by key), " << _undo.flights << " flown back\n";
    if (failure.empty() && _answered.empty() && advancements + tarns == 0)
        failure = "neither a question nor a purchase reached the human";
    _out << "what the player saw: " << _seen.refusals << " refused drops said why on the board, the banner named the seat in "
         << _seen.banners << " turns, the game log listed " << _seen.computerTurns << " computer turns\n";
    // The next two demands keep a run from passing when its checks had nothing to look at: at
    // least one refused drop and one computer turn in the log must have been checked.
    if (failure.empty() && _seen.refusals == 0) failure = "no refused drop could be staged";
    if (failure.empty() && _seen.computerTurns == 0) failure = "no computer turn was checked in the game log";
    std::vector<std::string> missing;
    _out << KindsReport(missing);
    // Comes last, so a missing kind is reported when nothing graver was found.
    if (failure.empty() && !missing.empty()) {
        failure = "the human was never asked";
        for (std::size_t i = 0; i < missing.size(); ++i) failure += (i ? ", " : " ") + missing[i];
    }
    Finish(failure);
}

// Writes a line for each kind a human can be asked and adds the expected ones that were not
// answered to missing. Uses of the amulet are recorded under a name that is none of these kinds,
// so they do not appear here.
std::string ScriptedGame::KindsReport(std::vector<std::string>& missing) const {
    std::ostringstream out;
    out << "decision kinds answered through their dialogs (seed " << _options.Game.Seed << "):\n";
    const bool all = std::find(_options.Expect.begin(), _options.Expect.end(), "all") != _options.Expect.end();
    for (PromptFamily kind : kAskedKinds) {
        const std::string name(ToString(kind));
        const auto first = std::find_if(_answered.begin(), _answered.end(),
                                        [&](const AnsweredDialog& a) { return a.Kind == name; });
        const auto times = std::count_if(_answered.begin(), _answered.end(),
                                         [&](const AnsweredDialog& a) { return a.Kind == name; });
        out << "  " << name << ": ";
        if (first == _answered.end())
            out << "not asked";
        else
            out << times << (times == 1 ? " time" : " times") << ", first in round " << first->Round << ", turn "
                << first->Turn << (first->Use.empty() ? "" : " (" + first->Use + ")");
        out << "\n";
        const bool expected = all || std::find(_options.Expect.begin(), _options.Expect.end(), name) != _options.Expect.end();
        if (expected && first == _answered.end()) missing.push_back(name);
    }
    return out.str();
}

// Gives the verdict; an empty text means passed. It stops the frame hook, so the script takes no
// further step, and it does not quit the program itself: that is left to whoever listens to
// finished.
void ScriptedGame::Finish(const std::string& given) {
    std::string failure = given;
    // Warnings of the layouts turn a passed game into a failed one, but do not hide a failure that
    // was found before.
    if (failure.empty() && !_qmlWarnings.Empty())
        failure = std::to_string(_qmlWarnings.All().size()) + " warnings of the layouts, the first: " + _qmlWarnings.First();
    _done = true;
    _failure = failure;
    if (_hook) {
        _board.host->frames().RemoveHook(_hook);
        // Zero means no hook, so the destructor does not remove it a second time.
        _hook = 0;
    }
    _out << "read " << _zoomsRead << " card zooms whole\n";
    _out << "answered " << _answered.size() << " questions; " << (failure.empty() ? "passed" : "failed: " + failure)
         << " (" << std::fixed << std::setprecision(1) << Now() << " s)\n"
         << std::flush;
    // Emitted last, when the verdict is stored and printed, so that a listener can read it at
    // once.
    emit finished();
}

// Returns 0 for a passed game, 1 for a failed one, and 2 when the game could not be set up: bad
// arguments, missing key bindings or an exception while the board and the game were built.
int RunScriptedGameProgram(int argc, char** argv, const std::vector<std::string>& args,
                           const std::string& sourceDir, const std::string& defaultBundles) {
    ScriptedGameOptions options;
    try {
        options = ParseScriptedGameArgs(args);
    } catch (const std::exception& e) {
        std::cerr << "kt-scripted-game: " << e.what() << "\n";
        return 2;
    }
    if (options.Help) {
        std::cout << ScriptedGameUsage();
        return 0;
    }
    Log::SetConsoleLevel(LogLevel::Error);
    // Runs before the QGuiApplication is made, and the types are registered before the host that
    // loads the layouts.
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterBoardAreaTypes();
    Theme theme;  // outlives the host's engine
    QuickHost host(BoardWindowOptions(options.WindowSize, QStringLiteral("Kessa Tarn scripted game")));
    InstallTheme(app, host, theme);
    host.time().setTimeScale(options.TimeScale);
    // The game's keys, as the program binds them: the script closes a zoom with Escape and takes
    // some undos by their key.
    if (QString error; !host.input().LoadBindingsFile(QString::fromStdString(sourceDir + "/assets/input/bindings.json"), &error)) {
        std::cerr << "kt-scripted-game: " << error.toStdString() << "\n";
        return 2;
    }
    // Declared outside the try block because they must live through the event loop. They are
    // destroyed in reverse order, so the game goes before the services, the board kit and the
    // catalogues it uses.
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<board_tools::BoardViewKit> kit;
    // The program's yes/no questions, over the board, as the game's own scene director shows them.
    RegisterDialogScenes(host.scenes());
    SceneDirector director(host);
    std::unique_ptr<DialogService> choices;
    std::unique_ptr<ScriptedGame> game;
    try {
        catalogues = std::make_unique<CardCatalogues>(CardCatalogues::FindBundles(std::nullopt, defaultBundles));
        kit = std::make_unique<board_tools::BoardViewKit>(host, theme, sourceDir);
        host.loader().SetServices({{"director", QVariant::fromValue<QObject*>(&director)},
                                   {"dialogContext", QVariant::fromValue<QObject*>(&kit->dialogContext())}});
        choices = std::make_unique<DialogService>(director, host);
        ScriptedGame::Board board;
        board.choices = choices.get();
        board.host = &host;
        board.loader = kit->loader.get();
        board.canvas = kit->canvas;
        board.dialogs = kit->dialogs;
        board.cards = &kit->cards;
        game = std::make_unique<ScriptedGame>(board, *catalogues, options, std::cout);
        // The window is shown first, so the game starts on a board that is on screen.
        host.Show();
        game->Start();
    } catch (const std::exception& e) {
        std::cerr << "kt-scripted-game: " << e.what() << "\n";
        return 2;
    }
    // Kept in a variable until the function ends, so that it covers the whole event loop. A signal
    // ends the loop, and the game is then aborted below.
    const auto termination = TerminationSignals::QuitApplicationOnSignal();
    // Queued because finished is emitted from inside a frame of the host: the quit runs after that
    // frame has returned.
    QObject::connect(game.get(), &ScriptedGame::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    if (!game->Done()) game->Abort("the window closed, or the program was asked to end, before the game ended");
    const bool passed = game->Passed();
    // Destroyed here, while the host and the kit are still alive, as its destructor stops the
    // host's routines and removes its hook. The verdict was read just before.
    game.reset();
    return passed ? 0 : 1;
}

}  // namespace kt
