/*
 * Carries out what a player's amulet does when it is evoked, scores it for the computer, and
 * settles when it turns to its used side. Fixed gains are booked on the player directly, while
 * evocations that need a choice go through AmuletChoice, which asks, checks the logged answer and
 * then queues the turning over as an action of its own. During a replay, or for a seat played by
 * another peer, that action comes from the log or the network instead. One amulet is also offered
 * while its owner commits to spoiling; there the evocation, its answer and its turning over are
 * played in that order before the spoil goes on.
 */
#include "expansions/skyloom/amulet_abilities.h"

#include "controller/actions.h"
#include "rules/contracts/opponent_seam.h"
#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "expansions/choice/choice_protocol.h"
#include "expansions/skyloom/skyloom_support.h"
#include "foundation/collection_ext.h"
#include "rules/ability_benefits.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/advancement.h"
#include "rules/base_tarn_abilities.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"

namespace kt {
namespace Skyloom::Amulets {

namespace {

// Says nothing about the phase: callers that need harvest, or its absence, add that test
// themselves.
bool OwnTurn(const Player& player, const GameState& gameState) {
    return gameState.Turn.PlayerIdx == gameState.SeatOf(player);
}

bool InHarvest(const GameState& gameState) {
    return gameState.Turn.Phase == Turn::ePhase::Harvest;
}

// Books the gain under CardRef::Null, so it is tied to no card. The amulet's state is written
// directly here, whereas evocations with a question leave that to the DecisionManaTokenAction
// queued by AmuletChoice.
Routine Grant(Player& player, Amulet& amulet, IUIDelegate& uiDelegate, GameState& gameState,
              const Currency& gain) {
    player.AddCardResourceModifier(CardRef::Null, gain);
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
    amulet.State = Amulet::AmuletState::Using;
}

// The cost counter comes in as a pointer to member, so one scan serves both Mana and SkySpirit.
// Empty slots are passed over, and the comparison is strict: with above = 1, a tarn card costing 1
// does not count and one costing 2 does.
bool TarnMarketHas(const GameState& gameState, int32_t Currency::*counter, int32_t above) {
    const TarnCardIndex& tarns = gameState.Indices.TarnCards;
    return gameState.TarnCommons.Any([&](const TarnCommons::Slot& s) {
        return s && s->GetTarnCard(tarns).Data().Cost.*counter > above;
    });
}

// The Moon Stone's and Twilight Shard's shared rule once the first tests have passed.
bool ManaWorthConsidering(const Player& player, const GameState& gameState, int32_t tarnManaAbove) {
    if (gameState.Config->FutureType != eFutureType::TarnCards &&
        !player.MaxAdvancementsPurchased())
        return true;
    // Past this line the player has no Advancement purchase left but still has a tarn card
    // purchase. Extra Mana can then pay off only on a tarn card costing more than the caller's
    // threshold, which is 1 for the Moon Stone and 0 for the Twilight Shard.
    if (!player.MaxAdvancementsPurchased() || player.MaxTarnCardsPurchased()) return false;
    return TarnMarketHas(gameState, &Currency::Mana, tarnManaAbove);
}

// The evoked amulets' choice: the chooser's answer stays in the log, and unless it declined,
// the game is replaying or the seat is another peer's, the amulet's turning over follows it.
template <class Computer, class Dialog>
Routine AmuletChoice(Player& player, Amulet& amulet, IAbilityHost& host, GameState& gameState,
                     Computer&& computer, Dialog&& dialog) {
    // Both callables arrive by reference and the coroutine keeps only the references. Callers
    // therefore have to co_await this call directly, so that their locals and the dialog lambda
    // live until it ends.
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, amulet, gameState, gameController)) co_return;
    co_await AskDirect(player, amulet, host, computer, dialog);
    const int32_t seat = gameState.SeatOf(player);
    // The turning over for these cases is already in the log or is sent by the other peer, so
    // queuing one here would add a second.
    if (gameState.Preloading || gameController.IsRemotePlayer(seat)) co_return;
    // Only an answer to this amulet turns it over: a chooser that queued nothing leaves it.
    const auto* answer =
        dynamic_cast<const DecisionResultAction*>(gameController.GetLastAction(1).get());
    // Index 1 is the entry still waiting to be played, index 0 the one just played. The source
    // type is compared along with the ID, so a decision belonging to some other kind of card with
    // the same number is not mistaken for this amulet's.
    if (!answer || answer->SourcePcardType != ePCard::Amulet ||
        answer->SourcePcardID != amulet.ID || gameController.IsLastActionCancelledDecision(1))
        co_return;
    // Queued rather than applied, so that it stands in the log right after the answer. That is
    // where PlayAmuletAnswer and FollowRemotePrompt expect it.
    gameController.EnqueueAction(std::make_shared<DecisionManaTokenAction>(
        seat, eAmuletState::Using, ePCard::Amulet, amulet.ID));
}

}  // namespace

