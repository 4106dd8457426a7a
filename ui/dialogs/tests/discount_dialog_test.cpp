// The discount Advancement dialog and its sandbox: which field card may take which Advancement in
// the discount, free and workshop modes, undo latest first, the answer in the order made, and a
// game that is never touched: the copy is freed on confirm, cancel and destruction alike.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>
#include <QQuickItem>

#include "engine/log.h"
#include "ui/dialogs/discount_dialog.h"

namespace kt::testing {
namespace {

// An ability that changes what sleeving onto its card costs.
class CostShift : public InlineAdvancementAbilityBehaviour {
public:
    explicit CostShift(int32_t delta) : _delta(delta) {}
    int32_t GetAlteredCost(int32_t cost) const override { return std::max(0, cost + _delta); }

private:
    int32_t _delta;
};

class DiscountTest : public DecisionDialogsTest {
protected:
    DiscountTest() {
        plain = AddCard(0);
        raises = AddShiftCard(0, +1);
        lowers = AddShiftCard(0, -2);
        theirs = AddCard(1);
        field = {plain, raises, lowers};
        mana = gs->Players[0].AvailableResources(*gs).Mana;
    }

    // A field card whose own Advancement (in the upper slot) shifts the cost of what it takes.
    int32_t AddShiftCard(int seat, int32_t delta) {
        auto d = test::Design("Shift" + std::to_string(designs.size()), {});
        auto inl = std::make_shared<CostShift>(delta);
        inl->Name = d->Name;
        d->InlineAbility = inl;
        d->BindAbilities();
        designs.push_back(d);
        const int32_t id = AddCard(seat);
        Card& card = gs->GetCardIndex().Get(id);
        card.RemoveAdvancement(card.AdvancementRefs()[0], gs->GetAdvancementIndex());
        Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
        adv.Active = true;
        card.AddAdvancement(AdvancementRef(adv), gs->GetAdvancementIndex());
        return id;
    }
    int32_t Offer(int32_t cost, eSlot slot, int32_t level = 1, std::string name = {}) {
        if (name.empty()) name = "Offer" + std::to_string(designs.size());
        auto d = test::Design(name, {}, level, cost);
        designs.push_back(d);
        return gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, slot).ID;
    }
    DiscountAdvancementDialogRequest Request(DiscountMode mode, std::vector<int32_t> offered, int32_t discount = 0) {
        DiscountAdvancementDialogRequest r;
        r.mode = mode;
        r.advancementIds = std::move(offered);
        r.fieldCardIds = field;
        r.source.card = CardRef(plain);
        r.discount = discount;
        return r;
    }
    DiscountFieldCardEntry* FieldEntry(KTDiscountAdvancementDialogRoot& d, int32_t cardId) {
        for (auto* e : d.FieldEntries())
            if (e->CardRef.ID == cardId) return e;
        return nullptr;
    }
    DiscountAdvancementEntry* OfferedEntry(KTDiscountAdvancementDialogRoot& d, int32_t advId) {
        for (auto* e : d.OfferedEntries())
            if (e->Id() == advId) return e;
        return nullptr;
    }
    std::vector<int32_t> OfferedIds(KTDiscountAdvancementDialogRoot& d) {
        std::vector<int32_t> ids;
        for (auto* e : d.OfferedEntries()) ids.push_back(e->Id());
        return ids;
    }
    std::size_t CardsInUse() const { return gs->Indices.PoolFigures().InUse[0]; }

    // Records every answer.
    struct Placed {
        std::vector<std::optional<std::vector<DiscountPlacement>>> got;
        PlacementsCallback Callback() {
            return [this](std::optional<std::vector<DiscountPlacement>> p) { got.push_back(std::move(p)); };
        }
    };

