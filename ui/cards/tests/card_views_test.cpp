// Whole cards, amulets, the idle float and the result and log rows.
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/views/amulet_views.h"
#include "ui/cards/views/card_views.h"
#include "ui/cards/views/result_rows.h"

namespace kt::test {
namespace {

class WholeCardTest : public CardViewsTest {
protected:
    std::unique_ptr<GameState> gs = NewState();
};

TEST_F(WholeCardTest, TarnVictoryPointParts) {
    struct Case {
        int finalVP, negativeVP;
        eAbilityBenefits tags;
        bool area, positive, negative;
        const char *positiveText, *negativeText;
    } cases[] = {
        {2, 0, eAbilityBenefits::FinalVP, true, true, false, "2*", ""},
        {0, 0, eAbilityBenefits::FinalVP, true, true, false, "*", ""},
        {0, -1, eAbilityBenefits::None, true, false, true, "", "-1"},
        {3, -2, eAbilityBenefits::NegativeVP, true, true, true, "3", "-2*"},
        {0, 0, eAbilityBenefits::NegativeVP, false, false, false, "", "*"},  // a tag alone shows no area
        {0, 0, eAbilityBenefits::None, false, false, false, "", ""},
    };
    for (const auto& c : cases) {
        TarnCardData d;
        d.ObjectName = d.Name = "Tarn";
        d.FinalVP = c.finalVP;
        d.NegativeVP = c.negativeVP;
        d.InvocationTags = c.tags;
        d.Level = 2;
        d.CardVisualsTemplate = "TarnCardVisuals";
        d.Cost = Currency{}.With(&Currency::WildSpirit, 1);
        TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &d));
        TarnCardUI view(services, nullptr);
        view.Init(TarnCardRef(t), *gs, 0);
        EXPECT_EQ(view.vpShown(), c.area) << c.positiveText << c.negativeText;
        EXPECT_EQ(view.positiveShown(), c.positive);
        EXPECT_EQ(view.negativeShown(), c.negative);
        if (c.positive) {
            EXPECT_EQ(view.positiveText(), c.positiveText);
        }
        if (c.negative) {
            EXPECT_EQ(view.negativeText(), c.negativeText);
        }
        EXPECT_FALSE(view.manaShown());       // mana cost 0 hidden
        EXPECT_FALSE(view.descriptionShown());  // no rules text
        EXPECT_EQ(view.frameImage(), Looks().sprites.GetTarnFrame(2));
        ASSERT_EQ(view.SpiritTokens()->TokensContainer().size(), 1u);
        EXPECT_EQ(view.SpiritTokens()->TokensContainer()[0]->image, "icon/wildcost");
        view.FreeResources();
    }
}

TEST_F(WholeCardTest, AdvancementCardZoomAndLeaderMarker) {
    auto start = LeaderSide("Warden", 1, Mana(1), 2);
    start->SlotOccupation = eSlot::Middle;
    auto up = LeaderSide("WardenAwake", 2, Mana(2), 0);
    Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *up);
    AdvancementCardUI view(services, true, nullptr);
    view.Init(AdvancementRef(l), *gs, gs->Players[0]);
    // A leader's marker sits on the leader guide; its tab is the Lower one.
    const auto& guides = Looks().deckCardSlotGuides;
    EXPECT_EQ(view.slotMarker(), guides.back().second);
    EXPECT_EQ(view.tabImage(), Looks().sprites.GetCardSlotSprite(eSlot::Lower));
    CardVisuals* art = view.Visuals();
    ASSERT_NE(art, nullptr);
    view.SetCardZoomed(false, true);
    EXPECT_EQ(view.artExpansion(), 0);
    EXPECT_EQ(art->GetState(), CardVisuals::CardVisualState::Small);
    view.SetCardZoomed(true, false);
    Step(0.15);
    EXPECT_GT(view.artExpansion(), 0.3);
    EXPECT_LT(view.artExpansion(), 1);
    Step(0.16);
    EXPECT_EQ(view.artExpansion(), 1);
    EXPECT_EQ(art->GetState(), CardVisuals::CardVisualState::Large);
    // Bound again: the first art goes back to the pool before the next is taken.
    view.Init(AdvancementRef(l), *gs, gs->Players[0]);
    EXPECT_EQ(view.Visuals(), art);
    EXPECT_EQ(visuals.Count("LeaderVisuals"), 1);
}

