#pragma once
// The silent UI delegate: answers every operation without a screen, for replaying a loaded or
// cached game, the computer opponent's look-ahead and headless runs.
//
// Every routine operation returns the empty routine, which is already done: awaiting or unrolling
// it takes no step and allocates nothing (the look-ahead calls these millions of times). Nothing
// is shown, no frame is waited and nothing is queued, so a decision reached without an answer in
// the log gets no decision action from here. The getters return null, a presented prompt
// stays unanswered (it reads no), and Quit is a contract error: a headless game is never quit through its
// delegate, so a call means a caller is wrong, not that something is missing here.
//
// It holds no state; its one shared instance is made on first use and never replaced.
// SilentUIDelegate is the same behaviour as a base for delegates that need to watch a few
// operations (tests, tools) and stay silent on the rest.

#include "rules/contracts/ui_delegate.h"

namespace kt {

class SilentUIDelegate : public IUIDelegate {
public:
    SilentUIDelegate() = default;
    SilentUIDelegate(const SilentUIDelegate&) = delete;
    SilentUIDelegate& operator=(const SilentUIDelegate&) = delete;

    Routine MountRoutine(GameState&, GameController&, std::string) override { return {}; }
    void InitialiseInputContext() override {}
    void InitialiseInputEvents() override {}
    void EnablePushing() override {}
    void EnablePassPhase() override {}
    Routine DrawTarns(const std::vector<std::vector<TarnCardRef>>&) override { return {}; }
    Routine GiveTarn(int32_t, TarnCardRef) override { return {}; }
    Routine DrawAdvancements(const std::vector<AdvancementRef>&) override { return {}; }
    Routine DiscardAdvancements(int32_t, const std::vector<AdvancementRef>&) override { return {}; }
    Routine GiveAdvancement(int32_t, Card&, AdvancementRef) override { return {}; }
    Routine GiveAdvancementToWorkshop(int32_t, Card&, AdvancementRef) override { return {}; }
    Routine GiveAdvancementFromWorkshop(int32_t, AdvancementRef, Card&, Card&) override {
        return {};
    }
    Routine MoveAdvancement(int32_t, Card&, Card&, AdvancementRef, IPhysicalCardRef) override {
        return {};
    }
    Routine ReturnAdvancement(int32_t, Card&, AdvancementRef) override { return {}; }
    Routine ReturnTarn(int32_t, TarnCardRef) override { return {}; }
    Routine PushOnDeck(int32_t, CardRef) override { return {}; }
    Routine PushToField(int32_t, CardRef) override { return {}; }
    Routine PushToFieldFromDeck(int32_t, CardRef) override { return {}; }
    Routine PutInDeckFromField(int32_t, CardRef) override { return {}; }
    Routine PutInDeckFromDiscard(int32_t, CardRef) override { return {}; }
    Routine DiscardField(int32_t, const std::vector<CardRef>&) override { return {}; }
    Routine ClearDiscardPile(int32_t) override { return {}; }
    Routine DiscardDeckCard(int32_t, CardRef, bool) override { return {}; }
    Routine DiscardTarn(int32_t, TarnCardRef) override { return {}; }
    Routine OnPlayerSpoiled(int32_t) override { return {}; }
    Routine OnPlayerUnspoiled(int32_t) override { return {}; }
    Routine UpdateCurrency(int32_t) override { return {}; }
    Routine ForceUpdatePassiveResources(int32_t, bool) override { return {}; }
    Routine UpdateUsableCards() override { return {}; }
    Routine UpdatePlayerCard(CardRef, Currency) override { return {}; }
    Routine StartPlayerTurn(int32_t) override { return {}; }
    Routine SetupPlantingPhase() override { return {}; }
    Routine SetupHarvestPhase() override { return {}; }
    Routine EndHarvestPhase() override { return {}; }
    Routine SetupDiscardPhase() override { return {}; }
    Routine RunDiscardCardDialog(CardRef, Player&, IPhysicalCard&, Player&) override { return {}; }
    Routine RunDiscardCardsDialog(const std::vector<CardRef>&, Player&, IPhysicalCard&,
                                  bool) override {
        return {};
    }
    Routine RunChooseCardToResourceModDialog(const std::vector<CardRef>&, Player&, Currency,
                                             IPhysicalCard&) override {
        return {};
    }
    Routine RunSunstoneAerieDialog(Player&, IPhysicalCard&, Currency) override { return {}; }
    Routine SetupGameOver() override { return {}; }
    void Quit() override;
    Routine RunFlipManaTokenDialog(Player&, IPhysicalCard&) override { return {}; }
    Routine GiveTarnFromDeck(int32_t, TarnCardRef, int32_t) override { return {}; }
    Routine RunReorderFieldDialog(int32_t) override { return {}; }
    Routine ChooseLeader(const std::vector<LeaderRef>&, int32_t, GameState&,
                         GameController&) override {
        return {};
    }
    Routine GiveLeader(int32_t, Card&, LeaderRef) override { return {}; }
    Routine UpgradeLeader(int32_t, Card&, LeaderRef) override { return {}; }
    Routine Present(const Prompt&, Answer&) override { return {}; }
    Routine RunFreeAdvancementDialog(const std::vector<AdvancementRef>&, bool, Player&,
                                     IPhysicalCard&) override {
        return {};
    }
    Routine RunObtainDiscountedAdvancementDialog(const std::vector<AdvancementRef>&, int32_t,
                                                 Player&, IPhysicalCard&, IPhysicalCard&) override {
        return {};
    }
    Routine RunReorderDeckDialog(int32_t, int32_t, int32_t) override { return {}; }
    Routine GiveDuplicateCard(int32_t, CardRef) override { return {}; }
    void StartWaitForRemoteActionDialog(std::shared_ptr<AsyncTask<>>, Player&,
                                        const std::string&) override {}
    Routine ChooseAmulet(const std::vector<AmuletRef>&, int32_t, GameState&,
                         GameController&) override {
        return {};
    }
    Routine RunCurrencyExchangeDialog(const CurrencyMapFunc&, eAbilityBenefits, int32_t, int32_t,
                                      eAbilityBenefits, Player&, IPhysicalCard&) override {
        return {};
    }
    Routine RunBarkarbWorkshopDialog(Player&, Advancement&, Card&) override { return {}; }
    void ShowSaveAnim() override {}
};

class NullUIDelegate final : public SilentUIDelegate {
public:
    static NullUIDelegate& staticInstance();

private:
    NullUIDelegate() = default;
    ~NullUIDelegate() override = default;
};

}  // namespace kt
