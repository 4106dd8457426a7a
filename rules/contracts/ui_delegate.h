#pragma once
// The rules engine's only way to the user interface. The game controller, the player model, the
// card abilities and the game scene root call it to show what happened and to ask a local human
// for a choice. Every answer a player gives comes back as an
// action queued on the game controller, or as the Answer of a presented prompt.
//
// Routines: every engine caller runs a routine it gets from the delegate to its end before it
// goes on, and never leaves one running. On screen the frame loop steps it; headless (loading,
// the computer opponent's look-ahead) it is unrolled without frames. Arguments given by
// reference are therefore valid for the whole of the returned routine; an implementation that
// keeps anything past its routine copies it.
//
// Kinds of operation:
//  - set-up: MountRoutine (first, once; ends when every board scene and dialog the game needs is
//    mounted), the input set-up calls and the push / pass re-enabling;
//  - presentation: shows the named event for the seat and ends when the animation the engine must
//    wait for is over; called after the rules model changed, reads the state given to
//    MountRoutine;
//  - phase: turn, phase and game-over transitions;
//  - decision: asked only for a seat a local human plays; opens the dialog and ends after the
//    answer has been queued as a decision action (a cancelled dialog queues the empty answer).
//    Present is the one form of the families asked through Ask (rules/prompts/ask.h): it fills
//    the answer and queues nothing, the asking ability turns it into its action.
//
// The order of the operations is the interface's declared order; implementations keep it.
//
// The contract lives with the rules that call it and includes nothing above them; its
// implementations live elsewhere (the silent NullUIDelegate in rules/contracts/, the
// text-mode delegate in debug/, the board later).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "foundation/async_task.h"
#include "rules/ability_benefits.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/prompts/ask.h"
#include "rules/rules_fwd.h"

namespace kt {

class GameState;
class Player;
class GameController;
class Card;
class Advancement;
class IPhysicalCard;

// Maps one card of a choice to the resource change it would get.
using CardCurrencyFunc = std::function<Currency(CardRef)>;
// Maps the resources put in to the resources given back.
using CurrencyMapFunc = std::function<Currency(Currency)>;

class IUIDelegate {
public:
    virtual ~IUIDelegate() = default;

    // --- set-up ----------------------------------------------------------------------------------
    // A network game passes its chat history, other games an empty one. A network game's room
    // and net service are the game's context's (GameContext::Online of the state).
    virtual Routine MountRoutine(GameState& gameState, GameController& controller,
                                 std::string chatHistory) = 0;
    // Once, after the board is mounted and the initial market drawn: the player area takes focus.
    virtual void InitialiseInputContext() = 0;
    // Once, when the game loop starts (after the amulet and leader choices): pause and manual.
    virtual void InitialiseInputEvents() = 0;
    virtual void EnablePushing() = 0;
    virtual void EnablePassPhase() = 0;

    // --- market and card presentation ------------------------------------------------------------
    // One list per Tarn market level.
    virtual Routine DrawTarns(const std::vector<std::vector<TarnCardRef>>& tarn) = 0;
    virtual Routine GiveTarn(int32_t playerIdx, TarnCardRef tarn) = 0;
    virtual Routine DrawAdvancements(const std::vector<AdvancementRef>& advancements) = 0;
    virtual Routine DiscardAdvancements(int32_t playerIdx,
                                        const std::vector<AdvancementRef>& advancementRefs) = 0;
    virtual Routine GiveAdvancement(int32_t playerIdx, Card& card, AdvancementRef advancement) = 0;
    virtual Routine GiveAdvancementToWorkshop(int32_t playerIdx, Card& card,
                                              AdvancementRef advancementRef) = 0;
    virtual Routine GiveAdvancementFromWorkshop(int32_t playerIdx, AdvancementRef advancementRef,
                                                Card& targetCard, Card& sourceWorkshop) = 0;
    virtual Routine MoveAdvancement(int32_t playerIdx, Card& sourceCard, Card& destinationCard,
                                    AdvancementRef advancementRef,
                                    IPhysicalCardRef invokedCardRef) = 0;
    virtual Routine ReturnAdvancement(int32_t playerIdx, Card& sourceCard,
                                      AdvancementRef returnedAdvancementRef) = 0;
    virtual Routine ReturnTarn(int32_t playerIdx, TarnCardRef returnedTarnRef) = 0;
    virtual Routine PushOnDeck(int32_t playerIdx, CardRef card) = 0;
    virtual Routine PushToField(int32_t playerIdx, CardRef card) = 0;
    virtual Routine PushToFieldFromDeck(int32_t playerIdx, CardRef card) = 0;
    virtual Routine PutInDeckFromField(int32_t playerIdx, CardRef card) = 0;
    virtual Routine PutInDeckFromDiscard(int32_t playerIdx, CardRef card) = 0;
    virtual Routine DiscardField(int32_t playerIdx,
                                 const std::vector<CardRef>& discardableCards) = 0;
    virtual Routine ClearDiscardPile(int32_t playerIdx) = 0;
    virtual Routine DiscardDeckCard(int32_t playerIdx, CardRef card, bool fromDeck) = 0;
    virtual Routine DiscardTarn(int32_t playerIdx, TarnCardRef tarn) = 0;
    virtual Routine OnPlayerSpoiled(int32_t playerIdx) = 0;
    virtual Routine OnPlayerUnspoiled(int32_t playerIdx) = 0;
    virtual Routine UpdateCurrency(int32_t playerIdx) = 0;
    virtual Routine ForceUpdatePassiveResources(int32_t playerIdx, bool finalVPonly) = 0;
    virtual Routine UpdateUsableCards() = 0;
    virtual Routine UpdatePlayerCard(CardRef card, Currency additionalCurrency) = 0;

