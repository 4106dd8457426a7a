// Candidate actions of the look-ahead levels and the placement judgement of Advancements.

#include "opponent/candidates.h"

#include <algorithm>

#include "config/game_config.h"
#include "controller/legality.h"
#include "opponent/priority_curves.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/amulet_ability.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "rules/transaction.h"

namespace kt {

namespace {

using B = eAbilityBenefits;

bool Flagged(const Advancement& a, B flag) {
    return MiscExtensions::HasFlagged(a.Data().AbilityBenefits, flag);
}
// Compares the whole flag set, so an Advancement with a second benefit fails here even though
// Flagged accepts it.
bool Exactly(const Advancement& a, B flags) { return a.Data().AbilityBenefits == flags; }
// Reads the printed flags only, so an inactive Advancement on the card counts as well.
bool AnyOnCard(const Card& c, B flag) {
    return std::any_of(c.Advancements().begin(), c.Advancements().end(),
                       [&](const Advancement* a) { return Flagged(*a, flag); });
}
bool AnyExactlyOnCard(const Card& c, B flags) {
    return std::any_of(c.Advancements().begin(), c.Advancements().end(),
                       [&](const Advancement* a) { return Exactly(*a, flags); });
}
int32_t Spirits(const Currency& c) { return c.NonWildSpirit() + c.WildSpirit; }
// The lists a seat makes follow its planning level: an Easy seat listing for a card's choice
// lists as Novice does.
int32_t Level(AIDifficulty d) { return static_cast<int32_t>(AIConfigurator::PlanningLevel(d)); }

// A Guardian is found in the printed resources, in the benefit flags or in the resources of an
// eclipsable vertical behaviour; one hit on one Advancement is enough.
bool CarriesGuardian(const Card& card) {
    for (const Advancement* a : card.Advancements()) {
        const AdvancementData& d = a->Data();
        if (d.Resources.Guardian > 0 || Flagged(*a, B::Guardian)) return true;
        if (const auto* e = d.EclipsableVerticalBehaviour(); e && e->Resources.Guardian >= 1)
            return true;
    }
    return false;
}

// Unites the free slots of the Guardian-carrying cards on deck and in the deck. The scan stops
// once the set is All, because further cards can't add to it. None means that no such card has a
// slot open.
eSlot DeckNeedsGuardian(Player& player, GameState& gs) {
    eSlot needs = eSlot::None;
    const CardIndex& cards = gs.GetCardIndex();
    if (player.OnDeck) {
        const Card& c = player.OnDeck->GetCard(cards);
        if (CarriesGuardian(c)) needs = needs | c.FreeSlots;
    }
    for (CardRef ref : player.Deck) {
        if (needs == eSlot::All) break;
        const Card& c = ref.GetCard(cards);
        if (CarriesGuardian(c)) needs = needs | c.FreeSlots;
    }
    return needs;
}

// Needs all bits of the slot to be in the set, so a partial overlap fails: 3 against a set of 1
// leaves 1, which is not 3. None counts as being in any set.
bool SlotIn(eSlot slot, eSlot set) {
    return (static_cast<int32_t>(slot) & static_cast<int32_t>(set)) == static_cast<int32_t>(slot);
}

bool HasPurchase(const std::vector<ActionPtr>& list) {
    return std::any_of(list.begin(), list.end(), [](const ActionPtr& a) {
        return dynamic_cast<const PurchaseAdvancementAction*>(a.get()) != nullptr;
    });
}

template <class T>
bool Holds(const std::vector<ActionPtr>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const ActionPtr& a) { return dynamic_cast<const T*>(a.get()) != nullptr; });
}

