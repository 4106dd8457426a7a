/*
 * Pairs a design, held by a plain pointer, with the state that changes in play: Active for a Tarn
 * card, State for an amulet. Create rejects a null design, which lets the other methods
 * dereference _data unchecked. Copies share the design, so it must outlive them all.
 */
#include "rules/tarn_card.h"

#include <stdexcept>

#include "foundation/symbols.h"

namespace kt {

TarnCard TarnCard::Create(int32_t id, const TarnCardData* data) {
    if (!data) throw std::invalid_argument("TarnCard::Create: no design for id " + std::to_string(id));
    return TarnCard(id, data);
}

TarnCard TarnCard::Clone() const { return *this; }

Transaction TarnCard::CreatePurchaseTransaction(const Currency& res) const {
    return Transaction::CalculateSpiritTokenTransaction(Transaction::ePCardType::TarnCard,
                                                        _data->Cost, res);
}

std::string TarnCard::NamePart() const {
    std::string s = std::to_string(ID) + "-" + _data->Name;
    return Active ? s : "(" + s + ")";
}

std::string TarnCard::ToString() const {
    return _data->Cost.ToString() + NamePart() + ": V:" + std::to_string(_data->NetFinalVP());
}

std::string TarnCard::ToRichString() const {
    std::string cost = _data->Cost.ToRichString();
    // The search resumes behind the inserted icon, so the loop ends even if the new icon contains
    // the old one.
    for (size_t at = cost.find(Symbols::WildSpirit); at != std::string::npos;
         at = cost.find(Symbols::WildSpirit, at + Symbols::WildSpiritCost.size()))
        cost.replace(at, Symbols::WildSpirit.size(), Symbols::WildSpiritCost);
    const int32_t vp = _data->NetFinalVP();
    // The sign picks the icon and also stays in the number: -2 shows the negative icon followed by
    // ":-2", while 0 takes the final VP icon.
    return cost + NamePart() + ": " + (vp < 0 ? Symbols::NegativeVP : Symbols::FinalVP) + ":" +
           std::to_string(vp);
}

Amulet Amulet::Create(int32_t id, const AmuletData* data) {
    if (!data) throw std::invalid_argument("Amulet::Create: no design for id " + std::to_string(id));
    return Amulet(id, data);
}

const AmuletAbilityBehaviour& Amulet::Behaviour() const {
    if (State == AmuletState::Active) return _data->ActiveBehaviour();
    // Using lands here as well, so the ability changes as soon as the amulet leaves Active.
    return _data->UsedBehaviour();
}

Amulet Amulet::Clone() const { return *this; }

// The hash depends on order and on the state's number, so swapping the steps or renumbering
// AmuletState changes it. Unlike Behaviour, it tells Using from Used.
void Amulet::CalculateHash(MurmurHash3_int& hasher) const {
    IPhysicalCard::CalculateHash(hasher);
    hasher.Add(static_cast<uint32_t>(State));
}

std::string_view ToString(Amulet::AmuletState state) {
    switch (state) {
        case Amulet::AmuletState::Used: return "Used";
        case Amulet::AmuletState::Active: return "Active";
        case Amulet::AmuletState::Using: return "Using";
    }
    // Reached only by a number cast to the enum that none of its names has.
    return "Unknown";
}

std::string Amulet::ToString() const {
    // The kt:: is needed because the member ToString hides the free function here.
    return std::to_string(ID) + "-" + _data->Name + "-" + std::string(kt::ToString(State));
}

}  // namespace kt
