// The information panels and the token lists.
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/views/advancement_info.h"

#include <QSignalSpy>

namespace kt::test {
namespace {

class InfoTest : public CardViewsTest {
protected:
    const KTPlayerSpriteData& clan = Looks().clans.GetPlayerSpriteData(2);
};

TEST_F(InfoTest, FinalVictoryPointsCostAndPips) {
    struct Case {
        int finalVP, negativeVP;
        bool flag;
        bool shown;
        const char* text;
        KTFontType style;
    } cases[] = {
        {0, 0, false, false, "", KTFontType::CardNumber_Black},
        {0, 0, true, true, "*", KTFontType::CardNumber_Black},
        {2, 0, true, true, "2*", KTFontType::CardNumber_Black},
        {3, 0, false, true, "3", KTFontType::CardNumber_Black},
        {4, -2, false, true, "-2", KTFontType::CardNumber_White},  // the negative wins, in white
    };
    for (const auto& c : cases) {
        auto d = Design("Card", Currency{}.With(&Currency::FinalVP, c.finalVP).With(&Currency::NegativeVP, c.negativeVP), 2, 0);
        if (c.flag) d->AbilityBenefits = eAbilityBenefits::FinalVP;
        AdvancementInfo info(services, nullptr);
        info.Init(*d, clan);
        EXPECT_EQ(info.finalVPShown(), c.shown) << c.text;
        EXPECT_EQ(info.finalVPText(), c.text);
        EXPECT_EQ(info.finalVPStyle(), static_cast<int>(c.style)) << c.text;
        EXPECT_EQ(info.finalVPNegative(), c.negativeVP < 0);
        EXPECT_FALSE(info.costShown());  // cost 0 hidden
        EXPECT_EQ(info.levelPips(), 2);
    }
    auto d = Design("Costly", {}, 1, 3);
    AdvancementInfo info(services, nullptr);
    info.Init(*d, clan);
    EXPECT_TRUE(info.costShown());
    info.ApplyDiscountToCost(2);
    EXPECT_EQ(info.costText(), "1");
    info.ApplyDiscountToCost(4);
    EXPECT_EQ(info.costText(), "-1");
}

TEST_F(InfoTest, AModifiedFinalVictoryPointShows) {
    auto d = Design("Card", Currency{}.With(&Currency::FinalVP, 1).With(&Currency::Guardian, 1));
    AdvancementInfo info(services, nullptr);
    info.Init(*d, clan);
    info.UpdateFromModifier(d->Resources + Currency{}.With(&Currency::FinalVP, 2).With(&Currency::Guardian, 2));
    EXPECT_EQ(info.finalVPText(), "3");
    EXPECT_EQ(info.Guardians()->count(), 3);
    EXPECT_EQ(info.Guardians()->temporaryList(), QList<bool>({true, true, false}));
    info.UpdateFromModifier(Currency{}.With(&Currency::NegativeVP, -1));
    EXPECT_EQ(info.finalVPText(), "-1");
    EXPECT_FALSE(info.Guardians()->shown());
}

TEST_F(InfoTest, RowGlowsTakeTheClanColoursAndTheCardsSeed) {
    auto d = Design("Card", {}, 1, 5);
    std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(d->InlineAbility)->Description = "Gain {{mana}}.";
    AdvancementInfo a(services, nullptr), b(services, nullptr);
    a.Init(*d, clan, 11);
    b.Init(*d, clan, 12);
    Step(0.25);
    GlowImage* glowA = a.ShownRows().at(0)->Glow();
    // Two cards of one cost glow out of step; the colours are the clan's glow colours.
    EXPECT_NE(glowA->seed(), b.ShownRows().at(0)->Glow()->seed());
    EXPECT_NE(glowA->seed(), 5);
    EXPECT_EQ(glowA->baseColour(), clan.GlowBaseColour);
    EXPECT_EQ(glowA->middleColour(), clan.GlowMiddleColour);
    EXPECT_EQ(glowA->outerColour(), clan.GlowOuterColour);
    EXPECT_EQ(glowA->opacity(), 0);
}

TEST_F(InfoTest, MinimisingHonoursAnimate) {
    auto d = Design("Card", {});
    std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(d->InlineAbility)->Description = "Text";
    AdvancementInfo info(services, nullptr);
    info.Init(*d, clan);
    auto* row = info.ShownRows().at(0);
    info.SetDescriptionMinimised(true, false);
    EXPECT_TRUE(row->minimised());
    EXPECT_EQ(row->textOpacity(), 1);
    info.SetDescriptionMinimised(false, true);
    EXPECT_FALSE(row->minimised());
    Step(0.1);
    EXPECT_GT(row->textOpacity(), 0.2);
    EXPECT_LT(row->textOpacity(), 0.8);
    Step(0.11);
    EXPECT_EQ(row->textOpacity(), 1);
    // A card without rules text keeps its state unless a lent ability is shown.
    const auto plainDesign = Design("Plain", {});  // the view reads its design, so it outlives it
    AdvancementInfo plain(services, nullptr);
    plain.Init(*plainDesign, clan);
    plain.SetDescriptionMinimised(true, false);
    EXPECT_FALSE(plain.IsDescriptionMinimised());
}

TEST_F(InfoTest, InjectedAbilityComesAndGoes) {
    auto d = Design("Card", {});
    std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(d->InlineAbility)->Description = "Own";
    InlineAdvancementAbilityBehaviour lent;
    lent.Name = "Lent";
    lent.Description = "Lent text";
    AdvancementInfo info(services, nullptr);
    info.Init(*d, clan);
    info.RemoveInjectedAbility();  // nothing injected: only clears
    info.AddInjectedAbility(lent, true);
    ASSERT_EQ(info.ShownRows().size(), 2u);
    EXPECT_TRUE(info.ShownRows()[0]->HasTempAbility());  // on top
    EXPECT_EQ(info.ShownRows()[0]->Glow()->opacity(), 1);
    EXPECT_TRUE(info.IsDescriptionMinimised());
    info.RemoveInjectedAbility();
    EXPECT_FALSE(info.HasTempAbility());
    ASSERT_EQ(info.ShownRows().size(), 1u);
    EXPECT_FALSE(info.ShownRows()[0]->HasTempAbility());
}

TEST_F(InfoTest, LeaderPanel) {
    auto side = LeaderSide("Warden", 2, {}, -1);
    LeaderInfo info(services, nullptr);
    info.Init(*side, clan);
    EXPECT_EQ(info.finalVPText(), "0");  // a leader always shows its token
    EXPECT_TRUE(info.finalVPShown());
    EXPECT_TRUE(info.arrowTurned());
    EXPECT_TRUE(info.youMustShown());
    EXPECT_EQ(info.levelPips(), 0);
    EXPECT_TRUE(info.name().contains("<size=10.9>"));
    info.SetUpgradeAffordable(true);
    Step(0.25);
    EXPECT_EQ(info.CostGlow()->opacity(), 0);  // a condition, not mana: no glow
    auto start = LeaderSide("Warden", 1, {}, 3);
    info.Init(*start, clan);
    EXPECT_FALSE(info.youMustShown());
    EXPECT_EQ(info.costText(), "3");
    info.SetUpgradeAffordable(true);
    Step(0.25);
    EXPECT_EQ(info.CostGlow()->opacity(), 1);
}

TEST_F(InfoTest, SpiritTokensDimTheModifiedOnes) {
    struct Case {
        int card, modified;
        std::vector<double> alphas;
    } cases[] = {{3, 1, {1, 1, 0.5}}, {2, 3, {0.5, 0.5}}, {2, 2, {1, 1}}, {2, 0, {1, 1}}, {0, 2, {}}};
    for (const auto& c : cases) {
        SpiritTokenList list(services, nullptr);
        list.Init(Currency{}.With(&Currency::Growth, c.card), Currency{}.With(&Currency::Growth, c.modified), false);
        std::vector<double> alphas;
        for (auto* t : list.TokensContainer()) alphas.push_back(t->alpha);
        EXPECT_EQ(alphas, c.alphas) << c.card << "/" << c.modified;
    }
    SpiritTokenList tarn(services, nullptr);
    tarn.Init(Currency{}.With(&Currency::WildSpirit, 1).With(&Currency::Growth, 1), {}, true);
    ASSERT_EQ(tarn.TokensContainer().size(), 2u);
    EXPECT_EQ(tarn.TokensContainer()[1]->image, "icon/wildcost");
}

// The token model a row of icons is drawn from: another card reuses the token objects in their
// places and shows the first `count` of them, so the items stay; a model row is added only when
// a card needs more tokens than any before, and what a kept token shows follows the new card.
TEST_F(InfoTest, TokenModelKeepsItsRowsForTheNextCard) {
    SpiritTokenList list(services, nullptr);
    ObjectListModel& model = *list.tokenModel();
    auto growth = [](int n) { return Currency{}.With(&Currency::Growth, n); };
    auto alpha = [&](int row) {
        return model.data(model.index(row), ObjectListModel::EntryRole).value<QObject*>()->property("alpha").toDouble();
    };
    list.Init(growth(3), growth(3), false);
    ASSERT_EQ(model.rowCount(), 3);
    const QList<QObject*> first = model.Objects();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted), removed(&model, &QAbstractItemModel::rowsRemoved),
        reset(&model, &QAbstractItemModel::modelReset);

