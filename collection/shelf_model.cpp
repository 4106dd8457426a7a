/*
 * Models one shelf: the stored cards, the row shown from them, and the filter state that decides
 * how a button press is answered. An Init method fills both lists and sets up the bar. Press then
 * either rebuilds the row itself or returns an Outcome telling the owner what to do next: for a
 * flip, the flip method and then FinishFlip, since presses are ignored in between; for a phone
 * level switch, Refresh. Names, levels and flipped sides are reached through the Indices pointer,
 * which must be set before a row is sorted.
 */
#include "collection/shelf_model.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/tarn_card.h"

namespace kt {

namespace {
FilterLevel LevelOfButton(FilterButton b) {
    switch (b) {
        case FilterButton::All: return FilterLevel::All;
        case FilterButton::Level1: return FilterLevel::Level1;
        case FilterButton::Level2: return FilterLevel::Level2;
        case FilterButton::Level3: return FilterLevel::Level3;
    }
    return FilterLevel::All;
}

// Names compare as a reader expects: letters without regard to case, then as written.
bool NameLess(const std::string& a, const std::string& b) {
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char can hold for non-ASCII bytes.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return lower(x) < lower(y); });
    if (less) return true;
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [&](char x, char y) { return lower(x) < lower(y); });
    // "apple" and "Apple" tie in both comparisons, so a < b decides and "Apple" comes first. The
    // greater test keeps the order consistent: "apple" is less than "Banana" above, and without
    // the test "Banana" would also be less than "apple" by its capital, which breaks the strict
    // ordering std::stable_sort needs.
    return !greater && a < b;
}

template <class Ref>
std::vector<ShelfCard> AsCards(const std::vector<Ref>& refs) {
    return std::vector<ShelfCard>(refs.begin(), refs.end());
}
}  // namespace

void ShelfModel::Reset() {
    // A levelled phone shelf cannot show All (Press throws for it), so it starts on Level1.
    _state = _phone ? FilterLevel::Level1 : FilterLevel::All;
    _glow = _state;
}

std::string ShelfModel::NameOf(const ShelfCard& card) const {
    const CardIndices& ix = *_src.Indices;
    const TextLookup& text = _src.Text;
    const auto localised = [&](const auto& data) { return text ? data.LocalisedName(text) : data.Name; };
    if (const auto* a = std::get_if<AdvancementRef>(&card)) return localised(a->GetAdvancement(ix.Advancements).Data());
    if (const auto* t = std::get_if<TarnCardRef>(&card)) return localised(t->GetTarnCard(ix.TarnCards).Data());
    if (const auto* m = std::get_if<AmuletRef>(&card)) return localised(m->GetAmulet(ix.Amulets).Data());
    const Card& c = std::get<CardRef>(card).GetCard(ix.Cards);
    // A card without advancements gets an empty name, which sorts before every non-empty one.
    if (c.AdvancementRefs().empty()) return {};
    return localised(c.AdvancementRefs()[0].GetAdvancement(ix.Advancements).Data());
}

int32_t ShelfModel::LevelOf(const ShelfCard& card) const {
    const CardIndices& ix = *_src.Indices;
    if (const auto* a = std::get_if<AdvancementRef>(&card)) return a->GetAdvancement(ix.Advancements).Data().Level;
    if (const auto* t = std::get_if<TarnCardRef>(&card)) return t->GetTarnCard(ix.TarnCards).Data().Level;
    // Player cards and amulets count as level 0, so among themselves a level sort is decided by
    // name alone.
    return 0;
}

int32_t ShelfModel::CostOf(const ShelfCard& card) const {
    if (const auto* a = std::get_if<AdvancementRef>(&card)) return a->GetAdvancement(_src.Indices->Advancements).Data().Cost;
    return 0;
}

void ShelfModel::SortByLevelThenName() {
    std::stable_sort(_row.begin(), _row.end(), [&](const ShelfCard& a, const ShelfCard& b) {
        const int32_t la = LevelOf(a), lb = LevelOf(b);
        if (la != lb) return la < lb;
        return NameLess(NameOf(a), NameOf(b));
    });
}

void ShelfModel::SortByCostThenLevel() {
    std::stable_sort(_row.begin(), _row.end(), [&](const ShelfCard& a, const ShelfCard& b) {
        const int32_t ca = CostOf(a), cb = CostOf(b);
        if (ca != cb) return ca < cb;
        return LevelOf(a) < LevelOf(b);
    });
}

void ShelfModel::SortByName() {
    std::stable_sort(_row.begin(), _row.end(), [&](const ShelfCard& a, const ShelfCard& b) { return NameLess(NameOf(a), NameOf(b)); });
}

void ShelfModel::InitLevelled(ShelfType kind, std::vector<ShelfCard> cards, bool level3) {
    _kind = kind;
    // Only _row is sorted below; _stored keeps the given order, and Press refilters from it.
    _stored = _row = std::move(cards);
    SortByLevelThenName();
    _bar.Visible = true;
    _bar.Level2 = true;
    _bar.Level3 = level3;
    _bar.AllCards = !_phone;
    _bar.Pips = true;
    _bar.FlipArrow = false;
    Reset();
}

void ShelfModel::InitAdvancements(std::vector<AdvancementRef> refs) { InitLevelled(ShelfType::Advancements, AsCards(refs), true); }

void ShelfModel::InitTarns(std::vector<TarnCardRef> refs) { InitLevelled(ShelfType::Tarns, AsCards(refs), false); }

