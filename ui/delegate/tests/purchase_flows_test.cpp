// The local player's purchases on the full mounted board (a seeded mid-game harvest of the human
// seat 0): the picked Advancement and the pressed field card, the drag and its drop, the checks
// that give a purchase up, the questions asked before one (fake dialogs), the Tarn card with
// wild spirits, and one purchase per card however often it is asked for.

#include "ui/delegate/tests/flow_board.h"  // first: the rules headers before Qt's

#include "controller/legality.h"
#include "rules/rules_extensions.h"
#include "ui/board/area/player_area.h"

namespace kt::test {
namespace {

struct PurchaseBoard : FlowBoard {
    PurchaseBoard() {
        // Seat 0 stopped near the end of its harvest: give it the means and the room to buy.
        Seat0().MaxAdvancementPurchase = Seat0().MaxTarnCardPurchase = 10;
        Purse(40, 6);
    }
    KTPlayerAreaSceneRoot& Area() { return *delegate->GetPlayerAreaSceneRoot(); }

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

namespace kt::test {
namespace {

// A Tarn card of the market seat 0 can pay for, with wild spirits in its cost or without.
CommonsTarnCard* BuyableTarn(PurchaseBoard& b, bool wild) {
    GameState& gs = b.State();
    for (CommonsTarnCard* card : b.delegate->GetTarnsSceneRoot()->GetTarnCards()) {
        if (!card->TarnCardRef || !InTarnMarket(gs.TarnCommons, *card->TarnCardRef)) continue;
        const TarnCard& tarn = gs.GetTarnCardIndex().Get(card->TarnCardRef->ID);
        if ((tarn.Data().Cost.WildSpirit > 0) != wild) continue;
        Currency paid = AvailableResources(b.Seat0(), gs);
        PurchaseTarnCardAction a(0, tarn.ID, tarn.CreatePurchaseTransaction(paid));
        if (wild || (b.Ctl().CanQueueAction(a) && b.Ctl().CanUndoAction(&a))) return card;
    }
    return nullptr;
}

TEST(PurchaseFlows, ATarnCardIsBoughtAtOnceOrAfterItsWildSpiritsAreChosen) {
    {
        PurchaseBoard b;
        CommonsTarnCard* plain = BuyableTarn(b, false);
        ASSERT_NE(plain, nullptr);
        const std::size_t before = b.LogSize();
        b.delegate->Slots().PurchaseTarnCard.Invoke(plain->TarnCardRef->ID);
        b.delegate->Slots().PurchaseTarnCard.Invoke(plain->TarnCardRef->ID);  // twice in one frame
        EXPECT_FALSE(b.dialogs.Open());
        EXPECT_EQ(CountOf<PurchaseTarnCardAction>(b.Played(before)), 1u);
    }
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "the token choice cancelled" : "the tokens chosen");
        PurchaseBoard b;
        CommonsTarnCard* wild = BuyableTarn(b, true);
        if (!wild) GTEST_SKIP() << "no wild-spirit Tarn card on sale";
        const int32_t wilds = b.State().GetTarnCardIndex().Get(wild->TarnCardRef->ID).Data().Cost.WildSpirit;
        const std::size_t before = b.LogSize();
        b.delegate->Purchases().DoPurchaseTarnCard(wild, wild->TarnCardRef->ID);
        ASSERT_TRUE(b.dialogs.Open());
        EXPECT_EQ(b.dialogs.exchange.MaxTokens, wilds);
        EXPECT_EQ(b.dialogs.exchange.Outputs, eAbilityBenefits::WildSpirit);
        // A second purchase while the choice is open is turned away.
        b.delegate->Purchases().DoPurchaseTarnCard(wild, wild->TarnCardRef->ID);
        EXPECT_EQ(std::count(b.dialogs.opened.begin(), b.dialogs.opened.end(), DecisionDialog::CurrencyExchange), 1);
        if (cancelled) {
            b.dialogs.Cancel();
        } else {
            Currency tokens;
            tokens.WildSpirit = wilds;
            b.dialogs.Tokens(tokens);
        }
        EXPECT_EQ(CountOf<PurchaseTarnCardAction>(b.Played(before)), cancelled ? 0u : 1u);
    }
}

TEST(PurchaseFlows, APurchaseThatCannotBeUndoneAsksFirstWhileItsPreferenceIsOn) {
    // Whichever market card has a when-bought effect: bought by drag, it asks (and a no gives the
    // purchase up), or with the preference off it is queued without asking.
    struct Case {
        const char* name;
        bool prefOn;
        std::optional<bool> answer;
        std::size_t bought;
    };
    for (const Case& c : {Case{"asked, yes", true, true, 1}, Case{"asked, no", true, false, 0},
                          Case{"preference off", false, std::nullopt, 1}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        b.prefs[PurchaseFlows::kWhenBoughtWarningPref] = c.prefOn;
        GameState& gs = b.State();
        // A when-bought Advancement of a market pile takes the place of a card on sale.
        AdvancementIndex& advs = gs.GetAdvancementIndex();
        int32_t bought = kNullCardId;
        for (auto* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements, &gs.Commons.Level3Advancements}) {
            if (bought != kNullCardId || !row->Deck || row->Slots.empty() || !row->Slots[0]) continue;
            std::vector<AdvancementRef> pile = row->Deck->Cards.ToList();
            for (AdvancementRef& r : pile) {
                const AdvancementData& d = advs.Get(r.ID).Data();
                if (!d.Behaviour().HasWhenBoughtFunction || (d.VerticalAbility && d.VerticalBehaviour().HasFunctions)) continue;
                std::swap(r, *row->Slots[0]);
                bought = row->Slots[0]->ID;
                row->Deck->Cards = CowQueue<AdvancementRef>(pile);
                break;
            }
        }
        if (bought == kNullCardId) GTEST_SKIP() << "no Advancement with a when-bought effect in the piles";
        int32_t target = kNullCardId;
        for (CardRef ref : b.Seat0().Field)
            if (target == kNullCardId && CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, bought, ref.ID, b.EndOf(ref.ID))))
                target = ref.ID;
        ASSERT_NE(target, kNullCardId);
        const std::size_t before = b.LogSize();
        b.delegate->Purchases().PurchaseAdvancement(nullptr, bought, target, true);
        EXPECT_EQ(b.dialogs.Open(), c.answer.has_value());
        if (c.answer) {
            EXPECT_EQ(b.dialogs.choice.Title, "ui_common_warning");
            EXPECT_EQ(b.dialogs.choice.YesText, "ui_button_purchase");
            b.dialogs.Yes(*c.answer);
        }
        EXPECT_EQ(Purchases(b.Played(before)).size(), c.bought);
    }
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

TEST(PurchaseTargetingState, AClickWhereItWasPressedCancelsAtTheEndOfTheFrame_ADragDoesNot) {
    struct Case {
        const char* name;
        QPointF release;
        bool cancelled;
    };
    for (const Case& c : {Case{"released in place", {400.005, 300}, true}, Case{"released after a drag", {420, 300}, false}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        const auto buy = b.Buyable();
        ASSERT_TRUE(buy);
        b.delegate->Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
        ASSERT_TRUE(b.Area().InPurchaseState());
        b.delegate->Purchases().OnPointerDown({400, 300});
        b.delegate->Purchases().OnClick(c.release);
        EXPECT_TRUE(b.Area().InPurchaseState()) << "the press handlers of the frame come first";
        b.Step();
        b.Step();
        EXPECT_EQ(b.Area().InPurchaseState(), !c.cancelled);
    }
}

TEST(PurchaseTargetingState, TheDeckCardSlotGetsItsHandlersBackInOrderAfterThoseAddedMeanwhile) {
    PurchaseBoard b;
    const auto buy = b.Buyable();
    ASSERT_TRUE(buy);
    auto& slot = b.delegate->Slots().DeckCardPressed;
    std::vector<std::string> calls;
    slot.Add([&](int32_t, int32_t, int32_t) { calls.push_back("before"); });
    const auto before = slot.Saved();
    b.delegate->Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
    EXPECT_EQ(slot.Count(), 1u) << "only the state's own handler";
    slot.Add([&](int32_t, int32_t, int32_t) { calls.push_back("during"); });
    // The pad's cancel leaves the state, the card goes home.
    EXPECT_TRUE(b.Area().HandleInputAction(KTPlayerAreaSceneRoot::kCancel));
    EXPECT_FALSE(b.Area().InPurchaseState());
    EXPECT_FALSE(buy->card->InPurchaseState);
    ASSERT_EQ(slot.Count(), before.size() + 1);
    calls.clear();
    slot.Invoke(1, kNullCardId, -1);
    EXPECT_EQ(calls.front(), "during");
    EXPECT_EQ(calls.back(), "before");
}

TEST(PurchaseFlows, AnUndoneAdvancementIsBackInItsMarketSlot) {
    PurchaseBoard b;
    const auto buy = b.Buyable();
    ASSERT_TRUE(buy);
    const AdvancementRef ref = *buy->card->AdvancementRef;
    ASSERT_TRUE(b.delegate->Purchases().PurchaseAdvancement(buy->card, ref.ID, buy->target, true));
    b.Played(0);
    EXPECT_FALSE(InAdvancementMarket(b.State().Commons, ref));
    ASSERT_TRUE(b.delegate->Input()->UndoPressed());
    for (int i = 0; i < 120; ++i) b.Step();
    EXPECT_TRUE(InAdvancementMarket(b.State().Commons, ref));
    EXPECT_NE(b.delegate->GetAdvancementsSceneRoot()->GetAdvancement(ref), nullptr);
    ExpectBoardShowsModel(b);
}

}  // namespace
}  // namespace kt::test
