#pragma once
// The dialogs a decision flow opens, as the flows see them: one request of plain data (seats,
// card ids, localisation keys; never a view or a Qt item) and one answer callback per kind of
// dialog. The decision flows (decision_flows.h) turn an answer into the decision action they
// queue; a dialog never queues anything and never writes the game state.
//
// Answers. Each Open… call shows its dialog and returns at once. The dialog calls its callback
// exactly once, on the main thread, on a later frame: with a value when the player confirms,
// with std::nullopt when the player cancels, or when the dialog goes away without an answer
// (its scene unloaded, Close called, the implementation destroyed). A dialog kind the
// implementation cannot show answers std::nullopt too, at once or later; the flow then queues
// its declined answer, so nothing waits for ever. Kinds without a cancel button (leader, amulet,
// Burrow Wyrm, the yes/no choice) still answer std::nullopt when they go away.
//
// Refusals. Before queueing, a flow asks the rules whether they accept the answer; a refused
// answer is shown (ShowRefusal) and the same dialog opens again, so a refused value never
// reaches the log.
//
// Waiting. Each kind is one dialog instance, reused by successive decisions; a flow opens it only
// once its show or hide transition is over (IsTransitioning), and the game-start choices only once
// the previous seat's dialog is no longer active (IsActive). The yes/no choice is the dialog
// service's; IsChoiceOpen is true while any of its dialogs is up.
//
// The implementation lives elsewhere (the board's dialogs; a fake in the tests).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ability_benefits.h"
#include "rules/currency.h"
#include "rules/pcard.h"

namespace kt {

template <class T>
using DecisionAnswer = std::function<void(std::optional<T>)>;

enum class DecisionDialog {
    SelectCard,
    SelectLeader,
    SelectAmulet,
    FlipAmulet,
    ReorderCards,
    PassDevice,
    Choice,
    AbilityAndResourceGrant,
    MoveAdvancement,
    SelectAbility,
    DiscountAdvancement,
    CurrencyExchange,
    SpiritToWild,
    BurrowWyrm,
    AdvancementPriority,
};
std::string_view ToString(DecisionDialog kind);

// The card whose ability asks, as resolved among the seat's own cards: the dialog shows it with
// its active Advancement or vertical ability. Every id is kNullCardId when not resolved.
struct AskingCard {
    ePCard Type = ePCard::Card;
    int32_t ID = kNullCardId;  // the asking card's own id
    int32_t CardID = kNullCardId;         // the carrying (or asking) field card
    int32_t TarnCardID = kNullCardId;
    int32_t AdvancementID = kNullCardId;  // the active Advancement
    int32_t AmuletID = kNullCardId;
};

// One or several among field cards of a seat, or among Advancements. Answer: the chosen ids in
// selection order (one id in the single form); confirm is disabled while nothing is chosen.
struct CardChoiceRequest {
    enum class Items { Cards, Advancements };
    int32_t InvokingSeat = 0;
    int32_t TargetSeat = 0;  // whose field the cards are (cards only)
    Items Kind = Items::Cards;
    std::vector<int32_t> Ids;
    bool Several = false;  // the multiple-choice form, whatever its maximum
    int32_t MaxSelections = 1;
    AskingCard Asking;
    std::string TitleKey, AcceptKey, CancelKey;
};

// One of the offered leaders (or amulets); no cancel. Answer: the chosen id.
struct SelectLeaderRequest {
    int32_t Seat = 0;
    std::vector<int32_t> LeaderIds;
};
struct SelectAmuletRequest {
    int32_t Seat = 0;
    std::vector<int32_t> AmuletIds;
};

// Yes/no with the seat's amulet shown used and active. Answer: true for yes.
struct FlipAmuletRequest {
    int32_t Seat = 0;
    std::string Title, Message;  // texts, already localised
    int32_t AmuletID = kNullCardId;
};

// Drag-to-reorder of field or deck cards. Answer: the same ids in the new order.
struct ReorderCardsRequest {
    int32_t Seat = 0;
    std::vector<int32_t> CardIds;
    std::string CaptionKey;
};

// The hot-seat pass-to screen; nothing waits for it and it answers nothing.
struct PassDeviceRequest {
    int32_t Seat = 0;
};

// The dialog service's yes/no question. Empty labels mean the dialog's own yes and no.
struct ChoiceRequest {
    std::string Title, Message, YesText, NoText;  // texts, already localised
    bool Cancellable = false;
    // Yes does something that cannot be taken back (a pass, a purchase that cannot be undone): it
    // is painted in the danger colour and no is the default. Most questions of the board are a
    // choice between two plays, and both answers look alike.
    bool YesDestructive = false;
};

// Two lists: a source card (and perhaps one of its Advancements) lends to a target card.
// Answer: the target's position in TargetCardIds, then the chosen Advancement's id when one
// was picked.
struct AbilityAndResourceGrantRequest {
    int32_t Seat = 0;
    std::vector<int32_t> SourceCardIds, TargetCardIds;
    AskingCard Asking;
};

// Two lists: one Advancement moves from a source card to the end of a target card.
struct MoveAdvancementRequest {
    int32_t Seat = 0;
    std::vector<int32_t> SourceCardIds, TargetCardIds;
    AskingCard Asking;
};
struct MoveAdvancementAnswer {
    int32_t SourceCardID = kNullCardId;
    int32_t DestinationCardID = kNullCardId;
    int32_t AdvancementID = 0;
    int32_t IndexInDestCard = 0;  // the target card's number of Advancements
};

// The ability a pressed field card plays, or its leader's upgrade.
struct SelectAbilityRequest {
    int32_t Seat = 0;
    int32_t CardID = kNullCardId;
};
struct SelectAbilityAnswer {
    enum class Kind { Advancement, UpgradeLeader };
    Kind Chosen = Kind::Advancement;
    int32_t AdvancementID = kNullCardId;  // or the leader's id
    bool Vertical = false;
    bool HasTempAbility = false;
};

// The purchase sandbox: the player places offered Advancements on field cards of a copy of the
// game. Answer: the placements in order (exactly one outside the workshop mode).
struct DiscountAdvancementRequest {
    enum class Mode { Discount, Free, Workshop };
    int32_t Seat = 0;
    Mode Kind = Mode::Discount;
    std::vector<int32_t> AdvancementIds;
    std::vector<int32_t> FieldCardIds;
    AskingCard Asking;
    int32_t Discount = 0;
};
struct Placement {
    int32_t AdvancementID = 0;
    int32_t TargetCardID = kNullCardId;
    int32_t IndexInCard = 0;
};

// Tokens exchanged for what the card gives. Answer: the tokens chosen.
struct CurrencyExchangeRequest {
    int32_t Seat = 0;
    Currency Available;
    AskingCard Asking;
    eAbilityBenefits Inputs{};
    eAbilityBenefits Outputs{};
    int32_t MaxTokens = 0;
    int32_t InputIncrement = 1;
    // The card's exchange, for the preview of what the chosen tokens give; may be empty.
    std::function<Currency(Currency)> Preview;
};

// One animal, forest or sky spirit given up for a wild one. Answer: -1 in the chosen counter.
struct SpiritToWildRequest {
    int32_t Seat = 0;
    Currency Available;
    AskingCard Asking;
    Currency Cost;
};

// Two buttons; answer true: put the card into the deck, false: discard it.
struct BurrowWyrmRequest {
    int32_t Seat = 0;
    int32_t CardID = kNullCardId;
};

// Which of the conflicting Advancements keeps its place. Answer: the chosen Advancement's id.
struct AdvancementPriorityRequest {
    int32_t Seat = 0;
    std::vector<int32_t> AdvancementIds;
    int32_t PurchasedAdvancementID = kNullCardId;
    int32_t TargetCardID = kNullCardId;
};

class IDecisionDialogs {
public:
    virtual ~IDecisionDialogs() = default;

