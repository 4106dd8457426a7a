/*
 * Decides after a round whether the game is over and words the reason. GameEndingAfterRound counts
 * the tokens taken, then has CanAnySeatGainVPTokens look through a Position for a source of TurnVP
 * among the seats' belongings, the Advancement market and the Tarn market; the round cap comes
 * last. The search ignores costs, so it leans towards playing on. WiderDeadPosition tightens two
 * of its tests, so more positions count as dead.
 */
#include "rules/game_end.h"

#include <vector>

#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"

namespace kt {

std::string_view ToString(eGameEnding ending) {
    switch (ending) {
        case eGameEnding::None: return "None";
        case eGameEnding::TokensTaken: return "TokensTaken";
        case eGameEnding::DeadPosition: return "DeadPosition";
        case eGameEnding::RoundCap: return "RoundCap";
    }
    return "?";
}

// Only the dead-position text uses lastRound; the cap text prints kMaxRounds. The other endings
// give an empty string.
std::string EndingNote(eGameEnding ending, int32_t lastRound) {
    switch (ending) {
        case eGameEnding::DeadPosition:
            return "The game ended after round " + std::to_string(lastRound) +
                   " as a dead position: no seat can gain a victory-point token again.";
        case eGameEnding::RoundCap:
            return "The game ended at the round cap of " + std::to_string(kMaxRounds) +
                   " rounds, with victory-point tokens still in the pool.";
        case eGameEnding::None:
        case eGameEnding::TokensTaken: break;
    }
    return {};
}

std::string_view EndingShortNote(eGameEnding ending) {
    switch (ending) {
        case eGameEnding::DeadPosition: return "dead position";
        case eGameEnding::RoundCap: return "round cap";
        case eGameEnding::None:
        case eGameEnding::TokensTaken: break;
    }
    return {};
}

namespace {

// Needs all bits of flag: if flag has two bits and benefits only one of them, the result is false.
bool Gives(eAbilityBenefits benefits, eAbilityBenefits flag) {
    return (benefits & flag) == flag;
}

// Printed TurnVP, or an ability that yields it (Aurora's half field, the guardians' VP).
bool GivesTurnVP(const AdvancementData& data) {
    return data.Resources.TurnVP > 0 || Gives(data.AbilityBenefits, eAbilityBenefits::TurnVP);
}

bool GivesTurnVP(const TarnCardData& data) {
    return Gives(data.InvocationTags, eAbilityBenefits::TurnVP);
}

// A Tarn card whose victory points come only from its purchase (Talon Gorge, Sky Garden): once
// owned, it never gives any again.
bool OnlyWhenBought(const TarnCardData& data) {
    const TarnCardAbilityBehaviour& ability = data.Behaviour();
    return ability.HasWhenBoughtFunction && !ability.CanEverBeManuallyInvoked;
}

// Keeps a reference to the state, so it must not outlive it.
class Position {
public:
    explicit Position(const GameState& gs) : _gs(gs) {}

    bool SeatsHoldTurnVP() const {
        const AdvancementIndex& advs = _gs.GetAdvancementIndex();
        for (const Player& p : _gs.Players) {
            for (CardRef ref : p.AllDeckCards())
                for (const Advancement* a : ref.GetCard(_gs.GetCardIndex()).Advancements())
                    if (GivesTurnVP(a->Data())) return true;
            for (TarnCardRef t : p.TarnCards) {
                const TarnCardData& data = t.GetTarnCard(_gs.GetTarnCardIndex()).Data();
                // A card that pays only on purchase has already paid its owner, so the wider rule
                // passes over it; otherwise it still counts.
                if (GivesTurnVP(data) && !(_gs.WiderDeadPosition && OnlyWhenBought(data)))
                    return true;
            }
            // Advancements held aside may still be sleeved.
            bool heldAside = false;
            // A return inside the callback would leave only the callback, so the flag carries the
            // find out to the loop over seats.
            p.Workshops.ForEach([&](const IPhysicalCardRef&, const std::vector<IPhysicalCardRef>& held) {
                for (const IPhysicalCardRef& h : held)
                    if (h.Type == ePCard::Advancement &&
                        GivesTurnVP(AdvancementRef(h.ID).GetAdvancement(advs).Data()))
                        heldAside = true;
            });
            if (heldAside) return true;
        }
        return false;
    }

    // Some seat's card has room for the Advancement.
    bool Fits(const Advancement& adv) const {
        for (const Player& p : _gs.Players)
            for (CardRef ref : p.AllDeckCards())
                if (MiscExtensions::FreeSlotsContains(ref.GetCard(_gs.GetCardIndex()), adv.Slot(),
                                                      adv.Data().Eclipsable()))
                    return true;
        return false;
    }

