// The start-of-game choices (leader, amulet) and the zoomed amulet: what they answer, and that
// nothing they show reaches the game.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>

#include <set>

#include "rules/card_loader.h"
#include "ui/cards/views/card_texts.h"
#include "ui/dialogs/amulet_dialogs.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/dialogs/leader_dialog.h"

namespace kt::testing {
namespace {

// The game's card index as ids, to compare before and after.
std::vector<int32_t> CardIds(const GameState& gs) {
    std::vector<int32_t> ids;
    gs.GetCardIndex().ForEach([&](const Card& c) { ids.push_back(c.ID); });
    return ids;
}

class LeaderDialogTest : public DecisionDialogsTest {
protected:
    LeaderDialogTest() {
        AddCard(0);
        AddCard(1);
        leaders = {AddLeader("Oriel"), AddLeader("Tamsin")};
    }
    std::vector<int32_t> leaders;
    Answers answers;
};

TEST_F(LeaderDialogTest, TheChoiceIsTheLeaderAndTheGameKeepsItsCardIndexInAnyOrderOfClosing) {
    const std::vector<int32_t> idsBefore = CardIds(*gs);
    const uint32_t hashBefore = gs->GetHash();
    // Two seats of a hot-seat game choosing at once, each on its own dialog.
    QPointer<KTSelectLeaderDialogRoot> first = Make<KTSelectLeaderDialogRoot>();
    QPointer<KTSelectLeaderDialogRoot> second = Make<KTSelectLeaderDialogRoot>();
    first->Open(0, leaders, *gs, answers.Callback());
    second->Open(1, {leaders[1]}, *gs, answers.Callback());
    Settle();
    EXPECT_EQ(first->DisplayCardCount(), 2u);
    EXPECT_EQ(CardIds(*gs), idsBefore);
    EXPECT_FALSE(first->ConfirmInteractable());  // two offered: nothing chosen yet
    EXPECT_TRUE(second->ConfirmInteractable());  // one offered: chosen as it opens

    // The second closes first (confirmed), the first goes with its scene while still open.
    second->Complete();
    Settle();
    EXPECT_EQ(second->DisplayCardCount(), 0u);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, std::vector<int32_t>{leaders[1]});
    first->Entries()[0]->OnPressed();
    first->Entries()[1]->OnPressed();
    first->Complete();
    ASSERT_EQ(answers.got.size(), 2u);
    // The leader's id, never the display card's.
    EXPECT_EQ(answers.got[1].ids, std::vector<int32_t>{leaders[1]});
    EXPECT_EQ(first->DisplayCardCount(), 2u);  // the cards live until the hide has ended
    delete first.data();
    delete second.data();
    EXPECT_EQ(CardIds(*gs), idsBefore);
    EXPECT_EQ(gs->GetCardIndex().Count(), idsBefore.size());
    EXPECT_EQ(gs->GetHash(), hashBefore);
}

TEST_F(LeaderDialogTest, ItHasNoCancelAndFlipsTwiceBackToTheSideInPlay) {
    QPointer<KTSelectLeaderDialogRoot> dialog = Make<KTSelectLeaderDialogRoot>();
    dialog->Open(0, leaders, *gs, answers.Callback());
    Settle();
    Press("y");  // the cancel action
    dialog->OnCancelPressed();
    Settle();
    EXPECT_TRUE(answers.got.empty());
    EXPECT_TRUE(dialog->IsOpen());

    EXPECT_EQ(dialog->FlipKey(), KTSelectLeaderDialogRoot::kPreviewKey);
    Press("x");  // UIFlipLeaders
    EXPECT_FALSE(dialog->FlipInteractable());  // while the flip runs
    Settle();
    EXPECT_TRUE(dialog->FlipInteractable());
    EXPECT_EQ(dialog->FlipKey(), KTSelectLeaderDialogRoot::kUnpreviewKey);
    for (auto* e : dialog->Entries()) EXPECT_TRUE(e->Upgraded());
    dialog->FlipCards();
    Settle();
    EXPECT_EQ(dialog->FlipKey(), KTSelectLeaderDialogRoot::kPreviewKey);
    for (auto* e : dialog->Entries()) EXPECT_FALSE(e->Upgraded());
    // The flip showed the other side only: the game's leaders are as they were.
    for (int32_t id : leaders) EXPECT_FALSE(gs->GetAdvancementIndex().Get(id).Upgraded());
    delete dialog.data();
    ASSERT_EQ(answers.got.size(), 1u);  // gone while open: answered, never left waiting
    EXPECT_TRUE(answers.got[0].cancelled);
}

TEST_F(LeaderDialogTest, ThePlayersNameShowsOnlyInAHotSeatGame) {
    QPointer<KTSelectLeaderDialogRoot> dialog = Make<KTSelectLeaderDialogRoot>();
    dialog->Open(1, leaders, *gs, answers.Callback());
    EXPECT_TRUE(dialog->playerNameShown());  // the fixture's two seats are local humans
    EXPECT_EQ(dialog->playerName(), "Seat 1");
    gs->Config->Players[1]->Type = ePlayerType::AI;
    Settle();
    dialog->Entries()[0]->OnPressed();
    Press("a");  // UISubmit confirms
    ASSERT_EQ(answers.got.size(), 1u);
    Settle();
    dialog->Open(0, leaders, *gs, answers.Callback());
    EXPECT_FALSE(dialog->playerNameShown());
    delete dialog.data();
}

TEST_F(LeaderDialogTest, OffersThatAreNoLeadersAreRefused) {
    QPointer<KTSelectLeaderDialogRoot> dialog = Make<KTSelectLeaderDialogRoot>();
    const int32_t notALeader = AddMarketAdvancement();
    for (const std::vector<int32_t>& offer : {std::vector<int32_t>{}, {notALeader}, {leaders[0], 4242}}) {
        answers.got.clear();
        dialog->Open(0, offer, *gs, answers.Callback());
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_TRUE(answers.got[0].cancelled);
        EXPECT_EQ(dialog->DisplayCardCount(), 0u);
    }
    delete dialog.data();
}

class AmuletDialogTest : public DecisionDialogsTest {
protected:
    AmuletDialogTest() { amulets = {AddAmulet("Pebble"), AddAmulet("Feather")}; }
    std::vector<int32_t> amulets;
    Answers answers;
};

TEST_F(AmuletDialogTest, TheFlipIsThePicturesOwnAndTheChoiceIsOnlyAnId) {
    const uint32_t hashBefore = gs->GetHash();
    QPointer<KTSelectAmuletDialogRoot> dialog = Make<KTSelectAmuletDialogRoot>();
    dialog->Open(0, amulets, *gs, answers.Callback());
    Settle();
    // The amulets on offer are spent in the game, yet they are offered by their active faces.
    for (auto* e : dialog->Entries()) EXPECT_TRUE(e->activeFace());
    dialog->FlipCards();
    Settle();
    for (auto* e : dialog->Entries()) EXPECT_FALSE(e->activeFace());
    dialog->Entries()[1]->onPressed();
    dialog->Complete();
    Settle();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].ids, std::vector<int32_t>{amulets[1]});
    // The game's amulets are untouched: the decision action makes the chosen one used.
    for (int32_t id : amulets) EXPECT_EQ(gs->GetAmuletIndex().Get(id).State, Amulet::AmuletState::Used);
    EXPECT_EQ(gs->GetHash(), hashBefore);
    EXPECT_FALSE(dialog->IsOpen());

    dialog->Open(0, {amulets[0]}, *gs, answers.Callback());
    EXPECT_TRUE(dialog->ConfirmInteractable());  // a single offer is chosen at once
    dialog->Open(0, {77}, *gs, answers.Callback());
    EXPECT_TRUE(answers.got.back().cancelled);
    delete dialog.data();
}