// Expects an empty list and a res from which this turn's payments are already taken. Advancement
// purchases must be listed before the Tarn cards, because the Tarn part looks in the list to
// decide whether Mana has to be held back.
void HarvestPurchases(int32_t playerIdx, Player& player,
                      const std::vector<AdvancementRef>& affordableAdvs, GameState& gs,
                      const Currency& res, std::vector<ActionPtr>& list) {
    const eFutureType future = gs.Config->FutureType;
    const bool advancementsOpen = future != eFutureType::TarnCards && !affordableAdvs.empty() &&
                                  !player.MaxAdvancementsPurchased();
    const CardIndex& cards = gs.GetCardIndex();
    if (advancementsOpen) {
        // The placement judgement switches Advancements to active on card copies. Those copies
        // live in this cloned index, so the state's own Advancements stay as they are. One clone
        // serves all pairs of Advancement and card, and it is freed after the loop.
        AdvancementIndex scratch = gs.GetAdvancementIndex().Clone();
        const eSlot deckNeedsGuardian = DeckNeedsGuardian(player, gs);
        // Gathered across all Advancements and used only if not one of them found a better
        // placement.
        std::vector<ActionPtr> emergency;
        const float SAFETY = AIConfigurator::GetPriority(AIConfigurator::CurveIndex::Safety,
                                                         player.Config->Difficulty, gs);
        // The last argument is 0 for an eclipsable Advancement; otherwise it is the number already
        // on the card, for example 2 on a card that holds two.
        const auto purchaseOf = [&](const Advancement& adv, CardRef cr) {
            const auto onCard = static_cast<int32_t>(cr.GetCard(cards).Advancements().size());
            return std::make_shared<PurchaseAdvancementAction>(
                playerIdx, adv.ID, cr.ID, adv.Data().Eclipsable() ? 0 : onCard);
        };
        for (AdvancementRef a : affordableAdvs) {
            const Advancement& adv = a.GetAdvancement(gs.GetAdvancementIndex());
            Candidates::PlacementLists lists;
            for (CardRef cr : player.Field)
                Candidates::AssessAdvancementPlacement(adv, cr, lists, player, gs, scratch, res,
                                                       SAFETY, deckNeedsGuardian);
            const auto purchase = [&](CardRef cr) { return purchaseOf(adv, cr); };
            // Only the best non-empty tier of this Advancement is listed. With one card in Reserve
            // and three in Eligible, a single purchase results.
            const std::vector<CardRef>& chosen = !lists.Good.empty()      ? lists.Good
                                                 : !lists.Reserve.empty() ? lists.Reserve
                                                                          : lists.Eligible;
            for (CardRef cr : chosen) list.push_back(purchase(cr));
            for (CardRef cr : lists.Emergency) emergency.push_back(purchase(cr));
        }
        scratch.Free();
        if (list.empty()) list = std::move(emergency);
        // When the placement judgement turns every affordable Advancement away, every placement
        // the rules allow is listed instead, for the look-ahead to weigh against the pass: a
        // seat whose judgement found nothing on any card (each near spoiling, or holding what
        // the Advancement does not suit) bought nothing ever again, and the game ran on to the
        // round cap. Left out is a placement that leaves its card netting 3 Decay or more: such
        // a card alone takes the field to spoiling, and once it stood on deck with nothing in
        // the field the seat never harvested again (which the look-ahead, playing on only to
        // the end of the harvest, does not see). A look-ahead copy lists none of them: it ends
        // with the harvest too, before the Decay they add can spoil a planting, and the copies
        // that bought them made a risky push look better than the pass that harvests.
        const bool copy = gs.RealityIndex != 0 && gs.KeepBuyingInTheGameOnly;
        if (list.empty() && gs.LookaheadLevelsKeepBuying && !copy)
            for (AdvancementRef a : affordableAdvs) {
                const Advancement& adv = a.GetAdvancement(gs.GetAdvancementIndex());
                for (CardRef cr : player.Field) {
                    const bool dismissed =
                        std::find(player.CardsToDismiss.begin(), player.CardsToDismiss.end(),
                                  cr) != player.CardsToDismiss.end();
                    const Card& card = cr.GetCard(cards);
                    // Adds printed resources only, without modifiers or harvest bonuses. A card
                    // with Decay 2 and an Advancement with Decay 1 net 3 and are left out; one
                    // Growth on either brings them to 2 and they are listed.
                    const Currency after = card.Resources() + adv.Data().Resources;
                    if (!dismissed && after.Decay - after.Growth < 3 &&
                        AdvancementPlacementFault(card, adv, 0, res.Mana) == PurchaseFault::None)
                        list.push_back(purchaseOf(adv, cr));
                }
            }

        // Purchases onto an empty card are alike: keep them for one empty card only.
        std::vector<CardRef> empty;
        for (CardRef cr : player.Field)
            if (cr.GetCard(cards).Advancements().empty()) empty.push_back(cr);
        if (empty.size() >= 2) {
            // Draws from the seat's own generator, and only when there are two or more empty
            // cards, so changing this condition shifts the later draws. The kept card is taken out
            // of the vector, and purchases aimed at the remaining ones are deleted: with three
            // empty cards and a draw of 1, cards 0 and 2 lose theirs.
            const int32_t keep = player.DrawingRand().Range(0, static_cast<int32_t>(empty.size()));
            empty.erase(empty.begin() + keep);
            std::erase_if(list, [&](const ActionPtr& x) {
                const auto* p = dynamic_cast<const PurchaseAdvancementAction*>(x.get());
                return p && std::any_of(empty.begin(), empty.end(),
                                        [&](CardRef e) { return e.ID == p->TargetCardID; });
            });
        }
    }
    if (gs.Config->EnableLeaders() && future != eFutureType::TarnCards) {
        for (CardRef cr : player.Field) {
            const Card& card = cr.GetCard(cards);
            // A leader is recognised only as the first Advancement of its card. The empty test has
            // to come first, since begin() may not be dereferenced on a card without Advancements.
            if (card.Advancements().empty() || !(*card.Advancements().begin())->IsLeader()) continue;
            if (std::find(player.CardsToDismiss.begin(), player.CardsToDismiss.end(), cr) !=
                player.CardsToDismiss.end())
                continue;
            const Advancement& leader = *(*card.Advancements().begin());
            if (res.Mana >= leader.Data().Cost && leader.Active &&
                leader.GetLeaderData().EverAllowUpgrade)
                list.push_back(std::make_shared<UpgradeLeaderAction>(playerIdx, leader.ID, cr.ID,
                                                                     false, std::nullopt));
        }
    }
    if (future != eFutureType::Advancements && !player.MaxTarnCardsPurchased()) {
        // The Mana is kept for the Advancements only when one of them is listed. When the
        // placement rules admit none of the affordable ones (or the future leaves them out),
        // keeping it back would leave it unspent while a Tarn card it pays for is on offer.
        Currency adjusted = res;
        if (!affordableAdvs.empty() && !player.MaxAdvancementsPurchased() && HasPurchase(list))
            adjusted.Mana = 0;
        // The offer and the payment are both worked out from the adjusted resources, so a Tarn
        // purchase can't spend Mana that was held back for an Advancement.
        for (TarnCardRef t : player.EvaluatePurchasableTarnCards(gs, adjusted)) {
            const TarnCard& tarn = t.GetTarnCard(gs.GetTarnCardIndex());
            list.push_back(std::make_shared<PurchaseTarnCardAction>(
                playerIdx, t.ID, tarn.CreatePurchaseTransaction(adjusted)));
        }
    }
}

