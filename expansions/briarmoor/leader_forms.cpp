/*
 * Carries out the leaders' abilities: what they add at harvest, the questions they put to a seat,
 * and the scores the computer weighs them by. An ability that needs a decision collects its
 * candidates, then hands a computer callback and a dialog callback to a routing helper; in the
 * prompt-based dialogs an AnswerAction turns the reply into actions for the game controller.
 * IsUsable and IsWorthConsidering test the turn, the phase and the candidates beforehand. The
 * classes are registered by name at the end, and what they read or change lives in the Player and
 * GameState they are given.
 */
#include "expansions/briarmoor/leader_forms.h"

#include <algorithm>

#include "controller/actions.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "expansions/briarmoor/briarmoor_support.h"
#include "expansions/choice/choice_protocol.h"
#include "foundation/async_task.h"
#include "foundation/collection_ext.h"
#include "opponent/ai.h"
#include "rules/ability_heuristics.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/advancement.h"
#include "rules/base_advancement_abilities.h"
#include "rules/base_tarn_abilities.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"
#include "controller/decision_actions.h"

namespace kt {
namespace Briarmoor::Leaders {

namespace {

bool LoggingOn(const GameState& gameState) {
    return gameState.Config && gameState.Config->LoggingEnabled();
}

// Compares addresses, so it finds the very behaviour object that is passed in. The heuristics
// below pass `this` to recognise cards that carry their own ability.
bool HasAbility(const Card& card, const AdvancementAbilityBehaviour* ability) {
    const auto& all = card.AllAbilities();
    return std::find(all.begin(), all.end(), ability) != all.end();
}

// An Advancement counts when at least one of its two abilities has a text. Either ability may be
// null, so the pointer is tested before its description is read.
bool Describes(const Advancement& a) {
    const AdvancementData& d = a.Data();
    return (d.InlineAbility && !d.InlineAbility->Description.empty()) ||
           (d.VerticalAbility && !d.VerticalAbility->Description.empty());
}

// The harvest yield the computer assumes for a card: printed resources and harvest bonuses.
Currency AssumedYield(const Card& c, Player& player, GameState& gameState) {
    return c.Resources() + c.GetOnHarvestBonuses(Currency::Zero, player.Field, player, gameState);
}

// Adds up the heuristic of every Advancement on the card, all measured against the same assumed
// yield; a card without Advancements scores 0. Scoring can lead back into the asking leader's own
// heuristic, so callers must leave out the cards that hold it.
float ScoreOf(const Card& c, Player& player, GameState& gameState, const PriorityWeights& w) {
    const Currency y = AssumedYield(c, player, gameState);
    float sum = 0.f;
    for (const Advancement* a : c.Advancements())
        sum += FlagsHeuristic(*a, c, y, player, gameState, w, true);
    return sum;
}

// The field comes first, then the deck, then the discard pile. The card on deck is not included,
// so a caller that wants it has to add it, as the heuristics of Ashae and Cyrilla do.
std::vector<CardRef> OwnCards(const Player& player) {
    std::vector<CardRef> out(player.Field.begin(), player.Field.end());
    out.insert(out.end(), player.Deck.begin(), player.Deck.end());
    out.insert(out.end(), player.Discard.begin(), player.Discard.end());
    return out;
}

// Drops the empty market slots and unwraps the rest, keeping their order.
std::vector<AdvancementRef> Present(const std::vector<Commons::Slot>& slots) {
    std::vector<AdvancementRef> out;
    for (const auto& s : slots)
        if (s) out.push_back(*s);
    return out;
}

// A seat without a Config does not count as human.
bool IsHumanSeat(const Player& player) {
    return player.Config && player.Config->Type == ePlayerType::Human;
}

// Up to `max` of the candidates lent for the turn as temporary copies, chosen by the seat. The
// dialog is titled by the asking Advancement.
Routine AskTemporaryCopies(AbilityCall call, Advancement& me, IPhysicalCard& context,
                           const std::vector<CardRef>& candidates, int32_t max) {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    const int32_t seat = gameState.SeatOf(player);
    // Only a context of type Card passes its id on. For another kind the null id is recorded, so
    // the action never names something that is not a card.
    const int32_t contextId = context.Type() == ePCard::Card ? context.ID : kNullCardId;
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeGainTemporaryCardsDecision(candidates, max, player, me, &context, gameState,
                                                  gameController);
    };
    // Declined: one id, the null card's, which the controller reads as no choice.
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return std::make_shared<DecisionGainTempCardsAction>(
            seat, answer.Declined() ? std::vector<int32_t>{kNullCardId} : answer.Ids(), me.Type(), me.ID, contextId);
    });
    // The callbacks hold references to locals of this coroutine, among them the computer callback
    // and the action builder. The question therefore has to be awaited here: handing the routine
    // back unawaited would leave them pointing into a finished frame.
    co_await AskDirect(player, me, host, computer, [&] {
        const PromptSource asking = AskingCard(player, me, &context);
        auto prompt = ChooseAmong(seat, asking, IdsOf(candidates),
                                  asking.AdvancementID != kNullCardId ? me.Data().NameKey() : "ui_common_select",
                                  "ui_common_select");
        prompt.Several = true;
        // An upper limit only, chosen by the caller: DioneUpgraded passes the number of its
        // candidates, which is 1 or 2, and GuilduinUpgraded passes 1.
        prompt.MaxSelections = max;
        return PresentTo(std::move(prompt), call.Ui, intoAction, host, computer);
    });
}

}  // namespace

