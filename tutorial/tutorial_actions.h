#pragma once
// What a lesson sees of the game: small records of the moves made and the views opened, made by
// the tutorial listener from the game's actions and events. Each record kind is its own class
// with a tag; no record kind derives from another, so "is it of kind K" is one tag test.

#include <cstdint>
#include <memory>
#include <vector>

#include "controller/actions.h"
#include "rules/currency.h"
#include "rules/events/game_events.h"
#include "rules/game_state.h"
#include "rules/pcard.h"

namespace kt {

enum class TutorialActionKind : int32_t {
    PlantingPushStartMarker,
    PlantingPass,
    HarvestPass,
    PurchaseAdvancement,
    PurchaseTarnCard,
    InvokeAdvancement,
    InvokeVerticalAbility,
    InvokeTarnCard,
    DiscardDecision,
    ResourceModDecision,
    UndoPurchase,
    ReorderField,
    UpgradeLeader,
    EvokeAmulet,
    ToggleViewAdvancement,
    ToggleViewTarnCard,
    TurnProgression,
    SwitchCurrentViewedHUDSection,
    TurnDialogVisibility,
    ToggleShowUpgradeLeaderDialog,
    ToggleShowAmulet,
};

class TutorialAction {
public:
    virtual ~TutorialAction() = default;
    virtual TutorialActionKind Kind() const = 0;

protected:
    TutorialAction() = default;
};

using TutorialActionPtr = std::shared_ptr<const TutorialAction>;

template <TutorialActionKind K>
class TutorialActionOf : public TutorialAction {
public:
    static constexpr TutorialActionKind kKind = K;
    TutorialActionKind Kind() const override { return K; }
};

// The record as kind T, or null when it is of another kind (or null).
template <class T>
const T* AsTutorialAction(const TutorialAction* a) {
    return a && a->Kind() == T::kKind ? static_cast<const T*>(a) : nullptr;
}

// --- made from game actions ----------------------------------------------------------------------

struct PlantingPushStartMarkerTutorialAction final
    : TutorialActionOf<TutorialActionKind::PlantingPushStartMarker> {
    int32_t PlayerIdx = 0;
};
struct PlantingPassTutorialAction final : TutorialActionOf<TutorialActionKind::PlantingPass> {
    int32_t PlayerIdx = 0;
};
struct HarvestPassTutorialAction final : TutorialActionOf<TutorialActionKind::HarvestPass> {
    int32_t PlayerIdx = 0;
};
struct PurchaseAdvancementTutorialAction final
    : TutorialActionOf<TutorialActionKind::PurchaseAdvancement> {
    int32_t PlayerIdx = 0;
    int32_t AdvancementID = 0;
    int32_t TargetCardID = 0;
    int32_t IndexInCard = 0;
};
struct PurchaseTarnCardTutorialAction final
    : TutorialActionOf<TutorialActionKind::PurchaseTarnCard> {
    int32_t PlayerIdx = 0;
    int32_t TarnCardID = 0;
};
struct InvokeAdvancementTutorialAction final
    : TutorialActionOf<TutorialActionKind::InvokeAdvancement> {
    int32_t PlayerIdx = 0;
    int32_t AdvancementID = 0;
};
struct InvokeVerticalAbilityTutorialAction final
    : TutorialActionOf<TutorialActionKind::InvokeVerticalAbility> {
    int32_t PlayerIdx = 0;
    int32_t AdvancementID = 0;
};
struct InvokeTarnCardTutorialAction final : TutorialActionOf<TutorialActionKind::InvokeTarnCard> {
    int32_t PlayerIdx = 0;
    int32_t TarnCardID = 0;
};
struct DiscardDecisionTutorialAction final
    : TutorialActionOf<TutorialActionKind::DiscardDecision> {
    int32_t PlayerIdx = 0;
    ePCard SourcePCardType = ePCard::Card;
    int32_t SourcePCardID = 0;
    int32_t DiscardedCardID = 0;
};
struct ResourceModDecisionTutorialAction final
    : TutorialActionOf<TutorialActionKind::ResourceModDecision> {
    int32_t PlayerIdx = 0;
    ePCard SourcePCardType = ePCard::Card;
    int32_t SourcePCardID = 0;
    int32_t CardID = 0;
    Currency ResourceModifier;
};
struct UndoPurchaseTutorialAction final : TutorialActionOf<TutorialActionKind::UndoPurchase> {
    int32_t PlayerIdx = 0;
    std::shared_ptr<HarvestPhaseAction> Action;  // the purchase taken back
};
struct ReorderFieldTutorialAction final : TutorialActionOf<TutorialActionKind::ReorderField> {
    int32_t PlayerIdx = 0;
    std::vector<int32_t> NewCardOrder;
};
struct UpgradeLeaderTutorialAction final : TutorialActionOf<TutorialActionKind::UpgradeLeader> {
    int32_t PlayerIdx = 0;
};
struct EvokeAmuletTutorialAction final : TutorialActionOf<TutorialActionKind::EvokeAmulet> {
    int32_t PlayerIdx = 0;
};

// --- made from game events -----------------------------------------------------------------------

struct ToggleViewAdvancementTutorialAction final
    : TutorialActionOf<TutorialActionKind::ToggleViewAdvancement> {
    int32_t AdvancementID = 0;
    bool IsOpen = false;
};
struct ToggleViewTarnCardTutorialAction final
    : TutorialActionOf<TutorialActionKind::ToggleViewTarnCard> {
    int32_t TarnID = 0;
    bool IsOpen = false;
};
struct TurnProgressionTutorialAction final
    : TutorialActionOf<TutorialActionKind::TurnProgression> {
    int32_t PlayerIdx = 0;
    Turn::ePhase TurnPhase = Turn::ePhase::Planting;
};
struct SwitchCurrentViewedHUDSectionTutorialAction final
    : TutorialActionOf<TutorialActionKind::SwitchCurrentViewedHUDSection> {
    kt::ViewedHUDSection ViewedHUDSection = kt::ViewedHUDSection::FIELD;
};
struct TurnDialogVisibilityTutorialAction final
    : TutorialActionOf<TutorialActionKind::TurnDialogVisibility> {
    bool IsTurnDialogVisible = false;
};
struct ToggleShowUpgradeLeaderDialogTutorialAction final
    : TutorialActionOf<TutorialActionKind::ToggleShowUpgradeLeaderDialog> {
    bool IsDialogVisible = false;
};
struct ToggleShowAmuletTutorialAction final
    : TutorialActionOf<TutorialActionKind::ToggleShowAmulet> {
    bool IsAmuletVisible = false;
};

// The holder through which the controller hands the game a routine to run before it goes on
// with an action (a held planting pass).
struct TutorialActionProcessor {
    kt::Routine Routine;
};

}  // namespace kt