// Up to level 22 the pass comes first and a push may follow. From level 23 the order of pass and
// push depends on whether the seat is short of Mana, and a seat with an empty field is left with
// the push alone.
void PlantingCandidates(int32_t playerIdx, Player& player,
                        const std::vector<AdvancementRef>& affordableAdvs, GameState& gs,
                        const Currency& res, int32_t spoilage, std::vector<ActionPtr>& list) {
    const int32_t level = Level(player.Config->Difficulty);
    if (level <= 22) list.push_back(std::make_shared<PlantingPassAction>(playerIdx));
    bool wantMana = false;
    if (level >= 23) {
        const auto& slots = gs.Commons.Level1Advancements.Slots;
        // The size serves as "nothing chosen yet", so slot 0 is taken first whatever it holds, and
        // later slots must be strictly cheaper. An empty slot counts as 100. With slots costing 4,
        // empty and 6, best is 4, and a seat with 3 Mana wants more; if all slots are empty,
        // wantMana stays false.
        std::size_t cheapest = slots.size();
        int32_t best = 100;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int32_t cost =
                slots[i] ? slots[i]->GetAdvancement(gs.GetAdvancementIndex()).Data().Cost : 100;
            if (cheapest == slots.size() || cost < best) {
                cheapest = i;
                best = cost;
            }
        }
        wantMana = cheapest < slots.size() && slots[cheapest] && res.Mana < best;
    } else {
        // At the lower levels the seat wants Mana when the Commons still offer something but none
        // of it is affordable.
        wantMana = !gs.Commons.IsEmpty() && affordableAdvs.empty();
    }
    const auto push = [&] { list.push_back(std::make_shared<PlantingPushStartMarker>(playerIdx)); };
    if (spoilage <= 3 && !player.OutOfCards()) {
        // The flag values are added up as plain numbers. The sum has no meaning of its own; only
        // whether it is above zero is used.
        int32_t benefits = 0;
        if (player.OnDeck)
            for (const Advancement* a : player.OnDeck->GetCard(gs.GetCardIndex()).Advancements())
                benefits += static_cast<int32_t>(a->Data().AbilityBenefits);
        // Below spoilage 3 a push is listed without further conditions. At exactly 3 it needs a
        // card on deck with some benefit, or a seat that has no TurnVP to lose and wants Mana.
        if (spoilage < 3 || benefits > 0 || (res.TurnVP == 0 && wantMana)) push();
    }
    if (level < 23) return;
    // An empty list here means that the test above refused the push. As that test accepts any
    // spoilage below 3, canPush can only be true at exactly 3.
    const bool canPush = spoilage <= 3 && list.empty() && !player.OutOfCards();
    if (level >= 24) {
        // At spoilage 3 with a card on deck that brings nothing, whether a push spoils the field
        // depends on the card it turns up. The look-ahead plays the push through the harvest and
        // weighs it against the pass, so the push is listed rather than ruled out by the deck's
        // average risk.
        if (canPush) push();
    } else if (canPush && wantMana) {
        push();
    }
    // A seat short of Mana that may push lists no pass of its own: the push would then be
    // forced on it unweighed, even when the card on deck spoils the field and loses the
    // harvest. The pass is listed first there, so the look-ahead weighs both and a tie still
    // goes to the push.
    auto pass = std::make_shared<PlantingPassAction>(playerIdx);
    // The pass goes last when no push is possible or Mana is not wanted, and first when a seat
    // wanting Mana has a push listed.
    if (spoilage > 3 || player.OutOfCards() || !wantMana || (spoilage == 3 && list.empty()))
        list.push_back(std::move(pass));
    else
        list.insert(list.begin(), std::move(pass));
    // This overrides everything above, including the spoilage and card checks: without a card in
    // the field, the push is the only candidate.
    if (player.Field.empty()) {
        list.clear();
        push();
    }
}