// --- MoonStone, SunBlessing, RootwoodCharm, TwilightShard -------------------------------------

Routine MoonStoneActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    co_await Grant(player, context, uiDelegate, gameState, Currency::Zero.With(&Currency::Mana, 2));
}
float MoonStoneActiveBehaviour::Heuristic(Player&, GameState&, float, float, float MANA,
                                          float) const {
    // The factor matches the 2 Mana granted by Evoke, so the two have to change together.
    return 2.0f * MANA;
}
bool MoonStoneActiveBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                  Currency) const {
    if (!AmuletActiveAbilityBehaviour::IsUsable(player, gameState) || !InHarvest(gameState))
        return false;
    return ManaWorthConsidering(player, gameState, 1);
}

Routine SunBlessingActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    co_await Grant(player, context, uiDelegate, gameState,
                   Currency::Zero.With(&Currency::SkySpirit, 1));
}
float SunBlessingActiveBehaviour::Heuristic(Player&, GameState&, float, float, float,
                                            float SPIRIT) const {
    return SPIRIT;
}
// The spirit is of use to the computer only towards a tarn card: a purchase has to be left, and
// some card in the market has to cost at least one sky spirit, since the threshold of 0 is strict.
bool SunBlessingActiveBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                    Currency) const {
    return AmuletActiveAbilityBehaviour::IsUsable(player, gameState) && InHarvest(gameState) &&
           gameState.Config->FutureType != eFutureType::Advancements &&
           !player.MaxTarnCardsPurchased() && TarnMarketHas(gameState, &Currency::SkySpirit, 0);
}

bool RootwoodCharmActiveBehaviour::IsUsable(Player& player, GameState& gameState) const {
    return OwnTurn(player, gameState) && !InHarvest(gameState) && player.HasSpoiled();
}
Routine RootwoodCharmActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    const int32_t seat = gameState.SeatOf(player);
    context.State = Amulet::AmuletState::Using;
    player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Growth, 1));
    co_await uiDelegate.UpdateCurrency(seat);
    // IsUsable required the player to have spoiled, so a false answer now means that the Growth
    // just added lifted the spoil, and the display has to be told. If one Growth is not enough,
    // the player stays spoiled and the amulet is used up all the same.
    if (!player.HasSpoiled()) co_await uiDelegate.OnPlayerUnspoiled(seat);
}
float RootwoodCharmActiveBehaviour::Heuristic(Player&, GameState&, float, float GROWTH, float,
                                              float) const {
    return GROWTH;
}

// Evoke may leave the amulet active, so its state cannot bar a second evocation in the same turn.
// The record of the current turn's invocations does that instead, which is why the player's
// AmuletRef must be present here.
bool TwilightShardActiveBehaviour::IsUsable(Player& player, GameState& gameState) const {
    return OwnTurn(player, gameState) && InHarvest(gameState) && player.AmuletRef &&
           !player.HasInvoked(*player.AmuletRef);
}
Routine TwilightShardActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    player.AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1));
    co_await uiDelegate.UpdateCurrency(gameState.SeatOf(player));
    // A live game records the invocation whatever its version. Only the replay of a log of version
    // 13 or lower leaves it out, so that the record has no influence on how such a log plays back.
    if (player.AmuletRef && !(gameState.Preloading && host.SaveVersion() <= 13))
        player.CurrentTurnInvocations.Set(*player.AmuletRef, 1);
    // The draw comes from the game's own generator and uses up one number whatever the outcome.
    // Adding or dropping a draw here would shift the later ones and make a replay diverge. A draw
    // of 7 turns the amulet over, a draw of 8 leaves it active.
    if (gameState.Rand.Next() % 2 == 1) context.State = Amulet::AmuletState::Using;
}
float TwilightShardActiveBehaviour::Heuristic(Player&, GameState&, float, float, float MANA,
                                              float) const {
    return 1.5f * MANA;
}
bool TwilightShardActiveBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                      Currency res) const {
    if (!IsUsable(player, gameState)) return false;
    const AdvancementIndex& advs = gameState.Indices.Advancements;
    // The dearest Advancement in the market sets the bar. If it costs 6, a player with 6 Mana can
    // already pay for any of them and gains nothing from one more, while a player with 5 goes on
    // to the shared test. Empty slots count as 0.
    const int32_t highest = gameState.Commons.Max([&](const Commons::Slot& s) {
        return s ? s->GetAdvancement(advs).Data().Cost : 0;
    });
    if (res.Mana >= highest) return false;
    return ManaWorthConsidering(player, gameState, 0);
}

