// The nine lessons, step by step. Each row shows what the player sees and frees the moves the
// row asks for; the comments name the rows. The phone layout (PhoneLayout()) expands and scrolls
// the markets before pointing into them, puts the message box elsewhere, and adds two messages to
// Basics.
//
// The lessons name the cards their repositories deal (assets/bundles/cards/repositories.json):
// the players' decks are not shuffled and every lesson plays the same seed.

#include "controller/actions.h"
#include "tutorial/lesson_cards.h"
#include "tutorial/tutorial_controller.h"

namespace kt {

using BP = BoardPosition;
using HE = HighlightableElement;

// Appends to the blocker list and clears nothing, so a lesson that calls it midway clears the list
// first. Each blocker refuses its own kind of record and permits the rest: with these three in
// place neither a push nor either pass goes through, while purchases, undo and amulet moves stay
// open and need blockers of their own. The blockers look at the kind of the record and not at the
// seat, so they hold the computer seats as well.
void TutorialController::BlockPhases() {
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    AddActionBlocker<PlantingPassTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
}

// A guided tour that asks for no move. Each row is ended by a press on its message, and the
// blockers set at the start stay until the last row. The routine awaits Advancements1Tutorial at
// its end, so it finishes when that lesson does, and the completion preference stored on this path
// is the one of that lesson. Checkpoint numbers run on across the lessons (1 to 14 here, 15 to 27
// in the next, up to 91 in AmuletsTutorial), so a new row can't take the next number without
// clashing.
Routine TutorialController::BasicsTutorial() {
    const bool phone = PhoneLayout();
    // BA1: every move blocked; the board explained.
    BlockPhases();
    Overlay(true, 0);
    Focus(BP::NONE, 0);
    BoxOn(0);
    co_await Read(1, 5);
    // BA2: the Tarn market.
    TutorialCheckpoint(1);
    // Stays in force up to BA8, so while the markets, the deck and the field are explained the
    // player can't click through the overlay to them.
    ClicksBlocked(true);
    // Scrolling stays off for the rest of this lesson and is turned on again in A1.10, when the
    // player has to reach a card.
    _tutorialUI.ToggleAdvancementScrolling(false);
    if (phone) {
        _tutorialUI.ExpandTarns();
        // ExpandTarns is not awaited, so the script pauses for 0.4 seconds before it places the
        // boxes. Without the pause the focus box would be aimed while the market may still be
        // changing its layout. The pause takes no time when the services have no frame clock.
        co_await Sleep(0.4f);
        Box(-1, 0.3f, 0.5f);
    } else {
        Box(-1, 0.65f, 0.5f);
    }
    Focus(BP::TARNS, 0.5f);
    co_await ReadOne(6);
    // BA3: the Advancement market.
    TutorialCheckpoint(2);
    if (phone) {
        _tutorialUI.ExpandAdvancements();
        co_await Sleep(0.4f);
        Box(0.5f, 0.3f, 0.5f);
    } else {
        Box(0.5f, 0.38f, 0.5f);
    }
    Focus(BP::ADVANCEMENTS, 0.5f);
    co_await Read(7, 8);
    // The phone reads 7, 8 and then 306. The phone's extra messages have numbers outside the
    // shared run of 1 to 20, so the rows after them use the same numbers on both layouts.
    if (phone) co_await ReadOne(306);
    // BA4: the HUD.
    TutorialCheckpoint(3);
    Box(-1, 0.5f, 0.5f);
    Focus(BP::PLAYERHUD_ALL, 0.5f);
    co_await ReadOne(9);
    // BA5: the deck.
    TutorialCheckpoint(4);
    Box(0.06f, 0.42f, 0);
    Focus(BP::PLAYERHUD_DECK, 0.5f);
    co_await ReadOne(10);
    // BA6: the field.
    TutorialCheckpoint(5);
    Box(0.51f, 0.45f, 0.5f);
    Focus(BP::PLAYERHUD_FIELD, 0.5f);
    co_await Read(11, 12);
    // BA7: the discard pile.
    TutorialCheckpoint(6);
    Box(0.5f, phone ? 0.55f : 0.23f, 0.5f);
    // The script changes the section itself, because clicks are still blocked here. BA8 sets it
    // back to the field before the buttons are handed to the player.
    _tutorialUI.SwitchViewedPlayerHUDSection(PlayerHUDSection::DISCARD);
    co_await ReadOne(13);
    // BA8: the section buttons, which now answer.
    TutorialCheckpoint(7);
    _tutorialUI.SwitchViewedPlayerHUDSection(PlayerHUDSection::FIELD);
    Box(0.84f, 0.23f, 1);
    Focus(BP::PLAYERHUD_SECTION_BUTTONS, 0.5f);
    Hi(true, HE::FIELD_BUTTON);
    Hi(true, HE::TARNS_BUTTON);
    Hi(true, HE::DISCARDPILE_BUTTON);
    // Clicks and blockers are two separate gates. Clicks now reach the section buttons, but the
    // blockers from BA1 still refuse pushes and passes, so looking around can't move the game on.
    ClicksBlocked(false);
    co_await ReadOne(14);
    if (phone) co_await ReadOne(307);
    // BA9: the seats' buttons.
    TutorialCheckpoint(8);
    // A highlight stays until it is turned off with the same element and index. Each row here
    // therefore begins by undoing the highlights of the row before it.
    Hi(false, HE::FIELD_BUTTON);
    Hi(false, HE::TARNS_BUTTON);
    Hi(false, HE::DISCARDPILE_BUTTON);
    Focus(BP::PLAYERHUD_PLAYER_BUTTONS, 0.5f);
    Box(0.85f, 0.29f, 1);
    co_await ReadOne(15);
    // BA10: your own button.
    TutorialCheckpoint(9);
    Hi(true, HE::PLAYER_BUTTONS, 0);
    if (!phone) Box(0.89f, 0.3f, 1);
    co_await ReadOne(16);
    // BA11: the others' buttons.
    TutorialCheckpoint(10);
    Hi(false, HE::PLAYER_BUTTONS, 0);
    // Index 0 is the local player's seat, so the loop lights 1, 2 and 3. The loop in BA12 must
    // cover the same indexes to put them out again.
    for (int32_t s = 1; s < 4; ++s) Hi(true, HE::PLAYER_BUTTONS, s);
    co_await ReadOne(17);
    // BA12: the victory-point pool.
    TutorialCheckpoint(11);
    for (int32_t s = 1; s < 4; ++s) Hi(false, HE::PLAYER_BUTTONS, s);
    Hi(true, HE::VP_POOL);
    Focus(BP::PLAYERHUD_VP_POOL, 0.5f);
    Box(phone ? 0.85f : 0.89f, 0.26f, 1);
    co_await ReadOne(18);
    // BA13: turn victory points.
    TutorialCheckpoint(12);
    Hi(false, HE::VP_POOL);
    Hi(true, HE::TURN_VP, 0);
    Focus(BP::PLAYERHUD_VP_AMOUNT, 0.5f);
    Box(0.92f, 0.37f, 1);
    co_await ReadOne(19);
    // BA14: final victory points.
    TutorialCheckpoint(13);
    Hi(false, HE::TURN_VP, 0);
    Hi(true, HE::FINAL_VP, 0);
    co_await ReadOne(20);
    // BA15: on into the first purchase.
    TutorialCheckpoint(14);
    Hi(false, HE::FINAL_VP, 0);
    // Advancements1Tutorial opens with its own BlockPhases. Without this clear the list would hold
    // six blockers, the same three kinds twice.
    ClearActionBlockers();
    co_await Advancements1Tutorial();
}

// Runs either as a lesson of its own or as the tail of BasicsTutorial, so it sets the overlay,
// message box, focus and clicks itself and takes nothing over from the caller. From here on the
// rows that ask for a move share one pattern: show the message with Act, which does not wait,
// replace the blockers so that the wanted move is open, then wait for the record of that move.
Routine TutorialController::Advancements1Tutorial() {
    // A1.1
    BlockPhases();
    ClicksBlocked(true);
    _tutorialUI.ToggleAdvancementScrolling(false);
    Overlay(true, 0);
    BoxOn(0);
    Focus(BP::NONE, 0.4f);
    Box(0.5f, 0.5f, 0.5f);
    co_await Read(21, 22);
    // A1.2
    TutorialCheckpoint(15);
    Focus(BP::ADVANCEMENTS, 0.4f);
    Box(0.5f, 0.38f, 0.5f);
    co_await Read(23, 24);
    // A1.3
    TutorialCheckpoint(16);
    Focus(BP::NONE, 0.3f);
    Box(0.5f, 0.5f, 0.5f);
    co_await ReadOne(25);
    // A1.4: the turn panel.
    TutorialCheckpoint(17);
    ClicksBlocked(false);
    _tutorialUI.SwitchViewedPlayer(0);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.3f);
    Box(0.46f, 0.17f, 0.5f);
    Hi(true, HE::TURN_PHASE);
    co_await ReadOne(26);
    // A1.5
    TutorialCheckpoint(18);
    Hi(false, HE::TURN_PHASE);
    Hi(true, HE::PUSH_BUTTON);
    co_await ReadOne(27);
    // A1.6: stop planting (pushing stays blocked).
    TutorialCheckpoint(19);
    Hi(false, HE::PUSH_BUTTON);
    Hi(true, HE::PASS_BUTTON);
    Act(28);
    // The list is emptied and refilled with no co_await in between. As the script and the game
    // take turns on one thread, no frame of the game runs while the list is empty.
    ClearActionBlockers();
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    // The record is removed from the list when the wait ends, so it can't also end a later wait
    // for the same kind. A planting pass made by the player is open here because the remaining
    // blocker refuses pushes and nothing else.
    co_await WaitForAction<PlantingPassTutorialAction>();
    // A1.7: the harvest.
    TutorialCheckpoint(20);
    // The planting set no longer fits, since the turn is now in its harvest. The new set refuses
    // ending the harvest, both kinds of purchase and undo, so the turn stands still while the card
    // is explained.
    ClearActionBlockers();
    AddActionBlocker<HarvestPassTutorialAction>();
    AddActionBlocker<PurchaseAdvancementTutorialAction>();
    AddActionBlocker<PurchaseTarnCardTutorialAction>();
    AddActionBlocker<UndoPurchaseTutorialAction>();
    Hi(false, HE::PASS_BUTTON);
    ClicksBlocked(true);
    Focus(BP::ADVANCEMENTS, 0.3f);
    Box(0.51f, 0.36f, 0.5f);
    co_await Read(29, 30);
    // A1.8: the card to buy.
    TutorialCheckpoint(21);
    // Awaited, so that the card is in view before the focus box is placed on it.
    if (PhoneLayout()) co_await _tutorialUI.ScrollToAdvancement(lesson_cards::kFirstPurchase);
    Focus(BP::ADVANCEMENTS_SPECIFIC, lesson_cards::kFirstPurchase, 0.5f);
    co_await Read(31, 32);
    // A1.9: its slot tab.
    TutorialCheckpoint(22);
    // The full call is used because Hi passes no card name, and a tab is found by the name of its
    // card. The same name and index must be given again in A1.10 to turn the highlight off.
    _tutorialUI.ToggleHighlightElement(true, HE::ADVANCEMENT_TAB, lesson_cards::kFirstPurchase, -1);
    co_await Read(33, 34);
    // A1.10: buy it onto any field card.
    TutorialCheckpoint(23);
    _tutorialUI.ToggleHighlightElement(false, HE::ADVANCEMENT_TAB, lesson_cards::kFirstPurchase, -1);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    Box(0.68f, 0.3f, 0.5f);
    Act(35);
    // Three things are undone together so the player can reach the card: the overlay is taken off,
    // scrolling is allowed and clicks go through. If one of them were left as it was, the wait
    // below might have no way to end.
    _tutorialUI.ToggleAdvancementScrolling(true);
    ClicksBlocked(false);
    ClearActionBlockers();
    // With the harvest pass refused, the player can't end the turn without the card, which the
    // following rows talk about.
    AddActionBlocker<HarvestPassTutorialAction>();
    co_await WaitForAdvancementPurchase(lesson_cards::kFirstPurchase, false, "");
    // A1.11: what the purchase did.
    AddActionBlocker<HarvestPassTutorialAction>();
    // Undo is refused as well, so the card can't be taken back while messages 36 to 41 explain
    // what it did.
    AddActionBlocker<UndoPurchaseTutorialAction>();
    TutorialCheckpoint(24);
    ClicksBlocked(true);
    Overlay(true, 0.3f);
    Focus(BP::PLAYERHUD_ALL, 0.3f);
    Box(0.48f, 0.5f, 0.5f);
    co_await Read(36, 41);
    // A1.12: end the harvest.
    TutorialCheckpoint(25);
    ClicksBlocked(false);
    _tutorialUI.SwitchViewedPlayer(0);
    Hi(true, HE::PASS_BUTTON);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Box(0.48f, 0.15f, 0.5f);
    Act(42);
    // Clearing opens the harvest pass. Undo is put back at once, since the purchase must still
    // stand when the turn ends.
    ClearActionBlockers();
    AddActionBlocker<UndoPurchaseTutorialAction>();
    co_await WaitForAction<HarvestPassTutorialAction>();
    // A1.13: the computer players' turns.
    TutorialCheckpoint(26);
    BoxOff(0.3f);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    // Undo is the one kind still refused at this point. A blocker for pushes or passes left in the
    // list would also stop the computer seats, and the turn would never come back to the player.
    co_await WaitForLocalPlayerTurn();
    co_await ClearAIActionTriggers();
    // A1.15
    Overlay(true, 0.5f);
    // The preference is saved before the completion event and the choice, so the lesson counts as
    // done even if the player leaves at that screen.
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::ADVANCEMENTS1), 1);
    TutorialCheckpoint(27);
    co_await Completed();
    co_await _tutorialUI.WaitForPlayerChoice();
}

