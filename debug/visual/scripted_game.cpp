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
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/dialogs/card_action_dialog.h"
#include "ui/dialogs/select_card_dialog.h"
#include "ui/host/host.h"
#include "ui/host/scene_registry.h"
#include "ui/host/termination.h"
#include "ui/kit/theme/theme.h"

namespace kt {

namespace {

// The dialogs a human of these games is asked through, with the list of their choices and the
// key that accepts.
struct DialogKind {
    BoardScene scene;
    // What is picked before the accept key, in order: a list (its first shown entry) or a key.
    const char* first;
    const char* second;
    const char* accept;
};
constexpr DialogKind kDialogs[] = {
    {BoardScene::SelectLeader, "leaders", nullptr, "confirmButton"},
    {BoardScene::SelectAmulet, "amulets", nullptr, "confirmButton"},
    {BoardScene::SelectCard, "candidates", nullptr, "acceptButton"},
    {BoardScene::SelectAdvancement, "abilities", nullptr, "activateButton"},
    {BoardScene::ReorderCards, nullptr, nullptr, "acceptButton"},
    {BoardScene::PlayerResourceModify, "spiritRows", nullptr, "confirmButton"},
    {BoardScene::AdvancementPrioritySelect, nullptr, nullptr, "confirmButton"},
    {BoardScene::CurrencyExchange, "addToken", nullptr, "acceptButton"},
    {BoardScene::BurrowWyrm, nullptr, nullptr, "putInDeckButton"},
    {BoardScene::DiscountAdvancement, "offered", "fieldCards", "acceptButton"},
    {BoardScene::CardAbilityAndResourceModify, "sourceCards", "targetCards", "acceptButton"},
    {BoardScene::MoveAdvancement, "sourceCards", "targetCards", "acceptButton"},
    {BoardScene::Amulet, nullptr, nullptr, "dismissButton"},
    {BoardScene::FlipAmulet, nullptr, nullptr, "yesButton"},
};

// Keys that answer a dialog whose own accept key is not offered, tried in this order before
// the dialog is left by its exit key.
constexpr const char* kOtherAnswers[] = {"confirmButton", "acceptButton", "yesButton", "activateButton",
                                         "putInDeckButton", "discardButton", "dismissButton"};

// Frames a dialog is left to settle on screen before the first tap, and after each tap.
constexpr int32_t kSettleFrames = 20;
constexpr int32_t kTapFrames = 6;
constexpr int32_t kReanswerFrames = 90;

// The first item of that name that is on screen (its centre inside the window) and takes presses.
QQuickItem* FindPressable(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible() && root->isEnabled() && root->width() > 0 &&
        root->opacity() > 0.5 && root->window()) {
        const QPointF centre = root->mapToScene(QPointF(root->width() / 2, root->height() / 2));
        if (QRectF(QPointF(), root->window()->size()).contains(centre)) return root;
    }
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindPressable(child, name)) return found;
    return nullptr;
}

// A list of choices (a view or a positioner of entries), not a key.
bool IsList(const QQuickItem* item) {
    return item && (item->inherits("QQuickFlickable") || item->inherits("QQuickRow") || item->inherits("QQuickColumn") ||
                    item->inherits("QQuickGrid") || item->inherits("QQuickFlow"));
}

// Every item of that name that FindPressable would take, in tree order.
void AllPressable(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& out) {
    if (!root) return;
    if (root->objectName() == name && FindPressable(root, name) == root) out.push_back(root);
    for (QQuickItem* child : root->childItems()) AllPressable(child, name, out);
}

QQuickItem* FirstPressable(QQuickItem* root) {
    for (const char* name : kOtherAnswers)
        if (QQuickItem* item = FindPressable(root, QString::fromLatin1(name))) return item;
    return nullptr;
}

