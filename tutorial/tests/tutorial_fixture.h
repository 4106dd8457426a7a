/*
 * Builds a complete game without a display and wires the lesson code into it, so that a test can
 * drive both sides. Game actions reach the controller through the registered listener, while
 * routines advance only when the test ticks the scheduler. Time is two plain fields that the test
 * sets itself, and messages and preferences go to objects the test can inspect.
 */
#pragma once
// A base-set game of four seats (seat 0 a local human) with a lesson controller over it and a
// recording overlay, stepped by hand.

#include <memory>

#include "controller/game_controller.h"
#include "engine/scheduler.h"
#include "foundation/player_prefs.h"
#include "foundation/pubsub.h"
#include "foundation/storage.h"
#include "foundation/testing/source_dir.h"
#include "rules/card_loader.h"
#include "rules/game_context.h"
#include "rules/game_state_factory.h"
#include "tutorial/testing/recording_tutorial_ui.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_listener.h"

namespace kt::test {

// The services hold pointers to members and closures over this, so a fixture must stay where it
// was constructed. Members are destroyed in reverse order, so the scheduler goes before the
// controller its routines use.
struct LessonFixture {
    std::shared_ptr<GameContext> context = std::make_shared<GameContext>();
    std::shared_ptr<PersistentGameState> persistent;
    std::shared_ptr<GameState> state;
    std::unique_ptr<GameController> game;
    RecordingTutorialUI ui;
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    PubSubService pubSub;
    // Game time feeds the checkpoints, while now feeds Sleep. Moving one leaves the other alone.
    float gameTime = 0;
    float now = 0;
    std::unique_ptr<TutorialController> controller;
    std::unique_ptr<TutorialEventListener> listener;
    RoutineScheduler scheduler;

    LessonFixture() {
        // Static, so the card bundle is loaded once per test process and shared by all fixtures.
        static const std::shared_ptr<const ComponentRepository> repo =
            CardBundle::Load(SourceDir() / "assets/bundles/cards").Repository("ComponentRepository");
        PlayerConfigs seats;
        for (int i = 0; i < 4; ++i)
            seats.push_back(std::make_shared<GamePlayerConfig>(
                i, i == 0 ? ePlayerType::Human : ePlayerType::AI, "Seat" + std::to_string(i),
                AIDifficulty::Easy, std::optional<std::string>(), false));
        auto config = std::make_shared<GameConfig>(seats, eGameType::Tutorial, 7, eVPScalar::Standard, 1,
                                                   Expansions::None, Expansions::None, Expansions::None,
                                                   std::make_shared<SoakConfig>(false, false, false));
        persistent = std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
        GameStateFactory factory(repo);
        state = factory.CreateGameState(config, persistent->SaveVersion, false);
        state->SetContext(context);
        game = std::make_unique<GameController>(state, persistent, nullptr, nullptr, nullptr);
        TutorialServices services;
        services.PubSub = &pubSub;
        services.Prefs = &prefs;
        // The closures read the fields at each call, so an assignment in a test takes effect at
        // the next reading.
        services.GameTime = [this] { return gameTime; };
        services.Now = [this] { return now; };
        controller = std::make_unique<TutorialController>(ui, *game, *state, services);
        listener = std::make_unique<TutorialEventListener>(*controller);
        // Without this registration the game would never consult the lesson's blockers.
        game->AddActionHandler(listener.get());
    }
};


}  // namespace kt::test
