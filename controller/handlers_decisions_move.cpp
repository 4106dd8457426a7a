// The answers that act on the Advancements of a seat's deck cards: moving one between field
// cards, activating an inactive one, running a when-played ability again, and giving a card a
// temporary copy of an ability. A declined choice of a human gives the invocation back. Answers
// naming cards the seat does not hold are logged and skipped without any change.

#include <algorithm>

#include "controller/decision_support.h"
#include "controller/game_controller.h"
#include "controller/legality.h"
#include "engine/log.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {
namespace {

// The answers are resolved from ids to references first, through the seat's player and the card
// and Advancement indexes, and an id that does not resolve ends the handler before anything
// changes. A null id stands for a declined choice and is tested before the id is looked up. A move
// edits the card lists itself, using Holds and PositionOf to keep duplicates in step. A replay and
// an injection pass control to an ability behaviour through an AbilityCall that carries the state,
// the player, the delegate and the controller. Display updates come after the state changes they
// show.
bool Holds(const Card& card, AdvancementRef ref) {
    const auto& refs = card.AdvancementRefs();
    return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// The distance from the start of the list is the index: B in A, B, C gives 1. A ref that is not in
// the list gives the list's size, here 3, so a caller must know that the card holds it or bound
// the result.
int32_t PositionOf(const Card& card, AdvancementRef ref) {
    const auto& refs = card.AdvancementRefs();
    return static_cast<int32_t>(std::find(refs.begin(), refs.end(), ref) - refs.begin());
}

}  // namespace

Routine GameController::HandleDecisionMoveAdvancement(DecisionMoveAdvancementAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    const DecisionSource source = LookUpDecisionSource(*player, gs, decision);
    if (source.Amulet) {
        LogAmuletSource(decision);
        co_return;
    }
    // One null id is enough to decline. The test comes before the lookups below because null names
    // no card.
    if (decision.SourceCardID == kNullCardId || decision.DestinationCardID == kNullCardId) {
        DecisionLine(*_persistentState->Config, "Decided not to move advancement");
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::UnlessComputer);
        co_return;
    }
    const std::optional<CardRef> from = FieldRefOf(*player, decision.SourceCardID);
    const std::optional<CardRef> to = FieldRefOf(*player, decision.DestinationCardID);
    const AdvancementRef ref(decision.AdvancementID);
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    // Everything that can fail is tested here, before the first change, so a refused move leaves
    // both cards intact. The order counts: from is dereferenced by the last test, after its own
    // emptiness has been ruled out.
    if (!from || !to || !advs.Contains(ref.ID) || !Holds(from->GetCard(cards), ref)) co_return;
    Card& sourceCard = from->GetCard(cards);
    Card& destinationCard = to->GetCard(cards);
    // Removal has to come before the count. If source and destination are the same card with A, B,
    // C and A moves to index 2, the list is B, C when counted, and A lands at the end.
    sourceCard.RemoveAdvancement(ref, advs);
    const auto count = static_cast<int32_t>(destinationCard.AdvancementRefs().size());
    // The requested index is held within the list: with two Advancements present, 7 becomes 2,
    // which appends, and -1 becomes 0.
    destinationCard.InsertAdvancement(std::clamp(decision.IndexInDestCard, 0, count), ref, advs);
    // Temporary duplicates in the field follow the move.
    for (CardRef other : player->Field) {
        // Both ends of the move were edited above; handling one again would remove or insert the
        // ref twice.
        if (other.ID == sourceCard.ID || other.ID == destinationCard.ID) continue;
        Card& c = other.GetCard(cards);
        // The link is tested in both directions because the card in the loop can be the duplicate
        // or the card that was duplicated.
        if (c.DuplicateOf == sourceCard.ID || sourceCard.DuplicateOf == c.ID) {
            if (Holds(c, ref)) c.RemoveAdvancement(ref, advs);
        } else if (c.DuplicateOf == destinationCard.ID || destinationCard.DuplicateOf == c.ID) {
            const auto n = static_cast<int32_t>(c.AdvancementRefs().size());
            // The position is read from the destination after its insertion, so it is the place
            // actually taken and not the one asked for. A shorter list bounds it: position 3 on a
            // card with two Advancements becomes 2.
            c.InsertAdvancement(std::min(PositionOf(destinationCard, ref), n), ref, advs);
        }
    }
    // By this first wait of an applied move, source, destination and duplicates agree. A decision
    // without a source card passes an empty reference.
    co_await _uiDelegate->MoveAdvancement(seat, sourceCard, destinationCard, ref,
                                          source.Ref.value_or(IPhysicalCardRef{}));
    co_await _uiDelegate->UpdateCurrency(seat);
}