// The delegates of a list view whose centres lie inside it, in reading order.
std::vector<QQuickItem*> ShownEntries(QQuickItem* list) {
    std::vector<QQuickItem*> entries;
    if (!list) return entries;
    // A list view's delegates sit on its content item; a row's (a Repeater's) on the row.
    auto* content = list->property("contentItem").value<QQuickItem*>();
    if (!content) content = list;
    const QRectF bounds(0, 0, list->width(), list->height());
    for (QQuickItem* item : content->childItems()) {
        if (!item->isVisible() || item->width() <= 0 || item->height() <= 0 || item->inherits("QQuickRepeater")) continue;
        const QPointF centre = item->mapToItem(list, QPointF(item->width() / 2, item->height() / 2));
        if (bounds.contains(centre)) entries.push_back(item);
    }
    std::sort(entries.begin(), entries.end(), [list](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToItem(list, QPointF()), pb = b->mapToItem(list, QPointF());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return entries;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

ScriptedGameOptions ParseScriptedGameArgs(const std::vector<std::string>& rawArgs) {
    ScriptedGameOptions o;
    GameOptions game;
    game.Seats = 2;
    game.Seed = 43;
    game.Sets = ParseSets("briarmoor,skyloom");
    game.Leaders = Switch::On;
    game.Amulets = Switch::On;
    const std::vector<std::string> args = SplitOptionValues(rawArgs);
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw SetupError(args[i] + " needs a value");
        return args[++i];
    };
    auto number = [](const std::string& option, const std::string& text) {
        try {
            std::size_t used = 0;
            const double v = std::stod(text, &used);
            if (used == text.size() && v > 0) return v;
        } catch (const std::exception&) {
        }
        throw SetupError(option + " takes a positive number, not \"" + text + "\"");
    };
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
            if (!(in >> w >> x >> h) || x != 'x' || w < 320 || h < 320 || w > 7680 || h > 7680)
                throw SetupError("--size takes WIDTHxHEIGHT (320 to 7680), not \"" + text + "\"");
            o.WindowSize = QSize(w, h);
        } else if (a == "--timescale") {
            o.TimeScale = number(a, value(i));
        } else if (a == "--no-fast-mode") {
            o.FastMode = false;
        } else if (a == "--pushes") {
            const std::string& text = value(i);
            if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit))
                throw SetupError("--pushes takes a count from 0 to 99, not \"" + text + "\"");
            o.PushesPerTurn = std::stoi(text);
        } else if (a == "--rounds") {
            o.Rounds = static_cast<int32_t>(number(a, value(i)));
        } else if (a == "--stall-seconds") {
            o.StallSeconds = number(a, value(i));
        } else if (a == "--screenshots") {
            o.Screenshots = QString::fromStdString(value(i));
        } else {
            throw SetupError("unknown option " + a + " (--help lists them)");
        }
    }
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
    return "kt-scripted-game: one human seat played by a script on the board (taps on its dialogs and\n"
           "HUD buttons) against computer seats, to the result; the log must replay to the same hash.\n"
           "  --size WxH          window size (default 1920x1080; taller than wide: the phone board)\n"
           "  --timescale X       the board's time runs X times faster (default 20)\n"
           "  --no-fast-mode      play the board's animations at their full length\n"
           "  --pushes N          the human's pushes at most in each planting, while safe (default 4)\n"
           "  --stall-seconds S   a game that adds no action for S real seconds fails (default 120)\n"
           "  --rounds N          stop after N rounds (the log so far must replay without a mismatch)\n"
           "  --screenshots DIR   a picture of each dialog the first time it opens\n" +
           GameOptionsHelp() +
           "  defaults: --seats 2 --seed 43 --sets briarmoor,skyloom --leaders on --amulets on\n";
}

ScriptedGame::ScriptedGame(const Board& board, const CardCatalogues& catalogues, ScriptedGameOptions options,
                           std::ostream& out, QObject* parent)
    : QObject(parent), _board(board), _catalogues(catalogues), _options(std::move(options)), _out(out) {
    _fastMode.inEffect = _options.FastMode;
}

