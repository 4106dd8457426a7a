/*
 * Runs the questions a game puts to a player as coroutines: build a prompt, wait until its dialog
 * may open, wait for the answer, act on it. The Run and Choose methods go through Decide, which
 * queues the resulting action on a controller; Present hands the result back in an Answer and
 * queues nothing. Both rest on Ask, which opens the dialog and watches it. The flows share one
 * Life record, and a running Flow compares it with the game it started on. Attach must therefore
 * come first, and Detach or another game ends waiting flows without queueing.
 */
#include "controller/decision_actions.h"
#include "controller/game_controller.h"

#include "ui/delegate/decision_flows.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/log.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/transaction.h"

namespace kt {

// State shared by the DecisionFlows object and its running coroutines. It is held by shared_ptr,
// so a coroutine that is still waiting when the owner is destroyed reads null pointers here
// instead of a dead object.
struct DecisionFlows::Life {
    // Not owned and may be null; Ask reads it again after each wait, since SetDialogs can replace
    // it meanwhile.
    IDecisionDialogs* dialogs = nullptr;
    // Each hook may be empty, so it is tested before it is called.
    Hooks hooks;
    GameState* state = nullptr;
    GameController* controller = nullptr;
};

namespace {

using Life = DecisionFlows::Life;
using Actions = std::vector<ActionPtr>;

// Waits while the predicate holds.
struct WaitWhile {
    // Runs again at each check of the wait, so it must read live state; whatever it captures by
    // reference has to outlive the co_await.
    std::function<bool()> busy;
    bool keepWaiting() const { return busy(); }
};

// What a flow waits on before its dialog opens.
struct OpenRule {
    // The defaults fit a dialog with its own transition; a rule of {false, true, false} waits for
    // the choice service alone, and {true, true, true} for all three conditions.
    bool transition = true;   // the dialog's own show or hide transition
    bool choiceOpen = false;  // a dialog of the dialog service
    bool active = false;      // the dialog still up from the previous seat
};

// How the asking card is resolved for the dialog.
struct AskRule {
    // When this is false, the carrying card comes from the context argument of Resolve, and only
    // if that is a field card; otherwise CardID is left unset.
    bool holder = true;       // an Advancement's carrying card is the card holding it (else the context card)
    bool passRef = true;      // the Advancement itself is shown
    bool amulets = false;     // the seat's amulet may ask
    bool advancements = true;
    // Logged when the kind of asking card is not one this rule allows.
    const char* error = "Could not get a ref";
};

// One decision's view of the game: it stays valid only while the flows answer for the same game.
struct Flow {
    // Keeps the record alive for as long as any copy of the flow exists.
    std::shared_ptr<Life> life;
    GameState* gs = nullptr;
    GameController* gc = nullptr;
    int32_t seat = -1;
    PromptFamily kind = PromptFamily::SelectCard;

