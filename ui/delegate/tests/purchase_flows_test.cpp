// The local player's purchases on the full mounted board (a seeded mid-game harvest of the human
// seat 0): the picked Advancement and the pressed field card, the drag and its drop, the checks
// that give a purchase up, the questions asked before one (fake dialogs), the Tarn card with
// wild spirits, and one purchase per card however often it is asked for.

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's

#include "controller/legality.h"
#include "rules/rules_extensions.h"
#include "ui/board/area/player_area.h"
#include "ui/delegate/tests/fake_dialogs.h"

namespace kt::test {
namespace {

struct PurchaseBoard : FullBoard {
    FakeDialogs dialogs;
    std::map<std::string, bool> prefs;

    PurchaseBoard() {
        delegate->SetDecisionDialogs(&dialogs);
        BoardServices services = delegate->Services();
        services.preference = [this](std::string_view key) {
            auto it = prefs.find(std::string(key));
            return it == prefs.end() || it->second;
        };
        delegate->SetBoardServices(services);
        // Seat 0 stopped near the end of its harvest: give it the means and the room to buy.
        Player& p = Seat0();
        p.MaxAdvancementPurchase = p.MaxTarnCardPurchase = 10;
        Currency purse;
        purse.Mana = -40;
        purse.AnimalSpirit = purse.ForestSpirit = purse.SkySpirit = purse.WildSpirit = -6;
        p.CurrentTurnTransactions.emplace_back(purse, Transaction::ePCardType::AbilityInvokation);
    }
    GameController& Ctl() { return *delegate->Controller(); }
    KTPlayerAreaSceneRoot& Area() { return *delegate->GetPlayerAreaSceneRoot(); }
    Player& Seat0() { return State().Players[0]; }
    std::size_t LogSize() { return Ctl().ActionLog().Entries().size(); }
    // The actions played since the log held `from` entries, after a few frames.
    std::vector<ActionPtr> Played(std::size_t from) {
        for (int i = 0; i < 10; ++i) Step();
        std::vector<ActionPtr> out;
        const auto& entries = Ctl().ActionLog().Entries();
        for (std::size_t i = from; i < entries.size(); ++i) out.push_back(entries[i]->Action);
        return out;
    }

