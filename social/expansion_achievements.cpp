// The achievements of the Starwick, Briarmoor and Skyloom sets. The abilities they look for
// belong to those sets; they are recognised by the ability's class name, so this file needs
// nothing of the sets' code.

#include <algorithm>

#include "controller/decision_actions.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/amulet_ability.h"
#include "rules/player.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "social/achievement_rules.h"

namespace kt {

using namespace achievement_rules;

namespace {

// A template because Advancement, Tarn and amulet abilities are separate types that share a
// ClassName member. A null ability is an ordinary case, a slot with nothing in it, and gives
// false. The comparison is exact, so a renamed ability class would silently stop matching.
template <class Ability>
bool IsAbility(const Ability* ability, std::string_view className) {
    return ability && ability->ClassName == className;
}

// Looks in both the inline and the vertical slot of every Advancement on the card, and one match
// is enough. Empty slots need no check here, since IsAbility takes null. A card with no
// Advancements gives false.
bool CarriesAbility(const GameState& state, const Card& card, std::string_view className) {
    for (const Advancement* adv : Advancements(state, card))
        if (IsAbility(adv->Data().InlineAbility.get(), className) ||
            IsAbility(adv->Data().VerticalAbility.get(), className))
            return true;
    return false;
}

// ---- the cross-game lists --------------------------------------------------------------------

// A choice of a listed name adds it to the list under HistoryKey; earned when the list is long
// enough. Leaving a game does not clear the count: it is the list's length.
class HistoryAchievement : public KTCountableAchievement {
public:
    // The names that count, compared exactly and with case. The list comes from the data; while it
    // is empty, no choice can match and the history is left alone.
    std::vector<std::string> Names;

protected:
    // Each subclass needs a key of its own, or two achievements would share one list and count
    // each other's choices. Changing a key makes the achievement look at a different list, without
    // the choices made so far.
    virtual const char* HistoryKey() const = 0;
    // The field of the configuration data that holds the names. It is a virtual call made from
    // Configure, not from a constructor, so the subclass's override is the one that runs.
    virtual const char* NamesField() const = 0;
    // The chosen thing's name, or none when the action is not a choice of this kind.
    virtual std::optional<std::string> ChosenName(const AchievementGameContext& ctx,
                                                  const IGameAction& a) const = 0;
    void Configure(const nlohmann::json& d) override {
        KTCountableAchievement::Configure(d);
        Names = d.value(NamesField(), Names);
    }
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        const std::optional<std::string> name = ChosenName(ctx, a);
        // Both rejections come before UpdateHistory, so neither an action of another kind nor an
        // unlisted name touches the stored list.
        if (!name || std::find(Names.begin(), Names.end(), *name) == Names.end()) return false;
        return UpdateHistory(HistoryKey(), *name);
    }
};

// Shared by the two leader achievements. Both see the same selection, and what tells them apart is
// their list of names: a leader listed in one alone advances that one alone.
std::optional<std::string> LeaderName(const AchievementGameContext& ctx, const IGameAction& a) {
    const auto* pick = As<LeaderSelectionAction>(a);
    if (!pick) return std::nullopt;
    return AdvancementOf(ctx.State, pick->LeaderID).Data().Name;
}

class KTLeadersOfTheStormAchievement final
    : public ClonedAs<KTLeadersOfTheStormAchievement, HistoryAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<LeaderSelectionAction>(a); }

private:
    // This key and the one of KTLeaderOfTheWildAchievement must stay different, because both
    // classes react to the same action.
    const char* HistoryKey() const override { return "lots_history"; }
    const char* NamesField() const override { return "_sklmLeaderNames"; }
    std::optional<std::string> ChosenName(const AchievementGameContext& ctx, const IGameAction& a) const override {
        return LeaderName(ctx, a);
    }
};

class KTLeaderOfTheWildAchievement final
    : public ClonedAs<KTLeaderOfTheWildAchievement, HistoryAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<LeaderSelectionAction>(a); }

