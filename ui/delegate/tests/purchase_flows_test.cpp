// The local player's purchases on the full mounted board (a seeded mid-game harvest of the human
// seat 0): the picked Advancement and the pressed field card, the drag and its drop, the checks
// that give a purchase up, the questions asked before one (fake dialogs), the Tarn card with
// wild spirits, and one purchase per card however often it is asked for.

#include "ui/delegate/tests/flow_board.h"  // first: the rules headers before Qt's

#include "controller/legality.h"
#include "rules/rules_extensions.h"
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/board/area/player_area.h"
#include "foundation/testing/source_dir.h"
#include "ui/cards/views/card_texts.h"
#include "ui/delegate/tests/message_service.h"
#include "ui/delegate/tests/queued_actions.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/host/time.h"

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

// The board's words for a text key, as its notices show them.
QString TextOf(PurchaseBoard& b, const char* key) {
    const CardViewServices* cards = b.delegate->Services().cards;
    return cards && cards->texts ? QString::fromStdString(cards->texts(key)) : QString::fromUtf8(key);
}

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

// Every refused press or drop says why on the board, in the words of the rule the controller's
// check names, and buys nothing; a purchase that goes through leaves no notice.
TEST(PurchaseFlows, EveryRefusalSaysOnTheBoardWhichRuleForbidsIt) {
    struct Case {
        const char* name;
        const char* reason;  // none: bought
        bool byDrag;
    };
    const Case cases[] = {
        {"bought", nullptr, true},
        {"one mana short", "ui_refusal_not_enough_mana", true},
        {"the slot is taken", "ui_refusal_no_free_slot", true},
        {"another seat's field card", "ui_refusal_not_own_field", true},
        {"the planting phase", "ui_refusal_not_harvest", false},
        {"another seat's turn", PurchaseFlows::kNotYourTurn, true},
        {"the turn's purchases used up", "ui_refusal_limit_reached", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        GameState& gs = b.State();
        auto buy = b.Buyable();
        ASSERT_TRUE(buy);
        int32_t adv = buy->card->AdvancementRef->ID;
        CommonsAdvancementCard* view = buy->card;
        int32_t target = buy->target;
        const std::string why = c.reason ? c.reason : "";
        if (why == "ui_refusal_not_enough_mana") {
            const int32_t cost = gs.GetCardIndex().Get(target).GetAlteredCost(gs.GetAdvancementIndex().Get(adv).Data().Cost);
            b.Purse(-(AvailableResources(b.Seat0(), gs).Mana - cost + 1), 0);
        } else if (why == "ui_refusal_no_free_slot") {
            // A market card and one of the seat's field cards whose slot for it is taken.
            bool found = false;
            for (CommonsAdvancementCard* card : b.delegate->GetAdvancementsSceneRoot()->GetAdvancementCards()) {
                if (found || !card->AdvancementRef || !InAdvancementMarket(gs.Commons, *card->AdvancementRef)) continue;
                for (CardRef ref : b.Seat0().Field) {
                    const Card& on = gs.GetCardIndex().Get(ref.ID);
                    const Advancement& a = gs.GetAdvancementIndex().Get(card->AdvancementRef->ID);
                    if (!MiscExtensions::FreeSlotsContains(on, a.Slot(), a.Data().Eclipsable())) {
                        view = card, adv = a.ID, target = ref.ID, found = true;
                        break;
                    }
                }
            }
            ASSERT_TRUE(found) << "the seeded field has a taken slot";
        } else if (why == "ui_refusal_not_own_field") {
            ASSERT_FALSE(gs.Players[1].Field.empty());
            target = gs.Players[1].Field.front().ID;
        } else if (why == "ui_refusal_not_harvest") {
            gs.Turn.Phase = Turn::ePhase::Planting;
        } else if (why == PurchaseFlows::kNotYourTurn) {
            gs.Turn.PlayerIdx = 1;
        } else if (why == "ui_refusal_limit_reached") {
            b.Seat0().MaxAdvancementPurchase = 0;
        }
        if (c.byDrag) b.delegate->Slots().Market.DelegateAdvancementDragStart.Invoke(view->Advancement());
        else b.delegate->Slots().Market.DelegateSelectCommonsAdvancement.Invoke(view, true);
        const std::size_t before = b.LogSize();
        const bool queued = c.byDrag ? (b.delegate->Purchases().DoAdvancementDragEnd(view, target),
                                        !Purchases(b.Played(before)).empty())
                                     : b.delegate->Purchases().PurchaseAdvancement(view, adv, target, false);
        EXPECT_EQ(queued, c.reason == nullptr);
        EXPECT_EQ(b.Area().NoticeText(), c.reason ? TextOf(b, c.reason) : QString());
        if (c.reason) {
            EXPECT_FALSE(b.Area().NoticeText().isEmpty());
        }
    }
}

// A market card the market would not let the player lift says why as well: the phase, another
// seat's turn, or what keeps it off every card of the field.
TEST(PurchaseFlows, ACardThatWouldNotLiftSaysWhy) {
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"the planting", "ui_refusal_not_harvest"}, Case{"another seat's turn", PurchaseFlows::kNotYourTurn},
                          Case{"no mana left", "ui_refusal_not_enough_mana"}, Case{"it can be bought", nullptr}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        GameState& gs = b.State();
        const auto buy = b.Buyable();
        ASSERT_TRUE(buy);
        const std::string why = c.reason ? c.reason : "";
        if (why == "ui_refusal_not_harvest") gs.Turn.Phase = Turn::ePhase::Planting;
        if (why == PurchaseFlows::kNotYourTurn) gs.Turn.PlayerIdx = 1;
        if (why == "ui_refusal_not_enough_mana") b.Purse(-AvailableResources(b.Seat0(), gs).Mana, 0);
        b.delegate->Slots().Market.DelegateAdvancementLiftRefused.Invoke(buy->card->Advancement());
        EXPECT_EQ(b.Area().NoticeText(), c.reason ? TextOf(b, c.reason) : QString());
    }
}

