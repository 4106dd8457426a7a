/*
 * Implements advancement abilities of three kinds: yield hooks that return only the extra Currency
 * they grant, routines that ask the owner or change the player, and heuristics that weigh a card
 * for the computer opponent. EntGuard calls the yield hooks of the other abilities on its card
 * twice and subtracts, so those hooks have to be free of side effects. MossTroll depends most on
 * order: its two entry points divide the saved games between them and meet in Pay, which settles
 * the amulet prompt, then the bonus, then the discard. Questions go through AskDirect and end as
 * actions on the controller's log. The registration function at the end ties each class to its
 * string key.
 */
#include "expansions/skyloom/advancement_abilities.h"

#include <algorithm>
#include <bit>

#include "controller/actions.h"
#include "rules/contracts/opponent_seam.h"
#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "engine/log.h"
#include "expansions/choice/choice_protocol.h"
#include "expansions/skyloom/amulet_abilities.h"
#include "expansions/skyloom/skyloom_support.h"
#include "foundation/collection_ext.h"
#include "rules/ability_host.h"
#include "rules/ability_registry.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/save_versions.h"
#include "rules/tarn_card.h"
#include "rules/events/game_events.h"
#include "rules/contracts/ui_delegate.h"
#include "expansions/choice/answer_action.h"
#include "rules/prompts/ask.h"