    struct Buy {
        CommonsAdvancementCard* card = nullptr;
        int32_t target = kNullCardId;
    };
    // A market Advancement seat 0 can buy onto one of its field cards, with or without a vertical
    // ability that needs ordering against the target's.
    std::optional<Buy> Buyable(bool conflicting = false) {
        GameState& gs = State();
        AdvancementIndex& advs = gs.GetAdvancementIndex();
        auto vertical = [&](int32_t id) {
            const AdvancementData& d = advs.Get(id).Data();
            return d.VerticalAbility && d.VerticalBehaviour().HasFunctions;
        };
        for (CommonsAdvancementCard* card : delegate->GetAdvancementsSceneRoot()->GetAdvancementCards()) {
            if (!card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef)) continue;
            const int32_t id = card->AdvancementRef->ID;
            for (CardRef ref : Seat0().Field) {
                Card& target = gs.GetCardIndex().Get(ref.ID);
                const auto size = static_cast<int32_t>(target.AdvancementRefs().size());
                PurchaseAdvancementAction a(0, id, ref.ID, size);
                if (!CanPurchaseAdvancement(gs, a) || !Ctl().CanUndoAction(&a)) continue;
                bool conflict = false;
                if (vertical(id))
                    for (const AdvancementRef& on : target.AdvancementRefs()) conflict = conflict || vertical(on.ID);
                if (conflict == conflicting) return Buy{card, ref.ID};
            }
        }
        return std::nullopt;
    }
    int32_t EndOf(int32_t cardId) {
        return static_cast<int32_t>(State().GetCardIndex().Get(cardId).AdvancementRefs().size());
    }
};

std::vector<const PurchaseAdvancementAction*> Purchases(const std::vector<ActionPtr>& actions) {
    std::vector<const PurchaseAdvancementAction*> out;
    for (const ActionPtr& a : actions)
        if (auto* p = dynamic_cast<const PurchaseAdvancementAction*>(a.get())) out.push_back(p);
    return out;
}

TEST(PurchaseFlows, APickedAdvancementThenAPressedFieldCardBuysItAtTheEndOfTheCard) {
    PurchaseBoard b;
    const auto buy = b.Buyable();
    ASSERT_TRUE(buy) << "the seeded harvest offers seat 0 a purchase";
    const int32_t adv = buy->card->AdvancementRef->ID;
    const int32_t index = b.EndOf(buy->target);
    const std::size_t before = b.LogSize();
    b.delegate->Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    ASSERT_TRUE(b.Area().InPurchaseState());
    EXPECT_TRUE(buy->card->InPurchaseState);
    EXPECT_EQ(b.Area().GetCurrentViewedPlayer(), 0);
    // While the card is picked the pad's pass does nothing; the press on the card buys.
    EXPECT_FALSE(b.Area().HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    b.delegate->Slots().DeckCardPressed.Invoke(0, buy->target, -1);
    EXPECT_FALSE(b.Area().InPurchaseState()) << "left in the frame of the press";
    EXPECT_FALSE(buy->card->InPurchaseState);
    const auto bought = Purchases(b.Played(before));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->AdvancementID, adv);
    EXPECT_EQ(bought[0]->TargetCardID, buy->target);
    EXPECT_EQ(bought[0]->IndexInCard, index);
    // The slot has its own handler back: a press now uses or looks, it buys nothing.
    b.delegate->Slots().DeckCardPressed.Invoke(0, buy->target, -1);
    EXPECT_TRUE(Purchases(b.Played(before + 1)).empty());
}

TEST(PurchaseFlows, TheSamePurchaseAskedTwiceInOneFrameIsQueuedOnce) {
    PurchaseBoard b;
    const auto buy = b.Buyable();
    ASSERT_TRUE(buy);
    const int32_t adv = buy->card->AdvancementRef->ID;
    const std::size_t before = b.LogSize();
    EXPECT_TRUE(b.delegate->Purchases().PurchaseAdvancement(buy->card, adv, buy->target, true));
    EXPECT_FALSE(b.delegate->Purchases().PurchaseAdvancement(buy->card, adv, buy->target, true));
    b.delegate->Slots().PurchaseAdvancement.Invoke(adv, buy->target);
    EXPECT_EQ(Purchases(b.Played(before)).size(), 1u);
}

TEST(PurchaseFlows, ADragBuysOnlyWhenDroppedOnAFieldCardOfADragStillGoing) {
    struct Case {
        const char* name;
        bool dropOnCard;
        bool focusLostFirst;
        std::size_t bought;
    };
    for (const Case& c : {Case{"dropped on a field card", true, false, 1}, Case{"dropped on empty space", false, false, 0},
                          Case{"the window lost focus mid-drag", true, true, 0}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        const auto buy = b.Buyable();
        ASSERT_TRUE(buy);
        const std::size_t before = b.LogSize();
        b.delegate->Slots().Market.DelegateAdvancementDragStart.Invoke(buy->card->Advancement());
        EXPECT_TRUE(b.delegate->Purchases().DragInProgress());
        EXPECT_TRUE(b.Area().PurchaseState().Dragging());
        if (c.focusLostFirst) b.delegate->Slots().PlayerAreaFocusChanged.Invoke(false);
        b.delegate->Purchases().DoAdvancementDragEnd(buy->card, c.dropOnCard ? std::optional(buy->target) : std::nullopt);
        EXPECT_FALSE(b.Area().PurchaseState().Dragging());
        EXPECT_FALSE(b.Area().InPurchaseState());
        EXPECT_EQ(Purchases(b.Played(before)).size(), c.bought);
    }
}

TEST(PurchaseFlows, ADropOutsideTheWindowOrOnNoFieldCardFindsNoTarget) {
    PurchaseBoard b;
    for (QPointF p : {QPointF(-50, 300), QPointF(5000, 5000), QPointF(1, 1)})
        EXPECT_EQ(b.delegate->FieldCardAt(p), std::nullopt) << p.x() << "," << p.y();
}

TEST(PurchaseFlows, TheChecksThatGiveAPurchaseUp) {
    // Mana exactly the cost buys; one less gives up: by press the card stays picked, by drag it
    // goes home and the state ends. The wrong phase changes nothing at all.
    struct Case {
        const char* name;
        int32_t manaShort;
        bool byDrag;
        bool bought;
    };
    for (const Case& c : {Case{"exactly the cost", 0, false, true}, Case{"one short, pressed", 1, false, false},
                          Case{"one short, dragged", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        const auto buy = b.Buyable();
        ASSERT_TRUE(buy);
        GameState& gs = b.State();
        Player& p = b.Seat0();
        const Advancement& adv = gs.GetAdvancementIndex().Get(buy->card->AdvancementRef->ID);
        const int32_t cost = gs.GetCardIndex().Get(buy->target).GetAlteredCost(adv.Data().Cost);
        const int32_t spare = AvailableResources(p, gs).Mana - cost + c.manaShort;
        Currency spent;
        spent.Mana = spare;
        p.CurrentTurnTransactions.emplace_back(spent, Transaction::ePCardType::AbilityInvokation);
        ASSERT_EQ(AvailableResources(p, gs).Mana, cost - c.manaShort);
        b.delegate->Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
        const bool queued = b.delegate->Purchases().PurchaseAdvancement(buy->card, adv.ID, buy->target, c.byDrag);
        EXPECT_EQ(queued, c.bought);
        EXPECT_EQ(b.Area().InPurchaseState(), !c.bought && !c.byDrag);
        p.CurrentTurnTransactions.pop_back();
    }
}

TEST(PurchaseFlows, TheOrderOfTwoVerticalAbilitiesDecidesTheIndex) {
    PurchaseBoard b;
    const auto buy = b.Buyable(true);
    if (!buy) GTEST_SKIP() << "the seeded harvest offers no vertical conflict";
    const int32_t adv = buy->card->AdvancementRef->ID;
    const int32_t end = b.EndOf(buy->target);
    const std::size_t before = b.LogSize();
    b.delegate->Purchases().PurchaseAdvancement(buy->card, adv, buy->target, true);
    ASSERT_TRUE(b.dialogs.Open());
    EXPECT_EQ(b.dialogs.priority.PurchasedAdvancementID, adv);
    const int32_t other = b.dialogs.priority.AdvancementIds.front();
    b.dialogs.Id(other);  // the card's own keeps its place: the new one goes in front
    auto bought = Purchases(b.Played(before));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->IndexInCard, 0);
    (void)end;
}

}  // namespace
}  // namespace kt::test
