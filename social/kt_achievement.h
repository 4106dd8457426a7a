#pragma once
// The card game's achievements over the generic store: the base classes that decide from the
// live game whether an achievement has just been earned, the listener that feeds them every
// action and bus event of one game, and the game's service.
//
// Only the real game feeds achievements: a look-ahead copy (RealityIndex above 0), a game whose
// log is being replayed (a resumed or reloaded game: its actions were counted when they were
// played) and a game that is over are ignored, and so is a game the runner no longer shows.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "controller/action_handler.h"
#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "social/achievement_service.h"
#include "rules/currency.h"
#include "rules/events/game_events.h"

namespace kt {

class KTAchievementService;

// What an achievement may know of the game it watches: the state, the controller and the seats
// that count as the player's.
class Card;

struct AchievementGameContext {
    GameState& State;
    GameController& Controller;
    // The local seat (GetLocalPlayerIdx), or the stand-in seat of a measured soak run.
    int32_t LocalSeat = -1;
    bool Hotseat = false;
    bool Network = false;
    bool Soak = false;

    // The seat's actions and trigger events count for the player.
    bool SeatCounts(int32_t seat) const;
    // The seat judged at game end: the first logged-in seat of a hot-seat game (else seat 0),
    // otherwise the local seat; -1 when there is none.
    int32_t GameEndSeat() const;
    Player* SeatPlayer(int32_t seat) const;

    // Reads of the state that several achievements make, computed once per pass: achievements
    // only read, so the state does not change while a pass runs. The seat must be one of the game.
    const Currency& Evaluated(int32_t seat) const;  // the seat's evaluated resources
    bool Spoiled(int32_t seat) const;
    const std::vector<Card*>& Deck(int32_t seat) const;  // deck, discard, field, card on deck
    const Currency& DeckHarvestYield(int32_t seat) const;  // summed over Deck(seat)
    bool PlacedFirst(int32_t seat) const;  // the seat's result has position 0

    // The memo behind those reads (kept public so that the context stays an aggregate).
    struct SeatMemo {
        std::optional<Currency> Evaluated, HarvestYield;
        std::optional<bool> Spoiled;
        std::optional<std::vector<Card*>> Deck;
    };
    SeatMemo& Memo(int32_t seat) const;
    mutable std::vector<SeatMemo> Memos{};
    mutable std::optional<std::vector<int32_t>> FirstPlaced{};  // seats placed first
};

class KTAchievement : public Achievement {
public:
    bool OnlineOnly = false;
    IPlayerPrefs* PlayerPrefs = nullptr;

    void InitAchievement(IPlayerPrefs& prefs) { PlayerPrefs = &prefs; }
    void OnAchievementsLoaded(AchievementService& service) override;
    void Configure(const nlohmann::json& definition) override;

    // The gates, then the achievement's own test. True only in the pass that earns it.
    bool OnEventTriggered(const AchievementGameContext& ctx, const IGameEvent& event);
    bool OnActionTriggered(const AchievementGameContext& ctx, const IGameAction& action);

    // The kinds of action and event whose test may change the achievement (earn it or move its
    // count): the listener offers each action and event only to the achievements that react to
    // its kind. Asked once per kind, of an example (so derived kinds react as their bases do);
    // an achievement that says nothing reacts to every kind.
    virtual bool ReactsToAction(const IGameAction&) const { return true; }
    virtual bool ReactsToEvent(const IGameEvent&) const { return true; }

protected:
    virtual bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& event) = 0;
    virtual bool OnActionTriggeredImpl(const AchievementGameContext& ctx,
                                       const IGameAction& action) = 0;
    // Sets IsComplete from the condition and returns it.
    bool Complete(bool condition) {
        Data->IsComplete = condition;
        return condition;
    }

private:
    bool Gated(const AchievementGameContext& ctx) const;
};

class KTCountableAchievement : public KTAchievement {
public:
    int32_t TargetCount = 1;
    bool SingleGame = false;

    KTCountableAchievement();
    KTCountableAchievement(const KTCountableAchievement&) = default;
    CountableAchievementData* CountableData() const {
        return dynamic_cast<CountableAchievementData*>(Data.get());
    }
    int32_t& Count() const { return CountableData()->currentCount; }
    void OnAchievementsLoaded(AchievementService& service) override;
    void Configure(const nlohmann::json& definition) override;

    bool ReactsToEvent(const IGameEvent&) const override { return false; }

protected:
    bool OnEventTriggeredImpl(const AchievementGameContext&, const IGameEvent&) override {
        return false;
    }
    // Records the name in the cross-game list under the key; see the .cpp.
    bool UpdateHistory(const std::string& key, const std::string& name);
};