namespace kt {
namespace Skyloom::Advancements {

namespace {

// Each set bit of FreeSlots is one free slot, so binary 101 gives 2. The cast is needed because
// std::popcount accepts unsigned types only.
int32_t FreeSlotCount(const Card& cc) {
    return std::popcount(static_cast<uint32_t>(cc.FreeSlots));
}

}  // namespace

// Weighs a yield with the caller's four factors. With Decay 3 and Growth 1 the growth part is
// GROWTH * (1 - 2/20) = 0.9 * GROWTH. With Mana 2 and five spirits the mana part is MANA * (2 + 3)
// / 20 = 0.25 * MANA, and the spirit part adds 0.25 * SPIRIT, so spirits count in both.
float YieldScore(const Currency& res, const GameState& gameState, float VP, float GROWTH,
                 float MANA, float SPIRIT) {
    const float spirits = static_cast<float>(res.NonWildSpirit() + res.WildSpirit);
    // A game without a config counts as having no tokens, which drops the victory point part
    // instead of dividing by zero.
    const int32_t tokens = gameState.Config ? gameState.Config->VPTokenCount : 0;
    const float vp = tokens > 0 ? VP * static_cast<float>(res.TurnVP) / static_cast<float>(tokens)
                                : 0.0f;
    return vp + GROWTH * (1.0f - static_cast<float>(res.Decay - res.Growth) / 20.0f) +
           MANA * (static_cast<float>(res.Mana) + 0.6f * spirits) / 20.0f +
           SPIRIT * spirits / 20.0f;
}

// --- ArgentOwl --------------------------------------------------------------------------------

bool ArgentOwl::ShouldDiscard(Player& player, const Card&) const {
    // True up to a spoilage of 3, false from 4 on.
    return player.EvaluateSpoilage() < 4;
}

float ArgentOwl::CalculateFlagsHeuristic(Player&, GameState& gameState, AdvancementRef,
                                         const Card&, Currency res, float VP, float GROWTH,
                                         float MANA, float SPIRIT) const {
    return YieldScore(res, gameState, VP, GROWTH, MANA, SPIRIT);
}

// --- DawnfireDragon ---------------------------------------------------------------------------

Currency DawnfireDragon::GetYieldModifier(Currency, Player& player, GameState& gameState) const {
    // Counts advancements, not cards: a card carrying two of level 3 adds 2. The Active flag plays
    // no part here, unlike in EntGuard.
    int32_t n = 0;
    for (CardRef c : AllOwnedCards(player))
        for (const Advancement* a : c.GetCard(gameState.Indices.Cards).Advancements())
            if (a->Data().Level == 3) ++n;
    return Currency::Zero.With(&Currency::FinalVP, n);
}

// --- EntGuard ---------------------------------------------------------------------------------

Currency EntGuard::GetYieldModifier(const Card& card) {
    int32_t n = 0;
    // An inactive advancement gives no guardian, whatever its level. Three active ones of level 1
    // give Guardian 3.
    for (const Advancement* a : card.Advancements())
        if (a->Active && a->Data().Level == 1) ++n;
    return Currency::Zero.With(&Currency::Guardian, n);
}

namespace {

// What the card's other abilities gain from Ent Guard's guardians: each one's hook with the
// boosted yield less the same hook with the plain one.
template <class Hook>
Currency EntGuardGain(const EntGuard& self, const IPhysicalCard& context, Currency cardYield,
                      const Advancement& source, bool sameSourceIsOwn, Exclusions exclusions,
                      Hook&& hook) {
    // Only a Card has a list of abilities to run again, so another kind of context gains nothing.
    const Card* card = dynamic_cast<const Card*>(&context);
    if (!card) return Currency::Zero;
    // Example at the end of the game: a card yield with Guardian 1 and two active level 1
    // advancements is boosted to 3. Pridelord then returns 4 points for the boosted yield and 0
    // for the plain one, so the gain is 4.
    const Currency boosted = cardYield + EntGuard::GetYieldModifier(*card);
    Currency withBoost = Currency::Zero, plain = Currency::Zero;
    const auto& abilities = card->AllAbilities();
    const auto& sources = card->AllAbilitiesSources();
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        const AdvancementAbilityBehaviour* a = abilities[i];
        // The two lists are matched by position. An ability without a source at its index is
        // skipped, as the hooks take the source by reference.
        const Advancement* from = i < sources.size() ? sources[i] : nullptr;
        if (!a || !from) continue;
        // The ability's own entry is left out, because calling its hook from here would lead
        // straight back. The flag decides how that entry is recognised: by the advancement it came
        // from, or by the behaviour object, which leaves out every entry sharing that object.
        if (sameSourceIsOwn ? from == &source : a == &self) continue;
        if (std::find(exclusions.begin(), exclusions.end(), from->Key()) != exclusions.end())
            continue;
        // Both calls get the same index and source, so the boosted guardians are the only thing
        // that can make the two sums differ.
        withBoost = withBoost + hook(*a, boosted, static_cast<int32_t>(i), *from);
        plain = plain + hook(*a, cardYield, static_cast<int32_t>(i), *from);
    }
    // The guardians themselves are not part of the result, only what the other hooks make of them.
    // An ability that ignores Guardian cancels out.
    return withBoost - plain;
}

}  // namespace

Currency EntGuard::WhenOnDeck(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t, const Advancement& source) const {
    return EntGuardGain(*this, context, cardYield, source, true, {},
                        [&](const AdvancementAbilityBehaviour& a, Currency y, int32_t idx,
                            const Advancement& from) {
                            return a.WhenOnDeck(y, player, gameState, context, idx, from);
                        });
}

// The exclusions are used twice: EntGuardGain skips the listed keys, and each hook receives the
// same list so that it can respect it in turn.
Currency EntGuard::WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                               GameState& gameState, const IPhysicalCard& context, int32_t,
                               const Advancement& source, Exclusions exclusions) const {
    return EntGuardGain(*this, context, cardYield, source, false, exclusions,
                        [&](const AdvancementAbilityBehaviour& a, Currency y, int32_t idx,
                            const Advancement& from) {
                            return a.WhenInField(y, field, player, gameState, context, idx, from,
                                                 exclusions);
                        });
}

Currency EntGuard::OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                             GameState& gameState, const IPhysicalCard& context, int32_t,
                             const Advancement& source, Exclusions exclusions) const {
    return EntGuardGain(*this, context, cardYield, source, false, exclusions,
                        [&](const AdvancementAbilityBehaviour& a, Currency y, int32_t idx,
                            const Advancement& from) {
                            return a.OnHarvest(y, field, player, gameState, context, idx, from,
                                               exclusions);
                        });
}

// The end-of-game hook takes neither an index nor exclusions, so the index is dropped and the list
// is empty.
Currency EntGuard::AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                               const IPhysicalCard& context, const Advancement& source) const {
    return EntGuardGain(*this, context, cardYield, source, false, {},
                        [&](const AdvancementAbilityBehaviour& a, Currency y, int32_t,
                            const Advancement& from) {
                            return a.AtEndOfGame(y, player, gameState, context, from);
                        });
}

