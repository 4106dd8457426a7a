#pragma once
// A card's question as a value: what a seat is asked, by which card, in which family of dialog.
// A prompt is plain data (seats, card ids, text keys; never a view, never localised text), so the
// rules, the text front end, the board and the tests all read the same question. Each family is
// one prompt type; the answer a family gives is a plain value too (an id, ids in order, yes or
// no, tokens, placements).
//
// Texts are keys with their arguments (PromptText): whoever shows the question localises them.
// The asking card (PromptSource) is resolved among the asking seat's own cards: an Advancement is
// shown on the field card that carries it, a Tarn card or the amulet as itself. Every id is
// kNullCardId when there is nothing to show.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ability_benefits.h"
#include "rules/currency.h"
#include "rules/pcard.h"
#include "rules/rules_fwd.h"

namespace kt {

// One family of question, each with a dialog of its own on the board.
enum class PromptFamily {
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
std::string_view ToString(PromptFamily family);

// A text key and what replaces its placeholders, in order. An argument is a key of its own (a
// card's name), tokens (written with their icons) or a text given as it is (a name a player
// typed). An empty key with one argument is that argument alone.
struct PromptText {
    struct Arg {
        enum class Kind { Key, Tokens, Plain };
        std::string Placeholder;  // as it stands in the text, braces and all: "{{cardName}}"
        Kind Is = Kind::Key;
        std::string Text;         // the key, or the plain text
        Currency Tokens;
    };
    std::string Key;
    std::vector<Arg> Args;

    static PromptText Of(std::string key) { return PromptText{std::move(key), {}}; }
    static PromptText OfTokens(const Currency& tokens) {
        return PromptText{{}, {Arg{{}, Arg::Kind::Tokens, {}, tokens}}};
    }
    PromptText& WithKey(std::string placeholder, std::string key) {
        Args.push_back({std::move(placeholder), Arg::Kind::Key, std::move(key), {}});
        return *this;
    }
    PromptText& WithTokens(std::string placeholder, const Currency& tokens) {
        Args.push_back({std::move(placeholder), Arg::Kind::Tokens, {}, tokens});
        return *this;
    }
    PromptText& WithPlain(std::string placeholder, std::string text) {
        Args.push_back({std::move(placeholder), Arg::Kind::Plain, std::move(text), {}});
        return *this;
    }
    bool Empty() const { return Key.empty() && Args.empty(); }
};

// The text as shown: the key's text with each argument put in for its placeholder, left to
// right; an empty text stays empty. No lookup: the keys themselves.
std::string Localise(const PromptText& text, const TextLookup& lookup);

// The card whose ability asks, as resolved among the seat's own cards: the dialog shows it with
// its active Advancement or vertical ability.
struct PromptSource {
    ePCard Type = ePCard::Card;
    int32_t ID = kNullCardId;             // the asking card's own id
    int32_t CardID = kNullCardId;         // the carrying (or asking) field card
    int32_t TarnCardID = kNullCardId;
    int32_t AdvancementID = kNullCardId;  // the active Advancement
    int32_t AmuletID = kNullCardId;
};

// One or several among field cards of a seat, or among Advancements. Answer: the chosen ids in
// selection order (one id in the single form); confirm is disabled while nothing is chosen.
struct CardChoicePrompt {
    enum class Items { Cards, Advancements };
    int32_t Seat = 0;        // who is asked
    int32_t TargetSeat = 0;  // whose field the cards are (cards only)
    PromptSource Source;
    Items Kind = Items::Cards;
    std::vector<int32_t> Ids;
    bool Several = false;  // the multiple-choice form, whatever its maximum
    int32_t MaxSelections = 1;
    std::string TitleKey, AcceptKey, CancelKey;
};

// One of the offered leaders (or amulets) at the game's start; no cancel. Answer: the chosen id.
struct LeaderPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    std::vector<int32_t> LeaderIds;
};
struct AmuletPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    std::vector<int32_t> AmuletIds;
};

// Yes/no with the seat's amulet shown used and active. Answer: true for yes.
struct FlipAmuletPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    PromptText Title, Message;
    int32_t AmuletID = kNullCardId;
};

// Drag-to-reorder of field or deck cards. Answer: the same ids in the new order.
struct ReorderPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    std::vector<int32_t> CardIds;
    std::string CaptionKey;
};

// The hot-seat pass-to screen; nothing waits for it and it answers nothing.
struct PassDevicePrompt {
    int32_t Seat = 0;
    PromptSource Source;
};