    // Compares the game captured at the start with the one attached now. The last test matters
    // when nothing was attached: both sides would be null and equal, and the flow would otherwise
    // count as alive.
    bool GameAlive() const { return life->state == gs && life->controller == gc && gs; }
    bool SeatAlive() const { return GameAlive() && seat >= 0 && seat < gs->NumPlayers(); }
    // Does no check of its own: call it only after SeatAlive, and test again after every co_await,
    // because the game or the seat may have gone while waiting.
    Player& P() const { return gs->Players[static_cast<std::size_t>(seat)]; }
    bool Paused() const { return life->hooks.Paused && life->hooks.Paused(); }
};

// Captures the game attached at this moment; a flow started with none attached fails SeatAlive,
// and its caller ends at once.
Flow Start(const std::shared_ptr<Life>& life, PromptFamily kind, int32_t seat) {
    return Flow{life, life->state, life->controller, seat, kind};
}

Flow StartFor(const std::shared_ptr<Life>& life, PromptFamily kind, const Player& player) {
    // With no game attached the seat becomes -1, which SeatAlive rejects.
    const int32_t seat = life->state ? life->state->SeatOf(player) : -1;
    return Start(life, kind, seat);
}

// The asking card still belongs to the seat (an amulet: is still its amulet).
bool StillHeld(const Flow& f, const IPhysicalCard* source) {
    // No asking card means there is nothing to lose, so the question then depends on the seat and
    // the game alone.
    if (!source) return true;
    const Player& p = f.P();
    // Ownership is looked up afresh through the player, as the card object itself may well exist
    // after it has left the seat. The caller must have checked SeatAlive, since the player is read
    // without a test.
    switch (source->Type()) {
        case ePCard::Advancement:
            return p.FindRef(static_cast<const Advancement&>(*source)).has_value();
        case ePCard::TarnCard: return p.FindRef(static_cast<const TarnCard&>(*source)).has_value();
        case ePCard::Card: return p.FindRef(static_cast<const Card&>(*source)).has_value();
        case ePCard::Amulet: return p.AmuletRef && p.AmuletRef->ID == source->ID;
    }
    return true;
}

// Fills in where the dialog can find the asking card. Type and ID are set in every case; the
// specific ids are added only when the player holds the card. A kind the rule does not allow
// breaks out of the switch, logs the error and still returns the Type and ID, so the question goes
// on.
PromptSource Resolve(const Flow& f, const IPhysicalCard& source, const IPhysicalCard* context,
                   const AskRule& rule, const Player* owner = nullptr) {
    PromptSource a;
    a.Type = source.Type();
    a.ID = source.ID;
    // The owner replaces the flow's seat when the asking card belongs to another player than the
    // one who answers.
    const Player& p = owner ? *owner : f.P();
    switch (source.Type()) {
        case ePCard::Advancement: {
            if (!rule.advancements) break;
            const auto ref = p.FindRef(static_cast<const Advancement&>(source));
            if (ref && rule.passRef) a.AdvancementID = ref->ID;
            // Two ways to find the card to show: the one that carries this Advancement now, or the
            // context card the caller names. The second also works when the Advancement itself is
            // no longer found with the player.
            if (rule.holder) {
                if (ref)
                    if (const auto card = p.FindCardRef(*ref)) a.CardID = card->ID;
            } else if (context && context->Type() == ePCard::Card) {
                if (const auto card = p.FindRef(static_cast<const Card&>(*context))) a.CardID = card->ID;
            }
            return a;
        }
        case ePCard::TarnCard:
            if (const auto ref = p.FindRef(static_cast<const TarnCard&>(source))) a.TarnCardID = ref->ID;
            return a;
        case ePCard::Card:
            if (const auto ref = p.FindRef(static_cast<const Card&>(source))) a.CardID = ref->ID;
            return a;
        case ePCard::Amulet:
            if (!rule.amulets) break;
            // An amulet counts only if it is the one the player has now; a mismatch is logged and
            // leaves AmuletID unset.
            if (!p.AmuletRef || p.AmuletRef->ID != source.ID)
                Log::Error(std::string(ToString(f.kind)) + " dialog: Source Amulet is not the Player's Amulet");
            else
                a.AmuletID = source.ID;
            return a;
    }
    // The asking card is only shown; the choice itself does not need it.
    Log::Error(std::string(ToString(f.kind)) + " dialog: " + rule.error + " (" +
               std::string(ToString(source.Type())) + " " + std::to_string(source.ID) + ")");
    return a;
}

// Runs one dialog: waits until it may open, opens it and waits for the answer. The answer is
// empty when cancelled, when there is no dialog to show, and when the asking card or the seat
// went away meanwhile (the dialog is closed then). `open` is called with the dialogs and the
// callback.
template <class T>
Routine Ask(Flow& f, OpenRule rule, std::function<void(IDecisionDialogs&, DecisionAnswer<T>)> open,
            const IPhysicalCard* source, std::optional<T>& out) {
    // Clears any earlier value first, so each early exit below reads as no answer.
    out.reset();
    // The order of the tests matters. A game that has gone ends the wait even while paused, a
    // pause holds the question back even when there is no dialog yet, and only then is the rule
    // checked. The flow is captured by reference, so the calling coroutine must keep it until Ask
    // ends; Decide and PresentIn hold it by value in their own frames.
    WaitWhile before{[&f, rule] {
        if (!f.GameAlive()) return false;
        IDecisionDialogs* d = f.life->dialogs;
        if (f.Paused()) return true;
        if (!d) return false;
        return (rule.transition && d->IsTransitioning(f.kind)) || (rule.choiceOpen && d->IsChoiceOpen()) ||
               (rule.active && d->IsActive(f.kind));
    }};
    co_await before;
    // The wait also ends when the game has gone, so the seat is tested before anything is opened.
    if (!f.SeatAlive()) co_return;
    IDecisionDialogs* dialogs = f.life->dialogs;
    if (!dialogs) {
        Log::Warning(std::string("No ") + std::string(ToString(f.kind)) + " dialog on this board: the decision is cancelled");
        co_return;
    }
    // Shared by this routine and the dialog's callback. The callback may come after the routine
    // has ended, for example following the Close below, and must then still have valid memory to
    // write to.
    struct Pending {
        bool done = false;
        std::optional<T> value;
    };
    auto pending = std::make_shared<Pending>();
    // Only a card the seat held when the dialog opened can leave it; a wrongly named asking card
    // (already logged) does not end the question.
    if (!StillHeld(f, source)) source = nullptr;
    // The first result wins: once done is set, by an answer or by the loss of the asking card, a
    // later call changes nothing.
    open(*dialogs, [pending](std::optional<T> value) {
        if (pending->done) return;
        pending->done = true;
        pending->value = std::move(value);
    });
    // Checks the answer first, so one that has already arrived is kept even if the asking card
    // leaves in the same frame.
    WaitWhile answer{[&f, pending, source] {
        if (pending->done) return false;
        if (f.SeatAlive() && StillHeld(f, source)) return true;
        Log::Warning(std::string("The ") + std::string(ToString(f.kind)) +
                     " dialog lost its asking card, seat or game: the decision is cancelled");
        // Closing makes the dialog call back with an empty value. The result is also set here, so
        // the routine ends now and does not depend on when that call arrives.
        if (IDecisionDialogs* d = f.life->dialogs) d->Close(f.kind);
        pending->done = true;
        pending->value.reset();
        return false;
    }};
    co_await answer;
    out = std::move(pending->value);
}

// The rules accept the answer's first action; otherwise the dialog shows why.
bool Accepted(const Flow& f, const Actions& actions) {
    // Asks about the first action alone, which is enough because the answers in these flows build
    // at most one. An empty list has nothing to refuse and passes.
    if (actions.empty() || f.gc->CanQueueAction(*actions.front())) return true;
    Log::Warning("Refused the answer " + actions.front()->ToString() + ": the dialog asks again");
    if (IDecisionDialogs* d = f.life->dialogs) d->ShowRefusal(f.kind, "ui_answer_refused");
    return false;
}

void Queue(const Flow& f, const Actions& actions, GameController* onto = nullptr) {
    // Guards the controller pointer: after Detach the flow's copy may point to a controller that
    // no longer exists.
    if (!f.GameAlive()) return;
    // A controller given by the caller takes the place of the attached one; the game-start choices
    // use this.
    for (const ActionPtr& a : actions) (onto ? onto : f.gc)->EnqueueAction(a);
}

// The common decision: ask, turn the answer into actions, refuse what the rules refuse (and ask
// again), queue; a missing answer queues the declined actions. False when the game went away.
template <class T>
Routine Decide(Flow f, OpenRule rule, std::function<void(IDecisionDialogs&, DecisionAnswer<T>)> open,
               std::function<Actions(const T&)> answered, std::function<Actions()> declined,
               const IPhysicalCard* source, GameController* onto = nullptr, bool* gotAnswer = nullptr) {
    // Repeats only after a refusal. Each round goes through Ask again and so waits for the
    // dialog's transition before it opens once more; the refused actions are dropped.
    for (;;) {
        std::optional<T> answer;
        Routine asked = Ask<T>(f, rule, open, source, answer);
        co_await asked;
        if (!f.GameAlive()) co_return;
        if (!f.SeatAlive()) co_return;
        // Empty covers a cancel, a missing dialog and an asking card that left the seat. In all
        // three the game is still there and expects a reply, so the declined actions are queued,
        // without asking the rules first.
        if (!answer) {
            Queue(f, declined(), onto);
            co_return;
        }
        Actions actions = answered(*answer);
        if (!Accepted(f, actions)) continue;
        // Set only for an answer the rules accepted, never for a declined one. The pointer must
        // stay valid until this routine ends.
        if (gotAnswer) *gotAnswer = true;
        Queue(f, actions, onto);
        co_return;
    }
}

// Keeps order and duplicates; an empty list gives an empty list.
std::vector<int32_t> Ids(const std::vector<CardRef>& cards) {
    std::vector<int32_t> ids;
    ids.reserve(cards.size());
    for (CardRef c : cards) ids.push_back(c.ID);
    return ids;
}
std::vector<int32_t> Ids(const std::vector<AdvancementRef>& cards) {
    std::vector<int32_t> ids;
    ids.reserve(cards.size());
    for (AdvancementRef c : cards) ids.push_back(c.ID);
    return ids;
}

// Builds a prompt in which the player who answers also owns the cards; a caller with two different
// players changes Seat afterwards. By default one card can be picked.
CardChoicePrompt CardChoice(const Flow& f, std::vector<int32_t> ids, PromptSource asking, const char* title,
                             const char* accept, int32_t max = 1,
                             CardChoicePrompt::Items items = CardChoicePrompt::Items::Cards, bool several = false) {
    CardChoicePrompt r;
    r.Seat = f.seat;
    r.TargetSeat = f.seat;
    r.Kind = items;
    r.Ids = std::move(ids);
    r.MaxSelections = max;
    r.Several = several;
    r.Source = asking;
    r.TitleKey = title;
    r.AcceptKey = accept;
    r.CancelKey = "ui_common_cancel";
    return r;
}

// The prompt is moved into the returned function, which Decide may call several times after
// refusals; it is therefore passed to the dialog without being moved out.
std::function<void(IDecisionDialogs&, DecisionAnswer<std::vector<int32_t>>)> OpenCards(CardChoicePrompt r) {
    return [r = std::move(r)](IDecisionDialogs& d, DecisionAnswer<std::vector<int32_t>> a) {
        d.OpenSelectCard(r, std::move(a));
    };
}

// A single choice answers exactly one id; anything else reads as cancelled.
int32_t Single(const std::vector<int32_t>& ids) { return ids.empty() ? kNullCardId : ids.front(); }

// What the player can still spend this turn: with 7 mana evaluated and 3 in the summed
// transactions, 4 remain. It is computed once when the prompt is built, so it does not follow
// later changes.
Currency AvailableResources(Flow& f) {
    return f.P().GetEvaluatedResources(*f.gs) - CurrencyExtensions::Sum(f.P().CurrentTurnTransactions);
}

// The asking card's name key for the yes/no titles (an Advancement, a Tarn card or an amulet);
// empty (logged) for a field card.
std::string AskingName(const IPhysicalCard& source, const char* error) {
    // Each cast relies on Type() matching the real class of the card.
    switch (source.Type()) {
        case ePCard::Advancement: return static_cast<const Advancement&>(source).Data().NameKey();
        case ePCard::TarnCard: return static_cast<const TarnCard&>(source).Data().NameKey();
        case ePCard::Amulet: return static_cast<const Amulet&>(source).Data().NameKey();
        case ePCard::Card: break;
    }
    Log::Error(std::string(error) + std::string(ToString(source.Type())) + "\n" + source.ToString());
    return {};
}

// A yes/no question of the seat, asked by the card (shown by name, not resolved on the field).
ChoicePrompt Choice(const Flow& f, const IPhysicalCard& source) {
    // Fills in only the type and id of the source, so an asking card missing from the field causes
    // no error here.
    ChoicePrompt r;
    r.Seat = f.seat;
    r.Source.Type = source.Type();
    r.Source.ID = source.ID;
    return r;
}

// Who asks, as the decision actions carry it.
struct Asker {
    int32_t seat;
    ePCard type;
    int32_t id;
};
// The actions of a choice of ids; chosen is null for the declined answer.
using IdsToActions = std::function<Actions(const Asker& who, const std::vector<int32_t>* chosen)>;

// A decision answered through the select-card dialog.
Routine ChooseIds(Flow f, CardChoicePrompt request, const IPhysicalCard* source, IdsToActions make) {
    // The asker's details are copied before the wait, so the actions can be built without reading
    // the card again. The source must not be null, as it is read here without a test.
    const Asker who{f.seat, source->Type(), source->ID};
    std::function<void(IDecisionDialogs&, DecisionAnswer<std::vector<int32_t>>)> open = OpenCards(std::move(request));
    std::function<Actions(const std::vector<int32_t>&)> answered = [make, who](const std::vector<int32_t>& ids) {
        return make(who, &ids);
    };
    // A null pointer marks the declined answer, which keeps it apart from a confirmed but empty
    // selection.
    std::function<Actions()> declined = [make, who] { return make(who, nullptr); };
    // The empty rule means the defaults: wait for the select-card dialog's own transition and
    // nothing else.
    Routine decision = Decide<std::vector<int32_t>>(f, {}, open, answered, declined, source);
    co_await decision;
}

// The one id chosen, or the null card's.
int32_t ChosenOr(const std::vector<int32_t>* chosen) { return chosen ? Single(*chosen) : kNullCardId; }
std::function<void(IDecisionDialogs&, DecisionAnswer<bool>)> OpenChoice(ChoicePrompt r) {
    return [r = std::move(r)](IDecisionDialogs& d, DecisionAnswer<bool> a) { d.OpenChoice(r, std::move(a)); };
}

// Waits one frame if the game is still attached. The test is on the game, not on whether a dialog
// appeared, so a question cancelled for lack of a dialog waits too. The flow is taken by reference
// and must outlive the wait.
Routine NextFrameIfShown(const Flow& f) {
    if (f.GameAlive()) co_await NextFrame{};
}

std::shared_ptr<DecisionResourceModAction> ResourceMod(const Flow& f, int32_t card, const Currency& mod,
                                                       const IPhysicalCard& source) {
    return std::make_shared<DecisionResourceModAction>(f.seat, card, mod, source.Type(), source.ID);
}

// The retained sorting order as the field reorder uses it: none counts last.
int32_t RetainKey(const Card& card) {
    // A negative order means none and becomes 99, which places the card behind those with orders 0
    // to 98; an order of 3 stays 3.
    const int32_t order = card.WhenRetainedSortingOrder();
    return order < 0 ? 99 : order;
}

}  // namespace

// The dialogs may be null and set later through SetDialogs; until Attach is called, the flows end
// at their first seat check.
DecisionFlows::DecisionFlows(IDecisionDialogs* dialogs, Hooks hooks) : _life(std::make_shared<Life>()) {
    _life->dialogs = dialogs;
    _life->hooks = std::move(hooks);
}

// A flow still waiting sees the game gone and ends without queueing.
DecisionFlows::~DecisionFlows() {
    _life->state = nullptr;
    _life->controller = nullptr;
    _life->dialogs = nullptr;
}

// Both objects are kept as plain pointers and must live until Detach or another Attach. Attaching
// a different game also ends the flows of the previous one, since their captured pointers no
// longer match.
void DecisionFlows::Attach(GameState& gameState, GameController& controller) {
    _life->state = &gameState;
    _life->controller = &controller;
}

// Leaves the dialogs and hooks in place, so a later Attach can go on with the same board.
void DecisionFlows::Detach() {
    _life->state = nullptr;
    _life->controller = nullptr;
}

// A flow that has not opened its dialog yet uses the new object. A question already open goes on
// waiting for the callback it gave to the old one. With null, a flow about to open logs a warning
// and counts as cancelled.
void DecisionFlows::SetDialogs(IDecisionDialogs* dialogs) { _life->dialogs = dialogs; }

// Not a question: nothing is awaited or queued, and without dialogs the call does nothing.
void DecisionFlows::ShowPassDevice(int32_t seat) {
    if (_life->dialogs) _life->dialogs->ShowPassDevice(PromptOf<PassDevicePrompt>(seat));
}

// --- card choices ------------------------------------------------------------------------------

Routine DecisionFlows::RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                            Player& sourcePlayer) {
    // Two players take part: the flow, and so the queued action, belongs to the player whose card
    // is at stake, while the prompt goes to the seat of sourcePlayer.
    Flow f = StartFor(_life, PromptFamily::SelectCard, player);
    if (!f.SeatAlive()) co_return;
    // The asking card is looked up with sourcePlayer, who holds it, and not with the flow's own
    // seat.
    CardChoicePrompt r = CardChoice(f, {card.ID}, Resolve(f, source, nullptr, {}, &sourcePlayer),
                                     "ui_discard_card", "ui_button_discard");
    // Replaces only the answering seat; TargetSeat keeps the card owner's seat from CardChoice.
    r.Seat = f.gs->SeatOf(sourcePlayer);
    // There is one card to offer, so any confirmed answer means that card and the ids in the
    // answer are not read; a cancel sends the null card.
    IdsToActions make = [card](const Asker& w, const std::vector<int32_t>* chosen) -> Actions {
        return {std::make_shared<DecisionDiscardAction>(w.seat, chosen ? card.ID : kNullCardId, w.type, w.id, false)};
    };
    Routine decision = ChooseIds(f, std::move(r), &source, make);
    co_await decision;
}