// Takes the player through three pushes, explaining the result after each, then lets the turn run
// out and goes on into Advancements2Tutorial. The messages describe what the pushes bring up, so
// the script depends on the fixed deck order and seed. Every push follows the same cycle: clear,
// refuse both passes, wait for the push, then refuse pushes until the messages are read.
Routine TutorialController::SpoilingTutorial() {
    const bool phone = PhoneLayout();
    // SP1
    BlockPhases();
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    Overlay(true, 0);
    Focus(BP::NONE, 0);
    // The overlay is switched on and off again before the first co_await, so the board is
    // uncovered during the 0.1 seconds until SP2 brings the overlay back.
    Overlay(false, 0);
    co_await Sleep(0.1f);
    // SP2
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    co_await Read(43, 45);
    // SP3: decay.
    TutorialCheckpoint(28);
    Focus(BP::PLAYERHUD_RESOURCES_PASSIVE, 0.5f);
    Hi(true, HE::DECAY_AMOUNT);
    Box(phone ? 0.47f : 0.36f, 0.38f, 0.5f);
    co_await ReadOne(46);
    // SP4: the turn panel.
    TutorialCheckpoint(29);
    // Clicks are open from here, while the buttons are still being explained. Until SP6 the
    // blockers from SP1 are what keeps a press on them from counting.
    ClicksBlocked(false);
    _tutorialUI.SwitchViewedPlayer(0);
    Hi(false, HE::DECAY_AMOUNT);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Hi(true, HE::PASS_BUTTON);
    Box(0.47f, phone ? 0.21f : 0.18f, 0.5f);
    co_await Read(47, 48);
    // SP5
    TutorialCheckpoint(30);
    Hi(false, HE::PASS_BUTTON);
    Hi(true, HE::PUSH_BUTTON);
    co_await ReadOne(49);
    // SP6: the first push.
    TutorialCheckpoint(31);
    // Both passes are refused and the push is left open, so the player can't leave the planting
    // before the three pushes are made.
    ClearActionBlockers();
    AddActionBlocker<PlantingPassTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
    Act(50);
    co_await WaitForAction<PlantingPushStartMarkerTutorialAction>();
    // SP7
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    TutorialCheckpoint(32);
    // One second matches PUSH_ANIMATION_TIME, so the pushed card has settled before the focus box
    // moves to the deck.
    co_await Sleep(1);
    // SP8
    ClicksBlocked(true);
    Hi(false, HE::PUSH_BUTTON);
    Focus(BP::PLAYERHUD_DECK, 0.5f);
    Box(phone ? 0.43f : 0.33f, 0.22f, 0.5f);
    co_await ReadOne(51);
    // SP9
    TutorialCheckpoint(33);
    Focus(BP::PLAYERHUD_ALL, 0.5f);
    Box(0.5f, 0.56f, 0.5f);
    co_await ReadOne(52);
    // SP10: the second push.
    TutorialCheckpoint(34);
    // The list has to be emptied to free the push, as there is no call that removes a single
    // blocker. The two pass blockers are then put back.
    ClearActionBlockers();
    AddActionBlocker<PlantingPassTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
    ClicksBlocked(false);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Hi(true, HE::PUSH_BUTTON);
    Box(0.47f, 0.14f, 0.5f);
    Act(53);
    // The first push's record was taken out by the wait in SP6, so it takes a new push to end this
    // one.
    co_await WaitForAction<PlantingPushStartMarkerTutorialAction>();
    // SP11
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    TutorialCheckpoint(35);
    ClicksBlocked(true);
    Hi(false, HE::PUSH_BUTTON);
    Focus(BP::PLAYERHUD_DECK, 0.5f);
    Box(phone ? 0.43f : 0.33f, 0.22f, 0.5f);
    co_await Read(54, 55);
    // SP12: the third push.
    TutorialCheckpoint(36);
    ClicksBlocked(false);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    ClearActionBlockers();
    AddActionBlocker<PlantingPassTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
    Hi(true, HE::PUSH_BUTTON);
    Box(0.46f, 0.12f, 0.5f);
    Act(56);
    co_await WaitForAction<PlantingPushStartMarkerTutorialAction>();
    // SP13
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    co_await Sleep(1);
    // SP14
    Hi(false, HE::PUSH_BUTTON);
    TutorialCheckpoint(37);
    ClicksBlocked(true);
    Focus(BP::PLAYERHUD_DECK, 0.5f);
    Box(phone ? 0.43f : 0.34f, phone ? 0.22f : 0.21f, 0.5f);
    co_await ReadOne(57);
    // SP15: the mana token.
    TutorialCheckpoint(38);
    Focus(BP::PLAYERHUD_MANA_TOKEN, 0.5f);
    Box(phone ? 0.36f : 0.26f, 0.35f, 0.5f);
    co_await Read(58, 59);
    // SP16: free play to the end of the turn.
    TutorialCheckpoint(39);
    // With an empty list the player may push again or stop. The wait below takes planting passes
    // and leaves push records where they are, so extra pushes don't end it.
    ClearActionBlockers();
    ClicksBlocked(false);
    Act(60);
    Box(0.47f, 0.12f, 0.5f);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    co_await WaitForAction<PlantingPassTutorialAction>();
    // SP17
    TutorialCheckpoint(40);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    BoxOff(0.3f);
    co_await Sleep(2);
    // No blocker is left, so the player's harvest and the computer seats' turns run unguided until
    // the turn comes round again.
    co_await WaitForLocalPlayerTurn();
    // The computer seats pass their planting too. A record already stored ends WaitForAction at
    // its first step, so a leftover pass could complete A2.2 before the player has done anything.
    co_await ClearAIActionTriggers();
    // SP20
    TutorialCheckpoint(41);
    // The list is still empty from SP16, so the next lesson's BlockPhases can be added without a
    // clear here.
    co_await Advancements2Tutorial();
}