class AmuletTest : public CardViewsTest {
protected:
    AmuletTest() {
        auto active = std::make_shared<AmuletActiveAbilityBehaviour>();
        active->Name = "Feather";
        active->PreDescription = "Once: {n}";
        active->Description = "Gain {{mana}}.";
        active->FinalVP = 2;
        auto used = std::make_shared<AmuletUsedAbilityBehaviour>();
        used->Name = "Feather";
        used->Description = "Spoiled.";
        used->NegativeVP = -1;
        data.ObjectName = data.Name = "Feather";
        data.ActiveSprite = "art/FeatherActive";
        data.UsedSprite = "art/FeatherUsed";
        data.GlowSprite = "glow/1/0";
        data.ActiveAbility = active;
        data.UsedAbility = used;
    }
    AmuletData data;
    Amulet amulet = Amulet::Create(5, &data);
};

TEST_F(AmuletTest, FacesFollowTheStateOrTheFaceAsked) {
    AmuletUI view(services, nullptr);
    struct Case {
        Amulet::AmuletState state;
        bool active;
        const char *picture, *vp;
        KTFontType style;
    } cases[] = {{Amulet::AmuletState::Active, true, "art/FeatherActive", "2", KTFontType::HUDInfo},
                 {Amulet::AmuletState::Used, false, "art/FeatherUsed", "-1", KTFontType::HUDInfo_White},
                 {Amulet::AmuletState::Using, false, "art/FeatherUsed", "-1", KTFontType::HUDInfo_White}};
    for (const auto& c : cases) {
        amulet.State = c.state;
        view.Init(amulet);
        EXPECT_EQ(view.activeFace(), c.active);
        EXPECT_EQ(view.picture(), c.picture);
        EXPECT_EQ(view.trigger(), c.active ? "Evoke" : "Spoil");
        EXPECT_EQ(view.vpText(), c.vp);
        EXPECT_EQ(view.vpStyle(), static_cast<int>(c.style));
        EXPECT_EQ(view.preDescriptionShown(), c.active);
    }
    view.InitAsState(amulet, true);  // the amulet is Using; the active face is asked for
    EXPECT_TRUE(view.activeFace());
    EXPECT_TRUE(view.preDescription().contains("36"));
    EXPECT_FALSE(view.preDescription().contains("{n}"));
}

TEST_F(AmuletTest, FlipTurnsTheViewsCopyNotTheGamesAmulet) {
    amulet.State = Amulet::AmuletState::Using;
    SelectAmuletEntry entry(services, nullptr);
    entry.Init(amulet);
    entry.InitGlow();
    EXPECT_EQ(entry.SelectedGlow()->opacity(), 0);
    TweenPtr flip = entry.FlipAmulet();
    EXPECT_EQ(entry.ShownState(), Amulet::AmuletState::Active);
    EXPECT_FALSE(entry.activeFace());  // still the old face until edge-on
    Step(0.035);
    EXPECT_TRUE(entry.activeFace());
    Step(0.04);
    EXPECT_FALSE(flip->IsActive());
    EXPECT_EQ(entry.rotationY(), 0);
    EXPECT_EQ(amulet.State, Amulet::AmuletState::Using);
    SelectAmuletEntry* pressed = nullptr;
    entry.onPressed();  // no handler: nothing
    entry.DelegateSelectAmulet = [&](SelectAmuletEntry* e) { pressed = e; };
    entry.onPressed();
    EXPECT_EQ(pressed, &entry);
    entry.SetSelected(true);
    entry.SetSelected(true);
    Step(0.35);
    EXPECT_EQ(entry.SelectedGlow()->opacity(), 1);
}

// A source that records how it was hidden and shown (the HUD's mana token's part).
struct FakeFlightSource : IAmuletFlightSource {
    void SetStoodIn(bool s) override { stoodIn.push_back(s); }
    std::vector<bool> stoodIn;
};

