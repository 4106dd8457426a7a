// The achievements of the base game. Each reads the game at the moment just before the action
// it sees takes effect (a pass: at the end of its phase), or when a bus event is raised.

#include <algorithm>
#include <cctype>

#include "controller/decision_actions.h"
#include "foundation/player_prefs.h"
#include "rules/advancement.h"
#include "rules/base_abilities.h"
#include "rules/base_advancement_abilities.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "rules/tarn_card.h"
#include "social/achievement_rules.h"

namespace kt::achievement_rules {

// The pointers come from resolving each deck reference through the state's card index, so they own
// nothing and must not be kept beyond the life of that index. Order follows AllDeckCards, and an
// empty deck gives an empty vector.
std::vector<Card*> DeckCards(GameState& state, const Player& player) {
    std::vector<Card*> cards;
    for (const CardRef& ref : player.AllDeckCards()) cards.push_back(&ref.GetCard(state.GetCardIndex()));
    return cards;
}

// The harvest bonuses are asked for against Currency::Zero and the player's Field, then added to
// the card's own resources, so those resources enter the sum once: a card with 2 Growth and a
// bonus of 1 Growth yields 3.
Currency HarvestYield(GameState& state, Player& player, const Card& card) {
    return card.Resources() + card.GetOnHarvestBonuses(Currency::Zero, player.Field, player, state);
}

// The list keeps the order of the card's own references. KTGardenGuardianAchievement counts from
// the front of it, so sorting or filtering here would change what that class accepts. The pointers
// are non-owning.
std::vector<const Advancement*> Advancements(const GameState& state, const Card& card) {
    std::vector<const Advancement*> list;
    for (const AdvancementRef& ref : card.AdvancementRefs())
        list.push_back(&ref.GetAdvancement(state.GetAdvancementIndex()));
    return list;
}

const Advancement& AdvancementOf(const GameState& state, int32_t id) {
    return state.GetAdvancementIndex().Get(id);
}

// Turns an action into a step for a running count: 1 for a purchase that the predicate accepts, -1
// for the undo of such a purchase, 0 for everything else. Buying a match twice and undoing one
// gives 1 + 1 - 1 = 1. Using the same predicate in both directions keeps the count balanced.
int32_t AdvancementPurchaseDelta(const GameState& state, const IGameAction& action,
                                 const std::function<bool(const Advancement&)>& counts) {
    if (const auto* buy = dynamic_cast<const PurchaseAdvancementAction*>(&action))
        return counts(AdvancementOf(state, buy->AdvancementID)) ? 1 : 0;
    // The undone purchase sits inside the undo action. A dynamic_cast of a null pointer gives
    // null, so an undo that holds no action, or one that holds a Tarn card purchase, falls through
    // to 0.
    if (const auto* undo = dynamic_cast<const UndoPurchaseAction*>(&action))
        if (const auto* undone = dynamic_cast<const PurchaseAdvancementAction*>(undo->Action.get()))
            return counts(AdvancementOf(state, undone->AdvancementID)) ? -1 : 0;
    return 0;
}

void ManaAtPlantingPass::Configure(const nlohmann::json& d) {
    KTAchievement::Configure(d);
    // The field's current value is the fallback, so the amount given by a subclass constructor
    // stays in force when the data has no such key. A key holding a value of the wrong type makes
    // the JSON library throw.
    _requiredManaAmount = d.value("_requiredManaAmount", _requiredManaAmount);
}

bool ManaAtPlantingPass::OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) {
    if (!As<PlantingPassAction>(a)) return false;
    // Both conditions are judged for the seat that passes, not for the local seat. The threshold
    // is inclusive: with a required amount of 30, 30 Mana is enough and 29 is not, and a spoiled
    // turn fails whatever its Mana.
    return Complete(!ctx.Spoiled(a.PlayerIdx) && ctx.Evaluated(a.PlayerIdx).Mana >= _requiredManaAmount);
}

}  // namespace kt::achievement_rules

