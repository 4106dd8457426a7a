/*
 * Builds the opening GameState of a game from its configuration and a card catalogue. The per-kind
 * factories turn catalogue designs into card objects, store them in the factory's indices and hand
 * back references made from their IDs. CreateGameState calls them in a fixed order, deals and
 * shuffles the results, then moves the indices, decks and generator into the new state. One
 * generator seeded from the configuration serves the whole setup, so adding, dropping or
 * reordering a draw changes what an existing seed deals.
 */
#include "rules/game_state_factory.h"

#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "rules/save_versions.h"

namespace kt {

// --- per-kind factories -----------------------------------------------------------------------

std::vector<AdvancementRef> AdvancementFactory::CreateForLevel(int32_t lvl) {
    if (lvl < 1 || lvl > 3) throw BadLevelError("bad advancement level");
    return CreateFromData(_repository.AdvancementsOfLevel(lvl));
}

// Makes one object per physical copy, in the order Upper, Middle, Lower within each design. Counts
// of 2, 0 and 1 give three Advancements with IDs of their own: two Upper, then one Lower.
std::vector<AdvancementRef> AdvancementFactory::CreateFromData(
    const std::vector<AdvancementDataAndCounts>& datas) {
    std::vector<AdvancementRef> out;
    for (const auto& [data, counts] : datas) {
        const AdvancementData& design = *data;
        const auto make = [&](int32_t n, eSlot slot) {
            for (int32_t i = 0; i < n; ++i)
                out.emplace_back(_index.CreateAndAddSingleFromData(design, slot).ID);
        };
        make(counts.DeckUpperCount, eSlot::Upper);
        make(counts.DeckMiddleCount, eSlot::Middle);
        make(counts.DeckLowerCount, eSlot::Lower);
    }
    return out;
}

// A catalogue without the design gives an empty list rather than an error.
std::vector<AdvancementRef> AdvancementFactory::CreateFertileSoils() {
    if (!_repository.FertileSoil) return {};
    return CreateFromData({{_repository.FertileSoil, _repository.FertileSoilMeta}});
}

std::vector<TarnCardRef> TarnCardFactory::CreateForLevel(int32_t lvl) {
    if (lvl < 1 || lvl > 2) throw BadLevelError("bad tarn card level");
    const TarnCardArray& table = _repository.TarnCardsOfLevel(lvl);
    return table ? CreateFromData(*table) : std::vector<TarnCardRef>{};
}

// Each card gets the bare pointer from data.get(), with no share in its ownership, so the design
// records must outlive the cards.
std::vector<TarnCardRef> TarnCardFactory::CreateFromData(const std::vector<TarnCardDataPtr>& datas) {
    std::vector<TarnCardRef> out;
    for (const TarnCardDataPtr& data : datas)
        for (int32_t i = 0; i < data->DeckCount; ++i)
            out.emplace_back(_index.Add(TarnCard::Create(_index.GetNextId(), data.get())).ID);
    return out;
}

// Leaders have no levels: the argument is ignored and each start/upgraded pair yields exactly one
// leader.
std::vector<LeaderRef> LeaderFactory::CreateForLevel(int32_t) {
    const LeaderPairArray& pairs = _repository.LeaderStartUpgradedPairs;
    return pairs ? CreateFromData(*pairs) : std::vector<LeaderRef>{};
}

std::vector<LeaderRef> LeaderFactory::CreateFromData(const std::vector<LeaderPair>& datas) {
    std::vector<LeaderRef> out;
    for (const auto& [start, upgraded] : datas)
        out.emplace_back(_index.CreateAndAddLeaderFromData(*start, *upgraded).ID);
    return out;
}

std::vector<AmuletRef> AmuletFactory::CreateForLevel(int32_t) {
    const AmuletArray& amulets = _repository.Amulets;
    return amulets ? CreateFromData(*amulets) : std::vector<AmuletRef>{};
}

std::vector<AmuletRef> AmuletFactory::CreateFromData(const std::vector<AmuletDataPtr>& datas) {
    std::vector<AmuletRef> out;
    for (const AmuletDataPtr& data : datas)
        out.emplace_back(_index.Add(Amulet::Create(_index.GetNextId(), data.get())).ID);
    return out;
}

// Builds every seat's starting cards, seat by seat, so seat 0's cards take their IDs before seat
// 1's. clanOrder needs an entry for each seat; at() throws when it is shorter. Without a template
// the result still holds one empty deck per seat, so the caller can index it by seat.
std::vector<std::vector<CardRef>> PlayerHandsFactory::CreatePlayerDeck(
    int32_t players, const std::vector<int32_t>& clanOrder) {
    std::vector<std::vector<CardRef>> decks(static_cast<std::size_t>(players));
    if (!_repository.PlayerDeckTemplate) return decks;
    for (int32_t p = 0; p < players; ++p) {
        for (const StartingCardData& tmpl : *_repository.PlayerDeckTemplate) {
            for (int32_t n = 0; n < tmpl.DeckCount; ++n) {
                Card card = Card::Create(_cards.GetNextId(), clanOrder.at(static_cast<std::size_t>(p)));
                for (const auto& [slot, data] : tmpl.DefaultAdvancements) {
                    Advancement& adv = _advancements.CreateAndAddSingleFromData(*data, slot);
                    // Starting Advancements are already part of a card, so they are marked active
                    // here rather than by a purchase.
                    adv.Active = true;
                    card.AddAdvancement(AdvancementRef(adv), _advancements);
                }
                // The reference is taken while the card is still whole; the next line moves the
                // card into the index.
                decks[static_cast<std::size_t>(p)].push_back(CardRef(card));
                _cards.Add(std::move(card));
            }
        }
    }
    return decks;
}

// --- the game state ---------------------------------------------------------------------------

namespace {

// Null when there is no amulet table or no match. The constructor accepts that, and
// CreateGameState fails only if a seat really needs the default.
AmuletDataPtr FindManaToken(const ComponentRepository& repository) {
    if (!repository.Amulets) return nullptr;
    for (const AmuletDataPtr& a : *repository.Amulets)
        if (a && a->ObjectName == "ManaToken") return a;
    return nullptr;
}

const ComponentRepository& Require(const std::shared_ptr<const ComponentRepository>& repository) {
    if (!repository) throw std::invalid_argument("GameStateFactory: no card catalogue");
    return *repository;
}

}  // namespace

GameStateFactory::GameStateFactory(std::shared_ptr<const ComponentRepository> repository,
                                   AmuletDataPtr defaultAmulet)
    : _repository(std::move(repository)),
      _defaultAmulet(defaultAmulet ? std::move(defaultAmulet) : FindManaToken(Require(_repository))),
      _advancementFactory(*_repository, _indices.Advancements),
      _tarnCardFactory(*_repository, _indices.TarnCards),
      _leaderFactory(*_repository, _indices.Advancements),
      _amuletFactory(*_repository, _indices.Amulets),
      _playerHandsFactory(*_repository, _indices.Advancements, _indices.Cards),
      _commonsDecksFactory(_advancementFactory),
      _tarnCommonsDecksFactory(_tarnCardFactory) {}

// The choice needs two amulets per seat: four seats need a pool of at least 8, and with 7 there is
// no choice.
bool GameStateFactory::AmuletsChosen(const GameConfig& config, std::size_t poolSize) {
    return config.EnableAmulets() && config.GameType != eGameType::Tutorial &&
           poolSize >= 2 * config.Players.size();
}

std::unique_ptr<GameState> GameStateFactory::CreateGameState(std::shared_ptr<GameConfig> config,
                                                             int32_t saveVersion,
                                                             bool shufflePlayerDecks) {
    if (!config) throw std::invalid_argument("GameStateFactory.CreateGameState: no configuration");
    if (_used)
        throw std::logic_error("GameStateFactory.CreateGameState: a factory builds one game state");
    // Set before the later checks, so a call that throws further down uses the factory up as well;
    // a null configuration does not.
    _used = true;
    const bool tutorial = config->GameType == eGameType::Tutorial;
    // A tutorial keeps amulets and player decks in catalogue order unless the caller asks for
    // shuffling. The leaders further down are shuffled either way.
    const bool shuffles = !tutorial || shufflePlayerDecks;
    const bool logging = config->LoggingEnabled();
    const auto seats = static_cast<int32_t>(config->Players.size());

    AnvilRandom rand(config->Seed);

    std::vector<AmuletRef> amuletPool = _amuletFactory.CreateForLevel(0);
    // With amulets off the pool keeps its catalogue order and this step takes no draw from the
    // generator.
    if (amuletPool.size() > 1 && config->EnableAmulets() && shuffles) {
        if (logging) Log::Info("Shuffling Amulets GameStateFactory:CreateGameState");
        EnumerableExtensions::Shuffle(amuletPool, rand);
    }
    // With amulets on, the game loop deals them by choice; when the pool is too small for that,
    // the choice is skipped and every seat gets the default amulet (the mana token) here, so no
    // seat reaches its harvest without one.
    const bool dealsFromPool = !config->EnableAmulets() || tutorial;
    const bool dealsDefault = !dealsFromPool && !AmuletsChosen(*config, amuletPool.size());
    if (dealsDefault && !_defaultAmulet)
        throw std::invalid_argument(
            "GameStateFactory.CreateGameState: too few amulets for the seats to choose from and "
            "no default amulet (the catalogue has no mana token)");

    std::vector<int32_t> clans;
    for (const auto& pc : config->Players) {
        if (!pc) throw std::invalid_argument("GameStateFactory.CreateGameState: a seat has no configuration");
        clans.push_back(pc->ClanIdx);
    }
    std::vector<std::vector<CardRef>> decks = _playerHandsFactory.CreatePlayerDeck(seats, clans);

    std::vector<Player> players;
    players.reserve(static_cast<std::size_t>(seats));
    for (int32_t s = 0; s < seats; ++s) {
        // One draw per seat is taken even when the decks are not shuffled.
        Player& p = players.emplace_back(rand.Next());
        auto& deck = decks[static_cast<std::size_t>(s)];
        p.Deck.insert(p.Deck.end(), deck.begin(), deck.end());
        if (shuffles) {
            EnumerableExtensions::Shuffle(p.Deck, rand);
            if (logging) Log::Info("Shuffling Player Deck GameStateFactory:CreateGameState");
        }
        if (dealsFromPool) {
            // A pool that runs out is made afresh with new objects. With 3 amulets and 4 seats,
            // the last seat gets a second copy of the first amulet and 2 stay in the pool, which
            // goes on to the state.
            if (amuletPool.empty()) amuletPool = _amuletFactory.CreateForLevel(0);
            if (!amuletPool.empty()) {
                p.AmuletRef = amuletPool.front();
                amuletPool.erase(amuletPool.begin());
            }
        } else if (dealsDefault) {
            // Every seat gets an object of its own. Taking the front relies on the design's
            // DeckCount being at least 1.
            p.AmuletRef = _amuletFactory.CreateFromData({_defaultAmulet}).front();
        }
    }

    kt::Deck<AdvancementRef> level1 = _commonsDecksFactory.CreateDeck(1);
    kt::Deck<AdvancementRef> level2 = _commonsDecksFactory.CreateDeck(2);
    kt::Deck<AdvancementRef> level3 = _commonsDecksFactory.CreateDeck(3);
    std::vector<AdvancementRef> fertileSoils = _commonsDecksFactory.CreateFertileSoil();
    Commons commons(std::move(level1), std::move(level2), std::move(level3), std::move(fertileSoils), rand);
    // Trims the level 1 deck until deck and row together hold the configured count: with keep at
    // 20 and a row Size of 4, a deck of 30 shrinks to 16. The Count() test ends the loop when keep
    // is smaller than the row. A saveVersion of 0 leaves the deck whole.
    if (saveVersion > 0) {
        const int32_t keep = config->Level1AdvancementCount();
        while (commons.Level1Deck.Count() > 0 &&
               static_cast<int32_t>(commons.Level1Deck.Count()) + commons.Level1Advancements.Size > keep)
            commons.Level1Deck.Take();
    }

    kt::Deck<TarnCardRef> tarn1 = _tarnCommonsDecksFactory.CreateDeck(1);
    kt::Deck<TarnCardRef> tarn2 = _tarnCommonsDecksFactory.CreateDeck(2);
    TarnCommons tarnCommons(std::move(tarn1), std::move(tarn2), rand);

    std::vector<LeaderRef> leaders = _leaderFactory.CreateForLevel(0);
    if (!leaders.empty()) EnumerableExtensions::Shuffle(leaders, rand);
    // Has to happen before _indices is moved into the state just below.
    for (LeaderRef l : leaders) l.GetAdvancement(_indices.Advancements).Active = true;

    // The generator moves in where the setup left it, so play continues the same sequence. config,
    // players and _indices must not be read after this.
    auto state = std::make_unique<GameState>(std::move(rand), std::move(config), std::move(players),
                                             std::move(commons), std::move(tarnCommons),
                                             std::move(_indices), std::move(leaders),
                                             std::move(amuletPool));
    state->Catalogue = _repository;
    // The constructor leaves these flags at their defaults, so they are set from saveVersion
    // before the state is handed out; the first hash already depends on HashesAmuletPile and
    // HashesTurn.
    state->HashesAmuletPile = save_versions::AmuletPileIsHashed(saveVersion);
    state->UpgradedLeadersLeaveAbilityLists =
        save_versions::UpgradedLeaderLeavesAbilityList(saveVersion);
    state->HashesTurn = save_versions::TurnSeatAndPhaseAreHashed(saveVersion);
    state->EasyLevelKeepsBuying = save_versions::EasyLevelKeepsBuying(saveVersion);
    state->LookaheadLevelsKeepBuying = save_versions::LookaheadLevelsKeepBuying(saveVersion);
    state->KeepBuyingInTheGameOnly = save_versions::KeepBuyingInTheGameOnly(saveVersion);
    state->WiderDeadPosition =
        save_versions::WiderDeadPosition(saveVersion);
    return state;
}

}  // namespace kt