// The notice stays for the player to read, in the player's seconds however fast the game runs,
// and a newer notice is not cleared by the older one's timer.
TEST(PurchaseFlows, ABoardNoticeStaysAFewSecondsAndANewerOneOutlivesItsPredecessor) {
    PurchaseBoard b;
    b.delegate->ShowBoardNotice(QStringLiteral("first"));
    EXPECT_EQ(b.Area().NoticeText(), QStringLiteral("first"));
    const Time* time = b.delegate->Services().time;
    ASSERT_NE(time, nullptr);
    const double shownAt = time->unscaledTime();
    const auto stepUntil = [&](double t) {
        for (int i = 0; i < 100000 && time->unscaledTime() < t; ++i) b.Step();
        ASSERT_GE(time->unscaledTime(), t);
    };
    stepUntil(shownAt + UIDelegate::kBoardNoticeSeconds / 2);
    EXPECT_EQ(b.Area().NoticeText(), QStringLiteral("first"));
    b.delegate->ShowBoardNotice(QStringLiteral("second"));
    stepUntil(shownAt + UIDelegate::kBoardNoticeSeconds + 0.5);
    EXPECT_EQ(b.Area().NoticeText(), QStringLiteral("second")) << "the first one's timer left it";
    stepUntil(shownAt + 2 * UIDelegate::kBoardNoticeSeconds + 0.5);
    EXPECT_TRUE(b.Area().NoticeText().isEmpty());
}

// The Advancements of the market piles that fit a free slot of `card`.
std::vector<std::pair<Commons::Row*, AdvancementRef>> PileCardsFor(GameState& gs, const Card& card,
                                                                     const std::function<bool(const Advancement&)>& want) {
    std::vector<std::pair<Commons::Row*, AdvancementRef>> out;
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    for (Commons::Row* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements, &gs.Commons.Level3Advancements}) {
        if (!row->Deck) continue;
        for (AdvancementRef r : row->Deck->Cards.ToList()) {
            const Advancement& a = advs.Get(r.ID);
            if (want(a) && MiscExtensions::FreeSlotsContains(card, a.Slot(), a.Data().Eclipsable())) out.emplace_back(row, r);
        }
    }
    return out;
}

