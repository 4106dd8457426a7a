#pragma once
// A small rigged game for the card-ability and decision tests: two seats of the base set, dealt,
// with designs placed on named cards by a rig function that is run again for the replay. Actions
// are played as the phase loops play them (take, play, store or check the hash), so a live run
// and its replay from the saved text can be compared hash for hash.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/tests/controller_test_support.h"
#include "rules/card.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt::test {

// Answers every question of a computer seat with its first candidate, or declines them all;
// counts the questions.
class ScriptedChooser final : public IComputerOpponent {
public:
    bool Decline = false;
    int Asked = 0;
    std::vector<CardRef> LastOffer;

    Routine EnqueueAIMove(int32_t, GameState&, GameController&, IUIDelegate&) override {
        co_return;
    }
    Routine ChooseLeader(const std::vector<LeaderRef>&, int32_t, GameState&,
                         GameController&) override {
        co_return;
    }
    Routine ChooseAmulet(const std::vector<AmuletRef>&, int32_t, GameState&,
                         GameController&) override {
        co_return;
    }
    Routine MakeMultiRetainDecision(int32_t, GameState&, GameController&) override { co_return; }
    Routine MakeDiscardCardDecision(int32_t cardIdx, Player& player, IPhysicalCard& source,
                                    GameState&, GameController& c) override {
        ++Asked;
        LastOffer = {CardRef(cardIdx)};
        c.EnqueueAction(std::make_shared<DecisionDiscardAction>(
            player.Seat(), Decline ? kNullCardId : cardIdx, source.Type(), source.ID, false));
        co_return;
    }
    Routine MakeDiscardCardsDecision(const std::vector<CardRef>& cards, Player& player,
                                     IPhysicalCard& source, GameState&, GameController& c,
                                     bool overrideShuffle) override {
        ++Asked;
        LastOffer = cards;
        c.EnqueueAction(std::make_shared<DecisionDiscardAction>(
            player.Seat(), Decline || cards.empty() ? kNullCardId : cards.front().ID,
            source.Type(), source.ID, overrideShuffle));
        co_return;
    }
    Routine MakeResourceModCardsDecision(const std::vector<CardRef>& cards, Player& player,
                                         Currency mod, IPhysicalCard& source, GameState&,
                                         GameController& c) override {
        ++Asked;
        LastOffer = cards;
        const bool no = Decline || cards.empty();
        c.EnqueueAction(std::make_shared<DecisionResourceModAction>(
            player.Seat(), no ? kNullCardId : cards.front().ID, no ? Currency::Zero : mod,
            source.Type(), source.ID));
        co_return;
    }
    Routine MakeSunstoneAerieDecision(Player& player, IPhysicalCard& source, GameState&,
                                      GameController& c) override {
        ++Asked;
        const Currency mod = Decline ? Currency::Zero
                                     : Currency::Zero.With(&Currency::AnimalSpirit, -1)
                                           .With(&Currency::WildSpirit, 1);
        c.EnqueueAction(std::make_shared<DecisionResourceModAction>(player.Seat(), kNullCardId,
                                                                    mod, source.Type(), source.ID));
        co_return;
    }
    Routine MakeVariablyResourceModCardsDecision(const std::vector<CardRef>& cards,
                                                 Player& player,
                                                 const std::function<Currency(CardRef)>& mod,
                                                 IPhysicalCard& source, GameState&,
                                                 GameController& c) override {
        ++Asked;
        LastOffer = cards;
        const bool no = Decline || cards.empty();
        c.EnqueueAction(std::make_shared<DecisionResourceModAction>(
            player.Seat(), no ? kNullCardId : cards.front().ID,
            no ? Currency::Zero : mod(cards.front()), source.Type(), source.ID));
        co_return;
    }
    // A declined flip queues nothing: the mana token has no declined answer.
    Routine MakeFlipManaTokenDecision(Player& player, IPhysicalCard& source, GameState&,
                                      GameController& c) override {
        ++Asked;
        if (!Decline)
            c.EnqueueAction(std::make_shared<DecisionManaTokenAction>(
                player.Seat(), eAmuletState::Active, source.Type(), source.ID));
        co_return;
    }
};

using Rig = std::function<void(GameState&)>;

// The first Advancement of the design that no player's card holds, made active.
inline AdvancementRef FreeAdvancement(GameState& gs, const std::string& design) {
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    for (int32_t id = 0; id < advs.GetNextId(); ++id) {
        if (!advs.Contains(id) || advs.Get(id).Data().ObjectName != design) continue;
        bool held = false;
        for (const Player& p : gs.Players)
            if (p.FindRef(advs.Get(id))) held = true;
        if (held) continue;
        advs.Get(id).Active = true;
        return AdvancementRef(id);
    }
    throw std::logic_error("no free Advancement of design " + design);
}