// Covers two turns of the player. In the first a card must go onto a named host, and in the second
// any host will do. Between them the player looks at the discard pile while the next seat is held.
// It starts either from the lesson choice or from the end of SpoilingTutorial, and so sets up its
// own view.
Routine TutorialController::Advancements2Tutorial() {
    const bool phone = PhoneLayout();
    // A2.1
    BlockPhases();
    ClicksBlocked(true);
    _tutorialUI.ToggleAdvancementScrolling(false);
    _tutorialUI.SwitchViewedPlayer(0);
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    Focus(BP::PLAYERHUD_ALL, 0.5f);
    co_await Read(61, 62);
    // A2.2: stop planting.
    TutorialCheckpoint(42);
    ClicksBlocked(false);
    if (phone) _tutorialUI.ExpandAdvancements();
    Hi(true, HE::PASS_BUTTON);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Box(0.47f, 0.12f, 0.5f);
    Act(63);
    ClearActionBlockers();
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    co_await WaitForAction<PlantingPassTutorialAction>();
    // A2.3: the card to buy and the card it goes on.
    TutorialCheckpoint(43);
    Hi(false, HE::PASS_BUTTON);
    // These join the push blocker from A2.2. The card and its host are explained first, so neither
    // buying nor ending the harvest may happen yet.
    AddActionBlocker<PurchaseAdvancementTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
    ClicksBlocked(true);
    _tutorialUI.ToggleAdvancementScrolling(false);
    if (phone) co_await _tutorialUI.ScrollToAdvancement(lesson_cards::kTargetedPurchase);
    Focus(BP::ADVANCEMENTS_SPECIFIC, lesson_cards::kTargetedPurchase, 0.5f);
    if (phone)
        Box(0.46f, 0.35f, 0.5f);
    else
        Box(0.64f, 0.59f, 0.5f);
    co_await Read(64, 65);
    // A2.4: buy it onto that card.
    TutorialCheckpoint(44);
    Focus(BP::NONE, 0.5f);
    Overlay(false, 0.3f);
    if (phone)
        Box(0.73f, 0.07f, 0.5f);
    else
        Box(0.7f, 0.3f, 0.5f);
    Act(66);
    _tutorialUI.ToggleAdvancementScrolling(true);
    ClicksBlocked(false);
    ClearActionBlockers();
    AddActionBlocker<HarvestPassTutorialAction>();
    AddActionBlocker<UndoPurchaseTutorialAction>();
    // The true makes the host count: the right card on another field card does not complete the
    // step. A2.5 then points at the field to show the result.
    co_await WaitForAdvancementPurchase(lesson_cards::kTargetedPurchase, true,
                                        lesson_cards::kTargetedPurchaseHost);
    // A2.5
    AddActionBlocker<UndoPurchaseTutorialAction>();
    TutorialCheckpoint(45);
    Overlay(true, 0.3f);
    Focus(BP::PLAYERHUD_FIELD, 0.5f);
    if (phone) Box(0.48f, 0.5f, 0.5f);
    ClicksBlocked(true);
    co_await ReadOne(67);
    // A2.6: end the harvest.
    TutorialCheckpoint(46);
    ClicksBlocked(false);
    _tutorialUI.SwitchViewedPlayer(0);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Box(0.47f, 0.12f, 0.5f);
    Act(68);
    ClearActionBlockers();
    AddActionBlocker<UndoPurchaseTutorialAction>();
    co_await WaitForAction<HarvestPassTutorialAction>();
    // A2.7: the discard pile, with the next seat held before its harvest.
    TutorialCheckpoint(47);
    // Set straight after the player's harvest pass is seen, with no co_await before it, so it is
    // in place before the next seat can finish its planting. That seat may still plant, but its
    // planting pass is held until A2.11 clears the flag. This keeps the computer turns from
    // running on behind the discard pile messages.
    SetPauseTurnTrack(true);
    Focus(BP::PLAYERHUD_SECTION_BUTTONS, 0.3f);
    Hi(true, HE::DISCARDPILE_BUTTON);
    Box(phone ? 0.57f : 0.67f, 0.24f, 0.5f);
    Act(300);
    // The player makes this switch, unlike in BA7, so clicks must be open. They have been since
    // A2.6, which also set the view to seat 0.
    co_await WaitForPlayerToSwitchToHUDSection(ViewedHUDSection::DISCARD);
    // A2.8
    Hi(false, HE::DISCARDPILE_BUTTON);
    // Gives the newly opened section half a second to appear before the focus box is aimed at a
    // counter inside it.
    co_await Sleep(0.5f);
    // A2.9: the decay counter.
    Focus(BP::PLAYERHUD_DISCARD_DECAY_COUNTER, 0.3f);
    Box(0.92f, 0.26f, 1);
    co_await Read(301, 304);
    // A2.10: back to the field.
    Focus(BP::PLAYERHUD_SECTION_BUTTONS, 0.3f);
    Hi(true, HE::FIELD_BUTTON);
    Act(305);
    Box(0.83f, 0.26f, 1);
    co_await WaitForPlayerToSwitchToHUDSection(ViewedHUDSection::FIELD);
    // A2.11: the computer players' turns.
    Hi(false, HE::FIELD_BUTTON);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    BoxOff(0.3f);
    // Must come before the wait below. With the flag still set, the held seat would never finish
    // its planting, the turn would not reach the player and the wait would not end.
    SetPauseTurnTrack(false);
    co_await WaitForLocalPlayerTurn();
    co_await ClearAIActionTriggers();
    // A2.13: the next turn.
    TutorialCheckpoint(48);
    // Undo is still refused from A2.6, and this adds pushes. Planting passes remain open, and that
    // is the move message 69 waits for.
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    _tutorialUI.SwitchViewedPlayer(0);
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.47f, 0.12f, 0.5f);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Act(69);
    Hi(true, HE::PASS_BUTTON);
    co_await WaitForAction<PlantingPassTutorialAction>();
    // A2.14
    AddActionBlocker<HarvestPassTutorialAction>();
    AddActionBlocker<UndoPurchaseTutorialAction>();
    Hi(false, HE::PASS_BUTTON);
    TutorialCheckpoint(49);
    if (phone) co_await _tutorialUI.ScrollToAdvancement(lesson_cards::kPhoneMarketScroll);
    ClicksBlocked(true);
    _tutorialUI.ToggleAdvancementScrolling(false);
    Focus(BP::ADVANCEMENTS, 0.5f);
    Box(0.62f, 0.36f, 0.5f);
    co_await Read(70, 71);
    // A2.15: the second purchase.
    TutorialCheckpoint(50);
    Focus(BP::ADVANCEMENTS_SPECIFIC, lesson_cards::kSecondPurchase, 0.5f);
    Box(0.51f, phone ? 0.39f : 0.57f, 0.5f);
    co_await Read(72, 77);
    // A2.16
    TutorialCheckpoint(51);
    ClicksBlocked(false);
    _tutorialUI.ToggleAdvancementScrolling(true);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    Box(0.5f, 0.35f, 0.5f);
    Act(78);
    co_await WaitForAdvancementPurchase(lesson_cards::kSecondPurchase, false, "");
    // A2.17
    AddActionBlocker<UndoPurchaseTutorialAction>();
    TutorialCheckpoint(52);
    Overlay(true, 0.3f);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.3f);
    Box(0.47f, 0.12f, 0.5f);
    Act(79);
    co_await WaitForAction<HarvestPassTutorialAction>();
    // A2.18
    TutorialCheckpoint(53);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    BoxOff(0.3f);
    co_await WaitForLocalPlayerTurn();
    co_await ClearAIActionTriggers();
    // A2.20
    Overlay(true, 0.3f);
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::ADVANCEMENTS2), 1);
    TutorialCheckpoint(54);
    co_await Completed();
    co_await _tutorialUI.WaitForPlayerChoice();
}