TEST_F(LeaderDialogTest, ASideWithoutRulesShowsItsYieldRatherThanAnEmptyBox) {
    // The fixture's leaders carry no ability and the texts know none of their keys.
    leaderSides.push_back(test::LeaderSide("Bare", 0, Currency::Zero, 2));
    leaderSides.push_back(test::LeaderSide("Bare Risen", 1, Currency::Zero, 0));
    const int32_t bare =
        gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*leaderSides[leaderSides.size() - 2], *leaderSides.back()).ID;
    QPointer<KTSelectLeaderDialogRoot> dialog = Make<KTSelectLeaderDialogRoot>();
    dialog->Open(0, {leaders[0], bare}, *gs, answers.Callback());
    Settle();
    for (int flip = 0; flip < 2; ++flip) {
        const QString yielding = dialog->Entries()[0]->RulesText();
        EXPECT_TRUE(yielding.contains("Yield")) << yielding.toStdString();
        EXPECT_TRUE(yielding.contains("<img")) << "the yield's icon: " << yielding.toStdString();
        EXPECT_EQ(dialog->Entries()[1]->RulesText(), "No ability of its own.");
        dialog->FlipCards();
        Settle();
    }
    delete dialog.data();
}

TEST_F(AmuletDialogTest, TheZoomedAmuletEvokesOnceAndOnlyForALocalHumanWhoCanUseIt) {
    gs->Players[0].AmuletRef = AmuletRef(amulets[0]);
    gs->GetAmuletIndex().Get(amulets[0]).State = Amulet::AmuletState::Active;
    QPointer<KTAmuletDialogRoot> dialog = Make<KTAmuletDialogRoot>();
    const bool usable = IsUsable(*gs->Players[0].AmuletRef, gs->Players[0], *gs);

    dialog->Open(0, *gs, true, nullptr, {}, answers.Callback());
    EXPECT_EQ(dialog->EvokeInteractable(), usable);
    dialog->EvokeAmulet();  // during the show: ignored
    EXPECT_TRUE(answers.got.empty());
    Settle();
    if (usable) {
        dialog->EvokeAmulet();
        dialog->EvokeAmulet();
        dialog->OnCancelPressed();
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_FALSE(answers.got[0].cancelled);
        EXPECT_EQ(answers.got[0].ids, std::vector<int32_t>{amulets[0]});
        Settle();
    }
    answers.got.clear();
    // Another seat's amulet: looked at, dismissed, never evoked.
    dialog->Open(0, *gs, false, nullptr, {}, answers.Callback());
    EXPECT_FALSE(dialog->EvokeInteractable());
    Settle();
    dialog->EvokeAmulet();
    EXPECT_TRUE(answers.got.empty());
    Press("y");
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);
    Settle();
    EXPECT_FALSE(dialog->IsOpen());

    answers.got.clear();
    dialog->Open(1, *gs, true, nullptr, {}, answers.Callback());  // a seat without an amulet
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].cancelled);
    delete dialog.data();
}

