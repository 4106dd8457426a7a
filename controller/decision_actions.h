/*
 * Carries the answers to card abilities as plain data, without playing them. Each concrete record
 * derives from Decision, which goes through Record to DecisionResultAction, so the seat and the
 * source travel up the constructor chain while the answer's own values stay in the derived class.
 * VisitMembers runs the same way, base fields first, and hands a visitor each field with its name.
 * A new answer therefore needs a constructor, a kClassName, a VisitMembers and a HasContextReader
 * flag that fits the constructor. The functions of decision_support take an answer by its base,
 * DecisionResultAction.
 */
#pragma once
// Decision actions: the answers to the questions of card abilities. An answer is queued on the
// action log like any move, stored in saved games and sent to the other peers; the log finds it
// for its question by the asking card's kind and id (SourcePcardType, SourcePcardID).
//
// A declined choice is still recorded: the null card's id (kNullCardId), an empty id list or a
// zero modifier. Constructors without a context card set SourceContextCardID to kNullCardId.

#include "controller/actions.h"

namespace kt {

// The state of a player's amulet (Used 0, Active 1, Using 2), as an answer carries it.
enum class eAmuletState : int32_t { Used = 0, Active = 1, Using = 2 };
// The bounds are inclusive and have to follow the enumerators by hand: a further state numbered 3
// would need hi = 3.
template <>
struct EnumRange<eAmuletState> {
    static constexpr int32_t lo = 0, hi = 2;
};

// The part shared by the answers: who was asked and which object asked. The constructor is
// protected, so it exists only as the base of a concrete record. SourcePcardID means nothing
// without SourcePcardType, because LookUpDecisionSource picks the index by the kind: id 5 under
// Card and id 5 under TarnCard are looked up in different indexes.
class DecisionResultAction : public IGameAction {
public:
    ePCard SourcePcardType;        // kind of the asking card
    int32_t SourcePcardID;         // its id in the index of its kind
    // GiveBackUse falls back on this card when the asking object is not found among the player's
    // cards, so it must be filled in for abilities that a card holds only temporarily.
    int32_t SourceContextCardID;   // the deck card carrying the asking object, or kNullCardId

    std::string ToString() const override;
    // "/(" kind ":" id ")"
    std::string Suffix() const;

    // V is any visitor callable with a name and a member. The method is not const and passes the
    // members themselves, so a visitor can fill a record as well as read it. A field left out here
    // is invisible to every visitor, even though the constructor sets it.
    template <class V>
    void VisitMembers(V& v) {
        // The base goes first, here and in the derived records, so the common fields come in the
        // same order whatever the answer is.
        IGameAction::VisitMembers(v);
        v("SourcePcardType", SourcePcardType);
        v("SourcePcardID", SourcePcardID);
        // The rule for a missing context card hangs on this exact string; renaming the member
        // alone does not change the name a visitor sees.
        v("SourceContextCardID", SourceContextCardID);
    }

protected:
    // The default lets a record without a context card leave out the last argument, which gives it
    // kNullCardId and not 0.
    DecisionResultAction(int32_t playerIdx, ePCard sourcePcardType, int32_t sourcePcardId,
                         int32_t sourceContextCardId = kNullCardId)
        : IGameAction(playerIdx),
          SourcePcardType(sourcePcardType),
          SourcePcardID(sourcePcardId),
          SourceContextCardID(sourceContextCardId) {}
};

// A decision record. HasContextReader tells whether its reading constructor takes the context
// card: then a missing "SourceContextCardID" reads as 0, otherwise as kNullCardId.
template <class Derived, bool HasContextReader>
class Decision : public Record<Derived, DecisionResultAction> {
public:
    // Lets code that knows only the record type ask at compile time which rule applies. It is true
    // for DecisionRetainAction, whose constructor ends with the context card, and false for
    // DecisionDiscardAction, whose constructor has no such parameter. Changing a constructor in
    // this respect means changing the template argument too.
    static constexpr bool kReadsContext = HasContextReader;
    using Record<Derived, DecisionResultAction>::Record;
};

// Names a single card by id, with kNullCardId standing for a declined choice. The flag is stored
// beside it and says nothing about whether a card was chosen.
class DecisionDiscardAction final : public Decision<DecisionDiscardAction, false> {
public:
    // A literal that does not follow the class when it is renamed, so the two have to be kept in
    // step by hand.
    static constexpr std::string_view kClassName = "DecisionDiscardAction";
    // cardId and sourcePcardId are both int32_t: the first is the answer, the second the object
    // that asked. No context card is passed on, so SourceContextCardID ends up as kNullCardId.
    DecisionDiscardAction(int32_t playerIdx, int32_t cardId, ePCard sourcePcardType,
                          int32_t sourcePcardId, bool overrideShuffle)
        : Decision(playerIdx, sourcePcardType, sourcePcardId),
          CardID(cardId),
          OverrideShuffle(overrideShuffle) {}

