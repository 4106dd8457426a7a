// The vertical ability at the top of a deck card: lent abilities and temporary resources.
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/views/deck_card.h"

namespace kt::test {
namespace {

class VerticalAbilityTest : public CardViewsTest {
protected:
    std::shared_ptr<AdvancementData> WithVertical(const std::string& name, const std::string& text) {
        auto d = Design(name, {});
        auto v = std::make_shared<VerticalAdvancementAbilityBehaviour>();
        v->Name = name;
        v->HasFunctions = true;
        v->Description = text;
        d->VerticalAbility = v;
        d->BindAbilities();
        return d;
    }
    std::unique_ptr<GameState> gs = NewState();
    DeckCardUI view{services, nullptr};
};

TEST_F(VerticalAbilityTest, ALentAbilityJoinsTheCardsOwnAndCountsAsUsable) {
    auto own = WithVertical("Own", "Own text");
    auto lender = WithVertical("Lender", "Lent text");
    const CardRef card = AddCard(*gs, 0, {{own.get(), eSlot::Upper}});
    const CardRef other = AddCard(*gs, 1, {{lender.get(), eSlot::Upper}});
    Advancement* source = other.GetCard(gs->GetCardIndex()).Advancements()[0];
    card.GetCard(gs->GetCardIndex()).InjectTempAbility(&source->Data().VerticalBehaviour(), *source);
    view.Init(card, 0, *gs);
    auto* vertical = view.GetVerticalAbilityUI();
    ASSERT_TRUE(vertical->IsUsed());
    EXPECT_EQ(vertical->text(), "Own text / Lent text");
    EXPECT_EQ(vertical->TempAdvancementRef->ID, source->ID);
    // Nothing else can be used, yet the lent ability makes the card usable.
    EXPECT_TRUE(view.HighlightUsableAdvancements(gs->Players[0], *gs));
    // The lent ability ends: the card's own again.
    card.GetCard(gs->GetCardIndex()).RemoveTempAbility();
    view.RemoveTemporaryAbility();
    EXPECT_EQ(vertical->text(), "Own text");
    EXPECT_FALSE(vertical->temporary());
}

TEST_F(VerticalAbilityTest, TemporaryResourcesOnACardWithoutAdvancements) {
    const CardRef blank = AddCard(*gs, 0, {});
    view.Init(blank, 0, *gs);
    auto* vertical = view.GetVerticalAbilityUI();
    EXPECT_FALSE(vertical->shown());
    vertical->SetTemporary();  // nothing shown: nothing changes
    EXPECT_FALSE(vertical->temporary());
    // The modifier is only recorded on the card; the lent-ability refresh shows it on top.
    view.InitTemporaryResourceModifier(Currency{}.With(&Currency::Growth, 2).With(&Currency::WildSpirit, 1), false);
    view.InitTemporaryAbility(true);
    EXPECT_TRUE(vertical->shown());
    std::vector<Currency::eCurrencyType> types;
    for (auto* t : vertical->Resources()->Tokens()) types.push_back(t->ResourceType);
    EXPECT_EQ(types, (std::vector{Currency::eCurrencyType::Growth, Currency::eCurrencyType::Growth,
                                  Currency::eCurrencyType::WildSpirit}));
    // The row of icons is drawn from the token model: it holds the same tokens.
    SpiritTokenList* list = vertical->Resources()->tokenList();
    EXPECT_EQ(list->tokenModel()->Objects().mid(0, list->count()), vertical->Resources()->tokens());
    vertical->InitForTempResource(Currency::Zero, *gs, Looks().clans.GetPlayerSpriteData(0));
    EXPECT_FALSE(vertical->shown());
    EXPECT_EQ(list->tokenModel()->Objects().mid(0, list->count()), vertical->Resources()->tokens());
}

TEST_F(VerticalAbilityTest, HoverOpensTheTooltipOnDesktopOnly) {
    auto own = WithVertical("Own", "Own text");
    view.Init(AddCard(*gs, 0, {{own.get(), eSlot::Upper}}), 0, *gs);
    auto* vertical = view.GetVerticalAbilityUI();
    int shown = 0, hidden = 0;
    vertical->ShowTooltip = [&](AdvancementRef, const AdvancementAbilityBehaviour* lent) { shown += lent ? 10 : 1; };
    vertical->HideTooltip = [&] { ++hidden; };
    vertical->pointerEntered();
    vertical->pointerExited();
    vertical->MobileLayout = true;
    vertical->pointerEntered();
    vertical->pointerExited();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace kt::test