// Opens without BlockPhases because its first row already asks for a planting pass, which that set
// would refuse. It adds to the list without clearing it, so it expects to start with no blockers.
// After its own completion it carries on into WinningTutorial.
Routine TutorialController::TarnsTutorial() {
    const bool phone = PhoneLayout();
    // TA1: stop planting at once.
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.47f, 0.12f, 0.5f);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.5f);
    Act(80);
    co_await WaitForAction<PlantingPassTutorialAction>();
    // TA2: the Tarn market.
    TutorialCheckpoint(55);
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    // The planting is over, so its set is replaced by one for the harvest: no pass and no purchase
    // of either kind until the market, the field and the payment have been explained.
    ClearActionBlockers();
    AddActionBlocker<HarvestPassTutorialAction>();
    AddActionBlocker<PurchaseAdvancementTutorialAction>();
    AddActionBlocker<PurchaseTarnCardTutorialAction>();
    if (phone) {
        _tutorialUI.ExpandTarns();
        co_await Sleep(0.4f);
    }
    Focus(BP::TARNS, 0.5f);
    Box(0.5f, phone ? 0.35f : 0.67f, 0.5f);
    co_await Read(81, 82);
    // TA3: the field.
    TutorialCheckpoint(56);
    Focus(BP::PLAYERHUD_FIELD, 0.5f);
    Box(0.5f, 0.48f, 0.5f);
    co_await ReadOne(83);
    // TA4: the spirits to pay with.
    TutorialCheckpoint(57);
    Focus(BP::PLAYERHUD_RESOURCES_ACTIVE, 0.5f);
    Box(0.37f, 0.51f, 0.5f);
    co_await Read(84, 85);
    // TA5: the Tarn card to buy.
    TutorialCheckpoint(58);
    Focus(BP::TARNS_SPECIFIC, lesson_cards::kFirstTarn, 0.5f);
    Box(0.44f, phone ? 0.36f : 0.68f, 0.5f);
    co_await ReadOne(86);
    // TA6: buy it.
    TutorialCheckpoint(59);
    // The list is rebuilt without the Tarn purchase blocker. Advancement purchases stay refused,
    // which keeps the player from spending on the wrong market.
    ClearActionBlockers();
    AddActionBlocker<HarvestPassTutorialAction>();
    AddActionBlocker<PurchaseAdvancementTutorialAction>();
    AddActionBlocker<UndoPurchaseTutorialAction>();
    _tutorialUI.ToggleAdvancementScrolling(true);
    ClicksBlocked(false);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    Act(87);
    Box(0.68f, 0.3f, 0.5f);
    co_await WaitForTarnPurchase(lesson_cards::kFirstTarn);
    // TA7: the Tarn section.
    TutorialCheckpoint(60);
    AddActionBlocker<HarvestPassTutorialAction>();
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    _tutorialUI.SwitchViewedPlayerHUDSection(PlayerHUDSection::TARNS);
    Overlay(true, 0.3f);
    Focus(BP::PLAYERHUD_ALL, 0.5f);
    Box(0.62f, 0.22f, 0.5f);
    co_await ReadOne(88);
    // TA8
    TutorialCheckpoint(61);
    ClicksBlocked(false);
    Focus(BP::PLAYERHUD_SECTION_BUTTONS, 0.5f);
    Hi(true, HE::FIELD_BUTTON);
    Hi(true, HE::TARNS_BUTTON);
    Hi(true, HE::DISCARDPILE_BUTTON);
    Box(phone ? 0.56f : 0.67f, phone ? 0.23f : 0.24f, 0.5f);
    co_await ReadOne(89);
    // TA9: back to the field.
    TutorialCheckpoint(62);
    // The field button keeps its highlight from TA8, because it is the one the player has to press
    // next. It goes out in TA10.
    Hi(false, HE::TARNS_BUTTON);
    Hi(false, HE::DISCARDPILE_BUTTON);
    Act(90);
    co_await WaitForPlayerToSwitchToHUDSection(ViewedHUDSection::FIELD);
    // TA10
    TutorialCheckpoint(63);
    ClicksBlocked(true);
    Hi(false, HE::FIELD_BUTTON);
    Focus(BP::TARNS, 0.5f);
    Box(0.5f, phone ? 0.37f : 0.67f, 0.5f);
    co_await ReadOne(91);
    // TA11: free harvest.
    TutorialCheckpoint(64);
    ClicksBlocked(false);
    _tutorialUI.ToggleAdvancementScrolling(true);
    Focus(BP::NONE, 0.3f);
    Overlay(false, 0.3f);
    Box(0.68f, 0.32f, 0.5f);
    Act(103);
    ClearActionBlockers();
    // Further purchases are allowed during this harvest, but none can be undone. Ending the
    // harvest is what completes the row.
    AddActionBlocker<UndoPurchaseTutorialAction>();
    co_await WaitForAction<HarvestPassTutorialAction>();
    // TA12
    TutorialCheckpoint(65);
    if (phone) _tutorialUI.ExpandAdvancements();
    BoxOff(0.3f);
    // Takes the undo blocker off too, so the computer seats play with an empty list and
    // WinningTutorial later adds its three blockers to an empty one.
    ClearActionBlockers();
    co_await WaitForLocalPlayerTurn();
    co_await ClearAIActionTriggers();
    // TA14
    Overlay(true, 0.3f);
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::TARNS), 1);
    TutorialCheckpoint(66);
    co_await Completed();
    // The Tarn lesson is already stored as completed here, so leaving at this choice does not lose
    // it. When the wait ends, the winning lesson runs inside this same routine.
    co_await _tutorialUI.WaitForPlayerChoiceContinue();
    co_await Sleep(1);
    co_await WinningTutorial();
}