Routine DecisionFlows::RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                             IPhysicalCard& source, bool overrideShuffle) {
    Flow f = StartFor(_life, PromptFamily::SelectCard, player);
    if (!f.SeatAlive()) co_return;
    CardChoicePrompt r = CardChoice(f, Ids(cards), Resolve(f, source, nullptr, {}), "ui_discard_card", "ui_button_discard");
    IdsToActions make = [overrideShuffle](const Asker& w, const std::vector<int32_t>* chosen) -> Actions {
        // A declined answer sends the null card and drops the shuffle override, whatever the
        // caller passed in.
        return {std::make_shared<DecisionDiscardAction>(w.seat, ChosenOr(chosen), w.type, w.id, chosen && overrideShuffle)};
    };
    Routine decision = ChooseIds(f, std::move(r), &source, make);
    co_await decision;
}

// --- the families asked through Ask -------------------------------------------------------------

namespace {

// The asking card of a prompt, for the question to end when it leaves the seat; none when the
// prompt names none.
const IPhysicalCard* SourceCard(const Flow& f, const PromptSource& source) {
    // Without an asking card, the question ends early only if the seat or the game goes.
    if (source.ID == kNullCardId) return nullptr;
    // The pointer leads into the game's own index, so it may be used only while that game is
    // alive; Ask tests this before each look.
    switch (source.Type) {
        case ePCard::Advancement: return &f.gs->GetAdvancementIndex().Get(source.ID);
        case ePCard::Card: return &f.gs->GetCardIndex().Get(source.ID);
        case ePCard::TarnCard: return &f.gs->GetTarnCardIndex().Get(source.ID);
        case ePCard::Amulet: return &f.gs->GetAmuletIndex().Get(source.ID);
    }
    return nullptr;
}

// Asks the family's dialog and gives its answer: declined when cancelled or closed, unanswered
// when the game or the seat went meanwhile. A refusal of the answer before is shown first.
template <class T>
Routine PresentIn(Flow f, OpenRule rule, std::function<void(IDecisionDialogs&, DecisionAnswer<T>)> open,
                  const PromptSource& source, Answer& answer) {
    // Leaves the answer untouched when there is no seat to ask, so a caller must not take an
    // unchanged Answer for a new one.
    if (!f.SeatAlive()) co_return;
    // Must run before the reset below, which would wipe the refusal key.
    if (!answer.RefusedKey.empty())
        if (IDecisionDialogs* d = f.life->dialogs) d->ShowRefusal(f.kind, answer.RefusedKey);
    answer = Answer{};
    std::optional<T> out;
    Routine asked = Ask<T>(f, rule, open, SourceCard(f, source), out);
    co_await asked;
    // If the game or seat went meanwhile, the answer stays in its freshly reset state, so the
    // caller can tell this from a player who declined. An asking card lost with the seat still
    // there counts as declined.
    if (!f.SeatAlive()) co_return;
    if (out) answer.Give(*out);
    else answer.Decline();
}

// A choice of cards ends once its dialog has finished hiding: what the answer plays may open the
// same dialog again (an Advancement played again).
Routine PresentCards(Flow f, const CardChoicePrompt& p, Answer& answer) {
    // The prompt is copied for the dialog, but its Source is passed on by reference, so the
    // caller's prompt must live until the question ends.
    Routine asked = PresentIn<std::vector<int32_t>>(f, {}, OpenCards(p), p.Source, answer);
    co_await asked;
    // Holds a copy of the flow and reads the dialogs anew at each check; the wait also ends when
    // the game is detached or the dialogs are removed.
    WaitWhile hiding{[f] { return f.GameAlive() && f.life->dialogs && f.life->dialogs->IsTransitioning(f.kind); }};
    co_await hiding;
}

// A choice between two plays ends a frame after its dialog was shown.
Routine PresentChoice(Flow f, ChoicePrompt p, Answer& answer) {
    // The choice belongs to the dialog service, so this waits until no service dialog is open and
    // skips the transition test.
    Routine asked = PresentIn<bool>(f, OpenRule{false, true, false}, OpenChoice(p), p.Source, answer);
    co_await asked;
    co_await NextFrameIfShown(f);
}

}  // namespace

