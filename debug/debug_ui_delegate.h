#pragma once
// The text-mode front end of the rules engine: the whole IUIDelegate drawn as a bare text board.
// Every presentation operation only rewrites the text labels it affects, rebuilt from the game
// state as a whole; every press queues an ordinary action through GameController::EnqueueAction
// (the rules engine validates and plays it like any other); every decision of a human seat is
// answered by the computer opponent standing in for the seat, by a fixed answer, or through the
// plain choice dialog.
//
// The labels are public strings so that the terminal program can print them and tests can read
// them; the presses are the buttons. Routines of the front end itself (the turn line, the
// targeting of a purchase) run on the scheduler it is given.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "rules/slots.h"
#include "rules/contracts/null_ui_delegate.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {

class IChoiceDialogService;
class SaveDialog;

// A text as the terminal shows it: every icon in its ASCII form (Symbols::ToAscii), and the two
// letters of the currencies' debug form that are not ASCII spelled out: Growth's "Ð:" as "Gr:",
// the "Ʌ:" of turn VP and curse tokens as "TV:".
std::string TerminalText(std::string_view text);

class DebugUIDelegate final : public IUIDelegate {
public:
    // Texts by key for the localised question (null: the key itself is shown).
    using TextLookup = std::function<std::string(const std::string& key)>;

    // scheduler runs the turn line and the purchase targeting; dialogs asks the yes/no
    // questions. Neither is owned; both must outlive the component.
    DebugUIDelegate(RoutineScheduler& scheduler, IChoiceDialogService& dialogs,
                    TextLookup texts = nullptr);
    ~DebugUIDelegate() override;
    DebugUIDelegate(const DebugUIDelegate&) = delete;
    DebugUIDelegate& operator=(const DebugUIDelegate&) = delete;

    // --- labels (one entry per seat or per market slot, sized at mount) ----------------------
    std::vector<std::string> PlayerFields;        // field lines, amulet line, Tarn card lines
    std::vector<std::string> PlayerOnDecks;       // "[deck count] on-deck card"
    std::vector<std::string> PlayerDiscardPiles;  // one line per card
    bool PushInteractable = true;
    // The line buttons of each seat's field text: one per line, in order.
    std::vector<std::vector<std::string>> PlayerFieldButtons;
    std::vector<std::string> Level1Advancements, Level2Advancements, Level3Advancements;
    std::array<std::string, 3> FertileSoils;  // slots Upper, Middle, Lower
    std::vector<std::string> Level1TarnCards, Level2TarnCards;
    std::string CurrentPlayerStats;
    std::string TurnStats;

    // The save panel (optional).
    SaveDialog* SavePanel = nullptr;

    // --- presses -----------------------------------------------------------------------------
    void OnPushPressed();
    void OnPassPressed();
    void OnHarvestPassPressed();
    void OnAdvancement1Pressed(int pos) { OnAdvancementPressed(1, pos); }
    void OnAdvancement2Pressed(int pos) { OnAdvancementPressed(2, pos); }
    void OnAdvancement3Pressed(int pos) { OnAdvancementPressed(3, pos); }
    void OnFertileSoilPressed(int pos);
    // Queues the upgrade of the turn seat's leader, paid in Mana or with its alternative cost;
    // false when the seat has no leader left to upgrade or cannot pay the alternative cost.
    bool OnUpgradeLeaderPressed(bool alternative);
    void OnTarnCard1Pressed(int pos) { OnTarnCardPressed(1, pos); }
    void OnTarnCard2Pressed(int pos) { OnTarnCardPressed(2, pos); }
    // A press on a line button of the seat: the selected button's text names the line.
    void OnCardPressed(int playerIdx);
    // Selects line button `line` of the seat and presses it (false when there is no such
    // button).
    bool PressFieldLine(int playerIdx, int line);
    void OnAdvancementPressed(int level, int pos);
    void OnTarnCardPressed(int level, int pos);
    void OpenSavePanel();
    void HideSavePanel();

    // --- state for the terminal --------------------------------------------------------------
    bool Mounted() const { return _gameState != nullptr; }
    GameState* MountedState() const { return _gameState; }
    GameController* MountedController() const { return _gameController; }
    // Forgets the game (before the runner replaces it).
    void Unmount();
    bool WaitingForCard() const { return _waitingForCard; }
    // Counts every presentation operation and refresh: a quiet frame leaves it unchanged.
    int64_t ChangeCount() const { return _changes; }
    // Rewrites TurnStats from the game now (the turn line routine does it every frame).
    void WriteTurnStats();
    // Every label as one printed block, icons in ASCII.
    std::string BoardText();

