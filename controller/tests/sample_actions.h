/*
 * Builds fixed test data from the bottom up: a currency goes into some of the actions, and the
 * actions and two seats go into a persistent game state. Each call makes new objects and nothing
 * is kept between calls, so a test may change what it gets. The game is never played: its hashes
 * are computed from the entry index, so it suits tests of storing and reading rather than of
 * replay.
 */
#pragma once
// One action of every class, each member set to a value no constructor default gives, and a
// small game built from them, for the JSON, log and save tests and the fuzz corpus.

#include <memory>
#include <vector>

#include "controller/decision_actions.h"
#include "controller/persistent_game_state.h"

namespace kt::testing {

// The three amounts differ and one is negative, so swapped fields or a lost sign change the
// result.
inline Currency SampleCurrency() {
    return Currency{}.With(&Currency::Mana, 3).With(&Currency::Decay, -1).With(&Currency::CurseToken, 2);
}

// The order of the list matters: it decides each action's UID and which actions SampleGame marks
// as played.
inline std::vector<ActionPtr> SampleActions() {
    constexpr ePCard T = ePCard::TarnCard;
    constexpr ePCard C = ePCard::Card;
    // Named because it is used twice: as an entry of its own and as an argument of the discounted
    // purchase further down, which reads it before the loop below gives it its UID.
    auto purchase = std::make_shared<PurchaseAdvancementAction>(1, 11, 21, 2);
    // A new class is best appended: one inserted earlier shifts the UID of every action after it.
    std::vector<ActionPtr> all = {
        std::make_shared<GameOverMarker>(),
        std::make_shared<PlantingPassAction>(1),
        std::make_shared<PlantingPushStartMarker>(1),
        std::make_shared<PlantingPushEndMarker>(1),
        purchase,
        std::make_shared<UpgradeLeaderAction>(1, 12, 40, true,
                                              Transaction(SampleCurrency(), Transaction::ePCardType::Advancement)),
        std::make_shared<PurchaseTarnCardAction>(1, 13,
                                                 Transaction(SampleCurrency(), Transaction::ePCardType::TarnCard)),
        std::make_shared<HarvestPassAction>(1),
        std::make_shared<InvokeAdvancementAction>(1, 14, true),
        std::make_shared<InvokeVerticalAdvancementAction>(1, 15),
        std::make_shared<InvokeTempAbilityAction>(1, 7),
        std::make_shared<InvokeTarnCardAction>(1, 16, true),
        std::make_shared<EvokeAmuletAction>(1, 17, true),
        std::make_shared<UndoPurchaseAction>(
            std::make_shared<PurchaseTarnCardAction>(1, 18, Transaction::Invalid)),
        std::make_shared<ReorderFieldAction>(1, std::vector<int32_t>{3, 1, 2}),
        std::make_shared<ReorderDeckAction>(1, std::vector<int32_t>{9, 8}),
        std::make_shared<LeaderSelectionAction>(1, 19),
        std::make_shared<AmuletSelectionAction>(1, 20),
        std::make_shared<NetNegatedPromptAction>(1),
        std::make_shared<DecisionDiscardAction>(1, 30, T, 5, true),
        std::make_shared<DecisionDiscardTarnAction>(1, 31, T, 5),
        std::make_shared<DecisionResourceModAction>(1, 32, SampleCurrency(), T, 5, 44),
        std::make_shared<DecisionManaTokenAction>(1, eAmuletState::Using, ePCard::Amulet, 5),
        std::make_shared<DecisionBurrowWyrmAction>(1, true, 33, true, T, 5),
        std::make_shared<DecisionRetainAction>(1, 34, T, 5, 45),
        std::make_shared<DecisionMoveAdvancementAction>(1, 35, 36, 37, 2, T, 5),
        std::make_shared<DecisionDiscardCommonsAction>(1, std::vector<int32_t>{38, 39}, T, 5, 46),
        std::make_shared<DecisionObtainDiscountedAdvancementAction>(
            *purchase, 2, Transaction::ePCardType::AbilityInvokation, T, 5, 47),
        std::make_shared<DecisionInjectAbilityAction>(1, 41, 42, C, 5),
        std::make_shared<DecisionGainTempCardsAction>(1, std::vector<int32_t>{43}, T, 5, 48),
        std::make_shared<DecisionDeepriverCrystalAction>(1, 49, T, 5),
        std::make_shared<DecisionSleeveAdvancementAction>(1, 50, T, 5),
        std::make_shared<DecisionPutInDeckAction>(1, std::vector<int32_t>{51, 52}, T, 5, 53),
        std::make_shared<DecisionRePlayAdvancementAction>(1, 54, T, 5),
        std::make_shared<DecisionAddToWorkshopAction>(1, ePCard::TarnCard, 55, T, 5, 56),
        std::make_shared<DecisionBarkarbWorkshopAction>(1, std::vector<int32_t>{57, 58}, 59,
                                                        std::vector<int32_t>{0, 1}, T, 5, 60),
    };
    // UIDs follow the position, so the first action gets 100 and the purchase at index 4 gets 104.
    // The purchase held inside the undo action is not in the list and gets none here.
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->UID = static_cast<int32_t>(100 + i);
    return all;
}

inline PlayerConfigs SampleSeats() {
    return {std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, "Waveguards",
                                               AIDifficulty::Easy, "member-a", true),
            std::make_shared<GamePlayerConfig>(2, ePlayerType::AI, "Lifewardens",
                                               AIDifficulty::Master, false)};
}

// A two-seat game whose log holds every sample action, the first half played with hashes.
inline std::shared_ptr<PersistentGameState> SampleGame() {
    // The first expansion argument is a union of two flags and the next two hold one flag, so
    // mixing up the first with either of the others shows.
    auto config = std::make_shared<GameConfig>(
        SampleSeats(), eGameType::Local, 12345, eVPScalar::Extended, 1,
        Expansions::Starwick | Expansions::Skyloom, Expansions::Skyloom, Expansions::Skyloom,
        nullptr);
    config->GameID = "2024-March-05-9-07-03.042";
    auto state = std::make_shared<PersistentGameState>(config);
    const auto actions = SampleActions();
    for (const ActionPtr& a : actions) state->ActionLog->Enqueue(a);
    // With 36 actions the first 18 are dequeued, up to the amulet selection, and the other 18 stay
    // queued. An odd count would leave the extra one queued.
    for (std::size_t i = 0; i < actions.size() / 2; ++i) {
        state->ActionLog->Dequeue();
        // The hash goes to the log's current entry, so the dequeue has to come first. Counting
        // from i + 1 keeps the first hash from being 0, which the replay tests take as no stored
        // hash. The cast keeps the low 32 bits: i = 1 gives 0x3C6EF372.
        state->ActionLog->OverwriteCurrentHash(static_cast<uint32_t>(0x9E3779B9u * (i + 1)));
    }
    return state;
}

}  // namespace kt::testing