// The gate shared by the leaders that act only in the harvest of their own turn; both the seat and
// the phase must match. DioneStarter has a wider test of its own.
bool BriarmoorLeader::OwnHarvestTurn(const Player& player, const GameState& gameState) {
    return gameState.Turn.PlayerIdx == gameState.SeatOf(player) &&
           gameState.Turn.Phase == Turn::ePhase::Harvest;
}

// --- Ashae --------------------------------------------------------------------------------------

Routine AshaeStarter::WhenHarvested(AbilityCall call, Card&, int32_t) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    // The tokens are added before the display is told, so the refresh already finds the new total.
    // The amount is fixed and does not depend on the field.
    player.BoxVPTokens += kBoxTokens;
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
}

float AshaeStarter::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                            Currency, float VP, float, float, float) const {
    return VP + VP;
}

// Grants one token for each Decay printed on the field cards. The card on deck is not counted, nor
// are modifiers or bonuses: a field printing 1, 0 and 2 Decay gives 3 tokens.
Routine AshaeUpgraded::WhenHarvested(AbilityCall call, Card&, int32_t) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    CardIndex& cards = gameState.GetCardIndex();
    int32_t decay = 0;
    for (CardRef r : player.Field) decay += r.GetCard(cards).Resources().Decay;
    player.BoxVPTokens += decay;
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
}

float AshaeUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef,
                                             const Card&, Currency, float VP, float, float,
                                             float) const {
    CardIndex& cards = gameState.GetCardIndex();
    int32_t n = 0, d = 0;
    auto add = [&](CardRef r) {
        ++n;
        d += r.GetCard(cards).Resources().Decay;
    };
    // OwnCards leaves the card on deck out, so it is added separately; otherwise both the sum and
    // the card count would miss it.
    if (player.OnDeck) add(*player.OnDeck);
    for (CardRef r : OwnCards(player)) add(r);
    // A seat without a single card has no average to score.
    if (n == 0) return 0.f;
    return (static_cast<float>(d) / static_cast<float>(n)) * VP *
           static_cast<float>(player.Field.size());
}

// --- Cyrilla ------------------------------------------------------------------------------------

const Currency CyrillaStarter::GuardianModifier = Currency::Zero.With(&Currency::Guardian, 1);

// Offers a human seat the leader's ability straight away when the harvest brought a Canopy
// Explorer into the field. What happens next depends on where the answer comes from: the log while
// preloading, a dialog for a local human, or the room for a remote seat.
Routine CyrillaStarter::WhenHarvested(AbilityCall call, Card& card, int32_t oldCount) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const int32_t seat = gameState.SeatOf(player);
    // Both tests come before anything is asked or read from the log, so a computer seat, or a game
    // with a save version below 12, passes through without using up an entry.
    if (host.SaveVersion() < 12 || !IsHumanSeat(player)) co_return;
    GameController& gameController = host.Controller();
    CardIndex& cards = gameState.GetCardIndex();
    bool explorer = false;
    // Only field cards from index oldCount onwards are searched: with oldCount 5 and 7 cards in
    // the field, those at 5 and 6. A negative count is taken as 0 so that the conversion to an
    // unsigned index cannot wrap round to a huge number.
    const std::size_t from = oldCount > 0 ? static_cast<std::size_t>(oldCount) : 0;
    for (std::size_t i = from; i < player.Field.size() && !explorer; ++i)
        for (const Advancement* a : player.Field[i].GetCard(cards).Advancements())
            if (a->Data().Name == "Canopy Explorer") explorer = true;
    if (!explorer || card.Advancements().empty()) co_return;
    // The invocation names the card's first Advancement, which is why a card without any has
    // already left on the line above.
    const int32_t leaderId = card.Advancements()[0]->ID;
    // A preloading game asks nobody: it looks one entry ahead in the log. A prompted invocation
    // there is carried out at once; anything else means the offer was not taken, and that entry is
    // left for its usual turn.
    if (gameState.Preloading) {
        const auto* next =
            dynamic_cast<const InvokeAdvancementAction*>(gameController.GetLastAction(1).get());
        if (next && next->Prompted) {
            co_await gameController.ProcessActionUrgent();
            co_await gameController.ProcessActionUrgent();
        }
        co_return;
    }
    if (host.IsLocalHuman(player)) {
        Answer answer;
        co_await uiDelegate.Present(YesOrNo(seat, "card_name_Cyrilla", "ui_cyrilla_canopy_explorer_msg"), answer);
        // A yes is queued and processed at once, before this routine returns. A no matters only in
        // a network game, where it must be sent as well: the other peers wait for either answer in
        // the branch below and would otherwise go on waiting.
        if (answer.Yes()) {
            gameController.EnqueueAction(
                std::make_shared<InvokeAdvancementAction>(seat, leaderId, true));
            co_await gameController.ProcessActionUrgent();
        } else if (gameState.Config && gameState.Config->GameType == eGameType::Network) {
            gameController.EnqueueAction(std::make_shared<NetNegatedPromptAction>(seat));
        }
        co_return;
    }
    if (gameController.IsRemotePlayer(seat) && !host.ShouldProcessDisconnectedRemotePlayer(seat)) {
        GameController::RemoteWait outcome{};
        // The filter lets through just two entries, both from this seat: a refusal, or a prompted
        // invocation of this very leader. An invocation of another Advancement, or one made
        // without the prompt, does not end the wait.
        co_await gameController.WaitForNextRemoteAnswer(
            seat,
            [seat, leaderId](const IGameAction& a) {
                if (dynamic_cast<const NetNegatedPromptAction*>(&a)) return a.PlayerIdx == seat;
                const auto* inv = dynamic_cast<const InvokeAdvancementAction*>(&a);
                return inv && inv->Prompted && inv->PlayerIdx == seat &&
                       inv->AdvancementID == leaderId;
            },
            1, outcome);
        // A seat that passed to this peer meanwhile is not prompted, as a departed seat this
        // peer stands in for is not.
        if (outcome != GameController::RemoteWait::Answered) co_return;
        // A refusal ends the wait too, but there is nothing to carry out for it, so the type of
        // the entry is checked before it is processed.
        if (dynamic_cast<const InvokeAdvancementAction*>(gameController.GetLastAction(1).get()))
            co_await gameController.ProcessActionUrgent();
    }
}