// --- GaiasKin ---------------------------------------------------------------------------------

int32_t GaiasKin::YieldFor(int32_t b) {
    // The scale rises in steps of two blank cards: 2 blanks give 2, 3 give 3, 5 give 6 and 7 give
    // 13. Zero or a negative count gives nothing.
    if (b <= 0) return 0;
    if (b <= 2) return 2;
    if (b <= 4) return 3;
    if (b <= 6) return 6;
    return 13;  // 7 or 8, and more: the scale ends at eight
}

Currency GaiasKin::GetYieldModifier(Currency, Player& player, GameState& gameState) const {
    const int32_t blank = CountBlank(AllOwnedCards(player), gameState);
    // Only the real game warns, so look-ahead copies evaluating the same cards do not fill the
    // log. The count is not corrected: nine blanks still score 13.
    if (blank > 8 && gameState.RealityIndex == 0 && gameState.Config &&
        gameState.Config->LoggingEnabled())
        Log::Warning("Player has more than 8 blank cards");
    return Currency::Zero.With(&Currency::FinalVP, YieldFor(blank));
}

// --- Magpie -----------------------------------------------------------------------------------

bool Magpie::IsUsable(Player& player, GameState& gameState, IPhysicalCardRef) const {
    // The discard pile must hold something, or the prompt would have no card to offer.
    return gameState.Turn.PlayerIdx == gameState.SeatOf(player) &&
           gameState.Turn.Phase == Turn::ePhase::Harvest && !player.Discard.empty();
}

bool Magpie::IsWorthConsidering(Player& player, GameState& gameState, Currency res,
                                IPhysicalCardRef context, bool) const {
    // IsUsable comes first so that the purchase evaluations are skipped when the ability cannot be
    // used anyway. Magpie is considered only when neither an advancement nor a Tarn card can be
    // bought, and not in a look-ahead copy.
    return IsUsable(player, gameState, context) &&
           player.EvaluatePurchasableAdvancements(gameState).empty() &&
           player.EvaluatePurchasableTarnCards(gameState, res).empty() &&
           gameState.RealityIndex == 0;
}

float Magpie::CalculateFlagsHeuristic(Player&, GameState& gameState, AdvancementRef, const Card&,
                                      Currency res, float VP, float GROWTH, float MANA,
                                      float SPIRIT) const {
    return YieldScore(res, gameState, VP, GROWTH, MANA, SPIRIT);
}

// Asks which discarded cards go to the deck. Nothing is moved here: the chosen IDs travel in a
// DecisionPutInDeckAction, and the move is left to that action.
Routine Magpie::Invoke(AbilityCall call, Advancement& me, IPhysicalCard& context) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    // A copy, not a reference: the callbacks use it while the routine is suspended, and the
    // offered cards must stay the same even if the pile changes meanwhile.
    const std::vector<CardRef> cards = player.Discard;
    const int32_t seat = gameState.SeatOf(player);
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeCardsToDeckDecision(cards, player, me, &context, gameState, gameController);
    };
    AnswerAction intoAction(gameController, [&](const Answer& answer) {
        // The context's ID is passed on only when it belongs to a Card; an ID of another kind of
        // card would be read as the wrong thing, so kNullCardId stands for "no card".
        return std::make_shared<DecisionPutInDeckAction>(seat, answer.Ids(), me.Type(), me.ID,
                                                         context.Type() == ePCard::Card ? context.ID : kNullCardId);
    });
    co_await AskDirect(player, me, host, computer, [&] {
        auto prompt = ChooseAmong(seat, AskingCard(player, me, &context), IdsOf(cards), "ui_button_put_in_deck",
                                  "ui_button_put_in_deck");
        // The whole pile may be chosen at once: with five discarded cards the limit is 5.
        prompt.Several = true;
        prompt.MaxSelections = static_cast<int32_t>(cards.size());
        return PresentTo(std::move(prompt), uiDelegate, intoAction, host, computer);
    });
}

// --- MossTroll --------------------------------------------------------------------------------