namespace kt {

using namespace achievement_rules;

namespace {

// For handlers that need to know the type of an event but none of its fields. Handlers that read
// fields call AsEvent and keep the pointer.
template <class E>
bool Is(const IGameEvent& e) {
    return AsEvent<E>(e) != nullptr;
}

// The seat's player is dereferenced without a check, so use this just for actions whose PlayerIdx
// names a seat that has a player. Game-end handlers call SeatPlayer themselves and test the result
// for null.
Player& Acting(const AchievementGameContext& ctx, const IGameAction& a) {
    return *ctx.SeatPlayer(a.PlayerIdx);
}

using GameEndAchievement = EventAchievement;

// ---- placing at game end ---------------------------------------------------------------------

class KTClanBattleAchievement final : public ClonedAs<KTClanBattleAchievement, GameEndAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    // The controller's local player index wins when it is zero or more; a negative index means it
    // has none to offer, and the context's LocalSeat is used instead. The other placing
    // achievements ask GameEndSeat, so the two kinds can look at different seats.
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        // The local seat, also in a hot-seat game.
        return Is<GameCompleteEvent>(e) &&
               Complete(ctx.PlacedFirst(ctx.Controller.GetLocalPlayerIdx() >= 0
                                                   ? ctx.Controller.GetLocalPlayerIdx()
                                                   : ctx.LocalSeat));
    }
};

// A first place for the seat that GameEndSeat names is the whole condition.
// KTCleanGreenThumbAchievement and KTInfertileSoilAchievement start from the same test and each
// add a restriction on how the game was played.
class KTCleansedAchievement final : public ClonedAs<KTCleansedAchievement, GameEndAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        return Is<GameCompleteEvent>(e) && Complete(ctx.PlacedFirst(ctx.GameEndSeat()));
    }
};

// Works in two steps: planting passes only record whether a turn spoiled, and the game-end event
// combines that record with the placing. The action handler therefore returns false in every case,
// since nothing can be earned before the game is over.
class KTCleanGreenThumbAchievement final
    : public ClonedAs<KTCleanGreenThumbAchievement, KTAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PlantingPassAction>(a); }
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    // The flag is set and never cleared in this class, so a later clean turn does not make up for
    // a spoiled one.
    bool _hasSpoiled = false;  // one spoiled turn of the run rules it out
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (As<PlantingPassAction>(a) && ctx.Spoiled(a.PlayerIdx)) _hasSpoiled = true;
        return false;
    }
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        return Is<GameCompleteEvent>(e) && !_hasSpoiled &&
               Complete(ctx.PlacedFirst(ctx.GameEndSeat()));
    }
};

// Counts the forbidden purchases during the game and judges at its end, when the count must still
// be zero. Here the count is a disqualifier, unlike in the other counting classes of this file,
// where reaching TargetCount earns the achievement.
class KTInfertileSoilAchievement final
    : public ClonedAs<KTInfertileSoilAchievement, KTPerGameCountableAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PurchaseAdvancementAction>(a); }
    bool ReactsToOtherEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        // An undo does not take a purchase back: the soil was bought.
        if (const auto* buy = As<PurchaseAdvancementAction>(a))
            if (AdvancementOf(ctx.State, buy->AdvancementID).Data().Name == "Fertile Soil") ++Count();
        return false;
    }
    // Game completion arrives here rather than in OnEventTriggeredImpl, the hook used by the
    // classes that do not count. ReactsToOtherEvent is the matching filter, so the two must be
    // changed together.
    bool OnOtherEvent(const AchievementGameContext& ctx, const IGameEvent& e) override {
        return Is<GameCompleteEvent>(e) && Complete(ctx.PlacedFirst(ctx.GameEndSeat()) && Count() == 0);
    }
};

// ---- the deck at harvest and at game end -----------------------------------------------------

// Growth summed over the seat's deck cards' harvest yields.
class KTClearingTheFieldsAchievement final
    : public ClonedAs<KTClearingTheFieldsAchievement, KTAchievement> {
public:
    // Both moments are needed: the harvest pass catches a good yield in the middle of the game,
    // and the game-end event looks at the deck once more after the last turn. Both lead to Judge,
    // so the threshold is the same.
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    static constexpr int32_t _minGrowthAmount = 9;
    // A seat without a player ends the test before the yield is asked for. The threshold is
    // inclusive and covers the deck as a whole: cards yielding 4, 3 and 2 Growth make 9 and pass,
    // while 4, 3 and 1 make 8 and fail.
    bool Judge(const AchievementGameContext& ctx, int32_t seat) {
        return ctx.SeatPlayer(seat) && Complete(ctx.DeckHarvestYield(seat).Growth >= _minGrowthAmount);
    }
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        return As<HarvestPassAction>(a) && Judge(ctx, a.PlayerIdx);
    }
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        // A local seat of -1 stops the test before GameEndSeat is used. The harvest path has no
        // such condition because the action itself names its seat.
        return Is<GameCompleteEvent>(e) && ctx.LocalSeat != -1 && Judge(ctx, ctx.GameEndSeat());
    }
};