bool IsPeacekeeperDruid(const AdvancementAbilityBehaviour& ability) {
    return ability.ClassName == "PeacekeeperDruid";
}

// Must run after the purchases and passes are listed, because it reads the list to judge what an
// invocation is worth and removes entries that an invocation should come before.
void Invocations(int32_t playerIdx, Player& player, GameState& gs, const Currency& res,
                 std::vector<ActionPtr>& list) {
    const bool planting = gs.Turn.Phase == Turn::ePhase::Planting;
    const eFutureType future = gs.Config->FutureType;
    const CardIndex& cards = gs.GetCardIndex();
    // Taken before anything is removed; it is the number that a Spirit conversion further down has
    // to beat.
    const auto tarnPurchases = static_cast<int32_t>(std::count_if(
        list.begin(), list.end(), [](const ActionPtr& a) {
            return dynamic_cast<const PurchaseTarnCardAction*>(a.get()) != nullptr;
        }));

    struct Usable {
        AdvancementRef ref;
        CardRef card;
    };
    std::vector<Usable> usable;
    for (CardRef cr : player.Field)
        for (AdvancementRef a : cr.GetCard(cards).AdvancementRefs())
            if (IsUsable(a, player, gs, cr.Key())) usable.push_back({a, cr});
    // Several Advancements sharing one Peacekeeper Druid ability need one invocation.
    for (std::size_t i = usable.size(); i-- > 0;) {
        if (i >= usable.size()) continue;
        const auto& ability = usable[i].ref.GetAdvancement(gs.GetAdvancementIndex()).Data().Behaviour();
        if (!IsPeacekeeperDruid(ability)) continue;
        for (std::size_t j = usable.size(); j-- > 0;) {
            if (j == i) continue;
            // Compares addresses, so only Advancements that share the same behaviour object are
            // merged, not two objects of the same class.
            if (&usable[j].ref.GetAdvancement(gs.GetAdvancementIndex()).Data().Behaviour() == &ability) {
                usable.erase(usable.begin() + static_cast<std::ptrdiff_t>(j));
                // Erasing an earlier entry moves entry i down by one, and i has to follow it. With
                // Druid, other, Druid, i starts at 2; erasing entry 0 moves it to 1, still on the
                // surviving Druid.
                if (j < i) --i;
            }
        }
    }
    for (const Usable& u : usable) {
        const Advancement& adv = u.ref.GetAdvancement(gs.GetAdvancementIndex());
        const auto manaWild = static_cast<B>(static_cast<int32_t>(B::Mana) |
                                             static_cast<int32_t>(B::WildSpirit));
        // An Advancement whose benefits are exactly Mana and WildSpirit is held back during
        // planting for as long as a push is still listed.
        if (adv.Data().AbilityBenefits == manaWild && planting &&
            Holds<PlantingPushStartMarker>(list))
            continue;
        // Under the TarnCards future no Advancement purchase is ever listed, so the purchase cap
        // is asked instead. Otherwise a listed purchase is the proof; during planting there is
        // none, so the value is false.
        const bool mayPurchase = future == eFutureType::TarnCards
                                     ? !player.MaxAdvancementsPurchased()
                                     : HasPurchase(list);
        if (!adv.Data().Behaviour().IsWorthConsidering(player, gs, res, u.card.Key(), mayPurchase))
            continue;
        // Drops the harvest-phase actions listed so far. Advancements later in this loop then see
        // the shortened list when mayPurchase is worked out.
        if (adv.Data().Name == "Morlok")
            std::erase_if(list, [](const ActionPtr& a) {
                return dynamic_cast<const HarvestPhaseAction*>(a.get()) != nullptr;
            });
        list.push_back(std::make_shared<InvokeAdvancementAction>(playerIdx, adv.ID, false));
    }
    for (CardRef cr : player.Field) {
        if (!IsUsable(cr, player, gs)) continue;
        const auto& advs = cr.GetCard(cards).Advancements();
        // Goes from the last Advancement to the first and stops at the first usable one, so a card
        // offers at most one vertical invocation.
        for (std::size_t i = advs.size(); i-- > 0;) {
            if (advs[i]->Data().VerticalBehaviour().IsUsable(player, gs, cr.Key())) {
                list.push_back(std::make_shared<InvokeVerticalAdvancementAction>(playerIdx, advs[i]->ID));
                break;
            }
        }
    }
    const auto allSpirits = static_cast<B>(32 | 64 | 128 | 256);
    for (TarnCardRef t : player.TarnCards) {
        if (!IsUsable(t, player, gs)) continue;
        const TarnCard& tarn = t.GetTarnCard(gs.GetTarnCardIndex());
        const B flags = tarn.Data().InvocationTags;
        if (MiscExtensions::HasFlagged(flags, B::Mana) && future == eFutureType::TarnCards) continue;
        if (!tarn.Data().Behaviour().IsWorthConsidering(player, gs, res)) continue;
        if (MiscExtensions::HasFlagged(flags, allSpirits)) {
            // Picks the Spirit to convert in a fixed order: Animal, Forest, Sky. A seat that holds
            // none of the three skips the Tarn card, even if it has wild Spirits.
            int32_t Currency::*spirit = res.AnimalSpirit >= 1   ? &Currency::AnimalSpirit
                                        : res.ForestSpirit >= 1 ? &Currency::ForestSpirit
                                        : res.SkySpirit >= 1    ? &Currency::SkySpirit
                                                                : nullptr;
            if (!spirit) continue;
            const Currency mod = Currency::Zero.With(spirit, -1).With(&Currency::WildSpirit, 1);
            // The conversion is tried out on a clone, since adding the modifier would otherwise
            // change the real seat. A seat with one ForestSpirit and no AnimalSpirit is tested
            // with one ForestSpirit less and one WildSpirit more.
            auto copy = gs.Clone();
            Player& p = copy->Players.at(static_cast<std::size_t>(playerIdx));
            p.AddCardResourceModifier(CardRef::Null, mod);
            const auto count =
                static_cast<int32_t>(p.EvaluatePurchasableTarnCards(*copy, res + mod).size());
            copy->Free();
            // The conversion must open up more purchases than are listed now. With 2 listed, a
            // count of 2 drops the invocation, while a count of 3 removes both purchases and lists
            // the invocation in their place.
            if (count <= tarnPurchases) continue;
            std::erase_if(list, [](const ActionPtr& a) {
                return dynamic_cast<const PurchaseTarnCardAction*>(a.get()) != nullptr;
            });
        }
        list.push_back(std::make_shared<InvokeTarnCardAction>(playerIdx, t.ID, false));
    }
    if (gs.Config->EnableAmulets() && player.AmuletRef) {
        if (const Amulet* amulet = player.Amulet();
            amulet && amulet->Behaviour().IsWorthConsidering(player, gs, res))
            list.push_back(std::make_shared<EvokeAmuletAction>(playerIdx, player.AmuletRef->ID, false));
    }
}

}  // namespace

