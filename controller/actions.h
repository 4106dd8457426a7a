#pragma once
// Actions: the recorded steps of a game. Every change to a game is an action appended to the
// action log; a game is restored by replaying its log and online peers stay in step by playing
// identical logs, so an action carries only ids and small values, never references into a game
// state. Field names are the member names of the saved-game JSON and of the room's payload.
//
// Each record lists its members once, in VisitMembers (bases first); the JSON writer and the
// reader of the action registry (controller/action_kinds.h) both walk that list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/json_io.h"
#include "rules/currency.h"
#include "rules/pcard.h"
#include "rules/transaction.h"

namespace kt {

// The text of a card named by kind and id in some game state: the long text forms of actions
// name cards through it (the controller adapts its game state's card indices to it).
class ICardTextLookup {
public:
    virtual ~ICardTextLookup() = default;
    // Leaders are looked up as Advancement, deck cards as Card.
    virtual std::string CardText(ePCard kind, int32_t id) const = 0;
};

// The JSON writer of VisitMembers (the reader lives with the registry).
class JsonMemberWriter;

// Playing it ends the current phase of the seat's turn.
class IPassAction {
public:
    virtual ~IPassAction() = default;
};
// No state hash is stored or checked after it.
class Unhashable {
public:
    virtual ~Unhashable() = default;
};

class IGameAction {
public:
    virtual ~IGameAction() = default;

    int32_t UID = -1;  // index in the action log; -1 until queued
    int32_t PlayerIdx;

    // The class name without namespace, as in the type tag.
    virtual std::string_view ClassName() const = 0;
    // Short text form: class name, ":", seat (records with more override it).
    virtual std::string ToString() const;
    // Long text form naming cards by their text; defaults to ToString.
    virtual std::string ToLongString(const ICardTextLookup& cards) const;

    // The action as one tagged object: "$type" first, then every member, bases first.
    Json ToJson() const;

    // Whether its class is an IPassAction, an Unhashable. The loop asks both of every action it
    // plays: a record answers from its class, without a cast (a class outside the records casts).
    virtual bool PassKind() const { return dynamic_cast<const IPassAction*>(this) != nullptr; }
    virtual bool UnhashableKind() const { return dynamic_cast<const Unhashable*>(this) != nullptr; }

    template <class V>
    void VisitMembers(V& v) {
        v("UID", UID);
        v("PlayerIdx", PlayerIdx);
    }

protected:
    explicit IGameAction(int32_t playerIdx) : PlayerIdx(playerIdx) {}
    virtual void WriteMembers(JsonMemberWriter& w) const = 0;
};

using ActionPtr = std::shared_ptr<IGameAction>;

inline bool IsPassAction(const IGameAction* a) { return a && a->PassKind(); }
inline bool IsUnhashable(const IGameAction* a) { return a && a->UnhashableKind(); }

// An action record answers PassKind and UnhashableKind from its class (Derived is the class
// itself: no record class derives from another one's Derived); other records (the chat's) have
// no such questions.
template <class Derived, class Base, bool = std::is_base_of_v<IGameAction, Base>>
class RecordTags : public Base {
public:
    using Base::Base;
};
template <class Derived, class Base>
class RecordTags<Derived, Base, true> : public Base {
public:
    using Base::Base;
    bool PassKind() const override { return std::is_base_of_v<IPassAction, Derived>; }
    bool UnhashableKind() const override { return std::is_base_of_v<Unhashable, Derived>; }
};

// Gives a record its class name and its JSON writer from its own VisitMembers.
template <class Derived, class Base>
class Record : public RecordTags<Derived, Base> {
public:
    using RecordTags<Derived, Base>::RecordTags;
    std::string_view ClassName() const override { return Derived::kClassName; }

protected:
    void WriteMembers(JsonMemberWriter& w) const override;
};

// ---- The tree of actions ----

class GameOverMarker final : public Record<GameOverMarker, IGameAction> {
public:
    static constexpr std::string_view kClassName = "GameOverMarker";
    GameOverMarker() : Record(-1) {}
};

class PlantingPhaseAction : public IGameAction {
protected:
    using IGameAction::IGameAction;
};

class PlantingPassAction final : public Record<PlantingPassAction, PlantingPhaseAction>,
                                 public IPassAction {
public:
    static constexpr std::string_view kClassName = "PlantingPassAction";
    explicit PlantingPassAction(int32_t seat) : Record(seat) {}
};

class PlantingPushStartMarker final
    : public Record<PlantingPushStartMarker, PlantingPhaseAction>, public Unhashable {
public:
    static constexpr std::string_view kClassName = "PlantingPushStartMarker";
    explicit PlantingPushStartMarker(int32_t seat) : Record(seat) {}
};

class PlantingPushEndMarker final : public Record<PlantingPushEndMarker, PlantingPhaseAction> {
public:
    static constexpr std::string_view kClassName = "PlantingPushEndMarker";
    explicit PlantingPushEndMarker(int32_t seat) : Record(seat) {}
};

class HarvestPhaseAction : public IGameAction {
protected:
    using IGameAction::IGameAction;
};

class PurchaseAdvancementAction : public Record<PurchaseAdvancementAction, HarvestPhaseAction> {
public:
    static constexpr std::string_view kClassName = "PurchaseAdvancementAction";
    PurchaseAdvancementAction(int32_t seat, int32_t advancementID, int32_t targetCardID,
                              int32_t indexInCard)
        : Record(seat),
          AdvancementID(advancementID),
          TargetCardID(targetCardID),
          IndexInCard(indexInCard) {}