// Usable when a Guardian would help something: another field card, the card on deck, or failing
// both, a Tarn card that gains from one. The cheaper direct cases return first; the Tarn case has
// a further condition below.
bool CyrillaStarter::IsUsable(Player& player, GameState& gameState,
                              IPhysicalCardRef context) const {
    if (!OwnHarvestTurn(player, gameState)) return false;
    for (CardRef r : player.Field)
        if (r.ID != context.ID && kt::TarnCards::AshfoldOfEnts::NeedsGuardian(r, gameState)) return true;
    if (player.OnDeck && kt::TarnCards::AshfoldOfEnts::NeedsGuardian(*player.OnDeck, gameState)) return true;
    bool tarn = false;
    for (TarnCardRef t : player.TarnCards)
        tarn = tarn || kt::TarnCards::AshfoldOfEnts::TarnBenefitsFromGuardian(t, gameState);
    if (!tarn) return false;
    CardIndex& cards = gameState.GetCardIndex();
    // A Tarn card that gains is not enough without a card to put the Guardian on. At least one
    // field card must have a first Advancement that is not a leader; cards without any Advancement
    // do not count.
    for (CardRef r : player.Field) {
        const auto& advs = r.GetCard(cards).Advancements();
        if (!advs.empty() && !advs[0]->IsLeader()) return true;
    }
    return false;
}

Routine CyrillaStarter::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // The offer is worked out once and shared by both callbacks, so the computer and a human
    // choose from the same cards. They refer to it by reference, and it lives until the awaited
    // question is over.
    const std::vector<CardRef> offer =
        kt::TarnCards::AshfoldOfEnts::FindSelectableTargetCards(player, gameState, context);
    co_await AskForChoice(
        player, me, host,
        [&](IComputerOpponent&) {
            return AI::MakeResourceModCardsDecision(offer, player, GuardianModifier, me,
                                                    gameState, gameController);
        },
        [&] {
            return uiDelegate.RunChooseCardToResourceModDialog(offer, player, GuardianModifier,
                                                               me);
        });
}

// Sums the scores of the seat's cards that need a Guardian, wherever they are, and scales the sum
// down. Two such cards scoring 60 and 20 give 80 / 40 = 2; a seat with none gets 0.
float CyrillaStarter::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                              AdvancementRef, const Card&, Currency, float VP,
                                              float GROWTH, float MANA, float SPIRIT) const {
    const PriorityWeights w{VP, GROWTH, MANA, SPIRIT};
    CardIndex& cards = gameState.GetCardIndex();
    float score = 0.f;
    // Cyrilla's own card is never scored: its score would ask Cyrilla again, without end.
    if (player.OnDeck && kt::TarnCards::AshfoldOfEnts::NeedsGuardian(*player.OnDeck, gameState) &&
        !HasAbility(player.OnDeck->GetCard(cards), this))
        score += ScoreOf(player.OnDeck->GetCard(cards), player, gameState, w);
    for (CardRef r : OwnCards(player)) {
        const Card& c = r.GetCard(cards);
        if (kt::TarnCards::AshfoldOfEnts::NeedsGuardian(r, gameState) && !HasAbility(c, this))
            score += ScoreOf(c, player, gameState, w);
    }
    return score / 40.f;
}

// To be lent, an Advancement must be active as well as have a text. The heuristic further down
// asks for the text alone, so inactive Advancements count there.
bool CyrillaUpgraded::Sourceable(const Advancement& advancement) {
    return advancement.Active && Describes(advancement);
}

// Field cards that can receive the grant: the leader's own card is left out, and so is a card that
// already holds a temporary ability. The answer names a target by its position in this list, so
// the order must stay the same from the prompt to the reading of the answer.
std::vector<CardRef> CyrillaUpgraded::Targets(Player& player, GameState& gameState,
                                              int32_t leaderCard) {
    CardIndex& cards = gameState.GetCardIndex();
    std::vector<CardRef> out;
    for (CardRef r : player.Field)
        if (r.ID != leaderCard && !r.GetCard(cards).TempAbility().has_value()) out.push_back(r);
    return out;
}

