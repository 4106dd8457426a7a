/*
 * Gives actions their two written forms, slash-separated text and tagged JSON, and converts
 * currencies and transactions to JSON and back. Each text starts with the shared head of class
 * name and seat, then adds the ids that matter for that class; the long form swaps card ids for
 * text from the lookup it is handed. The JSON comes from one base method that calls the virtual
 * class name and member writer, so a new record needs no JSON code here.
 */
#include "controller/actions.h"

#include <array>
#include <stdexcept>

#include "controller/action_text.h"

namespace kt {

namespace {

using action_text::Head;
using action_text::Id;

// The position is the only link between a name and its counter: writing and reading both index
// this table beside the counter array. Its order must therefore match Counters() and
// FromCounters(), and a renamed entry no longer finds the value in existing saves.
constexpr std::array<std::string_view, Currency::kCounterCount> kCounterNames = {
    "Decay",        "Growth",       "Mana",      "TurnVP",     "FinalVP",    "AnimalSpirit",
    "ForestSpirit", "SkySpirit",    "WildSpirit", "Guardian",  "NegativeVP", "CurseToken"};

}  // namespace

// ---- IGameAction ----

std::string IGameAction::ToString() const { return Head(*this); }

// Records that name no card read the same in both forms, such as "HarvestPassAction:2" for seat 2.
std::string IGameAction::ToLongString(const ICardTextLookup&) const { return ToString(); }

// Called through a base pointer, this still writes the concrete class's tag and members, since
// ClassName and WriteMembers are both virtual.
Json IGameAction::ToJson() const {
    Json j = NewRecord(ClassName());
    JsonMemberWriter w(j);
    WriteMembers(w);
    return j;
}

Json IGameChat::ToJson() const {
    Json j = NewRecord(ClassName());
    JsonMemberWriter w(j);
    WriteMembers(w);
    return j;
}

// ---- Text forms ----

std::string PurchaseAdvancementAction::ToString() const {
    // Seat 1 putting advancement 42 on card 7 at index 0 gives
    // "PurchaseAdvancementAction:1/42/7/0".
    return Head(*this) + "/" + Id(AdvancementID) + "/" + Id(TargetCardID) + "/" + Id(IndexInCard);
}

std::string PurchaseAdvancementAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, AdvancementID) + "/" +
           cards.CardText(ePCard::Card, TargetCardID) + "/" + Id(IndexInCard);
}

// Replaces the longer form inherited from the purchase: the target card and the alternative cost
// appear only in the JSON.
std::string UpgradeLeaderAction::ToString() const { return Head(*this) + "/" + Id(LeaderID); }

std::string UpgradeLeaderAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, LeaderID);
}

std::string PurchaseTarnCardAction::ToString() const { return Head(*this) + "/" + Id(TarnCardID); }

std::string PurchaseTarnCardAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::TarnCard, TarnCardID);
}

std::string InvokeAdvancementAction::ToString() const {
    return Head(*this) + "/" + Id(AdvancementID);
}

std::string InvokeAdvancementAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, AdvancementID);
}

// The inherited body still prints this class's name, because Head asks the virtual ClassName:
// "InvokeVerticalAdvancementAction:0/12".
std::string InvokeVerticalAdvancementAction::ToString() const {
    return InvokeAdvancementAction::ToString();
}

std::string InvokeVerticalAdvancementAction::ToLongString(const ICardTextLookup& cards) const {
    return InvokeAdvancementAction::ToLongString(cards);
}

std::string InvokeTempAbilityAction::ToString() const { return Head(*this) + "/" + Id(CardID()); }

// Must not fall back on the inherited form, which would look the id up as an advancement; here the
// id belongs to a deck card.
std::string InvokeTempAbilityAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Card, CardID());
}

std::string InvokeTarnCardAction::ToString() const { return Head(*this) + "/" + Id(TCardID); }

std::string InvokeTarnCardAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::TarnCard, TCardID);
}