    int32_t CardID;
    bool OverrideShuffle;

    // LogAmuletSource calls ToString through the base class, so this override decides what its
    // error line shows for the answer.
    std::string ToString() const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("CardID", CardID);
        v("OverrideShuffle", OverrideShuffle);
    }
};

// Uses a field of its own for the tarn card, since ids count per kind: TarnCardID 5 and a CardID
// of 5 need not name the same object.
class DecisionDiscardTarnAction final : public Decision<DecisionDiscardTarnAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionDiscardTarnAction";
    DecisionDiscardTarnAction(int32_t playerIdx, int32_t tarnCardId, ePCard sourcePcardType,
                              int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId), TarnCardID(tarnCardId) {}

    int32_t TarnCardID;

    std::string ToString() const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("TarnCardID", TarnCardID);
    }
};

// Records a change of resources for one card or for the whole player. Because kNullCardId in
// CardID already means the player-wide case, it does not mark a declined answer here; the zero
// modifier does.
class DecisionResourceModAction final : public Decision<DecisionResourceModAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionResourceModAction";
    // Delegates to the constructor below with kNullCardId, so the members are initialised in one
    // place only.
    DecisionResourceModAction(int32_t playerIdx, int32_t cardId, const Currency& resMod,
                              ePCard sourcePcardType, int32_t sourcePcardId)
        : DecisionResourceModAction(playerIdx, cardId, resMod, sourcePcardType, sourcePcardId,
                                    kNullCardId) {}
    DecisionResourceModAction(int32_t playerIdx, int32_t cardId, const Currency& resMod,
                              ePCard sourcePcardType, int32_t sourcePcardId,
                              int32_t sourceContextCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          CardID(cardId),
          ResourceModifier(resMod) {}

    int32_t CardID;  // kNullCardId: the player-wide modifier
    // Held by value, so the record does not depend on the Currency passed to the constructor
    // staying alive.
    Currency ResourceModifier;

    std::string ToString() const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("CardID", CardID);
        v("ResourceModifier", ResourceModifier);
    }
};

// The answer is the state itself and not a step from the previous one. There is no id besides
// those of the source, and no ToString of its own, so the inherited text does not come from this
// class.
class DecisionManaTokenAction final : public Decision<DecisionManaTokenAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionManaTokenAction";
    DecisionManaTokenAction(int32_t playerIdx, eAmuletState newState, ePCard sourcePcardType,
                            int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId), NewState(newState) {}

    eAmuletState NewState;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("NewState", NewState);
    }
};

class DecisionBurrowWyrmAction final : public Decision<DecisionBurrowWyrmAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionBurrowWyrmAction";
    // Stores the three values as given and does not relate them to one another: SetFlag can be
    // true while TargetCardID is kNullCardId, so a reader has to test each one.
    DecisionBurrowWyrmAction(int32_t playerIdx, bool setFlag, int32_t targetCardId,
                             bool shouldDiscard, ePCard sourcePcardType, int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId),
          SetFlag(setFlag),
          TargetCardID(targetCardId),
          ShouldDiscard(shouldDiscard) {}

    bool SetFlag;  // put the card into the deck
    int32_t TargetCardID;
    bool ShouldDiscard;

    std::string ToString() const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("SetFlag", SetFlag);
        v("TargetCardID", TargetCardID);
        v("ShouldDiscard", ShouldDiscard);
    }
};