// The prompt and the answer are taken by reference and must both outlive the returned routine.
Routine DecisionFlows::Present(const Prompt& prompt, Answer& answer) {
    // One overload per kind of prompt. They are plain functions that return a routine and not
    // coroutines themselves, so the temporary Presenter may go as soon as the visit returns.
    struct Presenter {
        const std::shared_ptr<Life>& life;
        Answer& answer;
        Routine operator()(const BurrowWyrmPrompt& p) const {
            // No cancel: a dialog that goes away reads as discard.
            return PresentIn<bool>(
                Start(life, PromptFamily::BurrowWyrm, p.Seat), {},
                [p](IDecisionDialogs& d, DecisionAnswer<bool> a) { d.OpenBurrowWyrm(p, std::move(a)); }, p.Source,
                answer);
        }
        Routine operator()(const CardChoicePrompt& p) const {
            return PresentCards(Start(life, PromptFamily::SelectCard, p.Seat), p, answer);
        }
        // Not cancellable: a dialog that goes away reads as no.
        Routine operator()(const ChoicePrompt& p) const { return PresentChoice(Start(life, PromptFamily::Choice, p.Seat), p, answer); }
        // The target's position, then the lent Advancement's id when one was picked.
        Routine operator()(const GrantPrompt& p) const {
            // The prompt is copied into the opening function, so the dialog can be opened frames
            // later.
            return PresentIn<std::vector<int32_t>>(
                Start(life, PromptFamily::AbilityAndResourceGrant, p.Seat), {},
                [p](IDecisionDialogs& d, DecisionAnswer<std::vector<int32_t>> a) {
                    d.OpenAbilityAndResourceGrant(p, std::move(a));
                },
                p.Source, answer);
        }
        Routine operator()(const MoveAdvancementPrompt& p) const {
            return PresentIn<MoveAdvancementAnswer>(
                Start(life, PromptFamily::MoveAdvancement, p.Seat), {},
                [p](IDecisionDialogs& d, DecisionAnswer<MoveAdvancementAnswer> a) { d.OpenMoveAdvancement(p, std::move(a)); },
                p.Source, answer);
        }
    };
    // Chooses the overload by the type the prompt holds; a new prompt type without a matching
    // overload does not compile.
    return std::visit(Presenter{_life, answer}, prompt);
}