private:
    const char* HistoryKey() const override { return "lotw_history"; }
    const char* NamesField() const override { return "_brmrLeaderNames"; }
    std::optional<std::string> ChosenName(const AchievementGameContext& ctx, const IGameAction& a) const override {
        return LeaderName(ctx, a);
    }
};

// Follows the same path as the leader achievements, but the ID belongs to the amulet index.
// Looking it up among the Advancements would find something else or nothing.
class KTPowerOfTheAmuletsAchievement final
    : public ClonedAs<KTPowerOfTheAmuletsAchievement, HistoryAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<AmuletSelectionAction>(a); }

private:
    const char* HistoryKey() const override { return "pota_history"; }
    const char* NamesField() const override { return "_sklmAmuletNames"; }
    std::optional<std::string> ChosenName(const AchievementGameContext& ctx, const IGameAction& a) const override {
        const auto* pick = As<AmuletSelectionAction>(a);
        if (!pick) return std::nullopt;
        return ctx.State.GetAmuletIndex().Get(pick->AmuletID).Data().Name;
    }
};

// An Advancement has to pass two tests: Eclipsable must hold for it, and its name must be in the
// configured list. Undo actions are not watched, so undoing the purchase does not take the name
// out of the history.
class KTTotalEclipseAchievement final
    : public ClonedAs<KTTotalEclipseAchievement, HistoryAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PurchaseAdvancementAction>(a); }

private:
    const char* HistoryKey() const override { return "te_history"; }
    const char* NamesField() const override { return "_brmrEclipsableAdvancementNames"; }
    std::optional<std::string> ChosenName(const AchievementGameContext& ctx, const IGameAction& a) const override {
        const auto* buy = As<PurchaseAdvancementAction>(a);
        if (!buy) return std::nullopt;
        const Advancement& adv = AdvancementOf(ctx.State, buy->AdvancementID);
        // Returning no name makes the base class treat the purchase as if it were not a choice at
        // all, so the history stays unchanged.
        if (!adv.Data().Eclipsable()) return std::nullopt;
        return adv.Data().Name;
    }
};

// ---- thresholds of the turn ------------------------------------------------------------------

class KTArcaneOverloadAchievement final : public ClonedAs<KTArcaneOverloadAchievement, ManaAtPlantingPass> {
public:
    // The same rule as KTManaHoardAchievement, with 80 as the default amount in place of 30. It
    // applies to an unspoiled planting pass and can be replaced from the data.
    KTArcaneOverloadAchievement() : ClonedAs(80) {}
};

class KTSupremeVictoryAchievement final : public ClonedAs<KTSupremeVictoryAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }

private:
    // The bound is inclusive: 100 points in the turn pass and 99 do not. It is a constant, so
    // unlike the Mana amounts it cannot be set from the data.
    static constexpr int32_t _minVPAmount = 100;
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        return As<HarvestPassAction>(a) &&
               Complete(ctx.Evaluated(a.PlayerIdx).TurnVP >= _minVPAmount);
    }
};

// ---- the sets' own events --------------------------------------------------------------------

class KTBountifulHarvestAchievement final : public ClonedAs<KTBountifulHarvestAchievement, EventAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<BountifulHarvestGameEvent>(e); }

private:
    bool OnEventTriggeredImpl(const AchievementGameContext&, const IGameEvent& e) override {
        const auto* ev = AsEvent<BountifulHarvestGameEvent>(e);
        // More than one card must have been drawn, so 2 is the smallest number that passes. The
        // null test on the left guards the field access.
        return ev && Complete(ev->NumOfCardsDrawn > 1);
    }
};

class KTTrollBonusAchievement final : public ClonedAs<KTTrollBonusAchievement, EventAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<MossTrollBonusEvent>(e); }