// Lists the phase's own moves first and the invocations after them. The discard phase gives an
// empty list, and so can a harvest below level 8, where no pass is added.
std::vector<ActionPtr> Candidates::AssessActionsSmart(int32_t playerIdx, Player& player,
                                                      const std::vector<AdvancementRef>& affordableAdvs,
                                                      GameState& gameState) {
    std::vector<ActionPtr> list;
    const Turn::ePhase phase = gameState.Turn.Phase;
    if (phase == Turn::ePhase::Discard) return list;
    Currency res = player.GetEvaluatedResources(gameState);
    const int32_t spoilage = player.EvaluateSpoilage();
    if (phase == Turn::ePhase::Harvest) {
        // Above spoilage 3 the harvest lists no purchases. Payments already made this turn must
        // come off before the purchases are listed, or the same resources would be offered twice.
        if (spoilage <= 3) {
            res -= CurrencyExtensions::Sum(player.CurrentTurnTransactions);
            HarvestPurchases(playerIdx, player, affordableAdvs, gameState, res, list);
        }
        // The pass is added only when nothing else was found, so a seat with a purchase on offer
        // gets no pass from here.
        if (Level(player.Config->Difficulty) >= 8 && list.empty())
            list.push_back(std::make_shared<HarvestPassAction>(playerIdx));
        // A copy lists invocations in its harvest only when it has a single move otherwise.
        if (list.size() != 1 && gameState.RealityIndex != 0) return list;
    } else {
        PlantingCandidates(playerIdx, player, affordableAdvs, gameState, res, spoilage, list);
    }
    Invocations(playerIdx, player, gameState, res, list);
    return list;
}