// Cards whose Advancements may be lent: those in the seat's own field, then in the left and right
// neighbours' fields. One Advancement that qualifies is enough to list the card, and cards on deck
// are not searched.
std::vector<CardRef> CyrillaUpgraded::Sources(Player& player, GameState& gameState,
                                              int32_t leaderCard) {
    CardIndex& cards = gameState.GetCardIndex();
    std::vector<CardRef> out;
    auto take = [&](const Player& p) {
        for (CardRef r : p.Field) {
            const auto& advs = r.GetCard(cards).Advancements();
            if (std::any_of(advs.begin(), advs.end(),
                            [](const Advancement* a) { return Sourceable(*a); }))
                out.push_back(r);
        }
    };
    take(player);
    for (Player* n : Neighbours(player, gameState)) take(*n);
    // Removed at the end by card id, so a single pass covers the lists of all the seats.
    std::erase_if(out, [leaderCard](CardRef r) { return r.ID == leaderCard; });
    return out;
}

bool CyrillaUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnHarvestTurn(player, gameState);
}

// A RealityIndex above 0 marks a look-ahead, so the computer weighs this ability only in the real
// game and not inside its own simulations. DioneUpgraded and both GinGan forms have the same rule.
bool CyrillaUpgraded::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                         IPhysicalCardRef context, bool) const {
    return IsUsable(player, gameState, context) && gameState.RealityIndex == 0;
}

// One question covers two choices: which field card gets the Guardian, and optionally which
// Advancement is lent to it. The answer therefore becomes one or two actions, unlike that of the
// other leaders here.
Routine CyrillaUpgraded::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<CardRef> targets = Targets(player, gameState, context.ID);
    const std::vector<CardRef> sources = Sources(player, gameState, context.ID);
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeGrantAbilityAndResourceModCardsDecision(sources, targets, player, GuardianModifier, me,
                                                               gameState, gameController);
    };
    // The target by its position among the targets, and the lent Advancement when one was picked.
    AnswerAction intoActions(gameController, [&](const Answer& answer) {
        auto modified = [&](int32_t card, const Currency& mod) -> ActionPtr {
            return std::make_shared<DecisionResourceModAction>(seat, card, mod, me.Type(), me.ID, kNullCardId);
        };
        // A refusal still produces one action, with the null card and a zero modifier, so the
        // question gets an entry in reply.
        if (answer.Declined()) return std::vector<ActionPtr>{modified(kNullCardId, Currency::Zero)};
        const std::vector<int32_t>& chosen = answer.Ids();
        // The first number of the answer is a position, not a card id: with targets 14, 9 and 22,
        // an answer of 1 means card 9. An empty answer becomes -1 and, like a position past the
        // end, is logged and treated as a refusal instead of reading outside the list.
        const int32_t at = chosen.empty() ? -1 : chosen.front();
        if (at < 0 || at >= static_cast<int32_t>(targets.size())) {
            Log::Error("Ability and resource grant answered a target outside the list: cancelled");
            return std::vector<ActionPtr>{modified(kNullCardId, Currency::Zero)};
        }
        const int32_t target = targets[static_cast<std::size_t>(at)].ID;
        std::vector<ActionPtr> actions{modified(target, GuardianModifier)};
        // The second number, when present, is the id of the Advancement to lend. Both actions name
        // the same target, and the Guardian comes first; without a second number the card gets the
        // Guardian alone.
        if (chosen.size() > 1)
            actions.push_back(std::make_shared<DecisionInjectAbilityAction>(seat, target, chosen[1], me.Type(), me.ID));
        return actions;
    });
    co_await AskForChoice(player, me, host, computer, [&] {
        auto prompt = PromptOf<GrantPrompt>(seat, AskingCard(player, me));
        prompt.Source.AdvancementID = kNullCardId;  // the card lends, not its Advancement
        prompt.SourceCardIds = IdsOf(sources);
        prompt.TargetCardIds = IdsOf(targets);
        return PresentTo(std::move(prompt), uiDelegate, intoActions, host, computer);
    });
}