Routine GameController::HandleDecisionSleeveAdvancement(DecisionSleeveAdvancementAction& decision) {
    if (decision.TargetAdvancementID == kNullCardId) {
        DecisionLine(*_persistentState->Config, "Decided not to sleeve any advancements");
        co_return;
    }
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(decision.PlayerIdx);
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!player || !advs.Contains(decision.TargetAdvancementID)) co_return;
    Advancement& adv = advs.Get(decision.TargetAdvancementID);
    const std::optional<AdvancementRef> ref = player->FindRef(adv);
    // An empty holder covers two cases at once: the player has no ref for the Advancement, or no
    // card of the player carries it.
    const std::optional<CardRef> holder = ref ? player->FindCardRef(*ref) : std::nullopt;
    // Only an inactive Advancement of the seat's own cards can be sleeved.
    if (!holder || adv.Active) {
        Log::Error("Skipped a sleeve answer for an Advancement the seat cannot sleeve: " +
                   decision.ToString());
        co_return;
    }
    // The flag must be set before the ability lists are rebuilt below, so that the rebuild runs
    // with the Advancement already active.
    adv.Active = true;
    CardIndex& cards = gs.GetCardIndex();
    holder->GetCard(cards).UpdateAllAbilities();
    // A card waiting to be dismissed can list the same Advancement object, so its abilities are
    // rebuilt as well. The comparison is by address, not by design.
    for (CardRef dismissed : player->CardsToDismiss) {
        Card& c = dismissed.GetCard(cards);
        const auto& held = c.Advancements();
        if (std::find(held.begin(), held.end(), &adv) != held.end()) c.UpdateAllAbilities();
    }
    // The modifier is the negated decay, and the other currencies stay zero: an Advancement with 1
    // decay adds -1 to its card, one with 0 changes nothing.
    player->AddCardResourceModifier(
        *holder, Currency::Zero.With(&Currency::Decay, -adv.Data().Resources.Decay));
    // The HUD's unfading of the Advancement belongs to the mounted board; headless there is none.
}

Routine GameController::HandleDecisionRePlayAdvancement(DecisionRePlayAdvancementAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.AdvancementID == kNullCardId) {
        co_await DeclineChoice(*this, *player, seat, decision, AmuletSource::Logged,
                               Refresh::Always);
        co_return;
    }
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!advs.Contains(decision.AdvancementID)) co_return;
    Advancement& adv = advs.Get(decision.AdvancementID);
    const std::optional<AdvancementRef> ref = player->FindRef(adv);
    const std::optional<CardRef> holder = ref ? player->FindCardRef(*ref) : std::nullopt;
    if (!holder) co_return;
    Card& card = holder->GetCard(gs.GetCardIndex());
    const AdvancementAbilityBehaviour& inlineAbility = adv.Data().Behaviour();
    // Two expansion designs take their own Advancement as the context of the replay.
    const bool advancementContext = inlineAbility.ClassName == "GoldenwingGryphon" ||
                                    inlineAbility.ClassName == "MagicMushroom";
    // The cast gives both arms of the conditional the common base type, so context refers to the
    // existing object and not to a copy.
    IPhysicalCard& context = advancementContext ? static_cast<IPhysicalCard&>(adv) : card;
    co_await inlineAbility.WhenPlayed(AbilityCall(gs, *player, *_uiDelegate, *this), context);
    // The vertical ability runs again if this Advancement is the card's active source for it. The
    // test comes after the inline ability has finished, so it sees what that ability did to the
    // card. The context here is the card, even for the two designs above.
    if (card.ActiveVerticalAbilitySource() == &adv)
        co_await adv.Data().VerticalBehaviour().WhenPlayed(
            AbilityCall(gs, *player, *_uiDelegate, *this), card);
}

Routine GameController::HandleDecisionInjectAbility(DecisionInjectAbilityAction& decision) {
    GameState& gs = *_gameState;
    const int32_t seat = decision.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (!player) co_return;
    if (decision.CardID == kNullCardId) {
        const DecisionSource source = LookUpDecisionSource(*player, gs, decision);
        if (source.Amulet) {
            LogAmuletSource(decision);
            co_return;
        }
        // Given back for every seat, computer seats included.
        if (source.Ref) player->CurrentTurnInvocations.Remove(*source.Ref);
        co_await _uiDelegate->UpdateUsableCards();
        co_return;
    }
    std::optional<CardRef> target;
    // The card on deck is kept apart from the field, so it is tried first and the field lookup
    // serves the other ids.
    if (player->OnDeck && player->OnDeck->ID == decision.CardID)
        target = *player->OnDeck;
    else
        target = FieldRefOf(*player, decision.CardID);
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!target || !advs.Contains(decision.SourceAdvancementID)) co_return;
    Card& card = target->GetCard(gs.GetCardIndex());
    Advancement& adv = advs.Get(decision.SourceAdvancementID);
    const VerticalAdvancementAbilityBehaviour& vertical = adv.Data().VerticalBehaviour();
    // A vertical behaviour with functions of its own takes precedence; otherwise the inline one is
    // injected. It is bound by reference because its address goes to the card, where
    // HandleInvokeTempAbility later reads it together with its source.
    const AdvancementAbilityBehaviour& ability =
        vertical.HasFunctions ? static_cast<const AdvancementAbilityBehaviour&>(vertical)
                              : adv.Data().Behaviour();
    card.InjectTempAbility(&ability, adv);
    co_await _uiDelegate->UpdatePlayerCard(*target, Currency::Zero);
    // The harvest effect runs at once for the injected ability, and the currency refresh follows
    // it so that the display includes what it added.
    co_await ability.WhenHarvested(AbilityCall(gs, *player, *_uiDelegate, *this), card, -1);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    // Spoilage is tested last, after the ability has had its effect. The call is made for a seat
    // that has not spoiled, whether or not it had spoiled before.
    if (!player->HasSpoiled()) co_await _uiDelegate->OnPlayerUnspoiled(seat);
}

}  // namespace kt