    int32_t plain = 0, raises = 0, lowers = 0, theirs = 0, mana = 0;
    std::vector<int32_t> field;
};

TEST_F(DiscountTest, TheFixtureCardsShiftTheCostAsMeant) {
    EXPECT_EQ(gs->GetCardIndex().Get(plain).GetAlteredCost(3), 3);
    EXPECT_EQ(gs->GetCardIndex().Get(raises).GetAlteredCost(3), 4);
    EXPECT_EQ(gs->GetCardIndex().Get(lowers).GetAlteredCost(3), 1);
}

// Fit × altered cost × budget, one placement tried on a fresh sandbox each. In the discount mode
// the cost is the player's mana plus `over`; in the free and workshop modes it is mana + 5, far
// beyond what he has: a free Advancement's discount is its whole printed cost, so only what a card
// adds to it is paid (in mana, as the game charges it), and the workshop's are paid for already.
TEST_F(DiscountTest, WhichCardMayTakeWhichAdvancementInEachMode) {
    struct Case {
        const char* name;
        DiscountMode mode;
        int32_t discount;
        char card;  // p plain, r raises by 1, l lowers by 2, t the other seat's
        eSlot slot;
        int32_t over;
        PlacementCheck want;
    };
    const Case cases[] = {
        {"discount: mana and discount exactly", DiscountMode::Discount, 2, 'p', eSlot::Middle, 2, PlacementCheck::Fits},
        {"discount: one above", DiscountMode::Discount, 2, 'p', eSlot::Middle, 3, PlacementCheck::TooExpensive},
        {"discount: a card that raises it above", DiscountMode::Discount, 2, 'r', eSlot::Middle, 2,
         PlacementCheck::TooExpensive},
        {"discount: raised and still within", DiscountMode::Discount, 2, 'r', eSlot::Lower, 1, PlacementCheck::Fits},
        {"discount: a card that lowers it within", DiscountMode::Discount, 2, 'l', eSlot::Middle, 4,
         PlacementCheck::Fits},
        {"discount: the slot is taken", DiscountMode::Discount, 2, 'p', eSlot::Upper, 0, PlacementCheck::NoFreeSlot},
        {"discount of none: a plain price", DiscountMode::Discount, 0, 'p', eSlot::Lower, 1,
         PlacementCheck::TooExpensive},
        {"free: whatever the mana", DiscountMode::Free, 0, 'p', eSlot::Middle, 5, PlacementCheck::Fits},
        {"free: a card that raises it, the rise paid", DiscountMode::Free, 0, 'r', eSlot::Middle, 5, PlacementCheck::Fits},
        {"free: a card that lowers it", DiscountMode::Free, 0, 'l', eSlot::Lower, 5, PlacementCheck::Fits},
        {"free: the slot is taken", DiscountMode::Free, 0, 'l', eSlot::Upper, 5, PlacementCheck::NoFreeSlot},
        {"free: a discount given is ignored", DiscountMode::Free, 9, 'r', eSlot::Lower, 5, PlacementCheck::Fits},
        {"workshop: whatever the mana", DiscountMode::Workshop, 0, 'p', eSlot::Lower, 5, PlacementCheck::Fits},
        {"workshop: a card that raises it, paid already", DiscountMode::Workshop, 0, 'r', eSlot::Lower, 5,
         PlacementCheck::Fits},
        {"workshop: the slot is taken", DiscountMode::Workshop, 0, 'r', eSlot::Upper, 5, PlacementCheck::NoFreeSlot},
        {"a card not offered", DiscountMode::Free, 0, 't', eSlot::Middle, 5, PlacementCheck::Unknown},
    };
    ASSERT_GE(mana, 1);  // the rise of the raising card is within it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t cost = mana + c.over;
        const int32_t adv = Offer(cost, c.slot);
        const int32_t card = c.card == 'p' ? plain : c.card == 'r' ? raises : c.card == 'l' ? lowers : theirs;
        const std::size_t before = gs->GetCardIndex().Get(card).AdvancementRefs().size();
        DiscountSandbox box(*gs, 0, c.mode, c.discount, field, {adv});
        EXPECT_EQ(box.AvailableMana(), mana);
        EXPECT_EQ(box.ShownCost(gs->GetAdvancementIndex().Get(adv)),
                  c.mode == DiscountMode::Discount ? std::max(0, cost - c.discount) : 0);
        EXPECT_EQ(box.Check(card, adv), c.want);
        EXPECT_EQ(box.Place(card, adv), c.want);
        if (c.want == PlacementCheck::Fits) {
            ASSERT_EQ(box.Placements().size(), 1u);
            EXPECT_EQ(box.Placements()[0], (DiscountPlacement{adv, card, static_cast<int32_t>(before)}));
            EXPECT_EQ(box.SandboxCard(card).AdvancementRefs().size(), before + 1);
        } else {
            EXPECT_TRUE(box.Placements().empty());
            EXPECT_FALSE(PlacementRefusalKey(c.want).empty());
        }
        // Only the copy changed.
        EXPECT_EQ(gs->GetCardIndex().Get(card).AdvancementRefs().size(), before);
    }
}

