// Card movements on the full board of the seeded mid-game state: after each of a seat's
// movements the HUD's pools hold what the model holds, shown or hidden; market discards lock the
// end-turn button until the cards have gone, whatever happens to the market; deals fly in
// alongside; and nothing the board shows draws from the game's generator.

#include <gtest/gtest.h>

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's
#include "ui/delegate/card_movement_presentation.h"
#include "ui/board/markets/advancements_scene.h"

#include <functional>

namespace kt::test {
namespace {

CardRef TakeBack(std::vector<CardRef>& pile) {
    CardRef card = pile.back();
    pile.pop_back();
    return card;
}

TEST(CardMovements, AfterEachMovementTheSeatsHUDHoldsWhatTheModelHolds) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    UIDelegate& d = *b.delegate;
    // The rules' move in the model, then the operation that shows it.
    struct Case {
        const char* name;
        std::function<Routine(Player&, int32_t seat)> move;
    };
    const Case cases[] = {
        {"a deck card discarded",
         [&](Player& p, int32_t seat) {
             const CardRef c = TakeBack(p.Deck);
             p.Discard.push_back(c);
             return d.DiscardDeckCard(seat, c, true);
         }},
        {"a field card discarded",
         [&](Player& p, int32_t seat) {
             const CardRef c = TakeBack(p.Field);
             p.Discard.push_back(c);
             return d.DiscardDeckCard(seat, c, false);
         }},
        {"a field card put back into the deck",
         [&](Player& p, int32_t seat) {
             const CardRef c = TakeBack(p.Field);
             p.Deck.push_back(c);
             return d.PutInDeckFromField(seat, c);
         }},
        {"a discarded card put back into the deck",
         [&](Player& p, int32_t seat) {
             const CardRef c = TakeBack(p.Discard);
             p.Deck.push_back(c);
             return d.PutInDeckFromDiscard(seat, c);
         }},
        {"a deck card pushed straight to the field",
         [&](Player& p, int32_t seat) {
             const CardRef c = TakeBack(p.Deck);
             p.Field.push_back(c);
             return d.PushToFieldFromDeck(seat, c);
         }},
        {"the on-deck card pushed to the field",
         [&](Player& p, int32_t seat) {
             const CardRef c = p.OnDeck ? *p.OnDeck : TakeBack(p.Deck);
             p.OnDeck.reset();
             p.Field.push_back(c);
             return d.PushToField(seat, c);
         }},
        {"the next card on deck",
         [&](Player& p, int32_t seat) {
             const CardRef c = TakeBack(p.Deck);
             p.OnDeck = c;
             return d.PushOnDeck(seat, c);
         }},
        {"a Tarn card discarded",
         [&](Player& p, int32_t seat) {
             const TarnCardRef t = p.TarnCards.back();
             p.TarnCards.pop_back();
             return d.DiscardTarn(seat, t);
         }},
        {"the field discarded",
         [&](Player& p, int32_t seat) {
             const std::vector<CardRef> cards = p.Field;
             p.Discard.insert(p.Discard.end(), cards.begin(), cards.end());
             p.Field.clear();
             return d.DiscardField(seat, cards);
         }},
        {"the discard pile cleared into the deck",
         [&](Player& p, int32_t seat) {
             p.Deck.insert(p.Deck.end(), p.Discard.begin(), p.Discard.end());
             p.Discard.clear();
             return d.ClearDiscardPile(seat);
         }},
    };
    GameState& gs = b.State();
    const int32_t viewed = d.GetPlayerAreaSceneRoot()->GetCurrentViewedPlayer();
    for (int32_t seat : {viewed, (viewed + 2) % gs.NumPlayers()}) {
        SCOPED_TRACE(seat == viewed ? "the HUD on screen" : "a hidden HUD");
        Player& p = gs.Players[static_cast<std::size_t>(seat)];
        // Every pile has cards to move, whatever the seeded game dealt.
        while (p.Deck.size() < 4 && !p.Discard.empty()) p.Deck.push_back(TakeBack(p.Discard));
        ASSERT_GE(p.Deck.size(), 4u);
        if (p.Field.size() < 2) p.Field.push_back(TakeBack(p.Deck));
        if (p.Discard.empty()) p.Discard.push_back(TakeBack(p.Deck));
        if (p.TarnCards.empty())
            for (const auto& slot : gs.TarnCommons.Level1TarnCards.Slots)
                if (slot && p.TarnCards.empty()) {
                    gs.TarnCommons.Take(*slot);
                    p.TarnCards.push_back(*slot);
                }
        d.ReloadState();  // the board starts from the prepared piles
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_GE(b.Run(c.move(p, seat)), 0);
            ExpectBoardShowsModel(b);
        }
    }
}

