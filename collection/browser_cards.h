#pragma once
// The deck browser's cards: each set's browser catalogue, read once from its bundle and kept,
// and the cards of one set made from it into indices of the browser's own (never a game's).
// Each preparation makes new indices; Free hands every card back, so a browser closed and
// opened again holds no more than one set's cards.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "collection/products.h"
#include "engine/errors.h"
#include "rules/card_data.h"
#include "rules/card_loader.h"
#include "rules/card_refs.h"
#include "rules/indices.h"
#include "rules/rules_fwd.h"

namespace kt {

// A set's browser catalogue could not be read (no bundle, no such asset, damaged data).
class BrowserLoadError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// Where each set's browser catalogue comes from.
struct BrowserSource {
    DLCs Set;
    const char* Bundle;  // "cards", "starwick", ...
    const char* Asset;   // "BaseGameBrowserRepository", ...
    bool StartingDeck, Leaders, Amulets;
};
// The four sets the browser shows; std::out_of_range for any other value.
const BrowserSource& BrowserSourceOf(DLCs dlc);

// The browser catalogues, each read once and kept. An expansion's is merged over a blank base
// catalogue at every preparation (a new catalogue each time).
class BrowserRepositories {
public:
    // Reads one bundle's card data; throws (any error) or returns null when it cannot.
    using BundleReader = std::function<std::shared_ptr<const CardBundle>(const std::string& bundle)>;
    explicit BrowserRepositories(BundleReader read) : _read(std::move(read)) {}

    // The catalogue to make the set's cards from. BrowserLoadError naming the set and the cause
    // when it cannot be read; std::out_of_range for a set the browser does not show.
    std::shared_ptr<const ComponentRepository> Prepare(DLCs dlc);
    // How many times a bundle was read (each set's once).
    int Reads() const { return _reads; }

private:
    BundleReader _read;
    std::map<DLCs, std::shared_ptr<const BasicComponentRepository>> _loaded;
    std::shared_ptr<const ComponentRepository> _base;
    int _reads = 0;
};

enum class ShelfType : int32_t { Advancements = 0, Tarns = 1, Leaders = 2, PlayerDeck = 3, Amulets = 4 };
std::string_view ShelfTypeName(ShelfType type);
// "ui_deck_browser_shelf_type_" + the name.
std::string ShelfTitleKey(ShelfType type);

// The reference lists of one load, and the shelves they make, in their fixed order.
struct ShelfLists {
    std::vector<AdvancementRef> Advancements;
    std::vector<TarnCardRef> Tarns;
    std::vector<CardRef> StartingDeck;
    std::vector<CardRef> Leaders;  // cards carrying one leader each
    std::vector<AmuletRef> Amulets;
    // Advancements, Tarn cards, then the starting deck or the leaders, then the amulets; a
    // list that is empty makes no shelf (the first two always do).
    std::vector<ShelfType> Shelves() const;
};

// The cards of one set, made from its catalogue into the browser's own indices.
class BrowserCardSet {
public:
    BrowserCardSet(DLCs dlc, std::shared_ptr<const ComponentRepository> repository);
    BrowserCardSet(const BrowserCardSet&) = delete;
    BrowserCardSet& operator=(const BrowserCardSet&) = delete;
    ~BrowserCardSet();

    // Every card of the set: the fertile soils and the Advancements of levels 1 to 3 (one per
    // copy the catalogue counts), the Tarn cards of levels 1 and 2 one per name, the starting
    // deck (base game), the leaders (Briarmoor, Skyloom) and the amulets (Skyloom).
    ShelfLists LoadAll();
    // The phone's load: the Advancement and Tarn card shelves hold only their first level.
    ShelfLists LoadFirstLevels();
    // The cards of one level, made on demand: level 1 of the Advancements brings the fertile
    // soils first. BadLevelError outside 1 to 3 (Advancements) or 1 to 2 (Tarn cards).
    std::vector<AdvancementRef> AdvancementsOfLevel(int32_t level);
    std::vector<TarnCardRef> TarnsOfLevel(int32_t level);

    DLCs Set() const { return _dlc; }
    const ComponentRepository& Repository() const { return *_repository; }
    CardIndices& Indices() { return _indices; }
    const CardIndices& Indices() const { return _indices; }
    // Hands every card back to its pool; the set must not be used afterwards.
    void Free();
    bool Freed() const { return _freed; }

private:
    std::vector<CardRef> MakeLeaderCards();
    std::vector<AmuletRef> MakeAmulets();
    std::vector<CardRef> MakeStartingDeck();
    DLCs _dlc;
    std::shared_ptr<const ComponentRepository> _repository;
    CardIndices _indices;
    bool _freed = false;
};

// One Tarn card per data name, in order (the first of each name).
std::vector<TarnCardRef> OnePerName(const std::vector<TarnCardRef>& cards, const TarnCardIndex& index);

}  // namespace kt
