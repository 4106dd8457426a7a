#pragma once
// The set-up: builds the starting game state from the card catalogue and the configuration. Every
// card object is created in one fixed order, which fixes its id, and every shuffle draws from the
// configuration's seed in one fixed order, so saved logs and online peers can name cards by id.
// The per-kind factories are also used alone (the collection browser creates cards for display).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "config/game_config.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/indices.h"
#include "rules/markets.h"
#include "engine/errors.h"

namespace kt {

// A market level the catalogue has no table for ("bad advancement level", "bad tarn card
// level").
class BadLevelError : public DataErrorOf<std::invalid_argument> {
public:
    using KindedError::KindedError;
};

// The per-kind factories: the cards of one market level, or of given data records, in creation
// order, each taking the next free id of the factory's index.
template <class Ref, class Data>
class IPurchasableComponentFactory {
public:
    virtual ~IPurchasableComponentFactory() = default;
    virtual std::vector<Ref> CreateForLevel(int32_t lvl) = 0;
    virtual std::vector<Ref> CreateFromData(const std::vector<Data>& datas) = 0;
};

using AdvancementDataAndCounts = std::pair<AdvancementDataPtr, DeckConstructionInfo>;

// The catalogue and the index a per-kind factory creates into.
template <class Ref, class Data, class Index>
class ComponentFactory : public IPurchasableComponentFactory<Ref, Data> {
public:
    ComponentFactory(const ComponentRepository& repository, Index& index)
        : _repository(repository), _index(index) {}

protected:
    const ComponentRepository& _repository;
    Index& _index;
};

// Per design: DeckUpperCount copies with slot Upper, then Middle, then Lower.
class AdvancementFactory
    : public ComponentFactory<AdvancementRef, AdvancementDataAndCounts, AdvancementIndex> {
public:
    using ComponentFactory::ComponentFactory;
    // Level 1 to 3.
    std::vector<AdvancementRef> CreateForLevel(int32_t lvl) override;
    std::vector<AdvancementRef> CreateFromData(const std::vector<AdvancementDataAndCounts>& datas) override;
    // The catalogue's Fertile Soil, its counts.
    std::vector<AdvancementRef> CreateFertileSoils();
};

// Per design: DeckCount copies.
class TarnCardFactory : public ComponentFactory<TarnCardRef, TarnCardDataPtr, TarnCardIndex> {
public:
    using ComponentFactory::ComponentFactory;
    // Level 1 or 2.
    std::vector<TarnCardRef> CreateForLevel(int32_t lvl) override;
    std::vector<TarnCardRef> CreateFromData(const std::vector<TarnCardDataPtr>& datas) override;
};

// One leader per start/upgraded pair; the level is ignored.
class LeaderFactory : public ComponentFactory<LeaderRef, LeaderPair, AdvancementIndex> {
public:
    using ComponentFactory::ComponentFactory;
    std::vector<LeaderRef> CreateForLevel(int32_t lvl) override;
    std::vector<LeaderRef> CreateFromData(const std::vector<LeaderPair>& datas) override;
};

// One amulet per design; the level is ignored.
class AmuletFactory : public ComponentFactory<AmuletRef, AmuletDataPtr, AmuletIndex> {
public:
    using ComponentFactory::ComponentFactory;
    std::vector<AmuletRef> CreateForLevel(int32_t lvl) override;
    std::vector<AmuletRef> CreateFromData(const std::vector<AmuletDataPtr>& datas) override;
};

// A market pile over one per-kind factory's cards of a level, front to back in creation order.
template <class Ref, class Data>
class DeckFactory {
public:
    explicit DeckFactory(IPurchasableComponentFactory<Ref, Data>& factory) : _factory(factory) {}
    kt::Deck<Ref> CreateDeck(int32_t level) { return kt::Deck<Ref>(CowQueue<Ref>(_factory.CreateForLevel(level))); }

protected:
    IPurchasableComponentFactory<Ref, Data>& _factory;
};

class CommonsDecksFactory : public DeckFactory<AdvancementRef, AdvancementDataAndCounts> {
public:
    explicit CommonsDecksFactory(AdvancementFactory& factory) : DeckFactory(factory), _advancements(factory) {}
    std::vector<AdvancementRef> CreateFertileSoil() { return _advancements.CreateFertileSoils(); }

private:
    AdvancementFactory& _advancements;
};

using TarnCommonsDecksFactory = DeckFactory<TarnCardRef, TarnCardDataPtr>;

// The starting decks: per seat, per template entry, DeckCount cards of the seat's clan, each
// with the template's default Advancements (active) in stored order.
class PlayerHandsFactory {
public:
    PlayerHandsFactory(const ComponentRepository& repository, AdvancementIndex& advancements,
                       CardIndex& cards)
        : _repository(repository), _advancements(advancements), _cards(cards) {}
    std::vector<std::vector<CardRef>> CreatePlayerDeck(int32_t players,
                                                       const std::vector<int32_t>& clanOrder);

private:
    const ComponentRepository& _repository;
    AdvancementIndex& _advancements;
    CardIndex& _cards;
};

// Builds one game state: its indices become the state's, so a factory builds one state (a
// second CreateGameState is a std::logic_error).
class GameStateFactory {
public:
    // `defaultAmulet` is the design dealt to seats that get no amulet from the pool (the base
    // set's mana token); null: the catalogue's design named "ManaToken", when it has one.
    explicit GameStateFactory(std::shared_ptr<const ComponentRepository> repository,
                              AmuletDataPtr defaultAmulet = nullptr);
    GameStateFactory(const GameStateFactory&) = delete;
    GameStateFactory& operator=(const GameStateFactory&) = delete;

    // The starting state. `saveVersion` is that of the game being built (save_versions::kCurrent for a new game);
    // `shufflePlayerDecks` false keeps a tutorial's decks and amulets in stored order.
    std::unique_ptr<GameState> CreateGameState(std::shared_ptr<GameConfig> config,
                                               int32_t saveVersion, bool shufflePlayerDecks = true);

    // Whether the game loop deals amulets by choice: amulets enabled, not a tutorial, and a
    // pool of at least two amulets per seat. Otherwise the set-up gives every seat its own.
    static bool AmuletsChosen(const GameConfig& config, std::size_t poolSize);

    AdvancementFactory& Advancements() { return _advancementFactory; }
    TarnCardFactory& TarnCards() { return _tarnCardFactory; }
    LeaderFactory& Leaders() { return _leaderFactory; }
    AmuletFactory& Amulets() { return _amuletFactory; }

private:
    std::shared_ptr<const ComponentRepository> _repository;
    AmuletDataPtr _defaultAmulet;
    CardIndices _indices;
    AdvancementFactory _advancementFactory;
    TarnCardFactory _tarnCardFactory;
    LeaderFactory _leaderFactory;
    AmuletFactory _amuletFactory;
    PlayerHandsFactory _playerHandsFactory;
    CommonsDecksFactory _commonsDecksFactory;
    TarnCommonsDecksFactory _tarnCommonsDecksFactory;
    bool _used = false;
};

}  // namespace kt