void ShelfModel::InitPlayerDeck(std::vector<CardRef> refs) {
    _kind = ShelfType::PlayerDeck;
    // No sort follows, so a player deck is shown in the order it was given.
    _stored = _row = AsCards(refs);
    _bar.Visible = false;
    _bar.LeftPadding = _phone ? 80 : 20;
}

void ShelfModel::InitLeaders(std::vector<CardRef> refs) {
    _kind = ShelfType::Leaders;
    _stored = _row = AsCards(refs);
    SortByName();
    _bar = Bar{};
    _bar.Level2 = _bar.Level3 = _bar.AllCards = false;
    _bar.Pips = false;
    _bar.FlipArrow = true;
    _bar.LeftPadding = _phone ? 200 : 90;
    // The constructor's Reset left a phone shelf on Level1, the level its flip button sends, so
    // the first press would be ignored as already active. All lets it through.
    if (_phone) _state = FilterLevel::All;
}

void ShelfModel::InitAmulets(std::vector<AmuletRef> refs) {
    _kind = ShelfType::Amulets;
    _stored = _row = AsCards(refs);
    SortByName();
    _bar = Bar{};
    _bar.Level2 = _bar.Level3 = _bar.AllCards = false;
    _bar.Pips = false;
    _bar.FlipArrow = true;
    _bar.LeftPadding = _phone ? 150 : 90;
    _bar.Spacing = _phone ? 60 : 0;
    if (_phone) _state = FilterLevel::All;
}

ShelfModel::Outcome ShelfModel::Press(FilterButton button) {
    const FilterLevel level = LevelOfButton(button);
    // A flip under way finishes before the flip button is heard again.
    if (_state == level || _state == FilterLevel::Transitioning) return Outcome::Ignored;
    // Thrown before any field is written, so state, glow and requested level keep their values.
    if (_phone && level == FilterLevel::All)
        throw std::out_of_range("level: bad level selection; shelftype was " + std::string(ShelfTypeName(_kind)));
    _state = level;
    _glow = level;
    _requested = level;
    switch (_kind) {
        case ShelfType::Advancements:
        case ShelfType::Tarns: {
            if (_phone) {
                if (_kind == ShelfType::Tarns && level == FilterLevel::Level3) return Outcome::Nothing;
                return Outcome::SwitchLevel;
            }
            // Rebuilt from _stored and not from the current row, so cards hidden by the last
            // filter can return. The cast below relies on Level1 to Level3 having the values 1 to
            // 3.
            _row.clear();
            for (const ShelfCard& c : _stored)
                if (level == FilterLevel::All || LevelOf(c) == static_cast<int32_t>(level)) _row.push_back(c);
            // A refilter puts Advancements by cost, then level, not in the level and name order
            // they start with; full ties keep their stored order.
            if (_kind == ShelfType::Advancements)
                SortByCostThenLevel();
            else
                SortByLevelThenName();
            return Outcome::Refiltered;
        }
        case ShelfType::Leaders:
        case ShelfType::Amulets:
            if (_phone && level != FilterLevel::Level1) return Outcome::Nothing;
            // Replaces the level stored above, so further presses are ignored until FinishFlip.
            _state = FilterLevel::Transitioning;
            return _kind == ShelfType::Leaders ? Outcome::FlipLeaders : Outcome::FlipAmulets;
        case ShelfType::PlayerDeck: return Outcome::Nothing;
    }
    throw std::out_of_range("shelf kind out of range");
}

std::vector<CardRef> ShelfModel::FlipLeaders() {
    const bool toUpgraded = !_bar.ArrowFlipped;
    _bar.ArrowFlipped = toUpgraded;
    _state = FilterLevel::Transitioning;
    std::vector<CardRef> changed;
    CardIndices& ix = *_src.Indices;
    for (const ShelfCard& c : _row) {
        // std::get throws std::bad_variant_access for any other kind of card, so this may run only
        // while the row holds CardRef items.
        const CardRef ref = std::get<CardRef>(c);
        const Card& card = ref.GetCard(ix.Cards);
        if (card.AdvancementRefs().empty()) continue;
        Advancement& leader = card.AdvancementRefs()[0].GetAdvancement(ix.Advancements);
        if (!leader.IsLeader() || leader.Upgraded() == toUpgraded) continue;
        leader.SetUpgraded(toUpgraded);
        leader.Active = true;
        changed.push_back(ref);
    }
    return changed;
}

std::vector<AmuletRef> ShelfModel::FlipAmulets() {
    // Chosen before the arrow turns: the first flip, with ArrowFlipped false, aims at Active, the
    // next one at Used.
    const Amulet::AmuletState target = _bar.ArrowFlipped ? Amulet::AmuletState::Used : Amulet::AmuletState::Active;
    _bar.ArrowFlipped = !_bar.ArrowFlipped;
    _state = FilterLevel::Transitioning;
    std::vector<AmuletRef> changed;
    for (const ShelfCard& c : _row) {
        const AmuletRef ref = std::get<AmuletRef>(c);
        Amulet& amulet = ref.GetAmulet(_src.Indices->Amulets);
        if (amulet.State == target) continue;
        amulet.State = target;
        changed.push_back(ref);
    }
    return changed;
}

void ShelfModel::FinishFlip() {
    // Level2 serves as the resting state: the flip button sends Level1, which differs from it, so
    // the next press gets through. Outside a flip the call changes nothing.
    if (_state == FilterLevel::Transitioning) _state = FilterLevel::Level2;
}

void ShelfModel::Refresh(std::vector<ShelfCard> cards) {
    _row = std::move(cards);
    // The new row is ordered by level and name for Advancements too, unlike a desktop refilter.
    SortByLevelThenName();
}

}  // namespace kt