// Scores what could be given or borrowed: own cards that need a Guardian, own cards with an
// ability text, and neighbours' cards with one. A card can qualify on several grounds, so the list
// is searched before adding to keep it from counting twice.
float CyrillaUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                               AdvancementRef, const Card&, Currency, float VP,
                                               float GROWTH, float MANA, float SPIRIT) const {
    const PriorityWeights w{VP, GROWTH, MANA, SPIRIT};
    CardIndex& cards = gameState.GetCardIndex();
    std::vector<CardRef> list;
    auto listed = [&](CardRef r) { return std::find(list.begin(), list.end(), r) != list.end(); };
    auto described = [&](const Card& c) {
        const auto& advs = c.Advancements();
        return std::any_of(advs.begin(), advs.end(), [](const Advancement* a) { return Describes(*a); });
    };
    // On this ground alone can the card on deck enter the list, since OwnCards does not hold it;
    // having an ability text does not bring it in.
    if (player.OnDeck && kt::TarnCards::AshfoldOfEnts::NeedsGuardian(*player.OnDeck, gameState))
        list.push_back(*player.OnDeck);
    const std::vector<CardRef> own = OwnCards(player);
    for (CardRef r : own)
        if (kt::TarnCards::AshfoldOfEnts::NeedsGuardian(r, gameState) && !HasAbility(r.GetCard(cards), this))
            list.push_back(r);
    for (CardRef r : own) {
        const Card& c = r.GetCard(cards);
        if (!listed(r) && !HasAbility(c, this) && described(c)) list.push_back(r);
    }
    // Looks through the neighbours' decks and discard piles as well as their fields, whereas
    // Sources offers field cards only: the score is about what may turn up later, not just this
    // turn's choice.
    for (Player* n : Neighbours(player, gameState))
        for (CardRef r : OwnCards(*n))
            if (!listed(r) && described(r.GetCard(cards))) list.push_back(r);
    float score = 0.f;
    for (CardRef r : list) {
        const Card& c = r.GetCard(cards);
        const Currency y = AssumedYield(c, player, gameState);
        // A leader counts a flat 10 instead of being asked for its own score, which could lead
        // back into this method through another Cyrilla. Two leaders and one Advancement scoring
        // 40 make 60, and 60 / 120 gives 0.5.
        for (const Advancement* a : c.Advancements())
            score += a->IsLeader() ? 10.f : FlagsHeuristic(*a, c, y, player, gameState, w, true);
    }
    return score / 120.f;
}

// --- Dione --------------------------------------------------------------------------------------

bool DioneStarter::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    // Wider than the harvest gate: the seat may use it in any phase of its own turn except
    // Discard, as long as it has not spoiled.
    return gameState.Turn.Phase != Turn::ePhase::Discard &&
           gameState.Turn.PlayerIdx == gameState.SeatOf(player) && !player.HasSpoiled();
}

float DioneStarter::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                            Currency, float, float, float MANA,
                                            float SPIRIT) const {
    // Blends the two rewards on offer, Mana counting 1.75 times as much as spirit: with MANA 2 and
    // SPIRIT 1 the score is (3.5 + 1) * 0.5 = 2.25.
    return (MANA * 1.75f + SPIRIT) * 0.5f;
}

Routine DioneStarter::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // The same two values go to the computer, the prompt and the action builder, always Mana
    // first. They must stay in step, or the option a player picks could be turned into the other
    // reward.
    const Currency mana = Currency::Zero.With(&Currency::Mana, 1);
    const Currency wild = Currency::Zero.With(&Currency::WildSpirit, 1);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeResourceChoiceDecision(player, mana, wild, me, &context, gameState,
                                                  gameController);
    };
    const int32_t seat = gameState.SeatOf(player);
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return ResourceChoiceAction(seat, me, context, answer, mana, wild);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        return PresentTo(ResourceChoicePrompt(player, me, context, mana, wild), uiDelegate, intoAction, host, computer);
    });
}

// The neighbours' cards on deck, left before right; a neighbour with nothing on deck is passed
// over. In a two-seat game there is one at most. GinGanUpgraded uses the list too, to see whether
// there is anyone to ask.
std::vector<CardRef> DioneUpgraded::Candidates(const Player& player, GameState& gameState) {
    std::vector<CardRef> out;
    for (Player* n : Neighbours(player, gameState))
        if (n->OnDeck) out.push_back(*n->OnDeck);
    return out;
}

bool DioneUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnHarvestTurn(player, gameState) && !Candidates(player, gameState).empty();
}

bool DioneUpgraded::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                       IPhysicalCardRef context, bool) const {
    return IsUsable(player, gameState, context) && gameState.RealityIndex == 0;
}

// Scores each neighbour's cards with the asking player's weights, since those are the cards that
// could be copied. In a one-seat game there are no neighbours and the score is 0.
float DioneUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                             AdvancementRef, const Card&, Currency, float VP,
                                             float GROWTH, float MANA, float SPIRIT) const {
    float score = 0.f;
    for (Player* n : Neighbours(player, gameState))
        score += CardHeuristic(*n, gameState, VP, GROWTH, MANA, SPIRIT, true);
    return score;
}

Routine DioneUpgraded::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    GameController& gameController = call.Host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<CardRef> candidates = Candidates(player, gameState);
    if (candidates.empty()) co_return;
    // The limit equals the number of candidates, so with two neighbours' cards on offer the seat
    // may take both.
    co_await AskTemporaryCopies(call, me, context, candidates, static_cast<int32_t>(candidates.size()));
}

// --- GinGan -------------------------------------------------------------------------------------

bool GinGanStarter::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnHarvestTurn(player, gameState) && player.OnDeckAvailable();
}

bool GinGanStarter::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                       IPhysicalCardRef context, bool) const {
    return IsUsable(player, gameState, context) && gameState.RealityIndex == 0;
}

float GinGanStarter::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                             Currency, float, float GROWTH, float,
                                             float) const {
    return GROWTH;
}

