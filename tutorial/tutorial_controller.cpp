/*
 * Runs the lessons as routines that alternate between showing dialogs and waiting for the player.
 * Moves arrive as records through ProcessTutorialAction, which holds, refuses or stores them, and
 * the waits then take stored records out of the same list. Blockers are predicates that must all
 * permit an action, and a wait that adds one clears the whole set when it ends. A lesson stopped
 * midway does not reach that clearing, so Release has to be called afterwards.
 */
#include "tutorial/tutorial_controller.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/events/game_events.h"
#include "rules/tarn_card.h"
#include "telemetry/analytics_messages.h"

namespace kt {
namespace {

// Works on its own copy, byte by byte. The lambda takes unsigned char because std::tolower is
// undefined for negative values other than EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The enum value is the index into the table, so the names must stay in the order of the
// enumerators.
const char* ToString(BoardPosition p) {
    static constexpr const char* names[] = {
        "ADVANCEMENTS", "ADVANCEMENTS_SPECIFIC", "TARNS", "TARNS_SPECIFIC", "PLAYERHUD_ALL",
        "PLAYERHUD_FIELD", "PLAYERHUD_FIELD_SPECIFIC", "PLAYERHUD_DECK",
        "PLAYERHUD_SECTION_BUTTONS", "PLAYERHUD_PLAYER_BUTTONS", "PLAYERHUD_VP_POOL",
        "PLAYERHUD_TURN_INFO", "PLAYERHUD_RESOURCES_PASSIVE", "PLAYERHUD_RESOURCES_ACTIVE",
        "PLAYERHUD_MANA_TOKEN", "PLAYERHUD_VP_AMOUNT", "PLAYERHUD_DISCARD_DECAY_COUNTER",
        "AMULET_DIALOG_EVOKE_BUTTON", "NONE"};
    // A negative value becomes a huge one when made unsigned, so the single upper-bound test
    // catches both ends.
    const auto i = static_cast<std::size_t>(p);
    if (i >= std::size(names)) throw std::out_of_range("areaToHighlight: " + std::to_string(i));
    return names[i];
}

// Indexed by enum value like the table above, so a new enumerator needs its name at the same
// position.
const char* ToString(HighlightableElement e) {
    static constexpr const char* names[] = {
        "FIELD_BUTTON", "DISCARDPILE_BUTTON", "TARNS_BUTTON", "PLAYER_BUTTONS",
        "VP_POOL",      "TURN_VP",            "FINAL_VP",     "TURN_PHASE",
        "PASS_BUTTON",  "PUSH_BUTTON",        "ADVANCEMENT_TAB", "DECAY_AMOUNT"};
    const auto i = static_cast<std::size_t>(e);
    if (i >= std::size(names)) throw std::out_of_range("elementToHighlight: " + std::to_string(i));
    return names[i];
}

// Both opening lessons lead to SPOILING, so BASICS is followed by SPOILING, TARNS, WINNING and
// then NONE, which ends the chain. The switch has no default: a value that is no enumerator falls
// out of it and throws.
TutorialType GetNextTutorial(TutorialType current) {
    switch (current) {
        case TutorialType::BASICS:
        case TutorialType::ADVANCEMENTS1: return TutorialType::SPOILING;
        case TutorialType::SPOILING:
        case TutorialType::ADVANCEMENTS2: return TutorialType::TARNS;
        case TutorialType::TARNS: return TutorialType::WINNING;
        case TutorialType::BRMR_LEADERS: return TutorialType::BRMR_ECLIPSABLE_CARDS;
        case TutorialType::NONE:
        case TutorialType::WINNING:
        case TutorialType::BRMR_ECLIPSABLE_CARDS:
        case TutorialType::SKLM_AMULETS: return TutorialType::NONE;
    }
    throw std::out_of_range("currentTutorial: " + std::to_string(static_cast<int32_t>(current)));
}

std::string TutorialMessageKey(int32_t msgNum) { return "tut_msg" + std::to_string(msgNum); }

// The UI, game and state are kept by reference and must outlive the controller.
TutorialController::TutorialController(ITutorialUI& tutorialUI, GameController& gameController,
                                       GameState& gameState, TutorialServices services)
    : _tutorialUI(tutorialUI),
      _gameController(gameController),
      _gameState(gameState),
      _services(std::move(services)) {}

Routine TutorialController::RunTutorial(TutorialType selectedTutorial) {
    // Comes before the value is checked, so the UI is told the stage even when the lesson is then
    // refused.
    _tutorialUI.SetCurrentTutorialStage(selectedTutorial);
    Routine lesson;
    switch (selectedTutorial) {
        case TutorialType::BASICS: lesson = BasicsTutorial(); break;
        case TutorialType::ADVANCEMENTS1: lesson = Advancements1Tutorial(); break;
        case TutorialType::SPOILING: lesson = SpoilingTutorial(); break;
        case TutorialType::ADVANCEMENTS2: lesson = Advancements2Tutorial(); break;
        case TutorialType::TARNS: lesson = TarnsTutorial(); break;
        case TutorialType::WINNING: lesson = WinningTutorial(); break;
        case TutorialType::BRMR_LEADERS: lesson = LeadersTutorial(); break;
        case TutorialType::BRMR_ECLIPSABLE_CARDS: lesson = EclispableCardsTutorial(); break;
        case TutorialType::SKLM_AMULETS: lesson = AmuletsTutorial(); break;
        case TutorialType::NONE: break;
    }
    // NONE and values outside the enum both leave the routine empty. As this is a coroutine, the
    // exception surfaces to whoever runs or awaits it.
    if (!lesson)
        throw std::out_of_range("selectedTutorial: " +
                                std::to_string(static_cast<int32_t>(selectedTutorial)));
    co_await lesson;
    co_await NextFrame{};
}

void TutorialController::TutorialCheckpoint(int32_t stepNumber) {
    // Without a game clock every reading is 0, so each step time is 0 as well.
    const float now = _services.GameTime ? _services.GameTime() : 0.0f;
    const float stepTime = now - _currentStepTime;
    // Moved forward even when nothing is published, so that the next step is still measured from
    // this checkpoint.
    _currentStepTime = now;
    if (_services.PubSub)
        _services.PubSub->Publish(
            KessaTarnChannels::KTC_Tutorial,
            std::make_shared<analytics_messages::TutorialStepCompleteMessage>(stepNumber, stepTime));
}

void TutorialController::SetTutorialStatePref(const std::string& key, int32_t val) {
    if (!_services.Prefs) return;
    _services.Prefs->SetInt(key, val);
    // Saved at once, so the change does not depend on a later save.
    _services.Prefs->Save();
}

// --- records ---------------------------------------------------------------------------------

bool TutorialController::IsUnique(TutorialActionKind kind) {
    // For these kinds only the latest state matters. Other kinds accumulate, since each purchase
    // or invocation may be awaited separately.
    switch (kind) {
        case TutorialActionKind::TurnProgression:
        case TutorialActionKind::HarvestPass:
        case TutorialActionKind::PlantingPass:
        case TutorialActionKind::PlantingPushStartMarker:
        case TutorialActionKind::SwitchCurrentViewedHUDSection:
        case TutorialActionKind::TurnDialogVisibility: return true;
        default: return false;
    }
}

bool TutorialController::ProcessTutorialAction(TutorialActionPtr action,
                                               TutorialActionProcessor& processor) {
    if (!action) return false;
    // Tested before the blockers, so a pass is held even if a blocker would refuse it; the
    // blockers are consulted only on release. Nothing is stored meanwhile.
    if (_pauseTurnTrack && action->Kind() == TutorialActionKind::PlantingPass) {
        processor.Routine = PauseGameFlow(std::move(action), &processor);
        return false;
    }
    // True tells the caller to swallow the action, and no record of it is kept.
    if (IsActionBlocked(action.get())) return true;
    // The older record must go before the new one is added, or this would erase both.
    if (IsUnique(action->Kind())) ClearTriggered(action->Kind());
    _triggeredActions.push_back(std::move(action));
    return false;
}

void TutorialController::ClearTriggered(TutorialActionKind kind) {
    std::erase_if(_triggeredActions, [kind](const TutorialActionPtr& a) { return a->Kind() == kind; });
}

// Searches from the front, where the oldest record is, so repeated calls return records in the
// order they were made. Returns null when none is of the kind.
TutorialActionPtr TutorialController::TakeTriggered(TutorialActionKind kind) {
    auto it = std::find_if(_triggeredActions.begin(), _triggeredActions.end(),
                           [kind](const TutorialActionPtr& a) { return a->Kind() == kind; });
    if (it == _triggeredActions.end()) return nullptr;
    // Moved out first, because erase shifts the later records over this slot.
    TutorialActionPtr r = std::move(*it);
    _triggeredActions.erase(it);
    return r;
}

// --- blockers --------------------------------------------------------------------------------

bool TutorialController::IsActionBlocked(const TutorialAction* action) const {
    // One refusal is enough, and with no blockers everything is permitted. The action may be null,
    // for a game action without a record, and each predicate has to cope with that.
    for (const Blocker& permits : _actionBlockers)
        if (!permits(action)) return true;
    return false;
}

void TutorialController::AddActionBlocker(Blocker condition) {
    // An empty condition is dropped here because IsActionBlocked calls the stored ones without
    // testing them.
    if (condition) _actionBlockers.push_back(std::move(condition));
}

// Stored records are kept; only what restrains the game is lifted. A routine holding a pass sees
// the cleared flag when it next resumes.
void TutorialController::Release() {
    _actionBlockers.clear();
    _pauseTurnTrack = false;
}

// --- the turn track --------------------------------------------------------------------------

// The processor is the listener's own holder, which it has emptied into the game's by the time
// this routine first runs; the routine never touches it, so the holder may be gone.
Routine TutorialController::PauseGameFlow(TutorialActionPtr lastAction, TutorialActionProcessor*) {
    while (_pauseTurnTrack) co_await NextFrame{};
    // The flag is down now, so this second call takes the ordinary path: the blockers are
    // consulted, the record is stored if they permit it, and the new holder stays empty.
    TutorialActionProcessor again;
    (void)ProcessTutorialAction(std::move(lastAction), again);
}

// --- steps -----------------------------------------------------------------------------------

Routine TutorialController::ClearAIActionTriggers() {
    // Drops stored records of these four kinds for every seat, the local one included, so that a
    // following wait is not satisfied by an old move.
    ClearTriggered(TutorialActionKind::PlantingPushStartMarker);
    ClearTriggered(TutorialActionKind::PlantingPass);
    ClearTriggered(TutorialActionKind::HarvestPass);
    ClearTriggered(TutorialActionKind::PurchaseAdvancement);
    co_await NextFrame{};
}

Routine TutorialController::WaitForLocalPlayerTurn() {
    // Every turn record that does not fit is used up on the way, so the wait responds to seat 0's
    // planting even after other seats' turns.
    co_await WaitForAction<TurnProgressionTutorialAction>([](const TurnProgressionTutorialAction& r) {
        return r.PlayerIdx == 0 && r.TurnPhase == Turn::ePhase::Planting;
    });
}

Routine TutorialController::WaitForPlayerToSwitchToHUDSection(ViewedHUDSection sectionToView) {
    co_await WaitForAction<SwitchCurrentViewedHUDSectionTutorialAction>(
        [sectionToView](const SwitchCurrentViewedHUDSectionTutorialAction& r) {
            return r.ViewedHUDSection == sectionToView;
        });
}

Routine TutorialController::WaitForUpgradeLeaderDialogToShow() {
    // Opening and closing the dialog make the same kind of record, so the flag has to be tested: a
    // closing record is consumed and the wait goes on.
    co_await WaitForAction<ToggleShowUpgradeLeaderDialogTutorialAction>(
        [](const ToggleShowUpgradeLeaderDialogTutorialAction& r) { return r.IsDialogVisible; });
}

Routine TutorialController::WaitForAmuletToShow() {
    co_await WaitForAction<ToggleShowAmuletTutorialAction>(
        [](const ToggleShowAmuletTutorialAction& r) { return r.IsAmuletVisible; });
}

Routine TutorialController::WaitForAmuletDismissal() {
    // The counterpart of WaitForAmuletToShow, on the same record kind. Each consumes the other's
    // records, so they have to be awaited in the order in which the amulet opens and closes.
    co_await WaitForAction<ToggleShowAmuletTutorialAction>(
        [](const ToggleShowAmuletTutorialAction& r) { return !r.IsAmuletVisible; });
}

Routine TutorialController::WaitForAmuletEvocation() {
    // Read once when the wait starts and copied into the condition. Evocations by other seats are
    // consumed without ending the wait.
    const int32_t local = _gameController.GetLocalPlayerIdx();
    co_await WaitForAction<EvokeAmuletTutorialAction>(
        [local](const EvokeAmuletTutorialAction& r) { return r.PlayerIdx == local; });
}

Routine TutorialController::WaitForLeaderUpdgrade() {
    // Tests for the upgrade kind itself, so null and every other kind are refused, passes
    // included.
    AddActionBlocker([](const TutorialAction* a) { return AsTutorialAction<UpgradeLeaderTutorialAction>(a) != nullptr; });
    co_await WaitForAction<UpgradeLeaderTutorialAction>();
    // Clears the whole set, so blockers that a lesson added before this wait are gone too and must
    // be added again if still wanted.
    ClearActionBlockers();
}

bool TutorialController::PermitsAdvancementPurchase(const TutorialAction* action,
                                                    const std::string& advancementName,
                                                    bool requireSpecificTarget,
                                                    const std::string& specificTargetContains) const {
    const auto* r = AsTutorialAction<PurchaseAdvancementTutorialAction>(action);
    // Only purchases of Advancements are judged here. Passes, Tarn purchases and actions without a
    // record stay permitted unless another blocker refuses them.
    if (!r) return true;
    const AdvancementIndex& advancements = _gameState.GetAdvancementIndex();
    // Checked first because the ID comes from the action and may not be in the index.
    if (!advancements.Contains(r->AdvancementID)) return false;
    if (Lower(advancements.Get(r->AdvancementID).Data().Name) != Lower(advancementName)) return false;
    if (!requireSpecificTarget) return true;
    const CardIndex& cards = _gameState.GetCardIndex();
    if (!cards.Contains(r->TargetCardID)) return false;
    const std::string wanted = Lower(specificTargetContains);
    // The target qualifies if at least one of its Advancements has the wanted name, compared as a
    // whole and without regard to case. A card with none is refused.
    for (const Advancement* a : cards.Get(r->TargetCardID).Advancements())
        if (a && Lower(a->Data().Name) == wanted) return true;
    return false;
}

bool TutorialController::PermitsTarnPurchase(const TutorialAction* action,
                                             const std::string& tarnName) const {
    const auto* r = AsTutorialAction<PurchaseTarnCardTutorialAction>(action);
    // Judges only Tarn purchases, so an Advancement can still be bought while a Tarn is awaited,
    // unless another blocker forbids it.
    if (!r) return true;
    const TarnCardIndex& tarns = _gameState.GetTarnCardIndex();
    if (!tarns.Contains(r->TarnCardID)) return false;
    return Lower(tarns.Get(r->TarnCardID).Data().Name) == Lower(tarnName);
}

// The names are taken by value because the routine outlives the call: references to a caller's
// temporaries would dangle after the first suspension.
Routine TutorialController::WaitForAdvancementPurchase(std::string advancementName,
                                                       bool requireSpecificTarget,
                                                       std::string specificTargetContains) {
    // The predicate holds its own copies, as it lives in the blocker list. Through this it reads
    // the game state at every question.
    AddActionBlocker([this, advancementName, requireSpecificTarget,
                      specificTargetContains](const TutorialAction* a) {
        return PermitsAdvancementPurchase(a, advancementName, requireSpecificTarget,
                                          specificTargetContains);
    });
    // Accepts any Advancement purchase, relying on the blocker to keep wrong ones from being
    // stored. A purchase recorded before the wait began would also end it.
    co_await WaitForAction<PurchaseAdvancementTutorialAction>();
    // The blockers stay in force during the animation, so a second, different purchase is still
    // refused.
    co_await Sleep(PURCHASE_ANIMATION_TIME);
    ClearActionBlockers();
}

Routine TutorialController::WaitForTarnPurchase(std::string tarnName) {
    AddActionBlocker([this, tarnName](const TutorialAction* a) { return PermitsTarnPurchase(a, tarnName); });
    // Needs no condition of its own, for the same reason as in WaitForAdvancementPurchase.
    co_await WaitForAction<PurchaseTarnCardTutorialAction>();
    co_await Sleep(PURCHASE_ANIMATION_TIME);
    ClearActionBlockers();
}

Routine TutorialController::Sleep(float seconds) {
    // Without a clock the sleep ends at once instead of waiting forever.
    if (!_services.Now) co_return;
    // The end is fixed at the start and compared once per frame. A sleep of 1.5 begun at 10 ends
    // on the first frame at 11.5 or later, and one of zero or less takes no frame.
    const float end = _services.Now() + seconds;
    while (_services.Now() < end) co_await NextFrame{};
}

Routine TutorialController::Read(int32_t first, int32_t last) {
    // Both ends are included and each dialog is finished before the next begins: 3 to 5 shows 3, 4
    // and 5. If first is greater than last, nothing is shown.
    for (int32_t n = first; n <= last; ++n) co_await _tutorialUI.WaitForDialog(n, 0.2f);
}

Routine TutorialController::Completed() {
    // Awaits the event's handlers before returning. The tutorial's own listener makes no record of
    // this event, so it cannot feed back into a wait.
    co_await _gameState.Context().Events.TriggerEvent(TutorialCompletedEvent::staticInstance());
}

}  // namespace kt