    // --- IUIDelegate -------------------------------------------------------------------------
    Routine MountRoutine(GameState& gameState, GameController& controller,
                         std::string chatHistory) override;
    void InitialiseInputContext() override {}
    void InitialiseInputEvents() override {}
    void EnablePushing() override {}
    void EnablePassPhase() override {}
    Routine DrawTarns(const std::vector<std::vector<TarnCardRef>>&) override;
    Routine GiveTarn(int32_t playerIdx, TarnCardRef) override;
    Routine DrawAdvancements(const std::vector<AdvancementRef>&) override;
    Routine DiscardAdvancements(int32_t, const std::vector<AdvancementRef>&) override;
    Routine GiveAdvancement(int32_t playerIdx, Card&, AdvancementRef) override;
    Routine GiveAdvancementToWorkshop(int32_t playerIdx, Card&, AdvancementRef) override;
    Routine GiveAdvancementFromWorkshop(int32_t playerIdx, AdvancementRef, Card&, Card&) override;
    Routine MoveAdvancement(int32_t playerIdx, Card&, Card&, AdvancementRef,
                            IPhysicalCardRef) override;
    Routine ReturnAdvancement(int32_t playerIdx, Card&, AdvancementRef) override;
    Routine ReturnTarn(int32_t playerIdx, TarnCardRef) override;
    Routine PushOnDeck(int32_t playerIdx, CardRef) override;
    Routine PushToField(int32_t playerIdx, CardRef) override;
    Routine PushToFieldFromDeck(int32_t playerIdx, CardRef) override;
    Routine PutInDeckFromField(int32_t playerIdx, CardRef) override;
    Routine PutInDeckFromDiscard(int32_t playerIdx, CardRef) override;
    Routine DiscardField(int32_t playerIdx, const std::vector<CardRef>&) override;
    Routine ClearDiscardPile(int32_t playerIdx) override;
    Routine DiscardDeckCard(int32_t playerIdx, CardRef, bool) override;
    Routine DiscardTarn(int32_t playerIdx, TarnCardRef) override;
    Routine OnPlayerSpoiled(int32_t playerIdx) override;
    Routine OnPlayerUnspoiled(int32_t playerIdx) override;
    Routine UpdateCurrency(int32_t playerIdx) override;
    Routine ForceUpdatePassiveResources(int32_t playerIdx, bool) override;
    Routine UpdateUsableCards() override;
    Routine UpdatePlayerCard(CardRef, Currency) override { return {}; }
    Routine StartPlayerTurn(int32_t) override { return {}; }
    Routine SetupPlantingPhase() override;
    Routine SetupHarvestPhase() override;
    Routine EndHarvestPhase() override { return {}; }
    Routine SetupDiscardPhase() override;
    Routine RunDiscardCardDialog(CardRef card, Player& player, IPhysicalCard& source,
                                 Player& sourcePlayer) override;
    Routine RunDiscardCardsDialog(const std::vector<CardRef>& cards, Player& player,
                                  IPhysicalCard& source, bool overrideShuffle) override;
    Routine RunChooseCardToResourceModDialog(const std::vector<CardRef>& cards, Player& player,
                                             Currency mod, IPhysicalCard& source) override;
    Routine RunSunstoneAerieDialog(Player& player, IPhysicalCard& source, Currency cost) override;
    Routine SetupGameOver() override { return {}; }
    void Quit() override;
    Routine RunFlipManaTokenDialog(Player& player, IPhysicalCard& source) override;
    Routine GiveTarnFromDeck(int32_t playerIdx, TarnCardRef, int32_t) override;
    Routine RunReorderFieldDialog(int32_t playerIdx) override;
    Routine ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx, GameState&,
                         GameController&) override;
    Routine GiveLeader(int32_t playerIdx, Card&, LeaderRef) override;
    Routine UpgradeLeader(int32_t playerIdx, Card&, LeaderRef) override;
    Routine Present(const Prompt& prompt, Answer& answer) override;
    Routine RunFreeAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                     bool countsAsPurchase, Player& player,
                                     IPhysicalCard& source) override;
    Routine RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>& commons,
                                                 int32_t discount, Player& player,
                                                 IPhysicalCard& source,
                                                 IPhysicalCard& context) override;
    Routine RunReorderDeckDialog(int32_t playerIdx, int32_t startOffset, int32_t length) override;
    Routine GiveDuplicateCard(int32_t playerIdx, CardRef) override;
    void StartWaitForRemoteActionDialog(std::shared_ptr<AsyncTask<>>, Player&,
                                        const std::string&) override {}
    Routine ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t playerIdx, GameState&,
                         GameController&) override;
    Routine RunCurrencyExchangeDialog(const CurrencyMapFunc& modifierFunc,
                                      eAbilityBenefits inputCurrencies, int32_t inputIncrement,
                                      int32_t maximumInput, eAbilityBenefits outputCurrencies,
                                      Player& player, IPhysicalCard& source) override;
    Routine RunBarkarbWorkshopDialog(Player& player, Advancement& source,
                                     Card& sourceContext) override;
    void ShowSaveAnim() override {}

    // The sort key of a field card for the fixed field order: the smallest retained sorting
    // order among its Advancements, -1 counting as 99 (99 too for a card without any).
    static int32_t RetainSortKey(const Card& card);

private:
    Routine RefreshField(int32_t p);
    Routine RefreshCommons();
    Routine RefreshCommonsThenField(int32_t p);
    Routine RefreshEveryField();
    Routine UpdateTurnStats();
    Routine AdvancementPurchaseRoutine(int32_t advancementId, eSlot slot);
    // Makes the seat a computer seat while the opponent's routine runs, then Human again.
    // The retain question in words: each offered card in turn, until one is kept.
    Routine AskToKeepOne(const CardChoicePrompt& prompt, Answer& answer);
    Routine AskChoice(ChoicePrompt prompt, Answer& answer);
    Routine AskYesOrNo(ChoicePrompt prompt, Answer& answer);
    Routine StandIn(Player& player, Routine decision);
    Routine StandInSeat(int32_t seat, Routine decision);
    // The card a line of the seat stands for, by the selected button's text; null for none.
    IPhysicalCard* GetSelectedPCard(int32_t p);
    bool HasFreeFieldCard(eSlot slot);
    int32_t SeatOf(const Player& player) const;
    void Changed() { ++_changes; }

    RoutineScheduler& _scheduler;
    IChoiceDialogService& _dialogs;
    TextLookup _texts;
    GameState* _gameState = nullptr;
    GameController* _gameController = nullptr;
    bool _waitingForCard = false;
    std::optional<int32_t> _lastSelectedCardId;  // the field card chosen while targeting
    std::string _selectedLine;
    RoutineJobPtr _turnStatsJob;
    RoutineJobPtr _purchaseJob;
    int64_t _changes = 0;
};

}  // namespace kt