TEST_F(AmuletTest, TheInfoFliesOutOfItsSourceAndBackIntoIt) {
    amulet.State = Amulet::AmuletState::Active;
    AmuletInfo info(services, nullptr);
    info.Init(amulet);
    EXPECT_EQ(info.Glow()->opacity(), 1);  // in play: lit at once
    AmuletUI source(services, nullptr);
    source.Init(amulet);
    const AmuletFlightPose from{QPointF(-600, 300), QPointF(0.25, 0.3), 350};  // 350°: -10° the short way

    TweenPtr show = info.Show(source, from, 0.4);
    EXPECT_FALSE(source.shown());  // the info stands in its place
    EXPECT_TRUE(info.shown());
    EXPECT_EQ(info.flightOffset(), from.offset);
    EXPECT_EQ(info.flightScale(), from.scale);
    EXPECT_DOUBLE_EQ(info.flightRotation(), -10);
    Step(0.2);
    EXPECT_NEAR(info.flightRotation(), 0, 1e-9);  // turned in half the time
    EXPECT_LT(info.flightOffset().x(), -50);      // still on its way
    Step(0.21);
    EXPECT_FALSE(show->IsActive());
    EXPECT_NEAR(info.flightOffset().manhattanLength(), 0, 1e-9);
    EXPECT_NEAR(info.flightScale().x(), 1, 1e-9);

    TweenPtr hide = info.Hide(0.5);
    ASSERT_TRUE(hide);
    Step(0.36);
    EXPECT_NEAR(info.flightRotation(), -10, 1e-9);  // turned back in 0.7 of the flight
    EXPECT_FALSE(source.shown());
    Step(0.16);
    EXPECT_TRUE(source.shown());  // landed: the source shows, the info fades out over it
    EXPECT_EQ(info.flightOffset(), from.offset);
    EXPECT_TRUE(hide->IsActive());
    Step(0.2);
    EXPECT_FALSE(hide->IsActive());
    EXPECT_FALSE(info.shown());
    EXPECT_EQ(info.Source(), nullptr);
    EXPECT_EQ(info.Hide(0.5), nullptr);  // no source: ends at once
}

TEST_F(AmuletTest, TheInfosFlightsNeverLeaveTheSourceHiddenOrAWaitHanging) {
    FakeFlightSource token;
    // Hidden already (the dialog hid it): a Hide only shows the source again.
    {
        AmuletInfo info(services, nullptr);
        info.InitForDeckBrowser(amulet);
        EXPECT_EQ(info.Glow()->opacity(), 0);
        info.Show(token, {}, 0.3);
        Step(0.3);
        info.SetStoodIn(true);  // hidden as any amulet view is
        EXPECT_EQ(info.Hide(0.3), nullptr);
        EXPECT_EQ(token.stoodIn, (std::vector<bool>{true, false}));
        EXPECT_EQ(info.Source(), nullptr);
    }
    // Torn down mid-flight, out or back: the wait ends and the token shows again.
    for (const bool back : {false, true}) {
        token.stoodIn.clear();
        TweenPtr wait;
        {
            AmuletInfo info(services, nullptr);
            info.Init(amulet);
            wait = info.Show(token, {QPointF(100, 0), QPointF(0.5, 0.5), 0}, 0.4);
            if (back) {
                Step(0.4);
                wait = info.Hide(0.4);
            }
            Step(0.1);
            ASSERT_TRUE(wait && wait->IsActive());
        }
        Step(1.0 / 60);
        EXPECT_FALSE(wait->IsActive()) << (back ? "back" : "out");
        EXPECT_EQ(token.stoodIn, (std::vector<bool>{true, false})) << (back ? "back" : "out");
    }
    // A source gone first is not called.
    AmuletInfo info(services, nullptr);
    {
        AmuletUI gone(services, nullptr);
        info.Show(gone, {}, 0.2);
    }
    Step(0.2);
    EXPECT_NE(info.Hide(0.2), nullptr);
    Step(0.5);
    EXPECT_FALSE(info.shown());
}