ScriptedGame::~ScriptedGame() {
    if (_hook) _board.host->frames().RemoveHook(_hook);
    _board.host->scheduler().StopAll();
    if (_runner && _runner->Controller()) _runner->Controller()->QuitGame();
    _delegate.reset();
}

double ScriptedGame::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count();
}

void ScriptedGame::Start() {
    if (_started) return;
    _started = true;
    _startTime = std::chrono::steady_clock::now();
    _catalogues.RequireBuilt(_options.Game.Sets);
    const bool phone = _options.WindowSize.height() > _options.WindowSize.width();
    const BoardPlatform platform = phone ? BoardPlatform::Phone : BoardPlatform::Desktop;
    _delegate = phone ? std::make_unique<UIMobileDelegate>(*_board.loader, platform)
                      : std::make_unique<UIDelegate>(*_board.loader, platform);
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
    _delegate->SetBoardServices(services);

    GameControllerRunner::Services runnerServices;
    runnerServices.ComputerOpponent = &ComputerOpponent::Instance();
    runnerServices.UIDelegate = _delegate.get();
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
    _job = _board.host->scheduler().Start(
        _runner->Run(std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>()),
                     TutorialType::NONE, {}, nullptr),
        "scripted game");
    _lastAction = Now();
    _hook = _board.host->frames().AddHook(FrameDriver::Phase::Update, [this] { Frame(); });
}

void ScriptedGame::Abort(const std::string& reason) {
    if (!_done) Finish(reason);
}