    // --- turn and phase --------------------------------------------------------------------------
    // Marks a seat's turn (in a network game also starts its countdown).
    virtual Routine StartPlayerTurn(int32_t playerIdx) = 0;
    virtual Routine SetupPlantingPhase() = 0;
    virtual Routine SetupHarvestPhase() = 0;
    virtual Routine EndHarvestPhase() = 0;
    virtual Routine SetupDiscardPhase() = 0;

    // --- decisions -------------------------------------------------------------------------------
    virtual Routine RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                         Player& sourcePlayer) = 0;
    virtual Routine RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                          IPhysicalCard& source, bool overrideShuffle) = 0;
    virtual Routine RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards,
                                                     Player& player, Currency mod,
                                                     IPhysicalCard& source) = 0;
    virtual Routine RunSunstoneAerieDialog(Player& player, IPhysicalCard& source,
                                           Currency cost) = 0;

    // Plays the end of the game; ends once the board scenes are gone.
    virtual Routine SetupGameOver() = 0;

    // Leaves the game at once; reached only from inside the user interface.
    virtual void Quit() = 0;

    virtual Routine RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) = 0;
    virtual Routine GiveTarnFromDeck(int32_t playerIdx, TarnCardRef tarn, int32_t level) = 0;
    virtual Routine RunReorderFieldDialog(int32_t playerIdx) = 0;
    // Queues the seat's leader selection.
    virtual Routine ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                                 GameState& gameState, GameController& gameController) = 0;
    virtual Routine GiveLeader(int32_t playerIdx, Card& card, LeaderRef leader) = 0;
    virtual Routine UpgradeLeader(int32_t playerIdx, Card& card, LeaderRef leader) = 0;
    // Shows the prompt to its seat and ends with the answer given, declined (the dialog was
    // cancelled or went away), or left unanswered when there is no game or seat left to answer
    // for. An answer with RefusedKey set shows why the previous one was refused first.
    virtual Routine Present(const Prompt& prompt, Answer& answer) = 0;
    virtual Routine RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                             bool countsAsPurchase, Player& player,
                                             IPhysicalCard& source) = 0;
    virtual Routine RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                                         int32_t discount, Player& player,
                                                         IPhysicalCard& source,
                                                         IPhysicalCard& context) = 0;
    virtual Routine RunReorderDeckDialog(int32_t playerIdx, int32_t startOffset,
                                         int32_t length) = 0;
    virtual Routine GiveDuplicateCard(int32_t playerIdx, CardRef card) = 0;
    // Returns at once; shows a message that stays up until the caller completes the task (when
    // the remote seat's answer arrives).
    virtual void StartWaitForRemoteActionDialog(std::shared_ptr<AsyncTask<>> localRemoteTrigger,
                                                Player& remotePlayer,
                                                const std::string& titlekey) = 0;
    // Queues the seat's amulet selection.
    virtual Routine ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx,
                                 GameState& gameState, GameController& gameController) = 0;
    virtual Routine RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc,
                                              eAbilityBenefits inputCurrencies,
                                              int32_t inputIncrement, int32_t maximumInput,
                                              eAbilityBenefits outputCurrencies, Player& player,
                                              IPhysicalCard& source) = 0;
    virtual Routine RunBarkarbWorkshopDialog(Player& player, Advancement& source,
                                             Card& sourceContext) = 0;

    // Flashes the save icon.
    virtual void ShowSaveAnim() = 0;

protected:
    IUIDelegate() = default;
    IUIDelegate(const IUIDelegate&) = default;
    IUIDelegate& operator=(const IUIDelegate&) = default;
};

}  // namespace kt