TEST_F(DiscountTest, TheWorkshopKeepsToItsFirstCardAndUndoesLatestFirst) {
    const int32_t a = Offer(1, eSlot::Middle), b = Offer(1, eSlot::Lower), c = Offer(1, eSlot::Middle);
    DiscountSandbox box(*gs, 0, DiscountMode::Workshop, 0, field, {a, b, c});
    EXPECT_TRUE(box.IsPurchasable(c));
    ASSERT_EQ(box.Place(plain, a), PlacementCheck::Fits);
    EXPECT_EQ(box.TargetCardId(), plain);
    EXPECT_EQ(box.Check(lowers, b), PlacementCheck::OtherCard);
    // The chosen card's middle slot is taken now: c cannot be picked up at all.
    EXPECT_FALSE(box.IsPurchasable(c));
    EXPECT_TRUE(box.IsPurchasable(b));
    EXPECT_FALSE(box.IsPurchasable(a));  // placed already
    ASSERT_EQ(box.Place(plain, b), PlacementCheck::Fits);
    EXPECT_EQ(box.Placements(), (std::vector<DiscountPlacement>{{a, plain, 1}, {b, plain, 2}}));
    EXPECT_EQ(box.StillOffered(), std::vector<int32_t>{c});

    EXPECT_EQ(box.Undo()->advancementId, b);
    EXPECT_EQ(box.Undo()->advancementId, a);
    EXPECT_FALSE(box.Undo());
    // Every card is open again, and the copy is as the game.
    EXPECT_EQ(box.TargetCardId(), kNullCardId);
    EXPECT_EQ(box.Check(lowers, c), PlacementCheck::Fits);
    EXPECT_EQ(box.SandboxCard(plain).AdvancementRefs().size(), 1u);
    EXPECT_EQ(box.SandboxCard(plain).FreeSlots, gs->GetCardIndex().Get(plain).FreeSlots);
}

TEST_F(DiscountTest, OutsideTheWorkshopOnePlacementBlocksTheRestUntilUndone) {
    const int32_t a = Offer(0, eSlot::Middle), b = Offer(0, eSlot::Lower);
    for (DiscountMode mode : {DiscountMode::Discount, DiscountMode::Free}) {
        DiscountSandbox box(*gs, 0, mode, 0, field, {a, b});
        ASSERT_EQ(box.Place(plain, a), PlacementCheck::Fits);
        EXPECT_FALSE(box.IsPurchasable(b));
        EXPECT_EQ(box.Place(lowers, b), PlacementCheck::PlacementTaken);
        box.Undo();
        EXPECT_TRUE(box.IsPurchasable(a));
        EXPECT_TRUE(box.IsPurchasable(b));
    }
}