TEST(CardMovements, AnAreaUnmountedMidMovementLetsTheGameGoOn) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    const int32_t seat = b.delegate->GetPlayerAreaSceneRoot()->GetCurrentViewedPlayer();
    Player& p = b.State().Players[static_cast<std::size_t>(seat)];
    ASSERT_FALSE(p.Field.empty());
    const std::vector<CardRef> cards = p.Field;
    p.Discard.insert(p.Discard.end(), cards.begin(), cards.end());
    p.Field.clear();
    bool next = false;
    auto controller = [&]() -> Routine {
        co_await b.delegate->DiscardField(seat, cards);
        next = true;
    };
    b.scheduler.Start(controller(), "test");
    for (int i = 0; i < 5; ++i) b.Step();  // the shown HUD's discard takes longer than this
    ASSERT_FALSE(next);
    delete b.delegate->GetPlayerAreaSceneRoot();
    b.Step();
    EXPECT_TRUE(next);
}

TEST(CardMovements, LeadersAndCopiesForCardsTheBoardDoesNotShowInTheFieldHoldTheGameNoLonger) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    UIDelegate& d = *b.delegate;
    GameState& gs = b.State();
    const int32_t viewed = d.GetPlayerAreaSceneRoot()->GetCurrentViewedPlayer();
    const int32_t other = (viewed + 1) % gs.NumPlayers();
    Player& p = gs.Players[static_cast<std::size_t>(other)];
    while (p.Deck.size() < 2 && !p.Discard.empty()) p.Deck.push_back(TakeBack(p.Discard));
    while (p.Deck.size() < 2 && !p.Field.empty()) p.Deck.push_back(TakeBack(p.Field));
    ASSERT_GE(p.Deck.size(), 2u);
    d.ReloadState();
    Card& inDeck = p.Deck.back().GetCard(gs.GetCardIndex());
    const LeaderRef leader(0);
    // A leader for a card outside the field shows in the final points only; an upgrade of it
    // shows nothing. Neither waits a frame.
    EXPECT_EQ(b.Run(d.GiveLeader(other, inDeck, leader)), 0);
    EXPECT_EQ(b.Run(d.UpgradeLeader(other, inDeck, leader)), 0);
    // A copy given to a seat that is not on screen only rebuilds its HUD, in one frame.
    const CardRef copy = TakeBack(p.Deck);
    p.Field.push_back(copy);
    p.CardsToDismiss.push_back(copy);
    EXPECT_EQ(b.Run(d.GiveDuplicateCard(other, copy)), 1);
    ExpectBoardShowsModel(b);
}

TEST(CardMovements, FastModeAndTheTimeScaleShortenTheMovements) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    const int32_t seat = b.delegate->GetPlayerAreaSceneRoot()->GetCurrentViewedPlayer();
    Player& p = b.State().Players[static_cast<std::size_t>(seat)];
    // A deck card pushed to the field and put back, over and over: the shown HUD flies it in
    // (a flight the HUD shortens in fast mode).
    auto pushOne = [&] {
        const CardRef c = TakeBack(p.Deck);
        p.Field.push_back(c);
        const int frames = b.Run(b.delegate->PushToFieldFromDeck(seat, c));
        p.Deck.push_back(TakeBack(p.Field));
        b.delegate->ReloadState();
        return frames;
    };
    while (p.Deck.empty() && !p.Discard.empty()) p.Deck.push_back(TakeBack(p.Discard));
    ASSERT_FALSE(p.Deck.empty());
    b.delegate->ReloadState();
    const int normal = pushOne();
    ASSERT_GT(normal, 4);
    b.fastMode.inEffect = true;
    const int fast = pushOne();
    b.fastMode.inEffect = false;
    b.time.setTimeScale(4);
    const int scaled = pushOne();
    EXPECT_LT(fast, normal);
    EXPECT_LE(scaled, normal / 4 + 3);
}

std::vector<AdvancementRef> MarketAdvancements(GameState& gs, std::size_t count) {
    std::vector<AdvancementRef> refs;
    for (const auto& slot : gs.Commons.Level1Advancements.Slots)
        if (slot && refs.size() < count) refs.push_back(*slot);
    return refs;
}

