#include "rules/ability_host.h"

#include <string>

#include "rules/game_state.h"
#include "rules/pcard.h"
#include "rules/player.h"

namespace kt {
namespace {
[[noreturn]] void Unavailable(const char* what) {
    throw AbilityNotImplementedError(std::string("No game controller runs these card hooks: ") + what);
}
}  // namespace

Routine UnavailableAbilityHost::ProcessDecision(ePCard, int32_t, DecisionAsker) {
    Unavailable("ProcessDecision");
}
Routine UnavailableAbilityHost::WaitForRemoteAnswer(int32_t, IPhysicalCardRef, bool&,
                                                    std::optional<int32_t>) {
    Unavailable("WaitForRemoteAnswer");
}
bool UnavailableAbilityHost::IsLocalHuman(const Player&) const { Unavailable("IsLocalHuman"); }
bool UnavailableAbilityHost::ShouldProcessDisconnectedRemotePlayer(int32_t) const {
    Unavailable("ShouldProcessDisconnectedRemotePlayer");
}
bool UnavailableAbilityHost::IsLastActionCancelledDecision(int32_t) const {
    Unavailable("IsLastActionCancelledDecision");
}
int32_t UnavailableAbilityHost::SaveVersion() const { Unavailable("SaveVersion"); }
GameController& UnavailableAbilityHost::Controller() { Unavailable("Controller"); }

Answerer AnswererOf(const Player& player, IAbilityHost& host) {
    const int32_t type = player.Config ? static_cast<int32_t>(player.Config->Type) : -1;
    if (type == static_cast<int32_t>(ePlayerType::AI)) return Answerer::Computer;
    if (type == static_cast<int32_t>(ePlayerType::Human)) {
        if (host.IsLocalHuman(player)) return Answerer::Dialog;
        if (host.ShouldProcessDisconnectedRemotePlayer(player.Seat())) return Answerer::Computer;
        return Answerer::Remote;
    }
    throw AbilityNotImplementedError("No answering routine for a seat of player type " +
                                     std::to_string(type));
}

namespace {

Routine AwaitRemoteAnswer(Player& player, IAbilityHost& host, IPhysicalCardRef source,
                          FunctionRef<Routine(IComputerOpponent&)> computer,
                          FunctionRef<Routine()> dialog);

Routine Answer(Answerer answerer, Player& player, IAbilityHost& host, IPhysicalCardRef source,
               FunctionRef<Routine(IComputerOpponent&)> computer, FunctionRef<Routine()> dialog) {
    switch (answerer) {
        case Answerer::Computer: {
            IComputerOpponent* ai = host.ComputerOpponent();
            if (!ai)
                throw std::logic_error("No computer opponent for seat " +
                                       std::to_string(player.Seat()));
            return computer(*ai);
        }
        case Answerer::Dialog: return dialog();
        case Answerer::Remote: break;
    }
    return AwaitRemoteAnswer(player, host, source, computer, dialog);
}

Routine AwaitRemoteAnswer(Player& player, IAbilityHost& host, IPhysicalCardRef source,
                          FunctionRef<Routine(IComputerOpponent&)> computer,
                          FunctionRef<Routine()> dialog) {
    bool answerHere = false;
    co_await host.WaitForRemoteAnswer(player.Seat(), source, answerHere);
    // The seat passed to this peer while it waited (its player left): its computer answers.
    if (answerHere) co_await Answer(Answerer::Computer, player, host, source, computer, dialog);
}

}  // namespace

Routine AskForChoice(Player& player, IPhysicalCard& context, IAbilityHost& host,
                     FunctionRef<Routine(IComputerOpponent&)> computer,
                     FunctionRef<Routine()> dialog) {
    const IPhysicalCardRef source = context.Key();
    const Answerer answerer = AnswererOf(player, host);
    auto ask = [&]() -> Routine {
        return Answer(answerer, player, host, source, computer, dialog);
    };
    co_await host.ProcessDecision(source.Type, source.ID, ask);
}

Routine AskDirect(Player& player, IPhysicalCard& context, IAbilityHost& host,
                  FunctionRef<Routine(IComputerOpponent&)> computer,
                  FunctionRef<Routine()> dialog) {
    const Answerer answerer = AnswererOf(player, host);
    // A replayed log holds every answer the game gave; a question it left unanswered (a
    // computer or a human that queued nothing) must stay so, or the replay would grow entries
    // the game never had.
    const GameState* gameState = player.GetGameState();
    if (gameState && gameState->Preloading) co_return;
    co_await Answer(answerer, player, host, context.Key(), computer, dialog);
}

}  // namespace kt