TEST(PurchaseFlows, TheOrderOfTwoVerticalAbilitiesDecidesTheIndex) {
    // One of seat 0's field cards is given an Advancement with a vertical ability; another such
    // Advancement, for another free slot of the card, is put on sale. Past the turn's purchases
    // the game refuses it, and nothing is asked.
    struct Case {
        const char* name;
        bool boughtFirst;  // the order dialog puts the bought Advancement's ability first
        bool atEnd;
        bool limitReached = false;
    };
    for (const Case& c : {Case{"the card's own first: the new one goes in front", false, false},
                          Case{"the new one first: it goes at the end", true, true},
                          Case{"the turn's purchases used up: nothing asked, nothing bought", false, false, true}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        b.prefs[PurchaseFlows::kWhenBoughtWarningPref] = false;
        GameState& gs = b.State();
        AdvancementIndex& advs = gs.GetAdvancementIndex();
        auto vertical = [](const Advancement& a) {
            return !a.IsLeader() && a.Data().VerticalAbility && a.Data().VerticalBehaviour().HasFunctions;
        };
        int32_t target = kNullCardId, placed = kNullCardId, sold = kNullCardId;
        for (CardRef ref : b.Seat0().Field) {
            if (target != kNullCardId) break;
            Card& card = gs.GetCardIndex().Get(ref.ID);
            const auto fits = PileCardsFor(gs, card, vertical);
            for (const auto& [rowA, a] : fits) {
                for (const auto& [rowB, other] : fits) {
                    if (target != kNullCardId || advs.Get(a.ID).Slot() == advs.Get(other.ID).Slot()) continue;
                    placed = TakeFromPile(*rowA, [id = a.ID](AdvancementRef r) { return r.ID == id; });
                    card.AddAdvancement(a, advs);
                    sold = PutOnSale(*rowB, [id = other.ID](AdvancementRef r) { return r.ID == id; });
                    target = ref.ID;
                }
            }
        }
        ASSERT_NE(target, kNullCardId) << "no field card of seat 0 has room for two vertical abilities";
        ASSERT_NE(placed, kNullCardId);
        ASSERT_NE(sold, kNullCardId);
        const int32_t end = b.EndOf(target);
        ASSERT_TRUE(CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, sold, target, end)));
        const std::size_t before = b.LogSize();
        if (c.limitReached) {
            b.Seat0().MaxAdvancementPurchase = 0;
            EXPECT_FALSE(b.delegate->Purchases().PurchaseAdvancement(nullptr, sold, target, true));
            EXPECT_FALSE(b.dialogs.Open()) << "a purchase the game refuses asks no question";
            EXPECT_TRUE(Purchases(b.Played(before)).empty());
            continue;
        }
        b.delegate->Purchases().PurchaseAdvancement(nullptr, sold, target, true);
        ASSERT_TRUE(b.dialogs.Open());
        EXPECT_EQ(b.dialogs.priority.PurchasedAdvancementID, sold);
        const std::vector<int32_t>& ids = b.dialogs.priority.AdvancementIds;
        EXPECT_NE(std::find(ids.begin(), ids.end(), placed), ids.end()) << "the card's own vertical ability is offered";
        b.dialogs.Id(c.boughtFirst ? sold : placed);
        auto bought = Purchases(b.Played(before));
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0]->AdvancementID, sold);
        EXPECT_EQ(bought[0]->IndexInCard, c.atEnd ? end : 0);
    }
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
        // A wild-spirit Tarn card on sale, or put on sale from a pile.
        TarnCommons& tarns = b.State().TarnCommons;
        CommonsTarnCard* wild = BuyableTarn(b, true);
        int32_t wildId = wild ? wild->TarnCardRef->ID : kNullCardId;
        auto wildCost = [&](TarnCardRef r) { return b.State().GetTarnCardIndex().Get(r.ID).Data().Cost.WildSpirit > 0; };
        for (TarnCommons::Row* row : {&tarns.Level1TarnCards, &tarns.Level2TarnCards})
            if (wildId == kNullCardId) wildId = PutOnSale(*row, wildCost);
        ASSERT_NE(wildId, kNullCardId) << "no Tarn card with wild spirits in its cost";
        const int32_t wilds = b.State().GetTarnCardIndex().Get(wildId).Data().Cost.WildSpirit;
        const std::size_t before = b.LogSize();
        b.delegate->Purchases().DoPurchaseTarnCard(wild, wildId);
        ASSERT_TRUE(b.dialogs.Open());
        EXPECT_EQ(b.dialogs.exchange.MaxTokens, wilds);
        EXPECT_EQ(b.dialogs.exchange.Outputs, eAbilityBenefits::WildSpirit);
        // A second purchase while the choice is open is turned away.
        b.delegate->Purchases().DoPurchaseTarnCard(wild, wildId);
        EXPECT_EQ(std::count(b.dialogs.opened.begin(), b.dialogs.opened.end(), PromptFamily::CurrencyExchange), 1);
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