// --- DarksoulEmber ----------------------------------------------------------------------------

std::vector<AdvancementRef> DarksoulEmberActiveBehaviour::Candidates(const Player& player,
                                                                     const GameState& gameState) {
    std::vector<AdvancementRef> out;
    for (CardRef c : player.Field) {
        const Card& card = c.GetCard(gameState.Indices.Cards);
        const auto& refs = card.AdvancementRefs();
        const auto& advs = card.Advancements();
        // The two lists are read in parallel: position i of both must stand for the same
        // Advancement, and the loop stops at the end of the shorter one. What remains is the
        // inactive Advancements that are not leaders, in field order.
        for (std::size_t i = 0; i < refs.size() && i < advs.size(); ++i)
            if (!advs[i]->IsLeader() && !advs[i]->Active) out.push_back(refs[i]);
    }
    return out;
}

bool DarksoulEmberActiveBehaviour::IsUsable(Player& player, GameState& gameState) const {
    return AmuletActiveAbilityBehaviour::IsUsable(player, gameState) && InHarvest(gameState) &&
           !Candidates(player, gameState).empty();
}

Routine DarksoulEmberActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const std::vector<AdvancementRef> candidates = Candidates(player, gameState);
    // IsUsable already asks for a candidate, but the list is built afresh here. An empty one ends
    // the evocation before anything is asked, and the amulet stays as it was.
    if (candidates.empty()) co_return;
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeSleeveAdvancementDecision(candidates, player, context, gameState, host.Controller());
    };
    // The amulet's type and ID travel with the decision because AmuletChoice recognises the answer
    // by them before it turns the amulet over.
    AnswerAction intoAction(host.Controller(), [&](const Answer& answer) {
        return std::make_shared<DecisionSleeveAdvancementAction>(seat, answer.Id(), context.Type(), context.ID);
    });
    co_await AmuletChoice(player, context, host, gameState, computer, [&] {
        auto prompt = ChooseAmong(seat, AskingCard(player, context), IdsOf(candidates),
                                  "ui_title_select_advancement", "ui_common_select");
        // The ids in this prompt belong to Advancements and not to cards, so its kind has to be
        // set before it is shown. The Deepriver Crystal's prompt lists cards and leaves the kind
        // alone.
        prompt.Kind = CardChoicePrompt::Items::Advancements;
        return PresentTo(std::move(prompt), uiDelegate, intoAction, host, computer);
    });
}

float DarksoulEmberActiveBehaviour::Heuristic(Player&, GameState&, float, float, float,
                                              float) const {
    return 5.0f;
}

bool DarksoulEmberActiveBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                      Currency) const {
    if (!IsUsable(player, gameState)) return false;
    // Adds up the same Advancements that Candidates selects, all together. Two inactive ones with
    // one spirit each therefore reach the threshold of 2 below just as a single one with two
    // spirits does.
    Currency s = Currency::Zero;
    for (CardRef c : player.Field)
        for (const Advancement* a : c.GetCard(gameState.Indices.Cards).Advancements())
            if (!a->IsLeader() && !a->Active) s = s + a->Data().Resources;
    // Mana counts only while an Advancement can still be bought with it, but TurnVP is worth
    // having whatever purchases are left.
    if ((s.Mana >= 1 && !player.MaxAdvancementsPurchased()) || s.TurnVP > 0) return true;
    if (gameState.Config->FutureType != eFutureType::Advancements &&
        s.NonWildSpirit() + s.WildSpirit >= 2)
        return !player.MaxTarnCardsPurchased();
    return false;
}

Routine DarksoulEmberUsedBehaviour::OnBeginPlanting(AbilityCall call, Amulet&) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IAbilityHost& host = call.Host;
    // The marker queued below is a log entry, so a replay already has it. For the same reason a
    // remote seat's marker is left to its own peer, unless that player has gone and this peer acts
    // for the seat.
    if (gameState.Preloading) co_return;
    GameController& gameController = host.Controller();
    const int32_t seat = gameState.SeatOf(player);
    if (gameController.IsRemotePlayer(seat) &&
        !gameController.ShouldProcessDisconnectedRemotePlayer(seat))
        co_return;
    gameController.EnqueueAction(std::make_shared<PlantingPushStartMarker>(seat));
}

float DarksoulEmberUsedBehaviour::Heuristic(Player&, GameState&, float, float GROWTH, float,
                                            float) const {
    // Negative, so the used side weighs against its owner by the worth of one Growth.
    return -GROWTH;
}

// --- DeepriverCrystal -------------------------------------------------------------------------