// --- reordering --------------------------------------------------------------------------------

Routine DecisionFlows::RunReorderFieldDialog(int32_t playerIdx) {
    Flow f = Start(_life, PromptFamily::ReorderCards, playerIdx);
    if (!f.SeatAlive()) co_return;
    // The dialog gets the field sorted by retained order on a copy; the field itself changes only
    // when the controller plays the answer.
    std::vector<std::pair<int32_t, int32_t>> keyed;
    for (CardRef ref : f.P().Field) keyed.emplace_back(RetainKey(ref.GetCard(f.gs->GetCardIndex())), ref.ID);
    // Stability keeps cards with equal keys in field order. Retained orders 2, none, 0, none
    // become the keys 2, 99, 0, 99, so the dialog shows the third card, then the first, second and
    // fourth.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> sorted;
    for (const auto& k : keyed) sorted.push_back(k.second);
    OpenRule rule;
    // The dialog opens without waiting for its transition; only a pause can hold it back.
    rule.transition = false;
    auto r = PromptOf<ReorderPrompt>(playerIdx);
    r.CardIds = sorted;
    r.CaptionKey = "ui_reorder_cards_field_msg";
    // Cancelling queues the sorted order that the dialog started from, not the field's present
    // order. No asking card is given, so only a lost seat or game can cut the question short.
    Routine decision = Decide<std::vector<int32_t>>(
        f, rule, [r](IDecisionDialogs& d, DecisionAnswer<std::vector<int32_t>> a) { d.OpenReorderCards(r, std::move(a)); },
        [=](const std::vector<int32_t>& ids) -> Actions { return {std::make_shared<ReorderFieldAction>(playerIdx, ids)}; },
        [=]() -> Actions { return {std::make_shared<ReorderFieldAction>(playerIdx, sorted)}; }, nullptr);
    co_await decision;
}