// Replaces the card on deck with the next one from the deck. When that would leave the seat with
// more Decay or less Growth than before, the leader's card gets a modifier that makes up for it.
// No question is asked, so this also runs unchanged in a look-ahead.
Routine GinGanStarter::Invoke(AbilityCall call, Advancement& me, IPhysicalCard&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    if (!player.OnDeck) co_return;
    const int32_t seat = gameState.SeatOf(player);
    CardIndex& cards = gameState.GetCardIndex();
    // A card's yield on deck: its printed resources, the modifier the player holds for it, and the
    // bonuses its abilities give there, which are worked out from that modifier.
    auto yieldOf = [&](CardRef x) {
        const Currency m = player.GetCardResourceModifier(x);
        const Card& c = x.GetCard(cards);
        return c.Resources() + m + c.GetOnDeckBonuses(m, player, gameState);
    };
    const CardRef old = *player.OnDeck;
    // Taken before anything moves, while the old card is still the one on deck; it is the measure
    // the new card is held against.
    const Currency before = yieldOf(old);
    player.Discard.push_back(old);
    co_await uiDelegate.DiscardDeckCard(seat, old, false);
    // Comes after the old card was discarded, so when the discard pile has to become the deck
    // again, that card is in the shuffle and may turn up once more.
    co_await RefillDeckFromDiscard(player, uiDelegate, gameState, "Shuffling GinGanStarter:Invoke");
    if (player.Deck.empty()) co_return;
    const CardRef next = EnumerableExtensions::Pop(player.Deck);
    // Set before the new yield is worked out, because the bonus calculation receives the player
    // and must find the new card on deck there.
    player.OnDeck = next;
    const Currency after = yieldOf(next);
    // Either change for the worse sets both corrections. Going from 1 Decay and 1 Growth to 2 and
    // 0 keeps -1 Decay and +1 Growth, which restores the old totals. If only Decay got worse, a
    // gain in Growth is levelled out as well; if neither did, no modifier is added.
    if (after.Decay > before.Decay || after.Growth < before.Growth) {
        // The modifier goes on the card that holds the leader, not on the new card. If the
        // Advancement or its card cannot be found, the swap stands without it.
        if (const std::optional<AdvancementRef> meRef = player.FindRef(me))
            if (const std::optional<CardRef> holder = player.FindCardRef(*meRef)) {
                Currency keep = Currency::Zero;
                keep.Decay = before.Decay - after.Decay;
                keep.Growth = before.Growth - after.Growth;
                player.AddCardResourceModifier(*holder, keep);
            }
    }
    co_await uiDelegate.PushOnDeck(seat, next);
    co_await uiDelegate.UpdateCurrency(seat);
}

bool GinGanUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnHarvestTurn(player, gameState) &&
           !DioneUpgraded::Candidates(player, gameState).empty();
}

bool GinGanUpgraded::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                        IPhysicalCardRef context, bool) const {
    return IsUsable(player, gameState, context) && gameState.RealityIndex == 0;
}

float GinGanUpgraded::CalculateFlagsHeuristic(Player&, GameState& gameState, AdvancementRef,
                                              const Card&, Currency, float VP, float GROWTH,
                                              float, float) const {
    // The player count enters as 2 at most: with four players, VP 2 and GROWTH 3 the score is 2 *
    // 2 * 3 = 12.
    return static_cast<float>(std::min(gameState.NumPlayers(), 2)) * VP * GROWTH;
}

// Asks each neighbour in turn whether to discard the card on deck, and gives the owner one token
// for each who does. The left neighbour is asked first, and the tokens are added together once the
// last answer is known.
Routine GinGanUpgraded::Invoke(AbilityCall call, Advancement& me, IPhysicalCard&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const int32_t owner = gameState.SeatOf(player);
    // The seats to ask are settled before the first question. Each one's log offset follows from
    // its place in this list, so the list must not change while answers come in.
    std::vector<Player*> asked;
    for (Player* n : Neighbours(player, gameState))
        if (n->OnDeck) asked.push_back(n);
    if (asked.empty()) co_return;
    int32_t reward = 0;
    if (gameState.RealityIndex > 0) {
        // A look-ahead asks nobody: every neighbour with a card on deck counts as a discard.
        player.BoxVPTokens += static_cast<int32_t>(asked.size());
        co_await uiDelegate.UpdateCurrency(owner);
        co_return;
    }
    GameController& gameController = host.Controller();
    for (std::size_t i = 0; i < asked.size(); ++i) {
        Player& neighbour = *asked[i];
        // Each neighbour asked has one log position: the first answer is expected at offset 1, the
        // second at offset 2. The same offset is used to ask and, further down, to read the
        // result.
        const int32_t offset = static_cast<int32_t>(i) + 1;
        const int32_t seat = gameState.SeatOf(neighbour);
        if (LoggingOn(gameState))
            Log::Info(std::to_string(gameState.RealityIndex) + ": Running GinGan Against Player " +
                      std::to_string(seat) + " from Player " + std::to_string(owner));
        // The owner sees a notice while a neighbour at another peer decides.
        auto trigger = std::make_shared<AsyncTask<>>();
        if (host.IsLocalHuman(player) && IsHumanSeat(neighbour) && !host.IsLocalHuman(neighbour) &&
            !host.ShouldProcessDisconnectedRemotePlayer(seat) && !gameState.Preloading)
            uiDelegate.StartWaitForRemoteActionDialog(trigger, neighbour,
                                                      "card_name_" + me.Data().ObjectName);
        // While preloading the answers are already in the log, so no question is put; the count
        // below reads them from there in the same way as fresh ones.
        if (!gameState.Preloading && neighbour.OnDeck) {
            const CardRef onDeck = *neighbour.OnDeck;
            co_await AskAtOffset(
                neighbour, me, host, offset,
                [&] {
                    return AI::MakeDiscardCardDecision(onDeck.ID, neighbour, me, gameState,
                                                       gameController);
                },
                [&] { return uiDelegate.RunDiscardCardDialog(onDeck, neighbour, me, player); });
        }
        // Completed on every path, whether or not a notice was opened, so one that was opened does
        // not outlast the neighbour's decision.
        trigger->Complete();
        // Anything but a cancelled decision counts as a discard: if one neighbour discards and the
        // other refuses, the reward is 1.
        if (!host.IsLastActionCancelledDecision(offset)) ++reward;
    }
    player.BoxVPTokens += reward;
    co_await uiDelegate.UpdateCurrency(owner);
}

