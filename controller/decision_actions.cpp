/*
 * Renders players' answers to card questions as slash-separated text. Each text starts with the
 * shared head and ends with a suffix naming the card that asked. ToString writes raw ids or counts
 * and needs no lookup, while ToLongString asks an ICardTextLookup for names. Several long forms
 * first test their key id and return a "cancelled" text when it is null. The file also packs a
 * group of workshop purchases into one decision.
 */
#include "controller/decision_actions.h"

#include <stdexcept>

#include "controller/action_text.h"

namespace kt {

namespace {

using action_text::Head;
using action_text::Id;

// Keeps the head and the source suffix, so a refused answer still shows which card asked.
std::string Cancelled(const DecisionResultAction& d) { return Head(d) + "/cancelled" + d.Suffix(); }

std::string Join(const std::vector<int32_t>& ids, std::string_view sep) {
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The separator goes before every item but the first: {4, 9} with "," gives "4,9", and an
        // empty list gives an empty string.
        if (i) s += sep;
        s += std::to_string(ids[i]);
    }
    return s;
}

// One kind applies to the whole list, so ids of different kinds must not be mixed in a call. Names
// follow the order of the ids, and a repeated id repeats its name.
std::string JoinNames(const ICardTextLookup& cards, ePCard kind, const std::vector<int32_t>& ids,
                      std::string_view sep) {
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) s += sep;
        s += cards.CardText(kind, ids[i]);
    }
    return s;
}

}  // namespace

std::string DecisionResultAction::Suffix() const {
    // The leading slash is part of the suffix, so callers append it without adding one. The call
    // is qualified with kt:: because the member ToString would otherwise hide the free function.
    return "/(" + std::string(kt::ToString(SourcePcardType)) + ":" + Id(SourcePcardID) + ")";
}

std::string DecisionResultAction::ToString() const { return Head(*this) + Suffix(); }

std::string DecisionDiscardAction::ToString() const {
    return Head(*this) + "/" + Id(CardID) + Suffix();
}

std::string DecisionDiscardTarnAction::ToString() const {
    return Head(*this) + "/" + Id(TarnCardID) + Suffix();
}

std::string DecisionResourceModAction::ToString() const {
    return Head(*this) + "/" + Id(CardID) + "/" + ResourceModifier.ToString() + Suffix();
}

std::string DecisionBurrowWyrmAction::ToString() const {
    // SetFlag wins when both flags are set, so the text says "deck"; "field" needs both to be
    // false.
    const char* where = SetFlag ? "deck" : ShouldDiscard ? "discard" : "field";
    return Head(*this) + "/" + Id(TargetCardID) + "/" + where + Suffix();
}

std::string DecisionMoveAdvancementAction::ToString() const {
    return Head(*this) + "/" + Id(AdvancementID) + "/" + Id(SourceCardID) + "->" +
           Id(DestinationCardID) + "/" + Id(IndexInDestCard) + Suffix();
}

std::string DecisionMoveAdvancementAction::ToLongString(const ICardTextLookup& cards) const {
    // Tested before any lookup, so the null source id is never passed to CardText.
    if (SourceCardID == kNullCardId) return Cancelled(*this);
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, AdvancementID) + "/" +
           cards.CardText(ePCard::Card, SourceCardID) + " -> " +
           cards.CardText(ePCard::Card, DestinationCardID) + "/" + Id(IndexInDestCard) + Suffix();
}

std::string DecisionDiscardCommonsAction::ToString() const {
    // Gives only the count, so {4, 9} reads "2 advancements"; the long form lists the names.
    return Head(*this) + "/" + std::to_string(AdvancementIDs.size()) + " advancements" + Suffix();
}

std::string DecisionDiscardCommonsAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + JoinNames(cards, ePCard::Advancement, AdvancementIDs, ", ") +
           Suffix();
}

std::string DecisionObtainDiscountedAdvancementAction::ToString() const {
    // The minus sign is fixed text in front of the discount, which is what marks the last number
    // as a reduction.
    return Head(*this) + "/" + Id(AdvancementID) + "/" + Id(TargetCardID) + "/" +
           Id(IndexInCard) + "/-" + Id(Discount) + Suffix();
}

std::string DecisionObtainDiscountedAdvancementAction::ToLongString(
    const ICardTextLookup& cards) const {
    if (TargetCardID == kNullCardId) return Cancelled(*this);
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, AdvancementID) + "/" +
           cards.CardText(ePCard::Card, TargetCardID) + "/" + Id(IndexInCard) + "/-" +
           Id(Discount) + Suffix();
}

std::string DecisionInjectAbilityAction::ToString() const {
    return Head(*this) + "/" + Id(CardID) + "/" + Id(SourceAdvancementID) + Suffix();
}