// Sorts one card into the lists for one Advancement. A return ends the judgement, while the other
// branches add the card and go on, so a card can stand in both Good and Eligible. The order of the
// checks therefore matters: an early return keeps the card out of later lists but does not take it
// out of those it already entered.
void Candidates::AssessAdvancementPlacement(const Advancement& adv, CardRef cr,
                                            PlacementLists& lists, Player& player,
                                            GameState& gameState, AdvancementIndex& scratch,
                                            const Currency& res, float SAFETY,
                                            eSlot deckNeedsGuardian) {
    if (std::find(player.CardsToDismiss.begin(), player.CardsToDismiss.end(), cr) !=
        player.CardsToDismiss.end())
        return;
    const Card& c = cr.GetCard(gameState.GetCardIndex());
    const AdvancementData& data = adv.Data();
    Card copy = c.Clone(scratch);
    // Yields are judged as if everything on the card were active. The abilities are updated
    // afterwards because the bonuses and the ability count below are read from the copy.
    for (AdvancementRef a : copy.AdvancementRefs()) a.GetAdvancement(scratch).Active = true;
    copy.UpdateAllAbilities();
    const Currency mod = player.GetCardResourceModifier(cr);
    const Currency harvestBonus = copy.GetOnHarvestBonuses(mod, player.Field, player, gameState);
    const Currency advHarvest = data.Behaviour().OnHarvest(
        copy.Resources(), player.Field, player, gameState, copy,
        static_cast<int32_t>(copy.AllAbilities().size()), adv, {});
    // The seat's modifier for the card enters only through the harvest bonuses; it is not added to
    // the yield itself.
    const Currency cardYield = copy.Resources() + harvestBonus;
    Currency eclipsed;
    if (const auto* e = data.EclipsableVerticalBehaviour()) eclipsed = e->Resources;
    const Currency advYield = data.Resources + advHarvest + eclipsed;
    const bool holdsNone = c.Advancements().empty();
    auto& good = lists.Good;
    auto& reserve = lists.Reserve;

    if (AdvancementPlacementFault(c, adv, 0, res.Mana) != PurchaseFault::None) return;
    // A cautious seat refuses a net Decay of 2 or more. At SAFETY 0.85, Decay 1 on the card and 1
    // on the Advancement are refused, but one Growth brings the net to 1 and passes. A Decay
    // benefit on either side lifts the rule.
    if (SAFETY > 0.8f &&
        (cardYield.Decay + advYield.Decay) - (cardYield.Growth + advYield.Growth) >= 2 &&
        !Flagged(adv, B::Decay) && !AnyOnCard(c, B::Decay))
        return;
    // Has to read the real card: on the copy every Advancement was switched to active, so this
    // test would never match.
    for (const Advancement* a : c.Advancements())
        if (Exactly(*a, B::Mana) && !a->Active) return;
    if (c.ActiveVerticalAbility() && data.VerticalBehaviour().HasFunctions) return;
    if (Exactly(adv, B::Mana)) {
        if (c.FreeSlots != eSlot::All) return;
        good.push_back(cr);
    }
    if (AnyOnCard(c, B::ManaToken) && Flagged(adv, B::ManaToken)) return;
    const Currency y = copy.Resources() + data.Resources + eclipsed;
    // From 5 expected FinalVP the card is good, 3 or 4 put it in reserve, and less is refused. The
    // blank-card case stands before the refusal, so above SAFETY 0.9 a wholly free card is good
    // even with an expected 0.
    if (Flagged(adv, B::FinalVP)) {
        const int32_t t = data.VerticalBehaviour().AtEndOfGame(y, player, gameState, copy, adv).FinalVP +
                          data.Behaviour().AtEndOfGame(y, player, gameState, copy, adv).FinalVP;
        if (t >= 5) good.push_back(cr);
        else if (SAFETY > 0.9f && c.FreeSlots == eSlot::All) good.push_back(cr);
        else if (t < 3) return;
        else reserve.push_back(cr);
    }
    if (AnyOnCard(c, B::FinalVP)) {
        int32_t t = data.Behaviour().AtEndOfGame(y, player, gameState, c, adv).FinalVP;
        // Scores the FinalVP already on the card again with the new resources. If the Advancement
        // itself brings 2 and a vertical one on the card 3, the sum of 5 makes the card good.
        for (const Advancement* a : c.Advancements())
            t += a->Data().VerticalBehaviour().AtEndOfGame(y, player, gameState, c, *a).FinalVP;
        if (t >= 5) good.push_back(cr);
        else if (t < 3) return;
        else reserve.push_back(cr);
    }
    if (Exactly(adv, B::TurnVP)) {
        const int32_t v = advHarvest.TurnVP;
        if (v >= 4) good.push_back(cr);
        else if (v >= 2) reserve.push_back(cr);
        else if (SAFETY > 0.9f && c.FreeSlots == eSlot::All) reserve.push_back(cr);
        else return;
    }
    if (AnyExactlyOnCard(c, B::TurnVP)) {
        const Currency gain =
            harvestBonus - c.GetOnHarvestBonuses(mod, player.Field, player, gameState);
        if (gain.TurnVP >= 4) good.push_back(cr);
        else if (gain.TurnVP < 2) return;
        else reserve.push_back(cr);
    }
    if (Flagged(adv, B::Guardian)) {
        if (cardYield.Guardian > 0 || AnyOnCard(c, B::Guardian)) {
            // Guardian benefits and Guardian yields are kept together on one card. A blank card is
            // only a reserve, and only if the Advancement's slot isn't already open on a Guardian
            // card from the deck.
            good.push_back(cr);
        } else if (holdsNone && !SlotIn(adv.Slot(), deckNeedsGuardian)) {
            reserve.push_back(cr);
        } else {
            if (advYield.Guardian >= 1) lists.Emergency.push_back(cr);
            return;
        }
    } else if (advYield.Guardian < 1) {
        // An Advancement without any Guardian side does not use up a slot on a Guardian card.
        if (cardYield.Guardian > 0 || AnyOnCard(c, B::Guardian)) return;
        if (Flagged(adv, B::Decay)) {
            // Without this test a blank card would pass the loop below, which asks for printed
            // Decay on each Advancement and finds none to refuse.
            if (holdsNone) return;
            for (const Advancement* a : c.Advancements())
                if (a->Data().Resources.Decay <= 0) return;
            good.push_back(cr);
        }
    } else {
        if (AnyOnCard(c, B::Guardian)) {
            good.push_back(cr);
        } else if (cardYield.Guardian >= 1 && !MiscExtensions::OnlyOneLeft(c.FreeSlots)) {
            reserve.push_back(cr);
        } else if (holdsNone && !SlotIn(adv.Slot(), deckNeedsGuardian)) {
            reserve.push_back(cr);
        } else {
            if (advYield.Decay >= 1 && AnyOnCard(c, B::Decay)) reserve.push_back(cr);
            else lists.Emergency.push_back(cr);
            return;
        }
    }
    if (advYield.Decay >= 1 && !Flagged(adv, B::Decay)) {
        if (AnyOnCard(c, B::Decay)) good.push_back(cr);
        else if (cardYield.Growth >= 1 || holdsNone) reserve.push_back(cr);
    }
    // A card with a Decay benefit keeps its slots for Advancements that bring Decay; others get it
    // only as an emergency.
    if (advYield.Decay == 0 && AnyOnCard(c, B::Decay)) {
        lists.Emergency.push_back(cr);
        return;
    }
    if (advYield.Growth >= 1 && cardYield.Decay >= 1) reserve.push_back(cr);
    if (Exactly(adv, B::Cards)) {
        if (AnyExactlyOnCard(c, B::Cards)) return;
        if (cardYield.TurnVP >= 2) good.push_back(cr);
        else if (Spirits(cardYield) >= 2) lists.Eligible.push_back(cr);
        else lists.Emergency.push_back(cr);
    }
    // The lists cover the whole field, not just this card. Once an earlier card has entered Good
    // or Reserve for this Advancement, later cards skip this step, so field order matters here.
    if (Level(player.Config->Difficulty) >= 23 && good.empty() && reserve.empty()) {
        if (Spirits(advYield) != 0 && (Spirits(cardYield) != 0 || holdsNone)) {
            good.push_back(cr);
        } else if (cardYield.Decay == 0) {
            if (advYield.Mana >= 1 && cardYield.Mana == 0 && !holdsNone) good.push_back(cr);
            else if (advYield.Mana == 0 && cardYield.Mana >= 1) good.push_back(cr);
        }
    }
    // Cards that were not turned away end up here even if they are already in Good or Reserve.
    // Decay on the card makes it an emergency unless the Advancement has the Decay benefit.
    if (cardYield.Decay < 1 || Flagged(adv, B::Decay)) lists.Eligible.push_back(cr);
    else lists.Emergency.push_back(cr);
}

}  // namespace kt
