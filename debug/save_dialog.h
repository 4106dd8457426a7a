#pragma once
// The save panel of the debug front end: saves the running game into the local saves folder and
// replaces it with any save listed there. Listing, writing and reading are SaveGameUtils' and the
// controller's; the panel only chooses what to pass them.
//
// The panel is never destroyed; it is shown or hidden (moved out of view on a screen, left out of
// the printed board in the terminal).

#include <functional>
#include <string>
#include <vector>

#include "controller/save_game_utils.h"

namespace kt {

class GameController;

// One row of the list: the shown name and what choosing it does.
class SaveDialogListItem {
public:
    void Init(std::string filename, std::function<void(const std::string&)> onSelect);
    // Bound to the row's button: hands the shown name to the callback.
    void OnSaveSelected() const;
    const std::string& Filename() const { return _filename; }

private:
    std::string _filename;
    std::function<void(const std::string&)> _onSelect;
};

class SaveDialogList {
public:
    void ClearList() { _items.clear(); }
    // The new row goes first: the list shows the saves in the reverse of the listing order.
    void AddNewSaveItem(std::string filename, std::function<void(const std::string&)> onSelect);
    // In display order, top first.
    const std::vector<SaveDialogListItem>& Items() const { return _items; }

private:
    std::vector<SaveDialogListItem> _items;
};

class SaveDialog {
public:
    // Replaces the running game with the save `fileName` (extension included) of `directory`
    // (ending in "/"): the game runner's load.
    using GameLoader = std::function<void(const std::string& fileName, const std::string& directory)>;

    SaveDialog(const SaveGameUtils& saveGameUtils, GameLoader loadGame);

    // Clears the choice, shows the panel, keeps the controller and lists the saves.
    void OpenSavePanel(GameController* gc);
    void HideSavePanel() { _shown = false; }
    void RefreshSaves();
    // Saves the running game where its controller puts its saves, then lists again.
    void SaveGame();
    // Loads the first listed file whose name starts with the chosen name; nothing without a
    // choice.
    void LoadGame();

    // The shown name of a file: the part before ".json.txt" when the name ends so, else the
    // part before its last "."; a name without "." is shown whole.
    static std::string ShownName(const std::string& fileName);

    bool Shown() const { return _shown; }
    const std::string& SelectedSave() const { return _selectedSave; }
    const SaveDialogList& List() const { return _savesList; }
    const std::vector<SaveFileEntry>& Files() const { return _files; }
    // The panel as printed: the chosen save and the numbered rows.
    std::string Text() const;

private:
    const SaveGameUtils& _saveGameUtils;
    GameLoader _loadGame;
    GameController* _gameController = nullptr;
    std::string _selectedSave;
    SaveDialogList _savesList;
    std::vector<SaveFileEntry> _files;
    bool _shown = false;
};

}  // namespace kt