// A countable achievement whose per-game count is cleared when the player leaves a game.
class KTPerGameCountableAchievement : public KTCountableAchievement {
public:
    bool ReactsToEvent(const IGameEvent& event) const override;

protected:
    // The kinds OnOtherEvent looks at.
    virtual bool ReactsToOtherEvent(const IGameEvent&) const { return false; }
    bool OnEventTriggeredImpl(const AchievementGameContext& ctx, const IGameEvent& event) override;
    // The achievement's reaction to other events.
    virtual bool OnOtherEvent(const AchievementGameContext&, const IGameEvent&) { return false; }
};

class KTAchievementService : public AchievementService {
public:
    static constexpr const char* kHistoryKeys[] = {"te_history", "lotw_history", "pota_history",
                                                    "lots_history"};
    using AchievementService::AchievementService;

    // Every "{n}" of a countable achievement's description reads its target.
    std::string GetLocalisedDescription(const std::string& id) const override;
    // The base reset, then the cross-game history lists are emptied.
    void ResetAllAchievements() override;

protected:
    void OnAchievementLoaded(AchievementStateData& state) override;
};

// Sees each action the controller plays (before it takes effect) and each event of the bus, and
// runs the achievement pass for it. It never vetoes or takes an action.
class KTAchievementEventListener final : public IGameActionHandler, public IGameEventHandler {
public:
    struct Options {
        // A measured soak run: soak games are not left out, and this seat stands in for the
        // local player. -1: the player's seats as the game's configuration says.
        int32_t SoakStandInSeat = -1;
        // When set, the listener follows only the game this runner currently shows.
        const GameControllerRunner* Runner = nullptr;
        // Offer everything to every achievement, whatever kinds it reacts to: the reference
        // that the kinds the achievements name are checked against.
        bool EveryAchievementSeesEverything = false;
    };

    // Joins the controller's handler chain and the game-event bus.
    KTAchievementEventListener(AchievementService& service, GameState& gameState,
                               GameController& controller);
    KTAchievementEventListener(AchievementService& service, GameState& gameState,
                               GameController& controller, Options options);

    bool CanQueueAction(const IGameAction&) override { return true; }
    bool ProcessAction(IGameAction& action, GameActionProcessor& processor) override;
    Routine ProcessGameEvent(GameEventPtr gameEvent) override;

    // One pass over every achievement for the action (or event).
    Routine ProcessAchievementEvent(const IGameAction& action);
    Routine ProcessAchievementEvent(GameEventPtr gameEvent);

    // Achievements this listener has seen earned (for the soak statistics).
    int32_t EarnedCount() const { return _earned; }
    // The game it follows.
    const GameState& Game() const { return _gameState; }

private:
    bool Live() const;
    AchievementGameContext Context() const;
    void Pass(const AchievementGameContext& ctx, const IGameAction* action, const IGameEvent* event);
    const std::vector<KTAchievement*>& Achievements();
    // The achievements (in list order) that react to the kind of the action or event.
    struct Reacting {
        const std::type_info* Kind;
        std::vector<KTAchievement*> Achievements;
    };
    const std::vector<KTAchievement*>& ReactingTo(const IGameAction* action, const IGameEvent* event);

    AchievementService& _service;
    GameState& _gameState;
    GameController& _controller;
    Options _options;
    int32_t _earned = 0;
    std::vector<KTAchievement*> _achievements;
    std::vector<Reacting> _reactingToAction, _reactingToEvent;  // a few dozen kinds at most
};

// The runner's creation hook: one listener per game the hook is called for, kept alive here.
class KTAchievementListeners {
public:
    explicit KTAchievementListeners(AchievementService& service,
                                    KTAchievementEventListener::Options options = {})
        : _service(service), _options(options) {}
    GameControllerRunner::ListenerFactory Listener();
    // Every listener made so far, oldest first.
    const std::vector<std::unique_ptr<KTAchievementEventListener>>& All() const { return _listeners; }
    int32_t EarnedCount() const;
    // Joins the event bus of `game` again with the listeners that follow it: the bus can only
    // be cleared as a whole, and a lesson's clean-up clears it.
    void ListenAgain(GameState& game);

private:
    AchievementService& _service;
    KTAchievementEventListener::Options _options;
    std::vector<std::unique_ptr<KTAchievementEventListener>> _listeners;
};

}  // namespace kt
