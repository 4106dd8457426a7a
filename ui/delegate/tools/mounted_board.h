#pragma once
// The mid-game board as a player sees it: the seeded four-seat game of every set (with leaders
// and amulets) run on the host's scheduler by the game runner, which mounts the board through the
// real delegate onto the board kit's canvas. A portrait window gets the phone's delegate and
// layouts. Shared by the board's demo program and the tests that look at the mounted board.

#include "setup/testing/mid_game.h"  // first: the rules headers before Qt's

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/delegate/board_scene_loader.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/input.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

namespace kt::board_tools {

class MountedBoard {
public:
    // Starts the game; the board is mounted some frames later (IsMounted). std::runtime_error
    // when the sets, the looks or the canvas cannot be read, or the game does not replay.
    // `names` renames the seats in order (an empty one keeps its name), as players type them.
    MountedBoard(QuickHost& host, Theme& theme, const std::filesystem::path& source, bool portrait,
                 const std::vector<std::string>& names = {})
        : catalogues(std::make_unique<CardCatalogues>(source / "assets/bundles")),
          kit(std::make_unique<BoardViewKit>(host, theme, source)) {
        const auto state = board_test::MidGameState(*catalogues);
        for (std::size_t i = 0; i < names.size() && i < state->Config->Players.size(); ++i)
            if (!names[i].empty()) state->Config->Players[i]->PlayerName = names[i];
        const BoardPlatform platform = portrait ? BoardPlatform::Phone : BoardPlatform::Desktop;
        delegate = portrait ? std::make_unique<UIMobileDelegate>(*kit->loader, platform)
                            : std::make_unique<UIDelegate>(*kit->loader, platform);
        delegate->SetBoardLayers(kit->canvas, kit->dialogs);
        BoardServices boardServices;
        boardServices.cards = &kit->cards;
        boardServices.time = &host.time();
        boardServices.screen = &host.screen();
        boardServices.routines = &host.scheduler();
        // Keys and pad buttons reach the board as in the game, and the player area holds the focus.
        boardServices.actionReleased = [input = &host.input()](const QString& action) { return input->GetButtonUp(action); };
        boardServices.releasedFromText = [input = &host.input()](const QString& action) { return input->ReleasedFromText(action); };
        delegate->SetBoardServices(boardServices);
        delegate->SetInputContext(&contexts);
        auto services = board_test::RunnerServices(*catalogues);
        services.UIDelegate = delegate.get();
        services.Scheduler = &host.scheduler();
        runner = std::make_unique<GameControllerRunner>(catalogues->Base(), services);
        host.scheduler().Start(runner->Run(state, TutorialType::NONE, {}, nullptr), "board demo game");
    }
    ~MountedBoard() {
        if (runner && runner->Controller()) runner->Controller()->QuitGame();
    }
    MountedBoard(const MountedBoard&) = delete;
    MountedBoard& operator=(const MountedBoard&) = delete;

    bool IsMounted() const { return delegate->IsMounted(); }

    InputContextManager contexts;  // outlives the board that holds its focus
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<BoardViewKit> kit;
    std::unique_ptr<UIDelegate> delegate;
    std::unique_ptr<GameControllerRunner> runner;
};

}  // namespace kt::board_tools