private:
    static constexpr int32_t _minVPAmount = 5;
    bool OnEventTriggeredImpl(const AchievementGameContext&, const IGameEvent& e) override {
        const auto* ev = AsEvent<MossTrollBonusEvent>(e);
        // The points are those carried by the event itself, so they are neither added up over
        // several events nor mixed with other points of the turn. Two bonuses of 3 do not make 6;
        // a single one of 5 passes.
        return ev && Complete(ev->TurnVPEarned >= _minVPAmount);
    }
};

class KTWhispererOfTheSpiritsAchievement final
    : public ClonedAs<KTWhispererOfTheSpiritsAchievement, EventAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<SpiritWhispererAchievedGameEvent>(e); }

private:
    bool OnEventTriggeredImpl(const AchievementGameContext&, const IGameEvent& e) override {
        // The event is raised when the feat has been achieved, so its arrival is the whole
        // condition and there are no fields to judge.
        return AsEvent<SpiritWhispererAchievedGameEvent>(e) && Complete(true);
    }
};

// ---- Advancements changing hands -------------------------------------------------------------

int32_t ClanOf(const AchievementGameContext& ctx, int32_t cardId) {
    return ctx.State.GetCardIndex().Get(cardId).ClanID;
}
// Gives -1 when the seat has no player or the player has no configuration, so callers get a number
// to compare in every case.
int32_t PlayerClan(const AchievementGameContext& ctx, int32_t seat) {
    const Player* p = ctx.SeatPlayer(seat);
    return p && p->Config ? p->Config->ClanIdx : -1;
}

// Passes when an Advancement with Decay lands on a card of another clan. A purchase and a move are
// first reduced to the same pair, receiving card and Advancement, so the rule itself is written
// once.
class KTSaboteurAchievement final : public ClonedAs<KTSaboteurAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<PurchaseAdvancementAction, DecisionMoveAdvancementAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        int32_t receiver = -1, advancement = -1;
        if (const auto* buy = As<PurchaseAdvancementAction>(a)) {
            receiver = buy->TargetCardID;
            // The condition on the destination is part of the branch: a move without one falls to
            // the last branch and is ignored.
            advancement = buy->AdvancementID;
        } else if (const auto* move = As<DecisionMoveAdvancementAction>(a); move && move->DestinationCardID >= 0) {
            receiver = move->DestinationCardID;
            advancement = move->AdvancementID;
        } else {
            return false;
        }
        // Moves were already filtered above, so this catches a purchase whose target card ID is
        // negative, before ClanOf looks it up.
        if (receiver < 0) return false;
        // Both facts are needed. For a player of clan 1, putting an Advancement with 1 Decay on a
        // card of clan 2 passes; the same Advancement on a card of clan 1 fails, and so does one
        // without Decay on the card of clan 2.
        return Complete(ClanOf(ctx, receiver) != PlayerClan(ctx, a.PlayerIdx) &&
                        AdvancementOf(ctx.State, advancement).Data().Resources.Decay > 0);
    }
};

// The direction matters: the Advancement must leave a card of another clan and arrive on one of
// the acting player's own. For clan 1, a move from 2 to 1 passes, while 1 to 2, 1 to 1 and 2 to 3
// all fail.
class KTThiefAchievement final : public ClonedAs<KTThiefAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<DecisionMoveAdvancementAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        const auto* move = As<DecisionMoveAdvancementAction>(a);
        // A move without a destination gives the Advancement to nobody, and its negative ID must
        // not reach the card index.
        if (!move || move->DestinationCardID < 0) return false;
        const int32_t own = PlayerClan(ctx, a.PlayerIdx);
        return Complete(ClanOf(ctx, move->SourceCardID) != own && ClanOf(ctx, move->DestinationCardID) == own);
    }
};

// ---- abilities of the sets -------------------------------------------------------------------