Routine DecisionFlows::RunReorderDeckDialog(int32_t playerIdx, int32_t startOffset, int32_t length) {
    Flow f = Start(_life, PromptFamily::ReorderCards, playerIdx);
    if (!f.SeatAlive()) co_return;
    // A copy of the ids taken before the dialog opens; both the answer and the decline are built
    // from it, so later changes to the deck are not seen.
    const std::vector<int32_t> deck = Ids(f.P().Deck);
    const int32_t size = static_cast<int32_t>(deck.size());
    // A slice outside the deck is the caller's fault; the deck is then kept as it is.
    if (startOffset < 0 || length < 0 || startOffset + length > size) {
        // Ten cards with offset 8 and length 3 end up here, since 11 is more than 10; an offset of
        // 10 with length 0 is still valid and gives an empty slice.
        Log::Error("RunReorderDeckDialog: slice " + std::to_string(startOffset) + "+" + std::to_string(length) +
                   " outside a deck of " + std::to_string(size));
        // The unchanged deck is still queued, so the controller gets its reply although no dialog
        // was shown.
        Queue(f, {std::make_shared<ReorderDeckAction>(playerIdx, deck)});
        co_return;
    }
    const auto first = deck.begin() + startOffset;
    const auto last = first + length;
    OpenRule rule;
    rule.transition = false;
    auto r = PromptOf<ReorderPrompt>(playerIdx);
    // The dialog gets the slice alone, so the player neither sees nor moves the cards around it.
    r.CardIds.assign(first, last);
    r.CaptionKey = "ui_reorder_cards_deck_msg";
    Routine decision = Decide<std::vector<int32_t>>(
        f, rule, [r](IDecisionDialogs& d, DecisionAnswer<std::vector<int32_t>> a) { d.OpenReorderCards(r, std::move(a)); },
        [=](const std::vector<int32_t>& slice) -> Actions {
            // Puts the reordered slice back between the untouched ends, because the action carries
            // the whole deck. With deck 1 2 3 4 5, offset 1 and length 2, the answer 3 2 gives 1 3
            // 2 4 5.
            std::vector<int32_t> order(deck.begin(), deck.begin() + startOffset);
            order.insert(order.end(), slice.begin(), slice.end());
            order.insert(order.end(), deck.begin() + startOffset + length, deck.end());
            return {std::make_shared<ReorderDeckAction>(playerIdx, std::move(order))};
        },
        [=]() -> Actions { return {std::make_shared<ReorderDeckAction>(playerIdx, deck)}; }, nullptr);
    co_await decision;
}

// --- game start --------------------------------------------------------------------------------

Routine DecisionFlows::ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                                    GameController& gameController) {
    // The flow watches the attached game, while the chosen action goes to the controller passed
    // in.
    Flow f = Start(_life, PromptFamily::SelectLeader, idx);
    if (!f.SeatAlive()) co_return;
    auto r = PromptOf<LeaderPrompt>(idx);
    for (LeaderRef l : choices) r.LeaderIds.push_back(l.ID);
    // All three waits are on because seats choose one after another through the same dialog: it
    // must have finished its transition and be free of the previous seat, with no service dialog
    // on top.
    OpenRule rule{true, true, true};
    // No cancel: a dialog that went away queues nothing, and the controller asks again.
    Routine decision = Decide<int32_t>(
        f, rule, [r](IDecisionDialogs& d, DecisionAnswer<int32_t> a) { d.OpenSelectLeader(r, std::move(a)); },
        [=](const int32_t& id) -> Actions { return {std::make_shared<LeaderSelectionAction>(idx, id)}; },
        [] { return Actions{}; }, nullptr, &gameController);
    co_await decision;
}

Routine DecisionFlows::ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx,
                                    GameController& gameController) {
    Flow f = Start(_life, PromptFamily::SelectAmulet, playerIdx);
    if (!f.SeatAlive()) co_return;
    auto r = PromptOf<AmuletPrompt>(playerIdx);
    for (AmuletRef a : choices) r.AmuletIds.push_back(a.ID);
    // The same three waits as for the leader choice, for the same reason; an unanswered dialog
    // likewise queues nothing.
    OpenRule rule{true, true, true};
    Routine decision = Decide<int32_t>(
        f, rule, [r](IDecisionDialogs& d, DecisionAnswer<int32_t> a) { d.OpenSelectAmulet(r, std::move(a)); },
        [=](const int32_t& id) -> Actions { return {std::make_shared<AmuletSelectionAction>(playerIdx, id)}; },
        [] { return Actions{}; }, nullptr, &gameController);
    co_await decision;
}

// --- resource modifications --------------------------------------------------------------------

Routine DecisionFlows::RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards, Player& player,
                                                        Currency mod, IPhysicalCard& source) {
    Flow f = StartFor(_life, PromptFamily::SelectCard, player);
    if (!f.SeatAlive()) co_return;
    AskRule rule;
    // An asking Advancement is shown through the card that carries it, and an amulet may ask as
    // well.
    rule.passRef = false;
    rule.amulets = true;
    CardChoicePrompt r = CardChoice(f, Ids(cards), Resolve(f, source, nullptr, rule), "ui_modify_card", "ui_button_apply");
    IdsToActions make = [mod](const Asker& w, const std::vector<int32_t>* chosen) -> Actions {
        // The declined answer pairs the null card with a zero change, so the controller is
        // answered but no resources move.
        return {std::make_shared<DecisionResourceModAction>(w.seat, ChosenOr(chosen), chosen ? mod : Currency::Zero,
                                                            w.type, w.id)};
    };
    Routine decision = ChooseIds(f, std::move(r), &source, make);
    co_await decision;
}

Routine DecisionFlows::RunSunstoneAerieDialog(Player& player, IPhysicalCard& source, Currency cost) {
    // The source is captured by reference below and must stay alive until the routine ends.
    Flow f = StartFor(_life, PromptFamily::SpiritToWild, player);
    if (!f.SeatAlive()) co_return;
    AskRule rule;
    rule.passRef = false;
    auto r = PromptOf<SpiritToWildPrompt>(f.seat, Resolve(f, source, nullptr, rule));
    r.Available = AvailableResources(f);
    r.Cost = cost;
    Routine decision = Decide<Currency>(
        f, {}, [r](IDecisionDialogs& d, DecisionAnswer<Currency> a) { d.OpenSpiritToWild(r, std::move(a)); },
        [f, &source](const Currency& given) -> Actions {
            // The answer is what the player gives up; one wild spirit is added on top and the
            // other amounts stay the same. An answer holding 2 wild spirits thus becomes 3. The
            // null card means the change is tied to no particular card.
            return {ResourceMod(f, kNullCardId, given.With(&Currency::WildSpirit, given.WildSpirit + 1), source)};
        },
        [f, &source]() -> Actions { return {ResourceMod(f, kNullCardId, Currency::Zero, source)}; }, &source);
    co_await decision;
    co_await NextFrameIfShown(f);
}