TEST_F(DiscountTest, TheCopyGoesBackToThePoolHoweverTheSandboxEnds) {
    const std::size_t inUse = CardsInUse();
    const int32_t a = Offer(0, eSlot::Middle);
    {
        DiscountSandbox box(*gs, 0, DiscountMode::Free, 0, field, {a});
        EXPECT_EQ(CardsInUse(), 2 * inUse);
        box.Place(plain, a);
        box.Free();
        EXPECT_EQ(CardsInUse(), inUse);
        EXPECT_EQ(box.Check(plain, a), PlacementCheck::Unknown);
        EXPECT_FALSE(box.Undo());
    }
    EXPECT_EQ(CardsInUse(), inUse);
    // An id not in the game is refused before anything is copied.
    EXPECT_THROW(DiscountSandbox(*gs, 0, DiscountMode::Free, 0, {plain, 999}, {a}), CardRefError);
    EXPECT_THROW(DiscountSandbox(*gs, 0, DiscountMode::Free, 0, field, {999}), CardRefError);
    EXPECT_THROW(DiscountSandbox(*gs, 5, DiscountMode::Free, 0, field, {a}), std::out_of_range);
    EXPECT_EQ(CardsInUse(), inUse);
}

// --- the dialog --------------------------------------------------------------------------------

TEST_F(DiscountTest, ConfirmAnswersThePlacementsInTheOrderMadeAndLeavesTheGameAlone) {
    const int32_t a = Offer(1, eSlot::Middle), b = Offer(2, eSlot::Lower), c = Offer(3, eSlot::Middle);
    const uint32_t hash = gs->GetHash();
    const std::size_t inUse = CardsInUse();
    QPointer<KTDiscountAdvancementDialogRoot> d = Make<KTDiscountAdvancementDialogRoot>();
    Placed placed;
    d->Open(Request(DiscountMode::Workshop, {c, b, a}), *gs, placed.Callback());
    Settle();
    // Cheapest first.
    EXPECT_EQ(OfferedIds(*d), (std::vector<int32_t>{a, b, c}));
    EXPECT_FALSE(d->AcceptInteractable());

    OfferedEntry(*d, a)->OnPressed();
    ASSERT_EQ(d->Lifted(), OfferedEntry(*d, a));
    // Lifted: the cards that may take it glow, the others fade.
    EXPECT_TRUE(FieldEntry(*d, plain)->IsValidTarget());
    EXPECT_TRUE(FieldEntry(*d, raises)->IsValidTarget());  // paid for already: a raise asks nothing
    EXPECT_TRUE(FieldEntry(*d, lowers)->IsValidTarget());
    FieldEntry(*d, plain)->OnPressed();
    EXPECT_EQ(d->Lifted(), nullptr);
    EXPECT_EQ(OfferedIds(*d), (std::vector<int32_t>{b, c}));
    EXPECT_FALSE(OfferedEntry(*d, c)->IsPurchasable());  // the middle slot of the chosen card is taken
    EXPECT_TRUE(OfferedEntry(*d, b)->IsPurchasable());

    OfferedEntry(*d, b)->OnPressed();
    FieldEntry(*d, lowers)->OnPressed();  // the workshop's card is the plain one now
    EXPECT_EQ(d->RefusalText(), "text of ui_placement_workshop_card");
    FieldEntry(*d, plain)->OnPressed();
    EXPECT_EQ(d->Sandbox()->Placements().size(), 2u);

    // Undo takes the latest back into the row, in its place by cost.
    d->ResetPurchase();
    EXPECT_EQ(OfferedIds(*d), (std::vector<int32_t>{b, c}));
    EXPECT_EQ(d->Sandbox()->Placements(), (std::vector<DiscountPlacement>{{a, plain, 1}}));
    OfferedEntry(*d, b)->OnPressed();
    FieldEntry(*d, plain)->OnPressed();
    EXPECT_TRUE(d->AcceptInteractable());
    EXPECT_EQ(gs->GetHash(), hash);

    d->OnCompletePressed();
    ASSERT_EQ(placed.got.size(), 1u);
    ASSERT_TRUE(placed.got[0]);
    EXPECT_EQ(*placed.got[0], (std::vector<DiscountPlacement>{{a, plain, 1}, {b, plain, 2}}));
    EXPECT_EQ(UnflattenPlacements(d->Task()->Result()), *placed.got[0]);
    EXPECT_EQ(d->Sandbox(), nullptr);
    EXPECT_EQ(CardsInUse(), inUse);
    EXPECT_EQ(gs->GetHash(), hash);
    Settle();
    EXPECT_FALSE(d->IsOpen());
    delete d.data();
}

