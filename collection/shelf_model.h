#pragma once
// One shelf of the deck browser: its kind, the cards it was given, the level filter with its
// state and glows, the order of its row, and the leader and amulet flips. The desktop shelf
// filters the cards it holds; the phone shelf asks the browser for the cards of a level instead.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "collection/browser_cards.h"

namespace kt {

enum class FilterLevel : int32_t { All = 0, Level1 = 1, Level2 = 2, Level3 = 3, Transitioning = 4 };

enum class FilterButton { All, Level1, Level2, Level3 };

// One card of a shelf's row.
using ShelfCard = std::variant<AdvancementRef, TarnCardRef, CardRef, AmuletRef>;

class ShelfModel {
public:
    // The browser's indices and the card names the rows sort by.
    struct Sources {
        CardIndices* Indices = nullptr;
        TextLookup Text;
    };
    ShelfModel(Sources sources, bool phone) : _src(std::move(sources)), _phone(phone) { Reset(); }

    void InitAdvancements(std::vector<AdvancementRef> refs);
    void InitTarns(std::vector<TarnCardRef> refs);
    void InitPlayerDeck(std::vector<CardRef> refs);
    void InitLeaders(std::vector<CardRef> refs);
    void InitAmulets(std::vector<AmuletRef> refs);

    // What a filter button press asks of the shelf's owner.
    enum class Outcome {
        Ignored,      // the state is already that level: not even the click sound
        Refiltered,   // the row was rebuilt from the shelf's cards (desktop)
        FlipLeaders,  // run FlipLeaders, animate the changed cards, then FinishFlip
        FlipAmulets,  // the same with FlipAmulets
        SwitchLevel,  // phone: ask the browser for the cards of RequestedLevel, then Refresh
        Nothing,      // the click only (a starting deck has no filter)
    };
    Outcome Press(FilterButton button);
    FilterLevel RequestedLevel() const { return _requested; }

    // Leaders: the arrow turns; every leader not yet on the target side is switched (and kept
    // active). The cards whose side changed, in row order. Amulets: the same for Used/Active.
    std::vector<CardRef> FlipLeaders();
    std::vector<AmuletRef> FlipAmulets();
    // The flip's animations ended: the next press of the flip button is heard.
    void FinishFlip();
    // Phone: the row becomes these cards (the shelf's stored cards are not changed).
    void Refresh(std::vector<ShelfCard> cards);

    ShelfType Kind() const { return _kind; }
    FilterLevel State() const { return _state; }
    const std::vector<ShelfCard>& Row() const { return _row; }
    const std::vector<ShelfCard>& Stored() const { return _stored; }
    bool Phone() const { return _phone; }
    std::string TitleKey() const { return ShelfTitleKey(_kind); }

    // The filter bar.
    struct Bar {
        bool Visible = true;
        bool Level2 = true, Level3 = true, AllCards = true;
        bool Pips = true;
        bool FlipArrow = false;
        bool ArrowFlipped = false;  // the arrow's scale is (-1, -1)
        int LeftPadding = 0;        // 0: the template's
        std::optional<int> Spacing;
    };
    const Bar& FilterBar() const { return _bar; }
    // The lit glow: All, Level1, Level2 or Level3.
    FilterLevel Glow() const { return _glow; }

    // The localised name a card sorts by.
    std::string NameOf(const ShelfCard& card) const;
    int32_t LevelOf(const ShelfCard& card) const;
    int32_t CostOf(const ShelfCard& card) const;

private:
    void Reset();
    void InitLevelled(ShelfType kind, std::vector<ShelfCard> cards, bool level3);
    void SortByLevelThenName();
    void SortByCostThenLevel();
    void SortByName();
    Sources _src;
    bool _phone;
    ShelfType _kind = ShelfType::Advancements;
    FilterLevel _state = FilterLevel::All;
    FilterLevel _requested = FilterLevel::All;
    FilterLevel _glow = FilterLevel::All;
    std::vector<ShelfCard> _stored, _row;
    Bar _bar;
};

}  // namespace kt