inline TarnCardRef FreeTarn(GameState& gs, const std::string& design) {
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    for (int32_t id = 0; id < tarns.GetNextId(); ++id) {
        if (!tarns.Contains(id) || tarns.Get(id).Data().ObjectName != design) continue;
        bool held = false;
        for (const Player& p : gs.Players)
            if (p.FindRef(tarns.Get(id))) held = true;
        if (held) continue;
        tarns.Get(id).Active = true;
        return TarnCardRef(id);
    }
    throw std::logic_error("no free Tarn card of design " + design);
}

// Sleeves a design onto the card as its last Advancement.
inline AdvancementRef Sleeve(GameState& gs, CardRef card, const std::string& design) {
    const AdvancementRef ref = FreeAdvancement(gs, design);
    card.GetCard(gs.GetCardIndex()).AddAdvancement(ref, gs.GetAdvancementIndex());
    return ref;
}

inline TarnCardRef GiveTarn(GameState& gs, int seat, const std::string& design) {
    const TarnCardRef ref = FreeTarn(gs, design);
    gs.Players[static_cast<std::size_t>(seat)].TarnCards.push_back(ref);
    return ref;
}

// Plays every queued action as a phase loop does.
inline void PlayQueued(GameController& c) {
    GameActionLog& log = c.ActionLog();
    while (!log.IsEmpty()) {
        ActionPtr next = log.Dequeue();
        RunRoutineImmediate(c.ProcessEvent(*next));
        if (!IsUnhashable(next.get())) c.DoHash();
    }
}

struct RiggedGame {
    Game G;
    ScriptedChooser* Chooser = nullptr;

    GameState& State() { return *G.State; }
    GameController& Controller() { return *G.Controller; }
    Player& Seat(int i) { return G.State->Players[static_cast<std::size_t>(i)]; }
    void Play(ActionPtr action) {
        ASSERT_TRUE(G.Controller->EnqueueAction(std::move(action)));
        PlayQueued(*G.Controller);
    }
};

// Deals a game of the seat types, runs the rig and sets the turn to seat 0 in the phase.
inline RiggedGame StartRigged(std::shared_ptr<PersistentGameState> persistent,
                              ScriptedChooser& chooser, const Rig& rig, Turn::ePhase phase,
                              std::shared_ptr<const ComponentRepository> repo = nullptr) {
    RiggedGame r{NewGameOf(std::move(repo), std::move(persistent), &chooser), &chooser};
    RunRoutineImmediate(r.G.Controller->RunInitialSetup());
    r.G.State->Turn.Phase = phase;
    r.G.State->Turn.PlayerIdx = 0;
    if (rig) rig(*r.G.State);
    return r;
}

inline std::shared_ptr<PersistentGameState> FreshPersistent(std::vector<ePlayerType> types,
                                                            int32_t saveVersion = 26,
                                                            int32_t seed = 31) {
    auto p = std::make_shared<PersistentGameState>(
        AIConfig(static_cast<int>(types.size()), seed, false, types),
        std::make_shared<GameActionLog>());
    p->SaveVersion = saveVersion;
    return p;
}

// Replays a live game's saved text from the same rig: the replay's chooser is never asked, and
// every stored hash is met.
inline void ExpectReplayMatches(RiggedGame& live, const Rig& rig, Turn::ePhase phase,
                                std::shared_ptr<const ComponentRepository> repo = nullptr) {
    auto saved = SaveGameUtils::PostProcess(
        PersistentGameState::FromJsonText(live.G.Persistent->ToJsonText(), "test"));
    ScriptedChooser chooser;
    RiggedGame replay = StartRigged(saved, chooser, rig, phase, std::move(repo));
    replay.State().Preloading = true;
    PlayQueued(replay.Controller());
    replay.State().Preloading = false;
    EXPECT_EQ(chooser.Asked, 0);
    EXPECT_TRUE(replay.Controller().Desyncs().empty());
    EXPECT_EQ(replay.State().GetHash(), live.State().GetHash());
    std::vector<uint32_t> a, b;
    for (const auto& e : live.G.Persistent->ActionLog->Entries()) a.push_back(e->ResultingHash);
    for (const auto& e : replay.G.Persistent->ActionLog->Entries()) b.push_back(e->ResultingHash);
    EXPECT_EQ(a, b);
}

}  // namespace kt::test