namespace {

std::vector<CardRef> DeepriverCandidates(const Player& player, const GameState& gameState) {
    std::vector<CardRef> out;
    for (CardRef c : player.Field)
        if (!c.GetCard(gameState.Indices.Cards).IsDuplicate()) out.push_back(c);
    return out;
}

// The prompted evocation, its answer and, unless declined, its turning over, each applied at
// once so that the spoil goes on with the amulet already settled.
Routine ApplyPromptedEvoke(GameController& gameController, int32_t amuletId) {
    // The evocation must be the next entry to be played. Playing it runs the amulet's question,
    // which puts the answer in the log if it is not there yet, and only then is there something
    // for PlayAmuletAnswer to play. The order of the two calls is therefore fixed.
    co_await gameController.ProcessActionUrgent();
    co_await PlayAmuletAnswer(gameController, amuletId);
}

// Plays the evocation another peer's player accepted, its answer and the turning over, each
// once it comes. A wait that ends without its entry ends the prompt: either the seat passed to
// this peer, whose computer answered the amulet's question within the evocation just played
// and queued all it queues for a departed seat; or nothing is left to play in.
Routine FollowRemotePrompt(GameController& gameController, int32_t seat, int32_t amuletId) {
    using RemoteWait = GameController::RemoteWait;
    // The wait before this call also ends on a NetNegatedPromptAction, with which the other player
    // refuses the prompt. The next entry is then no evocation, and there is nothing to follow.
    if (!dynamic_cast<const EvokeAmuletAction*>(gameController.GetLastAction(1).get())) co_return;
    co_await gameController.ProcessActionUrgent();
    RemoteWait outcome{};
    // The test names the seat, the kind of decision and the amulet, so that an unrelated entry
    // from the same peer is not played as the answer.
    co_await gameController.WaitForNextRemoteAnswer(
        seat,
        [seat, amuletId](const IGameAction& a) {
            const auto* d = dynamic_cast<const DecisionDeepriverCrystalAction*>(&a);
            return d && d->PlayerIdx == seat && d->SourcePcardType == ePCard::Amulet &&
                   d->SourcePcardID == amuletId;
        },
        1, outcome);
    if (outcome != RemoteWait::Answered) co_return;
    co_await gameController.ProcessActionUrgent();
    // After a declined answer the other peer queues no turning over, so a second wait would be for
    // an entry that is not coming.
    if (gameController.IsLastActionCancelledDecision(0)) co_return;
    co_await gameController.WaitForNextRemoteAnswer(
        seat,
        [seat, amuletId](const IGameAction& a) { return IsAmuletTurnOf(a, seat, amuletId); }, 1,
        outcome);
    if (outcome == RemoteWait::Answered) co_await gameController.ProcessActionUrgent();
}

}  // namespace

bool DeepriverCrystalActiveBehaviour::IsUsable(Player& player, GameState& gameState) const {
    return OwnTurn(player, gameState) && InHarvest(gameState);
}

bool DeepriverCrystalActiveBehaviour::IsWorthConsidering(Player&, GameState&, Currency) const {
    // Keeps the computer from choosing this amulet for itself during harvest. For a computer's
    // seat the evocation comes from OnCommitToSpoiling, which does not ask this method.
    return false;
}

float DeepriverCrystalActiveBehaviour::Heuristic(Player&, GameState&, float, float GROWTH, float,
                                                 float) const {
    return GROWTH;
}

Routine DeepriverCrystalActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const std::vector<CardRef> candidates = DeepriverCandidates(player, gameState);
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeDeepriverCrystalDecision(candidates, player, context, gameState, host.Controller());
    };
    AnswerAction intoAction(host.Controller(), [&](const Answer& answer) {
        return std::make_shared<DecisionDeepriverCrystalAction>(seat, answer.Id(), context.Type(), context.ID);
    });
    co_await AmuletChoice(player, context, host, gameState, computer, [&] {
        return PresentTo(ChooseAmong(seat, AskingCard(player, context), IdsOf(candidates),
                                     "amulet_name_DeepriverCrystal", "ui_button_put_in_deck"),
                         uiDelegate, intoAction, host, computer);
    });
}