class KTFreshAirAchievement final : public ClonedAs<KTFreshAirAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<DecisionResourceModAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        const auto* mod = As<DecisionResourceModAction>(a);
        // The source type decides which index the source ID belongs to, so it must be known to be
        // a Tarn card before the lookup on the next line.
        if (!mod || mod->SourcePcardType != ePCard::TarnCard) return false;
        const TarnCard& source = ctx.State.GetTarnCardIndex().Get(mod->SourcePcardID);
        // The modifier chosen in this one decision has to bring at least 3 Growth; earlier
        // decisions are not added to it.
        return Complete(IsAbility(source.Data().Ability.get(), "AetherTree") &&
                        mod->ResourceModifier.Growth > 2);
    }
};

// Takes the best single card that carries the ability, not a sum over cards. One such card whose
// Advancements give 1 + 1 Growth reaches 2 and passes; two such cards with 1 each leave best at 1
// and fail.
class KTNewLifeAchievement final : public ClonedAs<KTNewLifeAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (!As<HarvestPassAction>(a)) return false;
        int32_t best = 0;
        for (Card* c : ctx.Deck(a.PlayerIdx)) {
            if (!CarriesAbility(ctx.State, *c, "Hatchery")) continue;
            int32_t growth = 0;
            // Adds up the printed Growth of the Advancements alone. The card's own Growth and any
            // modifier of the turn are left out, unlike in KTBigGreenAchievement, which includes
            // the modifier.
            for (const Advancement* adv : Advancements(ctx.State, *c)) growth += adv->Data().Resources.Growth;
            best = std::max(best, growth);
        }
        return Complete(best > 1);
    }
};

// One card must both carry the ability and reach 3 Guardian. With Advancements giving 1 and 1 and
// a modifier of 1, the total is 3 and passes; without the modifier it is 2 and does not.
class KTBigGreenAchievement final : public ClonedAs<KTBigGreenAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<HarvestPassAction>(a); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (!As<HarvestPassAction>(a)) return false;
        const Player& p = *ctx.SeatPlayer(a.PlayerIdx);
        for (Card* c : ctx.Deck(a.PlayerIdx)) {
            if (!CarriesAbility(ctx.State, *c, "GiantToad")) continue;
            // The Advancements and this turn's modifier; the card's own print does not count.
            Currency total = Currency::Zero;
            for (const Advancement* adv : Advancements(ctx.State, *c)) total += adv->Data().Resources;
            // The modifier is kept by the player, per card, so it has to be fetched with a
            // reference to this card. It can decide the result, so the test must come after it.
            total += p.GetCardResourceModifier(CardRef(*c));
            if (total.Guardian > 2) return Complete(true);
        }
        return false;
    }
};

// Counts an unbroken series of discards made through one ability. With a target of 3, two discards
// followed by a declined one run 1, 2, 0. Some actions break the series, while others pass by
// without effect, so the order of the tests below matters.
class KTForesightAchievement final : public ClonedAs<KTForesightAchievement, KTPerGameCountableAchievement> {
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        const auto* discard = As<DecisionDiscardAction>(a);
        if (!discard) {
            // An action of another kind that reaches this method ends the series.
            Count() = 0;
            return false;
        }
        // A discard caused by something other than a card neither continues nor breaks the series.
        // The check also protects the lookup below, since the source ID is used as a card index
        // key.
        if (discard->SourcePcardType != ePCard::Card) return false;
        const auto* vertical = ctx.State.GetCardIndex().Get(discard->SourcePcardID).ActiveVerticalAbility();
        if (!vertical) return false;
        if (!IsAbility(vertical, "LifetapOracle")) {
            Count() = 0;
            return false;
        }
        // The ability was offered but no card was discarded, which counts as a break rather than a
        // pause.
        if (discard->CardID == kNullCardId) {
            Count() = 0;
            return false;
        }
        ++Count();
        return Complete(Count() >= TargetCount);
    }
};

