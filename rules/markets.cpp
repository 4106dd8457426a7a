/*
 * Runs the two shared markets from the first deal through taking, returning and refilling cards to
 * copying and hashing. Each row holds a pointer to a pile that is a member of the same market, so
 * the moves end in BindRows and the copies build new rows over their own piles. Refilling goes
 * from the lowest row up, and a lower row may use up cards of a higher pile before that pile's own
 * row is served. Commons also needs SetIndex before it can return a card or count the Fertile
 * Soils it holds; a clone starts without an index.
 */
#include "rules/markets.h"

#include <algorithm>
#include <limits>

#include "rules/indices.h"
#include "rules/rules_extensions.h"

namespace kt {

namespace {

// "Fertile Soil": the design kept outside the rows.
constexpr std::string_view kFertileSoilName = "Fertile Soil";

// Gives false and leaves the row as it was when it is full, so callers can try row after row. With
// slots 5, empty, 9 the card lands in position 1.
template <class Row>
bool ReturnToFirstHole(Row& row, const typename Row::Slot& card) {
    const int32_t hole = row.FirstEmptySlot();
    if (hole < 0) return false;
    row.Slots[static_cast<std::size_t>(hole)] = card;
    return true;
}

// Empty slots are passed to f too, so f must accept a slot without a value. The search stops at
// the first match.
template <class Row, class F>
bool AnySlot(const Row& row, F&& f) {
    for (const auto& s : row.Slots)
        if (f(s)) return true;
    return false;
}

}  // namespace

// --- Commons ----------------------------------------------------------------------------------

Commons::Commons()
    : Level1Advancements(3, Level1Deck), Level2Advancements(3, Level2Deck),
      Level3Advancements(3, Level3Deck) {}

// The rows stay default-built in the initializer list, since building a row over a pile already
// takes cards from it. They are dealt in the body, after the shuffles.
Commons::Commons(kt::Deck<AdvancementRef> level1Deck, kt::Deck<AdvancementRef> level2Deck,
                 kt::Deck<AdvancementRef> level3Deck, std::vector<AdvancementRef> fertileSoils,
                 AnvilRandom& urand)
    : Level1Deck(std::move(level1Deck)),
      Level2Deck(std::move(level2Deck)),
      Level3Deck(std::move(level3Deck)),
      FertileSoils(std::move(fertileSoils)) {
    // The three shuffles draw from the same generator, so changing their order changes every later
    // pile for a given seed. Dealing draws no numbers.
    Level1Deck.Shuffle(urand);
    Level2Deck.Shuffle(urand);
    Level3Deck.Shuffle(urand);
    // Takes from the front of the pile: a pile of 2 cards fills slots 0 and 1 and leaves slot 2
    // empty.
    Level1Advancements = Row(3, Level1Deck);
    Level2Advancements = Row(3, Level2Deck);
    Level3Advancements = Row(3, Level3Deck);
}

// Nothing is shuffled or drawn here. The piles are declared before the rows, so they are in place
// when the rows take their addresses.
Commons::Commons(kt::Deck<AdvancementRef> level1Deck, kt::Deck<AdvancementRef> level2Deck,
                 kt::Deck<AdvancementRef> level3Deck, std::vector<Slot> level1Advancements,
                 std::vector<Slot> level2Advancements, std::vector<Slot> level3Advancements,
                 std::vector<AdvancementRef> fertileSoils)
    : Level1Deck(std::move(level1Deck)),
      Level2Deck(std::move(level2Deck)),
      Level3Deck(std::move(level3Deck)),
      Level1Advancements(3, Level1Deck, std::move(level1Advancements)),
      Level2Advancements(3, Level2Deck, std::move(level2Advancements)),
      Level3Advancements(3, Level3Deck, std::move(level3Advancements)),
      FertileSoils(std::move(fertileSoils)) {}

Commons::Commons(Commons&& o) noexcept
    : Level1Deck(std::move(o.Level1Deck)),
      Level2Deck(std::move(o.Level2Deck)),
      Level3Deck(std::move(o.Level3Deck)),
      Level1Advancements(std::move(o.Level1Advancements)),
      Level2Advancements(std::move(o.Level2Advancements)),
      Level3Advancements(std::move(o.Level3Advancements)),
      FertileSoils(std::move(o.FertileSoils)),
      _index(o._index),
      _replenished(std::move(o._replenished)) {
    // The moved rows still point at the piles of o. Without this, a refill here would draw from
    // the other market.
    BindRows();
}

Commons& Commons::operator=(Commons&& o) noexcept {
    if (this != &o) {
        Level1Deck = std::move(o.Level1Deck);
        Level2Deck = std::move(o.Level2Deck);
        Level3Deck = std::move(o.Level3Deck);
        Level1Advancements = std::move(o.Level1Advancements);
        Level2Advancements = std::move(o.Level2Advancements);
        Level3Advancements = std::move(o.Level3Advancements);
        FertileSoils = std::move(o.FertileSoils);
        _index = o._index;
        _replenished = std::move(o._replenished);
        BindRows();
    }
    return *this;
}

void Commons::BindRows() {
    Level1Advancements.Deck = &Level1Deck;
    Level2Advancements.Deck = &Level2Deck;
    Level3Advancements.Deck = &Level3Deck;
}

// Guards the calls that must look at the Advancement itself. A default-built, newly dealt or
// cloned market throws here until SetIndex is called.
const AdvancementIndex& Commons::RequireIndex() const {
    if (!_index) throw std::logic_error("Commons: the market has no Advancement index (SetIndex)");
    return *_index;
}

Commons::Row& Commons::RowOfLevel(int32_t level) {
    switch (level) {
        case 1: return Level1Advancements;
        case 2: return Level2Advancements;
        case 3: return Level3Advancements;
        default: throw std::out_of_range("Commons: no row of level " + std::to_string(level));
    }
}

// The result names the row, not the card's own level: a level 2 card that had filled a hole in row
// 1 gives 1. Rows are searched before the Fertile Soils.
int32_t Commons::Take(AdvancementRef adv) {
    if (Level1Advancements.Contains(adv)) {
        Level1Advancements.Take(adv);
        return 1;
    }
    if (Level2Advancements.Contains(adv)) {
        Level2Advancements.Take(adv);
        return 2;
    }
    if (Level3Advancements.Contains(adv)) {
        Level3Advancements.Take(adv);
        return 3;
    }
    const int32_t at = GameEnumerableExtensions::IndexOf(FertileSoils, adv.Key());
    if (at < 0)
        throw MarketCardError("Commons.Take: " + adv.ToString() +
                              " is in no row and not among the Fertile Soils");
    FertileSoils.erase(FertileSoils.begin() + at);
    return 0;
}

bool Commons::Return(AdvancementRef adv) {
    // The name decides where the card goes, so the index is needed for every returned card, not
    // just for Fertile Soils.
    if (adv.GetAdvancement(RequireIndex()).Data().Name == kFertileSoilName) {
        FertileSoils.push_back(adv);
        return true;
    }
    // The chain stops at the first row that accepts the card. With row 1 full and a hole in row 2,
    // the card goes to row 2 and row 3 is not tried.
    if (!ReturnToFirstHole(Level1Advancements, adv) && !ReturnToFirstHole(Level2Advancements, adv))
        ReturnToFirstHole(Level3Advancements, adv);
    return false;
}

const std::vector<AdvancementRef>& Commons::Replenish(int32_t lv1max, int32_t lv2max,
                                                      int32_t lv3max) {
    _replenished.clear();
    // Chosen once, before row 1 draws. If the level 1 pile is empty, row 1 has two holes and the
    // level 2 pile has one card, the first hole gets that card and the second stays empty in this
    // call, even when level 3 has cards.
    kt::Deck<AdvancementRef>* fallback = Level2Deck.Count() > 0 ? &Level2Deck : &Level3Deck;
    for (AdvancementRef a : Level1Advancements.Replenish(lv1max, fallback)) _replenished.push_back(a);
    for (AdvancementRef a : Level2Advancements.Replenish(lv2max, &Level3Deck)) _replenished.push_back(a);
    for (AdvancementRef a : Level3Advancements.Replenish(lv3max, nullptr)) _replenished.push_back(a);
    return _replenished;
}

// The piles are not looked at: a market with empty rows and no Fertile Soils is empty even if
// cards remain in a pile.
bool Commons::IsEmpty() const {
    const auto occupied = [](const Slot& s) { return s.has_value(); };
    return FertileSoils.empty() && !AnySlot(Level1Advancements, occupied) &&
           !AnySlot(Level2Advancements, occupied) && !AnySlot(Level3Advancements, occupied);
}

int32_t Commons::FertileSoilCount(eSlot slot) const {
    const AdvancementIndex& index = RequireIndex();
    int32_t n = 0;
    for (AdvancementRef a : FertileSoils)
        if (a.GetAdvancement(index).Slot() == slot) ++n;
    return n;
}

std::vector<Commons::Slot> Commons::SelectWhere(
    const std::function<bool(const Slot&)>& selector) const {
    std::vector<Slot> out;
    for (const Row* row : {&Level1Advancements, &Level2Advancements, &Level3Advancements})
        for (const Slot& s : row->Slots)
            if (selector(s)) out.push_back(s);
    return out;
}

bool Commons::Any(const std::function<bool(const Slot&)>& predicate) const {
    return AnySlot(Level1Advancements, predicate) || AnySlot(Level2Advancements, predicate) ||
           AnySlot(Level3Advancements, predicate);
}

int32_t Commons::Sum(const std::function<int32_t(const Slot&)>& function) const {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 comes
    // back as -2147483648.
    uint32_t sum = 0;  // wraps like the integer sums of the collection helpers
    for (const Row* row : {&Level1Advancements, &Level2Advancements, &Level3Advancements})
        for (const Slot& s : row->Slots) sum += static_cast<uint32_t>(function(s));
    return static_cast<int32_t>(sum);
}

// The function is called for empty slots as well, so its value for them can win. The flag `any`
// tells a market without slots, which throws, from one whose largest value is the int32_t minimum.
int32_t Commons::Max(const std::function<int32_t(const Slot&)>& function) const {
    int32_t best = std::numeric_limits<int32_t>::min();
    bool any = false;
    for (const Row* row : {&Level1Advancements, &Level2Advancements, &Level3Advancements}) {
        if (row->Slots.empty()) continue;
        int32_t rowMax = function(row->Slots[0]);
        for (std::size_t i = 1; i < row->Slots.size(); ++i) rowMax = std::max(rowMax, function(row->Slots[i]));
        best = any ? std::max(best, rowMax) : rowMax;
        any = true;
    }
    if (!any) throw std::out_of_range("Commons.Max: the market has no slots");
    return best;
}

// Copying the slots keeps the holes where they are. The list of last replenished cards is not
// carried over.
Commons Commons::Clone() const {
    std::vector<AdvancementRef> fertileSoils = FertileSoils;
    return Commons(Level1Deck.Clone(), Level2Deck.Clone(), Level3Deck.Clone(),
                   Level1Advancements.Slots, Level2Advancements.Slots, Level3Advancements.Slots,
                   std::move(fertileSoils));
}

// Piles add just their size, so two markets that differ only in pile order hash alike.
void Commons::CalculateHash(MurmurHash3_int& hasher) const {
    Level1Deck.CalculateHash(hasher);
    Level2Deck.CalculateHash(hasher);
    Level3Deck.CalculateHash(hasher);
    Level1Advancements.CalculateHash(hasher);
    Level2Advancements.CalculateHash(hasher);
    Level3Advancements.CalculateHash(hasher);
    // Three zeros are what the counts below would give, so the hash takes in the same number of
    // values either way.
    if (FertileSoils.empty()) {
        // No index is needed to count an empty list.
        hasher.Add(0);
        hasher.Add(0);
        hasher.Add(0);
        return;
    }
    hasher.Add(FertileSoilCount(eSlot::Upper));
    hasher.Add(FertileSoilCount(eSlot::Middle));
    hasher.Add(FertileSoilCount(eSlot::Lower));
}

// --- TarnCommons ------------------------------------------------------------------------------

TarnCommons::TarnCommons() : Level1TarnCards(4, Level1Deck), Level2TarnCards(4, Level2Deck) {}

TarnCommons::TarnCommons(kt::Deck<TarnCardRef> level1Deck, kt::Deck<TarnCardRef> level2Deck,
                         AnvilRandom& urand)
    : Level1Deck(std::move(level1Deck)), Level2Deck(std::move(level2Deck)) {
    // Both piles are shuffled before either row is dealt, level 1 first, as both use the same
    // generator.
    Level1Deck.Shuffle(urand);
    Level2Deck.Shuffle(urand);
    Level1TarnCards = Row(4, Level1Deck);
    Level2TarnCards = Row(4, Level2Deck);
}

TarnCommons::TarnCommons(kt::Deck<TarnCardRef> level1Deck, kt::Deck<TarnCardRef> level2Deck,
                         std::vector<Slot> level1TarnCards, std::vector<Slot> level2TarnCards)
    : Level1Deck(std::move(level1Deck)),
      Level2Deck(std::move(level2Deck)),
      Level1TarnCards(4, Level1Deck, std::move(level1TarnCards)),
      Level2TarnCards(4, Level2Deck, std::move(level2TarnCards)) {}

TarnCommons::TarnCommons(TarnCommons&& o) noexcept
    : Level1Deck(std::move(o.Level1Deck)),
      Level2Deck(std::move(o.Level2Deck)),
      Level1TarnCards(std::move(o.Level1TarnCards)),
      Level2TarnCards(std::move(o.Level2TarnCards)),
      _replenished(std::move(o._replenished)) {
    BindRows();
}

TarnCommons& TarnCommons::operator=(TarnCommons&& o) noexcept {
    if (this != &o) {
        Level1Deck = std::move(o.Level1Deck);
        Level2Deck = std::move(o.Level2Deck);
        Level1TarnCards = std::move(o.Level1TarnCards);
        Level2TarnCards = std::move(o.Level2TarnCards);
        _replenished = std::move(o._replenished);
        BindRows();
    }
    return *this;
}

void TarnCommons::BindRows() {
    Level1TarnCards.Deck = &Level1Deck;
    Level2TarnCards.Deck = &Level2Deck;
    // Replenish writes entries 0 and 1 directly, so the list must have two. Assigning from a
    // market that was itself moved from can bring in an empty list.
    if (_replenished.size() != 2) _replenished.resize(2);
}

void TarnCommons::Take(TarnCardRef card) {
    if (Level1TarnCards.Contains(card))
        Level1TarnCards.Take(card);
    else
        Level2TarnCards.Take(card);
}

void TarnCommons::Return(TarnCardRef card) {
    if (!ReturnToFirstHole(Level1TarnCards, card)) ReturnToFirstHole(Level2TarnCards, card);
}

// Row 1 goes first and may drain the level 2 pile. With level 1 empty, two holes in each row and 3
// cards in level 2, row 1 gets two cards, row 2 gets one, and one hole remains.
const std::vector<std::vector<TarnCardRef>>& TarnCommons::Replenish() {
    _replenished[0] = Level1TarnCards.Replenish(4, &Level2Deck);
    _replenished[1] = Level2TarnCards.Replenish(4, nullptr);
    return _replenished;
}

bool TarnCommons::Any(const std::function<bool(const Slot&)>& predicate) const {
    return AnySlot(Level1TarnCards, predicate) || AnySlot(Level2TarnCards, predicate);
}

TarnCommons TarnCommons::Clone() const {
    return TarnCommons(Level1Deck.Clone(), Level2Deck.Clone(), Level1TarnCards.Slots,
                       Level2TarnCards.Slots);
}

// Row slots are hashed in position order, so the same cards in other slots feed the hasher a
// different sequence.
void TarnCommons::CalculateHash(MurmurHash3_int& hasher) const {
    Level1Deck.CalculateHash(hasher);
    Level2Deck.CalculateHash(hasher);
    Level1TarnCards.CalculateHash(hasher);
    Level2TarnCards.CalculateHash(hasher);
}

}  // namespace kt