TEST_F(DiscountTest, CancelAnswersNothingFreesTheSandboxAndTheGameHashStays) {
    const int32_t a = Offer(0, eSlot::Middle), b = Offer(0, eSlot::Lower);
    const uint32_t hash = gs->GetHash();
    const std::size_t inUse = CardsInUse();
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    Placed placed;
    d->Open(Request(DiscountMode::Free, {a, b}), *gs, placed.Callback());
    Settle();
    OfferedEntry(*d, a)->OnPressed();
    FieldEntry(*d, lowers)->OnPressed();
    EXPECT_EQ(gs->GetCardIndex().Get(lowers).AdvancementRefs().size(), 1u);
    EXPECT_EQ(d->Sandbox()->SandboxCard(lowers).AdvancementRefs().size(), 2u);

    // While an entry is lifted the cancel only puts it back.
    d->ResetPurchase();
    OfferedEntry(*d, b)->OnPressed();
    Press("y");
    EXPECT_EQ(d->Lifted(), nullptr);
    EXPECT_TRUE(d->IsOpen());
    EXPECT_TRUE(placed.got.empty());

    OfferedEntry(*d, b)->OnPressed();
    FieldEntry(*d, plain)->OnPressed();
    Press("y");
    ASSERT_EQ(placed.got.size(), 1u);
    EXPECT_FALSE(placed.got[0]);
    EXPECT_EQ(d->Sandbox(), nullptr);
    EXPECT_EQ(CardsInUse(), inUse);
    EXPECT_EQ(gs->GetHash(), hash);
    Settle();
    EXPECT_FALSE(d->IsOpen());
    // The next run starts with nothing placed.
    d->Open(Request(DiscountMode::Free, {a, b}), *gs, placed.Callback());
    Settle();
    EXPECT_TRUE(d->Sandbox()->Placements().empty());
    EXPECT_EQ(d->OfferedEntries().size(), 2u);
    // A dialog that goes while open answers "cancelled" and returns its copy.
    delete d;
    ASSERT_EQ(placed.got.size(), 2u);
    EXPECT_FALSE(placed.got[1]);
    EXPECT_EQ(CardsInUse(), inUse);
}

TEST_F(DiscountTest, ARefusedPlacementKeepsTheEntryLiftedAndSaysWhy) {
    const int32_t dear = Offer(mana + 2, eSlot::Middle), cheap = Offer(0, eSlot::Lower);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    Placed placed;
    d->Open(Request(DiscountMode::Discount, {dear, cheap}, 2), *gs, placed.Callback());
    Settle();
    EXPECT_EQ(OfferedEntry(*d, dear)->ShownCost(), mana);
    OfferedEntry(*d, dear)->OnPressed();
    Settle();
    EXPECT_DOUBLE_EQ(FieldEntry(*d, raises)->availableOpacity(), 0.4);
    EXPECT_DOUBLE_EQ(FieldEntry(*d, plain)->availableOpacity(), 1.0);
    FieldEntry(*d, raises)->OnPressed();
    EXPECT_EQ(d->RefusalText(), "text of ui_placement_too_expensive");
    EXPECT_EQ(d->Lifted(), OfferedEntry(*d, dear));
    EXPECT_TRUE(d->Sandbox()->Placements().empty());

    FieldEntry(*d, plain)->OnPressed();
    EXPECT_EQ(d->RefusalText(), "");
    // One placement: nothing else can be picked up until it is undone.
    EXPECT_FALSE(OfferedEntry(*d, cheap)->IsPurchasable());
    OfferedEntry(*d, cheap)->OnPressed();
    EXPECT_EQ(d->Lifted(), nullptr);
    EXPECT_EQ(d->RefusalText(), "text of ui_placement_taken");
    d->ResetPurchase();
    EXPECT_TRUE(OfferedEntry(*d, cheap)->IsPurchasable());
    EXPECT_TRUE(OfferedEntry(*d, dear)->IsPurchasable());
    delete d;
}