// Asks for no move, so its blockers stay unchanged from the first row to the last and the messages
// alone drive it. It can be chosen directly or entered from TarnsTutorial.
Routine TutorialController::WinningTutorial() {
    const bool phone = PhoneLayout();
    const bool alone = _tutorialUI.GetCurrentTutorialStage() == TutorialType::WINNING;
    // WI1: nothing may move.
    BlockPhases();
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    // Entered directly, the lesson has no earlier row to inherit from, so it puts the message box,
    // focus and overlay in a known state and waits 0.1 seconds. After TarnsTutorial this is
    // skipped, since TA12 hid the message box and TA14 left the overlay on.
    if (alone) {
        Overlay(true, 0);
        BoxOn(0);
        Box(0.5f, 0.5f, 0);
        Focus(BP::NONE, 0);
        Overlay(false, 0);
        BoxOff(0);
        co_await Sleep(0.1f);
    }
    // WI2
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    Focus(BP::NONE, 0.5f);
    co_await ReadOne(92);
    // WI3: the pool.
    TutorialCheckpoint(67);
    Focus(BP::PLAYERHUD_VP_POOL, 0.5f);
    Box(phone ? 0.58f : 0.68f, 0.37f, 0.5f);
    co_await Read(93, 96);
    // WI4-WI5: an Advancement's points.
    TutorialCheckpoint(68);
    // Awaited on both layouts, where the other lessons scroll to a card on the phone alone. The
    // player's own scrolling has been off since WI1, so the card then stays under the focus box.
    co_await _tutorialUI.ScrollToAdvancement(lesson_cards::kPointsAdvancement);
    Focus(BP::ADVANCEMENTS_SPECIFIC, lesson_cards::kPointsAdvancement, 0.5f);
    Box(0.39f, 0.37f, 0.5f);
    co_await Read(97, 98);
    // WI6: a Tarn card's points.
    TutorialCheckpoint(69);
    if (phone) {
        // The focus box is taken away before the market expands, so it does not keep pointing at
        // the old place while the layout moves. The order after that is expand, pause, scroll, and
        // then focus on the card.
        Focus(BP::NONE, 0.3f);
        _tutorialUI.ExpandTarns();
        co_await Sleep(0.4f);
        co_await _tutorialUI.ScrollToTarnCard(lesson_cards::kPointsTarn);
    }
    Focus(BP::TARNS_SPECIFIC, lesson_cards::kPointsTarn, 0.5f);
    if (phone)
        Box(0.27f, 0.36f, 0.5f);
    else
        Box(0.23f, 0.67f, 0.5f);
    co_await Read(99, 100);
    // WI7: your points.
    TutorialCheckpoint(70);
    Focus(BP::PLAYERHUD_VP_AMOUNT, 0.5f);
    Box(phone ? 0.65f : 0.76f, 0.36f, 0.5f);
    co_await ReadOne(101);
    // WI8
    TutorialCheckpoint(71);
    Focus(BP::NONE, 0.5f);
    Box(0.5f, 0.5f, 0.5f);
    co_await ReadOne(102);
    // WI9
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::WINNING), 1);
    TutorialCheckpoint(72);
    co_await Completed();
    _tutorialUI.ReturnToTitleScreen();
}

