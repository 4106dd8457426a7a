// Card art: the state changes on a fake clock, and the pool.
#include "engine/log.h"
#include "ui/cards/tests/cards_fixture.h"

namespace kt::test {
namespace {

using S = CardVisuals::CardVisualState;

// A template made for the tests: a plain layer, a static and an animated foreground, and a layer
// in no state's list.
CardArtTemplate TestTemplate() {
    CardArtTemplate t;
    t.name = "Test";
    t.layers = {{"plain", "art/{design}", true, false}, {"static", "icon/mana", true, false},
                {"animated", "sparkle", true, true}, {"stray", "icon/sky", true, false}, {"bare", "icon/decay", false, false}};
    t.largePosition = {10, 20};
    t.largeScale = 2;
    auto e = [](const char* target, bool staticFG = false, bool animatedFG = false, bool moves = false, QPointF pos = {},
                double scale = 1) { return CardArtStateEntry{target, staticFG, animatedFG, moves, pos, scale}; };
    t.stateObjects[0] = {e("plain", false, false, true, {1, 1}, 0.5), e("bare")};
    t.stateObjects[1] = {e("plain")};
    t.stateObjects[2] = {e("plain", false, false, true, {4, 4}, 1.5), e("animated", false, true)};
    t.stateObjects[3] = {e("plain"), e("static", true), e("animated", false, true)};
    return t;
}

class CardVisualsTest : public CardViewsTest {
protected:
    CardVisualsTest() : art(templ, &tweens, nullptr) { art.Bind("MeadowBloom"); }
    // Seconds until the layer's running fade ends (0 when none runs).
    double FadeEnd(const char* layer) {
        auto* l = art.Layer(layer);
        double t = 0;
        while (l->fade && l->fade->IsActive() && t < 2) {
            Step(0.005, 0.005);
            t += 0.005;
        }
        return t;
    }
    CardArtTemplate templ = TestTemplate();
    CardVisuals art;
};

TEST_F(CardVisualsTest, FirstSmallIsCarriedOutAndRepeatsDoNothing) {
    EXPECT_EQ(art.GetState(), S::SmallHighlighted);
    art.SetState(S::Small, true, true);
    EXPECT_EQ(art.GetState(), S::Small);
    EXPECT_TRUE(art.Layer("bare")->active());
    EXPECT_FALSE(art.Layer("stray")->active());
    EXPECT_EQ(art.Layer("plain")->scale(), 0.5);
    EXPECT_EQ(tweens.ActiveCount(), 0u);  // instant: nothing tweens
    art.Layer("plain")->setScale(3);
    art.SetState(S::Small, true, true);
    EXPECT_EQ(art.Layer("plain")->scale(), 3);
}

TEST_F(CardVisualsTest, CrossFadeTimes) {
    struct Case {
        S from, to;
        double seconds;
    } cases[] = {{S::Zoomed, S::Small, 0.1}, {S::Small, S::Zoomed, 0.375}, {S::Large, S::Small, 0.375},
                 {S::Zoomed, S::Large, 0.375}};
    for (const auto& c : cases) {
        art.SetState(c.from, true, true);
        art.SetState(c.to, false, true);
        // The plain layer fades in or out over the whole fade time.
        EXPECT_NEAR(FadeEnd("plain"), c.seconds, 0.011) << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
        Step(0.6);
    }
}

TEST_F(CardVisualsTest, ForegroundLayersFollowTheirDelays) {
    art.SetState(S::Large, true, true);
    art.SetState(S::Zoomed, false, true);
    // A static foreground that appears waits for the cross-fade, then shows at once.
    auto* staticFG = art.Layer("static");
    EXPECT_TRUE(staticFG->active());
    Step(0.36);
    EXPECT_LT(staticFG->opacity(), 1.0);
    Step(0.03);
    EXPECT_EQ(staticFG->opacity(), 1.0);
    Step(0.6);
    // Back to Small (0.1 s): the static foreground vanishes at once; the animated one stays for
    // the fade time, then its animation is hidden.
    art.SetState(S::Small, false, false);
    Step(1.0 / 60);
    EXPECT_EQ(staticFG->opacity(), 0.0);
    auto* animated = art.Layer("animated");
    EXPECT_TRUE(animated->anim->visible());
    EXPECT_FALSE(animated->anim->PlaySounds);
    Step(0.12);
    EXPECT_FALSE(animated->anim->visible());
    EXPECT_FALSE(animated->active());
    // A layer without a group switches at once.
    EXPECT_TRUE(art.Layer("bare")->active());
}

TEST_F(CardVisualsTest, MovesAndScalesOverHalfASecond) {
    art.SetState(S::Small, true, true);
    art.SetState(S::Large, false, true);
    Step(0.25);
    EXPECT_GT(art.scale(), 1.0);
    EXPECT_LT(art.scale(), 2.0);
    Step(0.26);
    EXPECT_EQ(art.scale(), 2.0);
    EXPECT_EQ(art.position(), QPointF(10, 20));
    EXPECT_EQ(art.Layer("plain")->scale(), 1.5);
}

TEST_F(CardVisualsTest, HidingStopsEveryTweenOfTheArt) {
    art.SetState(S::Small, true, true);
    art.SetState(S::Large, false, true);
    Step(0.1);
    const double layerScale = art.Layer("plain")->scale();
    art.SetActive(false);
    Step(0.6);
    // A pooled art object that waits, or is handed to another view, does not go on moving.
    EXPECT_EQ(art.Layer("plain")->scale(), layerScale);
    EXPECT_LT(art.scale(), 2.0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

class ArtPoolTest : public CardViewsTest {};

TEST_F(ArtPoolTest, ReuseAndReset) {
    QObject a, b;
    CardVisuals* first = visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &a);
    ASSERT_NE(first, nullptr);
    // The same container again: the first is freed before a free one is looked for.
    EXPECT_EQ(visuals.CreateVisuals("AdvancementVisuals", "FernWhisper", &a), first);
    EXPECT_EQ(first->design(), "FernWhisper");
    CardVisuals* second = visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &b);
    EXPECT_NE(second, first);
    visuals.Free(second);
    QObject c;
    EXPECT_EQ(visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &c), second);
    EXPECT_EQ(second->parent(), &c);
    visuals.Free(first);
    visuals.Reset();
    EXPECT_NE(visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &a), first);
    EXPECT_EQ(visuals.Created(), 3);
}

