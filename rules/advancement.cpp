/*
 * Builds Advancement cards and answers questions about their state, with one class serving plain
 * cards and two-sided leaders. A non-null start side marks a leader, and the leader-only methods
 * check for it before touching either side. The upgraded flag picks the side that slot, data and
 * text are read from. Designs are held by plain pointer and not owned, so they must outlive every
 * card and copy.
 */
#include "rules/advancement.h"

#include <stdexcept>

#include "rules/transaction.h"

namespace kt {

Advancement Advancement::Create(int32_t id, const AdvancementData* data, eSlot slot) {
    if (!data) throw std::invalid_argument("Advancement::Create: no design for id " + std::to_string(id));
    return Advancement(id, data, slot);
}

Advancement Advancement::CreateLeader(int32_t id, const LeaderData* startData,
                                      const LeaderData* upgradeData) {
    // Both sides are required up front because the side getters dereference them without a check.
    if (!startData || !upgradeData)
        throw std::invalid_argument("Advancement::CreateLeader: a side is missing for id " +
                                    std::to_string(id));
    Advancement a(id, startData, eSlot::None);
    a._startData = startData;
    a._upgradedData = upgradeData;
    return a;
}

eSlot Advancement::Slot() const { return IsLeader() ? GetLeaderData().SlotOccupation : _slot; }

// The copy keeps IsDuplicate, so a copied state frees its duplicates at the discard phase
// exactly as the state it copies does, and both hand out the same ids afterwards.
Advancement Advancement::Duplicate(int32_t id) const {
    Advancement a(*this);
    a.ID = id;
    a.IsDuplicate = true;
    return a;
}

void Advancement::RequireLeader() const {
    if (!IsLeader())
        throw std::logic_error("Advancement " + std::to_string(ID) + " (" + _data->Name +
                               ") is not a leader");
}

bool Advancement::Upgraded() const {
    RequireLeader();
    return _upgraded;
}

void Advancement::SetUpgraded(bool upgraded) {
    RequireLeader();
    // This test must precede the reset: an active leader set to its present side stays active,
    // while a real flip deactivates it.
    if (upgraded == _upgraded) return;
    Active = false;
    _upgraded = upgraded;
}

const LeaderData& Advancement::GetLeaderData() const {
    RequireLeader();
    return _upgraded ? *_upgradedData : *_startData;
}

const LeaderData& Advancement::UpgradedLeaderData() const {
    RequireLeader();
    // Gives the side not in play: the upgraded one before a flip, the start one after it.
    return _upgraded ? *_startData : *_upgradedData;
}

bool Advancement::CanAffordUpgradeAltCost(const Currency& playerResources) const {
    const LeaderData& side = GetLeaderData();
    if (!Active || !side.EverAllowUpgrade) return false;
    // A zero cost means the side has no alternative cost, so the answer is no rather than a free
    // upgrade.
    if (side.AltUpgradeCost == Currency::Zero) return false;
    return Transaction::CalculateSpiritTokenTransaction(Transaction::ePCardType::Advancement,
                                                        side.AltUpgradeCost, playerResources)
        .Valid();
}

std::string Advancement::ToString() const {
    std::string s(SlotName(Slot()));
    s += ':';
    s += std::to_string(ID);
    s += '-';
    s += Data().Name;
    return Active ? s : "(" + s + ")";
}

}  // namespace kt