// The choices over the sets' own designs and English texts, as the game ships them.
class ShippedStartChoicesTest : public DecisionDialogsTest {
protected:
    ShippedStartChoicesTest() {
        std::vector<std::filesystem::path> files = {test::SourceDir() / "assets/bundles/locale/en.json",
                                                    test::SourceDir() / "assets/ui/dialog_texts.en.json"};
        for (const char* set : {"cards", "starwick", "briarmoor", "skyloom"}) {
            bundles.push_back(CardBundle::Load(test::SourceDir() / "assets/bundles" / set));
            files.push_back(test::SourceDir() / "assets/bundles" / set / "texts_en.json");
        }
        texts = CardTexts::Load(files);
        services.cards.texts = texts.Lookup();
        services.cards.testBrackets = false;  // a missing text shows as its marker
    }
    std::string Text(const std::string& key) const { return texts.Get(key); }
    std::vector<CardBundle> bundles;
    CardTexts texts;
    Answers answers;
};

TEST_F(ShippedStartChoicesTest, EveryAmuletIsOfferedByItsOwnRulesAndFlipsToItsSpentSide) {
    std::vector<int32_t> offered;
    std::vector<const AmuletData*> designs;
    for (const CardBundle& b : bundles)
        for (const auto& d : b.AmuletDesigns()) {
            offered.push_back(gs->GetAmuletIndex().Add(Amulet::Create(gs->GetAmuletIndex().GetNextId(), d.get())).ID);
            designs.push_back(d.get());
        }
    ASSERT_GT(offered.size(), 3u);
    QPointer<KTSelectAmuletDialogRoot> dialog = Make<KTSelectAmuletDialogRoot>();
    dialog->Open(0, offered, *gs, answers.Callback());
    Settle();
    ASSERT_EQ(dialog->Entries().size(), offered.size());
    for (bool active : {true, false}) {
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const std::string name = designs[i]->ObjectName;
            const std::string own = Text((active ? "amulet_active_desc_" : "amulet_used_desc_") + name);
            const std::string other = Text((active ? "amulet_used_desc_" : "amulet_active_desc_") + name);
            const QString shown = dialog->Entries()[i]->description();
            EXPECT_EQ(shown, CardRichText(QString::fromStdString(own))) << name << (active ? " active" : " used");
            if (own != other) {
                EXPECT_NE(shown, CardRichText(QString::fromStdString(other))) << name;
            }
        }
        dialog->FlipCards();
        Settle();
    }
    delete dialog.data();
}