bool MossTroll::IsFirstCopy(const IPhysicalCard& context, const Card& card) const {
    // Bonus already multiplies by the number of copies, so just one copy may pay. With abilities
    // X, MossTroll, MossTroll from sources a, b, c, the first MossTroll is at 1: b is at 1 and
    // passes, c is at 2 and fails. A context that is not an advancement passes without a search.
    const auto* adv = dynamic_cast<const Advancement*>(&context);
    if (!adv) return true;
    const auto& abilities = card.AllAbilities();
    const auto& sources = card.AllAbilitiesSources();
    std::size_t mine = abilities.size(), his = sources.size();
    for (std::size_t i = 0; i < abilities.size(); ++i)
        if (abilities[i] == this) { mine = i; break; }
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i] == adv) { his = i; break; }
    return !(mine < his);
}

Currency MossTroll::Bonus(Player& player, CardRef cr, const Card& card,
                          GameState& gameState) const {
    const Currency mod = player.GetCardResourceModifier(cr);
    // Guardians come from three places: the card's own resources, its on-deck bonuses and the
    // modifier put on this card. The modifier is also handed to the on-deck hooks, so they can
    // react to it.
    const int32_t guardians = card.Resources().Guardian +
                              card.GetOnDeckBonuses(mod, player, gameState).Guardian + mod.Guardian;
    const auto copies = static_cast<int32_t>(
        std::count(card.AllAbilities().begin(), card.AllAbilities().end(), this));
    // Each copy pays two points per guardian: two copies with three guardians make 2 * 2 * 3 = 12.
    const Currency bonus = Currency::Zero.With(&Currency::TurnVP, copies * 2 * guardians);
    // The card's spoil modifier is worked out from the bonus and added on top of it; it does not
    // replace it.
    return bonus + card.GetOnSpoilBonusModifier(bonus);
}

Routine MossTroll::ApplyBonus(Player& player, int32_t playerIdx, CardRef cr, const Card& card,
                              GameState& gameState, IUIDelegate& uiDelegate) const {
    const Currency bonus = Bonus(player, cr, card, gameState);
    // The total is raised before the interface is refreshed, so that the refresh can show the new
    // value.
    player.VPTokens += bonus.TurnVP;
    co_await uiDelegate.ForceUpdatePassiveResources(playerIdx, false);
    co_await Choice::RaiseInRealGame(
        gameState, std::make_shared<MossTrollBonusEvent>(playerIdx, bonus.TurnVP));
}

