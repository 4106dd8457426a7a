/*
 * Turns a set's identifier into the lists its browser shelves show. A constant table names each
 * set's bundle and asset, BrowserRepositories::Prepare reads and keeps the catalogue found there,
 * and a BrowserCardSet built on that catalogue runs the rules' factories over it. The cards land
 * in the card set's own indices and the lists carry only references, so a list must be resolved
 * through those indices, and before Free. ShelfLists::Shelves then picks the shelves from which
 * lists are filled.
 */
#include "collection/browser_cards.h"

#include <algorithm>
#include <array>

#include "rules/game_state_factory.h"

namespace kt {

namespace {
// The three flags are StartingDeck, Leaders and Amulets, in that order, and they gate the Make
// functions below. Starwick has none of them, so it never gets more than the Advancement and Tarn
// card shelves.
constexpr std::array<BrowserSource, 4> kSources{{
    {DLCs::None, "cards", "BaseGameBrowserRepository", true, false, false},
    {DLCs::Starwick, "starwick", "StarwickBrowserRepository", false, false, false},
    {DLCs::Briarmoor, "briarmoor", "BriarmoorBrowserRepository", false, true, false},
    {DLCs::Skyloom, "skyloom", "SkyloomBrowserRepository", false, true, true},
}};

std::string SetLabel(DLCs dlc) { return dlc == DLCs::None ? std::string(kBaseGameName) : std::string(DLCName(dlc)); }
}  // namespace

const BrowserSource& BrowserSourceOf(DLCs dlc) {
    for (const BrowserSource& s : kSources)
        if (s.Set == dlc) return s;
    throw std::out_of_range("the deck browser shows the base game, Starwick, Briarmoor and Skyloom, not set " +
                            std::to_string(static_cast<int32_t>(dlc)));
}

// A set outside the table throws before anything is read. A failed attempt keeps nothing, so the
// next call reads the bundle again; _reads goes up before the read and therefore counts failed
// attempts too.
std::shared_ptr<const ComponentRepository> BrowserRepositories::Prepare(DLCs dlc) {
    const BrowserSource& source = BrowserSourceOf(dlc);
    const std::string what = "the cards of " + SetLabel(dlc);
    if (dlc == DLCs::None && _base) return _base;
    auto found = _loaded.find(dlc);
    if (dlc != DLCs::None && found != _loaded.end())
        return ComponentRepository().AddExpansion(*found->second, true, true);

    std::shared_ptr<const CardBundle> bundle;
    ++_reads;
    try {
        // An empty reader function yields null and ends in the same "missing" error as a reader
        // that returns null.
        bundle = _read ? _read(source.Bundle) : nullptr;
    } catch (const std::exception& e) {
        throw BrowserLoadError(what + " could not be read: " + e.what());
    }
    if (!bundle) throw BrowserLoadError(what + " could not be read: the bundle \"" + std::string(source.Bundle) + "\" is missing");
    // Looking the asset up by name first lets the error say which asset the bundle lacks.
    const std::vector<std::string> names = bundle->RepositoryNames();
    if (std::find(names.begin(), names.end(), source.Asset) == names.end())
        throw BrowserLoadError(what + " could not be read: the bundle \"" + std::string(source.Bundle) + "\" has no " +
                               source.Asset);
    // The bare "no catalogue" errors thrown inside this block are caught at its end and thrown
    // again with the set's label in front.
    try {
        if (dlc == DLCs::None) {
            _base = bundle->Repository(source.Asset);
            if (!_base) throw BrowserLoadError("no catalogue");
            return _base;
        }
        std::shared_ptr<const BasicComponentRepository> repo = bundle->BasicRepository(source.Asset);
        if (!repo) throw BrowserLoadError("no catalogue");
        // Kept only after the null check, since a stored null would be dereferenced by the next
        // call's merge.
        _loaded[dlc] = repo;
        return ComponentRepository().AddExpansion(*repo, true, true);
    } catch (const std::exception& e) {
        throw BrowserLoadError(what + " could not be read: " + e.what());
    }
}

std::string_view ShelfTypeName(ShelfType type) {
    switch (type) {
        case ShelfType::Advancements: return "Advancements";
        case ShelfType::Tarns: return "Tarns";
        case ShelfType::Leaders: return "Leaders";
        case ShelfType::PlayerDeck: return "PlayerDeck";
        case ShelfType::Amulets: return "Amulets";
    }
    // Reached only by a value outside the enum; ShelfTitleKey then returns its bare prefix.
    return "";
}

std::string ShelfTitleKey(ShelfType type) { return "ui_deck_browser_shelf_type_" + std::string(ShelfTypeName(type)); }

// The order is written out here and is not the enum's numeric one: PlayerDeck (3) comes before
// Leaders (2).
std::vector<ShelfType> ShelfLists::Shelves() const {
    std::vector<ShelfType> out{ShelfType::Advancements, ShelfType::Tarns};
    if (!StartingDeck.empty()) out.push_back(ShelfType::PlayerDeck);
    if (!Leaders.empty()) out.push_back(ShelfType::Leaders);
    if (!Amulets.empty()) out.push_back(ShelfType::Amulets);
    return out;
}

// Names A, B, A give the first and second references. The names are held as pointers into the
// cards' data, which works because nothing is added to the index during the loop. Dropped
// duplicates stay in the index until it is freed.
std::vector<TarnCardRef> OnePerName(const std::vector<TarnCardRef>& cards, const TarnCardIndex& index) {
    std::vector<TarnCardRef> out;
    std::vector<const std::string*> names;
    for (TarnCardRef ref : cards) {
        const std::string& name = ref.GetTarnCard(index).Data().ObjectName;
        if (std::none_of(names.begin(), names.end(), [&](const std::string* n) { return *n == name; })) {
            names.push_back(&name);
            out.push_back(ref);
        }
    }
    return out;
}

BrowserCardSet::BrowserCardSet(DLCs dlc, std::shared_ptr<const ComponentRepository> repository)
    : _dlc(dlc), _repository(std::move(repository)) {
    // Called only for its std::out_of_range; the result is not needed.
    BrowserSourceOf(dlc);
    if (!_repository) throw BrowserLoadError("the deck browser was given no catalogue");
}

BrowserCardSet::~BrowserCardSet() { Free(); }

// May be called repeatedly: the flag turns the destructor's call into a no-op after an explicit
// Free.
void BrowserCardSet::Free() {
    if (_freed) return;
    _freed = true;
    _indices.Free();
}

std::vector<AdvancementRef> BrowserCardSet::AdvancementsOfLevel(int32_t level) {
    AdvancementFactory factory(*_repository, _indices.Advancements);
    std::vector<AdvancementRef> out;
    if (level == 1) out = factory.CreateFertileSoils();
    std::vector<AdvancementRef> more = factory.CreateForLevel(level);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Names are filtered within this level only, so a name found on both levels appears in each
// level's list, whereas LoadAll shows it once.
std::vector<TarnCardRef> BrowserCardSet::TarnsOfLevel(int32_t level) {
    TarnCardFactory factory(*_repository, _indices.TarnCards);
    return OnePerName(factory.CreateForLevel(level), _indices.TarnCards);
}

std::vector<CardRef> BrowserCardSet::MakeStartingDeck() {
    if (!BrowserSourceOf(_dlc).StartingDeck) return {};
    PlayerHandsFactory hands(*_repository, _indices.Advancements, _indices.Cards);
    return hands.CreatePlayerDeck(1, {0}).front();
}

// Wraps each leader in a new card of its own, because the shelf lists cards rather than
// Advancements. A set without the flag, or a catalogue without leader data, gives an empty list
// and so no shelf.
std::vector<CardRef> BrowserCardSet::MakeLeaderCards() {
    std::vector<CardRef> out;
    if (!BrowserSourceOf(_dlc).Leaders || !_repository->LeaderStartUpgradedPairs) return out;
    LeaderFactory leaders(*_repository, _indices.Advancements);
    for (LeaderRef ref : leaders.CreateFromData(*_repository->LeaderStartUpgradedPairs)) {
        Advancement& leader = ref.GetAdvancement(_indices.Advancements);
        leader.Active = true;
        Card card = Card::Create(_indices.Cards.GetNextId(), 0);
        card.AddAdvancement(ref, _indices.Advancements);
        // The reference must be taken before the next line moves the card away.
        out.push_back(CardRef(card));
        _indices.Cards.Add(std::move(card));
    }
    return out;
}

std::vector<AmuletRef> BrowserCardSet::MakeAmulets() {
    if (!BrowserSourceOf(_dlc).Amulets || !_repository->Amulets) return {};
    AmuletFactory amulets(*_repository, _indices.Amulets);
    return amulets.CreateFromData(*_repository->Amulets);
}

ShelfLists BrowserCardSet::LoadAll() {
    ShelfLists lists;
    for (int32_t level = 1; level <= 3; ++level) {
        std::vector<AdvancementRef> l = AdvancementsOfLevel(level);
        lists.Advancements.insert(lists.Advancements.end(), l.begin(), l.end());
    }
    // Both levels are joined before filtering, level 1 first, so a name they share keeps its level
    // 1 card.
    TarnCardFactory tarns(*_repository, _indices.TarnCards);
    std::vector<TarnCardRef> all = tarns.CreateForLevel(1);
    std::vector<TarnCardRef> second = tarns.CreateForLevel(2);
    all.insert(all.end(), second.begin(), second.end());
    lists.Tarns = OnePerName(all, _indices.TarnCards);
    lists.StartingDeck = MakeStartingDeck();
    lists.Leaders = MakeLeaderCards();
    lists.Amulets = MakeAmulets();
    return lists;
}

ShelfLists BrowserCardSet::LoadFirstLevels() {
    ShelfLists lists;
    lists.Advancements = AdvancementsOfLevel(1);
    lists.Tarns = TarnsOfLevel(1);
    lists.StartingDeck = MakeStartingDeck();
    lists.Leaders = MakeLeaderCards();
    lists.Amulets = MakeAmulets();
    return lists;
}

}  // namespace kt