void ScriptedGame::Frame() {
    if (_done || !_runner) return;
    if (_runner->GameOver()) {
        CheckReplay(false);
        return;
    }
    if (_options.Rounds > 0 && _runner->State() && _runner->State()->Turn.RoundNum > _options.Rounds) {
        CheckReplay(true);
        return;
    }
    const GameController* controller = _runner->Controller();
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
        if (controller) {
            const auto& entries = controller->ActionLog().Entries();
            why << "; last actions";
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
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (_drag.active) return StepDrag();
    if (!AnswerDialog()) PlayTurn();
}

// ---- purchases by mouse -------------------------------------------------------------------------

std::optional<QPointF> ScriptedGame::WindowPlace(const QObject* widget) const {
    QQuickWindow* window = _board.host->window();
    if (!widget || !window) return std::nullopt;
    // The innermost item that draws the widget: a field card's own picture, not the taller
    // column its row gives it.
    QQuickItem* drawn = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (ItemDraws(item, widget)) drawn = item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(_board.canvas);
    if (!drawn || drawn->width() <= 0 || drawn->height() <= 0) return std::nullopt;
    const QPointF centre = drawn->mapToScene(QPointF(drawn->width() / 2, drawn->height() / 2));
    if (!QRectF(QPointF(), window->size()).contains(centre)) return std::nullopt;
    return centre;
}

// A field card of the human's that it may use now, pressed once a turn: the press opens its
// ability choice, which the dialog answers take.
bool ScriptedGame::UseACard() {
    GameState* gs = _runner->State().get();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    PlayerHUD* hud = area ? area->GetPlayerHUD(0) : nullptr;
    if (!hud) return false;
    if (_useTurn != gs->Turn.Num) {
        _useTurn = gs->Turn.Num;
        _used.clear();
    }
    for (CardRef ref : gs->Players[0].Field) {
        if (std::find(_used.begin(), _used.end(), ref.ID) != _used.end()) continue;
        if (!_delegate->TurnInput().UsesCard(0, ref.ID)) continue;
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

bool ScriptedGame::Buy() {
    GameState* gs = _runner->State().get();
    if (_buyTurn != gs->Turn.Num) {
        _buyTurn = gs->Turn.Num;
        _triedAdvancement = _triedTarn = false;
    }
    Player& player = gs->Players[0];
    if (!_triedAdvancement) {
        _triedAdvancement = true;
        if (StartAdvancementDrag(*gs, player)) return true;
    }
    if (!_triedTarn) {
        _triedTarn = true;
        if (OpenTarnToBuy(*gs, player)) return true;
    }
    // A Tarn zoom opened to buy: its purchase key, once it is on screen.
    auto* zoom = qobject_cast<KTTarnInfoDialogRoot*>(_delegate->SceneRootOf(BoardScene::TarnInfo));
    if (zoom && zoom->IsOpen() && !zoom->IsTransitioning()) {
        if (QQuickItem* buy = FindPressable(zoom, QStringLiteral("purchaseButton"))) {
            Tap(buy);
            ++_purchases.tarnsByZoom;
            _out << "bought a Tarn card through its zoom, round " << gs->Turn.RoundNum << "\n" << std::flush;
        } else {
            zoom->OnCancelPressed();
        }
        _cooldown = kSettleFrames;
        return true;
    }
    return false;
}

bool ScriptedGame::StartAdvancementDrag(GameState& gs, Player& player) {
    KTAdvancementsSceneRoot* market = _delegate->GetAdvancementsSceneRoot();
    KTPlayerAreaSceneRoot* area = _delegate->GetPlayerAreaSceneRoot();
    if (!market || !area || !area->GetPlayerHUD(0)) return false;
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advancements = gs.GetAdvancementIndex();
    // An Advancement the human has not bought yet first, so that a game meets many cards' questions.
    for (const bool fresh : {true, false}) {
        for (CommonsAdvancementCard* card : market->GetAdvancementCards()) {
            if (!card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef)) continue;
            const int32_t id = card->AdvancementRef->ID;
            if (!advancements.Contains(id)) continue;
            const std::string& name = advancements.Get(id).Data().Name;
            if (fresh && std::find(_boughtNames.begin(), _boughtNames.end(), name) != _boughtNames.end()) continue;
            const std::optional<QPointF> from = WindowPlace(card);
            if (!from) continue;
            for (CardRef ref : player.Field) {
                if (!cards.Contains(ref.ID)) continue;
                const auto end = static_cast<int32_t>(cards.Get(ref.ID).AdvancementRefs().size());
                if (!CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, id, ref.ID, end))) continue;
                _drag = {true, 0, *from, ref, id};
                _boughtNames.push_back(name);
                return true;
            }
        }
    }
    return false;
}

bool ScriptedGame::OpenTarnToBuy(GameState& gs, Player& player) {
    KTTarnsSceneRoot* market = _delegate->GetTarnsSceneRoot();
    if (!market) return false;
    const std::vector<TarnCardRef> buyable = player.EvaluatePurchasableTarnCards(gs);
    for (CommonsTarnCard* card : market->GetTarnCards()) {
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
    const std::optional<QPointF> target = hud ? WindowPlace(hud->GetFieldCard(_drag.target)) : std::nullopt;
        switch (_drag.stage++) {
        case 0:
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, _drag.at.toPoint());
            return;
        case 1:
        case 2:
            _drag.at += QPointF(0, -40);
            QTest::mouseMove(window, _drag.at.toPoint());
            _cooldown = kTapFrames;
            return;
        case 3:
        case 4:
            if (target) {
                _drag.at = (_drag.at + *target) / 2;
                if (_drag.stage == 5) _drag.at = *target;
                QTest::mouseMove(window, _drag.at.toPoint());
            }
            _cooldown = kTapFrames;
            return;
        default:
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, _drag.at.toPoint());
            _out << "dragged Advancement " << _drag.advancement << " onto field card " << _drag.target.ID
                 << (target ? "" : " (its card was not on screen)") << ", round "
                 << _runner->State()->Turn.RoundNum << "\n"
                 << std::flush;
            ++_purchases.advancementDrags;
            _drag.active = false;
            _cooldown = kSettleFrames;
    }
}