// Offers the amulet before the bonus is paid, along one of three paths: a remote owner's answer is
// awaited, a replay reads the log, and a local human is prompted. On each path the evocation is
// applied before its answer is played.
Routine MossTroll::DoWildfireEmberCheck(Player& player, int32_t playerIdx, IAbilityHost& host,
                                        GameState& gameState, IUIDelegate& uiDelegate) const {
    GameController& gameController = host.Controller();
    // The amulet pointer is tested before its state and name are read. Saves up to version 12 skip
    // the check entirely, so their replay does not look for a prompt.
    const Amulet* amulet = player.Amulet();
    const bool gate = host.SaveVersion() > 12 && player.Config &&
                      player.Config->Type != ePlayerType::AI && amulet && amulet->Active() &&
                      amulet->Data().Name == "Wildfire Ember";
    if (!gate) co_return;
    const int32_t amuletId = amulet->ID;
    if (!host.IsLocalHuman(player)) {
        // A departed seat this peer stands in for is not prompted.
        if (gameController.ShouldProcessDisconnectedRemotePlayer(playerIdx) || gameState.Preloading)
            co_return;
        // The owner's peer prompts; this one applies its answer at the same point of the spoil.
        // The seat may pass to this peer meanwhile (its player left): not prompted then, as a
        // departed seat this peer stands in for is not; a prompt already accepted is finished
        // with what is logged of it, as that seat's computer finishes it.
        using RemoteWait = GameController::RemoteWait;
        RemoteWait outcome{};
        // Waits for whichever comes first from this seat: a declined prompt or a prompted
        // evocation. An evocation that did not come from a prompt is not accepted as the answer.
        co_await gameController.WaitForNextRemoteAnswer(
            playerIdx,
            [playerIdx](const IGameAction& a) {
                if (dynamic_cast<const NetNegatedPromptAction*>(&a))
                    return a.PlayerIdx == playerIdx;
                const auto* e = dynamic_cast<const EvokeAmuletAction*>(&a);
                return e && e->Prompted && e->PlayerIdx == playerIdx;
            },
            1, outcome);
        // A declined prompt also ends the wait as Answered, so the type of the last action has to
        // be checked as well before anything is applied.
        if (outcome != RemoteWait::Answered ||
            !dynamic_cast<const EvokeAmuletAction*>(gameController.GetLastAction(1).get()))
            co_return;
        co_await gameController.ProcessActionUrgent();
        // The second wait is for the amulet's own decision. DecisionManaTokenAction is ruled out
        // so that an entry about the token is not mistaken for it.
        co_await gameController.WaitForNextRemoteAnswer(
            playerIdx,
            [playerIdx, amuletId](const IGameAction& a) {
                const auto* d = dynamic_cast<const DecisionResultAction*>(&a);
                return d && d->PlayerIdx == playerIdx && d->SourcePcardType == ePCard::Amulet &&
                       d->SourcePcardID == amuletId && !dynamic_cast<const DecisionManaTokenAction*>(&a);
            },
            1, outcome);
        // A cancelled decision is not followed by a turning over, so waiting for one would hold up
        // the spoil. Only an accepted answer leads to the third wait.
        if (outcome == RemoteWait::Answered && !gameController.IsLastActionCancelledDecision(1))
            co_await gameController.WaitForNextRemoteAnswer(
                playerIdx,
                [playerIdx, amuletId](const IGameAction& a) {
                    return Skyloom::IsAmuletTurnOf(a, playerIdx, amuletId);
                },
                2, outcome);
        // Gone ends the check at this point; other outcomes go on to play what the log holds of
        // the answer.
        if (outcome == RemoteWait::Gone) co_return;
        co_await Skyloom::PlayAmuletAnswer(gameController, amuletId);
        co_return;
    }
    // Live and replayed, the prompt's entries are applied here, in the same order and all of
    // them, so that both store the same hashes at the same log entries: the evocation, its
    // answer, and the turning over when the answer queued one.
    auto applyLogged = [&]() -> Routine {
        co_await gameController.ProcessActionUrgent();
        co_await Skyloom::PlayAmuletAnswer(gameController, amuletId);
    };
    if (gameState.Preloading) {
        // A replay does not ask. If the last action is a prompted evocation, the prompt was
        // accepted and its entries are applied; otherwise the spoil simply goes on.
        const auto* evoke =
            dynamic_cast<const EvokeAmuletAction*>(gameController.GetLastAction(1).get());
        if (evoke && evoke->Prompted) co_await applyLogged();
        co_return;
    }
    Answer answer;
    co_await uiDelegate.Present(YesOrNo(playerIdx, "amulet_name_WildfireEmber", "ui_wildfire_ember_moss_troll_msg"),
                                answer);
    if (answer.Yes()) {
        // The evocation must be queued before applyLogged runs, which works from the log and not
        // from the answer held here.
        gameController.EnqueueAction(
            std::make_shared<EvokeAmuletAction>(playerIdx, amuletId, true));
        co_await applyLogged();
    } else if (gameState.Config && gameState.Config->GameType == eGameType::Network) {
        // A refusal is logged only in a network game, where the other peers are waiting for an
        // entry from this seat and need one to move on.
        gameController.EnqueueAction(std::make_shared<NetNegatedPromptAction>(playerIdx));
    }
}

// The bonus, then the card leaves the deck position for the discard pile.
Routine MossTroll::Pay(Player& player, const Card& card, IUIDelegate& uiDelegate,
                       IAbilityHost& host, GameState& gameState) const {
    const int32_t playerIdx = gameState.SeatOf(player);
    // Reads OnDeck without a test, so callers must make sure it is set. The reference is copied
    // because OnDeck is reset below while the discard and the interface still need it.
    const CardRef cr = *player.OnDeck;
    // The prompt comes first because Bonus is worked out afterwards, from whatever state the
    // amulet's answer leaves behind.
    co_await DoWildfireEmberCheck(player, playerIdx, host, gameState, uiDelegate);
    co_await ApplyBonus(player, playerIdx, cr, card, gameState, uiDelegate);
    player.Discard.push_back(cr);
    player.OnDeck.reset();
    co_await uiDelegate.DiscardDeckCard(playerIdx, cr, false);
}