// Chooses the leader for the player, shows it on its card, then has the player stop planting and
// upgrade it. The message numbers are not in reading order here: 104, 105 to 108, 112, 63, 111,
// then 109 and 110. Sorting the calls by number would break the lesson.
Routine TutorialController::LeadersTutorial() {
    const bool phone = PhoneLayout();
    // LE1: seat 0's leader is chosen for it: the last the Advancement index made.
    const int32_t leaderId = _gameState.GetAdvancementIndex().GetNextId() - 1;
    // GetNextId is the id the index will give out next, so if that is 40, leaderId is 39. This is
    // the leader as long as no Advancement has been made after it, which is why the id is read in
    // the lesson's first step, before the game runs another frame.
    _gameController.EnqueueAction(std::make_shared<LeaderSelectionAction>(0, leaderId));
    BlockPhases();
    Overlay(true, 0);
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    Focus(BP::NONE, 0);
    BoxOn(0.3f);
    co_await ReadOne(104, 0.5f);
    // LE2-LE4: the leader on its card.
    TutorialCheckpoint(73);
    BoxOff(0.3f);
    co_await Sleep(0.1f);
    // The leader's card is reached at the end of the field, so the field is scrolled there before
    // LE5 aims the focus box by the card's name.
    co_await _tutorialUI.ScrollToEndOfField();
    co_await Sleep(0.1f);
    // LE5
    Focus(BP::PLAYERHUD_FIELD_SPECIFIC, lesson_cards::kLeader, 0);
    BoxOn(0.3f);
    Box(phone ? 0.31f : 0.43f, 0.23f, 0.5f);
    co_await Read(105, 108);
    // LE6
    TutorialCheckpoint(74);
    co_await ReadOne(112, 0.5f);
    // LE7: stop planting.
    Focus(BP::PLAYERHUD_TURN_INFO, 0.2f);
    Box(0.48f, 0.15f, 0.5f);
    // Message 63 is shared with Advancements2Tutorial and EclispableCardsTutorial, so a change to
    // its text shows in all three lessons.
    Act(63);
    ClearActionBlockers();
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    ClicksBlocked(false);
    co_await WaitForAction<PlantingPassTutorialAction>();
    // LE8
    TutorialCheckpoint(75);
    ClearActionBlockers();
    BlockPhases();
    BoxOff(0.3f);
    co_await _tutorialUI.ScrollToEndOfField();
    // LE9: open the leader's card.
    ClearActionBlockers();
    BlockPhases();
    // With the harvest pass and Advancement purchases both refused, the player can neither end the
    // harvest nor buy a card from that market before the leader's dialog is opened.
    AddActionBlocker<PurchaseAdvancementTutorialAction>();
    Overlay(true, 0.2f);
    ClicksBlocked(false);
    Focus(BP::PLAYERHUD_FIELD_SPECIFIC, lesson_cards::kLeader, 0.2f);
    BoxOn(0.3f);
    if (phone)
        Box(0.31f, 0.23f, 0.5f);
    else
        Box(0.44f, 0.31f, 0.5f);
    Act(111);
    co_await WaitForUpgradeLeaderDialogToShow();
    // LE10: upgrade it.
    ClicksBlocked(true);
    Focus(BP::NONE, 0.2f);
    Overlay(false, 0.2f);
    if (phone)
        Box(0.28f, 0.23f, 0.5f);
    else
        Box(0.19f, 0.25f, 0.5f);
    co_await WaitForLeaderUpdgrade();
    // LE11
    TutorialCheckpoint(76);
    BoxOff(0.3f);
    co_await Sleep(1);
    // LE12
    ClearActionBlockers();
    BlockPhases();
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    co_await Read(109, 110);
    // LE13
    TutorialCheckpoint(77);
    BoxOff(0);
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::BRMR_LEADERS), 1);
    co_await Completed();
    co_await _tutorialUI.WaitForPlayerChoice();
}

