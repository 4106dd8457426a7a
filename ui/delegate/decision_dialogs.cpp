/*
 * Turns a dialog kind into a short readable name through a plain switch; the names are string
 * literals, so the returned view stays valid for the whole run and a caller may keep it.
 */
#include "ui/delegate/decision_dialogs.h"

namespace kt {

std::string_view ToString(DecisionDialog kind) {
    switch (kind) {
        case DecisionDialog::SelectCard: return "select card";
        case DecisionDialog::SelectLeader: return "select leader";
        case DecisionDialog::SelectAmulet: return "select amulet";
        case DecisionDialog::FlipAmulet: return "flip amulet";
        case DecisionDialog::ReorderCards: return "reorder cards";
        case DecisionDialog::PassDevice: return "pass the device";
        case DecisionDialog::Choice: return "choice";
        case DecisionDialog::AbilityAndResourceGrant: return "ability and resource grant";
        case DecisionDialog::MoveAdvancement: return "move Advancement";
        case DecisionDialog::SelectAbility: return "select ability";
        case DecisionDialog::DiscountAdvancement: return "discount Advancement";
        case DecisionDialog::CurrencyExchange: return "currency exchange";
        case DecisionDialog::SpiritToWild: return "spirit to wild";
        case DecisionDialog::BurrowWyrm: return "Burrow Wyrm";
        case DecisionDialog::AdvancementPriority: return "Advancement priority";
    }
    // Reached for a value that matches no case, such as a number cast to the enum; as the switch
    // has no default, a compiler can warn when a newly added kind is left out.
    return "unknown dialog";
}

}  // namespace kt