Routine DecisionFlows::RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc, eAbilityBenefits inputCurrencies,
                                                 int32_t inputIncrement, int32_t maximumInput,
                                                 eAbilityBenefits outputCurrencies, Player& player,
                                                 IPhysicalCard& source) {
    Flow f = StartFor(_life, PromptFamily::CurrencyExchange, player);
    if (!f.SeatAlive()) co_return;
    AskRule rule;
    // Only field cards and Tarn cards are resolved here; an Advancement or an amulet logs the
    // error below, and the dialog then knows just its type and id.
    rule.advancements = false;
    rule.error = "RunCurrencyExchangeDialog Unknown Source PCard Type";
    const Currency available = AvailableResources(f);
    // Mana input is limited by mana; any other input counts all spirits, wild ones included. With
    // 3 ordinary and 1 wild spirit the allowance is 4, and a maximum of 2 lowers MaxTokens to 2.
    const int32_t allowance = inputCurrencies == eAbilityBenefits::Mana ? available.Mana
                                                                        : available.NonWildSpirit() + available.WildSpirit;
    CurrencyExchangePrompt r;
    r.Seat = f.seat;
    r.Available = available;
    r.Source = Resolve(f, source, nullptr, rule);
    r.Inputs = inputCurrencies;
    r.Outputs = outputCurrencies;
    r.MaxTokens = std::min(allowance, maximumInput);
    r.InputIncrement = inputIncrement;
    // The dialog previews with the same function that turns the confirmed tokens into the queued
    // change, so what the player sees matches what is sent.
    r.Preview = modifierFunc;
    Routine decision = Decide<Currency>(
        f, {}, [r](IDecisionDialogs& d, DecisionAnswer<Currency> a) { d.OpenCurrencyExchange(r, std::move(a)); },
        [f, &modifierFunc, &source](const Currency& tokens) -> Actions {
            // The function is captured by reference, so the caller must keep it alive until the
            // routine ends.
            return {ResourceMod(f, kNullCardId, modifierFunc(tokens), source)};
        },
        [f, &source]() -> Actions { return {ResourceMod(f, kNullCardId, Currency::Zero, source)}; }, &source);
    co_await decision;
}

Routine DecisionFlows::RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) {
    // The game's configuration picks the dialog family, so it is read before the flow starts.
    // Without a game this is false, and the seat check then ends the routine.
    const bool amulets = _life->state && _life->state->Config->EnableAmulets();
    Flow f = StartFor(_life, amulets ? PromptFamily::FlipAmulet : PromptFamily::Choice, player);
    if (!f.SeatAlive()) co_return;
    const PromptText title = PromptText::Of(
        AskingName(source, "Flip Mana Token Dialog called with unimplemented source card type: "));
    const Amulet* amulet = player.AmuletRef ? &player.AmuletRef->GetAmulet(f.gs->GetAmuletIndex()) : nullptr;
    // Without an amulet, Used stands in as the present state and is what a no sends back.
    const eAmuletState current = amulet ? static_cast<eAmuletState>(amulet->State) : eAmuletState::Used;
    // Yes asks for Active; no sends the state read before the dialog opened, so a refusal is still
    // queued but asks for no change.
    auto answer = [f, current, &source](bool yes) -> Actions {
        return {std::make_shared<DecisionManaTokenAction>(f.seat, yes ? eAmuletState::Active : current, source.Type(),
                                                          source.ID)};
    };
    std::function<void(IDecisionDialogs&, DecisionAnswer<bool>)> open;
    OpenRule rule;
    if (amulets) {
        FlipAmuletPrompt r;
        r.Seat = f.seat;
        r.Source.Type = source.Type();
        r.Source.ID = source.ID;
        r.Title = title;
        r.Message = PromptText::Of("ui_flip_amulet_msg");
        // The placeholder is filled in both cases; without an amulet it becomes empty text and
        // does not show up in the message.
        if (amulet) r.Message.WithKey("{{amuletName}}", amulet->Data().NameKey());
        else r.Message.WithPlain("{{amuletName}}", {});
        r.AmuletID = amulet ? amulet->ID : kNullCardId;
        open = [r](IDecisionDialogs& d, DecisionAnswer<bool> a) { d.OpenFlipAmulet(r, std::move(a)); };
    } else {
        ChoicePrompt r = Choice(f, source);
        r.Title = title;
        r.Message = PromptText::Of("ui_flip_mana_token_msg");
        open = OpenChoice(r);
        // The plain choice runs through the dialog service, so it waits for that and not for a
        // transition of its own.
        rule = {false, true, false};
    }
    // Not cancellable: a dialog that goes away keeps the token as it is.
    Routine decision = Decide<bool>(f, rule, open, answer, [answer] { return answer(false); }, &source);
    co_await decision;
    co_await NextFrameIfShown(f);
}

// --- Advancements ------------------------------------------------------------------------------

