// The player's HUD on objects: set-up and rebuild from a seeded game of every set, the lists
// reconciled by card id, the label rules, the victory-point pool, the buttons by phase, the
// pass and push presses, the harvest sound and a hidden HUD's silence.

#include <algorithm>
#include <limits>

#include "ui/board/hud/tests/hud_fixture.h"
#include "engine/scheduler.h"

#include "controller/actions.h"
#include "controller/legality.h"

namespace kt::test {
namespace {

// Builds a bare game for the HUD tests: one seat per entry of types, no cards in the markets, no
// leaders or amulets, and a fixed random seed. Nothing is loaded from the assets, so a test adds
// just the cards it needs. A HUD made from the result keeps reading it, so the returned pointer
// has to outlive the HUD; the tests get this by declaring gs first.
std::unique_ptr<GameState> StateOf(const std::vector<ePlayerType>& types, eGameType gameType) {
    PlayerConfigs pcs;
    for (std::size_t i = 0; i < types.size(); ++i)
        pcs.push_back(std::make_shared<GamePlayerConfig>(static_cast<int32_t>(i), types[i], "Seat " + std::to_string(i),
                                                         AIDifficulty::Easy, false));
    auto config = std::make_shared<GameConfig>(pcs, gameType, 1, eVPScalar::Standard, 1, Expansions::None,
                                               Expansions::None, Expansions::None, nullptr);
    // The pool tests count down from this 10: with 7 tokens taken, 3 remain and the 70 percent
    // warning is due. Another number here changes every text and step they expect.
    config->VPTokenCount = 10;
    AnvilRandom rand(1);
    Commons commons({}, {}, {}, {}, rand);
    TarnCommons tarnCommons({}, {}, rand);
    std::vector<Player> players(types.size());
    auto gs = std::make_unique<GameState>(rand, config, std::move(players), std::move(commons), std::move(tarnCommons),
                                          CardIndices{}, std::vector<LeaderRef>{}, std::vector<AmuletRef>{});
    // The vector holds default-constructed players, so each is tied to the config of its own index
    // here. It is the same object that went into GameConfig, so a name or clan reads the same
    // through either path.
    for (std::size_t i = 0; i < gs->Players.size(); ++i) gs->Players[i].Config = pcs[i];
    return gs;
}

// Keeps the order and any duplicates, so comparing the result with a HUD list's Ids() checks the
// sequence of the cards and not just which ones are there.
std::vector<int32_t> IdsOf(const std::vector<CardRef>& refs) {
    std::vector<int32_t> ids;
    for (const CardRef& r : refs) ids.push_back(r.ID);
    return ids;
}

class PlayerHUDTest : public HUDTest {
protected:
    // A card in the seat's deck, so that the seat is not out of cards.
    void GiveDeck(GameState& gs, int seat) {
        // Relies on AddCard leaving the new card at the back of the field: pop_back must take off
        // that same card before its reference goes into the deck. The field ends as it was, and
        // the card has no advancements, so it adds no resources.
        const CardRef ref = AddCard(gs, seat, {});
        auto& p = gs.Players[static_cast<std::size_t>(seat)];
        p.Field.pop_back();
        p.Deck.push_back(ref);
    }
    // Four decay on one field card is enough to spoil a seat whose other cards bring neither decay
    // nor growth, which holds for each test that calls this. It changes the model alone; a HUD
    // that already exists still has to be told.
    void Spoil(GameState& gs, int seat) {
        AddCard(gs, seat, {{D("Rot", Currency{}.With(&Currency::Decay, 4)), eSlot::Upper}});
    }
};

// ---- set-up and rebuild --------------------------------------------------------------------

class SeededHUDTest : public PlayerHUDTest {
protected:
    // One seeded game serves the whole suite. It is released from its smart pointer into a plain
    // static, so TearDownTestSuite has to delete it, and a test that changes it must put the state
    // back for the others.
    static void SetUpTestSuite() { game = MidGame().release(); }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    static SeededBoardGame* game;
};
SeededBoardGame* SeededHUDTest::game = nullptr;

TEST_F(SeededHUDTest, EverySeatsHUDEqualsTheModel) {
    GameState& gs = game->State();
    ASSERT_GE(gs.Turn.RoundNum, 2) << "the seeded game did not reach its middle";
    ASSERT_EQ(gs.Players.size(), 4u);
    // The HUDs made in the loop reach the controller through this adapter. It stands outside the
    // loop so that it outlives each of them.
    ControllerHUDGame real(game->Controller());
    hudServices.game = &real;
    int amulets = 0, tarns = 0, discards = 0;
    for (int seat = 0; seat < 4; ++seat) {
        Player& p = gs.Players[static_cast<std::size_t>(seat)];
        SwitchPlayerButton button(&tweens, services.Clans(), nullptr);
        auto hud = MakeHUD(gs, seat, &button);
        // The evaluated resources are handed over before any payment is taken off, while the
        // labels are compared with the remainder computed further down. The subtraction is
        // therefore the HUD's own work, and passing the remainder here would take the payments off
        // twice.
        hud->UpdateActiveResources();
        hud->UpdatePassiveResources(p.GetEvaluatedResources(gs));
        hud->UpdateVPInfo();
        hud->UpdateTurnInfo(false);

        EXPECT_EQ(hud->FieldList()->Ids(), IdsOf(p.Field)) << seat;
        std::vector<int32_t> tarnIds;
        for (const TarnCardRef& t : p.TarnCards) tarnIds.push_back(t.ID);
        EXPECT_EQ(hud->TarnList()->Ids(), tarnIds) << seat;
        EXPECT_EQ(hud->DiscardList()->Ids(), IdsOf(p.Discard)) << seat;
        // The list's ids alone would not reveal a view still bound to another card, so each view's
        // own card id is compared with the id the list keeps at that index.
        for (int i = 0; i < hud->FieldList()->count(); ++i)
            EXPECT_EQ(static_cast<DeckCardUI*>(hud->FieldList()->ViewAt(i))->CardRef.ID, hud->FieldList()->IdAt(i));
        EXPECT_EQ(hud->onDeckShown(), p.OnDeckAvailable()) << seat;
        // The slot can be empty, and then there is no id to compare; the check above has already
        // covered whether it is shown.
        if (p.OnDeck) {
            EXPECT_EQ(hud->OnDeckCard()->CardRef.ID, p.OnDeck->ID);
        }
        EXPECT_EQ(hud->deckCount(), static_cast<int>(p.Deck.size()));
        // What the seat can still spend: everything its cards give less what it paid this turn.
        // With 12 Mana given and 5 paid, the label has to read "7". The limits follow the widgets:
        // Mana reads as digits up to 1999 and as the infinity sign from 2000, growth as digits up
        // to 500 and as "-" from 501.
        const Currency left = p.GetEvaluatedResources(gs) - CurrencyExtensions::Sum(p.CurrentTurnTransactions);
        EXPECT_EQ(hud->ActiveResources()->manaText(), left.Mana >= 2000 ? QString::fromUtf8("\u221e") : QString::number(left.Mana));
        EXPECT_EQ(hud->ActiveResources()->forestText(), QString::number(left.ForestSpirit));
        EXPECT_EQ(hud->PassiveResources()->growthText(), left.Growth > 500 ? "-" : QString::number(left.Growth));
        EXPECT_EQ(hud->vpPoolText(), gs.VPPool() > 0 ? QString::number(gs.VPPool()) : "<ui_vp_pool_expired>");
        EXPECT_EQ(hud->currentTurnText(), QString::number(gs.Turn.RoundNum));
        EXPECT_EQ(hud->decayCountText(), QStringLiteral("%1/%2").arg(hud->GetDiscardPileDecayAmount())
                                             .arg(hud->GetTotalDiscardPileDecayAmount()));
        EXPECT_EQ(hud->ManaToken()->shown(), p.Amulet() != nullptr);
        // These three counters exist for the checks after the loop. If no seat held a Tarn card or
        // a discard, the comparisons above would pass on empty lists and prove nothing.
        amulets += p.Amulet() != nullptr;
        tarns += !p.TarnCards.empty();
        discards += !p.Discard.empty();
        // No seat of a computer game is local: no controls, and the owning label names the clan.
        EXPECT_EQ(hud->owningPlayerLabel(),
                  QStringLiteral("<clan_%1>").arg(gs.Players[static_cast<std::size_t>(seat)].Config->ClanIdx));
        EXPECT_FALSE(hud->GetPushButton()->active());
        EXPECT_FALSE(hud->nextPhaseShown());
    }
    EXPECT_EQ(amulets, 4) << "every seat of an amulet game holds one";
    EXPECT_GT(tarns, 0);
    EXPECT_GT(discards, 0);
}

// The purchase highlight asks the game's own check of a purchase: a field card lights, and takes
// the press, exactly when the game lets the Advancement be bought onto it (its Mana at the card's
// altered cost, a free slot, the turn's limit), for every Advancement on sale in a seat's harvest.
TEST_F(PlayerHUDTest, ThePurchaseHighlightLightsTheCardsTheGameLetsItBeBoughtOnto) {
    SeededBoardGame game(kt::test::SourceDir() / "assets/bundles", 1234, 8, 0, std::numeric_limits<std::size_t>::max());
    GameState& gs = game.State();
    // The purchase actions below are built for seat 0 in its harvest. A seeded game that stopped
    // elsewhere would have them refused for reasons that have nothing to do with the cards, so the
    // test ends here in that case.
    ASSERT_EQ(gs.Turn.Phase, Turn::ePhase::Harvest);
    ASSERT_EQ(gs.Turn.PlayerIdx, 0);
    auto hud = MakeHUD(gs, 0);
    HUDCardList& field = *hud->FieldList();
    ASSERT_GT(field.count(), 1);
    AdvancementIndex& advancements = gs.GetAdvancementIndex();
    int lit = 0, unlit = 0;
    for (const Commons::Row* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements,
                                    &gs.Commons.Level3Advancements}) {
        for (const Commons::Slot& slot : row->Slots) {
            // A slot may hold no card, and its reference may be read only when it does.
            if (!slot) continue;
            const Advancement& sold = advancements.Get(slot->ID);
            // Three steps per Advancement: the highlight sets validTarget on each field card, the
            // filter makes interactable follow it, and StopFieldHighlight ends the round before
            // the next Advancement is tried.
            hud->HighlightValidFieldCards(sold);
            for (int i = 0; i < field.count(); ++i) {
                // The expected answer comes from the game's rule check for this very pair of
                // Advancement and field card, not from a list written into the test. The card is
                // named by its id, since the index i is only its place in the HUD's list.
                const bool allowed = CanPurchaseAdvancement(gs, PurchaseAdvancementAction(0, slot->ID, field.IdAt(i), 0));
                EXPECT_EQ(field.LookAt(i).validTarget, allowed) << "Advancement " << slot->ID << " onto card " << field.IdAt(i);
                (allowed ? lit : unlit) += 1;
            }
            hud->FilterValidTargetCards(sold);
            for (int i = 0; i < field.count(); ++i)
                EXPECT_EQ(field.LookAt(i).interactable, field.LookAt(i).validTarget) << field.IdAt(i);
            hud->StopFieldHighlight();
        }
    }
    // Both outcomes must occur at least once. A highlight that lit every card, or none, could
    // otherwise agree with the rules by chance.
    EXPECT_GT(lit, 0) << "the seeded harvest offers no purchase to check";
    EXPECT_GT(unlit, 0) << "the seeded harvest refuses no purchase to check";
}

TEST_F(SeededHUDTest, ReloadReconcilesEveryListByCardIdAndReusesViews) {
    GameState& gs = game->State();
    int seat = 0;
    // Picks the last seat with two or more field cards, because reversing a single card would show
    // nothing. If there is none, seat stays 0 and the assertion below stops the test.
    for (int s = 0; s < 4; ++s)
        if (gs.Players[static_cast<std::size_t>(s)].Field.size() >= 2) seat = s;
    Player& p = gs.Players[static_cast<std::size_t>(seat)];
    ASSERT_GE(p.Field.size(), 2u);
    // Put back afterwards: the suite shares the game.
    const auto savedField = p.Field;
    const auto savedTarns = p.TarnCards;
    const auto savedDiscard = p.Discard;
    // The three Tarn cards added below need a design to be created from, and any seat's first Tarn
    // card will do. They share it, so only their ids tell them apart.
    const TarnCardData* design = nullptr;
    for (const Player& any : gs.Players)
        if (!any.TarnCards.empty()) design = &any.TarnCards.front().GetTarnCard(gs.GetTarnCardIndex()).Data();
    ASSERT_NE(design, nullptr);
    auto hud = MakeHUD(gs, seat);

    // Tarn [A, B, C] -> [A, C]: the middle card goes, not the last.
    const TarnCardRef a(gs.GetTarnCardIndex().GetNextId()), b(a.ID + 1), c(a.ID + 2);
    // The ids were worked out before the cards exist, so exactly these three must be added next,
    // with nothing else joining the index in between. If the next id is 40, then a, b and c are
    // 40, 41 and 42.
    for (int i = 0; i < 3; ++i)
        gs.GetTarnCardIndex().Add(TarnCard::Create(gs.GetTarnCardIndex().GetNextId(), design));
    p.TarnCards = {a, b, c};
    hud->ReloadState();
    // The view is remembered by address. Once b is gone it has to be the same object at index 1,
    // still showing c; a list that merely dropped its last row would leave b's view there instead.
    QObject* viewOfC = hud->TarnList()->ViewAt(2);
    p.TarnCards = {a, c};
    hud->ReloadState();
    EXPECT_EQ(hud->TarnList()->Ids(), (std::vector<int32_t>{a.ID, c.ID}));
    EXPECT_EQ(hud->TarnList()->ViewAt(1), viewOfC);
    EXPECT_EQ(static_cast<TarnCardUI*>(viewOfC)->TarnCardRef->ID, c.ID);

    // The field reversed: each card keeps its view, in the new order.
    std::vector<QObject*> views;
    // After the reversal the card at index i was at size - 1 - i before, so that is where its old
    // view is looked up. With three cards, index 0 must now hold the view that was at 2.
    for (int i = 0; i < hud->FieldList()->count(); ++i) views.push_back(hud->FieldList()->ViewAt(i));
    std::reverse(p.Field.begin(), p.Field.end());
    hud->ReloadState();
    EXPECT_EQ(hud->FieldList()->Ids(), IdsOf(p.Field));
    for (int i = 0; i < hud->FieldList()->count(); ++i)
        EXPECT_EQ(hud->FieldList()->ViewAt(i), views[views.size() - 1 - static_cast<std::size_t>(i)]);

    // A card from the field to the discard pile: the pool hands its view on, nothing is made.
    const int made = hud->FieldList()->Created() + hud->DiscardList()->Created();
    // The reload after taking the card off the field comes before the card reaches the discard
    // pile, so the field's view is back in the pool by the time the pile needs one. Then one card
    // goes each way, and the total of created views must stay the same.
    const CardRef moved = p.Field.back();
    p.Field.pop_back();
    hud->ReloadState();
    p.Discard.push_back(moved);
    // The moved card is pushed first, so front() has an element even if the pile was empty. In
    // that case the same card simply returns to the field.
    p.Field.push_back(p.Discard.front());
    p.Discard.erase(p.Discard.begin());
    hud->ReloadState();
    EXPECT_EQ(hud->DiscardList()->Ids(), IdsOf(p.Discard));
    EXPECT_EQ(hud->FieldList()->Ids(), IdsOf(p.Field));
    EXPECT_EQ(hud->FieldList()->Created() + hud->DiscardList()->Created(), made);
    // This has to be reached whatever the checks above find. They are EXPECTs for that reason: an
    // ASSERT failing after the first change would return early and leave the shared game altered.
    // The added Tarn cards stay in the index, but no seat refers to them any more.
    p.Field = savedField;
    p.TarnCards = savedTarns;
    p.Discard = savedDiscard;
}

// ---- labels --------------------------------------------------------------------------------

TEST_F(PlayerHUDTest, LabelRules) {
    using T = ePlayerType;
    // One row of label rules. The fields local and gone list seats, turn is the seat acting and
    // hud is the seat whose HUD is looked at; the last three are the texts expected for the bar,
    // the turn label and the banner.
    struct Case {
        const char* name;
        std::vector<ePlayerType> types;
        eGameType gameType;
        std::vector<int> local, gone;
        int turn, hud;
        const char *owning, *current, *gizmo;
    };
    const char* const suffix = " <symbol_left_bracket><gameconfig_ai><symbol_right_bracket>";
    // The rows keep bare character pointers, so the composed texts live in named strings that last
    // as long as the table. Calling c_str() on a temporary would leave a row pointing at freed
    // memory.
    const std::string goneName = std::string("Seat 1") + suffix;
    // The banner names the seat acting and its phase on every HUD; another seat's bar reads its
    // clan.
    const std::string goneBanner = goneName + " · <ui_phase_Planting>";
    // "You" appears only where seat 0 is the one local seat. The hot seat has two, so there the
    // bar reads the clan and the turn label the name. The last two rows both list seat 1 as gone,
    // yet only the network game adds the suffix to its name.
    const Case cases[] = {
        {"local, own turn", {T::Human, T::AI}, eGameType::Local, {0}, {}, 0, 0, "<name_you>", "<name_pronoun_your>",
         "<name_you> · <ui_phase_Planting>"},
        {"local, computer's turn", {T::Human, T::AI}, eGameType::Local, {0}, {}, 1, 0, "<name_you>", "Seat 1",
         "Seat 1 · <ui_phase_Planting>"},
        {"computer's HUD", {T::Human, T::AI}, eGameType::Local, {0}, {}, 1, 1, "<clan_1>", "Seat 1",
         "Seat 1 · <ui_phase_Planting>"},
        {"computer's HUD, your turn", {T::Human, T::AI}, eGameType::Local, {0}, {}, 0, 1, "<clan_1>",
         "<name_pronoun_your>", "<name_you> · <ui_phase_Planting>"},
        {"hot seat", {T::Human, T::Human}, eGameType::Local, {0, 1}, {}, 1, 1, "<clan_1>", "Seat 1",
         "Seat 1 · <ui_phase_Planting>"},
        {"online, gone", {T::Human, T::Human}, eGameType::Network, {0}, {1}, 1, 1, "<clan_1>", goneName.c_str(),
         goneBanner.c_str()},
        {"offline never gone", {T::Human, T::AI}, eGameType::Local, {0}, {1}, 1, 1, "<clan_1>", "Seat 1",
         "Seat 1 · <ui_phase_Planting>"},
    };
    // Each row gets a new game and a new HUD, but seats belongs to the fixture and carries over
    // from row to row. Both lists are therefore written every time, before the HUD is made.
    for (const Case& c : cases) {
        auto gs = StateOf(c.types, c.gameType);
        seats.local = c.local;
        seats.disconnected = c.gone;
        gs->Turn.PlayerIdx = c.turn;
        auto hud = MakeHUD(*gs, c.hud);
        hud->UpdateTurnInfo(false);
        EXPECT_EQ(hud->owningPlayerLabel(), c.owning) << c.name;
        EXPECT_EQ(hud->currentPlayerLabel(), c.current) << c.name;
        EXPECT_EQ(hud->gizmoText(), c.gizmo) << c.name;
    }
    // Before the first round: "You", not "your".
    auto gs = StateOf({T::Human, T::AI}, eGameType::Local);
    seats.local = {0};
    seats.disconnected = {};
    auto hud = MakeHUD(*gs, 0);
    hud->UpdateChooseLeaderTurnInfo(0);
    EXPECT_EQ(hud->currentPlayerLabel(), "<name_you>");
    EXPECT_EQ(hud->gizmoText(), "<ui_phase_ChoosingLeaders>");
    // One check covers four labels: the expression is true as soon as any of them is shown, so all
    // have to be hidden while leaders are being chosen.
    EXPECT_FALSE(hud->turnLabelShown() || hud->currentTurnShown() || hud->finalTurnShown() || hud->spoiledTurnShown());
}

TEST_F(PlayerHUDTest, ASpoiledTurnIsAnnouncedInEveryPhaseNextToItsRound) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    Spoil(*gs, 0);
    auto hud = MakeHUD(*gs, 0);
    // Drops whatever the set-up played, so that the single decay sound counted below can only come
    // from the announced turn.
    audio.events.clear();
    hud->UpdateTurnInfo(true);
    EXPECT_EQ(hud->spoiledTurnPlays(), 1);
    EXPECT_EQ(hud->playerTurnPlays(), 1);
    EXPECT_EQ(audio.Count(KTSFXEvent::VFX_GainDecay), 1);
    // Whatever the phase the spoil came in, the panel says so with the round's number (a label
    // "Round" without it was all a spoil in the discard showed).
    for (Turn::ePhase phase : {Turn::ePhase::Planting, Turn::ePhase::Harvest, Turn::ePhase::Discard}) {
        gs->Turn.Phase = phase;
        hud->UpdateTurnInfo(false);
        EXPECT_TRUE(hud->spoiledTurnShown()) << ToString(phase);
        EXPECT_TRUE(hud->turnLabelShown() && hud->currentTurnShown()) << ToString(phase);
        EXPECT_EQ(hud->currentTurnText(), QString::number(gs->Turn.RoundNum)) << ToString(phase);
    }
}