// One card id plus an optional context card. A declined answer still names its source, which is
// what DeclineChoice needs to give the use back.
class DecisionRetainAction final : public Decision<DecisionRetainAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionRetainAction";
    DecisionRetainAction(int32_t playerIdx, int32_t cardID, ePCard sourcePcardType,
                         int32_t sourcePcardId, int32_t sourceContextCardId = kNullCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          CardID(cardID) {}

    int32_t CardID;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("CardID", CardID);
    }
};

// Describes a move by both ends: the card the Advancement leaves, the card it goes to, and its
// position there. Three different ids and an index sit side by side as int32_t, so swapped
// arguments compile without complaint.
class DecisionMoveAdvancementAction final : public Decision<DecisionMoveAdvancementAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionMoveAdvancementAction";
    DecisionMoveAdvancementAction(int32_t playerIdx, int32_t sourceCard, int32_t destCard,
                                  int32_t advancement, int32_t indexInDestCard,
                                  ePCard sourcePcardType, int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId),
          SourceCardID(sourceCard),
          DestinationCardID(destCard),
          AdvancementID(advancement),
          IndexInDestCard(indexInDestCard) {}

    int32_t SourceCardID;
    int32_t DestinationCardID;
    int32_t AdvancementID;
    // Kept exactly as the constructor received it; no range is applied here, since the record does
    // not know how many Advancements the card holds.
    int32_t IndexInDestCard;

    std::string ToString() const override;
    // Receives a lookup for card texts, which ToString does not have; ToString has only the ids in
    // the record to work with.
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("SourceCardID", SourceCardID);
        v("DestinationCardID", DestinationCardID);
        v("AdvancementID", AdvancementID);
        v("IndexInDestCard", IndexInDestCard);
    }
};

// A declined answer has an empty AdvancementIDs, unlike DecisionGainTempCardsAction, where the
// declined list has one element. A test for one does not work for the other.
class DecisionDiscardCommonsAction final : public Decision<DecisionDiscardCommonsAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionDiscardCommonsAction";
    // Takes the list by value and moves it into the member, so a caller that passes a temporary or
    // a moved vector avoids a copy.
    DecisionDiscardCommonsAction(int32_t playerIdx, std::vector<int32_t> advancementIds,
                                 ePCard sourcePcardType, int32_t sourcePcardId,
                                 int32_t sourceContextCardId = kNullCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          AdvancementIDs(std::move(advancementIds)) {}

    std::vector<int32_t> AdvancementIDs;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("AdvancementIDs", AdvancementIDs);
    }
};

class DecisionObtainDiscountedAdvancementAction final
    : public Decision<DecisionObtainDiscountedAdvancementAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionObtainDiscountedAdvancementAction";
    // The constructor from a purchase delegates to this one, so a new member needs initialising
    // only here, but both parameter lists must supply it.
    DecisionObtainDiscountedAdvancementAction(int32_t playerIdx, int32_t advancementID,
                                              int32_t targetCardID, int32_t indexInCard,
                                              int32_t discount,
                                              Transaction::ePCardType transactionTypeOverride,
                                              ePCard sourcePcardType, int32_t sourcePcardId,
                                              int32_t sourceContextCardId = kNullCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          AdvancementID(advancementID),
          TargetCardID(targetCardID),
          IndexInCard(indexInCard),
          Discount(discount),
          TransactionTypeOverride(transactionTypeOverride) {}
    // Seat, Advancement, target card and position copied from the purchase.
    DecisionObtainDiscountedAdvancementAction(const PurchaseAdvancementAction& purch,
                                              int32_t discount,
                                              Transaction::ePCardType transactionTypeOverride,
                                              ePCard sourcePcardType, int32_t sourcePcardId,
                                              int32_t sourceContextCardId = kNullCardId)
        : DecisionObtainDiscountedAdvancementAction(
              purch.PlayerIdx, purch.AdvancementID, purch.TargetCardID, purch.IndexInCard,
              discount, transactionTypeOverride, sourcePcardType, sourcePcardId,
              sourceContextCardId) {}

    int32_t AdvancementID;
    int32_t TargetCardID;
    int32_t IndexInCard;
    int32_t Discount;
    Transaction::ePCardType TransactionTypeOverride;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("AdvancementID", AdvancementID);
        v("TargetCardID", TargetCardID);
        v("IndexInCard", IndexInCard);
        v("Discount", Discount);
        v("TransactionTypeOverride", TransactionTypeOverride);
    }
};