// --- Guilduin -----------------------------------------------------------------------------------

bool GuilduinUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    // Two field cards are needed because the leader's own card cannot be copied. A computer seat
    // must also use the ability before its first purchase of the turn, while a human may use it
    // later too.
    return OwnHarvestTurn(player, gameState) && player.Field.size() >= 2 &&
           (IsHumanSeat(player) || player.CurrentTurnTransactions.empty());
}

float GuilduinUpgraded::CalculateFlagsHeuristic(Player& player, GameState& gameState,
                                                AdvancementRef, const Card&, Currency, float VP,
                                                float GROWTH, float MANA, float SPIRIT) const {
    return CardHeuristic(player, gameState, VP, GROWTH, MANA, SPIRIT, false);
}

Routine GuilduinUpgraded::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    GameController& gameController = call.Host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // Every field card except the leader's own is on offer, and one of them may be copied for the
    // turn.
    std::vector<CardRef> candidates;
    for (CardRef r : player.Field)
        if (r.ID != context.ID) candidates.push_back(r);
    if (candidates.empty()) co_return;
    co_await AskTemporaryCopies(call, me, context, candidates, 1);
}

// --- Hempero ------------------------------------------------------------------------------------

std::vector<AdvancementRef> HemperoUpgraded::Candidates(GameState& gameState) {
    // Lists the market Advancements above level 1. The slot is tested first, since an empty one
    // has nothing to look up, and Present then unwraps the matches.
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    return Present(gameState.Commons.SelectWhere([&](const Commons::Slot& s) {
        return s && s->GetAdvancement(advs).Data().Level > 1;
    }));
}

bool HemperoUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnHarvestTurn(player, gameState) && !Candidates(gameState).empty();
}

bool HemperoUpgraded::IsWorthConsidering(Player& player, GameState& gameState, Currency,
                                         IPhysicalCardRef context, bool) const {
    // A missing Config counts as the Present setting. Under the other future settings the computer
    // leaves the ability alone, though IsUsable would allow it. Unlike the other leaders' checks,
    // this one does not look at RealityIndex.
    const eFutureType future = gameState.Config ? gameState.Config->FutureType : eFutureType::Present;
    return IsUsable(player, gameState, context) &&
           (future == eFutureType::Present || future == eFutureType::Random);
}

float HemperoUpgraded::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                               Currency, float, float, float, float) const {
    // A flat score: neither the weights nor the market at the time has any influence.
    return 150.f;
}

Routine HemperoUpgraded::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<AdvancementRef> candidates = Candidates(gameState);
    if (candidates.empty()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent&) {
        return AI::MakeDiscardCommonsDecision(candidates, kDiscardCount, player, me, &context, gameState,
                                              gameController);
    };
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        return std::make_shared<DecisionDiscardCommonsAction>(seat, answer.Ids(), me.Type(), me.ID, context.ID);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        auto prompt = ChooseAmong(seat, AskingCard(player, me, &context), IdsOf(candidates), "ui_discard_cards",
                                  "ui_button_discard");
        // The ids in this prompt belong to Advancements, so the kind has to be set; the other
        // prompts built with ChooseAmong here list cards.
        prompt.Kind = CardChoicePrompt::Items::Advancements;
        prompt.Several = true;
        prompt.MaxSelections = kDiscardCount;
        return PresentTo(std::move(prompt), uiDelegate, intoAction, host, computer);
    });
}

// --- Nepeto -------------------------------------------------------------------------------------

std::vector<AdvancementRef> NepetoStarter::FertileSoilOffer(Player& player, GameState& gameState) {
    // Offers at most one Fertile Soil for each slot position, and only where some field card still
    // has that slot free. With room in the upper and lower slots alone, the offer has two entries
    // at most.
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    CardIndex& cards = gameState.GetCardIndex();
    std::vector<AdvancementRef> out;
    for (eSlot slot : {eSlot::Upper, eSlot::Middle, eSlot::Lower}) {
        const bool room = std::any_of(player.Field.begin(), player.Field.end(), [&](CardRef r) {
            return MiscExtensions::FreeSlotsContains(r.GetCard(cards), slot, false);
        });
        if (!room) continue;
        // The first soil that fits the slot is enough; without the break each further copy in the
        // stock would be offered as a separate choice.
        for (AdvancementRef soil : gameState.Commons.FertileSoils)
            if (soil.GetAdvancement(advs).Slot() == slot) {
                out.push_back(soil);
                break;
            }
    }
    return out;
}