    // Some seat's card has room for the pile's Advancement once the row's has taken its place:
    // the purchase that refills the row takes a free slot too. Eclipsing Advancements share
    // slots with what they eclipse, so with either one it is enough that both fit.
    bool FitsBeside(const Advancement& pile, const Advancement& row) const {
        if (pile.Data().Eclipsable() || row.Data().Eclipsable()) return Fits(pile);
        for (const Player& p : _gs.Players)
            for (CardRef a : p.AllDeckCards()) {
                const Card& first = a.GetCard(_gs.GetCardIndex());
                if (!MiscExtensions::FreeSlotsContains(first, pile.Slot(), false)) continue;
                // Different slots cannot compete, and the caller has already found room for the
                // row card, so room for the pile card settles it.
                if ((pile.Slot() & row.Slot()) == eSlot::None) return true;
                // The slots overlap, so the row card must go on a card other than a. If cards 5
                // and 8 both have the slot free, a = 5 and b = 8 succeed; if only card 5 has it,
                // no b is found.
                for (const Player& q : _gs.Players)
                    for (CardRef b : q.AllDeckCards())
                        if (b.ID != a.ID &&
                            MiscExtensions::FreeSlotsContains(b.GetCard(_gs.GetCardIndex()),
                                                              row.Slot(), false))
                            return true;
            }
        return false;
    }

    bool MarketOffersTurnVP() const {
        const Commons& market = _gs.Commons;
        const AdvancementIndex& advs = _gs.GetAdvancementIndex();
        bool rowCardFits = false;
        std::vector<const Advancement*> fittingRowCards;
        for (const Commons::Row* row : {&market.Level1Advancements, &market.Level2Advancements,
                                        &market.Level3Advancements}) {
            for (const Commons::Slot& slot : row->Slots) {
                if (!slot) continue;
                const Advancement& adv = slot->GetAdvancement(advs);
                // Fit is tested before yield because a fitting card without TurnVP still matters:
                // buying it may bring out a pile card that has some.
                if (!Fits(adv)) continue;
                if (GivesTurnVP(adv.Data())) return true;
                rowCardFits = true;
                fittingRowCards.push_back(&adv);
            }
        }
        // With no row card to place, no purchase can bring anything out of the piles.
        if (!rowCardFits) return false;
        // A purchase refills its row from the piles: what they hold may still come out, where
        // it still fits beside the purchase that brought it out (a single free slot left on the
        // table, taken by that purchase, leaves no room for it).
        const bool besideRowCard = _gs.WiderDeadPosition;
        for (const Deck<AdvancementRef>* pile :
             {&market.Level1Deck, &market.Level2Deck, &market.Level3Deck})
            for (AdvancementRef ref : pile->Cards.ToList()) {
                const Advancement& adv = ref.GetAdvancement(advs);
                if (!GivesTurnVP(adv.Data()) || !Fits(adv)) continue;
                if (!besideRowCard) return true;
                // One partner is enough, and levels are not compared.
                for (const Advancement* row : fittingRowCards)
                    if (FitsBeside(adv, *row)) return true;
            }
        return false;
    }

    bool TarnMarketOffersTurnVP() const {
        const TarnCommons& market = _gs.TarnCommons;
        const TarnCardIndex& tarns = _gs.GetTarnCardIndex();
        // True if the card yields TurnVP and some seat may still own another copy; a limit of zero
        // or less means no limit. Purchase-only cards count even under the wider rule, since this
        // purchase is still to come.
        auto buyable = [&](TarnCardRef ref) {
            const TarnCardData& data = ref.GetTarnCard(tarns).Data();
            if (!GivesTurnVP(data)) return false;
            if (data.OwnershipLimit <= 0) return true;
            for (const Player& p : _gs.Players) {
                int32_t owned = 0;
                // Copies are recognised by the address of their shared data. With a limit of 1,
                // seats owning 1 and 0 leave the card buyable; 1 and 1 do not.
                for (TarnCardRef t : p.TarnCards)
                    if (&t.GetTarnCard(tarns).Data() == &data) ++owned;
                if (owned < data.OwnershipLimit) return true;
            }
            return false;
        };
        for (const TarnCommons::Row* row : {&market.Level1TarnCards, &market.Level2TarnCards})
            for (const TarnCommons::Slot& slot : row->Slots)
                if (slot && buyable(*slot)) return true;
        // Unlike the Advancement piles, these are searched without asking whether a row card can
        // be bought first.
        for (const Deck<TarnCardRef>* pile : {&market.Level1Deck, &market.Level2Deck})
            for (TarnCardRef ref : pile->Cards.ToList())
                if (buyable(ref)) return true;
        return false;
    }

private:
    const GameState& _gs;
};

}  // namespace

bool CanAnySeatGainVPTokens(const GameState& gameState) {
    const Position position(gameState);
    return position.SeatsHoldTurnVP() || position.MarketOffersTurnVP() ||
           position.TarnMarketOffersTurnVP();
}

eGameEnding GameEndingAfterRound(const GameState& gameState) {
    int32_t tokens = 0;
    for (const Player& p : gameState.Players) tokens += p.VPTokens;
    // Without a Config there is no count to compare with, and the other tests decide.
    if (gameState.Config && tokens >= gameState.Config->VPTokenCount) return eGameEnding::TokensTaken;
    // Tested before the cap, so a dead position in the last allowed round is reported as dead.
    if (!CanAnySeatGainVPTokens(gameState)) return eGameEnding::DeadPosition;
    // RoundNum - 1 stands for the round just finished. If the cap were 30, RoundNum 31 would end
    // the game (30 >= 30), while 30 would not.
    if (gameState.Turn.RoundNum - 1 >= kMaxRounds) return eGameEnding::RoundCap;
    return eGameEnding::None;
}

}  // namespace kt