    virtual bool IsTransitioning(DecisionDialog kind) const = 0;
    virtual bool IsActive(DecisionDialog kind) const = 0;
    virtual bool IsChoiceOpen() const = 0;
    // Hides the dialog without an answer: its callback gets std::nullopt.
    virtual void Close(DecisionDialog kind) = 0;
    // The rules refused the answer the dialog gave (an overspend, a slot that does not fit):
    // shows why (a localisation key) before the flow opens the dialog again for another answer.
    virtual void ShowRefusal(DecisionDialog kind, const std::string& reasonKey) = 0;

    virtual void OpenSelectCard(const CardChoiceRequest& request,
                                DecisionAnswer<std::vector<int32_t>> answer) = 0;
    virtual void OpenSelectLeader(const SelectLeaderRequest& request,
                                  DecisionAnswer<int32_t> answer) = 0;
    virtual void OpenSelectAmulet(const SelectAmuletRequest& request,
                                  DecisionAnswer<int32_t> answer) = 0;
    virtual void OpenFlipAmulet(const FlipAmuletRequest& request, DecisionAnswer<bool> answer) = 0;
    virtual void OpenReorderCards(const ReorderCardsRequest& request,
                                  DecisionAnswer<std::vector<int32_t>> answer) = 0;
    virtual void ShowPassDevice(const PassDeviceRequest& request) = 0;
    virtual void OpenChoice(const ChoiceRequest& request, DecisionAnswer<bool> answer) = 0;
    virtual void OpenAbilityAndResourceGrant(const AbilityAndResourceGrantRequest& request,
                                             DecisionAnswer<std::vector<int32_t>> answer) = 0;
    virtual void OpenMoveAdvancement(const MoveAdvancementRequest& request,
                                     DecisionAnswer<MoveAdvancementAnswer> answer) = 0;
    virtual void OpenSelectAbility(const SelectAbilityRequest& request,
                                   DecisionAnswer<SelectAbilityAnswer> answer) = 0;
    virtual void OpenDiscountAdvancement(const DiscountAdvancementRequest& request,
                                         DecisionAnswer<std::vector<Placement>> answer) = 0;
    virtual void OpenCurrencyExchange(const CurrencyExchangeRequest& request,
                                      DecisionAnswer<Currency> answer) = 0;
    virtual void OpenSpiritToWild(const SpiritToWildRequest& request,
                                  DecisionAnswer<Currency> answer) = 0;
    virtual void OpenBurrowWyrm(const BurrowWyrmRequest& request, DecisionAnswer<bool> answer) = 0;
    virtual void OpenAdvancementPriority(const AdvancementPriorityRequest& request,
                                         DecisionAnswer<int32_t> answer) = 0;

protected:
    IDecisionDialogs() = default;
    IDecisionDialogs(const IDecisionDialogs&) = default;
    IDecisionDialogs& operator=(const IDecisionDialogs&) = default;
};

}  // namespace kt