// A yes/no question. Empty labels mean the dialog's own yes and no.
struct ChoicePrompt {
    int32_t Seat = 0;
    PromptSource Source;
    PromptText Title, Message, Yes, No;
    bool Cancellable = false;
    // Yes does something that cannot be taken back (a pass, a purchase that cannot be undone): it
    // is painted in the danger colour and no is the default. Most questions of the board are a
    // choice between two plays, and both answers look alike.
    bool YesDestructive = false;
};

// Two lists: a source card (and perhaps one of its Advancements) lends to a target card.
// Answer: the target's position in TargetCardIds, then the chosen Advancement's id when one
// was picked.
struct GrantPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    std::vector<int32_t> SourceCardIds, TargetCardIds;
};

// Two lists: one Advancement moves from a source card to the end of a target card.
struct MoveAdvancementPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    std::vector<int32_t> SourceCardIds, TargetCardIds;
};
struct MoveAdvancementAnswer {
    int32_t SourceCardID = kNullCardId;
    int32_t DestinationCardID = kNullCardId;
    int32_t AdvancementID = 0;
    int32_t IndexInDestCard = 0;  // the target card's number of Advancements
};

// The ability a pressed field card plays, or its leader's upgrade.
struct AbilityPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    int32_t CardID = kNullCardId;
};
struct AbilityAnswer {
    enum class Kind { Advancement, UpgradeLeader };
    Kind Chosen = Kind::Advancement;
    int32_t AdvancementID = kNullCardId;  // or the leader's id
    bool Vertical = false;
    bool HasTempAbility = false;
};

// The purchase sandbox: the player places offered Advancements on field cards of a copy of the
// game. Answer: the placements in order (exactly one outside the workshop mode).
struct DiscountPrompt {
    enum class Mode { Discount, Free, Workshop };
    int32_t Seat = 0;
    PromptSource Source;
    Mode Kind = Mode::Discount;
    std::vector<int32_t> AdvancementIds;
    std::vector<int32_t> FieldCardIds;
    int32_t Discount = 0;
};
struct Placement {
    int32_t AdvancementID = 0;
    int32_t TargetCardID = kNullCardId;
    int32_t IndexInCard = 0;
};

// Tokens exchanged for what the card gives. Answer: the tokens chosen.
struct CurrencyExchangePrompt {
    int32_t Seat = 0;
    PromptSource Source;
    Currency Available;
    eAbilityBenefits Inputs{};
    eAbilityBenefits Outputs{};
    int32_t MaxTokens = 0;
    int32_t InputIncrement = 1;
    // The card's exchange, for the preview of what the chosen tokens give; may be empty.
    std::function<Currency(Currency)> Preview;
};

// One animal, forest or sky spirit given up for a wild one. Answer: -1 in the chosen counter.
struct SpiritToWildPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    Currency Available;
    Currency Cost;
};

// Two buttons; answer true: put the card into the deck, false: discard it.
struct BurrowWyrmPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    int32_t CardID = kNullCardId;
};

// Which of the conflicting Advancements keeps its place. Answer: the chosen Advancement's id.
struct PriorityPrompt {
    int32_t Seat = 0;
    PromptSource Source;
    std::vector<int32_t> AdvancementIds;
    int32_t PurchasedAdvancementID = kNullCardId;
    int32_t TargetCardID = kNullCardId;
};

// The asking card as the seat holds it: an Advancement shown on `context` when that is a field
// card of the seat (the card it works for), else on the field card carrying it; a Tarn card, a
// field card or the seat's amulet as itself. Ids the seat does not hold stay kNullCardId.
PromptSource AskingCard(const Player& seat, const IPhysicalCard& source,
                        const IPhysicalCard* context = nullptr);

// The ids of refs (CardRef, AdvancementRef, ...), in order.
template <class Refs>
std::vector<int32_t> IdsOf(const Refs& refs) {
    std::vector<int32_t> ids;
    ids.reserve(refs.size());
    for (const auto& ref : refs) ids.push_back(ref.ID);
    return ids;
}

// A prompt of the family P for the seat, asked by the source; the family's own members are set
// after.
template <class P>
P PromptOf(int32_t seat, const PromptSource& source = {}) {
    P prompt;
    prompt.Seat = seat;
    prompt.Source = source;
    return prompt;
}

// The choice of one of the ids (Items::Cards of the seat's own field by default), titled and
// confirmed by the keys, with the dialog's own cancel.
CardChoicePrompt ChooseAmong(int32_t seat, const PromptSource& source, std::vector<int32_t> ids,
                             std::string titleKey, std::string acceptKey);

// A yes/no question of the seat in the asking card's own words (a title and a message key), with
// the dialog's own yes and no; the dialog shows no card. Answer: true for yes.
ChoicePrompt YesOrNo(int32_t seat, std::string titleKey, std::string messageKey);

}  // namespace kt
