/*
 * Turns card references into objects, and creates, copies, releases and counts the objects the
 * indices own. A reference holds just an id, so the same reference gives a different object
 * depending on the index passed to it. Creation asks the index for its next id and hands the
 * finished object to Add, which refuses any other id. Copying a whole set goes through
 * CardIndices::Clone, because copied cards are made against Advancements that are already copied.
 */
#include "rules/indices.h"

namespace kt {

// --- references -------------------------------------------------------------------------------

CardRef::CardRef(const Card& card) : TypedCardRef(card.ID) {}

// The null id is answered by Card::Null() before any lookup, so it never reaches the index.
// CardRef is the one reference here with such a branch; the others pass their id straight to Get.
Card& CardRef::GetCard(CardIndex& currentIndex) const {
    if (ID == kNullCardId) return Card::Null();
    return currentIndex.Get(ID);
}
const Card& CardRef::GetCard(const CardIndex& currentIndex) const {
    if (ID == kNullCardId) return Card::Null();
    return currentIndex.Get(ID);
}

AdvancementRef::AdvancementRef(const Advancement& adv) : TypedCardRef(adv.ID) {}

Advancement& AdvancementRef::GetAdvancement(AdvancementIndex& currentIndex) const {
    return currentIndex.Get(ID);
}
const Advancement& AdvancementRef::GetAdvancement(const AdvancementIndex& currentIndex) const {
    return currentIndex.Get(ID);
}

// Leaders share the Advancement index and its ids. A nullptr means the id led to an Advancement
// that is not a leader.
Advancement* LeaderRef::GetLeader(AdvancementIndex& currentIndex) const {
    Advancement& a = currentIndex.Get(ID);
    return a.IsLeader() ? &a : nullptr;
}
const Advancement* LeaderRef::GetLeader(const AdvancementIndex& currentIndex) const {
    const Advancement& a = currentIndex.Get(ID);
    return a.IsLeader() ? &a : nullptr;
}

TarnCardRef::TarnCardRef(const TarnCard& card) : TypedCardRef(card.ID) {}

TarnCard& TarnCardRef::GetTarnCard(TarnCardIndex& currentIndex) const {
    return currentIndex.Get(ID);
}
const TarnCard& TarnCardRef::GetTarnCard(const TarnCardIndex& currentIndex) const {
    return currentIndex.Get(ID);
}

AmuletRef::AmuletRef(const Amulet& amulet) : TypedCardRef(amulet.ID) {}

Amulet& AmuletRef::GetAmulet(AmuletIndex& currentIndex) const { return currentIndex.Get(ID); }
const Amulet& AmuletRef::GetAmulet(const AmuletIndex& currentIndex) const {
    return currentIndex.Get(ID);
}

// --- indices ----------------------------------------------------------------------------------

Advancement& AdvancementIndex::CreateAndAddSingleFromData(const AdvancementData& data, eSlot slot) {
    return Add(Advancement::Create(GetNextId(), &data, slot));
}

Advancement& AdvancementIndex::CreateAndAddLeaderFromData(const LeaderData& startSide,
                                                          const LeaderData& upgradedSide) {
    return Add(Advancement::CreateLeader(GetNextId(), &startSide, &upgradedSide));
}

AdvancementIndex AdvancementIndex::Clone() const {
    AdvancementIndex out;
    out._store = _store.CloneWith([](const Advancement& a) { return a.Clone(); });
    return out;
}

void AdvancementIndex::Free(const Advancement& adv) {
    // The address is compared as well as the id, because a clone holds another object at the same
    // id. Advancement 12 of a clone, passed to the original index, is live by id but differs by
    // address, so it throws instead of releasing the original's 12. IsLive comes first so that Get
    // runs on live ids only.
    if (!_store.IsLive(adv.ID) || &_store.Get(adv.ID) != &adv)
        throw CardReleaseError(ePCard::Advancement, adv.ID,
                               _store.IsLive(adv.ID) ? "is not this index's object"
                                                     : "released but not held by the index");
    _store.Release(adv.ID);
}

CardIndex CardIndex::Clone(AdvancementIndex& cloneAdvancementIndex, bool listsAsTheyStand) const {
    CardIndex out;
    out._store = _store.CloneWith([&](const Card& c) {
        return c.CopyForClonedIndex(cloneAdvancementIndex, listsAsTheyStand);
    });
    return out;
}

void CardIndex::Free(const Card& card) {
    if (!_store.IsLive(card.ID) || &_store.Get(card.ID) != &card)
        throw CardReleaseError(ePCard::Card, card.ID,
                               _store.IsLive(card.ID) ? "is not this index's object"
                                                      : "released but not held by the index");
    _store.Release(card.ID);
}

// A reference carries no address to compare, so liveness is the one check possible: whatever card
// holds that id in this index is released.
void CardIndex::Free(CardRef cardRef) {
    if (cardRef.IsNull()) throw CardReleaseError(ePCard::Card, cardRef.ID, "the null card is never released");
    if (!_store.IsLive(cardRef.ID))
        throw CardReleaseError(ePCard::Card, cardRef.ID, "released but not held by the index");
    _store.Release(cardRef.ID);
}

TarnCardIndex TarnCardIndex::Clone() const {
    TarnCardIndex out;
    out._store = _store.CloneWith([](const TarnCard& t) { return t.Clone(); });
    return out;
}

AmuletIndex AmuletIndex::Clone() const {
    AmuletIndex out;
    out._store = _store.CloneWith([](const Amulet& a) { return a.Clone(); });
    return out;
}

CardIndices CardIndices::Clone(bool listsAsTheyStand) const {
    CardIndices out;
    out.Advancements = Advancements.Clone();
    out.TarnCards = TarnCards.Clone();
    out.Amulets = Amulets.Clone();
    // Cards come last: they are copied against out.Advancements, which must already be filled.
    out.Cards = Cards.Clone(out.Advancements, listsAsTheyStand);
    return out;
}

void CardIndices::Free() {
    Advancements.Free();
    TarnCards.Free();
    Cards.Free();
    Amulets.Free();
}

// Looks at InUse alone; slots still allocated in InMem do not count.
bool CardPoolFigures::Empty() const {
    for (std::size_t n : InUse)
        if (n != 0) return false;
    return true;
}

CardPoolFigures CardIndices::PoolFigures() const {
    CardPoolFigures f;
    // Both arrays use the order cards, Advancements, Tarn cards, amulets, which is not the member
    // order of CardIndices. Keep the two lines in step.
    f.InUse = {Cards.PoolInUse(), Advancements.PoolInUse(), TarnCards.PoolInUse(), Amulets.PoolInUse()};
    f.InMem = {Cards.PoolInMem(), Advancements.PoolInMem(), TarnCards.PoolInMem(), Amulets.PoolInMem()};
    return f;
}

}  // namespace kt