    int32_t AdvancementID;
    int32_t TargetCardID;
    int32_t IndexInCard;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v("AdvancementID", AdvancementID);
        v("TargetCardID", TargetCardID);
        v("IndexInCard", IndexInCard);
    }
};

class UpgradeLeaderAction final : public Record<UpgradeLeaderAction, PurchaseAdvancementAction> {
public:
    static constexpr std::string_view kClassName = "UpgradeLeaderAction";
    // The leader is sleeved on cardId: AdvancementID = leaderId, TargetCardID = cardId.
    UpgradeLeaderAction(int32_t seat, int32_t leaderId, int32_t cardId, bool useAltCost,
                        std::optional<kt::Transaction> altCostTransaction)
        : Record(seat, leaderId, cardId, 0),
          LeaderID(leaderId),
          UseAltCost(useAltCost),
          AltCostTransaction(std::move(altCostTransaction)) {}

    int32_t LeaderID;
    bool UseAltCost;
    std::optional<kt::Transaction> AltCostTransaction;  // the payment when UseAltCost

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        PurchaseAdvancementAction::VisitMembers(v);
        v("LeaderID", LeaderID);
        v("UseAltCost", UseAltCost);
        v("AltCostTransaction", AltCostTransaction);
    }
};

class PurchaseTarnCardAction final : public Record<PurchaseTarnCardAction, HarvestPhaseAction> {
public:
    static constexpr std::string_view kClassName = "PurchaseTarnCardAction";
    PurchaseTarnCardAction(int32_t seat, int32_t tarnCardID,
                           std::optional<kt::Transaction> transaction)
        : Record(seat), TarnCardID(tarnCardID), Transaction(std::move(transaction)) {}

    int32_t TarnCardID;
    // The payment. The handler fills it in when it plays a log of save version 1 or older.
    std::optional<kt::Transaction> Transaction;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v("TarnCardID", TarnCardID);
        v("Transaction", Transaction);
    }
};

class HarvestPassAction final : public Record<HarvestPassAction, HarvestPhaseAction>,
                                public IPassAction {
public:
    static constexpr std::string_view kClassName = "HarvestPassAction";
    explicit HarvestPassAction(int32_t seat) : Record(seat) {}
};

class InvokeAction : public IGameAction {
public:
    bool Prompted;  // answers a yes/no prompt raised by another card's ability

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v("Prompted", Prompted);
    }

protected:
    InvokeAction(int32_t seat, bool prompted) : IGameAction(seat), Prompted(prompted) {}
};

class InvokeAdvancementAction : public Record<InvokeAdvancementAction, InvokeAction>,
                                public Unhashable {
public:
    static constexpr std::string_view kClassName = "InvokeAdvancementAction";
    InvokeAdvancementAction(int32_t seat, int32_t advId, bool prompted)
        : Record(seat, prompted), AdvancementID(advId) {}

    int32_t AdvancementID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        InvokeAction::VisitMembers(v);
        v("AdvancementID", AdvancementID);
    }
};