bool ScriptedGame::AnswerDialog() {
    for (const DialogKind& kind : kDialogs) {
        auto* root = qobject_cast<DecisionDialogRoot*>(_delegate->SceneRootOf(kind.scene));
        if (!root) continue;  // a kind of dialog the game's sets do not have
        if (root == _answeredRoot && (!root->IsOpen() || root->IsTransitioning())) _answeredRoot = nullptr;
        if (!root->IsOpen() || root->IsTransitioning()) continue;
        // An answered dialog may stay up a while (the leader choice waits for the other seats).
        // One that is still open long after its answer took a press that was not the answer
        // (a first cancel that only puts a lifted card back): it is answered again.
        if (root == _answeredRoot) {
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
        if (auto* select = qobject_cast<KTSelectCardDialogRoot*>(root)) use = select->TitleKey().toStdString();
        const std::string picture = use.empty() ? type : type + "-" + use;
        if (_settleFrames == kSettleFrames &&
            std::find(_pictured.begin(), _pictured.end(), picture) == _pictured.end()) {
            _pictured.push_back(picture);
            Shoot(QString::fromStdString("dialog-" + picture));
        }
        const GameState* gs = _runner->State().get();
        auto answered = [&](const std::string& how) {
            _answered.push_back({type, use, gs ? gs->Turn.RoundNum : 0, gs ? gs->Turn.Num : 0});
            _out << "answered " << type << (use.empty() ? "" : " (" + use + ")") << " " << how << ", round "
                 << _answered.back().Round << ", turn " << _answered.back().Turn << "\n"
                 << std::flush;
            _answering = nullptr;
            _answeredRoot = root;
            _answeredFrames = 0;
            _cooldown = kSettleFrames;
        };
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
            return found.empty() ? nullptr : found.front();
        };
        // The last pick's other choices (the other field cards for a lifted Advancement, the
        // other entries of a list), tried in turn while the accept key stays off.
        const std::vector<QQuickItem*> entries = choices(kind.second ? kind.second : kind.first);
        QQuickItem* accept = FindPressable(root, QString::fromLatin1(kind.accept));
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
        if (_tapped < picks) {
            if (QQuickItem* item = pick(_tapped == 0 ? kind.first : kind.second)) Tap(item);
            ++_tapped;
            _cooldown = kTapFrames;
        } else if (accept) {
            Tap(accept);
            answered("with " + std::to_string(_tapped) + " choice" + (_tapped == 1 ? "" : "s"));
        } else if (_tapped - picks + 1 < static_cast<int32_t>(entries.size())) {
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
    _answering = nullptr;
    return false;
}

bool ScriptedGame::PlayTurn() {
    const GameState* gs = _runner->State().get();
    if (!gs || gs->Turn.PlayerIdx != 0) return false;
    auto* area = qobject_cast<QQuickItem*>(_delegate->SceneRootOf(BoardScene::PlayerArea));
    if (!area) return false;
    if (_pushTurn != gs->Turn.Num) {
        _pushTurn = gs->Turn.Num;
        _pushes = 0;
    }
    QQuickItem* press = nullptr;
    // Pushes while the seat is well short of spoiling, as a careful player would.
    Player& player = _runner->State()->Players[0];
    if (gs->Turn.Phase == Turn::ePhase::Planting && _pushes < _options.PushesPerTurn && player.EvaluateSpoilage() <= 1)
        if ((press = FindPressable(area, QStringLiteral("pushButton")))) ++_pushes;
    if (!press && UseACard()) return true;
    if (!press && gs->Turn.Phase == Turn::ePhase::Planting) press = FindPressable(area, QStringLiteral("nextPhaseButton"));
    // The end of the turn: the harvest's, or a spoiled seat's in its planting (offered alone).
    auto shown = [area](const char* name) {
        QQuickItem* item = FindItem(area, QString::fromLatin1(name));
        return item && item->isVisible();
    };
    const bool endOnly = gs->Turn.Phase == Turn::ePhase::Planting && !shown("nextPhaseButton") && !shown("pushButton");
    if (!press && gs->Turn.Phase == Turn::ePhase::Harvest && Buy()) return true;
    if (!press && (gs->Turn.Phase == Turn::ePhase::Harvest || endOnly))
        press = FindPressable(area, QStringLiteral("endTurnButton"));
    if (!press) return false;
    Tap(press);
    _cooldown = kSettleFrames;
    return true;
}

void ScriptedGame::Tap(QQuickItem* item) {
    QQuickWindow* window = item->window();
    if (!window) return;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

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

void ScriptedGame::CheckReplay(bool cut) {
    const auto& persistent = _runner->PersistentState();
    const uint32_t shown = _runner->State()->GetHash();
    const int32_t entries = persistent->ActionLog->Size();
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
    if (replay.Controller()) replay.Controller()->Free();
    // What the human's presses made of the game, read from its log.
    int32_t advancements = 0, tarns = 0, uses = 0;
    for (const auto& entry : persistent->ActionLog->Entries()) {
        const IGameAction* a = entry ? entry->Action.get() : nullptr;
        if (!a || a->PlayerIdx != 0) continue;
        if (dynamic_cast<const PurchaseAdvancementAction*>(a)) ++advancements;
        if (dynamic_cast<const PurchaseTarnCardAction*>(a)) ++tarns;
        if (dynamic_cast<const InvokeAction*>(a)) ++uses;
    }
    _out << "the human bought " << advancements << " Advancements (" << _purchases.advancementDrags << " dragged) and "
         << tarns << " Tarn cards (" << _purchases.tarnsByZoom << " through the zoom), and used cards " << uses
         << " times (" << _purchases.uses << " presses)\n";
    if (failure.empty() && _answered.empty() && advancements + tarns == 0)
        failure = "neither a question nor a purchase reached the human";
    Finish(failure);
}

void ScriptedGame::Finish(const std::string& failure) {
    _done = true;
    _failure = failure;
    if (_hook) {
        _board.host->frames().RemoveHook(_hook);
        _hook = 0;
    }
    _out << "answered " << _answered.size() << " questions; " << (failure.empty() ? "passed" : "failed: " + failure)
         << " (" << std::fixed << std::setprecision(1) << Now() << " s)\n"
         << std::flush;
    emit finished();
}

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
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterBoardAreaTypes();
    Theme theme;  // outlives the host's engine
    QuickHost host(BoardWindowOptions(options.WindowSize, QStringLiteral("Kessa Tarn scripted game")));
    InstallTheme(app, host, theme);
    host.time().setTimeScale(options.TimeScale);
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<board_tools::BoardViewKit> kit;
    std::unique_ptr<ScriptedGame> game;
    try {
        catalogues = std::make_unique<CardCatalogues>(CardCatalogues::FindBundles(std::nullopt, defaultBundles));
        kit = std::make_unique<board_tools::BoardViewKit>(host, theme, sourceDir);
        ScriptedGame::Board board;
        board.host = &host;
        board.loader = kit->loader.get();
        board.canvas = kit->canvas;
        board.dialogs = kit->dialogs;
        board.cards = &kit->cards;
        game = std::make_unique<ScriptedGame>(board, *catalogues, options, std::cout);
        host.Show();
        game->Start();
    } catch (const std::exception& e) {
        std::cerr << "kt-scripted-game: " << e.what() << "\n";
        return 2;
    }
    const auto termination = TerminationSignals::QuitApplicationOnSignal();
    QObject::connect(game.get(), &ScriptedGame::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    if (!game->Done()) game->Abort("the window closed, or the program was asked to end, before the game ended");
    const bool passed = game->Passed();
    game.reset();
    return passed ? 0 : 1;
}

}  // namespace kt