// Compares two totals of the final deck's harvest yield. The comparison is strict: 6 Growth
// against 5 Decay passes, 5 against 5 does not, and a deck that yields neither fails as 0 against
// 0.
class KTThrivingTarnAchievement final : public ClonedAs<KTThrivingTarnAchievement, GameEndAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        if (!Is<GameCompleteEvent>(e) || ctx.LocalSeat == -1) return false;
        const int32_t seat = ctx.GameEndSeat();
        // The yield is computed for a seat with a player, so this check has to come before
        // DeckHarvestYield.
        if (!ctx.SeatPlayer(seat)) return false;
        const Currency& sum = ctx.DeckHarvestYield(seat);
        return Complete(sum.Growth > sum.Decay);
    }
};

// Counts Advancements rather than cards over the whole final deck, so one card holding three of
// level 3 adds three. With the default of 5, two such cards give 6 and pass.
class KTHighTierAdvancementsAchievement final
    : public ClonedAs<KTHighTierAdvancementsAchievement, GameEndAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }
    // The default applies until Configure finds a value in the data. The comparison is inclusive,
    // so this is the smallest count that passes.
    int32_t _minLevel3AdvancementsCount = 5;
    void Configure(const nlohmann::json& d) override {
        KTAchievement::Configure(d);
        _minLevel3AdvancementsCount = d.value("_minLevel3AdvancementsCount", _minLevel3AdvancementsCount);
    }

private:
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        if (!Is<GameCompleteEvent>(e) || ctx.LocalSeat == -1) return false;
        Player* p = ctx.SeatPlayer(ctx.GameEndSeat());
        if (!p) return false;
        int32_t n = 0;
        // Level > 2 admits level 3 and anything above it. Every Advancement in the deck is counted
        // separately, so two copies of the same one add two.
        for (Card* c : DeckCards(ctx.State, *p))
            for (const Advancement* adv : Advancements(ctx.State, *c)) n += adv->Data().Level > 2 ? 1 : 0;
        return Complete(n >= _minLevel3AdvancementsCount);
    }
};

// Looks for a single card whose Advancements give Guardian from the first one on, without a gap.
// Guardian spread over several cards does not add up, because the run starts again at zero for
// each card.
class KTGardenGuardianAchievement final
    : public ClonedAs<KTGardenGuardianAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (!As<HarvestPassAction>(a)) return false;
        for (Card* c : ctx.Deck(a.PlayerIdx)) {
            const auto advs = Advancements(ctx.State, *c);
            // A card with fewer than three Advancements cannot reach a run of three, so it is
            // passed over and the search goes on with the next card.
            if (advs.size() < 3) continue;
            int32_t leading = 0;
            // The run stops at the first Advancement with no Guardian. Guardian values of 1, 2, 0
            // give leading = 2 and fail, and 0, 1, 1 give 0. The test is for a nonzero value, so
            // the size of the value plays no part. The bounds check must stay first, as it
            // protects the index.
            while (leading < static_cast<int32_t>(advs.size()) &&
                   advs[static_cast<std::size_t>(leading)]->Data().Resources.Guardian != 0)
                ++leading;
            if (leading == 3) return Complete(true);
        }
        return false;
    }
};

// Both conditions must hold on the same card: it carries the LifebringerSeed ability and its own
// resources show at least 2 Decay. A seed on one card and the Decay on another do not combine.
class KTLifeFromLifelessnessAchievement final
    : public ClonedAs<KTLifeFromLifelessnessAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (!As<HarvestPassAction>(a)) return false;
        for (Card* c : ctx.Deck(a.PlayerIdx)) {
            const auto advs = Advancements(ctx.State, *c);
            const bool seed = std::any_of(advs.begin(), advs.end(), [](const Advancement* adv) {
                // Just the inline slot is searched, and by C++ type, which also accepts a class
                // derived from LifebringerSeed. An Advancement without an inline ability gives a
                // null pointer, and the cast keeps it null.
                return dynamic_cast<const LifebringerSeed*>(adv->Data().InlineAbility.get());
            });
            if (seed && c->Resources().Decay > 1) return Complete(true);
        }
        return false;
    }
};

// ---- the turn's resources --------------------------------------------------------------------

