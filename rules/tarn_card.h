#pragma once
// Tarn cards (bought with spirit symbols, owned by a player for the rest of the game) and amulets
// (a player's two-faced amulet: one of an expansion's, or the base set's mana token).

#include <cstdint>
#include <string>

#include "rules/card_data.h"
#include "rules/pcard.h"
#include "rules/pcard_store.h"
#include "rules/transaction.h"

namespace kt {

class TarnCard final : public IPhysicalCard {
public:
    static constexpr ePCard kKind = ePCard::TarnCard;

    // An inactive Tarn card of the design.
    static TarnCard Create(int32_t id, const TarnCardData* data);

    const TarnCardData& Data() const { return *_data; }
    bool Active = false;

    TarnCard Clone() const;
    // The payment of the design's cost out of `res`, or Transaction::Invalid.
    Transaction CreatePurchaseTransaction(const Currency& res) const;

    // Id, Active.
    void CalculateHash(MurmurHash3_int& hasher) const override {
        hasher.Add(ID);
        hasher.Add(static_cast<int32_t>(Active ? 1 : 0));
    }
    ePCard GetTypeInternal() const override { return ePCard::TarnCard; }
    // "A:1 W:1 3-Azure Lake: V:2" (the name part in parentheses while inactive).
    std::string ToString() const override;
    std::string ToRichString() const;

private:
    TarnCard(int32_t id, const TarnCardData* data) : IPhysicalCard(id), _data(data) {}
    std::string NamePart() const;
    const TarnCardData* _data;
};

class Amulet final : public IPhysicalCard {
public:
    static constexpr ePCard kKind = ePCard::Amulet;
    enum class AmuletState : int32_t { Used = 0, Active = 1, Using = 2 };

    // A new amulet of the design, in state Used.
    static Amulet Create(int32_t id, const AmuletData* data);

    AmuletState State = AmuletState::Used;
    const AmuletData& Data() const { return *_data; }
    bool Active() const { return State == AmuletState::Active; }
    // The current face's ability: the active face while Active, the used face otherwise.
    const AmuletAbilityBehaviour& Behaviour() const;

    Amulet Clone() const;

    // Id, then the state.
    void CalculateHash(MurmurHash3_int& hasher) const override;
    ePCard GetTypeInternal() const override { return ePCard::Amulet; }
    // "0-Mana Token-Active".
    std::string ToString() const override;

private:
    Amulet(int32_t id, const AmuletData* data) : IPhysicalCard(id), _data(data) {}
    const AmuletData* _data;
};

std::string_view ToString(Amulet::AmuletState state);

}  // namespace kt