TEST_F(PlayerHUDTest, AHotSeatDiscardPileOpensForTheSeatWhoseTurnItIs) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::Human}, eGameType::Local);
    seats.local = {0, 1};
    auto hud = MakeHUD(*gs, 1);
    hud->OnShown();
    // Both seats are local, so being local is not enough to open the pile: the HUD belongs to seat
    // 1 while seat 0 acts. OnShown works the button out again, which is why it is called a second
    // time once the turn has passed to seat 1.
    EXPECT_FALSE(hud->DiscardPileButton()->interactable()) << "seat 0 is at the device";
    gs->Turn.PlayerIdx = 1;
    hud->OnShown();
    EXPECT_TRUE(hud->DiscardPileButton()->interactable());
}

TEST_F(PlayerHUDTest, AHarvestWithNothingLeftToDoLightsEndTurn) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    AddCard(*gs, 0, {{D("Pond", Mana(2)), eSlot::Upper}});
    auto hud = MakeHUD(*gs, 0);
    gs->Turn.Phase = Turn::ePhase::Harvest;
    hud->SetupHarvestPhase();
    // Entering the harvest does not light the key by itself. The glow comes with the resource
    // update, which finds nothing left to spend the 2 Mana on, and is then given 0.2 s to fade in.
    EXPECT_DOUBLE_EQ(hud->endTurnGlow(), 0);
    hud->UpdateActiveResources();  // empty markets: nothing to buy, nothing to invoke
    Step(0.2);
    EXPECT_DOUBLE_EQ(hud->endTurnGlow(), 1);
    EXPECT_EQ(hud->ActiveResources()->manaText(), "2");
}