// A short lesson with two moves, a planting pass and one purchase onto a named host. The messages
// before them explain what to look for and those after them what happened.
Routine TutorialController::EclispableCardsTutorial() {
    // EC1
    BlockPhases();
    Overlay(true, 0);
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    Focus(BP::NONE, 0);
    co_await Sleep(0.1f);
    // EC2
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    co_await Read(113, 114);
    // EC3
    TutorialCheckpoint(78);
    co_await ReadOne(118, 0.5f);
    // EC4: stop planting.
    TutorialCheckpoint(79);
    Box(0.48f, 0.15f, 0.5f);
    Act(63);
    ClicksBlocked(false);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.3f);
    ClearActionBlockers();
    AddActionBlocker<PlantingPushStartMarkerTutorialAction>();
    co_await WaitForAction<PlantingPassTutorialAction>();
    // EC5: the eclipsing purchase.
    TutorialCheckpoint(80);
    Focus(BP::NONE, 0.2f);
    Overlay(false, 0.3f);
    ClearActionBlockers();
    // The harvest pass is refused, so the turn can't end before the purchase. Purchases are not in
    // this set and remain open.
    BlockPhases();
    BoxOn(0.3f);
    Box(0.47f, 0.12f, 0.5f);
    Act(117);
    co_await WaitForAdvancementPurchase(lesson_cards::kEclipsingPurchase, true,
                                        lesson_cards::kEclipsedHost);
    // EC6
    TutorialCheckpoint(81);
    // Half a second longer than PURCHASE_ANIMATION_TIME (1.0), so the card has landed on its host
    // before the overlay covers the board again.
    co_await Sleep(1.5f);
    // EC7
    ClearActionBlockers();
    BlockPhases();
    Overlay(true, 0.3f);
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    co_await Read(115, 116);
    // EC8
    TutorialCheckpoint(82);
    BoxOn(0.3f);
    co_await ReadOne(120, 0.5f);
    // EC9
    BoxOff(0.3f);
    TutorialCheckpoint(83);
    co_await Sleep(0.5f);
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::BRMR_ECLIPSABLE_CARDS), 1);
    co_await Completed();
    _tutorialUI.ReturnToTitleScreen();
}

