#pragma once
// An Advancement card: one copy of a design, lying in a market pile or row until bought and
// sleeved into one slot of a deck card. A leader is an Advancement object carrying two leader
// sides (IsLeader); its data and slots are those of the side in play.

#include <cstdint>
#include <string>

#include "rules/card_data.h"
#include "rules/card_refs.h"
#include "rules/pcard.h"
#include "rules/pcard_store.h"
#include "rules/slots.h"

namespace kt {

class Advancement final : public IPhysicalCard {
public:
    using eSlot = kt::eSlot;
    static constexpr ePCard kKind = ePCard::Advancement;

    // A market or starting Advancement: inactive, not a duplicate.
    static Advancement Create(int32_t id, const AdvancementData* data, eSlot slot);
    // A leader on its start side, inactive, not a duplicate.
    static Advancement CreateLeader(int32_t id, const LeaderData* startData,
                                    const LeaderData* upgradeData);

    Advancement(const Advancement&) = default;
    Advancement& operator=(const Advancement&) = default;
    ~Advancement() = default;

    bool Active = false;
    bool IsDuplicate = false;

    bool IsLeader() const { return _startData != nullptr; }
    // The slot the copy occupies; for a leader, the current side's slot set.
    eSlot Slot() const;
    // The design; for a leader, the current side. Inline: every yield question asks it.
    const AdvancementData& Data() const {
        if (_startData) return _upgraded ? *_upgradedData : *_startData;
        return *_data;
    }

    // The copy for a copied game state: same id, data, slot, Active (and leader side). Inline:
    // a state's copy copies every Advancement of the game.
    Advancement Clone() const { return *this; }
    // A temporary duplicate: the new id, same data, slot and Active, IsDuplicate set.
    Advancement Duplicate(int32_t id) const;

    // --- leaders (an error on a plain Advancement) ---
    bool Upgraded() const;
    // Upgraded for a leader, false for any other Advancement (no error): what a card's kept
    // yield reads of each of its Advancements.
    bool OnUpgradedSide() const { return _upgraded; }
    // A change of side first makes the leader inactive; the same side changes nothing.
    void SetUpgraded(bool upgraded);
    const LeaderData& GetLeaderData() const;
    const LeaderData& UpgradedLeaderData() const;
    // Whether the player's resources pay the current side's alternative upgrade cost.
    bool CanAffordUpgradeAltCost(const Currency& playerResources) const;

    // Id, Active; a leader adds Upgraded. Inline: every action's hash walks every card's list.
    void CalculateHash(MurmurHash3_int& hasher) const override {
        hasher.Add(ID);
        hasher.Add(static_cast<int32_t>(Active ? 1 : 0));
        if (IsLeader()) hasher.Add(static_cast<int32_t>(_upgraded ? 1 : 0));
    }
    ePCard GetTypeInternal() const override { return ePCard::Advancement; }
    // "Lower:7-Fertile Soil", in parentheses while inactive.
    std::string ToString() const override;

private:
    Advancement(int32_t id, const AdvancementData* data, eSlot slot)
        : IPhysicalCard(id), _slot(slot), _data(data) {}
    void RequireLeader() const;

    eSlot _slot = eSlot::None;
    bool _upgraded = false;
    const AdvancementData* _data = nullptr;
    const LeaderData* _startData = nullptr;
    const LeaderData* _upgradedData = nullptr;
};

using Leader = Advancement;

}  // namespace kt