// Workshop decisions during the game raise the count by the number of Advancements they name, and
// nothing is earned until the game ends. Then the leader's workshop must hold more than that
// count: with 2 counted, 3 held pass and 2 do not.
class KTHoarderAchievement final : public ClonedAs<KTHoarderAchievement, KTPerGameCountableAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<DecisionBarkarbWorkshopAction>(a); }
    bool ReactsToOtherEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    bool OnActionTriggeredImpl(const AchievementGameContext&, const IGameAction& a) override {
        if (const auto* workshop = As<DecisionBarkarbWorkshopAction>(a))
            Count() += static_cast<int32_t>(workshop->AdvancementIDs.size());
        return false;
    }
    bool OnOtherEvent(const AchievementGameContext& ctx, const IGameEvent& e) override {
        if (!AsEvent<GameCompleteEvent>(e)) return false;
        Player* p = ctx.SeatPlayer(ctx.GameEndSeat());
        if (!p) return false;
        for (Card* c : DeckCards(ctx.State, *p))
            for (const AdvancementRef& ref : c->AdvancementRefs()) {
                // The reference is tried as a leader, and a null result means an ordinary
                // Advancement, so the search goes on. A deck without a leader ends in false.
                if (!LeaderRef(ref.ID).GetLeader(ctx.State.GetAdvancementIndex())) continue;
                const auto* held = p->GetWorkshop(ref);
                // The first leader found settles the matter, in either direction. If there is no
                // workshop for it, the result is false and nothing is compared.
                return held && Complete(static_cast<int32_t>(held->size()) > Count());
            }
        return false;
    }
};

class KTRelentlessPushAchievement final
    : public ClonedAs<KTRelentlessPushAchievement, KTPerGameCountableAchievement> {
    // Set when a push starts and used up by the pass, so a turn adds at most one to the count
    // however many pushes it had.
    bool _hasPushedThisTurn = false;
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        const Amulet* amulet = ctx.SeatPlayer(a.PlayerIdx)->Amulet();
        if (!amulet || IsAbility(amulet->Data().UsedAbility.get(), "DarksoulEmberUsedBehaviour") ||
            amulet->State != Amulet::AmuletState::Used)
            return false;
        if (As<PlantingPushStartMarker>(a)) {
            _hasPushedThisTurn = true;
            return false;
        }
        if (As<PlantingPassAction>(a)) {
            // A pass without a push leaves the count as it is; it neither adds to it nor resets
            // it. With a target of 3, turns of push, no push, push, push run 1, 1, 2, 3.
            if (!_hasPushedThisTurn) return false;
            ++Count();
            _hasPushedThisTurn = false;
        }
        return Complete(Count() >= TargetCount);
    }
};

class KTStayEvokeAchievement final : public ClonedAs<KTStayEvokeAchievement, ActionAchievement> {
public:
    bool ReactsToAction(const IGameAction& a) const override { return IsAnyOf<EvokeAmuletAction>(a); }
    // Each Tarn card has its own bit, so the set found so far fits in one integer and AllTarns is
    // 1 + 2 + 4 = 7. A further value would need the next free bit and a new AllTarns.
    enum RequiredTarns : int32_t { None = 0, SundialSavanna = 1, FrostcrownCrest = 2, SilverTree = 4, AllTarns = 7 };

private:
    bool OnActionTriggeredImpl(const AchievementGameContext& ctx, const IGameAction& a) override {
        if (!As<EvokeAmuletAction>(a)) return false;
        int32_t flags = None;
        for (const TarnCardRef& ref : ctx.SeatPlayer(a.PlayerIdx)->TarnCards) {
            const TarnCard& tarn = ref.GetTarnCard(ctx.State.GetTarnCardIndex());
            const auto* ability = tarn.Data().Ability.get();
            int32_t flag = IsAbility(ability, "SundialSavanna")    ? SundialSavanna
                           : IsAbility(ability, "FrostcrownCrest") ? FrostcrownCrest
                           : IsAbility(ability, "SilverTree")      ? SilverTree
                                                                   : None;
            // Other Tarn cards are skipped before the Active test, so their state has no influence
            // on the result.
            if (flag == None) continue;
            if (!tarn.Active) return false;
            // Combining with OR rather than adding keeps a second copy of the same Tarn card from
            // counting twice: 1, 1 and 4 give 5, not 6, and FrostcrownCrest is still needed to
            // reach 7.
            flags |= flag;
            if (flags == AllTarns) break;
        }
        return Complete(flags == AllTarns);
    }
};