std::string EvokeAmuletAction::ToString() const { return Head(*this) + "/" + Id(AmuletID); }

std::string EvokeAmuletAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Amulet, AmuletID);
}

std::string LeaderSelectionAction::ToString() const { return Head(*this) + "/" + Id(LeaderID); }

std::string LeaderSelectionAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Advancement, LeaderID);
}

std::string AmuletSelectionAction::ToString() const { return Head(*this) + "/" + Id(AmuletID); }

std::string AmuletSelectionAction::ToLongString(const ICardTextLookup& cards) const {
    return Head(*this) + "/" + cards.CardText(ePCard::Amulet, AmuletID);
}

// The base is built before the member, so the seat is read before the pointer is moved away. The
// -1 only carries a null purchase as far as the throw in the body.
UndoPurchaseAction::UndoPurchaseAction(std::shared_ptr<HarvestPhaseAction> action)
    : Record(action ? action->PlayerIdx : -1), Action(std::move(action)) {
    if (!Action) throw std::invalid_argument("UndoPurchaseAction needs the purchase it undoes");
}

// ---- Currency and Transaction in saved games ----

Json CurrencyToJson(const Currency& c) {
    Json j = NewRecord("Currency");
    const auto counters = c.Counters();
    for (int i = 0; i < Currency::kCounterCount; ++i) j[std::string(kCounterNames[i])] = counters[i];
    // These three are computed from the currency; CurrencyFromJson rebuilds from the counters
    // alone and takes none of them.
    j["NonWildSpirit"] = c.NonWildSpirit();
    j["NetFinalVP"] = c.NetFinalVP();
    j["NetTurnVP"] = c.NetTurnVP();
    return j;
}

Currency CurrencyFromJson(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    if (r.Tag() != json_tags::Record("Currency")) {
        ctx.Fail("expected a currency (\"" + json_tags::Record("Currency") +
                 "\"), found the tag \"" + r.Tag() + "\"");
    }
    std::array<int32_t, Currency::kCounterCount> counters{};
    // A counter missing from the record reads as 0.
    for (int i = 0; i < Currency::kCounterCount; ++i) counters[i] = r.Int(kCounterNames[i], 0);
    return Currency::FromCounters(counters);
}

Json TransactionToJson(const Transaction& t) {
    Json j = NewRecord("Transaction");
    j["Currency"] = CurrencyToJson(t.GetCurrency());
    j["IsValid"] = static_cast<int32_t>(t.IsValid());
    j["PCardType"] = static_cast<int32_t>(t.PCardType());
    return j;
}

Transaction TransactionFromJson(const Json& j, JsonReadContext& ctx) {
    ObjectReader r(j, ctx);
    if (r.Tag() != json_tags::Record("Transaction")) {
        ctx.Fail("expected a transaction (\"" + json_tags::Record("Transaction") +
                 "\"), found the tag \"" + r.Tag() + "\"");
    }
    // Stays at its default when the record has no "Currency" member.
    Currency currency;
    r.Member("Currency", [&](const Json& m) { currency = CurrencyFromJson(m, ctx); });
    // A record without "IsValid" counts as valid, and one without "PCardType" as an advancement
    // payment.
    const auto validity =
        r.Enum("IsValid", Transaction::eValidity::Valid, EnumRange<Transaction::eValidity>::lo,
               EnumRange<Transaction::eValidity>::hi);
    const auto type = r.Enum("PCardType", Transaction::ePCardType::Advancement,
                             EnumRange<Transaction::ePCardType>::lo,
                             EnumRange<Transaction::ePCardType>::hi);
    // A refusal carries no payment: it is the shared refusal whatever else was stored.
    if (validity == Transaction::eValidity::Invalid) return Transaction::Invalid;
    // The constructor takes no validity: only records not marked Invalid get this far.
    return Transaction(currency, type);
}

}  // namespace kt