// Spans two turns of the player: the amulet is opened and closed, two pushes are made, it is
// looked at again with evoking refused, and in the next turn it is evoked. Clicks, blockers and
// the turn hold each guard a different part, so a change to one row has to keep all three in step.
Routine TutorialController::AmuletsTutorial() {
    const bool phone = PhoneLayout();
    // AM1
    BlockPhases();
    Overlay(true, 0);
    _tutorialUI.ToggleAdvancementScrolling(false);
    ClicksBlocked(true);
    Focus(BP::NONE, 0);
    co_await Sleep(0.1f);
    // AM2
    BoxOn(0.3f);
    Box(0.5f, 0.5f, 0.5f);
    co_await ReadOne(121);
    // AM3: the amulet at the mana token's place.
    Focus(BP::PLAYERHUD_MANA_TOKEN, 0.2f);
    Box(phone ? 0.36f : 0.28f, 0.37f, 0.5f);
    co_await Read(122, 123);
    // AM4: open it.
    ClicksBlocked(false);
    Act(124, 0.2f);
    co_await WaitForAmuletToShow();
    // AM5
    TutorialCheckpoint(84);
    Overlay(false, 0.2f);
    if (phone)
        Box(0.01f, 0.26f, 0);
    else
        Box(0.19f, 0.49f, 0.5f);
    co_await Read(125, 126);
    // AM6: close it.
    Act(127, 0.2f);
    co_await WaitForAmuletDismissal();
    // AM7-AM8: two pushes.
    TutorialCheckpoint(85);
    ClearActionBlockers();
    AddActionBlocker<PlantingPassTutorialAction>();
    AddActionBlocker<HarvestPassTutorialAction>();
    Box(0.47f, phone ? 0.17f : 0.13f, 0.5f);
    Act(128, 0.2f);
    Overlay(true, 0.2f);
    Focus(BP::PLAYERHUD_TURN_INFO, 0.2f);
    co_await WaitForAction<PlantingPushStartMarkerTutorialAction>();
    // Each wait removes the record it ends on, so a single push can't satisfy both.
    co_await WaitForAction<PlantingPushStartMarkerTutorialAction>();
    // AM9: stop planting.
    ClearActionBlockers();
    co_await WaitForAction<PlantingPassTutorialAction>();
    // AM10: the next seat held while the amulet is opened again.
    SetPauseTurnTrack(true);
    TutorialCheckpoint(86);
    // The player may have opened or closed the amulet during the pushes. Such a record, if kept,
    // could end the next wait for the amulet before the player opens it again.
    ClearTriggeredActions<ToggleShowAmuletTutorialAction>();
    co_await Sleep(1);
    // AM11
    Focus(BP::PLAYERHUD_MANA_TOKEN, 0.2f);
    if (phone)
        Box(0.09f, 0.37f, 0);
    else
        Box(0.28f, 0.37f, 0.5f);
    Act(129, 0.2f);
    co_await WaitForAmuletToShow();
    // AM12: evoking is not yet allowed.
    AddActionBlocker<EvokeAmuletTutorialAction>();
    Overlay(false, 0.2f);
    TutorialCheckpoint(87);
    if (phone)
        Box(0.01f, 0.26f, 0);
    else
        Box(0.19f, 0.54f, 0.5f);
    co_await Read(130, 131);
    // AM13: the evoke button.
    ClicksBlocked(true);
    Overlay(true, 0.2f);
    Focus(BP::AMULET_DIALOG_EVOKE_BUTTON, 0.2f);
    if (phone)
        Box(0.01f, 0.29f, 0);
    else
        Box(0.21f, 0.16f, 0.5f);
    co_await Read(132, 134);
    // AM14: close it.
    Focus(BP::NONE, 0.2f);
    Overlay(false, 0.2f);
    Act(135, 0.2f);
    co_await WaitForAmuletDismissal();
    // AM15: the computer players' turns.
    Focus(BP::NONE, 0);
    BoxOff(0.2f);
    // Released before the wait for the player's turn. The seat held at the end of its planting
    // could not go on otherwise, and the wait would have no end.
    SetPauseTurnTrack(false);
    TutorialCheckpoint(88);
    co_await WaitForLocalPlayerTurn();
    co_await ClearAIActionTriggers();
    // AM17
    ClearActionBlockers();
    BlockPhases();
    TutorialCheckpoint(89);
    Overlay(true, 0.2f);
    BoxOn(0.2f);
    Box(0.5f, 0.5f, 0.5f);
    co_await ReadOne(136, 0.2f);
    // AM18: evoke it.
    Overlay(false, 0.2f);
    // The one box position that depends on Tablet(): the height is 0.13 on a tablet and 0.22 on a
    // phone. The desktop layout uses its own position with another pivot.
    if (phone)
        Box(0.01f, Tablet() ? 0.13f : 0.22f, 0);
    else
        Box(0.21f, 0.16f, 0.5f);
    Act(137, 0.2f);
    co_await WaitForAmuletEvocation();
    // AM19: what it gave.
    TutorialCheckpoint(90);
    Overlay(true, 0.2f);
    Focus(BP::PLAYERHUD_RESOURCES_ACTIVE, 0.2f);
    if (phone)
        Box(0.38f, 0.2f, 0.5f);
    else
        Box(0.37f, 0.22f, 0.5f);
    co_await ReadOne(138, 0.2f);
    // AM20
    Focus(BP::NONE, 0.2f);
    Box(0.5f, 0.5f, 0.5f);
    co_await ReadOne(139, 0.2f);
    // AM21
    TutorialCheckpoint(91);
    // Stored before the completion event and the return to the title screen, so the result is
    // saved by the time this game is left.
    SetTutorialStatePref(TutorialCompletionKey(TutorialType::SKLM_AMULETS), 1);
    co_await Completed();
    _tutorialUI.ReturnToTitleScreen();
}

}  // namespace kt