// ---- victory-point pool --------------------------------------------------------------------

TEST_F(PlayerHUDTest, TheVPPoolWarnsAt70PercentAndEmptiesOnceFromPositiveToZero) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    auto hud = MakeHUD(*gs, 0);
    struct PoolStep {
        int taken;
        const char* text;
        bool glow;
        int empties;
    };
    // The rows run on one HUD and build on each other, so their order matters. Of 10 tokens, 6
    // taken is 60 percent and stays dark, while 7 reaches 70 percent and glows. The first 10
    // empties the pool and plays the burst; the second 10 and the overdrawn 12 start from nothing
    // left, so the count stays at 1.
    const PoolStep steps[] = {{0, "10", false, 0}, {6, "4", false, 0}, {7, "3", true, 0},
                          {10, "<ui_vp_pool_expired>", true, 1}, {10, "<ui_vp_pool_expired>", true, 1},
                          {12, "<ui_vp_pool_expired>", true, 1}};
    for (const PoolStep& s : steps) {
        // The tokens go to seat 1 while the HUD belongs to seat 0: the pool is what all seats
        // together have left over.
        gs->Players[1].VPTokens = s.taken;
        hud->UpdateVPInfo();
        // Long enough for the label's punch and the highlight to finish before the next row, so
        // each row starts at rest.
        Step(0.7);
        EXPECT_EQ(hud->vpPoolText(), s.text) << s.taken;
        EXPECT_EQ(hud->vpPoolHighlightShown(), s.glow) << s.taken;
        EXPECT_EQ(hud->vpEmptyPlays(), s.empties) << s.taken;
        EXPECT_DOUBLE_EQ(hud->vpPoolScale(), 1) << "the punch settles";
    }
    EXPECT_DOUBLE_EQ(hud->vpPoolHighlight(), 1);
    // With the pool spent, the final-turn label takes the place of the round number.
    hud->UpdateTurnInfo(false);
    EXPECT_TRUE(hud->finalTurnShown());
    EXPECT_FALSE(hud->currentTurnShown());
    hud->UpdateFinalTurnDisplay(true);
    Step(0.3);
    EXPECT_TRUE(hud->finalTurnMarkerShown());
    EXPECT_DOUBLE_EQ(hud->finalTurnMarker(), 1);

    // A pool that starts empty never plays the burst.
    auto empty = MakeHUD(*gs, 1);
    empty->UpdateVPInfo();
    EXPECT_EQ(empty->vpEmptyPlays(), 0);
}