TEST_F(DiscountTest, ADragPlacesWhereItEndsAndGoesBackWhenItEndsOverNothing) {
    const int32_t a = Offer(mana, eSlot::Middle);  // all the mana: the raising card is one short
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    Placed placed;
    d->Open(Request(DiscountMode::Discount, {a}), *gs, placed.Callback());
    Settle();
    DiscountAdvancementEntry* e = OfferedEntry(*d, a);
    d->DragStart(e);
    EXPECT_TRUE(FieldEntry(*d, plain)->IsValidTarget());
    d->DragEnd(e, nullptr);
    EXPECT_FALSE(FieldEntry(*d, plain)->IsValidTarget());
    EXPECT_EQ(d->OfferedEntries().size(), 1u);
    d->DragStart(e);
    d->DragEnd(e, FieldEntry(*d, raises));  // raised above the mana: it stays
    EXPECT_TRUE(d->Sandbox()->Placements().empty());
    EXPECT_EQ(d->RefusalText(), "text of ui_placement_too_expensive");
    d->DragStart(e);
    d->DragEnd(e, FieldEntry(*d, lowers));
    EXPECT_EQ(d->Sandbox()->Placements(), (std::vector<DiscountPlacement>{{a, lowers, 1}}));
    EXPECT_TRUE(d->OfferedEntries().empty());
    delete d;
}

TEST_F(DiscountTest, ThePadLiftsPlacesAndConfirms) {
    const int32_t a = Offer(mana, eSlot::Middle), b = Offer(1, eSlot::Lower);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    Placed placed;
    d->Open(Request(DiscountMode::Discount, {a, b}), *gs, placed.Callback());
    Settle();
    EXPECT_EQ(d->padCursor(), nullptr) << "no cursor before the pad is used";
    Press("dpright");
    EXPECT_EQ(d->padCursor(), OfferedEntry(*d, a));
    Press("a");
    ASSERT_EQ(d->Lifted(), OfferedEntry(*d, a));
    // Lifted: the cursor walks the cards that may take it (the raising card may not).
    EXPECT_EQ(d->padCursor(), FieldEntry(*d, plain));
    Press("dpright");
    EXPECT_EQ(d->padCursor(), FieldEntry(*d, lowers));
    Press("a");
    EXPECT_EQ(d->Sandbox()->Placements(), (std::vector<DiscountPlacement>{{a, lowers, 1}}));
    // Back in the row, and left of its start is the confirm key.
    EXPECT_EQ(d->padCursor(), OfferedEntry(*d, b));
    Press("dpleft");
    EXPECT_TRUE(d->PadOnConfirm());
    Press("a");
    ASSERT_EQ(placed.got.size(), 1u);
    EXPECT_EQ(*placed.got[0], (std::vector<DiscountPlacement>{{a, lowers, 1}}));
    delete d;
}

// With a placement made the ring past the row is undo, then confirm; a submit on an entry that
// cannot be picked up zooms it (a click) instead of lifting it.
TEST_F(DiscountTest, ThePadReachesUndoAndZoomsWhatCannotBeLifted) {
    const int32_t a = Offer(0, eSlot::Middle), b = Offer(1, eSlot::Lower);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    Placed placed;
    d->Open(Request(DiscountMode::Free, {a, b}), *gs, placed.Callback());
    Settle();
    OfferedEntry(*d, a)->OnPressed();
    FieldEntry(*d, plain)->OnPressed();
    ASSERT_EQ(d->Sandbox()->Placements().size(), 1u);
    Press("dpright");  // shows the cursor, on the row's first
    ASSERT_EQ(d->padCursor(), OfferedEntry(*d, b));
    sounds.clear();
    Press("a");
    EXPECT_EQ(d->Lifted(), nullptr) << "not purchasable: zoomed, not lifted";
    EXPECT_EQ(sounds, QStringList{"Click"});
    Press("dpright");
    EXPECT_TRUE(d->PadOnReset());
    EXPECT_FALSE(d->PadOnConfirm());
    Press("dpright");
    EXPECT_TRUE(d->PadOnConfirm());
    Press("dpleft");
    Press("a");
    EXPECT_TRUE(d->Sandbox()->Placements().empty()) << "undone";
    EXPECT_EQ(d->padCursor(), d->OfferedEntries().front()) << "back at the row's start";
    EXPECT_TRUE(placed.got.empty());
    delete d;
}