TEST(PurchaseFlows, ATarnDragShowsTheTurnSeatsTarnCardsThenGivesBackTheSectionItFound) {
    struct Case {
        const char* name;
        ViewedHUDSection found;
        bool dropped;  // on the Tarn area: bought
    };
    for (const Case& c : {Case{"let go elsewhere, over the discard pile", ViewedHUDSection::DISCARD, false},
                          Case{"let go elsewhere, over the field", ViewedHUDSection::FIELD, false},
                          Case{"bought: after the card's flight", ViewedHUDSection::DISCARD, true}}) {
        SCOPED_TRACE(c.name);
        PurchaseBoard b;
        CommonsTarnCard* tarn = BuyableTarn(b, false);
        ASSERT_NE(tarn, nullptr);
        PlayerHUD* hud = b.HUD(0);
        if (c.found == ViewedHUDSection::DISCARD) hud->ShowDiscardPile(true);
        b.delegate->Slots().Market.DelegateTarnDragStart.Invoke(tarn->Tarn());
        EXPECT_EQ(hud->ShownHUDSection(), ViewedHUDSection::TARNS);
        const std::size_t before = b.LogSize();
        b.delegate->Purchases().DoTarnDragEnd(tarn, c.dropped);
        if (c.dropped) {
            EXPECT_EQ(hud->ShownHUDSection(), ViewedHUDSection::TARNS) << "the card lands among the Tarn cards first";
            EXPECT_EQ(CountOf<PurchaseTarnCardAction>(b.Played(before)), 1u);
            for (int i = 0; i < 240 && hud->ShownHUDSection() == ViewedHUDSection::TARNS; ++i) b.Step();
        }
        EXPECT_EQ(hud->ShownHUDSection(), c.found);
        EXPECT_EQ(b.delegate->Purchases().SavedHUDViewSeat(), -1);
    }
}