TEST_F(PlayerHUDTest, AHiddenHUDChangesAtOnceAndStaysSilent) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    // The 30 Mana give the harvest something to glow and sound for; on a visible HUD this total
    // falls in the second sound step. The silence checked at the end is thus due to the HUD being
    // hidden and not to an empty harvest.
    AddCard(*gs, 0, {{D("Grove", Mana(30)), eSlot::Upper}});
    GiveDeck(*gs, 0);
    gs->Turn.Phase = Turn::ePhase::Harvest;
    auto hud = MakeHUD(*gs, 0);
    hud->SetShown(false);
    // Clears what the set-up left running and sent, so the counts at the end cover only what
    // happens while the HUD is hidden.
    tweens.KillAll();
    input.sent.clear();
    hud->ShowTarns();
    EXPECT_DOUBLE_EQ(hud->cardAreaPosition(), 0.5);
    EXPECT_DOUBLE_EQ(hud->TarnsButton()->buttonScale(), 1.1);
    gs->Players[1].VPTokens = 7;
    hud->UpdateVPInfo();
    EXPECT_DOUBLE_EQ(hud->vpPoolHighlight(), 1);
    EXPECT_DOUBLE_EQ(hud->vpPoolScale(), 1);
    // The pool goes from 3 to 0 here, the very change that plays the burst on a visible HUD.
    gs->Players[1].VPTokens = 10;
    hud->UpdateVPInfo();
    EXPECT_EQ(hud->vpEmptyPlays(), 0);
    hud->ShowField();
    hud->SetupHarvestPhase();
    hud->EnablePassPhase();
    hud->OnPassPressed();
    hud->UpdateActiveResources();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_TRUE(audio.events.empty());
    EXPECT_TRUE(hud->HarvestGlows().empty());
    // The pass still goes out: a hidden HUD follows the game, it only shows nothing.
    EXPECT_EQ(input.sent, (std::vector<std::string>{"pass 0"}));
}

