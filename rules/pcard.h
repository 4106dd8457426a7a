#pragma once
// The kinds of physical card, the null card's id, the base of every card object, and the errors
// of card look-ups. Actions, decisions and logs name a card by its kind and id; an id is the
// card's position in its game state's index of that kind.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/murmur3.h"
#include "engine/errors.h"

namespace kt {

enum class ePCard : int32_t {
    Advancement = 0,  // leaders included
    TarnCard = 1,
    Card = 2,
    Amulet = 3,
};

// The id of the null card: a declined choice names it.
inline constexpr int32_t kNullCardId = -595;

constexpr std::string_view ToString(ePCard kind) {
    switch (kind) {
        case ePCard::Advancement: return "Advancement";
        case ePCard::TarnCard: return "TarnCard";
        case ePCard::Card: return "Card";
        case ePCard::Amulet: return "Amulet";
    }
    return "Unknown";
}

// A card named by kind and id: how exclusion lists and logs compare cards.
struct PCardKey {
    ePCard Type = ePCard::Card;
    int32_t ID = kNullCardId;
    friend constexpr bool operator==(PCardKey, PCardKey) = default;
};

// The base of Card, Advancement (and leaders), TarnCard and Amulet. Card objects are values kept
// in their index's pooled storage; the id is their position there.
class IPhysicalCard : public IHashable {
public:
    int32_t ID = 0;

    ePCard Type() const { return GetTypeInternal(); }
    PCardKey Key() const { return {GetTypeInternal(), ID}; }

    virtual std::string ToString() const = 0;
    // Feeds the id; card classes extend it.
    void CalculateHash(MurmurHash3_int& hasher) const override { hasher.Add(ID); }
    virtual ePCard GetTypeInternal() const = 0;

protected:
    IPhysicalCard() = default;
    explicit IPhysicalCard(int32_t id) : ID(id) {}
    IPhysicalCard(const IPhysicalCard&) = default;
    IPhysicalCard& operator=(const IPhysicalCard&) = default;
    ~IPhysicalCard() = default;
};

// A reference whose id names no live object of its index (out of range, or released).
class CardRefError : public ContractErrorOf<std::out_of_range> {
public:
    CardRefError(ePCard kind, int32_t id, const std::string& why)
        : KindedError(std::string(kt::ToString(kind)) + " " + std::to_string(id) + ": " + why),
          _kind(kind),
          _id(id) {}
    ePCard Kind() const { return _kind; }
    int32_t Id() const { return _id; }

private:
    ePCard _kind;
    int32_t _id;
};

// A release of an object (or a whole index) that was already released.
class CardReleaseError : public ContractErrorOf<std::logic_error> {
public:
    CardReleaseError(ePCard kind, int32_t id, const std::string& why)
        : KindedError(std::string(kt::ToString(kind)) + " " + std::to_string(id) + ": " + why),
          _kind(kind),
          _id(id) {}
    ePCard Kind() const { return _kind; }
    int32_t Id() const { return _id; }

private:
    ePCard _kind;
    int32_t _id;
};

}  // namespace kt