// A placed Advancement hops from its row onto the card in 0.1 s, an undone one from the card back
// to its new place in the row in 0.5 s (met where the row puts it), its place left empty until
// it lands; without a layout nothing hops.
TEST_F(DiscountTest, APlacementHopsOntoItsCardAndAnUndoneOneBackIntoTheRow) {
    const int32_t a = Offer(0, eSlot::Middle);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    d->Open(Request(DiscountMode::Free, {a}), *gs);
    Settle();
    OfferedEntry(*d, a)->OnPressed();
    FieldEntry(*d, plain)->OnPressed();
    EXPECT_FALSE(d->Hop()->flying()) << "no layout: nothing to draw";
    d->ResetPurchase();
    Settle();

    QQuickItem space, rowItem(&space), cardItem(&space), newRowItem(&space);
    rowItem.setPosition({400, 600});
    rowItem.setSize({150, 220});
    cardItem.setPosition({500, 100});
    cardItem.setSize({180, 260});
    newRowItem.setPosition({40, 600});
    newRowItem.setSize({150, 220});
    d->Hop()->setSpace(&space);
    OfferedEntry(*d, a)->SetPlace(&rowItem);
    FieldEntry(*d, plain)->SetPlace(&cardItem);
    OfferedEntry(*d, a)->OnPressed();
    FieldEntry(*d, plain)->OnPressed();
    ASSERT_TRUE(d->Hop()->flying());
    EXPECT_EQ(d->Hop()->fromRect(), QRectF(400, 600, 150, 220));
    EXPECT_EQ(d->Hop()->toRect(), QRectF(500, 100, 180, 260));
    ASSERT_NE(d->Hop()->view(), nullptr);
    host.Steps(static_cast<int>(KTDiscountAdvancementDialogRoot::kPlaceHopSeconds * 60) + 3);
    EXPECT_FALSE(d->Hop()->flying());
    EXPECT_DOUBLE_EQ(d->Hop()->progress(), 1.0);

    d->ResetPurchase();
    DiscountAdvancementEntry* back = OfferedEntry(*d, a);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(d->Hop()->flying());
    EXPECT_TRUE(back->IsHopping());
    EXPECT_EQ(d->Hop()->fromRect(), QRectF(500, 100, 180, 260));
    back->SetPlace(&newRowItem);  // the row lays the new entry out
    host.Step();
    EXPECT_EQ(d->Hop()->toRect(), QRectF(40, 600, 150, 220));
    host.Steps(static_cast<int>(KTDiscountAdvancementDialogRoot::kUndoHopSeconds * 60) - 6);
    EXPECT_TRUE(back->IsHopping());
    Settle();
    EXPECT_FALSE(back->IsHopping());
    EXPECT_FALSE(d->Hop()->flying());
    d->Hop()->setSpace(nullptr);
    delete d;
}

TEST_F(DiscountTest, TheOfferedRowIsSortedByCostThenLevelWithFertileSoilFirst) {
    const int32_t l2 = Offer(2, eSlot::Middle, 2), l1 = Offer(2, eSlot::Middle, 1);
    const int32_t soilAll = Offer(2, eSlot::All, 1, "FertileSoil");
    const int32_t soilUpper = Offer(2, eSlot::Upper, 1, "FertileSoil");
    const int32_t cheap = Offer(1, eSlot::Lower, 3), l1b = Offer(2, eSlot::Lower, 1);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    d->Open(Request(DiscountMode::Free, {l2, l1, soilAll, soilUpper, cheap, l1b}), *gs);
    // Upper soil -6, the All soil 0 (ahead of level 1), then levels, ties in the given order.
    EXPECT_EQ(OfferedIds(*d), (std::vector<int32_t>{cheap, soilUpper, soilAll, l1, l1b, l2}));
    delete d;
}