TEST_F(PlayerHUDTest, HidingAHUDLandsEveryFadeUnderWay) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    // Amulet::Create is given only the bare pointer, so this shared pointer has to stay in scope
    // for as long as the HUD draws the amulet.
    auto design = std::make_shared<AmuletData>();
    design->ObjectName = "Moonstone";
    design->ActiveSprite = "amulet/active";
    design->UsedSprite = "amulet/used";
    Amulet& amulet = gs->GetAmuletIndex().Add(Amulet::Create(0, design.get()));
    gs->Players[0].AmuletRef = AmuletRef(amulet);
    auto hud = MakeHUD(*gs, 0);
    hud->ShowDiscardPile();
    hud->GetPushButton()->SetSafe(true);
    hud->TarnsButton()->ToggleTutorialHighlight(true);
    amulet.State = Amulet::AmuletState::Active;
    hud->ManaToken()->UpdateState();
    // Stops partway: the push button's faces take 0.3 s to cross-fade and the amulet needs longer
    // than this to flip. The assertion after it makes sure something is still running, as hiding
    // would otherwise have nothing to land.
    Step(0.1);
    ASSERT_GT(tweens.ActiveCount(), 0u);
    hud->SetShown(false);
    EXPECT_DOUBLE_EQ(hud->cardAreaPosition(), 0);
    EXPECT_DOUBLE_EQ(hud->GetPushButton()->normalAlpha(), 1);
    EXPECT_DOUBLE_EQ(hud->DiscardPileButton()->buttonScale(), 1.1);
    EXPECT_EQ(hud->ManaToken()->amuletImage(), "amulet/active");
    EXPECT_DOUBLE_EQ(hud->ManaToken()->rotationY(), 0);
    Step(0.01);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// ---- buttons -------------------------------------------------------------------------------

TEST_F(PlayerHUDTest, ButtonStatesByPhaseSpoilingAndCards) {
    using P = Turn::ePhase;
    // The first four flags set the scene: whether seat 0 is local, whether it is its turn, whether
    // it is spoiled and whether it has a card in its deck. The last three are the keys expected:
    // push, next phase and end turn.
    struct Case {
        const char* name;
        P phase;
        bool local, turn, spoiled, cards;
        bool push, next, end;
    };
    // Running out of cards removes only the push. A spoil in the planting removes the push and the
    // next-phase key and brings end turn in their place. In the discard, and for a seat that is
    // not local or not acting, none of the three is there.
    const Case cases[] = {
        {"planting", P::Planting, true, true, false, true, true, true, false},
        {"planting, out of cards", P::Planting, true, true, false, false, false, true, false},
        {"planting, spoiled", P::Planting, true, true, true, true, false, false, true},
        {"harvest", P::Harvest, true, true, false, true, false, false, true},
        {"harvest, spoiled", P::Harvest, true, true, true, true, false, false, true},
        {"discard", P::Discard, true, true, false, true, false, false, false},
        {"discard, spoiled", P::Discard, true, true, true, true, false, false, false},
        {"another seat's turn", P::Planting, true, false, false, true, false, false, false},
        {"a computer seat", P::Planting, false, true, false, true, false, false, false},
        {"a computer seat's harvest", P::Harvest, false, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
        seats.local = c.local ? std::vector<int>{0} : std::vector<int>{};
        gs->Turn.PlayerIdx = c.turn ? 0 : 1;
        if (c.cards) GiveDeck(*gs, 0);
        if (c.spoiled) Spoil(*gs, 0);
        auto hud = MakeHUD(*gs, 0);
        // The HUD is made first and then taken into the phase through that phase's own entry
        // point. The start of a turn and the spoil are routines, run to their end at once; the
        // harvest and discard set-ups are plain calls.
        gs->Turn.Phase = c.phase;
        if (c.phase == P::Planting) RunRoutineImmediate(hud->StartPlayerTurn());
        if (c.phase == P::Harvest) {
            hud->SetupHarvestPhase();
            if (c.spoiled) RunRoutineImmediate(hud->OnPlayerSpoiled());
        }
        if (c.phase == P::Discard) hud->SetupDiscardPhase();
        EXPECT_EQ(hud->GetPushButton()->active(), c.push) << c.name;
        EXPECT_EQ(hud->nextPhaseShown(), c.next) << c.name;
        EXPECT_EQ(hud->nextPhaseInteractable(), c.next) << c.name;
        EXPECT_EQ(hud->endTurnShown(), c.end) << c.name;
        EXPECT_EQ(hud->spoilEffectShown(), c.spoiled && c.phase != P::Discard) << c.name;
    }
}

TEST_F(PlayerHUDTest, PushSafetyFollowsTheSeatsSpoilage) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    GiveDeck(*gs, 0);
    auto hud = MakeHUD(*gs, 0);
    EXPECT_FALSE(hud->GetPushButton()->safe());  // set-up marks it unsafe until the turn says
    RunRoutineImmediate(hud->StartPlayerTurn());
    EXPECT_TRUE(hud->GetPushButton()->safe());
    AddCard(*gs, 0, {{D("Mould", Currency{}.With(&Currency::Decay, 2)), eSlot::Upper}});
    // The button is rated again from the cards now on the field, so this call is needed after each
    // card added. The first brings the decay to 2, the last rated as safe, and the second to 2 + 1
    // = 3, which is past it.
    hud->EnablePushing();
    EXPECT_TRUE(hud->GetPushButton()->safe()) << "2 is still safe";
    AddCard(*gs, 0, {{D("Blight", Currency{}.With(&Currency::Decay, 1)), eSlot::Upper}});
    hud->EnablePushing();
    EXPECT_FALSE(hud->GetPushButton()->safe());
    RunRoutineImmediate(hud->OnPlayerUnspoiled());
    EXPECT_FALSE(hud->spoilEffectShown());
}

TEST_F(PlayerHUDTest, TwoPassPressesSendOnePassAndOnlyForALocalSeat) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::Human}, eGameType::Network);
    seats.local = {0};
    GiveDeck(*gs, 0);
    auto hud = MakeHUD(*gs, 0);
    RunRoutineImmediate(hud->StartPlayerTurn());
    hud->OnPassPressed();
    // The first press uses up the pass and locks the key, so this one neither sends nor clicks.
    // EnablePassPhase hands the pass back further down.
    hud->OnPassPressed();
    EXPECT_EQ(input.Count("pass"), 1);
    EXPECT_FALSE(hud->nextPhaseInteractable());
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 1);
    hud->EnablePassPhase();
    gs->Turn.Phase = Turn::ePhase::Harvest;
    hud->SetupHarvestPhase();
    hud->OnPassPressed();
    EXPECT_EQ(input.Count("pass 0"), 2);
    EXPECT_FALSE(hud->endTurnInteractable());

    // A push clears the pass until the engine allows it again; a second push is refused.
    hud->EnablePassPhase();
    gs->Turn.Phase = Turn::ePhase::Planting;
    RunRoutineImmediate(hud->StartPlayerTurn());
    hud->EnablePushing();
    hud->OnPushPressed();
    hud->OnPushPressed();
    hud->OnPassPressed();
    EXPECT_EQ(input.Count("push 0"), 1);
    EXPECT_EQ(input.Count("pass"), 2);
    // Two accepted passes and two push presses make four. The pass tried after the push is refused
    // without a click, while the refused second push still makes one.
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 4) << "every push press clicks";

    // The remote seat's HUD never passes, pushes or undoes for it.
    input.sent.clear();
    auto remote = MakeHUD(*gs, 1);
    remote->OnPassPressed();
    remote->OnUndoPressed();
    remote->OnPushPressed();
    EXPECT_TRUE(input.sent.empty());
}