TEST(PurchaseFlows, ATarnDragEndedWhileAnotherSeatIsViewedKeepsTheSavedSectionUntilItsSeatShows) {
    PurchaseBoard b;
    CommonsTarnCard* tarn = BuyableTarn(b, false);
    ASSERT_NE(tarn, nullptr);
    KTPlayerAreaSceneRoot& area = b.Area();
    b.HUD(0)->ShowDiscardPile(true);
    b.delegate->Slots().Market.DelegateTarnDragStart.Invoke(tarn->Tarn());
    area.ShowPlayer(1, true);
    b.delegate->Purchases().DoTarnDragEnd(tarn, false);
    EXPECT_EQ(area.GetCurrentViewedPlayer(), 1);
    EXPECT_EQ(b.delegate->Purchases().SavedHUDViewSeat(), 0);
    area.ShowPlayer(0, true);
    b.delegate->Purchases().RevertToSavedHUDView();
    EXPECT_EQ(b.HUD(0)->ShownHUDSection(), ViewedHUDSection::DISCARD);
    EXPECT_EQ(b.delegate->Purchases().SavedHUDViewSeat(), -1);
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
        // The program's texts, whose warning names the card in single braces.
        const CardTexts texts = CardTexts::Load(
            {test::SourceDir() / "assets/bundles/locale/en.json", test::SourceDir() / "assets/bundles/cards/texts_en.json"});
        BoardServices services = b.delegate->Services();
        services.texts = texts.Lookup();
        b.delegate->SetBoardServices(services);
        GameState& gs = b.State();
        // A when-bought Advancement of a market pile takes the place of a card on sale.
        AdvancementIndex& advs = gs.GetAdvancementIndex();
        auto whenBought = [&](AdvancementRef r) {
            const AdvancementData& d = advs.Get(r.ID).Data();
            return d.Behaviour().HasWhenBoughtFunction && !(d.VerticalAbility && d.VerticalBehaviour().HasFunctions);
        };
        int32_t bought = kNullCardId;
        for (Commons::Row* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements, &gs.Commons.Level3Advancements})
            if (bought == kNullCardId) bought = PutOnSale(*row, whenBought);
        ASSERT_NE(bought, kNullCardId) << "no Advancement with a when-bought effect in the piles";
        int32_t target = kNullCardId;
        for (CardRef ref : b.Seat0().Field)
            if (target == kNullCardId && CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, bought, ref.ID, b.EndOf(ref.ID))))
                target = ref.ID;
        ASSERT_NE(target, kNullCardId);
        const std::size_t before = b.LogSize();
        b.delegate->Purchases().PurchaseAdvancement(nullptr, bought, target, true);
        EXPECT_EQ(b.dialogs.Open(), c.answer.has_value());
        if (c.answer) {
            EXPECT_EQ(Localise(b.dialogs.choice.Title, texts.Lookup()), texts.Lookup()("ui_common_warning"));
            EXPECT_EQ(Localise(b.dialogs.choice.Yes, texts.Lookup()), texts.Lookup()("ui_button_purchase"));
            const std::string name = advs.Get(bought).Data().LocalisedName(texts.Lookup());
            const std::string message = Localise(b.dialogs.choice.Message, texts.Lookup());
            EXPECT_EQ(message.find("cardName"), std::string::npos) << message;
            EXPECT_EQ(message.rfind(name, 0), 0u) << message;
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

namespace kt::test {
namespace {

// The controller's queue refuses a purchase its check let through: nothing is left on screen as
// if bought (the picked card's lifted copy back in the market, the targeting state left), the
// player is told why, and the same purchase asked again once the queue takes it is bought.
TEST(PurchaseFlows, APurchaseTheQueueRefusesAfterTheCheckIsUndoneOnScreenAndSaysWhy) {
    struct Case {
        const char* name;
        bool tarn;
        bool byDrag;
    };
    for (const Case& c : {Case{"an Advancement picked, then a field card pressed", false, false},
                          Case{"an Advancement dragged onto a field card", false, true},
                          Case{"a Tarn card of the market", true, false}}) {
        SCOPED_TRACE(c.name);
        RefusedAtTheQueue refuse;  // outlives the board's controller
        FakeMessageService notices;
        PurchaseBoard b;
        BoardServices services = b.delegate->Services();
        services.dialogService = &notices;
        b.delegate->SetBoardServices(services);
        const auto buy = b.Buyable();
        CommonsTarnCard* tarn = BuyableTarn(b, false);
        ASSERT_TRUE(buy);
        ASSERT_NE(tarn, nullptr);
        b.Ctl().AddActionHandler(&refuse);
        const int32_t adv = buy->card->AdvancementRef->ID;
        auto press = [&]() -> void {
            if (c.tarn) {
                b.delegate->Slots().PurchaseTarnCard.Invoke(tarn->TarnCardRef->ID);
                return;
            }
            if (c.byDrag) {
                b.delegate->Slots().Market.DelegateAdvancementDragStart.Invoke(buy->card->Advancement());
                b.delegate->Purchases().DoAdvancementDragEnd(buy->card, buy->target);
                return;
            }
            b.delegate->Slots().Market.DelegateSelectCommonsAdvancement.Invoke(buy->card, true);
            ASSERT_TRUE(b.Area().InPurchaseState());
            b.delegate->Slots().DeckCardPressed.Invoke(0, buy->target, -1);
        };
        const std::size_t before = b.LogSize();
        press();
        const auto played = b.Played(before);
        for (int i = 0; i < 60; ++i) b.Step();  // the lifted copy's flight home
        EXPECT_EQ(CountOf<PurchaseAdvancementAction>(played) + CountOf<PurchaseTarnCardAction>(played), 0u);
        EXPECT_FALSE(b.Area().InPurchaseState());
        EXPECT_FALSE(b.delegate->Flights().Layer()->InPurchaseState()) << "the lifted copy flew home";
        EXPECT_FALSE(buy->card->IsBeingAnimated);
        EXPECT_TRUE(buy->card->Root()->active()) << "the Advancement shows in its market slot";
        EXPECT_EQ(b.Area().NoticeText(), TextOf(b, PurchaseFlows::kPurchaseRefused)) << "said on the board";
        EXPECT_TRUE(notices.messages.isEmpty()) << "no dialog to dismiss";

        refuse.on = false;
        press();
        const auto bought = b.Played(before);
        if (c.tarn) {
            EXPECT_EQ(CountOf<PurchaseTarnCardAction>(bought), 1u);
        } else {
            ASSERT_EQ(Purchases(bought).size(), 1u);
            EXPECT_EQ(Purchases(bought)[0]->AdvancementID, adv);
        }
    }
}

}  // namespace
}  // namespace kt::test