TEST(CardFloat, TargetsAlternateSidesAndKeepTheMinimumDelta) {
    std::vector<double> draws;
    auto uniform = [&](double, double) {
        const double v = draws.front();
        draws.erase(draws.begin());
        return v;
    };
    struct Case {
        double last;
        std::vector<double> draws;
        double next;
    } cases[] = {
        {0.3, {1.2}, -2},    // too close to the last: pushed out to the minimum delta
        {-3, {1.5}, 1.5},    // the other side, far enough
        {0, {-0.2, 1.5}, 2},  // no last target: a random one (here -0.2) stands for it
    };
    for (const auto& c : cases) {
        draws = c.draws;
        EXPECT_DOUBLE_EQ(CardFloatAnimator::GetTargetPos(1, 2, c.last, 2, uniform), c.next) << c.last;
    }
}

TEST_F(WholeCardTest, FloatHoldsTheAxesWithoutRange) {
    CardFloatAnimator floater(&tweens, 7);
    floater.SetCurrent({0, 0, 0}, {0, 0, 5});
    floater.Play();
    EXPECT_TRUE(floater.Floating());
    Step(1.0);
    EXPECT_EQ(floater.rotation().z(), 5);  // the default Z limits are 0: held at its origin
    EXPECT_NE(floater.rotation().x(), 0);
    EXPECT_NE(floater.position().y(), 0);
    floater.Stop();
    EXPECT_FALSE(floater.Floating());
    CardFloatAnimator idle(&tweens, 7);
    idle.Play(false);  // an inactive object only takes its origin
    EXPECT_FALSE(idle.Floating());
}

class RowsTest : public CardViewsTest {};

struct Loader : IActionLogEnd {
    int end = 3;
    int ActionLogEndIdx() const override { return end; }
    void SetActionLogEnd(int idx) override { end = idx == end ? 99 : idx; }
};

TEST_F(RowsTest, ResultRowCountsStrongCards) {
    auto gs = NewState();
    auto l1 = Design("L1", {}, 1), l3 = Design("L3", {}, 3);
    AddCard(*gs, 0, {{l1.get(), eSlot::Upper}, {l3.get(), eSlot::Lower}});
    Player& p = gs->Players[0];
    const CardRef onDeck = AddCard(*gs, 0, {{l3.get(), eSlot::Upper}});
    p.Field.pop_back();
    p.OnDeck = onDeck;  // counted too
    AddCard(*gs, 1, {{l3.get(), eSlot::Upper}});  // another seat's
    p.VPTokens = 7;
    ResultEntry row(services, 3, nullptr);
    int shown = -1;
    row.DelegateShowPlayerDeck = [&](int idx) { shown = idx; };
    PlayerResult r;
    r.PositionIdx = 1;
    r.PlayerIdx = 0;
    r.Player = &p;
    row.Init(r, *gs);
    EXPECT_EQ(row.advancementsText(), "2");
    EXPECT_EQ(row.tarnsText(), "0");
    EXPECT_EQ(row.vpText(), "7");
    EXPECT_EQ(row.positionText(), "2");  // the texts' own fallback for "results_position_2"
    EXPECT_EQ(row.playerName(), "Seat 0");
    EXPECT_EQ(row.clanIcon(), Looks().clans.GetPlayerSpriteData(1).PlayerIcon);
    EXPECT_TRUE(row.Floater()->Floating());
    row.showTarns();  // no handler installed: nothing
    row.showDeck();
    EXPECT_EQ(shown, 0);
    Step(2.25);
    EXPECT_NEAR(row.IconGlowFade()->opacity(), 0.5, 0.05);  // half way through the 4.5 s pulse
}

TEST_F(RowsTest, ActionLogRows) {
    Loader loader;
    ActionLogEntryUI row(services, nullptr);
    row.Init(-1, "Pass", 3, &loader, 0);
    EXPECT_EQ(row.barColour(), QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
    row.Init(-1, "Pass", 2, &loader, 0);
    EXPECT_EQ(row.barColour(), QColor(Qt::white));
    row.Init(1, "Buy", 2, &loader, 2);
    EXPECT_EQ(row.barColour(), Looks().clans.GetPlayerSpriteData(2).TextGlowColour);
    EXPECT_EQ(row.text(), "Buy");
    row.clicked();
    EXPECT_EQ(loader.end, 2);
    row.clicked();  // the current end again: the whole log
    EXPECT_EQ(loader.end, 99);
}

}  // namespace
}  // namespace kt::test