// Who decides for the seat determines the path. A replay follows the log, a remote player is
// followed over the network, a local person is asked yes or no, and a computer evokes without
// being asked. The last two meet at the end, where the evocation is queued and played at once.
Routine DeepriverCrystalActiveBehaviour::OnCommitToSpoiling(AbilityCall call,
                                                            Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // Games below save version 16 pass over the prompt, live or replayed, so neither the evocation
    // nor a refusal is expected in their logs.
    if (host.SaveVersion() < 16) co_return;
    GameController& gameController = host.Controller();
    const int32_t seat = gameState.SeatOf(player);
    const int32_t amuletId = context.ID;
    // In a replay the log decides. Only an evocation marked as prompted belongs to this moment. An
    // ordinary one that happens to come next must be left for its own turn, or it would be played
    // in the middle of the spoil.
    if (gameState.Preloading) {
        const auto* evoke =
            dynamic_cast<const EvokeAmuletAction*>(gameController.GetLastAction(1).get());
        if (evoke && evoke->Prompted) co_await ApplyPromptedEvoke(gameController, amuletId);
        co_return;
    }
    // True when this peer's computer acts for the seat, either as its regular player or in place
    // of one who has left. The value is set again after the wait below, because the seat can
    // change hands while this peer is waiting.
    bool computerHere =
        gameController.IsLocalAI(seat) || gameController.ShouldProcessDisconnectedRemotePlayer(seat);
    if (gameController.IsRemotePlayer(seat) && !computerHere) {
        using RemoteWait = GameController::RemoteWait;
        RemoteWait outcome{};
        co_await gameController.WaitForNextRemoteAnswer(
            seat,
            [seat](const IGameAction& a) {
                // A refusal has to end the wait as well as an evocation does. Without it, this
                // peer could not tell a player who said no from one who is still thinking.
                if (dynamic_cast<const NetNegatedPromptAction*>(&a)) return a.PlayerIdx == seat;
                const auto* e = dynamic_cast<const EvokeAmuletAction*>(&a);
                return e && e->Prompted && e->PlayerIdx == seat;
            },
            1, outcome);
        // Skipped: the peer now playing the departed seat did not prompt it either.
        if (outcome == RemoteWait::Gone || outcome == RemoteWait::Skipped) co_return;
        // The seat passed to this peer before its player answered the prompt: its computer
        // evokes, below, as for a departed seat this peer stands in for.
        computerHere = outcome == RemoteWait::AnswerHere;
        if (!computerHere) {
            co_await FollowRemotePrompt(gameController, seat, amuletId);
            co_return;
        }
    }
    if (gameController.IsLocalHuman(player) && player.Config &&
        player.Config->Type != ePlayerType::AI) {
        if (player.Field.empty()) co_return;
        Answer answer;
        co_await uiDelegate.Present(YesOrNo(seat, "amulet_name_DeepriverCrystal", "ui_deepriver_crystal_msg"), answer);
        if (!answer.Yes()) {
            // Only a network game sends the refusal, since it is the other peers that wait for it
            // in this same method.
            if (gameState.Config && gameState.Config->GameType == eGameType::Network)
                gameController.EnqueueAction(std::make_shared<NetNegatedPromptAction>(seat));
            co_return;
        }
    } else if (!computerHere) {
        co_return;
    }
    // The last argument marks the evocation as prompted, which is how the replay branch and the
    // remote wait above recognise it. It goes into the log for people and computers alike, and is
    // then played immediately rather than after the spoil.
    gameController.EnqueueAction(std::make_shared<EvokeAmuletAction>(seat, amuletId, true));
    co_await ApplyPromptedEvoke(gameController, amuletId);
}

// --- SummonerStone ----------------------------------------------------------------------------

bool SummonerStoneActiveBehaviour::IsUsable(Player& player, GameState& gameState) const {
    // An empty deck is no obstacle as long as the discard pile can be shuffled into it, so the
    // amulet is barred only when both are empty.
    return OwnTurn(player, gameState) && InHarvest(gameState) &&
           !(player.Deck.empty() && player.Discard.empty());
}

bool SummonerStoneActiveBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                      Currency) const {
    const eFutureType f = gameState.Config->FutureType;
    return IsUsable(player, gameState) &&
           (f == eFutureType::Present || f == eFutureType::Random);
}

Routine SummonerStoneActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const int32_t seat = gameState.SeatOf(player);
    // Reading back() on an empty deck would be undefined behaviour, so the discard pile has to be
    // shuffled in first. If that is empty too, the evocation ends and the amulet is not turned
    // over.
    if (player.Deck.empty()) {
        if (player.Discard.empty()) co_return;
        co_await Reshuffle(player, uiDelegate, gameState, "Shuffling SummonerStone:Evoke");
    }
    const CardRef card = player.Deck.back();
    player.Deck.pop_back();
    // Save versions above 25 add the card as latent and then run its step for entering harvest;
    // versions up to 25 do neither. Both uses of this flag have to stay in agreement. The step
    // comes last so that the card is already in the field when it runs.
    const bool latent = host.SaveVersion() > 25;
    player.AddToFieldInHarvest(card, gameState, latent);
    co_await uiDelegate.PushToFieldFromDeck(seat, card);
    if (latent)
        co_await card.GetCard(gameState.Indices.Cards)
            .OnEnterHarvestPhase(player, uiDelegate, gameState, host, -1);
    context.State = Amulet::AmuletState::Using;
}