bool NepetoStarter::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    return OwnHarvestTurn(player, gameState) && !gameState.Commons.FertileSoils.empty();
}

float NepetoStarter::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                             Currency, float, float, float MANA, float) const {
    // With MANA 3 this gives 3 + 3 + 5 = 11, and the upgraded form, which adds 20 instead, gives
    // 26.
    return MANA + MANA + 5.f;
}

Routine NepetoStarter::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // Offer decides what can be bought, and NepetoUpgraded defines one that adds market
    // Advancements. The list and the discount go alike to the computer and to the dialog.
    const std::vector<AdvancementRef> offer = Offer(player, gameState);
    co_await AskDirect(
        player, me, host,
        [&](IComputerOpponent&) {
            return AI::MakeObtainDiscountedAdvancementDecision(offer, NepetoDiscount, player, me,
                                                               &context, gameState,
                                                               gameController);
        },
        [&] {
            return uiDelegate.RunObtainDiscountedAdvancementDialog(offer, NepetoDiscount, player,
                                                                   me, context);
        });
}

// Exactly two, not at least two: a third Advancement bought this turn makes it false again. Other
// kinds of purchase are not counted, so two Advancements and a Tarn card still give true.
bool NepetoUpgraded::TwoPurchasesMade(const Player& player) {
    return std::count_if(player.CurrentTurnTransactions.begin(),
                         player.CurrentTurnTransactions.end(), [](const Transaction& t) {
                             return t.PCardType() == Transaction::ePCardType::Advancement;
                         }) == 2;
}

// Finds the market Advancements the seat could still place and pay for this turn, with the
// discount already counted in.
std::vector<AdvancementRef> NepetoUpgraded::FittingMarket(Player& player, GameState& gameState) {
    const AdvancementIndex& advs = gameState.GetAdvancementIndex();
    CardIndex& cards = gameState.GetCardIndex();
    // What is left to spend is the evaluated resources less this turn's purchases: 9 Mana with 6
    // spent leaves 3, to which the discount is then added. Leaving out the purchases would offer
    // Advancements the seat can no longer afford.
    Currency spare = player.GetEvaluatedResources(gameState) -
                     CurrencyExtensions::Sum(player.CurrentTurnTransactions);
    spare.Mana += NepetoDiscount;
    return Present(gameState.Commons.SelectWhere([&](const Commons::Slot& s) {
        if (!s) return false;
        const Advancement& a = s->GetAdvancement(advs);
        // Slot and price are tested on the same card, because a card can alter the cost. A free
        // slot on one card and a low price on another do not make a match.
        return std::any_of(player.Field.begin(), player.Field.end(), [&](CardRef r) {
            const Card& c = r.GetCard(cards);
            return MiscExtensions::FreeSlotsContains(c, a.Slot(), a.Data().Eclipsable()) &&
                   spare.Mana >= c.GetAlteredCost(a.Data().Cost);
        });
    }));
}

// A human needs only a Fertile Soil in stock. A computer seat, or a human once the soils are gone,
// needs two Advancements bought this turn and a market Advancement that fits.
bool NepetoUpgraded::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    if (!OwnHarvestTurn(player, gameState)) return false;
    if (!gameState.Commons.FertileSoils.empty() && IsHumanSeat(player)) return true;
    return TwoPurchasesMade(player) && !FittingMarket(player, gameState).empty();
}

float NepetoUpgraded::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card&,
                                              Currency, float, float, float MANA, float) const {
    return MANA + MANA + 20.f;
}

// The Fertile Soils come first, and the market is appended only after the second purchase; before
// that the offer is the same as the starter's soil list.
std::vector<AdvancementRef> NepetoUpgraded::Offer(Player& player, GameState& gameState) const {
    std::vector<AdvancementRef> offer = FertileSoilOffer(player, gameState);
    if (TwoPurchasesMade(player)) {
        const std::vector<AdvancementRef> market = FittingMarket(player, gameState);
        offer.insert(offer.end(), market.begin(), market.end());
    }
    return offer;
}

}  // namespace Briarmoor::Leaders

// Ties each class to the name the registry knows it by. Guilduin and Hempero have only their
// upgraded forms in this list.
void RegisterBriarmoorLeaderForms(AbilityRegistry& r) {
    using namespace Briarmoor::Leaders;
    r.Register<AshaeStarter>("AshaeStarter");
    r.Register<AshaeUpgraded>("AshaeUpgraded");
    r.Register<CyrillaStarter>("CyrillaStarter");
    r.Register<CyrillaUpgraded>("CyrillaUpgraded");
    r.Register<DioneStarter>("DioneStarter");
    r.Register<DioneUpgraded>("DioneUpgraded");
    r.Register<GinGanStarter>("GinGanStarter");
    r.Register<GinGanUpgraded>("GinGanUpgraded");
    r.Register<GuilduinUpgraded>("GuilduinUpgraded");
    r.Register<HemperoUpgraded>("HemperoUpgraded");
    r.Register<NepetoStarter>("NepetoStarter");
    r.Register<NepetoUpgraded>("NepetoUpgraded");
}

}  // namespace kt