    list.Init(growth(2), growth(1), false);  // one fewer, the last dimmed
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(model.Objects(), first);
    EXPECT_EQ(model.Objects().mid(0, 2), list.tokens());
    EXPECT_EQ(alpha(1), 0.5);

    list.Init(growth(4), growth(4), false);  // the spare comes back first, then one new
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(model.Objects().mid(0, 3), first);
    EXPECT_EQ(model.Objects(), list.tokens());
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(alpha(1), 1.0);

    list.Clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.TokensContainer().size(), 0u);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(removed.count() + reset.count(), 0);
}

// The rows' model holds the whole pool with the shown rows first, in their order: a lent ability
// comes first and its removal takes it away, without new delegates.
TEST_F(InfoTest, RowModelShowsTheShownRowsFirst) {
    AdvancementInfo info(services, nullptr);
    auto d = Design("Card", {}, 1, 0);
    auto lent = Design("Lent", {}, 1, 0);
    info.Init(*d, clan);
    const int own = info.rowCount();
    auto shown = [&] { return info.rowModel()->Objects().mid(0, info.rowCount()); };
    EXPECT_EQ(shown(), info.rows());
    info.AddInjectedAbility(lent->Behaviour(), false);
    EXPECT_EQ(info.rowCount(), own + 1);
    EXPECT_EQ(shown(), info.rows());
    info.RemoveInjectedAbility();
    EXPECT_EQ(info.rowCount(), own);
    EXPECT_EQ(shown(), info.rows());
}

}  // namespace
}  // namespace kt::test