// Covers the deck, the field, the discard pile and the card on deck, which is held apart from the
// deck and may be absent. Each card's modifier is counted once as an amount and is also passed to
// the harvest bonuses, since these are worked out from it.
Currency SummonerStoneActiveBehaviour::CalculateTotalCardResources(Player& player,
                                                                   GameState& gameState) {
    Currency total = Currency::Zero;
    std::vector<CardRef> cards(player.Deck.begin(), player.Deck.end());
    cards.insert(cards.end(), player.Field.begin(), player.Field.end());
    cards.insert(cards.end(), player.Discard.begin(), player.Discard.end());
    if (player.OnDeck) cards.push_back(*player.OnDeck);
    for (CardRef c : cards) {
        const Card& card = c.GetCard(gameState.Indices.Cards);
        const Currency mod = player.GetCardResourceModifier(c);
        total = total + card.Resources() + mod +
                card.GetOnHarvestBonuses(mod, player.Field, player, gameState);
    }
    return total;
}

float SummonerStoneActiveBehaviour::Heuristic(Player& player, GameState& gameState, float VP,
                                              float GROWTH, float MANA, float SPIRIT) const {
    const Currency t = CalculateTotalCardResources(player, gameState);
    const float spirits = static_cast<float>(t.NonWildSpirit() + t.WildSpirit);
    // Net Decay pulls the GROWTH share below one, and net Growth lifts it above. Spirits count
    // twice, at full weight for SPIRIT and at 0.6 as Mana. With totals of 10 TurnVP, 8 Decay, 3
    // Growth, 20 Mana and 5 spirits, the score is 0.5 VP + 0.75 GROWTH + 1.15 MANA + 0.25 SPIRIT.
    const float a = static_cast<float>(t.TurnVP) / 20.0f * VP +
                    (1.0f - static_cast<float>(t.Decay - t.Growth) / 20.0f) * GROWTH;
    const float b = (static_cast<float>(t.Mana) + spirits * 0.6f) / 20.0f * MANA;
    return spirits / 20.0f * SPIRIT + (a + b);
}

// --- WildfireEmber ----------------------------------------------------------------------------

float WildfireEmberActiveBehaviour::CardGuardianFlagsHeuristic(const Advancement& advancement,
                                                               const Currency& res, float VP,
                                                               float GROWTH, float MANA,
                                                               float SPIRIT) {
    const auto flags = static_cast<int32_t>(advancement.Data().AbilityBenefits);
    // Without bit 512 an Advancement scores nothing. The switch below then compares the whole
    // value and not single bits: 514 is 512 + 2 and has a case, while 518 is 512 + 2 + 4 and falls
    // through to the default.
    if ((flags & 512) == 0) return 0.0f;
    // The amulet adds two Guardians. A card with 1 or 2 ends on 3 or 4 and so crosses the three
    // that some Advancements ask for. A card with none stops at 2, and one with 3 is there without
    // help.
    const bool fewGuardians = res.Guardian == 1 || res.Guardian == 2;
    switch (flags) {
        case 512: return 0.0f;
        case 514: return GROWTH;
        case 516: return 2.0f * MANA;
        case 520: return 2.0f * VP;
        case 521: return 4.0f * VP;
        case 528: return fewGuardians ? 4.0f * VP : 0.0f;
        case 544:
        case 576:
        case 640: return 2.0f * SPIRIT;
        case 736: return fewGuardians ? 3.0f * SPIRIT : 0.0f;
        case 2560: return 2.0f * (GROWTH + MANA + VP);
        default:
            // A new combination that contains bit 512 needs a case of its own; until it has one,
            // it scores zero and logs this warning each time it is met.
            Log::Warning("Irregular flags on " + advancement.Data().Name);
            return 0.0f;
    }
}

float WildfireEmberActiveBehaviour::GuardianScore(Player& player, GameState& gameState, float VP,
                                                  float GROWTH, float MANA, float SPIRIT) {
    // Shared by the active and the used side, so both judge the cards alike. Harvest bonuses are
    // worked out with a zero modifier, so temporary modifiers do not count here, unlike in the
    // Summoner Stone's total.
    float s = 0.0f;
    for (CardRef c : AllOwnedCards(player)) {
        const Card& card = c.GetCard(gameState.Indices.Cards);
        const Currency res =
            card.Resources() + card.GetOnHarvestBonuses(Currency::Zero, player.Field, player, gameState);
        for (const Advancement* a : card.Advancements())
            s += CardGuardianFlagsHeuristic(*a, res, VP, GROWTH, MANA, SPIRIT);
    }
    return s;
}