TEST_F(PlayerHUDTest, APressOutsideTheSeatsTurnDoesNotUseUpItsPass) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::Human}, eGameType::Network);
    seats.local = {0};
    GiveDeck(*gs, 0);
    auto hud = MakeHUD(*gs, 0);
    for (const Turn::ePhase phase : {Turn::ePhase::Planting, Turn::ePhase::Harvest, Turn::ePhase::Discard}) {
        gs->Turn.PlayerIdx = 1;
        gs->Turn.Phase = phase;
        hud->OnPassPressed();
    }
    gs->Turn.PlayerIdx = 0;
    hud->OnPassPressed();  // the seat's own discard phase has no pass either
    EXPECT_TRUE(input.sent.empty());
    // None of the four refused presses may mark the pass as used. If one did, the press after the
    // turn starts would be swallowed and the count below would be 0 instead of 1.
    EXPECT_TRUE(hud->CanPassPhase());
    gs->Turn.Phase = Turn::ePhase::Planting;
    RunRoutineImmediate(hud->StartPlayerTurn());
    hud->OnPassPressed();
    EXPECT_EQ(input.Count("pass 0"), 1);
}

// The board is mounted with the first seat in its planting, before the deal and the opening
// choices: its keys show, but take a press only once its turn starts.
TEST_F(PlayerHUDTest, ThePassKeysWaitForTheSeatsTurnToStart) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    GiveDeck(*gs, 0);
    auto hud = MakeHUD(*gs, 0);
    EXPECT_TRUE(hud->nextPhaseShown());
    EXPECT_FALSE(hud->nextPhaseInteractable());
    EXPECT_FALSE(hud->endTurnInteractable());
    RunRoutineImmediate(hud->StartPlayerTurn());
    EXPECT_TRUE(hud->nextPhaseInteractable());
}

TEST_F(PlayerHUDTest, UndoShowsOnlyInTheLocalSeatsHarvestWhenTheControllerCanUndo) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    auto hud = MakeHUD(*gs, 0);
    // Each row gives the phase, the acting seat, whether the controller can undo, and whether the
    // key should show. The last three rows each change one condition of the first, so each
    // condition is shown to be needed on its own.
    const std::tuple<Turn::ePhase, int, bool, bool> cases[] = {{Turn::ePhase::Harvest, 0, true, true},
                                                               {Turn::ePhase::Harvest, 0, false, false},
                                                               {Turn::ePhase::Planting, 0, true, false},
                                                               {Turn::ePhase::Harvest, 1, true, false}};
    for (auto [phase, turn, canUndo, shown] : cases) {
        gs->Turn.Phase = phase;
        gs->Turn.PlayerIdx = turn;
        seats.canUndo = canUndo;
        // The return value says whether the check should go on, not whether the key is visible. It
        // stays true in the rows that hide the key, since the next frame may bring it back, and
        // turns false for the computer's seat further down.
        EXPECT_TRUE(hud->UpdateUndoControl());
        EXPECT_EQ(hud->undoShown(), shown);
    }
    hud->OnUndoPressed();
    EXPECT_EQ(input.sent.back(), "undo 0");
    // Sending an undo takes the pass away as well, so the seat cannot pass right behind it.
    EXPECT_FALSE(hud->CanPassPhase());
    auto computer = MakeHUD(*gs, 1);
    EXPECT_FALSE(computer->UpdateUndoControl()) << "the check ends for a seat nobody here plays";
    EXPECT_FALSE(computer->undoShown());
}

TEST_F(PlayerHUDTest, TheUndoCheckFollowsTheRulesEachFrame_EndingWhenHiddenGoneOrTakenOver) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    gs->Turn.Phase = Turn::ePhase::Harvest;
    gs->Turn.PlayerIdx = 0;
    auto hud = MakeHUD(*gs, 0);
    hud->SetShown(true);
    RoutineScheduler frames;
    auto first = frames.Start(hud->RunUndoCheck());
    seats.canUndo = true;
    // The routine looks at the rules once per tick. A change of canUndo therefore shows only after
    // the next tick, and each step of this test sets its condition first and ticks afterwards.
    frames.Tick();
    EXPECT_TRUE(hud->undoShown()) << "a purchase of this turn: the key comes";
    seats.canUndo = false;
    frames.Tick();
    EXPECT_FALSE(hud->undoShown()) << "undone: it goes";
    // Shown again, the HUD starts another check: the first gives way rather than both running.
    auto second = frames.Start(hud->RunUndoCheck());
    frames.Tick();
    EXPECT_FALSE(first->Running());
    EXPECT_TRUE(second->Running());
    hud->SetShown(false);
    frames.Tick();
    EXPECT_FALSE(second->Running()) << "a hidden HUD checks nothing";
    hud->SetShown(true);
    auto third = frames.Start(hud->RunUndoCheck());
    // The scheduler still holds the third routine when the HUD is destroyed, and the next tick
    // resumes it. It has to notice that its HUD is gone and end without touching it.
    hud.reset();
    frames.Tick();
    EXPECT_FALSE(third->Running()) << "nor does a HUD that is gone";
}

// The selection of a pad: a control that is hidden or locked loses it.
class PadSelection final : public IHUDSelection {
public:
    // Filled in only after MakeHUD, because the HUD needs this object first. Until then current
    // has to stay None or Other, since Selected() reads through the pointer for the three turn
    // keys.
    PlayerHUD* hud = nullptr;
    HUDControl current = HUDControl::None;
    int menuDefaults = 0;
    // Works from the button's state at the moment of the call. After a lock, current may still
    // name the push while this answers None, which is how a lost focus looks to the HUD.
    HUDControl Selected() const override {
        const bool usable = current == HUDControl::Push        ? hud->GetPushButton()->active() && hud->GetPushButton()->interactable()
                            : current == HUDControl::NextPhase ? hud->nextPhaseShown() && hud->nextPhaseInteractable()
                            : current == HUDControl::EndTurn   ? hud->endTurnShown() && hud->endTurnInteractable()
                                                               : true;
        return usable ? current : HUDControl::None;
    }
    void Select(HUDControl c) override { current = c; }
    void SelectMenuDefault() override {
        current = HUDControl::Other;
        ++menuDefaults;
    }
};

