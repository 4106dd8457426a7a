/*
 * Builds prompt values and turns their text keys into shown text. The asking card is first reduced
 * to ids looked up among the seat's own cards, and the builders copy those ids into a prompt with
 * its keys. Text is resolved only when the question is shown, through a lookup the caller
 * supplies. Nothing here keeps state between calls.
 */
#include "rules/prompts/prompts.h"

#include "foundation/localisation.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt {

std::string_view ToString(PromptFamily family) {
    switch (family) {
        case PromptFamily::SelectCard: return "select card";
        case PromptFamily::SelectLeader: return "select leader";
        case PromptFamily::SelectAmulet: return "select amulet";
        case PromptFamily::FlipAmulet: return "flip amulet";
        case PromptFamily::ReorderCards: return "reorder cards";
        case PromptFamily::PassDevice: return "pass the device";
        case PromptFamily::Choice: return "choice";
        case PromptFamily::AbilityAndResourceGrant: return "ability and resource grant";
        case PromptFamily::MoveAdvancement: return "move Advancement";
        case PromptFamily::SelectAbility: return "select ability";
        case PromptFamily::DiscountAdvancement: return "discount Advancement";
        case PromptFamily::CurrencyExchange: return "currency exchange";
        case PromptFamily::SpiritToWild: return "spirit to wild";
        case PromptFamily::BurrowWyrm: return "Burrow Wyrm";
        case PromptFamily::AdvancementPriority: return "Advancement priority";
    }
    // The switch has no default and names every enumerator, so only a value outside the enum gets
    // here.
    return "unknown dialog";
}

namespace {

std::string Look(const TextLookup& lookup, std::string_view key) {
    return lookup ? lookup(key) : std::string(key);
}

// Only Key and Tokens arguments go through the lookup; a Plain text is never treated as a key, so
// a typed name that equals one is shown unchanged.
std::string ArgText(const PromptText::Arg& arg, const TextLookup& lookup) {
    switch (arg.Is) {
        case PromptText::Arg::Kind::Key: return arg.Text.empty() ? std::string() : Look(lookup, arg.Text);
        case PromptText::Arg::Kind::Tokens:
            return arg.Tokens.ToRichDescriptionString([&lookup](std::string_view key) { return Look(lookup, key); });
        case PromptText::Arg::Kind::Plain: return arg.Text;
    }
    return {};
}

}  // namespace

// Type and ID are copied from the source even when the seat does not hold it; the other ids are
// filled only by a successful search. The switch on Type() is what makes each static_cast valid,
// so a cast must stay under its matching case.
PromptSource AskingCard(const Player& seat, const IPhysicalCard& source, const IPhysicalCard* context) {
    PromptSource a;
    a.Type = source.Type();
    a.ID = source.ID;
    switch (source.Type()) {
        case ePCard::Advancement: {
            const auto ref = seat.FindRef(static_cast<const Advancement&>(source));
            if (ref) a.AdvancementID = ref->ID;
            // A context of type Card alone decides CardID. The carrying card is searched for only
            // without such a context, and only when the seat holds the Advancement.
            if (context && context->Type() == ePCard::Card) {
                if (const auto card = seat.FindRef(static_cast<const Card&>(*context))) a.CardID = card->ID;
            } else if (ref) {
                if (const auto card = seat.FindCardRef(*ref)) a.CardID = card->ID;
            }
            break;
        }
        case ePCard::TarnCard:
            if (const auto ref = seat.FindRef(static_cast<const TarnCard&>(source))) a.TarnCardID = ref->ID;
            break;
        case ePCard::Card:
            if (const auto ref = seat.FindRef(static_cast<const Card&>(source))) a.CardID = ref->ID;
            break;
        case ePCard::Amulet:
            if (seat.AmuletRef && seat.AmuletRef->ID == source.ID) a.AmuletID = source.ID;
            break;
    }
    return a;
}

// Kind, Several and MaxSelections keep their defaults, which makes this a choice of one field
// card. A caller that wants Advancements, several picks or another seat's field changes the
// returned prompt.
CardChoicePrompt ChooseAmong(int32_t seat, const PromptSource& source, std::vector<int32_t> ids,
                             std::string titleKey, std::string acceptKey) {
    auto prompt = PromptOf<CardChoicePrompt>(seat, source);
    prompt.TargetSeat = seat;
    prompt.Ids = std::move(ids);
    prompt.TitleKey = std::move(titleKey);
    prompt.AcceptKey = std::move(acceptKey);
    prompt.CancelKey = "ui_common_cancel";
    return prompt;
}

// The source stays at its defaults, so its ids are kNullCardId, and the empty Yes and No texts
// select the dialog's own labels.
ChoicePrompt YesOrNo(int32_t seat, std::string titleKey, std::string messageKey) {
    auto prompt = PromptOf<ChoicePrompt>(seat);
    prompt.Title = PromptText::Of(std::move(titleKey));
    prompt.Message = PromptText::Of(std::move(messageKey));
    return prompt;
}

std::string Localise(const PromptText& text, const TextLookup& lookup) {
    // Without a key there is no text to hold placeholders, so one argument stands alone, while
    // none or several give an empty string.
    if (text.Key.empty()) return text.Args.size() == 1 ? ArgText(text.Args.front(), lookup) : std::string();
    std::string shown = Look(lookup, text.Key);
    // Each replacement works on the result of the one before, so a placeholder that appears inside
    // an inserted text is replaced too if its argument comes later. An argument without a
    // placeholder is skipped.
    for (const PromptText::Arg& arg : text.Args)
        if (!arg.Placeholder.empty()) shown = LocalisationText::ReplaceAll(std::move(shown), arg.Placeholder, ArgText(arg, lookup));
    return shown;
}

}  // namespace kt
