// A field card with three Advancements and a leader, on a fake clock.
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/views/deck_card.h"

namespace kt::test {
namespace {

class DeckCardTest : public CardViewsTest {
protected:
    // The state is made in the initialiser list because AddCard needs it in the body. The leader
    // is sleeved before view.Init, so the view finds all four Advancements in one go.
    DeckCardTest() : gs(NewState()) {
        upper = Design("Upper", Mana(1));
        middle = Design("Middle", Currency{}.With(&Currency::Growth, 2));
        lower = Design("Lower", Currency{}.With(&Currency::Guardian, 1));
        // Design made this object non-const and the design only holds it through a pointer to
        // const, so casting that away is well defined. Middle becomes the one Advancement here
        // marked as manually usable, which the highlight test relies on.
        std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(middle->InlineAbility)->CanEverBeManuallyInvoked = true;
        start = LeaderSide("Warden", 1, Mana(1), 2);
        // Both faces occupy Upper, where a plain Advancement already sits. The tests use this to
        // show that the leader's view is found under All and not under the slot its data names.
        start->SlotOccupation = eSlot::Upper;
        upgraded = LeaderSide("WardenAwake", 2, Mana(2), 0);
        upgraded->SlotOccupation = eSlot::Upper;
        card = AddCard(*gs, 0, {{upper.get(), eSlot::Upper}, {middle.get(), eSlot::Middle}, {lower.get(), eSlot::Lower}});
        Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *upgraded);
        l.Active = true;
        leader = AdvancementRef(l);
        Card().AddAdvancement(leader, gs->GetAdvancementIndex());
        view.Init(card, 0, *gs);
    }
    // Resolves the reference on each call, so no Card reference is held while a test adds more
    // cards to the index. The method hides the type's name inside this class, hence the kt:: in
    // the return type.
    kt::Card& Card() { return card.GetCard(gs->GetCardIndex()); }
    // Changes the rules card first and then tells the view, as Unsleeve does. Doing only one of
    // the two would leave the view and the card disagreeing.
    AdvancementRef Sleeve(const AdvancementData& d, eSlot slot) {
        Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(d, slot);
        a.Active = true;
        Card().AddAdvancement(AdvancementRef(a), gs->GetAdvancementIndex());
        view.AddAdvancement(AdvancementRef(a), true);
        return AdvancementRef(a);
    }
    void Unsleeve(AdvancementRef ref) {
        Card().RemoveAdvancement(ref, gs->GetAdvancementIndex());
        view.RemoveAdvancement(ref);
    }
    // The design name shown under a slot key, or an empty string when the slot view is unused or
    // holds no Advancement.
    std::string Shown(eSlot key) {
        const auto* adv = view.SlotView(key)->IsUsed() ? view.SlotView(key)->Advancement() : nullptr;
        return adv ? adv->Data().ObjectName : "";
    }
    std::unique_ptr<GameState> gs;
    std::shared_ptr<AdvancementData> upper, middle, lower;
    std::shared_ptr<LeaderData> start, upgraded;
    CardRef card;
    AdvancementRef leader;
    // Declared last, so the view is destroyed before the state it shows. The services it takes
    // belong to the base class and are therefore constructed already.
    DeckCardUI view{services, nullptr};
};

TEST_F(DeckCardTest, EverySlotShowsItsAdvancement) {
    EXPECT_EQ(Shown(eSlot::Upper), "Upper");
    EXPECT_EQ(Shown(eSlot::Middle), "Middle");
    EXPECT_EQ(Shown(eSlot::Lower), "Lower");
    EXPECT_EQ(Shown(eSlot::All), "Warden");
    EXPECT_EQ(view.GetAllAdvancements().size(), 4u);
    auto* leaderView = view.SlotView(eSlot::All);
    EXPECT_TRUE(leaderView->leaderBorderShown());
    EXPECT_EQ(leaderView->leaderBorder(), Looks().sprites.LeaderBorder(false));
    // The leader's tab is the Lower one, although both its faces occupy Upper.
    EXPECT_EQ(leaderView->tabImage(), Looks().sprites.GetCardSlotSprite(eSlot::Lower));
    // The sleeve is the card's own clan (seat 0 plays clan 1).
    EXPECT_EQ(view.sleeveImage(), Looks().clans.GetPlayerSpriteData(1).CardSleeveSprite);
    EXPECT_NE(view.SlotView(eSlot::Upper)->Visuals(), nullptr);
}

TEST_F(DeckCardTest, EclipseAndRemovalRestoreWhatWasCovered) {
    auto eclipsing = Design("Eclipse", Mana(3));
    // Replacing the ability after Design has bound the old one calls for a second BindAbilities.
    eclipsing->VerticalAbility = std::make_shared<EclipsableVerticalAdvancementAbilityBehaviour>();
    eclipsing->BindAbilities();
    const AdvancementRef e = Sleeve(*eclipsing, eSlot::Upper);
    // An eclipsable card into an occupied slot leaves the slot as it was.
    EXPECT_EQ(Shown(eSlot::Upper), "Upper");
    // The slot's previous and current references now name the same Advancement. This is the state
    // the last removal in this test starts from.
    EXPECT_EQ(view.SlotView(eSlot::Upper)->PreviousAdvancementRef->ID, view.SlotView(eSlot::Upper)->AdvancementRef->ID);
    // The rules card holds five Advancements by now, but the view still lists four, because the
    // eclipsable one took no slot.
    EXPECT_EQ(view.GetAllAdvancements().size(), 4u);
    // A plain card covers; taking it away shows the covered one again.
    auto cover = Design("Cover", Mana(1));
    const AdvancementRef c = Sleeve(*cover, eSlot::Middle);
    EXPECT_EQ(Shown(eSlot::Middle), "Cover");
    Unsleeve(c);
    EXPECT_EQ(Shown(eSlot::Middle), "Middle");
    // The eclipsable one leaves: Upper is still shown.
    Unsleeve(e);
    EXPECT_EQ(Shown(eSlot::Upper), "Upper");
    // Taking away the one shown, whose slot remembered itself, leaves nothing of it behind.
    const AdvancementRef upperRef = *view.SlotView(eSlot::Upper)->AdvancementRef;
    // Restoring the previous reference is right for Cover and Middle, but here it would bring back
    // the very Advancement being removed.
    Unsleeve(upperRef);
    EXPECT_EQ(Shown(eSlot::Upper), "");
}

TEST_F(DeckCardTest, RemovingTheLeaderClearsOnlyItsOwnSlot) {
    // The view has to be matched by the reference: going by the slot the leader's data occupies
    // would clear Upper instead.
    Unsleeve(leader);
    EXPECT_EQ(Shown(eSlot::All), "");
    EXPECT_EQ(Shown(eSlot::Upper), "Upper");  // the leader's side occupies Upper; its view is not that
    EXPECT_EQ(Shown(eSlot::Middle), "Middle");
    EXPECT_EQ(Shown(eSlot::Lower), "Lower");
}

TEST_F(DeckCardTest, TheLeaderFlipsInATenthOfASecond) {
    Advancement& l = leader.GetAdvancement(gs->GetAdvancementIndex());
    // The rules side is upgraded before the view is told, yet the view must keep the old face
    // until the turn is edge-on.
    l.SetUpgraded(true);
    auto* leaderView = view.SlotView(eSlot::All);
    TweenPtr flip = view.UpgradeLeader(leader);
    ASSERT_NE(flip, nullptr);
    Step(0.04);
    EXPECT_GT(leaderView->rotationY(), 45);
    // The line break after the name matters: a plain "Warden" would match "WardenAwake" too.
    EXPECT_TRUE(leaderView->Info()->name().startsWith("Warden\n"));  // the side drawn before the flip
    // Now 0.06 s in, just past the halfway point at 0.05 s. The new face comes in from a negative
    // angle and turns up to 0.
    Step(0.02);
    EXPECT_TRUE(leaderView->Info()->name().startsWith("WardenAwake"));  // swapped edge-on
    EXPECT_LT(leaderView->rotationY(), 0);
    EXPECT_TRUE(flip->IsActive());
    // The total is now 0.12 s, which leaves 0.02 s to spare, more than one frame of about 0.0167
    // s.
    Step(0.06);  // 0.1 s in all, give or take the frame in which the first half ends
    EXPECT_FALSE(flip->IsActive());
    EXPECT_EQ(leaderView->rotationY(), 0);
    EXPECT_EQ(leaderView->leaderBorder(), Looks().sprites.LeaderBorder(true));
    EXPECT_TRUE(leaderView->Info()->name().startsWith("WardenAwake"));
}

TEST_F(DeckCardTest, TemporaryModifiersAccumulateOnTheFirstActiveSlot) {
    // A zero modifier counts as none, so the flag stays down.
    view.InitTemporaryResourceModifier(Currency::Zero, false);
    EXPECT_FALSE(view.HasCurrencyModifier);
    view.AddTemporaryResourceModifier(Mana(1), false);
    view.AddTemporaryResourceModifier(Mana(1), false);
    EXPECT_EQ(view.GetCurrentModifier(), Mana(2));
    EXPECT_EQ(view.SlotView(eSlot::Upper)->CurrentModifier, Mana(2));
    EXPECT_EQ(view.SlotView(eSlot::Middle)->CurrentModifier, Currency::Zero);
    // Init replaces where Add sums: the two Mana from before are gone and only the two Guardian
    // remain.
    view.InitTemporaryResourceModifier(Currency{}.With(&Currency::Guardian, 2), false);
    EXPECT_EQ(view.SlotView(eSlot::Upper)->CurrentModifier, Currency{}.With(&Currency::Guardian, 2));
    // Upper's own design gives no Guardian, so both icons come from the modifier.
    EXPECT_EQ(view.SlotView(eSlot::Upper)->Info()->Guardians()->count(), 2);
    view.RemoveTemporaryResourceModifier();
    EXPECT_FALSE(view.HasCurrencyModifier);
    EXPECT_EQ(view.SlotView(eSlot::Upper)->CurrentModifier, Currency::Zero);
    // The selected slot holds an inactive Advancement: the modifier is only recorded.
    view.SlotView(eSlot::Middle)->Advancement();
    // Index 0 is Upper, the first one sleeved by AddCard.
    Card().Advancements()[0]->Active = false;
    view.SelectedSlot = eSlot::Upper;
    view.InitTemporaryResourceModifier(Mana(1), true);
    // The card's flag goes up even though the slot itself takes nothing.
    EXPECT_TRUE(view.HasCurrencyModifier);
    EXPECT_EQ(view.SlotView(eSlot::Upper)->CurrentModifier, Currency::Zero);
    EXPECT_EQ(view.SelectedSlot, eSlot::Upper);
}

TEST_F(DeckCardTest, UsableHighlightAndDimming) {
    // True because at least one Advancement can be used, here Middle through its inline ability.
    EXPECT_TRUE(view.HighlightUsableAdvancements(gs->Players[0], *gs));
    EXPECT_TRUE(view.IsHighlightedUsable());
    EXPECT_TRUE(view.SlotView(eSlot::Middle)->IsHighlightedUsable());
    EXPECT_FALSE(view.SlotView(eSlot::Upper)->IsHighlightedUsable());
    // The glow fades in over time, so the clock has to run before its opacity can be checked
    // against the end values.
    Step(0.25);
    EXPECT_EQ(view.SlotView(eSlot::Middle)->UsableGlow()->opacity(), 1);
    EXPECT_EQ(view.SlotView(eSlot::Upper)->UsableGlow()->opacity(), 0);
    view.StopAdvancementHighlight();
    EXPECT_FALSE(view.SlotView(eSlot::Middle)->IsHighlightedUsable());
    EXPECT_TRUE(view.IsHighlightedUsable());  // the card's mark stays until the next highlight
    // An inactive Advancement dims its slot to 0.6.
    Card().Advancements()[2]->Active = false;
    // The Active flag was changed on the rules object directly; initialising again makes the view
    // read it.
    view.Init(card, 0, *gs);
    Step(0.25);
    EXPECT_DOUBLE_EQ(view.SlotView(eSlot::Lower)->slotOpacity(), 0.6);
    EXPECT_DOUBLE_EQ(view.SlotView(eSlot::Upper)->slotOpacity(), 1.0);
}

TEST_F(DeckCardTest, PooledViewsAreReusedForOtherCards) {
    CardVisuals* art = view.SlotView(eSlot::Upper)->Visuals();
    // The design named Lower sits in the Upper slot of this card, so a name left over from the
    // first card could not pass for it.
    const CardRef other = AddCard(*gs, 1, {{lower.get(), eSlot::Upper}});
    view.Init(other, 1, *gs);
    EXPECT_EQ(view.Slots().size(), 4u);  // no new slot views
    EXPECT_EQ(Shown(eSlot::Upper), "Lower");
    EXPECT_EQ(Shown(eSlot::All), "");
    EXPECT_FALSE(view.SlotView(eSlot::Middle)->shown());
    // Three pieces of art were made for the first card's plain Advancements. The count staying at
    // 3 and the unchanged pointer show that the second card made no fourth.
    EXPECT_EQ(visuals.Count("AdvancementVisuals"), 3);  // the freed art was handed out again
    EXPECT_EQ(view.SlotView(eSlot::Upper)->Visuals(), art);
    view.FreeResources();
    EXPECT_FALSE(view.HasAdvancements());
}

TEST_F(DeckCardTest, VerticalAbilityOfTheLastFunctionalAdvancement) {
    // No vertical ability anywhere: the view is cleared and hidden.
    EXPECT_FALSE(view.GetVerticalAbilityUI()->shown());
    auto vert = VerticalDesign("Vert", "Once a turn, {{mana}}.");
    // Both Advancements are inactive, and the one with functions is sleeved first. The view has to
    // pass over Lower, which has none, to find it.
    const CardRef c = AddCard(*gs, 0, {{vert.get(), eSlot::Upper}, {lower.get(), eSlot::Lower}}, false);
    view.Init(c, 0, *gs);
    auto* vertical = view.GetVerticalAbilityUI();
    EXPECT_TRUE(vertical->shown());  // inactive, but the last with functions
    EXPECT_TRUE(vertical->labelShown());
    // The {{mana}} token of the description has been turned into an icon image.
    EXPECT_TRUE(vertical->text().contains("image://kt/icon/"));
    Step(0.25);
    EXPECT_DOUBLE_EQ(vertical->opacity(), VerticalAbilityUI::kInactiveOpacity);
}

}  // namespace
}  // namespace kt::test