// Needs a first place and then a look at the winner's leader. The placing is tested first, so a
// game that was not won never gets as far as the deck.
class KTUnflippedLeaderAchievement final : public ClonedAs<KTUnflippedLeaderAchievement, EventAchievement> {
public:
    bool ReactsToEvent(const IGameEvent& e) const override { return IsAnyEventOf<GameCompleteEvent>(e); }

private:
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& e) override {
        if (!AsEvent<GameCompleteEvent>(e)) return false;
        const int32_t seat = ctx.GameEndSeat();
        Player* p = ctx.SeatPlayer(seat);
        if (!p || !ctx.PlacedFirst(seat)) return false;
        for (Card* c : DeckCards(ctx.State, *p))
            for (const AdvancementRef& ref : c->AdvancementRefs()) {
                const Advancement* leader = LeaderRef(ref.ID).GetLeader(ctx.State.GetAdvancementIndex());
                if (!leader) continue;
                // The ability is read from GetLeaderData rather than Data, which the other ability
                // checks use. The first leader in the deck decides, so the search ends here
                // whether or not the name matches.
                return Complete(IsAbility(leader->GetLeaderData().InlineAbility.get(), "XanosUpgraded"));
            }
        return false;
    }
};

}  // namespace

// Makes the classes of the unnamed namespace above available by name. HistoryAchievement is left
// out because it is an abstract base: its key, field and name functions exist in the subclasses
// alone.
void AddExpansionAchievementClasses(AchievementClassTable& t) {
    AddAchievementClass<KTArcaneOverloadAchievement>(t, "KTArcaneOverloadAchievement");
    AddAchievementClass<KTBigGreenAchievement>(t, "KTBigGreenAchievement");
    AddAchievementClass<KTBountifulHarvestAchievement>(t, "KTBountifulHarvestAchievement");
    AddAchievementClass<KTForesightAchievement>(t, "KTForesightAchievement");
    AddAchievementClass<KTFreshAirAchievement>(t, "KTFreshAirAchievement");
    AddAchievementClass<KTNewLifeAchievement>(t, "KTNewLifeAchievement");
    AddAchievementClass<KTLeaderOfTheWildAchievement>(t, "KTLeaderOfTheWildAchievement");
    AddAchievementClass<KTSaboteurAchievement>(t, "KTSaboteurAchievement");
    AddAchievementClass<KTSupremeVictoryAchievement>(t, "KTSupremeVictoryAchievement");
    AddAchievementClass<KTThiefAchievement>(t, "KTThiefAchievement");
    AddAchievementClass<KTTotalEclipseAchievement>(t, "KTTotalEclipseAchievement");
    AddAchievementClass<KTWhispererOfTheSpiritsAchievement>(t, "KTWhispererOfTheSpiritsAchievement");
    AddAchievementClass<KTHoarderAchievement>(t, "KTHoarderAchievement");
    AddAchievementClass<KTRelentlessPushAchievement>(t, "KTRelentlessPushAchievement");
    AddAchievementClass<KTLeadersOfTheStormAchievement>(t, "KTLeadersOfTheStormAchievement");
    AddAchievementClass<KTPowerOfTheAmuletsAchievement>(t, "KTPowerOfTheAmuletsAchievement");
    AddAchievementClass<KTTrollBonusAchievement>(t, "KTTrollBonusAchievement");
    AddAchievementClass<KTStayEvokeAchievement>(t, "KTStayEvokeAchievement");
    AddAchievementClass<KTUnflippedLeaderAchievement>(t, "KTUnflippedLeaderAchievement");
}

}  // namespace kt