// Pairs the card that is to receive something with the Advancement it comes from; both are content
// of the answer, apart from the object that asked.
class DecisionInjectAbilityAction final : public Decision<DecisionInjectAbilityAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionInjectAbilityAction";
    DecisionInjectAbilityAction(int32_t playerIdx, int32_t cardId, int32_t sourceAdvID,
                                ePCard sourcePcardType, int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId),
          CardID(cardId),
          SourceAdvancementID(sourceAdvID) {}

    int32_t CardID;
    // Not the same as SourcePcardID: that one, read with SourcePcardType, names the asking object,
    // and nothing here forces the two to be equal.
    int32_t SourceAdvancementID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("CardID", CardID);
        v("SourceAdvancementID", SourceAdvancementID);
    }
};

class DecisionGainTempCardsAction final : public Decision<DecisionGainTempCardsAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionGainTempCardsAction";
    DecisionGainTempCardsAction(int32_t playerIdx, std::vector<int32_t> cardIds,
                                ePCard sourcePcardType, int32_t sourcePcardId,
                                int32_t sourceContextCardId = kNullCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          CardIDs(std::move(cardIds)) {}

    // Test the element and not the size to detect a refusal: {kNullCardId} has size 1, just like
    // the choice of a single card.
    std::vector<int32_t> CardIDs;  // declined: exactly one element, kNullCardId

    std::string ToString() const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("CardIDs", CardIDs);
    }
};

// Holds only the target card as its answer. Without a context card, GiveBackUse can rely only on
// the source reference to undo the use.
class DecisionDeepriverCrystalAction final
    : public Decision<DecisionDeepriverCrystalAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionDeepriverCrystalAction";
    DecisionDeepriverCrystalAction(int32_t playerIdx, int32_t targetCardId, ePCard sourcePcardType,
                                   int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId), TargetCardID(targetCardId) {}

    int32_t TargetCardID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("TargetCardID", TargetCardID);
    }
};

// Names the Advancement alone, with no position and no target card, so whoever plays the answer
// has to get those elsewhere.
class DecisionSleeveAdvancementAction final
    : public Decision<DecisionSleeveAdvancementAction, false> {
public:
    static constexpr std::string_view kClassName = "DecisionSleeveAdvancementAction";
    DecisionSleeveAdvancementAction(int32_t playerIdx, int32_t targetAdvancementId,
                                    ePCard sourcePcardType, int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId),
          TargetAdvancementID(targetAdvancementId) {}

    int32_t TargetAdvancementID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("TargetAdvancementID", TargetAdvancementID);
    }
};

class DecisionPutInDeckAction final : public Decision<DecisionPutInDeckAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionPutInDeckAction";
    // The context card has no default here, nor in DecisionBarkarbWorkshopAction: a caller without
    // one has to pass kNullCardId explicitly.
    DecisionPutInDeckAction(int32_t playerIdx, std::vector<int32_t> cardIds,
                            ePCard sourcePcardType, int32_t sourcePcardId,
                            int32_t sourceContextCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          CardIDs(std::move(cardIds)) {}

    std::vector<int32_t> CardIDs;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("CardIDs", CardIDs);
    }
};