TEST_F(PlayerHUDTest, ThePadSelectionFollowsTheControlThatReplacesTheOneItWasOn) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    GiveDeck(*gs, 0);
    PadSelection pad;
    hudServices.selection = &pad;
    auto hud = MakeHUD(*gs, 0);
    pad.hud = hud.get();
    RunRoutineImmediate(hud->StartPlayerTurn());

    // Locked while a push plays, given back when the push can be pressed again.
    pad.current = HUDControl::Push;
    // The HUD has to note that the push was selected before it locks it, because a locked control
    // no longer counts as selected. That note is what lets the unlock two lines below give the
    // selection back.
    hud->SetPushButtonInteractable(false);
    pad.current = HUDControl::None;  // the focus went with it
    hud->SetPushButtonInteractable(true);
    EXPECT_EQ(pad.current, HUDControl::Push);

    // Next phase -> harvest: the selection moves on to end turn.
    pad.current = HUDControl::NextPhase;
    gs->Turn.Phase = Turn::ePhase::Harvest;
    hud->SetupHarvestPhase();
    EXPECT_EQ(pad.current, HUDControl::EndTurn);

    // Something else selected stays selected.
    pad.current = HUDControl::Other;
    // End turn is locked and unlocked without having been selected, so there is nothing to give
    // back and the selection must not be pulled over to it.
    hud->SetEndTurnInteractable(false);
    hud->SetEndTurnInteractable(true);
    EXPECT_EQ(pad.current, HUDControl::Other);

    // End turn -> discard: the HUD's menu takes the selection.
    pad.current = HUDControl::EndTurn;
    gs->Turn.Phase = Turn::ePhase::Discard;
    hud->SetupDiscardPhase();
    // The count covers the whole test so far, so 1 also shows that the earlier moves went straight
    // to a key and never fell back on the menu.
    EXPECT_EQ(pad.menuDefaults, 1);

    // Spoiling in the planting moves it from the push to end turn.
    gs->Turn.Phase = Turn::ePhase::Planting;
    RunRoutineImmediate(hud->StartPlayerTurn());
    hud->EnablePushing();
    pad.current = HUDControl::Push;
    // Changes the cards only. The keys are swapped, and the selection carried over, when
    // OnPlayerSpoiled runs.
    Spoil(*gs, 0);
    RunRoutineImmediate(hud->OnPlayerSpoiled());
    EXPECT_EQ(pad.current, HUDControl::EndTurn);
}

// ---- sections, harvest ---------------------------------------------------------------------

TEST_F(PlayerHUDTest, SectionsScrollTheCardAreaAndTellTheBoard) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    auto hud = MakeHUD(*gs, 0);
    hud->ShowTarns(true);
    Step(0.2);
    EXPECT_DOUBLE_EQ(hud->cardAreaPosition(), 0.5);
    EXPECT_TRUE(hud->TarnsShown());
    EXPECT_TRUE(hud->TarnsButton()->activated());
    EXPECT_FALSE(hud->FieldButton()->activated());
    hud->ShowDiscardPile(false);
    Step(0.2);
    EXPECT_DOUBLE_EQ(hud->cardAreaPosition(), 0);
    EXPECT_EQ(hud->ShownHUDSection(), ViewedHUDSection::DISCARD);
    // A section message carries the seat and then the section: 1 for the Tarns, 2 for the discard
    // pile. The extra "changed" belongs to ShowTarns(true); ShowDiscardPile(false) sends its
    // section alone.
    EXPECT_EQ(input.sent, (std::vector<std::string>{"section 0 1", "changed", "section 0 2"}));
    // Another seat's discard pile is closed to this device.
    auto other = MakeHUD(*gs, 1);
    other->ShowDiscardPile();
    EXPECT_FALSE(other->DiscardPileShown());
}

TEST_F(PlayerHUDTest, HarvestSoundSteps) {
    // The pairs sit on both sides of the limits: up to 24 is the first step, 25 to 37 the second,
    // and 38 starts the third, with 50 already in the fourth. A negative total falls into the
    // first step.
    const std::pair<int, KTSFXEvent> cases[] = {
        {-10, KTSFXEvent::GainResourcesStep1}, {24, KTSFXEvent::GainResourcesStep1}, {25, KTSFXEvent::GainResourcesStep2},
        {37, KTSFXEvent::GainResourcesStep2},  {38, KTSFXEvent::GainResourcesStep3}, {50, KTSFXEvent::GainResourcesStep4},
        {400, KTSFXEvent::GainResourcesStep4}};
    for (auto [total, sound] : cases) EXPECT_EQ(PlayerHUD::HarvestSound(Mana(total)), sound) << total;
    Currency mixed;
    mixed.Mana = 10;
    mixed.TurnVP = 10;
    mixed.SkySpirit = 5;  // 25 in all; growth and decay do not count
    // Set high on purpose: counted in, it would make 65 and give the fourth step instead of the
    // second.
    mixed.Growth = 40;
    EXPECT_EQ(PlayerHUD::HarvestSound(mixed), KTSFXEvent::GainResourcesStep2);
}

TEST_F(PlayerHUDTest, TheHarvestGlowsAndSoundsOnlyWithTheFieldInView) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    // Three cards of 13 Mana make 39, which lies in the third sound step, from 38 to below 50.
    for (int i = 0; i < 3; ++i) AddCard(*gs, 0, {{D("Orchard" + std::to_string(i), Mana(13)), eSlot::Upper}});
    AddCard(*gs, 0, {});
    gs->Turn.Phase = Turn::ePhase::Harvest;
    auto hud = MakeHUD(*gs, 0);
    hud->ShowTarns();
    hud->SetupHarvestPhase();
    EXPECT_TRUE(audio.events.empty());
    EXPECT_TRUE(hud->HarvestGlows().empty());
    hud->ShowField();
    // The phase is set up a second time with the field in view. The first time left no sound and
    // no glow, so what is counted now comes from this call alone.
    hud->SetupHarvestPhase();
    EXPECT_EQ(audio.Count(KTSFXEvent::GainResourcesStep4), 0);
    EXPECT_EQ(audio.Count(KTSFXEvent::GainResourcesStep3), 1);  // 39 mana
    ASSERT_EQ(hud->HarvestGlows().size(), 3u) << "the bare card has nothing to harvest";
    std::vector<double> delays;
    for (const auto& [id, delay] : hud->HarvestGlows()) delays.push_back(delay);
    // The glows start one after another, half a second apart, in the order of the cards on the
    // field.
    EXPECT_EQ(delays, (std::vector<double>{0, 0.5, 1.0}));
}

