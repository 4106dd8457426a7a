#include "rules/ability_host.h"

#include <string>

#include "rules/game_state.h"
#include "rules/pcard.h"
#include "rules/player.h"

namespace kt {
namespace {
// Being noreturn, it lets the overrides below end without a return value. Those returning a
// Routine contain no co_await, so they are plain functions and throw at the call, not when the
// routine is awaited.
[[noreturn]] void Unavailable(const char* what) {
    throw AbilityNotImplementedError(std::string("No game controller runs these card hooks: ") + what);
}
}  // namespace

Routine UnavailableAbilityHost::ProcessDecision(ePCard, int32_t, DecisionAsker) {
    Unavailable("ProcessDecision");
}
Routine UnavailableAbilityHost::AskLeavingAnswer(IPhysicalCardRef, DecisionAsker) {
    Unavailable("AskLeavingAnswer");
}
Routine UnavailableAbilityHost::WaitForRemoteAnswer(int32_t, IPhysicalCardRef, bool&,
                                                    std::optional<int32_t>) {
    Unavailable("WaitForRemoteAnswer");
}
bool UnavailableAbilityHost::IsLocalHuman(const Player&) const { Unavailable("IsLocalHuman"); }
bool UnavailableAbilityHost::ShouldProcessDisconnectedRemotePlayer(int32_t) const {
    Unavailable("ShouldProcessDisconnectedRemotePlayer");
}
bool UnavailableAbilityHost::AnswersSeatHere(int32_t) const { Unavailable("AnswersSeatHere"); }
bool UnavailableAbilityHost::IsLastActionCancelledDecision(int32_t) const {
    Unavailable("IsLastActionCancelledDecision");
}
int32_t UnavailableAbilityHost::SaveVersion() const { Unavailable("SaveVersion"); }
GameController& UnavailableAbilityHost::Controller() { Unavailable("Controller"); }

Answerer AnswererOf(const Player& player, IAbilityHost& host) {
    // A player without a Config gets type -1, which matches neither branch and ends in the
    // exception below.
    const int32_t type = player.Config ? static_cast<int32_t>(player.Config->Type) : -1;
    const int32_t seat = player.Seat();
    if (type == static_cast<int32_t>(ePlayerType::AI))
        // The room's leader plays the computer seats of a network game; the other peers wait.
        return host.AnswersSeatHere(seat) ? Answerer::Computer : Answerer::Remote;
    if (type == static_cast<int32_t>(ePlayerType::Human)) {
        if (host.IsLocalHuman(player)) return Answerer::Dialog;
        // Checked only after the local test, so a human at this peer always gets the dialog. A
        // remote human's seat goes to the computer once the host says this peer plays it, and
        // otherwise waits.
        if (host.ShouldProcessDisconnectedRemotePlayer(seat)) return Answerer::Computer;
        return Answerer::Remote;
    }
    throw AbilityNotImplementedError("No answering routine for a seat of player type " +
                                     std::to_string(type));
}

namespace {

// Question is taken by value because the coroutine outlives the call that made it. The copy still
// refers to the same Player, which must live until the wait ends.
Routine AwaitRemoteAnswer(Question question, IAbilityHost& host, Answerers answerers) {
    bool answerHere = false;
    co_await host.WaitForRemoteAnswer(question.Seat.Seat(), question.Source, answerHere,
                                      question.SeriesOffset);
    // The seat passed to this peer while it waited: its computer answers.
    if (answerHere) co_await answerers.Computer();
}

// The computer's and the dialog's routines are returned, not wrapped: the look-ahead asks them
// often, and a frame of our own around each would cost for nothing.
Routine Answer(Answerer answerer, const Question& question, IAbilityHost& host,
               Answerers answerers) {
    // Remote leaves the switch and shares the final return, so only this case pays for a coroutine
    // frame of its own.
    switch (answerer) {
        case Answerer::Computer: return answerers.Computer();
        case Answerer::Dialog: return answerers.Dialog();
        case Answerer::Remote: break;
    }
    return AwaitRemoteAnswer(question, host, answerers);
}

Routine AnswerLater(Answerer answerer, Question question, IAbilityHost& host, Answerers answerers) {
    // A replayed log holds every answer the game gave; a question it left unanswered (a
    // computer or a human that queued nothing) must stay so, or the replay would grow entries
    // the game never had.
    const GameState* gameState = question.Seat.GetGameState();
    if (gameState && gameState->Preloading) co_return;
    // The lambda captures this frame's parameters by reference, so the host may run it only until
    // this routine ends.
    auto ask = [&]() -> Routine { return Answer(answerer, question, host, answerers); };
    co_await host.AskLeavingAnswer(question.Source, ask);
}

// Needs no Preloading check, unlike AnswerLater: ProcessDecision takes an answer waiting in the
// log before it would run the asker.
Routine AnswerNow(Answerer answerer, Question question, IAbilityHost& host, Answerers answerers) {
    auto ask = [&]() -> Routine { return Answer(answerer, question, host, answerers); };
    co_await host.ProcessDecision(question.Source.Type, question.Source.ID, ask);
}

}  // namespace

// Not a coroutine itself, so an unsupported player type throws here at once. Both helpers copy the
// question into their frames, which lets callers pass a temporary.
Routine RouteQuestion(const Question& question, IAbilityHost& host, Answerers answerers) {
    const Answerer answerer = AnswererOf(question.Seat, host);
    if (question.Play == AnswerPlay::Later) return AnswerLater(answerer, question, host, answerers);
    return AnswerNow(answerer, question, host, answerers);
}

namespace {

Routine Ask(AnswerPlay play, Player& player, IPhysicalCard& context, IAbilityHost& host,
            FunctionRef<Routine(IComputerOpponent&)> computer, FunctionRef<Routine()> dialog) {
    // The opponent is looked up only when the computer has to answer, so a game without one can
    // still put questions to local humans.
    auto ai = [&]() -> Routine {
        IComputerOpponent* opponent = host.ComputerOpponent();
        if (!opponent)
            throw std::logic_error("No computer opponent for seat " +
                                   std::to_string(player.Seat()));
        return computer(*opponent);
    };
    // No series offset is given, so a remote wait accepts any answer for this source; an ability
    // collecting several in a row has to call RouteQuestion with its own offset. The two callables
    // have the same type, so swapping them would compile and send computer seats to the dialog.
    co_await RouteQuestion({player, context.Key(), play, std::nullopt}, host, {ai, dialog});
}

}  // namespace

Routine AskForChoice(Player& player, IPhysicalCard& context, IAbilityHost& host,
                     FunctionRef<Routine(IComputerOpponent&)> computer,
                     FunctionRef<Routine()> dialog) {
    return Ask(AnswerPlay::Now, player, context, host, computer, dialog);
}

Routine AskDirect(Player& player, IPhysicalCard& context, IAbilityHost& host,
                  FunctionRef<Routine(IComputerOpponent&)> computer,
                  FunctionRef<Routine()> dialog) {
    // The answer has not been applied when this routine ends, so the caller must not rely on its
    // effects yet.
    return Ask(AnswerPlay::Later, player, context, host, computer, dialog);
}

}  // namespace kt