std::vector<CardRef> WildfireEmberActiveBehaviour::Candidates(Player& player,
                                                              GameState& gameState,
                                                              const Amulet& amulet) {
    // Starts from the target cards that AshfoldOfEnts allows and keeps those it finds in need of a
    // Guardian. The result may be empty, and the evocation then still offers the Mana.
    std::vector<CardRef> out;
    for (CardRef c : TarnCards::AshfoldOfEnts::FindSelectableTargetCards(player, gameState, amulet))
        if (TarnCards::AshfoldOfEnts::NeedsGuardian(c, gameState)) out.push_back(c);
    return out;
}

namespace {

// "Gain one Mana or two Guardians?" of the person answering: no (when a card could take them)
// asks which card, with its own computer answer should the card be left to the computer.
Routine ManaOrGuardedCard(Player& player, Amulet& context, IUIDelegate& ui, IAbilityHost& host,
                          const std::vector<CardRef>& candidates, const Currency& mana, const Currency& guardians,
                          FunctionRef<Routine(IComputerOpponent&)> computer,
                          FunctionRef<Routine(IComputerOpponent&)> cardComputer) {
    const int32_t seat = player.Seat();
    bool pickCard = false;  // the answer was no, with a card to guard
    AnswerAction gainOrPick(host.Controller(), [&](const Answer& answer) -> std::vector<ActionPtr> {
        // A no with a card to guard returns no action, so nothing is logged until the card has
        // been picked. A yes, or a no without candidates, is settled as a resource choice straight
        // away. An answer that was not given does not open the second question.
        pickCard = answer.State == Answer::Is::Given && !answer.Yes() && !candidates.empty();
        if (pickCard) return {};
        return {ResourceChoiceAction(seat, context, context, answer, mana, Currency::Zero)};
    });
    // With no card to take the Guardians, the prompt shows nothing as the alternative to the Mana,
    // rather than a gain that could not be placed.
    const Currency no = candidates.empty() ? Currency::Zero : guardians;
    co_await PresentTo(ResourceChoicePrompt(player, context, context, mana, no), ui, gainOrPick, host, computer);
    if (!pickCard) co_return;
    AnswerAction guarded(host.Controller(), [&](const Answer& answer) {
        return ModifiedCard(seat, context, answer, candidates, [&](CardRef) { return guardians; });
    });
    co_await PresentTo(ChooseAmong(seat, AskingCard(player, context), IdsOf(candidates), "ui_modify_card",
                                   "ui_button_apply"),
                       ui, guarded, host, cardComputer);
}

}  // namespace

Routine WildfireEmberActiveBehaviour::Evoke(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    const std::vector<CardRef> candidates = Candidates(player, gameState, context);
    const Currency mana = Currency::Zero.With(&Currency::Mana, 1);
    const Currency guardians = Currency::Zero.With(&Currency::Guardian, 2);
    // Settles both questions in one decision, Mana or a card for the Guardians. The next callable
    // is for the case where only the card is still open, because the Mana has already been
    // refused.
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeResourceChoiceOrResourceModCardsDecision(candidates, player, mana, guardians, context, nullptr,
                                                               gameState, host.Controller());
    };
    auto cardComputer = [&](IComputerOpponent& ai) {
        return ai.MakeResourceModCardsDecision(candidates, player, guardians, context, gameState, host.Controller());
    };
    co_await AmuletChoice(player, context, host, gameState, computer, [&] {
        return ManaOrGuardedCard(player, context, uiDelegate, host, candidates, mana, guardians, computer,
                                 cardComputer);
    });
}

float WildfireEmberActiveBehaviour::Heuristic(Player& player, GameState& gameState, float VP,
                                              float GROWTH, float MANA, float SPIRIT) const {
    const float s = GuardianScore(player, gameState, VP, GROWTH, MANA, SPIRIT);
    // Halving gives the mean of the two options, one Mana and two Guardians. With MANA = 1 and s =
    // 10 this is (1 + 1) * 0.5 = 1.
    return (MANA + 2.0f * s / 20.0f) * 0.5f;
}

bool WildfireEmberActiveBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                      Currency) const {
    const eFutureType f = gameState.Config->FutureType;
    return IsUsable(player, gameState) && InHarvest(gameState) &&
           (f == eFutureType::Present || f == eFutureType::Random);
}

