/*
 * Supplies the default bodies for the decisions that an opponent may leave out. Each one passes
 * its own name to NotProvided, which throws. None of them uses co_await or co_return, so they are
 * plain functions: the exception reaches the caller at the call itself, before there is a Routine
 * to await, and nothing is queued on the controller.
 */
#include "rules/contracts/opponent_seam.h"

#include <string>

#include "rules/ability_host.h"

namespace kt {

// The name ends the message, as in "this computer opponent does not answer
// MakeCardsToDeckDecision", so a log shows which override is needed.
void IComputerOpponent::NotProvided(const char* routine) {
    throw AbilityNotImplementedError(std::string("this computer opponent does not answer ") +
                                     routine);
}

Routine IComputerOpponent::MakeCurrencyExchangeDecision(
    Player&, const std::function<Currency(const Currency&)>&, eAbilityBenefits, eAbilityBenefits,
    Currency, IPhysicalCard&, GameState&, GameController&) {
    // NotProvided is [[noreturn]], so no Routine has to be returned here. Adding a co_return would
    // make this a coroutine, and the exception would then go through the Routine's promise instead
    // of straight to the caller.
    NotProvided("MakeCurrencyExchangeDecision");
}
Routine IComputerOpponent::MakeRePlayAdvancementDecision(const std::vector<CardRef>&, Player&,
                                                         IPhysicalCard&, GameState&,
                                                         GameController&) {
    NotProvided("MakeRePlayAdvancementDecision");
}
Routine IComputerOpponent::MakeCardsToDeckDecision(const std::vector<CardRef>&, Player&,
                                                   IPhysicalCard&, IPhysicalCard*, GameState&,
                                                   GameController&) {
    NotProvided("MakeCardsToDeckDecision");
}
Routine IComputerOpponent::MakeFreeAdvancementDecision(const std::vector<AdvancementRef>&, Player&,
                                                       Currency, bool, IPhysicalCard&, GameState&,
                                                       GameController&) {
    NotProvided("MakeFreeAdvancementDecision");
}
Routine IComputerOpponent::MakeAddToWorkshopDecision(const std::vector<IPhysicalCardRef>&, Player&,
                                                     IPhysicalCard&, IPhysicalCard*, GameState&,
                                                     GameController&) {
    NotProvided("MakeAddToWorkshopDecision");
}
// The context card is a reference here, so the caller must have one; MakeAddToWorkshopDecision
// takes a pointer, which can be null.
Routine IComputerOpponent::MakeBarkarbWorkshopDecision(Player&, IPhysicalCard&, IPhysicalCard&,
                                                       GameState&, GameController&) {
    NotProvided("MakeBarkarbWorkshopDecision");
}
Routine IComputerOpponent::MakeResourceChoiceDecision(Currency, Currency, Player&, IPhysicalCard&,
                                                      IPhysicalCard*, GameState&,
                                                      GameController&) {
    NotProvided("MakeResourceChoiceDecision");
}
Routine IComputerOpponent::MakeSleeveAdvancementDecision(const std::vector<AdvancementRef>&,
                                                         Player&, IPhysicalCard&, GameState&,
                                                         GameController&) {
    NotProvided("MakeSleeveAdvancementDecision");
}
Routine IComputerOpponent::MakeDeepriverCrystalDecision(const std::vector<CardRef>&, Player&,
                                                        IPhysicalCard&, GameState&,
                                                        GameController&) {
    NotProvided("MakeDeepriverCrystalDecision");
}
// Does not fall back on MakeResourceChoiceDecision or MakeResourceModCardsDecision: an opponent
// that overrides both still throws here until it overrides this one too.
Routine IComputerOpponent::MakeResourceChoiceOrResourceModCardsDecision(
    const std::vector<CardRef>&, Player&, Currency, Currency, IPhysicalCard&, IPhysicalCard*,
    GameState&, GameController&) {
    // The name is a plain string that the compiler does not check against the function, so a
    // rename has to change both.
    NotProvided("MakeResourceChoiceOrResourceModCardsDecision");
}

}  // namespace kt