Routine MossTroll::OnCommitToSpoiling(AbilityCall call, IPhysicalCard& context, Card& card) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // Replays of saves before version 20 are paid in WhenBroughtOnDeck; without this line they
    // would be paid a second time here.
    if (host.SaveVersion() < 20 && gameState.Preloading) co_return;
    if (!IsFirstCopy(context, card)) co_return;
    // Compares addresses, so only the very card now on deck pays. Pay empties the deck position,
    // which also stops a later call for the same card.
    if (!player.OnDeck || &player.OnDeck->GetCard(gameState.Indices.Cards) != &card) co_return;
    co_await Pay(player, card, uiDelegate, host, gameState);
}

// Games saved before the bonus moved to the spoil replay it when the card came on deck.
Routine MossTroll::WhenBroughtOnDeck(AbilityCall call, IPhysicalCard& context, Card& card) const {
    GameState& gameState = call.Game;
    Player& player = call.Owner;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    // The exact opposite of the first test in OnCommitToSpoiling, so a game is paid in one place
    // or the other. Replaying a version 19 save pays here; the same save played on live, or a
    // version 20 replay, pays there. The two tests must be changed together.
    if (!(host.SaveVersion() < 20 && gameState.Preloading)) co_return;
    if (!IsFirstCopy(context, card)) co_return;
    if (!player.HasSpoiled() || !player.OnDeck) co_return;
    co_await Pay(player, card, uiDelegate, host, gameState);
    // Those games then turned up the next card at once, keeping the seat spoiled in its planting.
    const int32_t playerIdx = gameState.SeatOf(player);
    // Pay has just added the card to the discard pile, so an empty deck can be refilled, and the
    // same card may turn up again.
    if (player.Deck.empty() && !player.Discard.empty())
        co_await Skyloom::Reshuffle(player, uiDelegate, gameState, "Shuffling MossTroll:Invoke");
    if (player.Deck.empty()) co_return;
    player.OnDeck = EnumerableExtensions::Pop(player.Deck);
    // Raises the new card's Decay by what the seat lacks to reach 4: a spoilage of 1 adds 3. It
    // has to follow the assignment above, since the modifier is attached to the new card.
    if (gameState.Turn.Phase == Turn::ePhase::Planting)
        player.AddCardResourceModifier(
            *player.OnDeck, Currency::Zero.With(&Currency::Decay, 4 - player.EvaluateSpoilage()));
    co_await uiDelegate.PushOnDeck(playerIdx, *player.OnDeck);
    // Given the version test at the top, this concerns saves of versions 17 to 19: their replay
    // also runs the new card's own on-deck abilities, while older ones only show the card.
    if (host.SaveVersion() > 16)
        co_await player.OnDeck->GetCard(gameState.GetCardIndex())
            .OnBroughtOnDeck(player, uiDelegate, gameState, host);
}

// Values the card by its room for more advancements, not by its present guardians: two free slots
// score 2 * VP.
float MossTroll::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                         Currency, float VP, float, float, float) const {
    return static_cast<float>(FreeSlotCount(cc)) * VP;
}

// --- NighttarnPathfinder ----------------------------------------------------------------------

std::vector<AdvancementRef> NighttarnPathfinder::Candidates(const Player& player,
                                                            GameState& gameState) {
    std::vector<AdvancementRef> out;
    const AdvancementIndex& advs = gameState.Indices.Advancements;
    const CardIndex& cards = gameState.Indices.Cards;
    // Empty slots are filtered out first, which is what makes it valid to dereference s in the
    // loop.
    for (const Commons::Slot& s : gameState.Commons.SelectWhere([](const Commons::Slot& x) {
             return x.has_value();
         })) {
        const Advancement& a = s->GetAdvancement(advs);
        // Costs from 1 to 6 are allowed, both ends included, so a free advancement is not offered.
        if (a.Data().Cost < 1 || a.Data().Cost > 6) continue;
        // One card in the field with a matching free slot is enough; which card will take the
        // advancement is not settled here.
        const bool fits = std::any_of(player.Field.begin(), player.Field.end(), [&](CardRef c) {
            return MiscExtensions::FreeSlotsContains(c.GetCard(cards), a.Slot(), a.Data().Eclipsable());
        });
        if (fits) out.push_back(*s);
    }
    return out;
}