class InvokeVerticalAdvancementAction final
    : public Record<InvokeVerticalAdvancementAction, InvokeAdvancementAction> {
public:
    static constexpr std::string_view kClassName = "InvokeVerticalAdvancementAction";
    InvokeVerticalAdvancementAction(int32_t seat, int32_t advId) : Record(seat, advId, false) {}

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;
};

// Invokes the temporary ability of a deck card; AdvancementID holds the card's id.
class InvokeTempAbilityAction final
    : public Record<InvokeTempAbilityAction, InvokeAdvancementAction> {
public:
    static constexpr std::string_view kClassName = "InvokeTempAbilityAction";
    InvokeTempAbilityAction(int32_t seat, int32_t cardId) : Record(seat, cardId, false) {}

    int32_t CardID() const { return AdvancementID; }

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        InvokeAdvancementAction::VisitMembers(v);
        v.ReadOnly("CardID", AdvancementID);
    }
};

class InvokeTarnCardAction final : public Record<InvokeTarnCardAction, InvokeAction> {
public:
    static constexpr std::string_view kClassName = "InvokeTarnCardAction";
    InvokeTarnCardAction(int32_t seat, int32_t tCardID, bool prompted)
        : Record(seat, prompted), TCardID(tCardID) {}

    int32_t TCardID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        InvokeAction::VisitMembers(v);
        v("TCardID", TCardID);
    }
};

class EvokeAmuletAction final : public Record<EvokeAmuletAction, InvokeAction> {
public:
    static constexpr std::string_view kClassName = "EvokeAmuletAction";
    EvokeAmuletAction(int32_t seat, int32_t amuId, bool prompted)
        : Record(seat, prompted), AmuletID(amuId) {}

    int32_t AmuletID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        InvokeAction::VisitMembers(v);
        v("AmuletID", AmuletID);
    }
};

// Undoes a purchase; the purchase is written in full, with its own type tag, inside the undo.
class UndoPurchaseAction final : public Record<UndoPurchaseAction, IGameAction> {
public:
    static constexpr std::string_view kClassName = "UndoPurchaseAction";
    // The seat is the purchase's. A null purchase is an std::invalid_argument.
    explicit UndoPurchaseAction(std::shared_ptr<HarvestPhaseAction> action);

    std::shared_ptr<HarvestPhaseAction> Action;

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v.Nested("Action", Action);
    }
};

// A new order of some of the seat's cards, by id.
template <class Derived>
class CardOrderAction : public Record<Derived, IGameAction> {
public:
    CardOrderAction(int32_t seat, std::vector<int32_t> newCardOrder)
        : Record<Derived, IGameAction>(seat), NewCardOrder(std::move(newCardOrder)) {}

    std::vector<int32_t> NewCardOrder;  // ids of the cards in their new order

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v("NewCardOrder", NewCardOrder);
    }
};

// The seat's field cards in a new order.
class ReorderFieldAction final : public CardOrderAction<ReorderFieldAction> {
public:
    static constexpr std::string_view kClassName = "ReorderFieldAction";
    using CardOrderAction::CardOrderAction;
};

// The seat's deck cards in a new order.
class ReorderDeckAction final : public CardOrderAction<ReorderDeckAction> {
public:
    static constexpr std::string_view kClassName = "ReorderDeckAction";
    using CardOrderAction::CardOrderAction;
};

class LeaderSelectionAction final : public Record<LeaderSelectionAction, IGameAction> {
public:
    static constexpr std::string_view kClassName = "LeaderSelectionAction";
    LeaderSelectionAction(int32_t seat, int32_t leaderId) : Record(seat), LeaderID(leaderId) {}

    int32_t LeaderID;  // an id of the Advancement index

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v("LeaderID", LeaderID);
    }
};

class AmuletSelectionAction final : public Record<AmuletSelectionAction, IGameAction> {
public:
    static constexpr std::string_view kClassName = "AmuletSelectionAction";
    AmuletSelectionAction(int32_t seat, int32_t amuletId) : Record(seat), AmuletID(amuletId) {}

    int32_t AmuletID;  // an id of the amulet index

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        IGameAction::VisitMembers(v);
        v("AmuletID", AmuletID);
    }
};