TEST_F(ArtPoolTest, OnlyItsOwnArtIsFreedFromAContainer) {
    QObject container;
    QObject other(&container);
    CardVisuals foreign(Looks().artTemplates.at("AdvancementVisuals"), &tweens, &container);
    CardVisuals* mine = visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &container);
    visuals.CreateVisuals("LeaderVisuals", "X", &container);
    EXPECT_FALSE(mine->active());
    EXPECT_TRUE(foreign.active());  // not made by this pool: left alone
}

TEST_F(ArtPoolTest, DestroyedArtLeavesNoEntryBehind) {
    {
        QObject scene;
        visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &scene);
        visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", new QObject(&scene));
        EXPECT_EQ(visuals.Count("AdvancementVisuals"), 2);
    }  // the scene goes, and its art with it
    EXPECT_EQ(visuals.Count("AdvancementVisuals"), 0);
    QObject next;
    CardVisuals* art = visuals.CreateVisuals("AdvancementVisuals", "MeadowBloom", &next);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->parent(), &next);
    EXPECT_EQ(visuals.Count("AdvancementVisuals"), 1);
}

TEST_F(ArtPoolTest, UnknownTemplateAndFreeingNothing) {
    ScopedLogCapture log;
    QObject c;
    EXPECT_EQ(visuals.CreateVisuals("NoSuchVisuals", "X", &c), nullptr);
    visuals.Free(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace kt::test