// The one record here that also derives from Unhashable. That base adds nothing to VisitMembers,
// so the trait shows only in the class head and must be kept when the class is reshaped.
class DecisionRePlayAdvancementAction final
    : public Decision<DecisionRePlayAdvancementAction, false>, public Unhashable {
public:
    static constexpr std::string_view kClassName = "DecisionRePlayAdvancementAction";
    DecisionRePlayAdvancementAction(int32_t playerIdx, int32_t advancementId,
                                    ePCard sourcePcardType, int32_t sourcePcardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId), AdvancementID(advancementId) {}

    int32_t AdvancementID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("AdvancementID", AdvancementID);
    }
};

// AddedType and PCardID belong together: the kind says how the id is to be read, so neither should
// be changed or compared alone.
class DecisionAddToWorkshopAction final : public Decision<DecisionAddToWorkshopAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionAddToWorkshopAction";
    // An Advancement into the workshop (AddedType Advancement).
    DecisionAddToWorkshopAction(int32_t playerIdx, int32_t advancementID, ePCard sourcePcardType,
                                int32_t sourcePcardId, int32_t sourceContextCardId = kNullCardId)
        : DecisionAddToWorkshopAction(playerIdx, ePCard::Advancement, advancementID,
                                      sourcePcardType, sourcePcardId, sourceContextCardId) {}
    // Despite its name, advancementID is an id of the kind given by addedType. With ePCard::Card
    // and 8, PCardID 8 is a card; the shorter constructor fixes the kind to Advancement.
    DecisionAddToWorkshopAction(int32_t playerIdx, ePCard addedType, int32_t advancementID,
                                ePCard sourcePcardType, int32_t sourcePcardId,
                                int32_t sourceContextCardId = kNullCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          AddedType(addedType),
          PCardID(advancementID) {}

    ePCard AddedType;
    int32_t PCardID;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("AddedType", AddedType);
        v("PCardID", PCardID);
    }
};

// Several Advancements for a single target card, held as two parallel lists.
class DecisionBarkarbWorkshopAction final : public Decision<DecisionBarkarbWorkshopAction, true> {
public:
    static constexpr std::string_view kClassName = "DecisionBarkarbWorkshopAction";
    // The lists must have equal lengths, because entry i of one belongs to entry i of the other.
    // Ids {12, 7} with positions {0, 2} put Advancement 12 at 0 and 7 at 2 on the target card.
    DecisionBarkarbWorkshopAction(int32_t playerIdx, std::vector<int32_t> advancementIDs,
                                  int32_t targetCardID, std::vector<int32_t> indexesInCard,
                                  ePCard sourcePcardType, int32_t sourcePcardId,
                                  int32_t sourceContextCardId)
        : Decision(playerIdx, sourcePcardType, sourcePcardId, sourceContextCardId),
          AdvancementIDs(std::move(advancementIDs)),
          TargetCardID(targetCardID),
          IndexesInCard(std::move(indexesInCard)) {}
    // From purchases onto one card: seat and target from the first, ids and positions in order.
    // An empty list is an std::invalid_argument.
    DecisionBarkarbWorkshopAction(const std::vector<PurchaseAdvancementAction>& purch,
                                  ePCard sourcePcardType, int32_t sourcePcardId,
                                  int32_t sourceContextCardId);

    std::vector<int32_t> AdvancementIDs;
    int32_t TargetCardID;
    std::vector<int32_t> IndexesInCard;

    std::string ToString() const override;
    std::string ToLongString(const ICardTextLookup& cards) const override;

    template <class V>
    void VisitMembers(V& v) {
        DecisionResultAction::VisitMembers(v);
        v("AdvancementIDs", AdvancementIDs);
        v("TargetCardID", TargetCardID);
        v("IndexesInCard", IndexesInCard);
    }
};

}  // namespace kt