// ...and shows its own picture: the entry hands the layout the leader's slot and its art, one
// art per leader, where the card itself is the clan's crest for every one of them.
TEST_F(ShippedStartChoicesTest, EveryLeaderSideOfEverySetSaysWhatItDoes) {
    std::vector<int32_t> offered;
    for (const CardBundle& b : bundles) {
        const auto& sides = b.LeaderDesigns();
        for (std::size_t i = 0; i + 1 < sides.size(); i += 2)
            offered.push_back(gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*sides[i], *sides[i + 1]).ID);
    }
    ASSERT_GT(offered.size(), 10u);
    QPointer<KTSelectLeaderDialogRoot> dialog = Make<KTSelectLeaderDialogRoot>();
    dialog->Open(0, offered, *gs, answers.Callback());
    Settle();
    ASSERT_EQ(dialog->Entries().size(), offered.size());
    for (const char* side : {"start", "upgraded"}) {
        for (std::size_t i = 0; i < offered.size(); ++i) {
            const std::string leader = gs->GetAdvancementIndex().Get(offered[i]).Data().ObjectName + " " + side;
            const QString rules = dialog->Entries()[i]->RulesText();
            EXPECT_FALSE(rules.isEmpty()) << leader;
            EXPECT_FALSE(rules.contains("[*")) << leader << ": " << rules.toStdString();
            EXPECT_FALSE(rules.contains("{{")) << leader << ": an icon token left in " << rules.toStdString();
            auto* slot = qobject_cast<AInlineAdvancementUI*>(dialog->Entries()[i]->LeaderSlotObject());
            ASSERT_NE(slot, nullptr) << leader;
            EXPECT_TRUE(slot->isLeader()) << leader;
            EXPECT_NE(slot->artObject(), nullptr) << leader << " has no picture to show";
        }
        std::set<QObject*> arts;
        for (LeaderSelectEntry* e : dialog->Entries())
            arts.insert(qobject_cast<AInlineAdvancementUI*>(e->LeaderSlotObject())->artObject());
        EXPECT_EQ(arts.size(), offered.size()) << "leaders share a picture";
        dialog->FlipCards();
        Settle();
    }
    delete dialog.data();
}

}  // namespace
}  // namespace kt::testing
