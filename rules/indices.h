#pragma once
// The four card indices of a game state: the owners of its card objects, by id. An id is the
// object's position, handed out in creation order; an index only grows at its end, and only
// temporary objects at its end are released singly. A copy of an index holds a copy of every
// object at the same id, so every reference resolves in the copy to the copy of what it named.

#include <array>
#include <cstdint>

#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/card_refs.h"
#include "rules/pcard_store.h"
#include "rules/tarn_card.h"

namespace kt {

template <class T>
class PCardIndex {
public:
    PCardIndex() = default;
    PCardIndex(PCardIndex&&) noexcept = default;
    PCardIndex& operator=(PCardIndex&&) noexcept = default;

    // Appends an object; it must carry GetNextId() as its id.
    T& Add(T newPCard) {
        if (newPCard.ID != _store.GetNextId())
            throw CardRefError(T::kKind, newPCard.ID,
                               "added at position " + std::to_string(_store.GetNextId()));
        return _store.Add(std::move(newPCard));
    }
    T& Get(int32_t id) { return _store.Get(id); }
    const T& Get(int32_t id) const { return _store.Get(id); }
    T& operator[](int32_t id) { return _store.Get(id); }
    const T& operator[](int32_t id) const { return _store.Get(id); }
    int32_t GetNextId() const { return _store.GetNextId(); }
    std::size_t Count() const { return _store.Count(); }
    bool Contains(int32_t id) const { return _store.IsLive(id); }
    bool IsFreed() const { return _store.Released(); }
    // The figures of the game's pool of this kind (0 before the first object).
    std::size_t PoolInUse() const { return _store.SharedPool() ? _store.SharedPool()->InUseCount() : 0; }
    std::size_t PoolInMem() const { return _store.SharedPool() ? _store.SharedPool()->InMemCount() : 0; }

    // Returns every object to its pool, last to first; the index must not be used afterwards.
    void Free() { _store.ReleaseAll(); }

    template <class F>
    void ForEach(F&& f) const {
        _store.ForEach(f);
    }
    template <class F>
    void ForEach(F&& f) {
        _store.ForEach(f);
    }

protected:
    PCardStore<T> _store;
};

class AdvancementIndex : public PCardIndex<Advancement> {
public:
    // A new inactive Advancement at the next id.
    Advancement& CreateAndAddSingleFromData(const AdvancementData& data, eSlot slot);
    // A new leader (start side, upgraded side) at the next id.
    Advancement& CreateAndAddLeaderFromData(const LeaderData& startSide,
                                            const LeaderData& upgradedSide);
    AdvancementIndex Clone() const;
    using PCardIndex::Free;
    // Releases one (temporary, duplicate) Advancement.
    void Free(const Advancement& adv);
};

class CardIndex : public PCardIndex<Card> {
public:
    // The copy against the copied Advancement index (which must be cloned first).
    // Each card copied by Card::CopyForClonedIndex (with `listsAsTheyStand`).
    CardIndex Clone(AdvancementIndex& cloneAdvancementIndex, bool listsAsTheyStand = false) const;
    using PCardIndex::Free;
    void Free(const Card& card);
    void Free(CardRef cardRef);
};

class TarnCardIndex : public PCardIndex<TarnCard> {
public:
    TarnCardIndex Clone() const;
};

class AmuletIndex : public PCardIndex<Amulet> {
public:
    AmuletIndex Clone() const;
};

// The card objects of one game's pools: alive in the state or in one of its copies, and slots
// allocated. A copy that is not freed shows in InUse after the game is freed.
struct CardPoolFigures {
    std::array<std::size_t, 4> InUse{};  // cards, Advancements (leaders included), Tarn cards, amulets
    std::array<std::size_t, 4> InMem{};
    bool Empty() const;
};

// The four indices of one game state, cloned in the order the game state's copy needs them:
// Advancements, Tarn cards, amulets, then the cards against the copied Advancements. Movable
// (the objects stay where they are); a game state owns one.
struct CardIndices {
    AdvancementIndex Advancements;
    TarnCardIndex TarnCards;
    CardIndex Cards;
    AmuletIndex Amulets;

    // `listsAsTheyStand`: the cards keep their ability lists as they stand (CardIndex::Clone).
    CardIndices Clone(bool listsAsTheyStand = false) const;
    // Advancements, Tarn cards, cards, amulets.
    void Free();
    // Still readable after Free.
    CardPoolFigures PoolFigures() const;
};

}  // namespace kt