TEST_F(DiscountTest, ARequestThatCannotBeShownIsCancelledAtOnce) {
    const int32_t a = Offer(0, eSlot::Middle);
    struct Case {
        const char* name;
        std::vector<int32_t> offered, cards;
        int seat;
    };
    const Case cases[] = {
        {"nothing offered", {}, field, 0},
        {"no field card", {a}, {}, 0},
        {"an Advancement not in the game", {a, 999}, field, 0},
        {"a card not in the game", {a}, {plain, 999}, 0},
        {"no such seat", {a}, field, 7},
    };
    const std::size_t inUse = CardsInUse();
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        DiscountAdvancementDialogRequest r = Request(DiscountMode::Free, c.offered);
        r.fieldCardIds = c.cards;
        r.invokingPlayerIdx = c.seat;
        Placed placed;
        d->Open(r, *gs, placed.Callback());
        ASSERT_EQ(placed.got.size(), 1u);
        EXPECT_FALSE(placed.got[0]);
        EXPECT_FALSE(d->IsOpen());
        EXPECT_EQ(d->Sandbox(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "discount Advancement dialog refused"), 1);
    }
    EXPECT_EQ(CardsInUse(), inUse);
    delete d;
}

TEST_F(DiscountTest, ARefusalOfTheRulesIsShownWhenTheDialogOpensAgain) {
    const int32_t a = Offer(0, eSlot::Middle);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    d->ShowRefusal("ui_answer_refused");
    d->Open(Request(DiscountMode::Free, {a}), *gs);
    EXPECT_EQ(d->RefusalText(), "text of ui_answer_refused");
    Settle();
    OfferedEntry(*d, a)->OnPressed();
    FieldEntry(*d, plain)->OnPressed();
    EXPECT_EQ(d->RefusalText(), "");
    delete d;
}

// The dialog's own refusals and the rules' share one caption: the newer shows, the player's next
// move takes both away, and neither outlives the run after the one it was meant for.
TEST_F(DiscountTest, ThePlacementsOwnRefusalAndTheRulesShareTheCaption) {
    const int32_t dear = Offer(mana + 2, eSlot::Middle);
    auto* d = Make<KTDiscountAdvancementDialogRoot>();
    d->ShowRefusal("ui_answer_refused");
    d->Open(Request(DiscountMode::Discount, {dear}, 2), *gs);
    Settle();
    OfferedEntry(*d, dear)->OnPressed();  // lifting is a move: the old reason goes
    EXPECT_EQ(d->RefusalText(), "");
    FieldEntry(*d, raises)->OnPressed();
    EXPECT_EQ(d->RefusalText(), "text of ui_placement_too_expensive");
    d->ShowRefusal("ui_answer_refused");
    EXPECT_EQ(d->RefusalText(), "text of ui_answer_refused") << "the newer reason";
    FieldEntry(*d, raises)->OnPressed();
    EXPECT_EQ(d->RefusalText(), "text of ui_placement_too_expensive");
    d->CloseCancelled();
    Settle();
    // The rules' reason given during that run goes with the next one; the placement's does not.
    d->Open(Request(DiscountMode::Discount, {dear}, 2), *gs);
    EXPECT_EQ(d->RefusalText(), "text of ui_answer_refused");
    d->CloseCancelled();
    Settle();
    d->Open(Request(DiscountMode::Discount, {dear}, 2), *gs);
    EXPECT_EQ(d->RefusalText(), "") << "gone with the run after it";
    d->CloseCancelled();
    Settle();
    delete d;
}

}  // namespace
}  // namespace kt::testing
