#pragma once
// The market views' tests: a hand-stepped host, the card views' services (the card tests'
// looks), the sounds asked for (the widget tests' recorder), what the views asked of the board,
// and a dealt game of every set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/board_markets.h"
#include "ui/board/markets/market_input.h"
#include "setup/testing/seeded_market_game.h"
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/widgets/tests/widgets_fixture.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/host/screen.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {

using kt::testing::RecordingAudio;

// Records what the views asked of the board, as "A+ swipe" / "T- toggle" lines.
class RecordingMarketInput final : public IMarketInput {
public:
    std::vector<std::string> calls;
    MarketSlots cardSlots;
    MarketSlots& CardSlots() override { return cardSlots; }
    void ExpandAdvancementCommons(bool expanded, bool swipe) override { Record('A', expanded, swipe); }
    void ExpandTarnCommons(bool expanded, bool swipe) override { Record('T', expanded, swipe); }

private:
    void Record(char market, bool expanded, bool swipe) {
        calls.push_back(std::string(1, market) + (expanded ? "+" : "-") + (swipe ? " swipe" : " toggle"));
    }
};

class MarketsTest : public ::testing::Test {
protected:
    MarketsTest() {
        RegisterBoardMarketTypes();
        host->tweens().SetUseSmoothDeltaTime(false);
        services.tweens = &host->tweens();
        services.looks = &Looks();
        services.visuals = &visuals;
        services.texts = [](std::string_view key) { return "[*" + std::string(key) + "*]"; };
        services.testBrackets = true;
    }

    MarketViewServices ViewServices() {
        return {&services, &host->time(), &audio, &input, &fast, &screen};
    }
    template <class Scene>
    std::unique_ptr<Scene> Mount() {
        auto scene = std::make_unique<Scene>();
        scene->Setup(ViewServices());
        RunToEnd(scene->MountRoutine(*game.state, *game.controller));
        return scene;
    }
    // Runs a routine on the host's scheduler, frame by frame, to its end.
    void RunToEnd(Routine r, int maxFrames = 600) {
        auto job = host->scheduler().Start(std::move(r));
        for (int i = 0; i < maxFrames && job->Running(); ++i) host.Step();
        ASSERT_FALSE(job->Running()) << "the routine did not end";
        ASSERT_NE(job->Status(), RoutineJobStatus::Failed) << job->Error();
    }
    RoutineJobPtr Start(Routine r) { return host->scheduler().Start(std::move(r)); }
    void Run(double seconds) { host.Steps(static_cast<int>(seconds / testing::UiTestHost::kFrame + 0.5)); }

    // Every card the seat owns goes into its field: a seat with plenty to spend.
    void MakeRich(int seat) {
        Player& p = game.state->Players[static_cast<std::size_t>(seat)];
        for (const CardRef& c : p.Deck) p.Field.push_back(c);
        p.Deck.clear();
    }

    testing::UiTestHost host;
    CardVisualsManager visuals{Looks(), host->tweens()};
    CardViewServices services;
    RecordingAudio audio;
    RecordingMarketInput input;
    FastMode fast;
    FakeScreen screen;
    SeededMarketGame game = NewSeededMarketGame(SourceDir());
};

}  // namespace kt::test