class KTManaHoardAchievement final : public ClonedAs<KTManaHoardAchievement, ManaAtPlantingPass> {
public:
    // 30 is the default Mana requirement handed to ManaAtPlantingPass, which holds the whole rule.
    // The data may replace it through _requiredManaAmount.
    KTManaHoardAchievement() : ClonedAs(30) {}
};

class KTTrueBlueVictoryAchievement final
    : public ClonedAs<KTTrueBlueVictoryAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        // The points come from the evaluated state of the passing seat, and the bound is strict:
        // 10 points in the turn pass, 9 do not.
        return As<HarvestPassAction>(a) &&
               Complete(ctx.Evaluated(a.PlayerIdx).TurnVP > 9);
    }
};

class KTFieldOfExpertiseAchievement final
    : public ClonedAs<KTFieldOfExpertiseAchievement, ActionAchievement> {
public:
    // The end of a push is watched as well as the pass, so a deck that runs out during a push is
    // noticed at once, before the player passes.
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PlantingPushEndMarker, PlantingPassAction>(a); }

private:
    bool _hasSpoiled = false;
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (!As<PlantingPushEndMarker>(a) && !As<PlantingPassAction>(a)) return false;
        _hasSpoiled = ctx.Spoiled(a.PlayerIdx);
        // The spoiled test comes first because running out of cards does not count on a turn that
        // has spoiled.
        return Complete(!_hasSpoiled && Acting(ctx, a).OutOfCards());
    }
};

// There are two ways to pay nothing. Ordinary purchases are found at the harvest pass in the
// turn's transactions; a discounted Advancement is judged at once, from the decision that obtains
// it.
class KTFreeAdvancementAchievement final
    : public ClonedAs<KTFreeAdvancementAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction, DecisionObtainDiscountedAdvancementAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (As<HarvestPassAction>(a)) {
            // One Advancement transaction with a Mana amount of 0 is enough. Transactions of other
            // card types are skipped, so a free Tarn card does not count.
            for (const Transaction& t : Acting(ctx, a).CurrentTurnTransactions)
                if (t.PCardType() == Transaction::ePCardType::Advancement && t.GetCurrency().Mana == 0)
                    return Complete(true);
            return false;
        }
        const auto* obtain = As<DecisionObtainDiscountedAdvancementAction>(a);
        // A decision with no target card obtains nothing to judge, and the null ID must not reach
        // the card index lookup below.
        if (!obtain || obtain->TargetCardID == kNullCardId) return false;
        const Card& target = ctx.State.GetCardIndex().Get(obtain->TargetCardID);
        // The target card can alter the price, so the discount is held against the altered cost,
        // not the printed one. If a cost of 5 is altered to 4, a discount of 4 covers it; against
        // the printed cost it would fall short.
        const int32_t cost = target.GetAlteredCost(AdvancementOf(ctx.State, obtain->AdvancementID).Data().Cost);
        return Complete(obtain->Discount >= cost);
    }
};

class KTFutureInvestmentAchievement final
    : public ClonedAs<KTFutureInvestmentAchievement, ActionAchievement> {
    static constexpr int32_t _minFinalVP = 7;
    // Raised by purchases and lowered by undos, with FinalVPOf giving the amount in both
    // directions. Buying 4 and then 3 brings it to 7 and meets the minimum; undoing a purchase of
    // 3 takes it back to 4.
    int32_t _totalPurchasedFinalVP = 0;  // this turn's purchases

    // Accepts any harvest action, so that it can also value the one inside an undo. An action that
    // is neither a Tarn card nor an Advancement purchase is worth 0.
    int32_t FinalVPOf(const AchievementGameContext& ctx, const HarvestPhaseAction& buy) const {
        if (const auto* tarn = dynamic_cast<const PurchaseTarnCardAction*>(&buy))
            return ctx.State.GetTarnCardIndex().Get(tarn->TarnCardID).Data().FinalVP;
        if (const auto* adv = dynamic_cast<const PurchaseAdvancementAction*>(&buy))
            return AdvancementOf(ctx.State, adv->AdvancementID).Data().Resources.FinalVP;
        return 0;
    }
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (As<PlantingPassAction>(a)) {
            if (!ctx.Spoiled(a.PlayerIdx)) _totalPurchasedFinalVP = 0;
            return false;
        }
        if (const auto* buy = As<PurchaseAdvancementAction>(a)) {
            // UpgradeLeaderAction also answers to the PurchaseAdvancementAction test, so it has to
            // be excluded here to keep leader upgrades from adding points.
            if (!As<UpgradeLeaderAction>(a)) _totalPurchasedFinalVP += FinalVPOf(ctx, *buy);
        } else if (const auto* tarn = As<PurchaseTarnCardAction>(a)) {
            _totalPurchasedFinalVP += FinalVPOf(ctx, *tarn);
        } else if (const auto* undo = As<UndoPurchaseAction>(a)) {
            // The held action is dereferenced for FinalVPOf, which takes a reference, so it must
            // be checked for null first.
            if (undo->Action) _totalPurchasedFinalVP -= FinalVPOf(ctx, *undo->Action);
        }
        return Complete(_totalPurchasedFinalVP >= _minFinalVP);
    }
};