Routine NighttarnPathfinder::WhenBought(AbilityCall call, Advancement& me, IPhysicalCardRef) const {
    GameState& gameState = call.Game;
    const int32_t playerIdx = call.Seat;
    IUIDelegate& uiDelegate = call.Ui;
    IAbilityHost& host = call.Host;
    GameController& gameController = host.Controller();
    Player& player = SeatPlayer(gameState, playerIdx);
    if (Choice::AnsweredSkip(player, me, gameState, gameController)) co_return;
    const std::vector<AdvancementRef> candidates = Candidates(player, gameState);
    // An empty candidate list is not stopped here but handed to the chooser as it is. The
    // callbacks capture locals by reference, which holds because the question is awaited within
    // this same statement.
    co_await AskDirect(
        player, me, host,
        [&](IComputerOpponent& ai) {
            return ai.MakeFreeAdvancementDecision(candidates, player, Currency::Zero, false, me,
                                                  gameState, gameController);
        },
        [&] { return uiDelegate.RunFreeAdvancementDialog(candidates, false, player, me); });
}

// --- Pridelord, TarnBearer --------------------------------------------------------------------

Currency Pridelord::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                     const IPhysicalCard&, int32_t, const Advancement&) const {
    // A threshold, not a rate: 2 guardians give nothing, while 3 and 6 both give 4 points.
    return Currency::Zero.With(&Currency::FinalVP, cardYield.Guardian >= 3 ? 4 : 0);
}

Currency Pridelord::AtEndOfGame(Currency cardYield, Player& player, GameState& gameState,
                                const IPhysicalCard& context, const Advancement& source) const {
    // This hook has no ability index, so -1 is passed; GetYieldModifier does not use it.
    return GetYieldModifier(cardYield, player, gameState, context, -1, source);
}

float Pridelord::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                         Currency res, float VP, float, float, float) const {
    // Counts each free slot as one guardian that could still come. With one guardian, two free
    // slots reach 3 and score the full 4 * VP, while one free slot scores 0.
    return res.Guardian + FreeSlotCount(cc) < 3 ? 0.0f : VP * 4.0f;
}

Currency TarnBearer::GetYieldModifier(Currency cardYield, Player&, GameState&,
                                      const IPhysicalCard&, int32_t, const Advancement&) const {
    // From three guardians on, the card yields one spirit of each of the three kinds; more
    // guardians do not add to it.
    const int32_t n = cardYield.Guardian >= 3 ? 1 : 0;
    return Currency::Zero.With(&Currency::AnimalSpirit, n)
        .With(&Currency::ForestSpirit, n)
        .With(&Currency::SkySpirit, n);
}

float TarnBearer::CalculateFlagsHeuristic(Player&, GameState&, AdvancementRef, const Card& cc,
                                          Currency res, float, float, float, float SPIRIT) const {
    // The same reach test as in Pridelord, weighted by the three spirits the ability would yield.
    return res.Guardian + FreeSlotCount(cc) < 3 ? 0.0f : SPIRIT * 3.0f;
}

}  // namespace Skyloom::Advancements

// Abilities are registered by this explicit call, so a new class needs its own line here. The
// string is the key the registry receives, and changing one breaks any lookup by the old name.
void RegisterSkyloomAdvancementAbilities(AbilityRegistry& r) {
    using namespace Skyloom::Advancements;
    r.Register<ArgentOwl>("ArgentOwl");
    r.Register<DawnfireDragon>("DawnfireDragon");
    r.Register<EntGuard>("EntGuard");
    r.Register<GaiasKin>("GaiasKin");
    r.Register<MagicMushroom>("MagicMushroom");
    r.Register<Magpie>("Magpie");
    r.Register<MossTroll>("MossTroll");
    r.Register<NighttarnPathfinder>("NighttarnPathfinder");
    r.Register<Pridelord>("Pridelord");
    r.Register<TarnBearer>("TarnBearer");
}

}  // namespace kt
