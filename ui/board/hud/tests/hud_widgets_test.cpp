// The HUD widgets on a hand-stepped clock: the push button's safe range, the resource labels,
// the victory-point counter running ahead of the model, the amulet token's flip, the section
// buttons and the seat buttons.

#include <limits>

#include "ui/board/hud/tests/hud_fixture.h"

namespace kt::test {
namespace {

class HUDWidgetsTest : public HUDTest {};

TEST_F(HUDWidgetsTest, PushIsSafeFromMinus499To2) {
    const std::pair<int, bool> cases[] = {{-500, false}, {-499, true}, {0, true}, {2, true}, {3, false}};
    for (auto [spoilage, safe] : cases) EXPECT_EQ(PushButton::IsSafeSpoilage(spoilage), safe) << spoilage;

    // The faces cross-fade over 0.3 s; a hidden HUD's button changes at once.
    PushButton push(&tweens, nullptr);
    push.SetSafe(false);
    Step(0.15);
    EXPECT_GT(push.unsafeAlpha(), 0.1);
    EXPECT_LT(push.unsafeAlpha(), 0.99);
    Step(0.2);
    EXPECT_DOUBLE_EQ(push.unsafeAlpha(), 1);
    EXPECT_DOUBLE_EQ(push.normalAlpha(), 0);
    EXPECT_DOUBLE_EQ(push.glowAlpha(), 0);
    push.SetAnimated(false);
    push.SetSafe(true);
    EXPECT_DOUBLE_EQ(push.normalAlpha(), 1);
    EXPECT_DOUBLE_EQ(push.unsafeAlpha(), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(HUDWidgetsTest, PassiveResourcesFormatGrowthAndSpoilage) {
    auto gs = NewState();
    struct Case {
        int decay, growth, turnVP;
        Turn::ePhase phase;
        const char *growthText, *decayText;
        double highlight;
    };
    const Case cases[] = {
        {5, 3, 1, Turn::ePhase::Planting, "3", "2/3", 1},   // 2 and more warns in the planting phase
        {4, 3, 0, Turn::ePhase::Planting, "3", "1/3", 0},   // 1 does not
        {5, 3, 0, Turn::ePhase::Harvest, "3", "2/3", 0},    // never in the harvest
        {0, 501, 0, Turn::ePhase::Planting, "-", "-", 0},   // immune: both unreadable, shown as "-"
        {0, 500, 0, Turn::ePhase::Planting, "500", "-500/3", 0},
        {3, 0, 2, Turn::ePhase::Discard, "0", "3/3", 1},
    };
    PlayerPassiveResources passive(&tweens, nullptr);
    passive.SetAnimated(false);
    passive.Init();
    EXPECT_EQ(passive.decayText(), "0");
    for (const Case& c : cases) {
        gs->Turn.Phase = c.phase;
        Currency r;
        r.Decay = c.decay;
        r.Growth = c.growth;
        r.TurnVP = c.turnVP;
        passive.UpdateResources(*gs, 0, r);
        EXPECT_EQ(passive.growthText(), c.growthText) << c.decay << "/" << c.growth;
        EXPECT_EQ(passive.decayText(), c.decayText) << c.decay << "/" << c.growth;
        EXPECT_EQ(passive.turnVPText(), QString::number(c.turnVP));
        EXPECT_DOUBLE_EQ(passive.decayHighlight(), c.highlight) << c.decay << "/" << c.growth;
    }
    // What the seat paid this turn is taken off.
    gs->Players[0].CurrentTurnTransactions.emplace_back(Currency{}.With(&Currency::Growth, 2),
                                                        Transaction::ePCardType::Advancement);
    Currency r;
    r.Growth = 5;
    passive.UpdateResources(*gs, 0, r);
    EXPECT_EQ(passive.growthText(), "3");
    // A seat the game does not have changes nothing.
    passive.UpdateResources(*gs, 7, Currency{});
    EXPECT_EQ(passive.growthText(), "3");
}

TEST_F(HUDWidgetsTest, ActiveResourcesShowInfinityFrom2000AndLightTheIconsThatHaveSome) {
    auto gs = NewState();
    PlayerActiveResources active(&tweens, nullptr);
    active.Init();
    const std::pair<int, QString> mana[] = {{0, "0"}, {1999, "1999"}, {2000, QString::fromUtf8("\u221e")},
                                            {5000, QString::fromUtf8("\u221e")}};
    for (const auto& [amount, text] : mana) {
        gs->Players[0].Field.clear();
        if (amount > 0) AddCard(*gs, 0, {{D("Well" + std::to_string(amount), Mana(amount)), eSlot::Upper}});
        active.UpdateResources(*gs, 0);
        EXPECT_EQ(active.manaText(), text) << amount;
        EXPECT_EQ(active.IconNormal(PlayerActiveResources::ManaIcon), amount > 0) << amount;
        EXPECT_FALSE(active.IconNormal(PlayerActiveResources::SkyIcon));
    }
    // The icon cross-fades in 0.4 s.
    EXPECT_LT(active.manaLit(), 1);
    Step(0.4);
    EXPECT_DOUBLE_EQ(active.manaLit(), 1);
    active.SetIconState(PlayerActiveResources::ManaIcon, false, 5);
    EXPECT_FALSE(active.IconNormal(PlayerActiveResources::ManaIcon));
}

// The board refreshes the shown HUD's resources as often as every frame; each change notice
// rebuilds the resource rows of the layout, so a refresh that changes nothing must send none, and
// must not restart a cross-fade on its way (which wrote the value, a notice, in every frame).
TEST_F(HUDWidgetsTest, ARefreshThatChangesNothingSendsNoChangeNotice) {
    auto gs = NewState();
    AddCard(*gs, 0, {{D("Well3", Mana(3)), eSlot::Upper}});
    PlayerActiveResources active(&tweens, nullptr);
    PlayerPassiveResources passive(&tweens, nullptr);
    active.Init();
    passive.Init();
    int activeNotices = 0, passiveNotices = 0;
    QObject::connect(&active, &HudWidget::changed, [&] { ++activeNotices; });
    QObject::connect(&passive, &HudWidget::changed, [&] { ++passiveNotices; });
    Currency r;
    r.Decay = 4;
    gs->Turn.Phase = Turn::ePhase::Planting;
    active.UpdateResources(*gs, 0);
    passive.UpdateResources(*gs, 0, r);
    Step(0.1);
    EXPECT_GT(active.manaLit(), 0);
    EXPECT_LT(active.manaLit(), 1);
    // Refreshed in every frame while the mana icon and the spoilage warning fade in: the fades run
    // on and land on time.
    for (int frame = 0; frame < 20; ++frame) {
        active.UpdateResources(*gs, 0);
        passive.UpdateResources(*gs, 0, r);
        Step(0.02);
    }
    EXPECT_DOUBLE_EQ(active.manaLit(), 1);
    EXPECT_DOUBLE_EQ(passive.decayHighlight(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    activeNotices = passiveNotices = 0;
    for (int frame = 0; frame < 5; ++frame) {
        active.UpdateResources(*gs, 0);
        passive.UpdateResources(*gs, 0, r);
        Step(0.02);
    }
    EXPECT_EQ(activeNotices, 0);
    EXPECT_EQ(passiveNotices, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // A change is still told, at once.
    r.Growth = 1;
    passive.UpdateResources(*gs, 0, r);
    EXPECT_EQ(passiveNotices, 1);
    EXPECT_EQ(passive.growthText(), "1");
    gs->Players[0].Field.clear();
    active.UpdateResources(*gs, 0);
    EXPECT_GE(activeNotices, 1);
    EXPECT_EQ(active.manaText(), "0");
}

TEST_F(HUDWidgetsTest, TheVPCounterRunsAheadOfTheModelOncePerCard) {
    EXPECT_EQ(PlayerTotalVPCounter::CardKey(ePCard::Advancement, 7), 7);
    EXPECT_EQ(PlayerTotalVPCounter::CardKey(ePCard::TarnCard, 7), std::numeric_limits<int32_t>::max() - 7);

    PlayerTotalVPCounter vp(&tweens, nullptr);
    vp.Init();
    EXPECT_EQ(vp.turnVPText(), "0");
    vp.UpdateVPCount(4, 10);
    vp.AddTurnVPCount(3);  // a token lands: the label moves at once
    EXPECT_EQ(vp.TurnVPShown(), 7);
    vp.AddFinalVPFromAdvancement(PlayerTotalVPCounter::CardKey(ePCard::Advancement, 5), 2);
    vp.AddFinalVPFromAdvancement(PlayerTotalVPCounter::CardKey(ePCard::Advancement, 5), 2);  // same card: once
    vp.AddFinalVPFromAdvancement(PlayerTotalVPCounter::CardKey(ePCard::TarnCard, 5), 1);     // same id, a Tarn card
    EXPECT_EQ(vp.FinalVPShown(), 13);
    // The model's numbers written again keep what landed ahead of them...
    vp.UpdateVPCount(4, 10);
    EXPECT_EQ(vp.TurnVPShown(), 7);
    EXPECT_EQ(vp.FinalVPShown(), 13);
    // ...a removed card changes the label only at the next write...
    vp.RemoveFinalVPFromAdvancement(PlayerTotalVPCounter::CardKey(ePCard::TarnCard, 5));
    EXPECT_EQ(vp.FinalVPShown(), 13);
    vp.UpdateFinalVPCount(10);
    EXPECT_EQ(vp.FinalVPShown(), 12);
    // ...and after the reset the model's numbers alone show.
    vp.ResetAddedVP();
    vp.UpdateVPCount(7, 12);
    EXPECT_EQ(vp.TurnVPShown(), 7);
    EXPECT_EQ(vp.FinalVPShown(), 12);
}

TEST_F(HUDWidgetsTest, ANegativeFinalVPTakesTheWhiteLook) {
    PlayerTotalVPCounter vp(&tweens, nullptr);
    vp.UpdateFinalVPCount(-1);
    EXPECT_TRUE(vp.finalNegative());
    EXPECT_EQ(vp.fontStyle(), static_cast<int>(KTFontType::HUDInfo_White));
    vp.AddFinalVPFromAdvancement(3, 1);
    EXPECT_FALSE(vp.finalNegative());
    EXPECT_EQ(vp.fontStyle(), static_cast<int>(KTFontType::HUDInfo));
}

TEST_F(HUDWidgetsTest, TheSwitchButtonShowsItsSeatAndPassesItsClicks) {
    auto gs = NewState(3);
    std::vector<std::pair<int, bool>> calls;
    SwitchPlayerButton button(&tweens, services.Clans(), nullptr);
    button.Init(2, *gs, true, [&](int seat, bool select) { calls.emplace_back(seat, select); });
    EXPECT_EQ(button.playerIcon(), services.Clans().GetPlayerSpriteData(gs->Config->Players[2]->ClanIdx).PlayerIcon);
    EXPECT_EQ(button.playerName().toStdString(), gs->Config->Players[2]->PlayerName);
    EXPECT_FALSE(button.playerName().isEmpty());
    EXPECT_TRUE(button.localShown());
    button.OnPointerClick();
    button.SwitchToPlayer();
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));

    button.SetSelected(true);
    EXPECT_DOUBLE_EQ(button.buttonScale(), 1.1);
    button.SetActivePlayer(true);
    Step(0.2);
    EXPECT_DOUBLE_EQ(button.activeGlow(), 1);
    EXPECT_EQ(button.startTurnPlays(), 1);
    button.AddFinalVPFromCard(ePCard::TarnCard, 1, 4);
    EXPECT_EQ(button.Counter()->FinalVPShown(), 4);
    // A seat the game does not have draws clan 0's look instead of crashing.
    SwitchPlayerButton stray(&tweens, services.Clans(), nullptr);
    stray.Init(9, *gs, false, {});
    stray.OnPointerClick();
    EXPECT_EQ(stray.playerIcon(), services.Clans().GetPlayerSpriteData(0).PlayerIcon);
    EXPECT_TRUE(stray.playerName().isEmpty());
}

TEST_F(HUDWidgetsTest, SeatsWrapBothWays) {
    const std::tuple<int, int, int, int> cases[] = {{3, 1, 4, 0}, {0, -1, 4, 3}, {1, 1, 4, 2}, {0, -1, 2, 1}, {-1, 1, 0, -1}};
    for (auto [seat, step, count, want] : cases) EXPECT_EQ(WrapSeat(seat, step, count), want) << seat << step << count;
}

TEST_F(HUDWidgetsTest, AnOtherSeatsDiscardButtonCannotBePressedOutsideADevBuild) {
    const auto& look = services.Clans().GetPlayerSpriteData(1);
    for (auto [local, dev, pressable] : {std::tuple{true, false, true}, std::tuple{false, false, false},
                                         std::tuple{false, true, true}}) {
        PlayerSpecificHUDCollectionButton b(&tweens, [] { return 1234; }, dev, nullptr);
        b.Init(look, local);
        EXPECT_EQ(b.interactable(), pressable) << local << dev;
        EXPECT_DOUBLE_EQ(b.glowSeed(), 1234 % 999);
        EXPECT_EQ(b.glowOuter(), look.GlowOuterColour);
    }
    // A plain section button ignores the seat.
    HUDCollectionButton plain(&tweens, {}, nullptr);
    plain.Init(look, false);
    EXPECT_TRUE(plain.interactable());
    plain.SetActivated(true);
    Step(0.1);
    EXPECT_DOUBLE_EQ(plain.buttonScale(), 1.1);
    EXPECT_DOUBLE_EQ(plain.offsetX(), -5);
    plain.SetActivated(false);
    Step(0.1);
    EXPECT_NEAR(plain.offsetX(), 0, 1e-9);
}

TEST_F(HUDWidgetsTest, TheAmuletTokenFlipsOnlyIntoOrOutOfActive) {
    auto gs = NewState();
    auto design = std::make_shared<AmuletData>();
    design->ObjectName = "Moonstone";
    design->Name = "Moonstone";
    design->ActiveSprite = "amulet/moonstone-active";
    design->UsedSprite = "amulet/moonstone-used";
    Amulet& amulet = gs->GetAmuletIndex().Add(Amulet::Create(0, design.get()));
    Player& p = gs->Players[0];

    ManaTokenUI token(&tweens, nullptr);
    token.Init(&p, true);
    EXPECT_FALSE(token.shown());  // no amulet: hidden
    p.AmuletRef = AmuletRef(amulet);
    token.UpdateState();
    EXPECT_TRUE(token.shown());
    EXPECT_EQ(token.amuletImage(), "amulet/moonstone-used");

    using S = Amulet::AmuletState;
    const std::tuple<S, bool, const char*> steps[] = {{S::Using, false, "amulet/moonstone-used"},
                                                      {S::Active, true, "amulet/moonstone-active"},
                                                      {S::Using, true, "amulet/moonstone-used"},
                                                      {S::Used, false, "amulet/moonstone-used"},
                                                      {S::Active, true, "amulet/moonstone-active"},
                                                      {S::Used, true, "amulet/moonstone-used"}};
    for (auto [state, flips, face] : steps) {
        amulet.State = state;
        token.UpdateState();
        EXPECT_EQ(token.Flipping(), flips) << ToString(state);
        EXPECT_EQ(token.CurrentState(), state);  // at once, before the flip ends
        Step(0.6);
        EXPECT_FALSE(token.Flipping());
        EXPECT_EQ(token.amuletImage(), face) << ToString(state);
        EXPECT_DOUBLE_EQ(token.rotationY(), 0);
    }
    token.SetZoomed(true);
    EXPECT_FALSE(token.shown());
    token.SetZoomed(false);
    EXPECT_TRUE(token.shown());
    // Gone mid-flip (an undo): the token hides and the flip ends without touching it.
    amulet.State = S::Active;
    token.UpdateState();
    Step(0.1);
    p.AmuletRef.reset();
    token.UpdateState();
    Step(0.6);
    EXPECT_FALSE(token.shown());
}

TEST_F(HUDWidgetsTest, TheAutoExpandCommandsOpenTheirMarketAsASwipe) {
    UIAutoExpand expand(&input, nullptr);
    expand.ExpandTarnsUI();
    expand.ExpandCommonsUI();
    EXPECT_EQ(input.sent, (std::vector<std::string>{"tarns 11", "advancements 11"}));
    UIAutoExpand unwired(nullptr, nullptr);
    unwired.ExpandTarnsUI();
}

}  // namespace
}  // namespace kt::test