// Sent in an online game when the local seat declines the prompt offering its amulet.
class NetNegatedPromptAction final : public Record<NetNegatedPromptAction, IGameAction> {
public:
    static constexpr std::string_view kClassName = "NetNegatedPromptAction";
    explicit NetNegatedPromptAction(int32_t seat) : Record(seat) {}
};

// ---- Chat records: carried beside actions in online rooms, never in the log ----

class IGameChat {
public:
    virtual ~IGameChat() = default;
    int32_t Sender;  // index in the room

    virtual std::string_view ClassName() const = 0;
    Json ToJson() const;

    template <class V>
    void VisitMembers(V& v) {
        v("Sender", Sender);
    }

protected:
    explicit IGameChat(int32_t sender) : Sender(sender) {}
    virtual void WriteMembers(JsonMemberWriter& w) const = 0;
};

class NetChat final : public Record<NetChat, IGameChat> {
public:
    static constexpr std::string_view kClassName = "NetChat";
    NetChat(std::string message, int32_t configId, int32_t sender)
        : Record(sender), Message(std::move(message)), ConfigID(configId) {}

    std::string Message;
    int32_t ConfigID;  // the sender's seat in the game configuration

    template <class V>
    void VisitMembers(V& v) {
        IGameChat::VisitMembers(v);
        v("Message", Message);
        v("ConfigID", ConfigID);
    }
};

class NetTaunt final : public Record<NetTaunt, IGameChat> {
public:
    static constexpr std::string_view kClassName = "NetTaunt";
    NetTaunt(int32_t taunt, int32_t sender) : Record(sender), Taunt(taunt) {}

    int32_t Taunt;  // index of a canned taunt

    template <class V>
    void VisitMembers(V& v) {
        IGameChat::VisitMembers(v);
        v("Taunt", Taunt);
    }
};

// ---- JSON writing of the members ----

// Accepted ranges of the enumerations stored in actions.
template <class E>
struct EnumRange;
template <>
struct EnumRange<ePCard> {
    static constexpr int32_t lo = 0, hi = 3;
};
template <>
struct EnumRange<Transaction::ePCardType> {
    static constexpr int32_t lo = 0, hi = 2;
};
template <>
struct EnumRange<Transaction::eValidity> {
    static constexpr int32_t lo = 0, hi = 1;
};

// The saved-game form of the rules' values: tagged, members in their declaration order.
Json CurrencyToJson(const Currency& c);
Json TransactionToJson(const Transaction& t);
Currency CurrencyFromJson(const Json& j, JsonReadContext& ctx);
Transaction TransactionFromJson(const Json& j, JsonReadContext& ctx);

class JsonMemberWriter {
public:
    explicit JsonMemberWriter(Json& j) : _j(j) {}
    void operator()(std::string_view name, const int32_t& v) { _j[std::string(name)] = v; }
    void operator()(std::string_view name, const bool& v) { _j[std::string(name)] = v; }
    void operator()(std::string_view name, const std::string& v) { _j[std::string(name)] = v; }
    void operator()(std::string_view name, const std::vector<int32_t>& v) {
        _j[std::string(name)] = IntArrayJson(v);
    }
    void operator()(std::string_view name, const Currency& v) {
        _j[std::string(name)] = CurrencyToJson(v);
    }
    void operator()(std::string_view name, const std::optional<Transaction>& v) {
        _j[std::string(name)] = v ? TransactionToJson(*v) : Json(nullptr);
    }
    template <class E>
        requires std::is_enum_v<E>
    void operator()(std::string_view name, const E& v) {
        _j[std::string(name)] = static_cast<int32_t>(v);
    }
    void ReadOnly(std::string_view name, const int32_t& v) { (*this)(name, v); }
    template <class A>
    void Nested(std::string_view name, const std::shared_ptr<A>& a) {
        _j[std::string(name)] = a ? a->ToJson() : Json(nullptr);
    }

private:
    Json& _j;
};

template <class Derived, class Base>
void Record<Derived, Base>::WriteMembers(JsonMemberWriter& w) const {
    // The visitor only reads the members it is given.
    const_cast<Derived&>(static_cast<const Derived&>(*this)).VisitMembers(w);
}

}  // namespace kt