Routine WildfireEmberUsedBehaviour::OnEndHarvestPhase(AbilityCall call, Amulet& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // Turning the amulet back is offered only when more than 2 Mana are left over: a surplus of 3
    // brings up the question, a surplus of 2 does not.
    if (Surplus(player, gameState).Mana <= 2) co_return;
    // The offer makes sense only from the used side. With the amulet already active there is
    // nothing to turn back, so the call is logged and ends before anyone is asked.
    if (context.State == Amulet::AmuletState::Active) {
        Log::Error("Used Behaviour invoked when Amulet is Active");
        co_return;
    }
    GameController& gameController = host.Controller();
    const int32_t seat = gameState.SeatOf(player);
    co_await AskForChoice(
        player, context, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeFlipManaTokenDecision(player, context, gameState, gameController);
        },
        [&] { return uiDelegate.RunFlipManaTokenDialog(player, context); });
    // Reads index 0, the entry just played, where AmuletChoice reads index 1 after AskDirect. The
    // two ways of asking leave the answer at different places in the log, so the indices cannot be
    // swapped.
    const auto* answer =
        dynamic_cast<const DecisionManaTokenAction*>(gameController.GetLastAction(0).get());
    if (!answer || answer->NewState != eAmuletState::Active) co_return;
    // Reached only if the answer turned the amulet back to Active; a refusal or a missing answer
    // leaves the player's Mana alone. The amount is entered as a transaction of the current turn,
    // not as a resource modifier like the gains above.
    player.CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, kBuyBack),
                                                Transaction::ePCardType::AbilityInvokation);
    co_await uiDelegate.UpdateCurrency(seat);
}

float WildfireEmberUsedBehaviour::Heuristic(Player& player, GameState& gameState, float VP,
                                            float GROWTH, float MANA, float SPIRIT) const {
    const float s =
        WildfireEmberActiveBehaviour::GuardianScore(player, gameState, VP, GROWTH, MANA, SPIRIT);
    // The active side's score less 3 Mana, so the two formulas have to change together. With MANA
    // = 1 and s = 10 it is 1 - 3 = -2.
    return (MANA + 2.0f * s / 20.0f) * 0.5f - 3.0f * MANA;
}

}  // namespace Skyloom::Amulets

namespace Skyloom {

// Matches the seat and the amulet but not the new state, which PlayAmuletAnswer checks for itself.
bool IsAmuletTurnOf(const IGameAction& action, int32_t seat, int32_t amuletId) {
    const auto* d = dynamic_cast<const DecisionManaTokenAction*>(&action);
    return d && d->PlayerIdx == seat && d->SourcePcardID == amuletId;
}

Routine PlayAmuletAnswer(GameController& gameController, int32_t amuletId) {
    // Accepts null, for which the cast gives null and the test is false, so a log with no next
    // entry counts as having no answer.
    auto ofAmulet = [&](const IGameAction* a) {
        const auto* d = dynamic_cast<const DecisionResultAction*>(a);
        return d && d->SourcePcardType == ePCard::Amulet && d->SourcePcardID == amuletId;
    };
    // A chooser that queued nothing leaves nothing to play.
    if (!ofAmulet(gameController.GetLastAction(1).get())) co_return;
    co_await gameController.ProcessActionUrgent();
    if (gameController.IsLastActionCancelledDecision(0)) co_return;
    // Playing the answer has moved it to index 0, so the turning over, if there is one, now stands
    // at index 1.
    const auto* turn =
        dynamic_cast<const DecisionManaTokenAction*>(gameController.GetLastAction(1).get());
    // The new state is checked because the same kind of action also turns an amulet back to Active
    // at the end of harvest. Such an entry is not part of this answer and is left for its own
    // time.
    if (turn && ofAmulet(turn) && turn->NewState == eAmuletState::Using)
        co_await gameController.ProcessActionUrgent();
}

}  // namespace Skyloom

// The active and the used side of an amulet are separate behaviours and need an entry each. The
// key is plain text, so renaming a class does not change it, and the compiler does not notice if
// the two drift apart.
void RegisterSkyloomAmuletAbilities(AbilityRegistry& r) {
    using namespace Skyloom::Amulets;
    r.Register<MoonStoneActiveBehaviour>("MoonStoneActiveBehaviour");
    r.Register<SunBlessingActiveBehaviour>("SunBlessingActiveBehaviour");
    r.Register<RootwoodCharmActiveBehaviour>("RootwoodCharmActiveBehaviour");
    r.Register<TwilightShardActiveBehaviour>("TwilightShardActiveBehaviour");
    r.Register<DarksoulEmberActiveBehaviour>("DarksoulEmberActiveBehaviour");
    r.Register<DarksoulEmberUsedBehaviour>("DarksoulEmberUsedBehaviour");
    r.Register<DeepriverCrystalActiveBehaviour>("DeepriverCrystalActiveBehaviour");
    r.Register<SummonerStoneActiveBehaviour>("SummonerStoneActiveBehaviour");
    r.Register<WildfireEmberActiveBehaviour>("WildfireEmberActiveBehaviour");
    r.Register<WildfireEmberUsedBehaviour>("WildfireEmberUsedBehaviour");
}

}  // namespace kt