TEST_F(PlayerHUDTest, TheEarnedTurnVPLandsOnTheSwitchButton) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    seats.local = {0};
    AddCard(*gs, 0, {{D("Shrine", Currency{}.With(&Currency::TurnVP, 3)), eSlot::Upper}});
    // Declared before the HUD, so it is still there when the HUD is destroyed.
    SwitchPlayerButton button(&tweens, services.Clans(), nullptr);
    button.Init(0, *gs, true, {});
    auto hud = MakeHUD(*gs, 0, &button);
    gs->Turn.Phase = Turn::ePhase::Harvest;
    hud->EndHarvestPhase();
    // The points travel for kEarnedVPFlight seconds and are added on arrival. The counter is read
    // 0.1 s before the landing, when it still shows 0, and 0.1 s after it.
    Step(PlayerHUD::kEarnedVPFlight - 0.1);
    EXPECT_EQ(button.Counter()->TurnVPShown(), 0);
    Step(0.2);
    EXPECT_EQ(button.Counter()->TurnVPShown(), 3);
    // Landing after the turn moved on adds nothing.
    hud->EndHarvestPhase();
    // The turn passes on while the second flight is under way. Whose turn it is counts at the
    // landing, so the counter stays at 3 instead of reaching 6.
    gs->Turn.PlayerIdx = 1;
    Step(1);
    EXPECT_EQ(button.Counter()->TurnVPShown(), 3);
}

TEST_F(PlayerHUDTest, TheDiscardPilesDecayCountsEffectiveDecayLessGrowth) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    Currency soggy;
    soggy.Decay = 2;
    soggy.Growth = 3;
    AddCard(*gs, 0, {{D("Soggy", soggy), eSlot::Upper}});
    AddCard(*gs, 0, {{D("Lush", Currency{}.With(&Currency::Growth, 5)), eSlot::Upper}});
    AddCard(*gs, 0, {{D("Rotten", Currency{}.With(&Currency::Decay, 4)), eSlot::Upper}});
    Player& p = gs->Players[0];
    // AddCard puts cards on the field, so they are moved over to the discard pile here, before the
    // HUD is made and reads it.
    p.Discard.assign(p.Field.begin(), p.Field.end());
    p.Field.clear();
    auto hud = MakeHUD(*gs, 0);
    // Growth counts only against decay on the same card. Soggy gives 2 - 3 = -1, Lush has no decay
    // and gives 0 rather than -5, and Rotten gives 4, so 3 in all. The total below leaves growth
    // out: 2 + 0 + 4 = 6.
    EXPECT_EQ(hud->GetDiscardPileDecayAmount(), -1 + 0 + 4);
    EXPECT_EQ(hud->GetTotalDiscardPileDecayAmount(), 6);
    EXPECT_EQ(hud->decayCountText(), "3/6");
    EXPECT_EQ(hud->GetDiscardPileCount(), 3);
}

TEST_F(PlayerHUDTest, DraggingNearTheFieldsEdgesScrollsIt) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    auto hud = MakeHUD(*gs, 0);
    EXPECT_DOUBLE_EQ(hud->DragAutoScroll(5, 200, 1000, 0.1), 0) << "not dragging";
    hud->StartDraggingAdvancement();
    EXPECT_DOUBLE_EQ(hud->DragAutoScroll(5, 200, 1000, 0.1), 0) << "already at the left end";
    // The calls return the field's scroll position after the step, with 0 as the left end.
    // Starting from the middle leaves room both ways, so a move to the left and one to the right
    // can each be seen.
    hud->SetFieldScrollPosition(0.5);
    EXPECT_LT(hud->DragAutoScroll(5, 200, 1000, 0.1), 0.5);
    const double left = hud->FieldScrollPosition();
    EXPECT_GT(hud->DragAutoScroll(995, 200, 1000, 0.1), left);
    EXPECT_DOUBLE_EQ(hud->DragAutoScroll(500, 200, 1000, 0.1), hud->FieldScrollPosition()) << "the middle";
    const double before = hud->FieldScrollPosition();
    EXPECT_DOUBLE_EQ(hud->DragAutoScroll(1200, 200, 1000, 0.1), before) << "outside the viewport";
    // With the Tarns in view, the same pointer place that scrolled the field before must leave it
    // alone, even though the drag is still going on.
    hud->ShowTarns();
    EXPECT_DOUBLE_EQ(hud->DragAutoScroll(5, 200, 1000, 0.1), before);
}

TEST_F(PlayerHUDTest, ASeatTheGameDoesNotHaveLeavesAnEmptyHUD) {
    auto gs = StateOf({ePlayerType::Human, ePlayerType::AI}, eGameType::Local);
    // The game has seats 0 and 1, so seat 5 has no player behind it. Each call below must return
    // without reaching into the player list, leave the lists empty and send nothing.
    auto hud = MakeHUD(*gs, 5);
    hud->ReloadState();
    hud->UpdateTurnInfo(true);
    hud->UpdateVPInfo();
    hud->UpdateActiveResources();
    hud->UpdatePassiveResources(Currency{});
    hud->SetupHarvestPhase();
    hud->EndHarvestPhase();
    RunRoutineImmediate(hud->StartPlayerTurn());
    RunRoutineImmediate(hud->OnPlayerSpoiled());
    hud->OnPassPressed();
    EXPECT_EQ(hud->FieldList()->count(), 0);
    EXPECT_EQ(hud->GetDiscardPileDecayAmount(), 0);
    EXPECT_TRUE(input.sent.empty());
    // A turn seat outside the game (a damaged save) is not indexed.
    auto fine = MakeHUD(*gs, 0);
    gs->Turn.PlayerIdx = -1;
    fine->UpdateTurnInfo(true);
    EXPECT_EQ(fine->currentPlayerLabel(), "");
}

TEST(PlayerHUDRows, TheMouseWheelMovesARowSidewaysWithinItsEnds) {
    struct Case {
        const char* what;
        // The expected target is contentX - 1.5 * delta, held between 0 and contentWidth -
        // viewport. A delta of -120 from 0 gives 180; -360 from 1100 would give 1640 and stops at
        // 2000 - 800 = 1200; 240 from 100 would give -260 and stops at 0. In the last row the
        // content is narrower than the viewport, so it stays at -leftMargin, which is -(800 - 500)
        // / 2 = -150.
        double contentX, contentWidth, viewport, leftMargin, delta, expected;
    } cases[] = {
        {"a notch down moves on to the cards that follow", 0, 2000, 800, 0, -120, 180},
        {"a notch up goes back", 400, 2000, 800, 0, 120, 220},
        {"never past the last card", 1100, 2000, 800, 0, -360, 1200},
        {"never before the first", 100, 2000, 800, 0, 240, 0},
        {"a sideways wheel turns it the same way", 0, 2000, 800, 0, -60, 90},
        {"a row that fits stays centred where its margin put it", -150, 500, 800, 150, -120, -150},
    };
    for (const Case& c : cases) {
        // Adds the row's description to a failure, since the numbers alone would not tell which
        // row it came from.
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(PlayerHUD::RowWheelTarget(c.contentX, c.contentWidth, c.viewport, c.leftMargin, c.delta),
                         c.expected);
    }
}

}  // namespace
}  // namespace kt::test