// ---- counted purchases and choices -----------------------------------------------------------

// Counts purchases of one named Advancement, undo taking one away; earned when the count meets
// the target.
class NamedPurchaseCount : public KTPerGameCountableAchievement {
public:
    // A subclass constructor sets the name, and the data may replace it. The name has to match as
    // a whole; part of it is not enough.
    std::string AdvancementName;
    bool IgnoreCase = false;
    void Configure(const nlohmann::json& d) override {
        KTCountableAchievement::Configure(d);
        AdvancementName = d.value("AdvancementName", AdvancementName);
    }

protected:
    bool Matches(const std::string& name) const {
        if (!IgnoreCase) return name == AdvancementName;
        // The four-iterator form of std::equal also compares lengths, so a name that is merely the
        // beginning of the other does not match. The characters go through unsigned char because
        // std::tolower is undefined for negative values other than EOF.
        return std::equal(name.begin(), name.end(), AdvancementName.begin(), AdvancementName.end(),
                          [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
    }
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        Count() += AdvancementPurchaseDelta(ctx.State, a,
                                            [this](const Advancement& adv) { return Matches(adv.Data().Name); });
        // The test runs after every action that arrives, including those that changed nothing.
        // Since it asks for equality, the count has to stand exactly at the target: with a target
        // of 2, a purchase, an undo and two more purchases run 1, 0, 1, 2.
        return Complete(Count() == TargetCount);
    }
};

class KTGoldilocksAchievement final : public ClonedAs<KTGoldilocksAchievement, NamedPurchaseCount> {
public:
    KTGoldilocksAchievement() { AdvancementName = "Bear Totem"; }
};

class KTElderMarchAchievement final : public ClonedAs<KTElderMarchAchievement, NamedPurchaseCount> {
public:
    KTElderMarchAchievement() {
        AdvancementName = "Ent Elder";
        IgnoreCase = true;
    }
};

// Any Tarn card counts, whichever it is, and undoing one takes it away again. An undo of some
// other purchase reaches the last branch and leaves without touching the count.
class KTTarnGrowthAchievement final
    : public ClonedAs<KTTarnGrowthAchievement, KTPerGameCountableAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PurchaseTarnCardAction, UndoPurchaseAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext&, const IGameAction& a) override {
        if (As<PurchaseTarnCardAction>(a)) {
            ++Count();
        } else if (const auto* undo = As<UndoPurchaseAction>(a);
                   undo && dynamic_cast<const PurchaseTarnCardAction*>(undo->Action.get())) {
            --Count();
        } else {
            return false;
        }
        return Complete(Count() >= TargetCount);
    }
};

class KTGiveAHootAchievement final
    : public ClonedAs<KTGiveAHootAchievement, KTPerGameCountableAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<DecisionDiscardAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        const auto* discard = As<DecisionDiscardAction>(a);
        if (!discard) return false;
        // A null CardID means no card was discarded, which earns no step. SourcePcardType must be
        // checked before the lookup, because SourcePcardID is a card index key just for sources of
        // type Card.
        if (discard->CardID != kNullCardId && discard->SourcePcardType == ePCard::Card) {
            const Card& source = ctx.State.GetCardIndex().Get(discard->SourcePcardID);
            if (dynamic_cast<const MindfulOwl*>(source.ActiveVerticalAbility())) ++Count();
        }
        return Complete(Count() == TargetCount);
    }
};

// Counts pushes that ended without spoiling within one turn. With a target of 3, two clean pushes
// and a spoiled one run 1, 2, 0, and the player has to start over.
class KTPushYourLuckAchievement final
    : public ClonedAs<KTPushYourLuckAchievement, KTPerGameCountableAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PlantingPassAction, PlantingPushEndMarker>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (ctx.State.Turn.Phase != Turn::ePhase::Planting) return false;
        if (As<PlantingPassAction>(a)) {
            // The pass closes the turn, so its pushes must not carry over into the next one.
            Count() = 0;
            return false;
        }
        if (!As<PlantingPushEndMarker>(a)) return false;
        if (ctx.Spoiled(a.PlayerIdx)) {
            Count() = 0;
            return false;
        }
        ++Count();
        return Complete(Count() >= TargetCount);
    }
};

