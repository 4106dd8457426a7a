/*
 * Builds the surroundings a dialog test needs and lets the test decide when time passes. The
 * constructor fills one services struct with pointers into the host, the card visuals and the
 * dialog context, plus text and sound functions with predictable results. A test adds cards,
 * leaders or amulets to the state, creates its dialog with Make, and drives it by pad presses or
 * direct calls. Frames advance when the host is stepped, so Settle is needed between closing a
 * dialog and reopening it; its default of 0.5 s runs 32 steps.
 */
#pragma once
// A hand-stepped host with the focus stack, a fake gamepad and the dialogs' services, over a
// small two-seat game state built in code (field cards, leaders, amulets).

#include "ui/cards/tests/cards_fixture.h"  // first: rules before Qt

#include <QStringList>

#include "rules/amulet_ability.h"
#include "ui/dialogs/card_action_dialog.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::testing {

class DecisionDialogsTest : public ::testing::Test {
protected:
    DecisionDialogsTest() {
        context = std::make_unique<DialogContext>(host.host(), focus);
        context->localise = [](const QString& key) { return "text of " + key; };
        auto pads = std::make_unique<FakeGamepadSource>();
        // The plain pointer is taken before the source is moved into the host's input, so tests
        // can still set buttons on it.
        pad = pads.get();
        host->input().SetGamepadSource(std::move(pads));
        EXPECT_TRUE(host->input().LoadBindings(R"({"actions": [
            {"name": "UIGameDialogCancel", "bindings": ["pad:y"]},
            {"name": "UISubmit", "bindings": ["pad:a"]},
            {"name": "UIFlipLeaders", "bindings": ["pad:x"]},
            {"name": "UILeft", "bindings": ["pad:dpleft"]},
            {"name": "UIRight", "bindings": ["pad:dpright"]},
            {"name": "UIUp", "bindings": ["pad:dpup"]},
            {"name": "UIDown", "bindings": ["pad:dpdown"]}]})"));
        host->tweens().SetUseSmoothDeltaTime(false);
        services.cards.tweens = &host->tweens();
        services.cards.looks = &test::Looks();
        services.cards.visuals = &visuals;
        services.cards.texts = [](std::string_view key) { return "[*" + std::string(key) + "*]"; };
        services.cards.testBrackets = true;
        services.context = context.get();
        // A string_view need not end in a null character, so the length is passed along.
        services.sound = [this](std::string_view e) { sounds << QString::fromUtf8(e.data(), static_cast<int>(e.size())); };
        gs = test::NewState(2);
        // Gives designs[0] to designs[3]. AddMarketAdvancement relies on the first being there.
        for (int i = 0; i < 4; ++i) designs.push_back(test::Design("Design" + std::to_string(i), test::Mana(1)));
    }

    // A field card of the seat with one Advancement of its own design.
    int32_t AddCard(int seat, int32_t sortOrder = -1) {
        // The next free id goes into the name, which tells the designs of different cards apart.
        auto d = test::Design("Card" + std::to_string(gs->GetCardIndex().GetNextId()), test::Mana(1));
        d->WhenRetainedSortingOrder = sortOrder;
        designs.push_back(d);
        Card& card = gs->GetCardIndex().Add(
            Card::Create(gs->GetCardIndex().GetNextId(), gs->Config->Players[static_cast<std::size_t>(seat)]->ClanIdx));
        Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
        adv.Active = true;
        card.AddAdvancement(AdvancementRef(adv), gs->GetAdvancementIndex());
        // The seat is used as an index without a check; the state has two seats, so it must be 0
        // or 1.
        gs->Players[static_cast<std::size_t>(seat)].Field.push_back(CardRef(card));
        return card.ID;
    }
    // Registers the advancement in the index but puts it in no zone; the caller places it by the
    // returned id.
    int32_t AddMarketAdvancement() {
        Advancement& adv = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*designs[0], eSlot::Upper);
        return adv.ID;
    }
    int32_t AddLeader(const std::string& name) {
        leaderSides.push_back(test::LeaderSide(name, 0, test::Mana(1), 2));
        leaderSides.push_back(test::LeaderSide(name + " Risen", 1, test::Mana(2), 0));
        // The two sides just added are the last two in the list. For a second leader the size is
        // 4, so these are sides 2 and 3.
        Advancement& adv = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*leaderSides[leaderSides.size() - 2],
                                                                               *leaderSides.back());
        return adv.ID;
    }
    int32_t AddAmulet(const std::string& name) {
        auto d = std::make_shared<AmuletData>();
        d->ObjectName = name;
        d->Name = name;
        d->ActiveAbility = std::make_shared<AmuletActiveAbilityBehaviour>();
        d->UsedAbility = std::make_shared<AmuletUsedAbilityBehaviour>();
        // The amulet is created from a raw pointer to this data, so the list has to keep it alive.
        amuletDesigns.push_back(d);
        Amulet& a = gs->GetAmuletIndex().Add(Amulet::Create(gs->GetAmuletIndex().GetNextId(), d.get()));
        return a.ID;
    }
    // Runs one frame after the change, so the host sees each button state. A press and release in
    // the same frame would leave no press to notice.
    void Pad(const char* button, bool down) {
        pad->SetButton(0, button, down);
        host.Step();
    }
    void Press(const char* button) {
        Pad(button, true);
        Pad(button, false);
    }
    // Lets a show or hide run out (0.2–0.3 s fades and a frame or two).
    void Settle(double seconds = 0.5) { host.Steps(static_cast<int>(seconds * 60) + 2); }
    // The caller gets a plain pointer and deletes the dialog itself, while the services it was
    // given still exist.
    template <class T>
    T* Make() {
        return new T(services, host->container());
    }

    // Members are built in this order and destroyed in reverse. The host comes first because
    // visuals takes its tweens.
    UiTestHost host;
    InputContextManager focus;
    std::unique_ptr<DialogContext> context;
    FakeGamepadSource* pad = nullptr;
    CardVisualsManager visuals{test::Looks(), host->tweens()};
    DecisionDialogServices services;
    QStringList sounds;
    std::unique_ptr<GameState> gs;
    std::vector<std::shared_ptr<AdvancementData>> designs;
    std::vector<std::shared_ptr<LeaderData>> leaderSides;
    std::vector<std::shared_ptr<AmuletData>> amuletDesigns;
};

// Records the answers a dialog gave.
struct Answers {
    // One entry per answer, so a test can tell a single answer from a repeated one.
    std::vector<DialogAnswer> got;
    AnswerCallback Callback() {
        // Captures this object's address, so it must stay in place for as long as a dialog may
        // still answer.
        return [this](const DialogAnswer& a) { got.push_back(a); };
    }
};

}  // namespace kt::testing