Routine DecisionFlows::RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons, bool countsAsPurchase,
                                                Player& player, IPhysicalCard& source) {
    // The source is used again when the answer is turned into an action and must live until then.
    Flow f = StartFor(_life, PromptFamily::DiscountAdvancement, player);
    if (!f.SeatAlive()) co_return;
    DiscountPrompt r;
    r.Seat = f.seat;
    r.Kind = DiscountPrompt::Mode::Free;
    r.AdvancementIds = Ids(commons);
    r.FieldCardIds = Ids(f.P().Field);
    r.Source = Resolve(f, source, nullptr, {});
    // Decides how an accepted answer is booked; a declined one is booked as an ability in any
    // case.
    const auto booking = countsAsPurchase ? Transaction::ePCardType::Advancement : Transaction::ePCardType::AbilityInvokation;
    // Lives in this coroutine's frame, which stays suspended while Decide runs, so Decide can
    // write to it through the pointer.
    bool placed = false;
    Routine decision = Decide<std::vector<Placement>>(
        f, {}, [r](IDecisionDialogs& d, DecisionAnswer<std::vector<Placement>> a) { d.OpenDiscountAdvancement(r, std::move(a)); },
        [f, booking, &source](const std::vector<Placement>& placements) -> Actions {
            if (placements.empty()) return {};
            // Only the first placement is used, as the action carries a single Advancement.
            const Placement& p = placements.front();
            // Free: the discount is the Advancement's whole cost.
            const int32_t cost = AdvancementRef(p.AdvancementID).GetAdvancement(f.gs->GetAdvancementIndex()).Data().Cost;
            return {std::make_shared<DecisionObtainDiscountedAdvancementAction>(
                f.seat, p.AdvancementID, p.TargetCardID, p.IndexInCard, cost, booking, source.Type(), source.ID)};
        },
        [f, &source]() -> Actions {
            // Zero ids and the null card mark that nothing was taken.
            return {std::make_shared<DecisionObtainDiscountedAdvancementAction>(
                f.seat, 0, kNullCardId, 0, 0, Transaction::ePCardType::AbilityInvokation, source.Type(), source.ID)};
        },
        &source, nullptr, &placed);
    co_await decision;
    // After a cancel, or once the seat has gone, there is nothing new on the field to show.
    if (!placed || !f.SeatAlive()) co_return;
    // Shows the field and then pauses briefly before the routine ends; both steps are skipped when
    // their hook is not set.
    if (f.life->hooks.ShowField) f.life->hooks.ShowField(f.seat);
    if (f.life->hooks.Wait) co_await f.life->hooks.Wait(0.2);
}

Routine DecisionFlows::RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons, int32_t discount,
                                                            Player& player, IPhysicalCard& source,
                                                            IPhysicalCard& context) {
    Flow f = StartFor(_life, PromptFamily::DiscountAdvancement, player);
    if (!f.SeatAlive()) co_return;
    AskRule rule;
    // The context card is shown as the asking card, and not the card that holds the source
    // Advancement.
    rule.holder = false;
    DiscountPrompt r;
    r.Seat = f.seat;
    r.Kind = DiscountPrompt::Mode::Discount;
    r.AdvancementIds = Ids(commons);
    r.FieldCardIds = Ids(f.P().Field);
    r.Source = Resolve(f, source, &context, rule);
    r.Discount = discount;
    // Copied now, so the actions do not need the context object after the wait.
    const int32_t contextId = context.ID;
    Routine decision = Decide<std::vector<Placement>>(
        f, {}, [r](IDecisionDialogs& d, DecisionAnswer<std::vector<Placement>> a) { d.OpenDiscountAdvancement(r, std::move(a)); },
        [f, discount, contextId, &source](const std::vector<Placement>& placements) -> Actions {
            if (placements.empty()) return {};
            // One Advancement per answer: further placements are ignored.
            const Placement& p = placements.front();
            // Fertile Soil is an ability's gift, never a purchase.
            const bool soil =
                AdvancementRef(p.AdvancementID).GetAdvancement(f.gs->GetAdvancementIndex()).Data().Name == "Fertile Soil";
            // Passes the caller's discount as it is, where the free variant passes the full cost.
            // The exception above is found by comparing the card's Name, so a changed name in the
            // card data must be changed there too.
            return {std::make_shared<DecisionObtainDiscountedAdvancementAction>(
                f.seat, p.AdvancementID, p.TargetCardID, p.IndexInCard, discount,
                soil ? Transaction::ePCardType::AbilityInvokation : Transaction::ePCardType::Advancement, source.Type(),
                source.ID, contextId)};
        },
        [f, contextId, &source]() -> Actions {
            return {std::make_shared<DecisionObtainDiscountedAdvancementAction>(
                f.seat, 0, kNullCardId, 0, 0, Transaction::ePCardType::AbilityInvokation, source.Type(), source.ID,
                contextId)};
        },
        &source);
    co_await decision;
}

Routine DecisionFlows::RunBarkarbWorkshopDialog(Player& player, Advancement& source, Card& sourceContext) {
    Flow f = StartFor(_life, PromptFamily::DiscountAdvancement, player);
    if (!f.SeatAlive()) co_return;
    AskRule rule;
    rule.holder = false;
    DiscountPrompt r;
    r.Seat = f.seat;
    r.Kind = DiscountPrompt::Mode::Workshop;
    // Offers only the Advancements stored in the source's workshop and skips other kinds of card.
    // The list stays empty if the player does not hold the source or it has no workshop.
    if (const auto ref = player.FindRef(source))
        if (const std::vector<IPhysicalCardRef>* workshop = player.GetWorkshop(*ref))
            for (const IPhysicalCardRef& e : *workshop)
                if (e.Type == ePCard::Advancement) r.AdvancementIds.push_back(e.ID);
    r.FieldCardIds = Ids(f.P().Field);
    r.Source = Resolve(f, source, &sourceContext, rule);
    // These values are copied so that the functions below hold no reference to the cards.
    const int32_t contextId = sourceContext.ID;
    const ePCard type = source.Type();
    const int32_t id = source.ID;
    const int32_t seat = f.seat;
    auto declined = [=]() -> Actions {
        return {std::make_shared<DecisionBarkarbWorkshopAction>(seat, std::vector<int32_t>{}, kNullCardId,
                                                                std::vector<int32_t>{}, type, id, contextId)};
    };
    Routine decision = Decide<std::vector<Placement>>(
        f, {}, [r](IDecisionDialogs& d, DecisionAnswer<std::vector<Placement>> a) { d.OpenDiscountAdvancement(r, std::move(a)); },
        [=](const std::vector<Placement>& placements) -> Actions {
            // Confirming with nothing placed sends the same action as a cancel.
            if (placements.empty()) return declined();
            // Both lists are filled in step, so position i in one belongs to position i in the
            // other. The target card is taken from the first placement alone: Advancements 12 and
            // 14 placed on card 5 at slots 0 and 2 give ids 12 14, target 5 and indexes 0 2.
            std::vector<int32_t> ids, indexes;
            for (const Placement& p : placements) {
                ids.push_back(p.AdvancementID);
                indexes.push_back(p.IndexInCard);
            }
            return {std::make_shared<DecisionBarkarbWorkshopAction>(seat, ids, placements.front().TargetCardID, indexes,
                                                                    type, id, contextId)};
        },
        declined, &source);
    co_await decision;
}

}  // namespace kt