TEST(CardMovements, DiscardingMarketAdvancementsLocksTheEndTurnButtonUntilTheCardsHaveGone) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    GameState& gs = b.State();
    PlayerHUD* hud = b.HUD(0);
    hud->SetEndTurnInteractable(true);
    const std::vector<AdvancementRef> discarded = MarketAdvancements(gs, 2);
    ASSERT_EQ(discarded.size(), 2u);
    for (const AdvancementRef& a : discarded) gs.Commons.Take(a);
    auto job = b.scheduler.Start(b.delegate->DiscardAdvancements(0, discarded), "test");
    const double start = b.time.time();
    double unlockedAt = -1;
    while (job->Running() && b.time.time() - start < 5) {
        if (unlockedAt < 0 && hud->endTurnInteractable()) unlockedAt = b.time.time() - start;
        b.Step();
    }
    EXPECT_FALSE(job->Running());
    EXPECT_TRUE(hud->endTurnInteractable());
    // Locked through the market's own move and 0.1 s more; the game goes on a frame later.
    EXPECT_GE(unlockedAt, KTAdvancementsSceneRoot::DISCARD_ANIM_DURATION + 0.1 - 1e-9);
    EXPECT_LE(b.time.time() - start, unlockedAt + 1.5 / 60);
    ExpectBoardShowsModel(b);
}

TEST(CardMovements, AMarketUnmountedMidDiscardLetsTheGameGoOnWithTheButtonUnlocked) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    GameState& gs = b.State();
    PlayerHUD* hud = b.HUD(0);
    const std::vector<AdvancementRef> discarded = MarketAdvancements(gs, 1);
    ASSERT_EQ(discarded.size(), 1u);
    gs.Commons.Take(discarded[0]);
    bool next = false;
    auto controller = [&]() -> Routine {
        co_await b.delegate->DiscardAdvancements(0, discarded);
        next = true;
    };
    b.scheduler.Start(controller(), "test");
    b.Step();
    ASSERT_FALSE(next);
    EXPECT_FALSE(hud->endTurnInteractable());
    delete b.delegate->GetAdvancementsSceneRoot();
    b.Step();
    b.Step();
    EXPECT_TRUE(next);
    EXPECT_TRUE(hud->endTurnInteractable());
}

TEST(CardMovements, DealtCardsFlyInAlongsideAndTheMarketsEndUpHoldingTheModelsCards) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    GameState& gs = b.State();
    UIDelegate& d = *b.delegate;
    // An empty deal still refreshes and holds the game exactly one frame.
    EXPECT_EQ(b.Run(d.DrawAdvancements({})), 1);
    EXPECT_EQ(b.Run(d.DrawTarns({{}, {}})), 1);
    // A refill: two advancements and a Tarn card leave, the market deals their places again.
    for (const AdvancementRef& a : MarketAdvancements(gs, 2)) gs.Commons.Take(a);
    d.ReloadMarkets();
    std::optional<TarnCardRef> tarn;
    for (const auto& slot : gs.TarnCommons.Level1TarnCards.Slots)
        if (slot && !tarn) tarn = *slot;
    ASSERT_TRUE(tarn);
    gs.TarnCommons.Take(*tarn);
    d.ReloadMarkets();
    const std::vector<AdvancementRef> advancements = gs.Commons.Replenish(3, 3, 3);
    const std::vector<std::vector<TarnCardRef>> tarns = gs.TarnCommons.Replenish();
    ASSERT_FALSE(advancements.empty());
    EXPECT_EQ(b.Run(d.DrawAdvancements(advancements)), 1);
    EXPECT_EQ(b.Run(d.DrawTarns(tarns)), 1);
    EXPECT_GT(d.AlongsideCount(), 0u);  // the cards are still flying: the game did not wait
    for (int i = 0; i < 180; ++i) b.Step();
    EXPECT_EQ(d.AlongsideCount(), 0u);
    ExpectBoardShowsModel(b);
}

TEST(CardMovements, ThePresentationNeverDrawsFromTheGamesGenerator) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    GameState& gs = b.State();
    UIDelegate& d = *b.delegate;
    const uint32_t hash = gs.GetHash();
    AnvilRandom before = gs.Rand;
    EXPECT_GE(b.Run(d.StartPlayerTurn(0)), 0);
    EXPECT_GE(b.Run(d.SetupPlantingPhase()), 0);
    EXPECT_GE(b.Run(d.SetupHarvestPhase()), 0);
    for (int32_t seat = 0; seat < gs.NumPlayers(); ++seat) {
        EXPECT_GE(b.Run(d.UpdateCurrency(seat)), 0);
        EXPECT_GE(b.Run(d.OnPlayerSpoiled(seat)), 0);
        EXPECT_GE(b.Run(d.OnPlayerUnspoiled(seat)), 0);
        EXPECT_GE(b.Run(d.ClearDiscardPile(seat)), 0);
    }
    EXPECT_GE(b.Run(d.UpdateUsableCards()), 0);
    EXPECT_GE(b.Run(d.SetupDiscardPhase()), 0);
    for (int i = 0; i < 120; ++i) b.Step();
    EXPECT_EQ(gs.GetHash(), hash);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gs.Rand.Next(), before.Next());
}

}  // namespace
}  // namespace kt::test