std::string DecisionInjectAbilityAction::ToLongString(const ICardTextLookup& cards) const {
    if (CardID == kNullCardId) return Cancelled(*this);
    return Head(*this) + "/" + cards.CardText(ePCard::Card, CardID) + "/" +
           cards.CardText(ePCard::Advancement, SourceAdvancementID) + Suffix();
}

std::string DecisionGainTempCardsAction::ToString() const {
    return Head(*this) + "/" + Join(CardIDs, ",") + Suffix();
}

std::string DecisionDeepriverCrystalAction::ToString() const {
    return Head(*this) + "/" + Id(TargetCardID) + Suffix();
}

std::string DecisionDeepriverCrystalAction::ToLongString(const ICardTextLookup& cards) const {
    if (TargetCardID == kNullCardId) return Cancelled(*this);
    return Head(*this) + "/" + cards.CardText(ePCard::Card, TargetCardID) + Suffix();
}

std::string DecisionSleeveAdvancementAction::ToString() const {
    return Head(*this) + "/" + Id(TargetAdvancementID) + Suffix();
}

std::string DecisionSleeveAdvancementAction::ToLongString(const ICardTextLookup& cards) const {
    // Advancement ids share the null value of card ids, so this comparison is intended.
    if (TargetAdvancementID == kNullCardId) return Cancelled(*this);
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, TargetAdvancementID) + Suffix();
}

std::string DecisionPutInDeckAction::ToString() const {
    return Head(*this) + "/" + std::to_string(CardIDs.size()) + " cards" + Suffix();
}

std::string DecisionPutInDeckAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + JoinNames(cards, ePCard::Card, CardIDs, "; ") + Suffix();
}

std::string DecisionRePlayAdvancementAction::ToString() const {
    return Head(*this) + "/" + Id(AdvancementID) + Suffix();
}

std::string DecisionRePlayAdvancementAction::ToLongString(const ICardTextLookup& cards) const {
    if (AdvancementID == kNullCardId) return Cancelled(*this);
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, AdvancementID) + Suffix();
}

std::string DecisionAddToWorkshopAction::ToString() const {
    return Head(*this) + "/" + std::string(kt::ToString(AddedType)) + ":" + Id(PCardID) + Suffix();
}

std::string DecisionAddToWorkshopAction::ToLongString(const ICardTextLookup& cards) const {
    if (PCardID == kNullCardId) return Cancelled(*this);
    // Every added type other than Advancement is looked up among the tarn cards. The short form
    // prints AddedType itself.
    const ePCard index = AddedType == ePCard::Advancement ? ePCard::Advancement : ePCard::TarnCard;
    return Head(*this) + "/" + cards.CardText(index, PCardID) + Suffix();
}

// The seat and target card come from the first purchase alone. Callers must pass purchases that
// agree on both, since the rest are not compared. The initializers run before the body can reject
// an empty list, so each tests for it first; calling front() on an empty vector is undefined.
DecisionBarkarbWorkshopAction::DecisionBarkarbWorkshopAction(
    const std::vector<PurchaseAdvancementAction>& purch, ePCard sourcePcardType,
    int32_t sourcePcardId, int32_t sourceContextCardId)
    : Decision(purch.empty() ? -1 : purch.front().PlayerIdx, sourcePcardType, sourcePcardId,
               sourceContextCardId),
      TargetCardID(purch.empty() ? kNullCardId : purch.front().TargetCardID) {
    if (purch.empty()) {
        throw std::invalid_argument("DecisionBarkarbWorkshopAction needs at least one purchase");
    }
    // The two lists run in parallel: position i in both describes the same purchase. Advancement 4
    // at index 0 and advancement 9 at index 2 give {4, 9} and {0, 2}. Code that reorders or trims
    // one list must do the same to the other.
    for (const PurchaseAdvancementAction& p : purch) {
        AdvancementIDs.push_back(p.AdvancementID);
        IndexesInCard.push_back(p.IndexInCard);
    }
}

std::string DecisionBarkarbWorkshopAction::ToString() const {
    return Head(*this) + "/" + std::to_string(AdvancementIDs.size()) + " advancement(s)/" +
           Id(TargetCardID) + Suffix();
}

std::string DecisionBarkarbWorkshopAction::ToLongString(const ICardTextLookup& cards) const {
    if (TargetCardID == kNullCardId) return Cancelled(*this);
    // Names and indexes are printed as separate groups in the same order, so the first name
    // belongs to the first index.
    return Head(*this) + "/" + JoinNames(cards, ePCard::Advancement, AdvancementIDs, ", ") + "/" +
           cards.CardText(ePCard::Card, TargetCardID) + "/" + Join(IndexesInCard, ",") + Suffix();
}

}  // namespace kt