// ---- the tutorials ---------------------------------------------------------------------------

class KTLearningAchievement final : public ClonedAs<KTLearningAchievement, KTAchievement> {
public:
    // Tutorials are finished outside the play of a game, so no action is of interest and the
    // action handler below is a plain false.
    bool ReactsToAction(const IGameAction&) const override { return false; }
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<TutorialCompletedEvent>(e); }
    // The preferences decide, whatever was stored.
    void OnAchievementsLoaded(AchievementService& service) override {
        // A stored result is overwritten in both directions: finished lessons mark it complete and
        // report it to the service, and a missing one clears an earlier completion. Data is
        // written directly, so it must already be attached when this runs.
        if (AllTutorialsDone()) {
            Data->IsComplete = true;
            service.AchievementEarned(*this);
        } else {
            Data->IsComplete = false;
        }
    }

private:
    bool AllTutorialsDone() const {
        // Without a preferences store nothing can be shown to be finished, so the answer is no. A
        // key that was never written reads as 0 and fails in the same way.
        if (!PlayerPrefs) return false;
        // The lessons store their completion as the integer 1; it is read as that integer.
        for (const char* key : {"tutorial_1_complete", "tutorial_2_complete", "tutorial_3_complete",
                                "tutorial_4_complete"})
            if (PlayerPrefs->GetInt(key, 0) != 1) return false;
        return true;
    }
    bool OnEventTriggeredImpl(const AchievementGameContext&, const IGameEvent& e) override {
        return Is<TutorialCompletedEvent>(e) && Complete(AllTutorialsDone());
    }
    bool OnActionTriggeredImpl(const AchievementGameContext&, const IGameAction&) override { return false; }
};

}  // namespace

// The classes sit in an unnamed namespace, so other translation units reach them through this
// function alone. A new class has to be added here, with its own name as the string, or the table
// will not know it.
void AddBaseSetAchievementClasses(AchievementClassTable& t) {
    AddAchievementClass<KTClanBattleAchievement>(t, "KTClanBattleAchievement");
    AddAchievementClass<KTCleanGreenThumbAchievement>(t, "KTCleanGreenThumbAchievement");
    AddAchievementClass<KTCleansedAchievement>(t, "KTCleansedAchievement");
    AddAchievementClass<KTClearingTheFieldsAchievement>(t, "KTClearingTheFieldsAchievement");
    AddAchievementClass<KTFieldOfExpertiseAchievement>(t, "KTFieldOfExpertiseAchievement");
    AddAchievementClass<KTFreeAdvancementAchievement>(t, "KTFreeAdvancementAchievement");
    AddAchievementClass<KTFutureInvestmentAchievement>(t, "KTFutureInvestmentAchievement");
    AddAchievementClass<KTGardenGuardianAchievement>(t, "KTGardenGuardianAchievement");
    AddAchievementClass<KTGiveAHootAchievement>(t, "KTGiveAHootAchievement");
    AddAchievementClass<KTGoldilocksAchievement>(t, "KTGoldilocksAchievement");
    AddAchievementClass<KTHighTierAdvancementsAchievement>(t, "KTHighTierAdvancementsAchievement");
    AddAchievementClass<KTInfertileSoilAchievement>(t, "KTInfertileSoilAchievement");
    AddAchievementClass<KTElderMarchAchievement>(t, "KTElderMarchAchievement");
    AddAchievementClass<KTLearningAchievement>(t, "KTLearningAchievement");
    AddAchievementClass<KTLifeFromLifelessnessAchievement>(t, "KTLifeFromLifelessnessAchievement");
    AddAchievementClass<KTManaHoardAchievement>(t, "KTManaHoardAchievement");
    AddAchievementClass<KTPushYourLuckAchievement>(t, "KTPushYourLuckAchievement");
    AddAchievementClass<KTThrivingTarnAchievement>(t, "KTThrivingTarnAchievement");
    AddAchievementClass<KTTrueBlueVictoryAchievement>(t, "KTTrueBlueVictoryAchievement");
    AddAchievementClass<KTTarnGrowthAchievement>(t, "KTTarnGrowthAchievement");
}

}  // namespace kt
