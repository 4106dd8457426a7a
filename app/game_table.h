#pragma once
// What every game of a run is played with: the card catalogues of the sets, the computer
// opponent, the card looks and texts, and the board's canvas with the loader of its three
// scenes. Made once per run, the first time a game starts (reading the looks twice would
// register the engine's card pictures twice), and handed to each game scene in turn, which
// places the canvas in itself for as long as it runs.

#include "controller/game_runner.h"  // first: the rules headers before Qt's

#include <filesystem>
#include <memory>

class QQuickItem;

namespace kt {

class DialogContext;
class IBoardSceneLoader;
class QuickHost;
class Theme;
struct CardViewServices;

// The board's and the decision dialogs' QML types (once per process).
void RegisterGameTableTypes();

class GameTable {
public:
    // source: the folder holding "assets" (its "bundles" and "ui"); dialogs: the context the
    // decision dialogs open in (the host, the focus stack, the texts). std::runtime_error when the
    // sets, the looks or the canvas cannot be read.
    GameTable(QuickHost& host, Theme& theme, DialogContext& dialogs, const std::filesystem::path& source);
    ~GameTable();
    GameTable(const GameTable&) = delete;
    GameTable& operator=(const GameTable&) = delete;

    // The runner's catalogue loader, sets and computer opponent.
    GameControllerRunner::Services RunnerServices() const;
    std::shared_ptr<const ComponentRepository> BaseCatalogue() const;
    // The action kinds the saves of these sets are read with.
    const ActionKindList& Kinds() const;
    // The sets whose card data is there.
    Expansions BuiltSets() const;

    IBoardSceneLoader& Loader() const;
    const CardViewServices& Cards() const;
    // The board's reference canvas, fitted into its page.
    QQuickItem* Canvas() const;
    // Above the canvas, the page's size: where the decision dialogs open.
    QQuickItem* DialogLayer() const;
    // The canvas's page (the window's backdrop and the fitted canvas); the game scene takes it in
    // while a game runs and gives it back hidden.
    QQuickItem* Page() const;
    // Drops the board's kept card pictures once its game has been left.
    void ReleasePictures();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace kt
