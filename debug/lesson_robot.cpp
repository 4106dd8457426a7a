/*
 * Plays one tutorial lesson as seat 0 with a recording interface in place of the screen, and notes
 * where the lesson departs from what is expected. RunLesson builds a Robot, whose Play starts the
 * game and then the lesson as jobs on one scheduler and alternates Act, which does what the player
 * would do, with Frame, which advances the clock and the jobs. The interface collects the messages
 * shown and the publish service the completed steps; Check compares both with the expected lists
 * at the end. Faults are gathered in the LessonRun instead of stopping the run, so one run can
 * report several.
 */
#include "debug/lesson_robot.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "controller/legality.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/pubsub.h"
#include "opponent/computer_opponent.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/events/game_events.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "telemetry/analytics_messages.h"
#include "tutorial/lesson_cards.h"
#include "tutorial/lesson_game.h"
#include "tutorial/lesson_moves.h"
#include "tutorial/testing/recording_tutorial_ui.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_listener.h"

namespace kt {
namespace {

// Both ends are included: 73 to 77 appends five numbers. With a greater than b nothing is
// appended.
void Range(std::vector<int32_t>& v, int32_t a, int32_t b) {
    for (int32_t i = a; i <= b; ++i) v.push_back(i);
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

using Move = LessonMove;

// Drives a single lesson; the counters are never reset for a second Play. It keeps references to
// the preferences and the run, which must outlive it, and it hands out pointers to its own members
// and lambdas that capture this, so it has to stay where it was built.
class Robot {
public:
    Robot(const CardCatalogues& catalogues, TutorialType lesson, bool phone, IPlayerPrefs& prefs, LessonRun& run)
        : _lesson(lesson), _phone(phone), _prefs(prefs), _run(run),
          _runner(catalogues.Base(), Services(catalogues)) {}

    // The frame budget includes the frames spent on starting the game. The loop also ends when the
    // interface reports that the lesson was left, or when the lesson's job stops running.
    void Play(int32_t maxFrames) {
        _ui.OnLeave = [this] { _left = true; };
        _ui.Choice = PlayerSelection::PLAY_NEXT_TUTORIAL;
        // Subscribed before anything starts, so that no completed step is published ahead of the
        // reader.
        const Subscriber reader = _pubSub.RegisterSubscriber();
        _pubSub.Subscribe(reader, KessaTarnChannels::KTC_Tutorial);
        auto config = TutorialGameConfig(_lesson, "Player", [](int s) { return "Computer " + std::to_string(s); });
        auto start = _scheduler.Start(_runner.RunController(config, _lesson, std::string(), nullptr), "Lesson game");
        // _controller is filled by the CreateListener callback while the game starts. Four frames
        // are allowed for that; if it is still null afterwards, there is no lesson to run.
        for (int i = 0; i < 4 && start->Running(); ++i) Frame();
        if (!_controller) {
            Fail("the lesson's game did not start" + (start->Error().empty() ? "" : ": " + start->Error()));
            return;
        }
        _lessonJob = _scheduler.Start(_controller->RunTutorial(_lesson), "Lesson");
        while (_run.Frames < maxFrames && !_left && _lessonJob->Running()) {
            Act();
            Frame();
        }
        if (_lessonJob->Status() == RoutineJobStatus::Failed) Fail("the lesson failed: " + _lessonJob->Error());
        // Leaving is the one good ending. A job that finishes or fails without OnLeave is reported
        // here too, so a failed lesson adds two entries. The last message number, or -1 if none
        // was shown, tells where it got stuck.
        if (!_left) Fail("the lesson did not end within " + std::to_string(maxFrames) + " frames (last message " + std::to_string(_ui.Messages.empty() ? -1 : _ui.Messages.back()) + ")" + Scene());
        for (const MessageEnvelopePtr& e : _pubSub.Messages(reader))
            if (const auto* m = dynamic_cast<const analytics_messages::TutorialStepCompleteMessage*>(e->Message.get()))
                _run.Checkpoints.push_back(m->Step);
        _run.Messages = _ui.Messages;
        // Runs after a failure as well, since the lists of messages and steps show how far the
        // lesson came.
        Check();
        // The jobs work on the game, the interface and the controller, so they are stopped while
        // these members still exist.
        _scheduler.StopAll();
    }

private:
    // Called from the constructor's initializer list while _runner is being built. That works
    // because _scheduler is declared before _runner, and because the callback touches the later
    // members only once the game is created.
    GameControllerRunner::Services Services(const CardCatalogues& catalogues) {
        GameControllerRunner::Services s;
        s.ComputerOpponent = &ComputerOpponent::Instance();
        s.Scheduler = &_scheduler;
        s.LoadCatalogue = catalogues.Loader();
        s.Sets = catalogues.Modules();
        s.CreateListener = [this](GameState& gs, GameController& gc) {
            TutorialServices services;
            services.PubSub = &_pubSub;
            services.Prefs = &_prefs;
            // Both clocks read _clock, so the lesson's time depends on the number of frames alone
            // and not on the speed of the machine.
            services.GameTime = [this] { return _clock; };
            services.Now = [this] { return _clock; };
            if (_phone)
                _controller = std::make_unique<TutorialControllerMobile>(_ui, gc, gs, services);
            else
                _controller = std::make_unique<TutorialController>(_ui, gc, gs, services);
            _listener = std::make_unique<TutorialEventListener>(*_controller);
            // The same listener is registered twice, for the players' actions and for the game's
            // events; the lesson hears of both through it.
            gc.AddActionHandler(_listener.get());
            gs.Context().Events.AddHandler(_listener.get());
            _ui.OnSectionSwitch = [this, &gs](PlayerHUDSection section) {
                // The cast between the two section enums relies on their enumerators having the
                // same values. A change of order in one of them would switch to the wrong section.
                Raise(gs, std::make_shared<SwitchCurrentViewedHUDSectionEvent>(static_cast<ViewedHUDSection>(section)));
            };
        };
        return s;
    }

    // The clock moves before the tick, so jobs see the new time. One frame is a thirtieth of a
    // second, so 30 frames make about one second for the lesson. The state is tested because the
    // first frames can run before a game exists.
    void Frame() {
        _clock += 1.0f / 30;
        ++_run.Frames;
        _scheduler.Tick();
        if (_runner.State()) CheckFocus();
    }

    // The focus box is put on a named card only where that card is.
    void CheckFocus() {
        // Checked only when the position or the name changes, not on each frame: the card may
        // rightly leave its place later, for instance when the lesson has it bought.
        if (_ui.Focus == _checkedFocus && _ui.FocusName == _checkedName) return;
        _checkedFocus = _ui.Focus;
        _checkedName = _ui.FocusName;
        GameState& gs = State();
        const std::string want = Lower(_ui.FocusName);
        // Stays true for positions that do not name a card; the three branches below start from
        // false and look for the name, ignoring case.
        bool there = true;
        if (_ui.Focus == BoardPosition::ADVANCEMENTS_SPECIFIC) {
            there = false;
            for (AdvancementRef r : Market()) there = there || Lower(gs.GetAdvancementIndex().Get(r.ID).Data().Name) == want;
        } else if (_ui.Focus == BoardPosition::TARNS_SPECIFIC) {
            there = false;
            for (const auto* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
                for (const auto& slot : row->Slots)
                    there = there || (slot && Lower(gs.GetTarnCardIndex().Get(slot->ID).Data().Name) == want);
        } else if (_ui.Focus == BoardPosition::PLAYERHUD_FIELD_SPECIFIC) {
            there = false;
            for (CardRef c : gs.Players[0].Field) there = there || Carries(gs.GetCardIndex().Get(c.ID), _ui.FocusName.c_str());
        }
        if (!there) Fail("the focus box points at " + _ui.FocusName + ", which is not there" + Scene());
    }

    void Fail(std::string why) { _run.Failures.push_back(std::move(why)); }

    // The event is started as a job of its own, and the caller does not wait for its handlers to
    // finish.
    void Raise(GameState& gs, GameEventPtr e) { _scheduler.Start(gs.Context().Events.TriggerEvent(std::move(e)), "Board event"); }

    GameController* Game() const { return _runner.Controller(); }
    GameState& State() const { return *_runner.State(); }
    // The action log must be empty too: as long as it holds something, the robot makes no further
    // move and draws no conclusion from a refusal.
    bool OurTurn(Turn::ePhase phase) const {
        return State().Turn.PlayerIdx == 0 && State().Turn.Phase == phase && Game()->ActionLog().IsEmpty();
    }

    // Tells whether the game took the action. Act counts a move only on true, so a refused one is
    // tried again on a later pass.
    bool Queue(ActionPtr a) { return Game()->EnqueueAction(std::move(a)); }

    // The move must be refused now.
    void ExpectRefused(const IGameAction& a, const std::string& what) {
        ++_run.RefusalsChecked;
        // Asks with CanQueueAction instead of queueing, so a move that is wrongly allowed is
        // reported but not played, and the lesson goes on undisturbed.
        if (Game()->CanQueueAction(a))
            Fail("message " + std::to_string(_ui.ActionMessage) + ": " + what + " was allowed");
    }

    // What seat 0 holds and the markets show, for a fault's text.
    std::string Scene() const {
        GameState& gs = State();
        const Player& p = gs.Players[0];
        std::string s = " (turn of seat " + std::to_string(gs.Turn.PlayerIdx) + ", phase " +
                        std::to_string(static_cast<int>(gs.Turn.Phase)) + "; mana " +
                        std::to_string(gs.Players[0].GetEvaluatedResources(gs).Mana) +
                        (p.Amulet() ? "; amulet " + std::string(ToString(p.Amulet()->State)) : std::string()) + "; field:";
        for (CardRef c : p.Field) {
            s += " [";
            for (const Advancement* a : gs.GetCardIndex().Get(c.ID).Advancements()) s += a->Data().Name + ";";
            s += "]";
        }
        s += " market:";
        for (AdvancementRef r : Market()) {
            const Advancement& a = gs.GetAdvancementIndex().Get(r.ID);
            s += " " + a.Data().Name + "/" + std::to_string(static_cast<int>(a.Slot()));
        }
        s += " tarns:";
        for (const auto* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
            for (const auto& slot : row->Slots)
                if (slot) s += " " + gs.GetTarnCardIndex().Get(slot->ID).Data().Name;
        return s + ")";
    }

    // Goes through the rows from level 1 to level 3 and skips empty slots; the searches below
    // therefore find the lowest level first.
    std::vector<AdvancementRef> Market() const {
        std::vector<AdvancementRef> all;
        for (const auto* row : {&State().Commons.Level1Advancements, &State().Commons.Level2Advancements,
                                &State().Commons.Level3Advancements})
            for (const auto& slot : row->Slots)
                if (slot) all.push_back(*slot);
        return all;
    }

    // Ignores case and passes over null entries. The name itself must not be null.
    bool Carries(const Card& card, const char* name) const {
        for (const Advancement* a : card.Advancements())
            if (a && Lower(a->Data().Name) == Lower(name)) return true;
        return false;
    }

    // A purchase of the named Advancement onto a field card that carries `host` (any card when
    // null; with `wrongHost`, a card that does not).
    std::shared_ptr<PurchaseAdvancementAction> Purchase(const char* name, const char* host, bool wrongHost = false) {
        GameState& gs = State();
        for (AdvancementRef ref : Market()) {
            const Advancement& adv = gs.GetAdvancementIndex().Get(ref.ID);
            if (name && Lower(adv.Data().Name) != Lower(name)) continue;
            for (CardRef c : gs.Players[0].Field) {
                const Card& card = gs.GetCardIndex().Get(c.ID);
                // Skips a card when having the host equals wrongHost. With wrongHost false, cards
                // lacking the host are skipped; with true, the cards that carry it are.
                if (host && Carries(card, host) == wrongHost) continue;
                // The last argument is the number of Advancements already on the card: 2 for a
                // card that holds two.
                auto p = std::make_shared<PurchaseAdvancementAction>(0, adv.ID, c.ID, static_cast<int32_t>(card.Advancements().size()));
                if (CanPurchaseAdvancement(gs, *p)) return p;
            }
        }
        return nullptr;
    }

    // Finds a purchase the rules would allow but the lesson did not ask for. Null means there is
    // none at the moment, and callers then leave out the check: refusing a purchase that is
    // illegal anyway would prove nothing about the lesson.
    std::shared_ptr<PurchaseAdvancementAction> OtherPurchase(const char* notName) {
        GameState& gs = State();
        for (AdvancementRef ref : Market()) {
            const Advancement& adv = gs.GetAdvancementIndex().Get(ref.ID);
            if (Lower(adv.Data().Name) == Lower(notName)) continue;
            for (CardRef c : gs.Players[0].Field) {
                auto p = std::make_shared<PurchaseAdvancementAction>(0, adv.ID, c.ID, 0);
                if (CanPurchaseAdvancement(gs, *p)) return p;
            }
        }
        return nullptr;
    }

    // Looks through level 1 before level 2; a null name matches any card. The payment is worked
    // out from what seat 0 has available now, so the action should be queued at once and not kept
    // for later.
    std::shared_ptr<PurchaseTarnCardAction> TarnPurchase(const char* name) {
        GameState& gs = State();
        for (const auto* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
            for (const auto& slot : row->Slots) {
                if (!slot) continue;
                const TarnCard& t = gs.GetTarnCardIndex().Get(slot->ID);
                if (name && Lower(t.Data().Name) != Lower(name)) continue;
                auto p = std::make_shared<PurchaseTarnCardAction>(
                    0, t.ID, t.CreatePurchaseTransaction(AvailableResources(gs.Players[0], gs)));
                if (CanPurchaseTarnCard(gs, *p)) return p;
            }
        return nullptr;
    }

    // Holds the messages during which the lesson must block something, grouped by what is blocked.
    // Messages not listed are not tested. A new lesson step that blocks a move needs its number
    // added here, otherwise nobody notices when the block is lost.
    void CheckRefusals(int32_t msg) {
        switch (msg) {
            case 28: case 63: case 69: case 80: ExpectRefused(PlantingPushStartMarker(0), "pushing a card"); break;
            case 50: case 53: case 56: case 128: ExpectRefused(PlantingPassAction(0), "stopping planting"); break;
            case 35: case 78:
                ExpectRefused(HarvestPassAction(0), "ending the harvest");
                // LessonMoveFor must give a Card for these messages, as OtherPurchase lowers the
                // name without testing it for null.
                if (auto other = OtherPurchase(LessonMoveFor(msg).Card)) ExpectRefused(*other, "buying another Advancement");
                break;
            case 66: case 117:
                ExpectRefused(HarvestPassAction(0), "ending the harvest");
                // Takes the right Advancement on a wrong card. These messages need a Host in
                // LessonMoveFor: with a null one Purchase would ignore wrongHost, and the text
                // below could not be built.
                if (auto wrong = Purchase(LessonMoveFor(msg).Card, LessonMoveFor(msg).Host, true))
                    ExpectRefused(*wrong, "buying it onto a card without " + std::string(LessonMoveFor(msg).Host));
                break;
            case 87:
                ExpectRefused(HarvestPassAction(0), "ending the harvest");
                if (auto other = OtherPurchase("")) ExpectRefused(*other, "buying an Advancement");
                break;
            default: break;
        }
    }

    // Called once per frame and does at most one thing: picks a leader, confirms a dialog or makes
    // a move. The order matters, since an offered leader or an open dialog holds up everything
    // after it. Moves are made at a slower pace, and the counters for the current message decide
    // which move is due.
    void Act() {
        GameState& gs = State();
        // Seat 0 picks a leader when the game offers it one (the Leaders lesson picks itself).
        if (!_leaderChosen && !Game()->OfferedLeaders().empty() && _lesson != TutorialType::BRMR_LEADERS &&
            Game()->ActionLog().IsEmpty()) {
            // The flag takes Queue's answer, so a refused selection is repeated on the next frame.
            _leaderChosen = Queue(std::make_shared<LeaderSelectionAction>(0, Game()->OfferedLeaders().front().ID));
            return;
        }
        if (_ui.WaitingDialog) {
            // A dialog is left open for two calls and confirmed on the third, which gives the
            // lesson's jobs some frames with the dialog showing.
            if (++_dialogFrames < 3) return;
            // While Basics explains the board, and all through Winning, nothing may move.
            const int32_t m = *_ui.WaitingDialog;
            // Tested only in seat 0's own planting phase; outside it the game's rules would refuse
            // these moves anyway and the test would say nothing about the lesson.
            if ((m <= 20 || (m >= 92 && m <= 102)) && OurTurn(Turn::ePhase::Planting)) {
                ExpectRefused(PlantingPushStartMarker(0), "pushing during message " + std::to_string(*_ui.WaitingDialog));
                ExpectRefused(PlantingPassAction(0), "stopping planting during message " + std::to_string(*_ui.WaitingDialog));
            }
            _ui.Confirm();
            _dialogFrames = 0;
            return;
        }
        _dialogFrames = 0;
        // Three calls out of four end here. The counters below thus count passes of four frames:
        // an _idle of 30 is about 120 frames, or four seconds on the lesson's clock.
        if (++_pace < 4) return;
        _pace = 0;
        const int32_t shown = static_cast<int32_t>(_ui.Messages.size());
        // Compares the number of messages shown, not the message itself, so the same message shown
        // twice in a row starts afresh. The initial -1 makes the first pass count as a change.
        if (shown != _messageSeen) {
            _messageSeen = shown;
            _movesForMessage = 0;
            _refusalsDone = false;
            _pushesChecked = 0;
            _idle = 0;
        }
        const int32_t msg = _ui.ActionMessage;
        // The ask holds only while its message is the latest one shown. If another message has
        // followed, -1 is looked up instead of a number.
        const LessonAsk ask = LessonMoveFor(_ui.Messages.empty() || _ui.Messages.back() != msg ? -1 : msg);
        // Done once per message and ahead of the move, because the move itself may end the phase
        // or lift the block that is being tested.
        if (!_refusalsDone && ask.Move != Move::None && Game()->ActionLog().IsEmpty() && gs.Turn.PlayerIdx == 0) {
            CheckRefusals(msg);
            _refusalsDone = true;
        }
        // Each push the lesson asks for turns a card: the board offers no push with nothing to
        // turn, nor to a seat whose field has spoiled.
        const int32_t pushesAsked = ask.Move == Move::Push ? 1 : ask.Move == Move::PushTwiceThenPass ? 2 : 0;
        // Checks each push once, before it is queued. For two pushes: both counters are 0, the
        // check makes _pushesChecked 1 and the push makes _movesForMessage 1; the second round
        // takes both to 2, and 2 is no longer below pushesAsked.
        if (_pushesChecked == _movesForMessage && _movesForMessage < pushesAsked && OurTurn(Turn::ePhase::Planting)) {
            ++_pushesChecked;
            if (!gs.Players[0].OnDeckAvailable())
                Fail("message " + std::to_string(msg) + " asks for a push, but seat 0 has no card to turn" + Scene());
            else if (gs.Players[0].HasSpoiled())
                Fail("message " + std::to_string(msg) + " asks for a push, but seat 0's field has spoiled" + Scene());
        }
        bool moved = false;
        switch (ask.Move) {
            case Move::Pass:
                // Passing the current phase to OurTurn leaves just the seat and the empty log to
                // be tested; the pass that fits the phase is picked below.
                if (_movesForMessage == 0 && OurTurn(gs.Turn.Phase))
                    moved = Queue(gs.Turn.Phase == Turn::ePhase::Planting ? ActionPtr(std::make_shared<PlantingPassAction>(0))
                                                                         : ActionPtr(std::make_shared<HarvestPassAction>(0)));
                break;
            case Move::Push:
                if (_movesForMessage == 0 && OurTurn(Turn::ePhase::Planting)) moved = Queue(std::make_shared<PlantingPushStartMarker>(0));
                break;
            case Move::PushTwiceThenPass:
                // _movesForMessage is the step: 0 and 1 push, 2 passes, and from 3 on nothing is
                // queued.
                if (OurTurn(Turn::ePhase::Planting))
                    moved = _movesForMessage < 2 ? Queue(std::make_shared<PlantingPushStartMarker>(0))
                                                 : _movesForMessage == 2 && Queue(std::make_shared<PlantingPassAction>(0));
                break;
            case Move::Buy:
                if (_movesForMessage == 0 && OurTurn(Turn::ePhase::Harvest)) {
                    if (auto p = Purchase(ask.Card, ask.Host))
                        moved = Queue(p);
                    else if (++_idle == 30)
                        Fail("message " + std::to_string(msg) + ": " + ask.Card + " cannot be bought" + (ask.Host ? std::string(" onto a card with ") + ask.Host : std::string()) + Scene());
                }
                break;
            case Move::BuyTarn:
                if (_movesForMessage == 0 && OurTurn(Turn::ePhase::Harvest)) {
                    if (auto p = TarnPurchase(ask.Card))
                        moved = Queue(p);
                    else if (++_idle == 30)
                        Fail("message " + std::to_string(msg) + ": " + ask.Card + " cannot be bought" + Scene());
                }
                break;
            case Move::ToField:
            case Move::ToDiscard:
                // Switching the view is a board event and not a game action, so neither the turn
                // nor the action log is looked at.
                if (_movesForMessage == 0) {
                    Raise(gs, std::make_shared<SwitchCurrentViewedHUDSectionEvent>(ask.Move == Move::ToField ? ViewedHUDSection::FIELD : ViewedHUDSection::DISCARD));
                    moved = true;
                }
                break;
            case Move::UpgradeLeader:
                // Takes two moves: the first opens the upgrade dialog, the second, on a later
                // pass, queues the upgrade itself.
                if (_movesForMessage == 0) {
                    Raise(gs, std::make_shared<ToggleShowUpgradeLeaderDialog>(true));
                    moved = true;
                } else if (_movesForMessage == 1 && OurTurn(Turn::ePhase::Harvest)) {
                    for (CardRef c : gs.Players[0].Field)
                        for (const Advancement* a : gs.GetCardIndex().Get(c.ID).Advancements())
                            if (!moved && a && a->IsLeader()) {
                                auto up = std::make_shared<UpgradeLeaderAction>(0, a->ID, c.ID, false, std::nullopt);
                                ExpectRefused(HarvestPassAction(0), "ending the harvest while the upgrade is awaited");
                                moved = CanUpgradeLeader(gs, *up) && Queue(up);
                            }
                    if (!moved && ++_idle == 30) Fail("message 111: seat 0 has no leader it can upgrade");
                }
                break;
            case Move::OpenAmulet:
            case Move::CloseAmulet:
                if (_movesForMessage == 0) {
                    Raise(gs, std::make_shared<ToggleShowAmulet>(ask.Move == Move::OpenAmulet));
                    moved = true;
                }
                break;
            case Move::Evoke:
                // The phase is not tested, only the turn and the empty log. Without an amulet
                // nothing is queued, and _idle runs up to the fault.
                if (_movesForMessage == 0 && gs.Turn.PlayerIdx == 0 && Game()->ActionLog().IsEmpty()) {
                    if (gs.Players[0].AmuletRef) moved = Queue(std::make_shared<EvokeAmuletAction>(0, gs.Players[0].AmuletRef->ID, false));
                    if (!moved && ++_idle == 30) Fail("message 137: the amulet cannot be evoked");
                }
                break;
            case Move::None: break;
        }
        if (moved) {
            ++_movesForMessage;
            return;
        }
        // Where the lesson leaves seat 0 free (its phases unblocked, no message asking anything
        // else), the player ends the phase after a while, as a new player would.
        if (ask.Move == Move::None || _movesForMessage > 0) {
            if (gs.Turn.PlayerIdx == 0 && Game()->ActionLog().IsEmpty() && ++_freeFrames > 20) {
                _freeFrames = 0;
                if (gs.Turn.Phase == Turn::ePhase::Planting)
                    Queue(std::make_shared<PlantingPassAction>(0));
                else if (gs.Turn.Phase == Turn::ePhase::Harvest)
                    Queue(std::make_shared<HarvestPassAction>(0));
            }
        }
    }

    // Expects the same messages and steps in the same order, not merely the same set. The lists
    // are written out in the fault because the first difference shows where the lesson went
    // astray.
    void Check() {
        const auto expected = ExpectedLessonMessages(_lesson, _phone);
        if (_run.Messages != expected) {
            std::string shown, want;
            for (int32_t m : _run.Messages) shown += " " + std::to_string(m);
            for (int32_t m : expected) want += " " + std::to_string(m);
            Fail("messages shown:" + shown + "; expected:" + want);
        }
        if (_run.Checkpoints != ExpectedLessonCheckpoints(_lesson)) {
            std::string shown;
            for (int32_t m : _run.Checkpoints) shown += " " + std::to_string(m);
            Fail("checkpoints:" + shown);
        }
        for (const std::string& key : ExpectedCompletionKeys(_lesson))
            if (!IsTutorialComplete(_prefs, key)) Fail("the preference " + key + " was not stored as 1");
        // A run of TARNS goes on into WINNING, as its steps and completion keys show, so the
        // lesson that follows is looked up from WINNING.
        const TutorialType next = GetNextTutorial(_lesson == TutorialType::TARNS ? TutorialType::WINNING : _lesson);
        if (next != TutorialType::NONE) {
            if (_ui.MovedToNext != next) Fail("the lesson did not move on to lesson " + std::to_string(static_cast<int>(next)));
        } else if (!_ui.ReturnedToTitle) {
            Fail("the lesson did not return to the title");
        }
        if (_controller && _controller->PauseTurnTrack()) Fail("the lesson left the turn track paused");
    }

    // Members are destroyed from the last to the first. The runner therefore goes before the
    // scheduler, the publish service and the interface it uses, and the listener before the
    // controller it was built on. Keep this order when adding members.
    TutorialType _lesson;
    bool _phone;
    IPlayerPrefs& _prefs;
    LessonRun& _run;
    RoutineScheduler _scheduler;
    PubSubService _pubSub;
    RecordingTutorialUI _ui;
    GameControllerRunner _runner;
    std::unique_ptr<TutorialController> _controller;
    std::unique_ptr<TutorialEventListener> _listener;
    RoutineJobPtr _lessonJob;
    float _clock = 0;
    bool _left = false;
    // _movesForMessage, _idle, _pushesChecked and _refusalsDone start again with each message;
    // _pace and _freeFrames run on across messages.
    int32_t _dialogFrames = 0, _pace = 0, _messageSeen = -1, _movesForMessage = 0, _idle = 0, _freeFrames = 0;
    bool _refusalsDone = false;
    int32_t _pushesChecked = 0;
    bool _leaderChosen = false;
    BoardPosition _checkedFocus = BoardPosition::NONE;
    std::string _checkedName;
};

}  // namespace

// Steps are numbered through all the lessons, and ranges overlap where one lesson starts inside
// another's stretch: BASICS covers 1 to 27, and ADVANCEMENTS1 covers its end, 15 to 27. Inserting
// a step shifts every later range.
std::vector<int32_t> ExpectedLessonCheckpoints(TutorialType lesson) {
    std::vector<int32_t> v;
    switch (lesson) {
        case TutorialType::BASICS: Range(v, 1, 27); break;
        case TutorialType::ADVANCEMENTS1: Range(v, 15, 27); break;
        case TutorialType::SPOILING: Range(v, 28, 54); break;
        case TutorialType::ADVANCEMENTS2: Range(v, 42, 54); break;
        case TutorialType::TARNS: Range(v, 55, 72); break;
        case TutorialType::WINNING: Range(v, 67, 72); break;
        case TutorialType::BRMR_LEADERS: Range(v, 73, 77); break;
        case TutorialType::BRMR_ECLIPSABLE_CARDS: Range(v, 78, 83); break;
        case TutorialType::SKLM_AMULETS: Range(v, 84, 91); break;
        case TutorialType::NONE: break;
    }
    return v;
}

// TARNS has to store two keys because it plays WINNING as well; each other lesson stores its own.
std::vector<std::string> ExpectedCompletionKeys(TutorialType lesson) {
    if (lesson == TutorialType::TARNS)
        return {TutorialCompletionKey(TutorialType::TARNS), TutorialCompletionKey(TutorialType::WINNING)};
    return {TutorialCompletionKey(lesson)};
}

LessonRun RunLesson(const CardCatalogues& catalogues, TutorialType lesson, bool phone, IPlayerPrefs& prefs,
                    int32_t maxFrames) {
    // Lives outside the try block and is filled through a reference, so the messages, frames and
    // faults noted before an exception are still returned.
    LessonRun run;
    run.Lesson = lesson;
    run.Phone = phone;
    try {
        Robot robot(catalogues, lesson, phone, prefs, run);
        robot.Play(maxFrames);
    } catch (const std::exception& e) {
        run.Failures.push_back(std::string("the lesson's game failed: ") + e.what());
    }
    return run;
}

}  // namespace kt
