#include "rules/ability_host.h"

#include <string>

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
Routine UnavailableAbilityHost::WaitForRemoteAction(IPhysicalCardRef) {
    Unavailable("WaitForRemoteAction");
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

Routine AskForChoice(Player& player, IPhysicalCard& context, IAbilityHost& host,
                     FunctionRef<Routine(IComputerOpponent&)> computer,
                     FunctionRef<Routine()> dialog) {
    const IPhysicalCardRef source = context.Key();
    enum class Answerer { Computer, Dialog, Remote };
    Answerer answerer = Answerer::Remote;
    const int32_t type = player.Config ? static_cast<int32_t>(player.Config->Type) : -1;
    if (type == static_cast<int32_t>(ePlayerType::AI)) {
        answerer = Answerer::Computer;
    } else if (type == static_cast<int32_t>(ePlayerType::Human)) {
        if (host.IsLocalHuman(player))
            answerer = Answerer::Dialog;
        else if (host.ShouldProcessDisconnectedRemotePlayer(player.Seat()))
            answerer = Answerer::Computer;
    } else {
        throw AbilityNotImplementedError("No answering routine for a seat of player type " +
                                         std::to_string(type));
    }
    auto ask = [&]() -> Routine {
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
        return host.WaitForRemoteAction(source);
    };
    co_await host.ProcessDecision(source.Type, source.ID, ask);
}

}  // namespace kt
