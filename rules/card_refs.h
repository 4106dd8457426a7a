#pragma once
// References: small values naming a card by kind and id, resolved against the index of whichever
// game state they are used with. A game-state copy shares every list of references with no work,
// because the copy's objects sit at the same ids.

#include <cstdint>
#include <string>

#include "foundation/murmur3.h"
#include "rules/pcard.h"

namespace kt {

class Card;
class Advancement;
class TarnCard;
class Amulet;
class CardIndex;
class AdvancementIndex;
class TarnCardIndex;
class AmuletIndex;

// Any reference: kind and id (a key of the per-turn invocation records, a decision's source).
using IPhysicalCardRef = PCardKey;

template <ePCard K>
struct TypedCardRef {
    static constexpr ePCard kKind = K;
    int32_t ID = kNullCardId;

    constexpr TypedCardRef() = default;
    constexpr explicit TypedCardRef(int32_t id) : ID(id) {}

    constexpr ePCard Type() const { return K; }
    constexpr IPhysicalCardRef Key() const { return {K, ID}; }
    constexpr operator IPhysicalCardRef() const { return Key(); }  // NOLINT: a reference is a key

    // Feeds the id; the kind is not fed.
    void CalculateHash(MurmurHash3_int& hasher) const { hasher.Add(ID); }
    // "TarnCardRef:3" (logs only).
    std::string ToString() const { return std::string(kt::ToString(K)) + "Ref:" + std::to_string(ID); }

    friend constexpr bool operator==(TypedCardRef a, TypedCardRef b) { return a.ID == b.ID; }
};

struct CardRef : TypedCardRef<ePCard::Card> {
    using TypedCardRef::TypedCardRef;
    explicit CardRef(const Card& card);
    // The null card's reference (id -595).
    static const CardRef Null;
    bool IsNull() const { return ID == kNullCardId; }
    // Card::Null for the null id (the index is not touched), else the index's object.
    Card& GetCard(CardIndex& currentIndex) const;
    const Card& GetCard(const CardIndex& currentIndex) const;
};
inline const CardRef CardRef::Null{kNullCardId};

struct AdvancementRef : TypedCardRef<ePCard::Advancement> {
    using TypedCardRef::TypedCardRef;
    explicit AdvancementRef(const Advancement& adv);
    Advancement& GetAdvancement(AdvancementIndex& currentIndex) const;
    const Advancement& GetAdvancement(const AdvancementIndex& currentIndex) const;
};

// A leader is an Advancement whose object carries two leader sides (Advancement::IsLeader).
struct LeaderRef : AdvancementRef {
    using AdvancementRef::AdvancementRef;
    // The leader at the id, or null when the id names an Advancement that is not a leader.
    Advancement* GetLeader(AdvancementIndex& currentIndex) const;
    const Advancement* GetLeader(const AdvancementIndex& currentIndex) const;
};

struct TarnCardRef : TypedCardRef<ePCard::TarnCard> {
    using TypedCardRef::TypedCardRef;
    explicit TarnCardRef(const TarnCard& card);
    TarnCard& GetTarnCard(TarnCardIndex& currentIndex) const;
    const TarnCard& GetTarnCard(const TarnCardIndex& currentIndex) const;
};

struct AmuletRef : TypedCardRef<ePCard::Amulet> {
    using TypedCardRef::TypedCardRef;
    explicit AmuletRef(const Amulet& amulet);
    Amulet& GetAmulet(AmuletIndex& currentIndex) const;
    const Amulet& GetAmulet(const AmuletIndex& currentIndex) const;
};

}  // namespace kt
